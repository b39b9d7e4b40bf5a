/*
 * Tests the engine's standalone helpers directly, without a processor. They cover ring reads,
 * batched reads and feedback writes that must match their simple forms bit for bit, peak
 * magnitude, note-division lengths at a tempo, the mono estimate of several inputs and the echo
 * gain law. Most checks compare a helper either with a reference worked out here or with its own
 * one-sample or one-read form. Small fixed rings and seeded juce::Random inputs make every run the
 * same.
 */
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "processor/dsp/DelayRing.h"
#include "processor/dsp/EngineMath.h"
#include "processor/dsp/NoteTables.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace ombrel
{
using namespace ombrel::dsp;

namespace
{
// The eight values are distinct and some are negative, so a read from the wrong index or the wrong
// side of the wrap gives a different number.
constexpr std::array<float, 8> ring { 0.5f, -1.0f, 2.0f, 0.25f, 3.0f, -2.0f, 1.5f, 0.75f };
constexpr int ringLength = (int) ring.size();

float catmullRomReference (int i, float t)
{
    // The double modulo keeps negative indices in range, so -1 maps to 7.
    auto at = [] (int index) { return ring[(size_t) (((index % ringLength) + ringLength) % ringLength)]; };
    const auto p0 = at (i - 1), p1 = at (i), p2 = at (i + 1), p3 = at (i + 2);
    // This is a cubic Hermite with Catmull-Rom tangents (p2 - p0)/2 and (p3 - p1)/2. It gives p1
    // at t = 0 and p2 at t = 1.
    return p1 * (2 * t * t * t - 3 * t * t + 1) + p2 * (3 * t * t - 2 * t * t * t)
         + (p2 - p0) / 2 * (t * t * t - 2 * t * t + t) + (p3 - p1) / 2 * (t * t * t - t * t);
}

float toLastEchoDb (const EchoLaw& law, int echoes)
{
    // The last of n echoes sits n - 1 ratio steps after the start, so 4 echoes take three steps of
    // echoRatio.
    return 20.0f * std::log10 (law.startGain * std::pow (law.echoRatio, (float) (echoes - 1)));
}
}

TEST (EngineRingReads, HermiteHitsTheSamplesAndFollowsCatmullRomBetweenThem)
{
    for (int i = 0; i < ringLength; ++i)
        EXPECT_FLOAT_EQ (readRingHermite (ring.data(), ringLength, i), ring[(size_t) i]);

    // Between samples, including the wrap at both ends of the ring.
    for (const auto position : { 0.25, 3.5, 6.75, 7.5, -0.5, 8.25, 17.5, -9.75 })
    {
        // Positions outside 0 to 8 wrap first: -0.5 becomes 7.5, 8.25 becomes 0.25, 17.5 becomes
        // 1.5 and -9.75 becomes 6.25.
        const auto wrapped = std::fmod (std::fmod (position, ringLength) + ringLength, ringLength);
        const auto i = (int) wrapped;
        const auto expected = catmullRomReference (i, (float) (wrapped - i));
        EXPECT_NEAR (readRingHermite (ring.data(), ringLength, position), expected, 1e-5f) << position;
        // The fast variant must agree with the same reference to within 1e-5.
        EXPECT_NEAR (readRingHermiteFast (ring.data(), ringLength, position), expected, 1e-5f) << position;
    }
}

TEST (EngineRingReads, LinearReadInterpolatesAcrossTheWrap)
{
    EXPECT_FLOAT_EQ (readRingLinear (ring.data(), ringLength, 7.5), 0.5f * (ring[7] + ring[0]));
    // -0.25 wraps to 7.75, giving a quarter of ring[7] and three quarters of ring[0].
    EXPECT_FLOAT_EQ (readRingLinear (ring.data(), ringLength, -0.25), 0.25f * ring[7] + 0.75f * ring[0]);
    // One whole extra ring length lands back on index 2.
    EXPECT_FLOAT_EQ (readRingLinear (ring.data(), ringLength, 2.0 + ringLength), ring[2]);
}

TEST (EngineRingReads, DelayedSampleIsTheCurrentInputBelowOneSampleAndLimitedToTheRing)
{
    const auto write = 3;
    // A delay of 0 returns the incoming sample, 9, not anything stored in the ring.
    EXPECT_FLOAT_EQ (readDelayedSample (ring.data(), ringLength, write, 0, 9.0f), 9.0f);
    EXPECT_FLOAT_EQ (readDelayedSample (ring.data(), ringLength, write, 1, 9.0f), ring[2]);
    // A delay of 5 from write index 3 wraps to 3 - 5 + 8 = 6.
    EXPECT_FLOAT_EQ (readDelayedSample (ring.data(), ringLength, write, 5, 9.0f), ring[6]);
    // Longer than the ring: the oldest sample it holds.
    EXPECT_FLOAT_EQ (readDelayedSample (ring.data(), ringLength, write, 100, 9.0f), ring[4]);
}

TEST (EngineRingReads, AccumulateWrapsAroundTheRingEnd)
{
    std::array<float, 4> sum { 1.0f, 1.0f, 1.0f, 1.0f };
    // Four samples from index 6 read indices 6, 7, 0 and 1; each is doubled and added onto the 1
    // already there.
    accumulateFromRing (sum.data(), 4, ring.data(), ringLength, 6, 2.0f);
    EXPECT_FLOAT_EQ (sum[0], 1.0f + 2.0f * ring[6]);
    EXPECT_FLOAT_EQ (sum[1], 1.0f + 2.0f * ring[7]);
    EXPECT_FLOAT_EQ (sum[2], 1.0f + 2.0f * ring[0]);
    EXPECT_FLOAT_EQ (sum[3], 1.0f + 2.0f * ring[1]);
}

TEST (EngineRingReads, ReadsTakenTogetherAddUpAsOneByOne)
{
    // Reads that wrap at different points of the run, in every grouping of eight and the rest;
    // summed afresh, onto whatever the destination held, they equal the same reads onto zeros.
    std::vector<float> longRing (37);
    juce::Random random (3);
    for (auto& v : longRing)
        v = random.nextFloat() - 0.5f;
    // A negative zero in the ring tests that sign bits come out the same whichever way the reads
    // are summed.
    longRing[5] = -0.0f;

    for (int numReads = 0; numReads <= 17; ++numReads)
    {
        std::vector<int> starts;
        std::vector<float> gains;
        for (int r = 0; r < numReads; ++r)
        {
            // Read r starts at (36 - 3r) mod 37, so each 30-sample run crosses the ring's end at a
            // different point. Start 36 wraps after one sample and start 33 after four.
            starts.push_back ((37 - 3 * r - 1 + 37) % 37);
            gains.push_back (0.1f * (float) (r + 1));
        }

        // fresh starts at 7, so a sum that kept the destination instead of overwriting it would
        // fail against the reference built on zeros.
        std::vector<float> together (30, 0.25f), oneByOne (30, 0.25f), fresh (30, 7.0f), ontoZeros (30, 0.0f);
        accumulateReadsFromRing (together.data(), 30, longRing.data(), 37, starts.data(), gains.data(), numReads);
        sumReadsFromRing (fresh.data(), 30, longRing.data(), 37, starts.data(), gains.data(), numReads);
        for (int r = 0; r < numReads; ++r)
        {
            accumulateFromRing (oneByOne.data(), 30, longRing.data(), 37, starts[(size_t) r], gains[(size_t) r]);
            accumulateFromRing (ontoZeros.data(), 30, longRing.data(), 37, starts[(size_t) r], gains[(size_t) r]);
        }

        // Grouped accumulation is held to float equality. The overwriting sum is compared bit for
        // bit, so the sign of a zero counts.
        EXPECT_EQ (together, oneByOne) << numReads << " reads";
        for (size_t i = 0; i < fresh.size(); ++i)
            ASSERT_EQ (std::bit_cast<std::uint32_t> (fresh[i]), std::bit_cast<std::uint32_t> (ontoZeros[i]))
                << numReads << " reads, sample " << i;
    }
}

TEST (EngineRingReads, InputWorkedOutOnTheWayWritesAsTheSameInputFromMemory)
{
    // A feedback write whose input is a crossfeed mix worked out per sample leaves the same bits
    // as the mix stored first: across the ring's end, with intervals shorter than the slice.
    constexpr int length = 41, count = 30;
    std::vector<float> pre (count), mono (count);
    juce::Random random (9);
    for (int i = 0; i < count; ++i)
    {
        pre[(size_t) i] = random.nextFloat() - 0.5f;
        // Every fifth mono sample is -0.0, so the bit comparison also covers sign handling in the
        // mix.
        mono[(size_t) i] = i % 5 == 0 ? -0.0f : random.nextFloat() - 0.5f;
    }

    for (const auto crossfeed : { 0.0f, 0.3f, 1.0f })
        for (const auto interval : { 1, 7, 29, 40 })
            for (const auto writeStart : { 0, 25, 40 })
            {
                std::vector<float> fromMemory (length), onTheWay (length);
                for (int i = 0; i < length; ++i)
                    fromMemory[(size_t) i] = onTheWay[(size_t) i] = 0.01f * (float) (i - 20);

                const auto mix = [&] (int n) { return (1.0f - crossfeed) * pre[(size_t) n] + crossfeed * mono[(size_t) n]; };
                std::vector<float> stored (count);
                for (int n = 0; n < count; ++n)
                    stored[(size_t) n] = mix (n);

                // Starts of 25 and 40 make the 30-sample write cross the end of the 41-sample
                // ring. Both forms get the same 0.7 feedback and interval.
                writeWithFeedback (fromMemory.data(), length, writeStart, count, interval, 0.7f, stored.data());
                writeWithFeedbackOf (onTheWay.data(), length, writeStart, count, interval, 0.7f, mix);
                for (size_t i = 0; i < (size_t) length; ++i)
                    ASSERT_EQ (std::bit_cast<std::uint32_t> (onTheWay[i]), std::bit_cast<std::uint32_t> (fromMemory[i]))
                        << crossfeed << ", interval " << interval << ", from " << writeStart << ", sample " << i;
            }
}

TEST (EngineMath, PeakMagnitudeIsTheLargestMagnitudeOrNotANumber)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    struct Row { std::vector<float> samples; float peak; };
    // -0 and 0 give 0, -inf gives inf, and an empty run gives 0.
    for (const auto& row : { Row { { 0.25f, -0.75f, 0.5f }, 0.75f }, Row { { -0.0f, 0.0f }, 0.0f },
                             Row { { 1.0f, -inf }, inf }, Row { {}, 0.0f } })
        EXPECT_EQ (peakMagnitude (row.samples.data(), (int) row.samples.size()), row.peak);

    // The NaN wins even over the larger -2 after it.
    const float withNan[] { 0.5f, nan, -2.0f };
    EXPECT_TRUE (std::isnan (peakMagnitude (withNan, 3)));
}

