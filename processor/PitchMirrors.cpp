#include "processor/PluginProcessor.h"

#include <cmath>

// The audio thread reads pitches only through these copies; each ratio is written together with
// its semitones.

void KestrovaDelayAudioProcessor::publishChannelPitch (size_t channel)
{
    const auto semis = (float) channelPitchSemis[channel];
    channelPitchSemisAtomic[channel].exchange (semis);
    channelPitchRatioAtomic[channel].exchange (std::exp2 (semis * (1.0f / 12.0f)));
}

void KestrovaDelayAudioProcessor::publishTapPitch (size_t tap)
{
    const auto semis = (float) tapPitchSemis[tap];
    tapPitchSemisAtomic[tap].exchange (semis);
    tapPitchRatioAtomic[tap].exchange (std::exp2 (semis * (1.0f / 12.0f)));
}

void KestrovaDelayAudioProcessor::publishAllPitches()
{
    for (size_t channel = 0; channel < (size_t) maxChannels; ++channel)
        publishChannelPitch (channel);
    for (size_t tap = 0; tap < (size_t) maxTaps; ++tap)
        publishTapPitch (tap);
}
