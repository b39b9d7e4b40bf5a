#include "processor/PluginProcessor.h"

#include <cmath>

// Pad offsets in milliseconds; an offset the VST3 build holds in musical steps follows the tempo of
// the last block instead (MusicalPadOffsets.cpp). Each pad's offset is one word, set and read
// whole, so the engine never plays a millisecond value with a musical flag or the reverse.
namespace
{
    bool isPad (int tap, int channel) noexcept
    {
        return tap >= 0 && tap < ombrel::numTaps && channel >= 0 && channel < ombrel::numChannels;
    }
}

ombrel::PadOffset ombrel::PadOffset::inSteps (int steps, float stepMs) noexcept
{
    const auto held = juce::jlimit (-maxSteps, maxSteps, steps);
    return { (float) held * stepMs, (std::int16_t) held, true };
}

float KestrovaDelayAudioProcessor::getPadOffsetMs (int tap, int channel) const
{
    if (! isPad (tap, channel))
        return 0.0f;

    return padOffsets[channel][tap].load().msAt (getMusicalStepMs());
}

void KestrovaDelayAudioProcessor::setPadOffsetMs (int tap, int channel, float ms)
{
    if (! isPad (tap, channel))
        return;

    padOffsets[channel][tap] = ombrel::PadOffset::milliseconds (std::isfinite (ms) ? ms : 0.0f);
    requestUndoCapture();
}

void KestrovaDelayAudioProcessor::clearPadOffsets()
{
    for (auto& row : padOffsets)
        for (auto& offset : row)
            offset = ombrel::PadOffset {};

    requestUndoCapture();
}
