#pragma once

#include "processor/dsp/GainMath.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ombrel::dsp
{
/** Length in samples of a fade of `ms` milliseconds, at least one sample. */
inline int fadeLengthSamples (double sampleRate, double ms) noexcept
{
    return std::max (1, (int) std::lround (ms * 0.001 * sampleRate));
}

/** Gains across the echoes of one pattern: echo n (0-based) sounds at startGain * echoRatio^n;
    cycleRatio is the ratio from one pass of the tap pattern to the next. */
struct EchoLaw
{
    float startGain = 1.0f;
    float echoRatio = 1.0f;
    float cycleRatio = 1.0f;
};

/** Falling: the first echo at 0 dB, the last at decayDb. Reversed: the first at decayDb, rising
    to 0 dB at the last. */
inline EchoLaw makeEchoLaw (float decayDb, int echoes, int tapsPerPass, bool reversed) noexcept
{
    const auto endGain = std::pow (10.0f, std::clamp (decayDb, -80.0f, 0.0f) / 20.0f);
    const auto ratio = echoes > 1 ? std::pow (endGain, 1.0f / (float) (echoes - 1)) : 1.0f;

    EchoLaw law;
    if (reversed)
    {
        law.echoRatio = ratio > 0.0f ? 1.0f / ratio : 1.0f;
        law.startGain = endGain;
    }
    else
    {
        law.echoRatio = ratio;
        law.startGain = 1.0f;
    }

    law.cycleRatio = std::pow (law.echoRatio, (float) tapsPerPass);
    return law;
}

/** x where keep is set, else +0, through bit masks: a loop that picks values this way has no
    branch and runs as vector code, where a conditional float expression stays a branch. */
inline float keepOrZero (bool keep, float x) noexcept
{
    return std::bit_cast<float> (std::bit_cast<std::int32_t> (x) & -(std::int32_t) keep);
}

/** The largest magnitude among count samples, not a number when any of them is not one. Taken
    on the bit patterns, whose order is that of the magnitudes, so that the loop runs as vector
    code. */
inline float peakMagnitude (const float* samples, int count) noexcept
{
    std::int32_t peak = 0;
    for (int i = 0; i < count; ++i)
        peak = std::max (peak, std::bit_cast<std::int32_t> (samples[i]) & 0x7fffffff);
    return std::bit_cast<float> (peak);
}

namespace detail
{
    inline constexpr int monoChunk = 64;
    inline constexpr float monoLargest = std::numeric_limits<float>::max();

    /** For count samples of a chunk: how many inputs sound in each (finite and not silent), the
        sum of those and the sum of their squares, each added onto 0 in input order. */
    inline void gatherMono (const float* const* in, int numInputs, int base, int count, std::int32_t* k, float* sum,
                            float* sumOfSquares) noexcept
    {
        std::fill_n (k, count, 0);
        std::fill_n (sum, count, 0.0f);
        std::fill_n (sumOfSquares, count, 0.0f);

        for (int j = 0; j < numInputs; ++j)
        {
            const auto* src = in[j] + base;
            for (int i = 0; i < count; ++i)
            {
                const auto v = src[i];
                const auto magnitude = std::abs (v);
                const auto counts = (magnitude > 0.00001f) & (magnitude <= monoLargest);
                k[i] += counts;
                sum[i] += keepOrZero (counts, v);
                sumOfSquares[i] += keepOrZero (counts, v * v);
            }
        }
    }

    /** gatherMono for a few inputs, as many as stay side by side in registers across the inputs:
        the same sums in the same order, stored once. */
    template <int inputs>
    void gatherFewMono (const float* const* in, int base, int count, std::int32_t* k, float* sum,
                        float* sumOfSquares) noexcept
    {
        std::array<const float*, (size_t) inputs> src {};
        for (int j = 0; j < inputs; ++j)
            src[(size_t) j] = in[j] + base;

        for (int i = 0; i < count; ++i)
        {
            std::int32_t sounding = 0;
            auto s = 0.0f, q = 0.0f;
            for (int j = 0; j < inputs; ++j)
            {
                const auto v = src[(size_t) j][i];
                const auto magnitude = std::abs (v);
                const auto counts = (magnitude > 0.00001f) & (magnitude <= monoLargest);
                sounding += counts;
                s += keepOrZero (counts, v);
                q += keepOrZero (counts, v * v);
            }

            k[i] = sounding;
            sum[i] = s;
            sumOfSquares[i] = q;
        }
    }

    /** monoEstimate's blend of count samples with k >= 2 sounding inputs each: a = 1/k,
        b = 1/sqrt(k), span = 1/(1 - 1/k). */
    inline void blendMono (const float* sum, const float* sumOfSquares, float* out, int count, float k, float a,
                           float b, float span) noexcept
    {
        for (int i = 0; i < count; ++i)
        {
            const auto correlation = (sum[i] * sum[i] / (k * sumOfSquares[i] + 1e-20f) - a) * span;
            const auto c = std::min (std::max (correlation, 0.0f), 1.0f);
            out[i] = ((a - b) * c + b) * sum[i];
        }
    }
}

/** A mono version of up to 16 input channels for the crossfeed, per sample: correlated inputs
    give their average, uncorrelated ones their sum over sqrt(k), so the blend neither doubles a
    centred source nor drops a wide one. Silent and non-finite values do not count. Written as
    plain loops over the block so that they vectorise. */
inline void monoEstimate (const float* const* inputs, int numInputs, int numSamples, float* out) noexcept
{
    constexpr int chunk = detail::monoChunk;
    // 1/k, 1/sqrt(k) and 1/(1 - 1/k) for k sounding inputs.
    static constexpr float reciprocals[17] { 1.0f, 1.0f, 1.0f / 2, 1.0f / 3, 1.0f / 4, 1.0f / 5, 1.0f / 6, 1.0f / 7, 1.0f / 8,
                                             1.0f / 9, 1.0f / 10, 1.0f / 11, 1.0f / 12, 1.0f / 13, 1.0f / 14, 1.0f / 15, 1.0f / 16 };
    static constexpr float reciprocalRoots[17] { 1.0f, 1.0f, 0.70710678f, 0.57735027f, 0.5f, 0.44721360f, 0.40824829f,
                                                 0.37796447f, 0.35355339f, 0.33333333f, 0.31622777f, 0.30151134f,
                                                 0.28867513f, 0.27735010f, 0.26726124f, 0.25819889f, 0.25f };
    static constexpr float spans[17] { 1.0f, 1.0f, 2.0f, 3.0f / 2, 4.0f / 3, 5.0f / 4, 6.0f / 5, 7.0f / 6, 8.0f / 7, 9.0f / 8,
                                       10.0f / 9, 11.0f / 10, 12.0f / 11, 13.0f / 12, 14.0f / 13, 15.0f / 14, 16.0f / 15 };
    numInputs = std::clamp (numInputs, 0, 16);

    for (int base = 0; base < numSamples; base += chunk)
    {
        const auto count = std::min (chunk, numSamples - base);
        std::int32_t k[chunk];
        float sum[chunk], sumOfSquares[chunk];
        switch (numInputs)
        {
            case 1: detail::gatherFewMono<1> (inputs, base, count, k, sum, sumOfSquares); break;
            case 2: detail::gatherFewMono<2> (inputs, base, count, k, sum, sumOfSquares); break;
            case 3: detail::gatherFewMono<3> (inputs, base, count, k, sum, sumOfSquares); break;
            default: detail::gatherMono (inputs, numInputs, base, count, k, sum, sumOfSquares); break;
        }

        // One sounding input is its own estimate; from two on, blend between the average
        // (a = 1/k) and the power sum (b = 1/sqrt(k)) by how correlated the inputs are. Mostly
        // the same inputs sound through a whole chunk: one row of the tables for all of it then.
        const auto first = k[0];
        auto differs = 0;
        for (int i = 0; i < count; ++i)
            differs |= k[i] ^ first;

        const auto blend = [&] (int from, int length, int sounding)
        {
            detail::blendMono (sum + from, sumOfSquares + from, out + base + from, length, (float) sounding,
                               reciprocals[sounding], reciprocalRoots[sounding], spans[sounding]);
        };

        if (differs == 0 && first >= 2)
            blend (0, count, first);
        else
            for (int i = 0; i < count; ++i)
            {
                if (k[i] >= 2)
                    blend (i, 1, k[i]);
                else
                    out[base + i] = k[i] == 1 ? sum[i] : 0.0f;
            }
    }
}
}
