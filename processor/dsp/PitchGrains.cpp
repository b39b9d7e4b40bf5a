/*
 * Chooses grain lengths and start jitter for the two-grain shifter from how far the ratio lies
 * from 1, and keeps a GrainState consistent when its grain length changes. Ratios fall into bands
 * by m = max (r, 1 / r), each band giving separate values for downward and upward shifts. prepare
 * and reset start a fresh state with per-pad or per-channel seeds, and startRun brings the state
 * in line with a run's grain length before shiftTwoGrainsRun reads.
 */
#include "processor/dsp/PitchGrains.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ombrel::dsp
{
namespace
{
    // Ratio bands by m = max (r, 1 / r): 1.5, 2, 4, 7 and 12 semitones.
    constexpr double unityBand = 1.000001;
    constexpr double semitones1p5 = 1.09050773267;
    constexpr double semitones2 = 1.12246204831;
    constexpr double semitones4 = 1.25992104989;
    constexpr double semitones7 = 1.49830707688;
    constexpr double octave = 2.0;

    struct Band
    {
        double below;   // the band holds m < below
        double downMs;  // r < 1
        double upMs;    // r >= 1
    };

    // Bands are searched in order, so each holds only an upper bound. At 48 kHz, r = 1.2 gives m =
    // 1.2, first below semitones4, so the up length of 56 ms (2688 samples); r = 0.5 gives m = 2,
    // not below octave, so the last band's 72 ms (3456 samples).
    constexpr std::array<Band, 7> grainLengthBands { {
        { unityBand, 40.0, 40.0 },
        { semitones1p5, 56.0, 56.0 },
        { semitones2, 52.0, 44.0 },
        { semitones4, 52.0, 56.0 },
        { semitones7, 56.0, 68.0 },
        { octave, 64.0, 80.0 },
        { std::numeric_limits<double>::infinity(), 72.0, 80.0 },
    } };

    struct JitterBand
    {
        double below;
        double ms;
    };

    // Downward shifts get wider jitter than upward ones at the same m; each value is the largest
    // offset either side of the base.
    constexpr std::array<JitterBand, 5> downJitterBands { {
        { semitones1p5, 0.22 },
        { semitones4, 0.38 },
        { semitones7, 0.58 },
        { octave, 0.78 },
        { std::numeric_limits<double>::infinity(), 0.95 },
    } };

    constexpr std::array<JitterBand, 4> upJitterBands { {
        { semitones2, 0.12 },
        { semitones4, 0.25 },
        { semitones7, 0.45 },
        { std::numeric_limits<double>::infinity(), 0.70 },
    } };

    constexpr int shortestGrain = 64;
    constexpr int longestGrain = 4096;

    double distanceFromUnity (double ratio) noexcept
    {
        if (! std::isfinite (ratio) || ratio <= 0.0)
            return 1.0;
        return std::max (ratio, 1.0 / ratio);
    }

    template <typename Bands>
    const auto& bandOf (const Bands& bands, double m) noexcept
    {
        // The first band whose bound exceeds m wins; an infinite m, as when 1 / ratio overflows,
        // matches none and takes the last band.
        for (const auto& band : bands)
            if (m < band.below)
                return band;
        return bands.back();
    }

    double windowStepFor (int size) noexcept
    {
        return juce::MathConstants<double>::twoPi / (double) std::max (size - 1, 1);
    }

    double atLeastOne (double sampleRate) noexcept
    {
        return std::isfinite (sampleRate) ? std::max (sampleRate, 1.0) : 1.0;
    }

    std::uint32_t nextSeed (std::uint32_t seed) noexcept
    {
        return seed * 1664525u + 1013904223u;
    }
}

GrainSeeds GrainSeeds::forPad (int channel, int tap) noexcept
{
    // Channel and tap are mixed into one key, and the two grains take different masks of it, so A
    // and B of one pad start from different seeds.
    const auto key = ((std::uint32_t) tap * 0xC2B2AE35u) ^ ((std::uint32_t) channel * 0x85EBCA6Bu);
    return { key ^ 0x3B26900Au, key ^ 0xFDEF4C2Cu };
}

GrainSeeds GrainSeeds::forChannel (int channel) noexcept
{
    const auto key = (std::uint32_t) channel * 0x9E3779B9u;
    return { key ^ 0x74A4A386u, key ^ 0xB26D7FA0u };
}

void GrainState::prepare (double sampleRate, GrainSeeds seeds) noexcept
{
    // 40 ms of the rate, clamped to 64 .. 4096 samples: 48 kHz gives 1920, while 192 kHz would
    // give 7680 and is held at 4096.
    size = std::clamp ((int) std::lround (0.04 * atLeastOne (sampleRate)), shortestGrain, longestGrain);
    windowStep = windowStepFor (size);
    reset (seeds);
}

void GrainState::reset (GrainSeeds seeds) noexcept
{
    half = std::max (size / 2, 1);
    indexA = 0;
    indexB = half;
    readA = 0.0;
    readB = 0.0;
    seedA = seeds.a;
    seedB = seeds.b;
    started = false;
}

int grainSizeForRatio (double sampleRate, double ratio) noexcept
{
    const auto& band = bandOf (grainLengthBands, distanceFromUnity (ratio));
    const auto ms = ratio < 1.0 ? band.downMs : band.upMs;
    const auto samples = std::lround (ms * atLeastOne (sampleRate) * 0.001);
    return (int) std::clamp (samples, (long) shortestGrain, (long) longestGrain);
}

double grainJitterRange (double ratio, double sampleRate) noexcept
{
    const auto m = distanceFromUnity (ratio);
    const auto ms = ratio < 1.0 ? bandOf (downJitterBands, m).ms : bandOf (upJitterBands, m).ms;
    return atLeastOne (sampleRate) * ms * 0.001;
}

double grainJitter (GrainState& state, Grain grain, double ratio, double sampleRate) noexcept
{
    auto& seed = grain == Grain::a ? state.seedA : state.seedB;
    seed = nextSeed (seed);

    // The seed's top 24 bits scaled to -1 .. 1; a ratio of 0.5 at 48 kHz has a 0.95 ms range, so
    // offsets within about 45.6 samples either way.
    const auto u = (double) (seed >> 8) / 16777215.0 * 2.0 - 1.0;
    return u * grainJitterRange (ratio, sampleRate);
}

void setGrainSize (GrainState& state, int newSize) noexcept
{
    const auto n = std::clamp (newSize, shortestGrain, longestGrain);
    if (n == state.size)
        return;

    const auto old = (double) std::max (2, state.size);
    // Each index keeps its fraction of the grain: index 500 of 2000 becomes 250 of 1000, and
    // rounding is clamped to the last index.
    const auto rescale = [&] (int index) { return std::clamp ((int) std::lround ((double) index / old * n), 0, n - 1); };
    state.indexA = rescale (state.indexA);
    state.indexB = rescale (state.indexB);
    state.size = n;
    state.half = n > 3 ? n / 2 : 1;
    state.windowStep = windowStepFor (n);

    // Rounding can put both grains on one index; B then moves half a grain on so the two stay
    // apart.
    if (state.indexB == state.indexA)
        state.indexB = (state.indexA + state.half) % n;
}

double windowValue (int index, int size) noexcept
{
    const auto x = juce::MathConstants<double>::twoPi * (double) index / (double) std::max (size - 1, 1);
    return 0.5 - 0.5 * juce::dsp::FastMathApproximations::cos (x);
}

int padGrainLength (double sampleRate, double ratio, double delay) noexcept
{
    const auto p = limitPitchRatio (ratio);
    const auto n = grainSizeForRatio (sampleRate, p);
    // Ratios at or below 1 never gain on the write head, and a delay that is not positive, or NaN,
    // gives no cap.
    if (p <= 1.0 || ! (delay > 0.0))
        return n;

    // At ratio p a grain gains p - 1 samples per sample, so its length is capped to close at most
    // three quarters of the delay: p = 2 with delay 1000 gives 750, used when shorter than the
    // band length but never below 64.
    const auto cap = std::floor (0.75 * delay / (p - 1.0));
    return (int) std::min ((double) n, std::max ((double) shortestGrain, cap));
}

namespace detail
{
    void startRun (GrainState& s, double firstBase, int grainLength, const PitchBlockInfo& block) noexcept
    {
        // A shifter that sat out a block, or was asked to restart, places its grains afresh.
        if (s.presence.enter (block.index))
            s.started = false;

        if (s.size < 2)
        {
            s.size = 2;
            s.half = 1;
            s.indexA = 0;
            s.indexB = 1;
            s.started = false;
            s.windowStep = windowStepFor (2);
        }

        if (grainLength != s.size)
            setGrainSize (s, grainLength);

        // A fresh start puts both grains at the run's first base, with B's index half a grain on
        // (from 1 to size - 1) so their windows stay offset.
        if (! s.started)
        {
            s.indexA = 0;
            s.indexB = std::clamp (s.half, 1, s.size - 1);
            s.readA = firstBase;
            s.readB = firstBase;
            s.started = true;
        }
    }
}
}