TEST (EngineNoteTables, DivisionsInSecondsAtATempo)
{
    struct Row { int index; double bpm; double seconds; };
    // At 120 BPM a beat lasts 0.5 s, so 1/8D is 0.25 × 1.5 = 0.375 s and 1/32T is 0.0625 × 2/3 =
    // 1/24 s. Indices out of range clamp to the table's ends, and a tempo of 0 is raised to 1 BPM,
    // at which index 10 lasts 60 s.
    for (const auto& row : { Row { 8, 120.0, 0.375 },      // 1/8D
                             Row { 0, 120.0, 1.0 / 24.0 }, // 1/32T
                             Row { 16, 60.0, 8.0 },        // 2 bars
                             Row { 40, 60.0, 8.0 },        // beyond the table: its last entry
                             Row { -3, 60.0, 1.0 / 12.0 }, // negative: its first entry
                             Row { 10, 0.0, 60.0 } })      // tempo raised to 1 BPM
        EXPECT_DOUBLE_EQ (noteDivisionSeconds (row.index, row.bpm), row.seconds) << row.index;

    // The modulation table has its own indices. 1 BarT at 120 BPM is 2 s × 2/3 = 4/3 s, 1/64D at
    // 60 BPM is 0.0625 × 1.5 = 3/32 s, and index -1 clamps to the first entry.
    for (const auto& row : { Row { 13, 120.0, 0.5 },        // 1/4: 2 Hz
                             Row { 17, 120.0, 4.0 / 3.0 },  // 1 BarT: 0.75 Hz
                             Row { 3, 60.0, 3.0 / 32.0 },   // 1/64D
                             Row { 25, 60.0, 4.0 },
                             Row { -1, 60.0, 1.0 / 24.0 } })
        EXPECT_DOUBLE_EQ (modDivisionSeconds (row.index, row.bpm), row.seconds) << row.index;
}

