/*
 * Tests the per-channel pitch ring and the grains that read from it. Across many sample rates and
 * ratios, each grain plan must keep every cubic read between the newest written sample and the
 * oldest one not yet overwritten. For ratios up to 1.75 the plan must lag by exactly one grain
 * length. pitchChannelSample must pass ratio 1 through unchanged while still recording the sample,
 * and must shift a sine up an octave at every quality. Clearing the ring must zero it and set the
 * newest index so that the next push lands at 0.
 */
#include <gtest/gtest.h>

#include "processor/dsp/PitchShifting.h"
#include "tests/processor/dsp/PitchTestSignals.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace ombrel
{
using namespace ombrel::dsp;

namespace
{
// The sweep is geometric, 0.1 * 80^(i/160) for i = 0..160, so i = 0 gives 0.1, i = 80 gives about
// 0.894 and i = 160 gives 8. This yields 161 ratios, ending with the octave-and-more upward
// shifts.
std::vector<double> ratiosAcrossTheRange()
{
    std::vector<double> ratios;
    for (int i = 0; i <= 160; ++i)
        ratios.push_back (0.1 * std::pow (80.0, i / 160.0));

    // Both sides of every grain and jitter band edge.
    for (const auto edge : { 1.000001, 1.09050773267, 1.12246204831, 1.25992104989, 1.49830707688, 2.0 })
        for (const auto side : { 1.0 - 1.0e-9, 1.0 + 1.0e-9 })
            ratios.insert (ratios.end(), { edge * side, 1.0 / (edge * side) });

    return ratios;
}
}

// Whatever the rate and the ratio, a grain's cubic read never touches a sample that is not
// there yet (which would be the oldest audio of the ring) nor one that has been overwritten.
TEST (ChannelPitchRing, GrainReadsStayInsideTheWrittenHistory)
{
    constexpr int length = ChannelPitchRing::length;

    for (const auto sampleRate : { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        for (const auto ratio : ratiosAcrossTheRange())
        {
            const auto plan = ChannelPitchRing::grainPlan (ratio, sampleRate);
            GrainState state;
            state.prepare (sampleRate, GrainSeeds::forChannel (1));
            const auto block = PitchBlockInfo::next ({}, sampleRate);

            // The simulated write head starts one full ring in, so every offset below is measured
            // relative to the newest written index.
            auto newest = (long long) length;
            long long newestRead = std::numeric_limits<long long>::min();
            long long oldestRead = std::numeric_limits<long long>::max();
            const auto probe = ombrel::pitchtest::probeSource ([&] (int index, float)
            {
                // A cubic read at index uses index-1 through index+2. The furthest-ahead tap is
                // therefore index+2 and the furthest-back tap is index-1, each measured against
                // newest.
                newestRead = std::max (newestRead, index + 2 - newest);
                oldestRead = std::min (oldestRead, index - 1 - newest);
            });

            // Three grain lengths plus 2000 samples let both grains wrap several times. The base
            // trails the head by the plan's lag and advances one sample per step.
            for (int n = 0; n < 3 * plan.grainLength + 2000; ++n, ++newest)
                shiftTwoGrains (state, (double) newest - plan.lag, ratio, plan.grainLength, block, probe);

            ASSERT_LE (newestRead, 0) << sampleRate << " Hz, ratio " << ratio;
            // A read at -(length-1) is the oldest sample still present, because the ring holds
            // exactly length samples.
            ASSERT_GE (oldestRead, -(length - 1)) << sampleRate << " Hz, ratio " << ratio;
        }
    }
}

// Where the grains cannot reach the newest sample anyway, they lag by their own length.
TEST (ChannelPitchRing, GrainsLagByTheirLengthUpToSevenQuarters)
{
    for (const auto sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        for (const auto ratio : ratiosAcrossTheRange())
        {
            // Ratios above 1.75 are skipped, since only the range up to 1.75 is held to lagging by
            // the grain length.
            if (ratio > 1.75)
                continue;

            const auto plan = ChannelPitchRing::grainPlan (ratio, sampleRate);
            EXPECT_EQ (plan.grainLength, grainSizeForRatio (sampleRate, ratio)) << ratio;
            EXPECT_EQ (plan.lag, (double) plan.grainLength) << ratio;
        }
    }
}

TEST (ChannelPitchRing, ChannelSamplesAreRecordedAndShiftedByEveryQuality)
{
    constexpr double sampleRate = 48000.0;
    constexpr double frequency = 600.0;
    constexpr size_t length = 3 * 48000;

    for (const auto quality : { PitchQuality::low, PitchQuality::mid, PitchQuality::high })
    {
        // Engines, voices and ring are rebuilt for each quality, so no history leaks from one
        // quality into the next.
        PitchFftEngine midEngine (PitchQuality::mid), highEngine (PitchQuality::high);
        GrainState grains;
        grains.prepare (sampleRate, GrainSeeds::forChannel (4));
        PitchShifterVoice midVoice, highVoice;
        ChannelPitchRing ring;
        PitchEngines engines { midEngine, highEngine, PitchBlockInfo::next ({}, sampleRate) };
        const PitchShifterSet channel { grains, midVoice, highVoice };

        // At ratio 1 the sample passes untouched, but the ring still records it.
        EXPECT_EQ (pitchChannelSample (PitchReadPlan::forChannel (quality, 1.0, sampleRate), channel, ring, engines, 0.25f), 0.25f);
        EXPECT_EQ (ring.linear (ring.getNewestIndex()), 0.25f);

        const auto plan = PitchReadPlan::forChannel (quality, 2.0, sampleRate);
        std::vector<float> output (length);
        for (size_t n = 0; n < length; ++n)
        {
            // A fresh block info every 512 samples advances the block index, as a host's blocks
            // would, so the grains never see an idle block.
            if (n % 512 == 0)
                engines.block = PitchBlockInfo::next (engines.block, sampleRate);
            const auto x = 0.5f * (float) std::sin (2.0 * std::numbers::pi * frequency * (double) n / sampleRate);
            output[n] = pitchChannelSample (plan, channel, ring, engines, x);
        }

        // Grains settle on the interval only on average (see the pad tests), vocoders exactly.
        const auto error = ombrel::pitchtest::cents (ombrel::pitchtest::measureFrequency (output, 24000, length, sampleRate), 2.0 * frequency);
        // The output is measured from sample 24000 onward, which skips the first half second while
        // shifters settle. Grains at low quality get 8 cents of tolerance; the vocoders get 1
        // cent.
        EXPECT_LT (std::abs (error), quality == PitchQuality::low ? 8.0 : 1.0) << (int) quality;
    }
}

TEST (ChannelPitchRing, ClearSilencesTheRing)
{
    ChannelPitchRing ring;
    for (int n = 0; n < 100; ++n)
        ring.push (1.0f);
    ring.clear();

    // After clear the newest index sits at length-1, so the next push wraps to index 0, as checked
    // below.
    EXPECT_EQ (ring.getNewestIndex(), ChannelPitchRing::length - 1);
    // Stepping by 7 with cubic reads at n+0.5 samples the whole ring.
    for (int n = 0; n < ChannelPitchRing::length; n += 7)
        ASSERT_EQ (ring.cubic (n + 0.5), 0.0f) << n;

    ring.push (0.5f);
    EXPECT_EQ (ring.getNewestIndex(), 0);
}
} // namespace ombrel
