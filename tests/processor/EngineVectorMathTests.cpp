#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "processor/dsp/EngineMath.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

// The engine's vector loops against the code they replaced, kept here word for word: every
// sample must come out with the same bits, for the baseline and the AVX2 compilation alike.

namespace ombrel
{
namespace
{
inline float keepOrZero (bool keep, float x) noexcept
{
    return std::bit_cast<float> (std::bit_cast<std::int32_t> (x) & -(std::int32_t) keep);
}

namespace before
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
inline void monoEstimateBefore (const float* const* inputs, int numInputs, int numSamples, float* out) noexcept
{
    constexpr int chunk = before::monoChunk;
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
            case 1: before::gatherFewMono<1> (inputs, base, count, k, sum, sumOfSquares); break;
            case 2: before::gatherFewMono<2> (inputs, base, count, k, sum, sumOfSquares); break;
            case 3: before::gatherFewMono<3> (inputs, base, count, k, sum, sumOfSquares); break;
            default: before::gatherMono (inputs, numInputs, base, count, k, sum, sumOfSquares); break;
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
            before::blendMono (sum + from, sumOfSquares + from, out + base + from, length, (float) sounding,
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

using Estimate = void (*) (const float* const*, int, int, float*) noexcept;

struct Compilation
{
    const char* name;
    Estimate estimate;
    bool available;
};

std::vector<Compilation> compilations()
{
    return { { "dispatched", &dsp::monoEstimate, true },
             { "baseline", &dsp::detail::monoEstimateBaseline, true },
             { "avx2", &dsp::detail::monoEstimateAvx2, dsp::detail::cpuHasAvx2() } };
}

/** Every compilation gives what the replaced code gives, bit for bit, for the first numInputs
    channels over numSamples samples. */
void expectSameBits (const std::vector<std::vector<float>>& channels, int numInputs, int numSamples, const char* what)
{
    std::vector<const float*> inputs;
    for (int j = 0; j < numInputs; ++j)
        inputs.push_back (channels[(size_t) j].data());

    std::vector<float> expected ((size_t) numSamples + 1, 123.0f);
    monoEstimateBefore (inputs.data(), numInputs, numSamples, expected.data());

    for (const auto& compilation : compilations())
    {
        if (! compilation.available)
            continue;

        std::vector<float> actual ((size_t) numSamples + 1, 123.0f);
        compilation.estimate (inputs.data(), numInputs, numSamples, actual.data());
        for (size_t i = 0; i < actual.size(); ++i)
            ASSERT_EQ (std::bit_cast<std::uint32_t> (actual[i]), std::bit_cast<std::uint32_t> (expected[i]))
                << what << ", " << compilation.name << ", " << numInputs << " inputs, " << numSamples
                << " samples, sample " << i << ": " << actual[i] << " instead of " << expected[i];
    }
}

constexpr float largest = std::numeric_limits<float>::max();
constexpr float inf = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();

// Values where the counting or the blend could go another way: silence and the threshold on
// either side, signed zeros, subnormals, the largest values (whose squares overflow), infinities
// and NaN.
const std::vector<float> edgeValues { 0.0f, -0.0f, 0.00001f, -0.00001f, std::nextafter (0.00001f, 1.0f),
                                      -std::nextafter (0.00001f, 1.0f), std::nextafter (0.00001f, 0.0f), 1e-40f,
                                      0.5f, -0.25f, 1.0f, -1.0f, 3.0e19f, -3.0e19f, largest, -largest, inf, -inf, nan };
}

TEST (MonoEstimate, SameBitsAsBeforeForEveryInputCountAndLength)
{
    juce::Random random (17);
    std::vector<std::vector<float>> noise (16), mixed (16), correlated (16);
    constexpr int longest = 300;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < longest; ++i)
        {
            const auto common = random.nextFloat() - 0.5f;
            noise[(size_t) j].push_back (random.nextFloat() * 2.0f - 1.0f);
            correlated[(size_t) j].push_back (common * (1.0f + 0.01f * (float) j));
            // Inputs falling silent or turning non-finite now and then: sounding counts that
            // change from sample to sample.
            const auto pick = random.nextInt (10);
            mixed[(size_t) j].push_back (pick < 3 ? edgeValues[(size_t) random.nextInt ((int) edgeValues.size())]
                                                  : random.nextFloat() - 0.5f);
        }

    for (int numInputs = 0; numInputs <= 16; ++numInputs)
        for (const auto numSamples : { 0, 1, 3, 63, 64, 65, 127, 256, 257, longest })
        {
            expectSameBits (noise, numInputs, numSamples, "noise");
            expectSameBits (mixed, numInputs, numSamples, "mixed");
            expectSameBits (correlated, numInputs, numSamples, "correlated");
        }
}

TEST (MonoEstimate, SameBitsAsBeforeForEveryPairAndTripleOfEdgeValues)
{
    // Every combination of edge values across three inputs, laid out one combination per sample,
    // read as one, two and three inputs; then the same set with every input at once.
    const auto n = edgeValues.size();
    std::vector<std::vector<float>> channels (16);
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b < n; ++b)
            for (size_t c = 0; c < n; ++c)
            {
                channels[0].push_back (edgeValues[a]);
                channels[1].push_back (edgeValues[b]);
                channels[2].push_back (edgeValues[c]);
                for (size_t j = 3; j < 16; ++j)
                    channels[j].push_back (edgeValues[(a + b * j + c * j * j) % n]);
            }

