/*
 * Checks how the processor turns its time settings into echo intervals and pre-delays.
 * EngineHarness runs it at 8000 Hz in 256-sample blocks with one tap and no repeats, so 1 ms is 8
 * samples and an impulse returns exactly once. Each test feeds an impulse or seeded noise and
 * compares the output with positions or blends worked out by hand. getBlockTiming and public
 * processor fields show the interval the last block used. A setting changed between runMono calls
 * takes effect on the next block, which lets the crossfade and hold tests see the old and new
 * intervals meet.
 */
#include <gtest/gtest.h>

#include "tests/processor/EngineTestHarness.h"

#include <cmath>
#include <limits>
#include <optional>

namespace ombrel
{
using ombrel::test::EngineHarness;
using ombrel::test::FakePlayHead;
using ombrel::test::Signal;

namespace
{
// Uniform values in [-1, 1) from a seeded juce::Random, so every run sees the same signal and
// different seeds give independent inputs.
Signal noise (int length, int seed = 7)
{
    juce::Random random (seed);
    Signal s ((size_t) length);
    for (auto& x : s)
        x = random.nextFloat() * 2.0f - 1.0f;
    return s;
}
}

TEST (EngineTiming, MusicalTimeFollowsTheManualOrTheHostTempo)
{
    // "1/8D" is three quarters of a beat.
    struct Row { bool sync; std::optional<double> hostBpm; int interval; float bpm; };
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // Manual 120 BPM gives 0.75 * 4000 = 3000 samples and a host at 90 BPM gives 0.75 * 8000 * 60
    // / 90 = 4000. The host tempo counts only when sync is on and the host reports a valid tempo;
    // every other row falls back to the manual one.
    for (const auto& row : { Row { false, std::nullopt, 3000, 120.0f },
                             Row { true, std::nullopt, 3000, 120.0f },
                             Row { true, 90.0, 4000, 90.0f },
                             Row { false, 90.0, 3000, 120.0f },
                             Row { true, nan, 3000, 120.0f },    // not finite: invalid
                             Row { true, 1.0, 3000, 120.0f } })  // at most 1 BPM: invalid
    {
        EngineHarness h;
        FakePlayHead head;
        if (row.hostBpm.has_value())
            head.info.setBpm (*row.hostBpm);
        h.attachPlayHead (head, 0);

        h.set (ids::TIME_MODE, 1.0f);
        h.set (ids::NOTE_DIVISION, 8.0f);
        h.set (ids::BPM_MANUAL, 120.0f);
        h.set (ids::SYNC_TO_HOST, row.sync ? 1.0f : 0.0f);
        h.setPad (0, 0);

        const auto out = h.runMono (EngineHarness::impulse (4500));
        EXPECT_EQ (h.processor.getBlockTiming().intervalSamples, row.interval);
        EXPECT_FLOAT_EQ (h.processor.getBlockTiming().bpm, row.bpm);
        EXPECT_EQ (ombrel::test::peaksAbove (out), std::vector<int> { row.interval });
    }
}

TEST (EngineTiming, PreDelayClockFollowsTheTimeModeUnlessAltIsOn)
{
    // Milliseconds: 10 ms = 80 samples; musical: "1/16" at 120 BPM = 1000 samples.
    struct Row { float timeMode; bool alt; float division; int preDelay; int interval; };
    // DELAY_MS 50 gives 400 samples in milliseconds mode and the musical interval is 4000. The
    // alternate clock swaps which setting the pre-delay reads, and division 0 removes it, so the
    // single peak sits at their sum, e.g. 1000 + 400 = 1400.
    for (const auto& row : { Row { 0.0f, false, 5.0f, 80, 400 },
                             Row { 0.0f, true, 5.0f, 1000, 400 },
                             Row { 1.0f, false, 5.0f, 1000, 4000 },
                             Row { 1.0f, true, 5.0f, 80, 4000 },
                             Row { 1.0f, false, 0.0f, 0, 4000 } })   // "Off"
    {
        EngineHarness h;
        h.set (ids::TIME_MODE, row.timeMode);
        h.set (ids::DELAY_MS, 50.0f);
        h.set (ids::NOTE_DIVISION, 10.0f);
        h.useManualTempo (120.0f);
        h.set (ids::PREDELAY_MS, 10.0f);
        h.set (ids::PREDELAY_DIV, row.division);
        h.set (ids::PREDELAY_ALT_CLOCK, row.alt ? 1.0f : 0.0f);
        h.setPad (0, 0);

        const auto out = h.runMono (EngineHarness::impulse (5200));
        EXPECT_EQ (ombrel::test::peaksAbove (out), std::vector<int> { row.preDelay + row.interval });
    }
}

TEST (EngineTiming, ANewIntervalCrossfadesEveryEcho)
{
    struct Row { int crossfadeMs; int fadeSamples; };
    // Fades of 50 and 20 ms are 400 and 160 samples, while the delay moves from 800 samples (100
    // ms) to 400 (50 ms) between the two runs.
    for (const auto& row : { Row { 50, 400 }, Row { 20, 160 } })
    {
        EngineHarness h;
        h.processor.crossfadeMs = row.crossfadeMs;
        h.set (ids::DELAY_MS, 100.0f);
        h.setPad (0, 0);

        const auto input = noise (4096);
        const auto before = h.runMono (Signal (input.begin(), input.begin() + 2048));
        h.set (ids::DELAY_MS, 50.0f);
        const auto after = h.runMono (Signal (input.begin() + 2048, input.end()));

        EXPECT_NEAR (before[2047], input[2047 - 800], 1e-6f);
        for (int n = 0; n < 1000; ++n)
        {
            const auto t = 2048 + n;
            // The fade runs linearly from the old tap at t - 800 to the new one at t - 400, from
            // the first sample after the change. With 400 fade samples, n = 200 mixes them half
            // and half, and from n = fadeSamples on only the new tap remains.
            const auto u = juce::jmin (1.0f, (float) n / (float) row.fadeSamples);
            const auto expected = n < row.fadeSamples ? (1.0f - u) * input[(size_t) (t - 800)] + u * input[(size_t) (t - 400)]
                                                      : input[(size_t) (t - 400)];
            ASSERT_NEAR (after[(size_t) n], expected, 1e-5f) << n;
        }
    }
}

TEST (EngineTiming, DraggingTheTimeHoldsTheIntervalUntilRelease)
{
    EngineHarness h;
    h.set (ids::DELAY_MS, 100.0f);
    h.setPad (0, 0);
    h.runMono (Signal (256, 0.0f));

    // While the hold is on, changes to DELAY_MS leave the interval at 800 samples whatever the
    // parameter says.
    h.processor.timeDragHold = true;
    h.set (ids::DELAY_MS, 50.0f);
    h.runMono (Signal (256, 0.0f));
    h.set (ids::DELAY_MS, 20.0f);
    h.runMono (Signal (256, 0.0f));
    EXPECT_EQ (h.processor.getBlockTiming().intervalSamples, 800);

    // Releasing takes the latest setting on the next block, 20 ms = 160 samples, and clears the
    // held value to -1.
    h.processor.timeDragHold = false;
    h.runMono (Signal (256, 0.0f));
    EXPECT_EQ (h.processor.getBlockTiming().intervalSamples, 160);
    EXPECT_EQ (h.processor.heldIntervalSamples, -1);
}

TEST (EngineTiming, PreDelayChangeCrossfadesOverFiveMilliseconds)
{
    EngineHarness h;
    h.set (ids::DELAY_MS, 100.0f);
    h.set (ids::PREDELAY_MS, 10.0f);
    h.setPad (0, 0);

    const auto input = noise (3000, 3);
    h.runMono (Signal (input.begin(), input.begin() + 1024));
    h.set (ids::PREDELAY_MS, 20.0f);
    const auto out = h.runMono (Signal (input.begin() + 1024, input.end()));

    // The echo at t replays the pre-delayed input of t - 800.
    for (int s = 1024; s < 1200; ++s)
    {
        // The pre-delay moves from 80 to 160 samples over a 40-sample (5 ms) linear fade; at s =
        // 1044 the replayed input is half s - 80 and half s - 160.
        const auto u = juce::jlimit (0.0f, 1.0f, (float) (s - 1024) / 40.0f);
        const auto pre = (1.0f - u) * input[(size_t) (s - 80)] + u * input[(size_t) (s - 160)];
        ASSERT_NEAR (out[(size_t) (s + 800 - 1024)], pre, 1e-5f) << s;
    }
}

TEST (EngineTiming, InputRecordedAtZeroPreDelayReplaysWhenPreDelayStarts)
{
    // At no pre-delay the input passes as it is, yet its memory must hold the past for a pre-delay
    // set later; with an input gain, the gain applies to the delayed signal.
    for (const auto inputGainDb : { 0.0f, -6.0f })
    {
        EngineHarness h;
        h.set (ids::DELAY_MS, 100.0f);
        h.set (ids::IN_GAIN_DB, inputGainDb);
        h.setPad (0, 0);

        const auto input = noise (3000, 3);
        const auto gain = dsp::decibelsToGain (inputGainDb);
        const auto before = h.runMono (Signal (input.begin(), input.begin() + 1024));
        // At zero pre-delay the echo must equal the gained input exactly; only samples 0 to 223
        // have their echo inside this run.
        for (int s = 0; s < 1024 - 800; ++s)
            ASSERT_EQ (before[(size_t) (s + 800)], input[(size_t) s] * gain) << s;

        h.set (ids::PREDELAY_MS, 20.0f);
        const auto after = h.runMono (Signal (input.begin() + 1024, input.end()));

        // Once the 5 ms crossfade is over, the echo at t replays the input of t - 800 - 160.
        for (int s = 1024 + 40; s < 1024 + 1000; ++s)
            ASSERT_NEAR (after[(size_t) (s + 800 - 1024)], input[(size_t) (s - 160)] * gain, 1e-6f) << s;
    }
}

TEST (EngineTiming, ReverseSlicesFollowTheHostTimelineWhilePlaying)
{
    // A host at 400 samples into its timeline: the slice edges sit at host multiples of 800.
    EngineHarness h;
    FakePlayHead head;
    head.info.setIsPlaying (true);
    h.attachPlayHead (head, 400);
    h.set (ids::DELAY_MS, 100.0f);
    h.setPad (0, 0, ombrel::padReversed);
    h.set (ids::PITCH_CONST_TIME, 0.0f);

    // Input at host 500 (slice 0) comes back reversed in slice 1 at host 1100.
    const auto out = h.runMono (EngineHarness::impulse (2000, 100));
    // Slices are 800 samples on the host timeline, so the impulse at host 500 mirrors to 800 +
    // (800 - 500) = 1100, output sample 1100 - 400 = 700.
    EXPECT_EQ (ombrel::test::peaksAbove (out), std::vector<int> { 700 });

    // Without a position the internal clock restarts at 0 with every prepare.
    head.reportsPosition = false;
    h.processor.prepareToPlay (8000.0, 256);
    const auto internal = h.runMono (EngineHarness::impulse (2000, 100));
    // Counting from 0, the impulse at 100 mirrors to 800 + (800 - 100) = 1500.
    EXPECT_EQ (ombrel::test::peaksAbove (internal), std::vector<int> { 1500 });
}
} // namespace ombrel
