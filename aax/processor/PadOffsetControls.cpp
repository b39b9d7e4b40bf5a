/*
 * Reads, sets and clears the per-pad millisecond offsets, indexed [channel][tap]. A pad out of
 * range reads 0 and ignores writes, and each write or clear asks for an undo capture.
 */
#include "processor/PluginProcessor.h"

#include <cmath>

// Pad offsets in this revision are milliseconds only: nothing follows the tempo.
namespace
{
    bool isPad (int tap, int channel) noexcept
    {
        return tap >= 0 && tap < ombrel::numTaps && channel >= 0 && channel < ombrel::numChannels;
    }
}

float KestrovaDelayAudioProcessor::getPadOffsetMs (int tap, int channel) const
{
    return isPad (tap, channel) ? padOffsetMs[channel][tap].load() : 0.0f;
}

void KestrovaDelayAudioProcessor::setPadOffsetMs (int tap, int channel, float ms)
{
    if (! isPad (tap, channel))
        return;

    // A non-finite value such as NaN or infinity is stored as 0.
    padOffsetMs[channel][tap] = std::isfinite (ms) ? ms : 0.0f;
    requestUndoCapture();
}

void KestrovaDelayAudioProcessor::clearPadOffsets()
{
    for (auto& row : padOffsetMs)
        for (auto& offset : row)
            offset = 0.0f;

    requestUndoCapture();
}
