#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/dsp/AnalogColour.h"

#include <atomic>

namespace ombrel
{
/** The analog stage's parameters, looked up once by ID; read() takes one block's values. A
    parameter that is missing reads as its default. */
struct AnalogParameters
{
    explicit AnalogParameters (juce::AudioProcessorValueTreeState& tree);

    dsp::AnalogControls read() const noexcept;

    std::atomic<float>* profile = nullptr;
    std::atomic<float>* developerMode = nullptr;
    std::atomic<float>* driveDb = nullptr;
    std::atomic<float>* bias = nullptr;
    std::atomic<float>* knee = nullptr;
    std::atomic<float>* transformerDb = nullptr;
    std::atomic<float>* bumpDb = nullptr;
    std::atomic<float>* bumpHz = nullptr;
    std::atomic<float>* lowPassHz = nullptr;
    std::atomic<float>* noiseDb = nullptr;
    std::atomic<float>* feedbackDriveDb = nullptr;
};
}
