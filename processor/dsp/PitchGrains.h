#pragma once

#include "processor/dsp/PitchRatio.h"
#include "processor/dsp/PitchVectorMath.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <concepts>
#include <cstdint>
#include <type_traits>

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

/** The grain crossfade weight at position i of a grain of n samples: a raised cosine built on
    JUCE's fast cosine, which is accurate only up to pi and drifts over the grain's second half,
    so the weight peaks at 1 mid-grain but ends near 0.14 rather than 0. The two grains are
    blended by their weights' sum, so the level holds; the ends only let a grain's edges through a
    little. Left so on purpose: a true Hann window would change how the shifter sounds. */
double windowValue (int index, int size) noexcept;

/** The grain length of a pad read `delay` samples behind the write head: the faster grains of a
    ratio above 1 are shortened so that they do not overtake the write head. */
int padGrainLength (double sampleRate, double ratio, double delay) noexcept;

/** The four samples around a fractional position, p1 at or before it, and the fraction t past
    p1: a Catmull-Rom read before its interpolation. */
struct CubicTaps
{
    float p0 = 0.0f, p1 = 0.0f, p2 = 0.0f, p3 = 0.0f, t = 0.0f;
};

namespace detail
{
    /** v as a T: the float itself, or v in every lane. */
    template <typename T>
    T splat (float v) noexcept
    {
        if constexpr (std::is_same_v<T, float>)
            return v;
        else
            return T::fill (v);
    }
}

/** The Catmull-Rom cubic through p1 (t = 0) and p2 (t = 1), for floats or vectors of them. */
template <typename T>
T catmullRom (T p0, T p1, T p2, T p3, T t) noexcept
{
    const auto c = [] (float v) { return detail::splat<T> (v); };
    const auto t2 = t * t;
    const auto t3 = t2 * t;
    return p1 * (c (2.0f) * t3 - c (3.0f) * t2 + c (1.0f)) + p2 * (c (3.0f) * t2 - c (2.0f) * t3)
           + (p2 - p0) * c (0.5f) * (t3 - c (2.0f) * t2 + t) + (p3 - p1) * c (0.5f) * (t3 - t2);
}

inline float catmullRom (const CubicTaps& c) noexcept
{
    return catmullRom (c.p0, c.p1, c.p2, c.p3, c.t);
}

namespace detail
{
    /** The fast cosine of windowValue as its rational function n (x) / d (x), split so that the
        two grains' weights and their normalised blend need one division instead of five:
        windowValue = (d - n) / 2d, and d - n = x^2 (19625760 - 1058400 x^2 + 14742 x^4), taken
        directly so that nothing cancels near x = 0. */
    template <typename T>
    struct WindowTerms
    {
        T rise;         // d - n
        T denominator;  // d
    };

    template <typename T>
    WindowTerms<T> windowTerms (T x) noexcept
    {
        const auto c = [] (float v) { return splat<T> (v); };
        const auto x2 = x * x;
        return { x2 * (c (19625760.0f) + x2 * (c (-1058400.0f) + c (14742.0f) * x2)),
                 c (39251520.0f) + x2 * (c (1154160.0f) + x2 * (c (16632.0f) + x2 * c (127.0f))) };
    }

    /** Each grain's Catmull-Rom taps and window position for a stretch of output samples. */
    struct GrainChunk
    {
        static constexpr int size = 64;

        struct Reads
        {
            alignas (16) std::array<float, size> p0, p1, p2, p3, t, x;
            std::array<std::int32_t, size> whole;   // where gather takes each read's taps

            void set (int i, const CubicTaps& taps, float windowPosition) noexcept
            {
                const auto n = (size_t) i;
                p0[n] = taps.p0;
                p1[n] = taps.p1;
                p2[n] = taps.p2;
                p3[n] = taps.p3;
                t[n] = taps.t;
                x[n] = windowPosition;
            }

            /** A read whose taps gather fetches later: around the ring index, t past it. */
            void setRead (int i, int index, float fraction, float windowPosition) noexcept
            {
                const auto n = (size_t) i;
                whole[n] = index;
                t[n] = fraction;
                x[n] = windowPosition;
            }

            /** The taps of the first count reads that setRead noted. Where a read's four taps lie
                side by side in the ring, as they do but at its ends, four reads take four loads
                and a transpose instead of sixteen single reads. */
            template <typename Source>
            void gather (int count, const Source& source) noexcept
            {
                using pitchmath::Float4;
                static constexpr float silence[4] {};

                for (int i = 0; i < count; i += 4)
                {
                    std::array<std::array<float, 4>, 4> wrapped;
                    std::array<const float*, 4> quads;

                    for (int k = 0; k < 4; ++k)
                    {
                        const auto n = (size_t) (i + k);
                        auto& quad = quads[(size_t) k];
                        quad = i + k < count ? source.contiguousTaps (whole[n]) : silence;
                        if (quad == nullptr)
                        {
                            const auto taps = source.tapsAt (whole[n], t[n]);
                            wrapped[(size_t) k] = { taps.p0, taps.p1, taps.p2, taps.p3 };
                            quad = wrapped[(size_t) k].data();
                        }
                    }

                    auto a = Float4::loadUnaligned (quads[0]), b = Float4::loadUnaligned (quads[1]);
                    auto c = Float4::loadUnaligned (quads[2]), d = Float4::loadUnaligned (quads[3]);
                    pitchmath::transpose4 (a, b, c, d);
                    a.store (p0.data() + i);
                    b.store (p1.data() + i);
                    c.store (p2.data() + i);
                    d.store (p3.data() + i);
                }
            }

