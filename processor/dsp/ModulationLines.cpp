/*
 * Keeps the per-channel modulation rings and reads delay lines at offsets that change every
 * sample. ensure sizes the rings. split breaks a run of offsets into whole samples and fractions
 * once per channel, and accumulateModulatedTap reuses that split for every tap. It takes a loop
 * without wrapping when every read of the run stays inside the line.
 */
#include "processor/dsp/ModulationLines.h"

#include <limits>

namespace ombrel::dsp
{
bool ModulationRings::ensure (int newNumChannels, int newLength)
{
    newNumChannels = std::max (newNumChannels, 0);
    newLength = std::max (newLength, 0);
    if (newNumChannels == numChannels && newLength == length)
        return false;

    numChannels = newNumChannels;
    length = newLength;
    // Channel c's ring starts at c x length. A resize zeroes every sample and every write index.
    samples.assign ((size_t) numChannels * (size_t) length, 0.0f);
    writeIndices.assign ((size_t) numChannels, 0);
    return true;
}

void SplitReadOffsets::split (const double* offsets, int numFrames) noexcept
{
    count = std::clamp (numFrames, 0, maxFrames);
    lowestWhole = std::numeric_limits<int>::max();
    highestWhole = std::numeric_limits<int>::min();

    for (int n = 0; n < count; ++n)
    {
        // Using floor instead of truncation keeps the fraction in 0..1 for negative offsets: -1.25
        // splits into -2 and 0.75.
        const auto w = std::floor (offsets[n]);
        whole[(size_t) n] = (int) w;
        fraction[(size_t) n] = (float) (offsets[n] - w);
        lowestWhole = std::min (lowestWhole, whole[(size_t) n]);
        highestWhole = std::max (highestWhole, whole[(size_t) n]);
    }
}

void accumulateModulatedTap (float* wet, const SplitReadOffsets& offsets, const float* line, int length, int readStart,
                             int delay, float gain) noexcept
{
    const auto base = readStart - delay;
    const auto count = offsets.count;

    // Most taps lie far enough behind the write position and inside the line that no read of
    // the run needs the one-sample limit or a wrap.
    if (offsets.highestWhole < delay - 1 && base + offsets.lowestWhole >= 0 && base + count + offsets.highestWhole < length)
    {
        // The last read's upper sample sits at base + (count - 1) + highestWhole + 1, and the
        // third test keeps that below length.
        for (int n = 0; n < count; ++n)
        {
            const auto* p = line + base + n + offsets.whole[(size_t) n];
            wet[n] += gain * (p[0] + (p[1] - p[0]) * offsets.fraction[(size_t) n]);
        }
        return;
    }

    for (int n = 0; n < count; ++n)
    {
        const auto shift = offsets.whole[(size_t) n];
        auto index = readStart + n - 1;
        auto fraction = 0.0f;

        // A shift of delay - 1 or more would reach the write position, so that read is held one
        // sample behind it with fraction 0. With delay 10, a shift of 8 still interpolates between
        // readStart + n - 2 and readStart + n - 1.
        if (shift < delay - 1)
        {
            index = base + n + shift;
            fraction = offsets.fraction[(size_t) n];
        }

        // Swings and centres keep a read within a line length or so of the write position.
        while (index < 0)
            index += length;
        while (index >= length)
            index -= length;

        const auto next = index + 1 < length ? index + 1 : 0;
        wet[n] += gain * (line[index] + (line[next] - line[index]) * fraction);
    }
}

void ModulationRings::clear() noexcept
{
    std::fill (samples.begin(), samples.end(), 0.0f);
    std::fill (writeIndices.begin(), writeIndices.end(), 0);
}
}
