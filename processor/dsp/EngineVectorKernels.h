#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

// The engine's vector loops as templates, compiled once for the baseline instructions and once
// for AVX2 (EngineVectorMath.cpp, EngineVectorMathAvx2.cpp). Each file instantiates them with a
// tag of its own, so the two compilations never meet at link time. Every sample sees the same
// operations in the same order in both: no fused multiply-add, no reordered sums, so both give
// the same bits.

namespace ombrel::dsp::vectorkernels
{
/** The largest magnitude among count samples, not a number when any of them is not one. Taken
    on the bit patterns, whose order is that of the magnitudes, so that the loop runs as vector
    code; sixteen running peaks side by side keep the vector units from waiting on one chain of
    comparisons. */
template <typename Target>
float peakMagnitude (const float* samples, int count) noexcept
{
    constexpr int lanes = 16;
    const auto magnitudeBits = [samples] (int i) { return std::bit_cast<std::int32_t> (samples[i]) & 0x7fffffff; };

    std::int32_t peaks[lanes] {};
    auto i = 0;
    for (; i + lanes <= count; i += lanes)
        for (int lane = 0; lane < lanes; ++lane)
            peaks[lane] = peaks[lane] < magnitudeBits (i + lane) ? magnitudeBits (i + lane) : peaks[lane];

    std::int32_t peak = 0;
    for (; i < count; ++i)
        peak = peak < magnitudeBits (i) ? magnitudeBits (i) : peak;
    for (const auto lanePeak : peaks)
        peak = peak < lanePeak ? lanePeak : peak;
    return std::bit_cast<float> (peak);
}

inline constexpr int chunk = 64;

/** x where keep (0 or 1) is set, else +0, through bit masks: a loop that picks values this way
    has no branch and runs as vector code, where a conditional float expression stays a branch. */
template <typename Target>
float keepOrZero (std::int32_t keep, float x) noexcept
{
    return std::bit_cast<float> (std::bit_cast<std::int32_t> (x) & -keep);
}

/** For count samples of a chunk: how many inputs sound in each (finite and not silent), the
    sum of those and the sum of their squares, each added onto 0 in input order. The sums of a
    sample stay in registers across all inputs and are stored once. */
template <typename Target, int inputs>
void gather (const float* const* in, int base, int count, std::int32_t* __restrict k, float* __restrict sum,
             float* __restrict sumOfSquares) noexcept
{
    const float* src[(std::size_t) inputs];
    for (int j = 0; j < inputs; ++j)
        src[j] = in[j] + base;

    for (int i = 0; i < count; ++i)
    {
        std::int32_t sounding = 0;
        auto s = 0.0f, q = 0.0f;
        for (int j = 0; j < inputs; ++j)
        {
            const auto v = src[j][i];
            const auto magnitude = std::abs (v);
            const std::int32_t counts = (magnitude > 0.00001f) & (magnitude <= std::numeric_limits<float>::max());
            sounding += counts;
            s += keepOrZero<Target> (counts, v);
            q += keepOrZero<Target> (counts, v * v);
        }

        k[i] = sounding;
        sum[i] = s;
        sumOfSquares[i] = q;
    }
}

/** The blend of count samples with k >= 2 sounding inputs each: a = 1/k, b = 1/sqrt(k),
    span = 1/(1 - 1/k). The clamp to 0..1 keeps a value that is not a number as it is. */
template <typename Target>
void blend (const float* __restrict sum, const float* __restrict sumOfSquares, float* __restrict out, int count,
            float k, float a, float b, float span) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const auto correlation = (sum[i] * sum[i] / (k * sumOfSquares[i] + 1e-20f) - a) * span;
        auto c = correlation < 0.0f ? 0.0f : correlation;
        c = 1.0f < c ? 1.0f : c;
        out[i] = ((a - b) * c + b) * sum[i];
    }
}

/** See ombrel::dsp::monoEstimate. */
template <typename Target>
void monoEstimate (const float* const* inputs, int numInputs, int numSamples, float* out) noexcept
{
    // 1/k, 1/sqrt(k) and 1/(1 - 1/k) for k sounding inputs.
    static constexpr float reciprocals[17] { 1.0f, 1.0f, 1.0f / 2, 1.0f / 3, 1.0f / 4, 1.0f / 5, 1.0f / 6, 1.0f / 7, 1.0f / 8,
                                             1.0f / 9, 1.0f / 10, 1.0f / 11, 1.0f / 12, 1.0f / 13, 1.0f / 14, 1.0f / 15, 1.0f / 16 };
    static constexpr float reciprocalRoots[17] { 1.0f, 1.0f, 0.70710678f, 0.57735027f, 0.5f, 0.44721360f, 0.40824829f,
                                                 0.37796447f, 0.35355339f, 0.33333333f, 0.31622777f, 0.30151134f,
                                                 0.28867513f, 0.27735010f, 0.26726124f, 0.25819889f, 0.25f };
    static constexpr float spans[17] { 1.0f, 1.0f, 2.0f, 3.0f / 2, 4.0f / 3, 5.0f / 4, 6.0f / 5, 7.0f / 6, 8.0f / 7, 9.0f / 8,
                                       10.0f / 9, 11.0f / 10, 12.0f / 11, 13.0f / 12, 14.0f / 13, 15.0f / 14, 16.0f / 15 };

    using Gather = void (*) (const float* const*, int, int, std::int32_t*, float*, float*) noexcept;
    static constexpr Gather gathers[17] { nullptr,
                                          &gather<Target, 1>,  &gather<Target, 2>,  &gather<Target, 3>,  &gather<Target, 4>,
                                          &gather<Target, 5>,  &gather<Target, 6>,  &gather<Target, 7>,  &gather<Target, 8>,
                                          &gather<Target, 9>,  &gather<Target, 10>, &gather<Target, 11>, &gather<Target, 12>,
                                          &gather<Target, 13>, &gather<Target, 14>, &gather<Target, 15>, &gather<Target, 16> };

    numInputs = numInputs < 0 ? 0 : (numInputs > 16 ? 16 : numInputs);

    for (int base = 0; base < numSamples; base += chunk)
    {
        const auto count = numSamples - base < chunk ? numSamples - base : chunk;
        alignas (32) std::int32_t k[chunk];
        alignas (32) float sum[chunk];
        alignas (32) float sumOfSquares[chunk];

        if (numInputs == 0)
        {
            for (int i = 0; i < count; ++i)
                out[base + i] = 0.0f;
            continue;
        }

        gathers[numInputs] (inputs, base, count, k, sum, sumOfSquares);

        // One sounding input is its own estimate; from two on, blend between the average
        // (a = 1/k) and the power sum (b = 1/sqrt(k)) by how correlated the inputs are. Mostly
        // the same inputs sound through a whole chunk: one row of the tables for all of it then.
        const auto first = k[0];
        std::int32_t differs = 0;
        for (int i = 0; i < count; ++i)
            differs |= k[i] ^ first;

        if (differs == 0 && first >= 2)
            blend<Target> (sum, sumOfSquares, out + base, count, (float) first, reciprocals[first], reciprocalRoots[first],
                           spans[first]);
        else
            for (int i = 0; i < count; ++i)
            {
                const auto sounding = k[i];
                if (sounding >= 2)
                    blend<Target> (sum + i, sumOfSquares + i, out + base + i, 1, (float) sounding, reciprocals[sounding],
                                   reciprocalRoots[sounding], spans[sounding]);
                else
                    out[base + i] = sounding == 1 ? sum[i] : 0.0f;
            }
    }
}
}