            /** The grain's interpolated samples and its window's terms, four at a time. */
            void read (int i, pitchmath::Float4& y, WindowTerms<pitchmath::Float4>& window) const noexcept
            {
                using pitchmath::Float4;
                y = catmullRom (Float4::load (p0.data() + i), Float4::load (p1.data() + i), Float4::load (p2.data() + i),
                                Float4::load (p3.data() + i), Float4::load (t.data() + i));
                window = windowTerms (Float4::load (x.data() + i));
            }

            void clearFrom (int i) noexcept
            {
                for (; i % 4 != 0; ++i)
                    set (i, {}, 0.0f);
            }
        };

        Reads a, b;
    };

    /** out[n] = (yA wA + yB wB) / max (1e-6, wA + wB) for the first count samples of a chunk,
        with each w the window at its position. Four at a time: every sample needs a division. */
    inline void blendGrains (const GrainChunk& chunk, int count, float* out) noexcept
    {
        using pitchmath::Float4;
        alignas (16) std::array<float, GrainChunk::size> result;

        for (int n = 0; n < count; n += 4)
        {
            Float4 yA, yB;
            WindowTerms<Float4> a, b;
            chunk.a.read (n, yA, a);
            chunk.b.read (n, yB, b);
            const auto weightA = a.rise * b.denominator;
            const auto weightB = b.rise * a.denominator;
            const auto floor = Float4::fill (2.0e-6f) * a.denominator * b.denominator;
            ((yA * weightA + yB * weightB) / max (weightA + weightB, floor)).store (result.data() + n);
        }

        std::copy (result.begin(), result.begin() + count, out);
    }

    void startRun (GrainState& state, double firstBase, int grainLength, const PitchBlockInfo& block) noexcept;
}

/** A grain read limit that lets every read through. */
struct UnlimitedGrainReads
{
    double operator() (int, double position) const noexcept { return position; }
};

/** A source that can hand out the four Catmull-Rom taps around an index as a pointer to p0
    where they lie side by side (nullptr where they do not): its reads need not go one by one. */
template <typename Source>
concept ContiguousTapSource = requires (const Source& source) {
    { source.contiguousTaps (0) } -> std::convertible_to<const float*>;
};

/** count output samples of the two-grain shifter, reading `source`: a ring of samples with
    ringLength(), wrap (position) (into 0..ringLength) and tapsAt (index, t) (the Catmull-Rom
    taps around a wrapped index, t past it), and perhaps contiguousTaps (index). baseAt (n) is
    where an unshifted read would be at sample n of the run (moving by one sample per sample),
    ratio the pitch ratio and grainLength the grain length. The grains keep their read positions wrapped into the ring.
    limitAt (n, position) returns where a grain at a wrapped position actually reads at sample
    n; the grain itself moves on from its own position. */
template <typename Base, typename Source, typename Limit = UnlimitedGrainReads>
void shiftTwoGrainsRun (GrainState& s, int count, double ratio, int grainLength, const PitchBlockInfo& block,
                        Base&& baseAt, const Source& source, float* out, Limit&& limitAt = {}) noexcept
{
    if (count <= 0)
        return;

    const auto p = limitPitchRatio (ratio);
    detail::startRun (s, baseAt (0), grainLength, block);

    const auto ringLength = (double) source.ringLength();
    auto indexA = s.indexA;
    auto indexB = s.indexB;
    auto readA = source.wrap (s.readA);
    auto readB = source.wrap (s.readB);
    const auto size = s.size;
    const auto step = (float) s.windowStep;
    detail::GrainChunk chunk;

    const auto take = [&] (detail::GrainChunk::Reads& grain, int i, int n, double& position, int index)
    {
        const auto at = limitAt (n, position);
        const auto whole = (int) at;
        if constexpr (ContiguousTapSource<Source>)
            grain.setRead (i, whole, (float) (at - whole), (float) index * step);
        else
            grain.set (i, source.tapsAt (whole, (float) (at - whole)), (float) index * step);
        position += p;
        if (position >= ringLength)
            position -= ringLength;
    };

    for (int start = 0; start < count; start += detail::GrainChunk::size)
    {
        const auto length = std::min (detail::GrainChunk::size, count - start);
        for (int i = 0; i < length; ++i)
        {
            if (indexA == 0)
                readA = source.wrap (baseAt (start + i) + grainJitter (s, Grain::a, p, block.sampleRate));
            if (indexB == 0)
                readB = source.wrap (baseAt (start + i) + grainJitter (s, Grain::b, p, block.sampleRate));

            take (chunk.a, i, start + i, readA, indexA);
            take (chunk.b, i, start + i, readB, indexB);

            if (++indexA >= size)
                indexA = 0;
            if (++indexB >= size)
                indexB = 0;
        }

        if constexpr (ContiguousTapSource<Source>)
        {
            chunk.a.gather (length, source);
            chunk.b.gather (length, source);
        }

        chunk.a.clearFrom (length);
        chunk.b.clearFrom (length);

        detail::blendGrains (chunk, length, out + start);
    }

    s.indexA = indexA;
    s.indexB = indexB;
    s.readA = readA;
    s.readB = readB;
}

/** One output sample of the two-grain shifter: shiftTwoGrainsRun for a single sample at base. */
template <typename Source>
float shiftTwoGrains (GrainState& s, double base, double ratio, int grainLength, const PitchBlockInfo& block,
                      const Source& source) noexcept
{
    float y;
    shiftTwoGrainsRun (s, 1, ratio, grainLength, block, [base] (int) { return base; }, source, &y);
    return y;
}
}
