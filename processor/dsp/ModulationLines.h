#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "processor/dsp/DelayRing.h"

// The short delay lines of the modulation effects and the laws that place their reads: the mod
// and vibrato lines of the delay-bypass path, the chorus line on the wet signal, the offset that
// mod and vibrato add to the delay's tap reads, and the tremolo gain.
namespace ombrel::dsp
{
/** Samples in one 50 ms modulation or chorus line: room for the longest chorus delay (30 ms
    base + 12 ms excursion); longer bypass-line delays stay at the line's far end. */
inline int modulationLineLength (double sampleRate) noexcept
{
    return std::max (4, (int) std::ceil (sampleRate * 0.05));
}

/** One short ring per output channel, each with its own write index. */
class ModulationRings
{
public:
    /** Resizes and zeroes only when the channel count or the length changed; true when it did.
        The one place that allocates. */
    bool ensure (int numChannels, int length);
    void clear() noexcept;

    int getLength() const noexcept { return length; }
    bool hasChannel (int channel) const noexcept { return channel >= 0 && channel < numChannels; }

    float* ring (int channel) noexcept { return samples.data() + (size_t) channel * (size_t) length; }
    const float* ring (int channel) const noexcept { return samples.data() + (size_t) channel * (size_t) length; }
    int& writeIndex (int channel) noexcept { return writeIndices[(size_t) channel]; }

private:
    int numChannels = 0;
    int length = 0;
    std::vector<float> samples;
    std::vector<int> writeIndices;
};

/** Linear interpolation between ring[floor p] and the next sample (wrapping to 0) for a position
    already inside 0..length. */
inline float readLineLinear (const float* ring, int length, double position) noexcept
{
    auto i = (int) position;
    const auto frac = (float) (position - (double) i);
    if (i >= length)
        i -= length;
    const auto next = i + 1 < length ? i + 1 : 0;
    return ring[i] + (ring[next] - ring[i]) * frac;
}

inline double clampLineDelay (double delay, int length) noexcept
{
    return std::clamp (delay, 1.0, (double) (length - 2));
}

//==================================================================================================
// Where the reads land, in samples. lfo is the effect's wave value (-1..1) for the channel.

/** Added to every forward tap read position of a channel (toward the present) and subtracted
    from every reversed read delay: the LFOs swing the echo by up to +-10 ms x mod amount and
    +-8 ms x vibrato amount, and the centres shorten it. */
inline double tapReadOffset (double modLfo, double modAmount, double modExcursionBase, double vibLfo,
                             double vibExcursion, double modCentre, double vibCentre) noexcept
{
    return modLfo * (modAmount * modExcursionBase) + vibLfo * vibExcursion + modCentre + vibCentre;
}

/** The bypass path's mod line: 10 ms plus the centre, swung by the LFO; here the centre
    lengthens the delay. */
inline double modLineDelay (double lfo, double modAmount, double modExcursionBase, double modCentre,
                            int length) noexcept
{
    return clampLineDelay (modExcursionBase + modCentre + lfo * modAmount * modExcursionBase, length);
}

/** The bypass path's vibrato line: 8 ms plus the centre, swung by half the tap vibrato's
    excursion. */
inline double vibratoLineDelay (double lfo, double vibAmount, double sampleRate, double vibCentre, int length) noexcept
{
    return clampLineDelay (lfo * 0.004 * sampleRate * vibAmount + 0.008 * sampleRate + vibCentre, length);
}

inline double chorusLineDelay (double lfo, double excursion, double baseDelay, int length) noexcept
{
    return clampLineDelay (lfo * excursion + baseDelay, length);
}

//==================================================================================================
/** Mod line: writes x first, then reads the line `delay` samples behind it and blends that in
    by the mod amount; the write index advances. */
inline float processModLine (float* ring, int length, int& writeIndex, float x, double delay, double amount) noexcept
{
    if (writeIndex >= length)
        writeIndex = 0;

    ring[writeIndex] = x;
    auto position = (double) writeIndex - delay;
    while (position < 0.0)
        position += (double) length;

    const auto y = readLineLinear (ring, length, position);
    if (++writeIndex >= length)
        writeIndex = 0;

    return x + (y - x) * (float) amount;
}

/** Vibrato line: a read of the mod ring `delay` samples behind its current write index, which the
    mod line has already moved one past the sample it wrote. The result replaces the signal. */
inline float readVibratoLine (const float* ring, int length, int writeIndex, double delay) noexcept
{
    return readLineLinear (ring, length, wrapPosition ((double) writeIndex - delay, length));
}

/** Chorus line: reads before it writes, so the shortest delay of one sample is the previous
    input; the result is blended in by the mix. */
inline float processChorusLine (float* ring, int length, int& writeIndex, float wet, double delay, double mix) noexcept
{
    if (writeIndex >= length)
        writeIndex = 0;

    auto position = (double) writeIndex - delay;
    for (int i = 0; i < 2 && position < 0.0; ++i)
        position += (double) length;

    const auto y = readLineLinear (ring, length, position);
    ring[writeIndex] = wet;
    if (++writeIndex >= length)
        writeIndex = 0;

    return wet + (y - wet) * (float) mix;
}

//==================================================================================================
/** A channel's tap read offsets for a run of samples, each split once into whole samples and a
    fraction. A tap's delay is a whole number of samples, so every tap of the channel reads with
    the offset's fraction and the split serves them all. */
struct SplitReadOffsets
{
    static constexpr int maxFrames = 256;

    void split (const double* offsets, int numFrames) noexcept;

    int count = 0;
    int lowestWhole = 0, highestWhole = 0;
    std::array<int, maxFrames> whole {};
    std::array<float, maxFrames> fraction {};
};

/** wet[n] += gain x the line read `delay` samples behind sample n's write position
    (readStart + n), moved toward the present by the offset and linearly interpolated. A read
    never comes closer than one sample to the write position. */
void accumulateModulatedTap (float* wet, const SplitReadOffsets& offsets, const float* line, int length, int readStart,
                             int delay, float gain) noexcept;

/** Tremolo: the gain swings between 1 - depth x (1 - floor) and 1 as the wave goes from -1 to 1. */
inline float tremoloGain (double wave, double depth, double floor) noexcept
{
    return (float) (((wave + 1.0) * 0.5 * (1.0 - floor) + floor) * depth + (1.0 - depth));
}
}
