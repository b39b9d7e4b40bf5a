#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
    #include <xmmintrin.h>
#endif

namespace ombrel::dsp
{
/** Brings an index that lies at most one ring length outside 0..length-1 back into the ring.
    Callers keep their offsets below the ring length, so the hot loops need no modulo. */
inline int wrapOnce (int index, int length) noexcept
{
    if (index < 0)
        return index + length;
    if (index >= length)
        return index - length;
    return index;
}

/** Wraps any position into 0..length (a floating modulo); positions far outside the ring are
    rare, so the cheap add/subtract is tried first. */
inline double wrapPosition (double position, int length) noexcept
{
    const auto n = (double) length;
    if (position < 0.0)
        position += n;
    else if (position >= n)
        position -= n;

    if (position < 0.0 || position >= n)
    {
        position = std::fmod (position, n);
        if (position < 0.0)
            position += n;
    }

    // fmod of a value just below 0 can round up to exactly n.
    return position < n ? position : 0.0;
}

/** Linear interpolation at a fractional ring position (wrapped first). */
inline float readRingLinear (const float* ring, int length, double position) noexcept
{
    position = wrapPosition (position, length);
    const auto i = (int) position;
    const auto frac = (float) (position - (double) i);
    const auto next = i + 1 < length ? i + 1 : 0;
    return ring[i] * (1.0f - frac) + ring[next] * frac;
}

/** The Catmull-Rom cubic through p1 (t = 0) and p2 (t = 1). */
inline float catmullRom (float p0, float p1, float p2, float p3, float t) noexcept
{
    const auto t2 = t * t;
    const auto t3 = t2 * t;
    return p1 * (2.0f * t3 - 3.0f * t2 + 1.0f)
         + p2 * (3.0f * t2 - 2.0f * t3)
         + (p2 - p0) * 0.5f * (t3 - 2.0f * t2 + t)
         + (p3 - p1) * 0.5f * (t3 - t2);
}

inline float readRingCubicAt (const float* ring, int length, double wrappedPosition) noexcept
{
    const auto i = (int) wrappedPosition;
    const auto t = (float) (wrappedPosition - (double) i);
    const auto i0 = i > 0 ? i - 1 : length - 1;
    const auto i2 = wrapOnce (i + 1, length);
    const auto i3 = wrapOnce (i + 2, length);
    return catmullRom (ring[i0], ring[i], ring[i2], ring[i3], t);
}

/** Cubic (Catmull-Rom) read at a fractional position, wrapped with a floating modulo. */
inline float readRingHermite (const float* ring, int length, double position) noexcept
{
    auto p = std::fmod (position, (double) length);
    if (p < 0.0)
        p += (double) length;
    if (p >= (double) length)
        p = 0.0;
    return readRingCubicAt (ring, length, p);
}

/** The same value as readRingHermite; the position is expected within one ring length of the
    ring, so the modulo is only a fallback. */
inline float readRingHermiteFast (const float* ring, int length, double position) noexcept
{
    return readRingCubicAt (ring, length, wrapPosition (position, length));
}

/** A pre-delay read: the current sample itself for delays below one sample, otherwise the
    sample written `delay` samples ago (at most length - 1). */
inline float readDelayedSample (const float* ring, int length, int writeIndex, int delay, float current) noexcept
{
    if (delay < 1)
        return current;

    const auto d = delay < length - 1 ? delay : length - 1;
    return ring[wrapOnce (writeIndex - d, length)];
}

/** dst[i] += gain * ring[start + i] for count samples, the ring index wrapping at length.
    start must lie within 0..length-1. */
inline void accumulateFromRing (float* dst, int count, const float* ring, int length, int start, float gain) noexcept
{
    while (count > 0)
    {
        const auto run = count < length - start ? count : length - start;
        const float* src = ring + start;
        for (int i = 0; i < run; ++i)
            dst[i] += gain * src[i];

        dst += run;
        count -= run;
        start = 0;
    }
}

namespace detail
{
    /** Asks for the cache line that holds a sample. */
    inline void prefetchSample (const float* sample) noexcept
    {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
        // The compiler drops a loop of nothing but prefetch built-ins as having no effect.
        asm volatile ("prefetcht0 %0" : : "m" (*sample));
#elif defined(__GNUC__)
        __builtin_prefetch (sample);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
        _mm_prefetch (reinterpret_cast<const char*> (sample), _MM_HINT_T0);
#else
        (void) sample;
#endif
    }

    /** Asks for the cache lines of count ring samples from start on (start within the ring,
        count below its length). The rings are walked a slice at a time in many streams at once,
        more than the hardware follows, and it stops at every page; a region asked for while the
        slice before it is worked on is there when the next slice needs it. */
    inline void prefetchRing (const float* ring, int length, int start, int count) noexcept
    {
        constexpr int samplesPerLine = 64 / (int) sizeof (float);
        for (int i = 0; i < count; i += samplesPerLine)
            prefetchSample (ring + wrapOnce (start + i, length));
        if (count > 0)
            prefetchSample (ring + wrapOnce (start + count - 1, length));
    }