TEST (EngineMath, MonoEstimateAveragesCorrelatedAndKeepsPowerOfUncorrelatedInputs)
{
    // One sample per row; each value is one input channel.
    auto estimate = [] (const std::vector<float>& values)
    {
        std::vector<const float*> inputs;
        for (const auto& v : values)
            inputs.push_back (&v);
        // out starts at -1, so a call that wrote nothing would fail even the empty-input row.
        float out = -1.0f;
        monoEstimate (inputs.data(), (int) inputs.size(), 1, &out);
        return out;
    };

    struct Row { std::vector<float> values; float expected; };
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    // A silent input is left out of the average, so 0.8 and 0 give 0.8, not 0.4.
    for (const auto& row : { Row { { 0.8f, 0.0f }, 0.8f },        // one sounding input counts alone
                             Row { { 1.0f, 1.0f }, 1.0f },        // correlated: the average
                             Row { { 1.0f, -1.0f }, 0.0f },
                             Row { { 0.5f, 0.5f, 0.5f, 0.5f }, 0.5f },
                             Row { { 1.0f, nan, inf }, 1.0f },    // non-finite inputs do not count
                             Row { { 0.000001f, 0.0f }, 0.0f },
                             Row { {}, 0.0f } })
        EXPECT_NEAR (estimate (row.values), row.expected, 1e-6f);

    // A partly correlated pair lies between its average and its sum over sqrt(2).
    const auto mixed = estimate ({ 1.0f, 0.2f });
    // For 1 and 0.2 that window runs from 0.6 to about 0.849.
    EXPECT_GT (mixed, 0.6f);
    EXPECT_LT (mixed, 1.2f / std::sqrt (2.0f));

    // Many samples at once give exactly the values of one by one: across chunks where every input
    // sounds throughout and chunks where one falls silent now and then.
    std::vector<float> inputs[3];
    juce::Random random (5);
    // Input 2 drops to zero on every seventh sample after 100, so some chunks have every input
    // sounding and others have one silent now and then.
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 3; ++j)
            inputs[j].push_back (j == 2 && i > 100 && i % 7 == 0 ? 0.0f : random.nextFloat() - 0.5f);
    const float* three[] { inputs[0].data(), inputs[1].data(), inputs[2].data() };
    std::vector<float> block (200);
    monoEstimate (three, 3, 200, block.data());
    for (size_t i = 0; i < 200; ++i)
        ASSERT_EQ (block[i], estimate ({ inputs[0][i], inputs[1][i], inputs[2][i] })) << i;
}

