#include "processor/PluginProcessor.h"

#include <cmath>

// Pad offsets are held either in milliseconds or in musical steps; a musical offset follows the
// tempo of the last block.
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

    if (padOffsetMusical[channel][tap])
        if (const auto step = getMusicalStepMs(); step > 0.0f)
            return (float) padOffsetSteps[channel][tap] * step;

    return padOffsetMs[channel][tap];
}

void KestrovaDelayAudioProcessor::setPadOffsetMs (int tap, int channel, float ms)
{
    if (! isPad (tap, channel))
        return;

    padOffsetMs[channel][tap] = std::isfinite (ms) ? ms : 0.0f;
    padOffsetMusical[channel][tap] = false;
    padOffsetSteps[channel][tap] = 0;
    requestUndoCapture();
}

void KestrovaDelayAudioProcessor::setPadOffsetSteps (int tap, int channel, int steps)
{
    if (! isPad (tap, channel))
        return;

    padOffsetSteps[channel][tap] = steps;
    padOffsetMusical[channel][tap] = true;
    padOffsetMs[channel][tap] = (float) steps * getMusicalStepMs();
    requestUndoCapture();
}

void KestrovaDelayAudioProcessor::clearPadOffsets()
{
    for (int channel = 0; channel < maxChannels; ++channel)
    {
        for (int tap = 0; tap < maxTaps; ++tap)
        {
            padOffsetMs[channel][tap] = 0.0f;
            padOffsetMusical[channel][tap] = false;
            padOffsetSteps[channel][tap] = 0;
        }
    }

    requestUndoCapture();
}
