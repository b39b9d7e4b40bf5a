#include "processor/PluginProcessor.h"

// Channel mapping: the layout key, channel labels and position masks of the output bus.
// Neutral until it arrives: only the channel count is tracked.
//
// Contract (audio thread; allocation only when the layout changes):
// - prepareChannelMapping(): from prepareToPlay; rebuild the mapping for the current layout.
// - refreshChannelMapping (numOutputs): per block; rebuild the mapping when the layout key or the
//   channel count changed and return true then (the driver resets the channel groups); must
//   not build strings when nothing changed.

void KestrovaDelayAudioProcessor::prepareChannelMapping()
{
    mappedChannelCount = juce::jlimit (1, maxChannels, getTotalNumOutputChannels());
}

bool KestrovaDelayAudioProcessor::refreshChannelMapping (int numOutputs)
{
    const auto count = juce::jlimit (1, maxChannels, numOutputs);
    if (count == mappedChannelCount)
        return false;

    mappedChannelCount = count;
    return true;
}
