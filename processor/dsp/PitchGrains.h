#pragma once

#include "processor/dsp/PitchRatio.h"

#include <juce_dsp/juce_dsp.h>

#include <cstdint>

namespace ombrel::dsp
{
/** The jitter generator seeds of one grain reader's two grains. */
struct GrainSeeds
{
    std::uint32_t a = 0x12345678u;
    std::uint32_t b = 0x87654321u;

    /** Every pad gets its own jitter sequence, so pads at the same ratio do not move in step. */
    static GrainSeeds forPad (int channel, int tap) noexcept;
    static GrainSeeds forChannel (int channel) noexcept;
};

enum class Grain { a, b };

/** The state of one two-grain time-domain shifter (the LoQ pitch quality). Two grains half a
    grain apart read the source at the pitch ratio; each restarts at the current base position
    when it wraps, with a small random offset so that a steady tone does not buzz at the grain
    rate. */
struct GrainState
{
    std::int32_t size = 512;        // grain length in samples; 2 while never used
    std::int32_t half = 256;        // size / 2, at least 1
    std::int32_t indexA = 0;        // each grain's position inside its grain
    std::int32_t indexB = 0;
    double readA = 0.0;             // each grain's read position in its source
    double readB = 0.0;
    std::uint32_t seedA = 0x12345678u;
    std::uint32_t seedB = 0x87654321u;
    bool started = false;

    /** Ready for a new stream: grain length 40 ms, grains half a grain apart, not started. */
    void prepare (double sampleRate, GrainSeeds seeds) noexcept;

    /** Back to the start of `seeds`' jitter sequence, keeping the grain length. */
    void reset (GrainSeeds seeds) noexcept;

    /** The grains restart at the base position on their next use; the jitter sequence goes on. */
    void requestRestart() noexcept { presence.requestReset(); }

    BlockPresence presence;

    // 2 pi / max (size - 1, 1), kept with the size so the per-sample window needs no division.
    double windowStep = juce::MathConstants<double>::twoPi / 511.0;
};

/** Grain length in samples for a ratio: longer grains the further the ratio is from 1, and
    longer upward than downward from two semitones on. */
int grainSizeForRatio (double sampleRate, double ratio) noexcept;

/** A start offset in samples for a grain that begins now; advances that grain's seed. */
double grainJitter (GrainState& state, Grain grain, double ratio, double sampleRate) noexcept;

/** The largest offset grainJitter can return for a ratio, in samples. */
double grainJitterRange (double ratio, double sampleRate) noexcept;

/** Changes the grain length, keeping each grain's relative position inside its grain. */
void setGrainSize (GrainState& state, int newSize) noexcept;

/** The grain crossfade weight at position i of a grain of n samples. The fast cosine is taken
    over the whole 0..2 pi, beyond the range it is designed for, so the weight rises like a Hann
    window to 1 at mid-grain but ends near 0.14 rather than 0. */
double windowValue (int index, int size) noexcept;

/** The grain length of a pad read `delay` samples behind the write head: the faster grains of a
    ratio above 1 are shortened so that they do not overtake the write head. */
int padGrainLength (double sampleRate, double ratio, double delay) noexcept;

namespace detail
{
    /** The fast cosine's numerator and denominator, so that the two grains' weights and their
        normalised blend need one division instead of five. windowValue is
        (denominator - numerator) / (2 denominator) of these. */
    struct WindowTerms
    {
        double numerator, denominator;
    };

    inline WindowTerms windowTerms (double x) noexcept
    {
        const auto x2 = x * x;
        return { -(-39251520.0 + x2 * (18471600.0 + x2 * (-1075032.0 + 14615.0 * x2))),
                 39251520.0 + x2 * (1154160.0 + x2 * (16632.0 + x2 * 127.0)) };
    }

    void restartGrains (GrainState& state, double base) noexcept;
}

/** One output sample of the two-grain shifter. `base` is where an unshifted read would be now
    (it moves by one sample per call), `ratio` the pitch ratio, `grainLength` the grain length
    for this sample, and `read (position)` the source's interpolated read at a fractional
    position. */
template <typename Reader>
float shiftTwoGrains (GrainState& s, double base, double ratio, int grainLength, const PitchBlockInfo& block,
                      Reader&& read) noexcept
{
    const auto p = limitPitchRatio (ratio);

    if (s.presence.enter (block.index))
        s.started = false;

    if (s.size < 2)
    {
        s.size = 2;
        s.half = 1;
        s.indexA = 0;
        s.indexB = 1;
        s.started = false;
        s.windowStep = juce::MathConstants<double>::twoPi;
    }

    if (grainLength != s.size)
        setGrainSize (s, grainLength);

    if (! s.started)
        detail::restartGrains (s, base);

    if (s.indexA == 0)
        s.readA = base + grainJitter (s, Grain::a, p, block.sampleRate);
    if (s.indexB == 0)
        s.readB = base + grainJitter (s, Grain::b, p, block.sampleRate);

    const auto yA = (double) read (s.readA);
    const auto yB = (double) read (s.readB);

    // (yA wA + yB wB) / max (1e-6, wA + wB), with w = (d - n) / 2d from each window's terms.
    const auto a = detail::windowTerms ((double) s.indexA * s.windowStep);
    const auto b = detail::windowTerms ((double) s.indexB * s.windowStep);
    const auto weightA = (a.denominator - a.numerator) * b.denominator;
    const auto weightB = (b.denominator - b.numerator) * a.denominator;
    const auto sum = weightA + weightB;
    const auto y = sum >= 2.0e-6 * a.denominator * b.denominator
                       ? (yA * weightA + yB * weightB) / sum
                       : (yA * weightA + yB * weightB) / (2.0e-6 * a.denominator * b.denominator);

    s.readA += p;
    s.readB += p;
    if (++s.indexA >= s.size)
        s.indexA = 0;
    if (++s.indexB >= s.size)
        s.indexB = 0;

    return (float) y;
}
}