TEST (EngineMath, EchoLawFallsOrRisesAcrossAllEchoes)
{
    // In the falling law the first of four echoes is at unity and the fourth at -24 dB.
    const auto falling = makeEchoLaw (-24.0f, 4, 4, false);
    EXPECT_FLOAT_EQ (falling.startGain, 1.0f);
    EXPECT_NEAR (toLastEchoDb (falling, 4), -24.0f, 1e-4f);

    // The rising law has the same levels in reverse, from -24 dB up to 0.
    const auto rising = makeEchoLaw (-24.0f, 4, 4, true);
    EXPECT_NEAR (20.0f * std::log10 (rising.startGain), -24.0f, 1e-4f);
    EXPECT_NEAR (toLastEchoDb (rising, 4), 0.0f, 1e-4f);

    // One pass of a two-tap pattern moves the gain by two echo steps.
    const auto repeated = makeEchoLaw (-30.0f, 6, 2, false);
    EXPECT_FLOAT_EQ (repeated.cycleRatio, repeated.echoRatio * repeated.echoRatio);

    // A single echo and the clamp of the range.
    EXPECT_FLOAT_EQ (makeEchoLaw (-24.0f, 1, 1, false).echoRatio, 1.0f);
    // -200 dB is clamped to -80 dB at the last of three echoes.
    EXPECT_NEAR (toLastEchoDb (makeEchoLaw (-200.0f, 3, 3, false), 3), -80.0f, 1e-3f);
}
} // namespace ombrel
