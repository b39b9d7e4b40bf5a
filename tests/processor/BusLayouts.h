#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ombrel::test
{
/** A layout of the processor's three buses: main input, sidechain and main output. */
inline juce::AudioProcessor::BusesLayout makeLayout (juce::AudioChannelSet input, juce::AudioChannelSet sidechain,
                                                     juce::AudioChannelSet output)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (input);
    layout.inputBuses.add (sidechain);
    layout.outputBuses.add (output);
    return layout;
}
}
