#include "processor/PluginProcessor.h"

#include <cmath>

// The audio thread reads pitches only through these copies; each ratio is written together with
// its semitones.

namespace
{
    void publish (float semitones, ombrel::RelaxedAtomic<float>& semitonesCopy, ombrel::RelaxedAtomic<float>& ratioCopy)
    {
        semitonesCopy.exchange (semitones);
        ratioCopy.exchange (std::exp2 (semitones * (1.0f / 12.0f)));
    }
}

void KestrovaDelayAudioProcessor::publishChannelPitch (size_t channel)
{
    publish ((float) channelPitchSemis[channel], channelPitchSemisAtomic[channel], channelPitchRatioAtomic[channel]);
}

void KestrovaDelayAudioProcessor::publishTapPitch (size_t tap)
{
    publish ((float) tapPitchSemis[tap], tapPitchSemisAtomic[tap], tapPitchRatioAtomic[tap]);
}

void KestrovaDelayAudioProcessor::publishAllPitches()
{
    for (size_t channel = 0; channel < (size_t) maxChannels; ++channel)
        publishChannelPitch (channel);
    for (size_t tap = 0; tap < (size_t) maxTaps; ++tap)
        publishTapPitch (tap);
}
