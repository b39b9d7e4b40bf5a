#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/LiveParameter.h"
#include "processor/dsp/AnalogColour.h"

namespace ombrel
{
/** The analog stage's parameters; read() takes one block's values. A parameter that is missing
    reads as its default. */
struct AnalogParameters
{
    explicit AnalogParameters (juce::AudioProcessorValueTreeState& tree);

    dsp::AnalogControls read() const noexcept;

    LiveParameter<int> profile;
    LiveParameter<bool> developerMode;
    LiveParameter<float> driveDb;
    LiveParameter<float> bias;
    LiveParameter<float> knee;
    LiveParameter<float> transformerDb;
    LiveParameter<float> bumpDb;
    LiveParameter<float> bumpHz;
    LiveParameter<float> lowPassHz;
    LiveParameter<float> noiseDb;
    LiveParameter<float> feedbackDriveDb;
};
}
