#include "processor/PluginProcessor.h"

#include <cmath>

// Pad offsets in milliseconds; an offset the VST3 build holds in musical steps follows the tempo of
// the last block instead (MusicalPadOffsets.cpp).
namespace
{
    bool isPad (int tap, int channel) noexcept
    {
        return tap >= 0 && tap < ombrel::numTaps && channel >= 0 && channel < ombrel::numChannels;
    }
}

float KestrovaDelayAudioProcessor::getPadOffsetMs (int tap, int channel) const
{
    if (! isPad (tap, channel))
        return 0.0f;

    if (float musical; musicalPadOffsetMs (tap, channel, musical))
        return musical;

    return padOffsetMs[channel][tap];
}

void KestrovaDelayAudioProcessor::setPadOffsetMs (int tap, int channel, float ms)
{
    if (! isPad (tap, channel))
        return;

    padOffsetMs[channel][tap] = std::isfinite (ms) ? ms : 0.0f;
    forgetMusicalPadOffset (tap, channel);
    requestUndoCapture();
}

void KestrovaDelayAudioProcessor::clearPadOffsets()
{
    for (int channel = 0; channel < maxChannels; ++channel)
    {
        for (int tap = 0; tap < maxTaps; ++tap)
        {
            padOffsetMs[channel][tap] = 0.0f;
            forgetMusicalPadOffset (tap, channel);
        }
    }

    requestUndoCapture();
}
