#include "processor/PluginProcessor.h"

#include <cmath>

// Each channel's and tap's pitch is one word, its semitones with their ratio: the editor shows the
// semitones and the engine plays the ratio of the same store, whichever thread made it.

ombrel::PitchValue ombrel::PitchValue::of (float semitones) noexcept
{
    return { semitones, std::exp2 (semitones * (1.0f / 12.0f)) };
}

KestrovaDelayAudioProcessor::PitchSemitones KestrovaDelayAudioProcessor::getChannelPitchSemis (int channel) const
{
    return (PitchSemitones) channelPitches[juce::jlimit (0, maxChannels - 1, channel)].load().semitones;
}

KestrovaDelayAudioProcessor::PitchSemitones KestrovaDelayAudioProcessor::getTapPitchSemis (int tap) const
{
    return (PitchSemitones) tapPitches[juce::jlimit (0, maxTaps - 1, tap)].load().semitones;
}
