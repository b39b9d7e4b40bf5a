#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ombrel::dsp
{
/** The three shifters behind PITCH_QUALITY, by choice index. */
enum class PitchQuality
{
    low = 0,    // two grains read straight from a ring
    mid = 1,    // phase vocoder
    high = 2    // phase vocoder with transient snapping and phase locking
};

inline constexpr double minimumPitchRatio = 0.1;
inline constexpr double maximumPitchRatio = 8.0;

/** The ratio a shifter runs at: a ratio that is not a finite positive number means no shift, and
    the rest is held inside the range the shifters are built for. */
inline double limitPitchRatio (double ratio) noexcept
{
    if (! std::isfinite (ratio) || ratio <= 0.0)
        return 1.0;

    return std::clamp (ratio, minimumPitchRatio, maximumPitchRatio);
}

/** Whether a read at this ratio goes through a shifter at all. A ratio within a millionth of 1
    reads the plain line, without the shifters' colour and the vocoders' latency. */
inline bool needsPitchShift (double ratio) noexcept
{
    return std::abs (limitPitchRatio (ratio) - 1.0) >= 1.0e-6;
}

/** A delay-bypass channel's smoothed ratio after one block of numSamples, gliding towards
    target with a 30 ms time constant. A current value that is not a finite positive number
    jumps to the target. */
inline double glideChannelRatio (double current, double target, int numSamples, double sampleRate) noexcept
{
    if (! (std::isfinite (current) && current > 0.0))
        current = target;

    // Arrived (mostly: at 1 all along): the glide below would give current again.
    if (! (current < target || current > target))
        return current;

    const auto fs = sampleRate > 1.0 ? sampleRate : 48000.0;
    return current + (target - current) * (1.0 - std::exp (-(double) numSamples / (0.03 * fs)));
}

/** What every shifter needs to know about the block being processed. */
struct PitchBlockInfo
{
    double sampleRate = 44100.0;

    /** Per-sample factor of the vocoders' 20 ms ratio glide. */
    double smoothing = 1.0;

    /** Counts the blocks the owner has processed. A shifter that sat out a whole block starts
        again from a clean state instead of replaying what it held from before. */
    std::uint64_t index = 0;

    /** The settings of the block after `previous` at a sample rate; the rate is raised to at
        least 1 wherever it is a factor. */
    static PitchBlockInfo next (const PitchBlockInfo& previous, double sampleRate) noexcept
    {
        PitchBlockInfo info;
        info.sampleRate = std::isfinite (sampleRate) ? std::max (sampleRate, 1.0) : 44100.0;
        info.smoothing = 1.0 - std::exp (-1.0 / std::max (1.0, 0.02 * info.sampleRate));
        info.index = previous.index + 1;
        return info;
    }
};

/** Remembers the last block a shifter ran in, to tell when it has sat one out. */
class BlockPresence
{
public:
    /** True when the shifter must start clean: it did not run in the block before `block`, or a
        reset was requested since it last ran. Call on every use; cheap after the first call of a
        block. */
    bool enter (std::uint64_t block) noexcept
    {
        if (block == lastBlock && ! resetRequested)
            return false;

        const auto stale = resetRequested || block != lastBlock + 1;
        lastBlock = block;
        resetRequested = false;
        return stale;
    }

    /** The next use starts clean, whenever it comes. */
    void requestReset() noexcept { resetRequested = true; }

private:
    std::uint64_t lastBlock = 0;
    bool resetRequested = false;
};
}