    const auto length = (int) channels[0].size();
    for (const auto numInputs : { 1, 2, 3, 4, 7, 16 })
        expectSameBits (channels, numInputs, length, "edge values");

    // Whole chunks where every input sounds alike, at the largest values.
    std::vector<std::vector<float>> loud (16, std::vector<float> (130, largest));
    for (int j = 0; j < 16; j += 2)
        std::fill (loud[(size_t) j].begin() + 64, loud[(size_t) j].end(), -largest);
    for (int numInputs = 1; numInputs <= 16; ++numInputs)
        expectSameBits (loud, numInputs, 130, "largest values");
}
TEST (PeakMagnitude, SameBitsAsOneComparisonAfterAnotherForEveryLength)
{
    // Edge values (the largest NaN pattern included) at every position of every length around
    // the sixteen side-by-side peaks.
    std::vector<float> values;
    juce::Random random (23);
    for (int i = 0; i < 300; ++i)
        values.push_back (random.nextFloat() - 0.5f);
    const auto loudNan = std::bit_cast<float> (0xffffffffu);

    using Peak = float (*) (const float*, int) noexcept;
    std::vector<std::pair<const char*, Peak>> compilations { { "dispatched", &dsp::peakMagnitude },
                                                             { "baseline", &dsp::detail::peakMagnitudeBaseline } };
    if (dsp::detail::cpuHasAvx2())
        compilations.push_back ({ "avx2", &dsp::detail::peakMagnitudeAvx2 });

    auto edges = edgeValues;
    edges.push_back (loudNan);
    for (const auto count : { 0, 1, 15, 16, 17, 31, 32, 33, 64, 255, 300 })
        for (size_t e = 0; e <= edges.size(); ++e)
            for (const auto at : { 0, count / 2, count - 1 })
            {
                auto samples = values;
                if (e < edges.size() && at >= 0)
                    samples[(size_t) at] = edges[e];

                std::int32_t expected = 0;
                for (int i = 0; i < count; ++i)
                    expected = std::max (expected, std::bit_cast<std::int32_t> (samples[(size_t) i]) & 0x7fffffff);

                for (const auto& [name, peak] : compilations)
                    ASSERT_EQ (std::bit_cast<std::int32_t> (peak (samples.data(), count)), expected)
                        << name << ", " << count << " samples, edge " << e << " at " << at;
            }
}
}
