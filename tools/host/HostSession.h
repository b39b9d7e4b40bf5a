#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ombrel::host
{
/** Loads a VST3 bundle through JUCE's VST3 hosting. Returns null and fills error on failure. */
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const juce::File& bundle, double sampleRate, int blockSize,
                                                     juce::String& error);
}