    /** dst[i] += gains[r] * ring[starts[r] + i] for reads r = 0 .. reads - 1 in turn, in one pass
        (onto 0 rather than dst when fresh: the same sums as onto zeros, without clearing dst
        first); each read's next count samples are asked for on the way. */
    template <int reads, bool fresh>
    void accumulateGroupFromRing (float* __restrict dst, int count, const float* ring, int length, const int* starts,
                                  const float* gains) noexcept
    {
        std::array<int, (size_t) reads> at;
        std::copy (starts, starts + reads, at.begin());
        const auto slice = count;

        while (count > 0)
        {
            // The longest run in which no read wraps.
            auto run = count;
            for (const auto a : at)
                run = std::min (run, length - a);

            std::array<const float*, (size_t) reads> src;
            for (int r = 0; r < reads; ++r)
                src[(size_t) r] = ring + at[(size_t) r];

            for (int i = 0; i < run; ++i)
            {
                auto sum = fresh ? 0.0f : dst[i];
                for (int r = 0; r < reads; ++r)
                    sum += gains[r] * src[(size_t) r][i];
                dst[i] = sum;
            }

            dst += run;
            count -= run;
            for (auto& a : at)
                a = a + run == length ? 0 : a + run;
        }

        for (const auto a : at)
            prefetchRing (ring, length, a, slice);
    }

    template <int reads>
    void addGroupFromRing (bool fresh, float* dst, int count, const float* ring, int length, const int* starts,
                           const float* gains) noexcept
    {
        if (fresh)
            accumulateGroupFromRing<reads, true> (dst, count, ring, length, starts, gains);
        else
            accumulateGroupFromRing<reads, false> (dst, count, ring, length, starts, gains);
    }

    /** The reads in groups of up to eight: one pass over dst per group. */
    inline void addReadsFromRing (bool fresh, float* dst, int count, const float* ring, int length, const int* starts,
                                  const float* gains, int numReads) noexcept
    {
        constexpr int widest = 8;
        for (; numReads >= widest; numReads -= widest, starts += widest, gains += widest, fresh = false)
            addGroupFromRing<widest> (fresh, dst, count, ring, length, starts, gains);

        switch (numReads)
        {
            case 7: addGroupFromRing<7> (fresh, dst, count, ring, length, starts, gains); break;
            case 6: addGroupFromRing<6> (fresh, dst, count, ring, length, starts, gains); break;
            case 5: addGroupFromRing<5> (fresh, dst, count, ring, length, starts, gains); break;
            case 4: addGroupFromRing<4> (fresh, dst, count, ring, length, starts, gains); break;
            case 3: addGroupFromRing<3> (fresh, dst, count, ring, length, starts, gains); break;
            case 2: addGroupFromRing<2> (fresh, dst, count, ring, length, starts, gains); break;
            case 1: addGroupFromRing<1> (fresh, dst, count, ring, length, starts, gains); break;
            default:
                if (fresh)
                    std::fill (dst, dst + count, 0.0f);
                break;
        }
    }
}

/** accumulateFromRing for each of numReads reads (start and gain) in turn: the same sums in the
    same order, but one pass over dst for every eight reads. */
inline void accumulateReadsFromRing (float* dst, int count, const float* ring, int length, const int* starts,
                                     const float* gains, int numReads) noexcept
{
    detail::addReadsFromRing (false, dst, count, ring, length, starts, gains, numReads);
}

/** Clears dst and then accumulateReadsFromRing, with the same result, in one pass less. */
inline void sumReadsFromRing (float* dst, int count, const float* ring, int length, const int* starts,
                              const float* gains, int numReads) noexcept
{
    detail::addReadsFromRing (true, dst, count, ring, length, starts, gains, numReads);
}

/** Writes count samples of input plus feedback into a delay line, as a sample-by-sample loop
    would: line[w] = feedback * line[w - interval] + input (i) at w = writeStart + i (wrapping),
    where input (i) gives the slice's i-th input sample, read from memory or worked out on the
    way. Runs never longer than the interval read only samples written before them, so each run
    is a plain vectorisable loop. interval lies within 1..length-1. The next count samples to be
    written are asked for on the way. */
template <typename Input>
void writeWithFeedbackOf (float* line, int length, int writeStart, int count, int interval, float feedback,
                          const Input& input) noexcept
{
    detail::prefetchRing (line, length, wrapOnce (writeStart + count, length), count);
    auto write = writeStart;
    auto read = wrapOnce (writeStart - interval, length);
    auto done = 0;

    while (done < count)
    {
        const auto run = std::min ({ count - done, interval, length - write, length - read });
        float* __restrict dst = line + write;
        const float* __restrict src = line + read;
        for (int i = 0; i < run; ++i)
            dst[i] = feedback * src[i] + input (done + i);

        done += run;
        write = wrapOnce (write + run, length);
        read = wrapOnce (read + run, length);
    }
}

/** writeWithFeedbackOf with the input as count samples in memory. */
inline void writeWithFeedback (float* line, int length, int writeStart, int count, int interval, float feedback,
                               const float* input) noexcept
{
    writeWithFeedbackOf (line, length, writeStart, count, interval, feedback, [input] (int i) { return input[i]; });
}

/** Copies count samples into a ring from writeStart on, wrapping at length; the next count
    samples to be written are asked for on the way. */
inline void writeToRing (float* ring, int length, int writeStart, const float* input, int count) noexcept
{
    detail::prefetchRing (ring, length, wrapOnce (writeStart + count, length), count);
    while (count > 0)
    {
        const auto run = std::min (count, length - writeStart);
        std::copy (input, input + run, ring + writeStart);
        input += run;
        count -= run;
        writeStart = wrapOnce (writeStart + run, length);
    }
}
}
