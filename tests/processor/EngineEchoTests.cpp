/*
 * Drives the processor through the test harness with impulses and checks where its echoes land and
 * how loud they are, in dB, against hand-worked maps from position to level. With the default
 * harness, 100 ms lands at 800 samples, so one millisecond is eight samples. Each test sets
 * parameters and pads first and then runs. Two tests read the processor's block state or timing
 * instead of its output. The tests cover the decay law, repeater, feedback, channel sharing,
 * gains, offsets, memory length and non-finite input.
 */
#include <gtest/gtest.h>

#include "tests/processor/EngineTestHarness.h"

#include <map>

namespace ombrel
{
using ombrel::test::EngineHarness;
using ombrel::test::Signal;

namespace
{
/** Every sample above -100 dB, by position, in dB. */
std::map<int, float> echoesOf (const Signal& s)
{
    // Keys are sample indices counted from the start of the run, so every expected position counts
    // from the first input sample.
    std::map<int, float> echoes;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::abs (s[i]) > 1e-5f)
            echoes[(int) i] = ombrel::test::toDb (s[i]);
    return echoes;
}

void expectEchoes (const Signal& s, const std::map<int, float>& expected, float toleranceDb = 0.01f)
{
    const auto actual = echoesOf (s);
    // Comparing sizes first makes an extra echo fail as well as a missing one. An ASSERT here ends
    // only this helper, so a calling loop goes on to its next row.
    ASSERT_EQ (actual.size(), expected.size());
    for (const auto& [position, db] : expected)
    {
        ASSERT_TRUE (actual.count (position) == 1) << "no echo at " << position;
        EXPECT_NEAR (actual.at (position), db, toleranceDb) << "at " << position;
    }
}

// The tap count is set before the pads. Every tap from 0 to taps - 1 then gets its pad on the one
// channel, through setPad with no mode given.
void setTaps (EngineHarness& h, int taps, int channel = 0)
{
    h.set (ids::NUM_TAPS, (float) taps);
    for (int t = 0; t < taps; ++t)
        h.setPad (t, channel);
}
}

TEST (EngineEchoes, DecayLawFallsOrRisesAcrossTheTaps)
{
    struct Row { bool reverse; std::map<int, float> echoes; };
    // Four taps at 800-sample intervals spread -24 dB over three steps of -8 dB. Reversing runs
    // the same steps from -24 dB up to 0.
    for (const auto& row : { Row { false, { { 800, 0.0f }, { 1600, -8.0f }, { 2400, -16.0f }, { 3200, -24.0f } } },
                             Row { true, { { 800, -24.0f }, { 1600, -16.0f }, { 2400, -8.0f }, { 3200, 0.0f } } } })
    {
        // A fresh harness for each row keeps the first row's memory and settings out of the
        // second.
        EngineHarness h;
        h.set (ids::DELAY_MS, 100.0f);
        h.set (ids::DECAY_END_DB, -24.0f);
        h.set (ids::REVERSE, row.reverse ? 1.0f : 0.0f);
        setTaps (h, 4);

        expectEchoes (h.runMono (EngineHarness::impulse (4000)), row.echoes);
    }
}

TEST (EngineEchoes, RepeaterReplaysThePatternScaledByWholePasses)
{
    EngineHarness h;
    h.set (ids::DELAY_MS, 50.0f);
    h.set (ids::DECAY_END_DB, -30.0f);
    h.set (ids::REPEATER, 3.0f);
    // 50 ms is 400 samples. Two taps played three times give six echoes, so -30 dB over five steps
    // is -6 dB each.
    setTaps (h, 2);

    // Six echoes falling evenly from 0 to -30 dB: the repeats replay echoes 1 and 2 at q^2, q^4.
    expectEchoes (h.runMono (EngineHarness::impulse (3000)),
                  { { 400, 0.0f }, { 800, -6.0f }, { 1200, -12.0f }, { 1600, -18.0f }, { 2000, -24.0f }, { 2400, -30.0f } });
}

TEST (EngineEchoes, FeedbackRecirculatesAtOneInterval)
{
    EngineHarness h;
    h.set (ids::DELAY_MS, 25.0f);
    h.set (ids::FEEDBACK, 0.5f);
    // With one tap at 200 samples, echo k lands at k × 200 with level 0.5^(k-1): 0 dB, -6.02 dB,
    // -12.04 dB and so on.
    setTaps (h, 1);

    std::map<int, float> expected;
    for (int k = 1; k <= 8; ++k)
        expected[k * 200] = ombrel::test::toDb (std::pow (0.5f, (float) (k - 1)));
    // 1700 samples hold echoes 1 to 8, the last at 1600. The ninth would fall at 1800, outside the
    // run.
    auto out = h.runMono (EngineHarness::impulse (1700));
    expectEchoes (out, expected);
}

TEST (EngineEchoes, TapLevelIsSharedAmongTheChannelsItSoundsOn)
{
    struct Row { int channels; float gainDb; };
    // One pad on four channels gives each channel a quarter of the level, 0.25 or about -12.04 dB.
    // On one channel it keeps 0 dB.
    for (const auto& row : { Row { 4, ombrel::test::toDb (0.25f) }, Row { 1, 0.0f } })
    {
        EngineHarness h (juce::AudioChannelSet::quadraphonic());
        h.set (ids::DELAY_MS, 50.0f);
        for (int c = 0; c < row.channels; ++c)
            h.setPad (0, c);

        // Channels without the pad must come out fully silent, which is an empty map.
        const auto out = h.runAll (EngineHarness::impulse (600));
        for (int c = 0; c < 4; ++c)
            if (c < row.channels)
                expectEchoes (out[(size_t) c], { { 400, row.gainDb } });
            else
                expectEchoes (out[(size_t) c], {});
    }
}

TEST (EngineEchoes, ChannelAndTapGainsScaleThePad)
{
    EngineHarness h;
    h.set (ids::DELAY_MS, 50.0f);
    setTaps (h, 2);
    // Tap 0 at 400 samples takes the -6 dB channel gain and tap 1 at 800 is muted, so one echo is
    // left.
    h.set (ombrel::ids::channelGain (0), -6.0f);
    h.set (ombrel::ids::tapGain (1), -100.0f);   // the bottom of the range mutes

    expectEchoes (h.runMono (EngineHarness::impulse (1000)), { { 400, -6.0f } });
}

TEST (EngineEchoes, GainsFollowTheirLevelFromBlockToBlock)
{
    // The engine works a gain out again only when its level moves: every move, either way and
    // back to where it started, reaches the next echoes.
    EngineHarness h;
    h.set (ids::DELAY_MS, 50.0f);
    h.set (ids::REPEATER, 1.0f);
    setTaps (h, 2);
    h.set (ombrel::ids::tapGain (1), -100.0f);

    // The rows share one harness, so each new level is set on top of whatever state the previous
    // row left.
    for (const auto gainDb : { 0.0f, -6.0f, 3.0f, 0.0f })
    {
        h.set (ombrel::ids::channelGain (0), gainDb);
        expectEchoes (h.runMono (EngineHarness::impulse (1000)), { { 400, gainDb } });
    }
}

TEST (EngineEchoes, DecayLawFollowsItsSettingsFromBlockToBlock)
{
    // The law is worked out again only when what it depends on moves: after every move, either
    // way and back, the engine holds what a fresh calculation gives.
    EngineHarness h;
    h.set (ids::DELAY_MS, 50.0f);
    setTaps (h, 2);

    struct Row { float decayDb; bool reverse; int taps; int repeats; };
    for (const auto& row : { Row { -24.0f, false, 2, 1 }, Row { -12.0f, false, 2, 1 }, Row { -12.0f, true, 2, 1 },
                             Row { -12.0f, true, 5, 1 }, Row { -12.0f, true, 5, 3 }, Row { -24.0f, false, 2, 1 } })
    {
        h.set (ids::DECAY_END_DB, row.decayDb);
        h.set (ids::REVERSE, row.reverse ? 1.0f : 0.0f);
        h.set (ids::NUM_TAPS, (float) row.taps);
        h.set (ids::REPEATER, (float) row.repeats);
        // One silent block is enough to apply the new settings. The checks then read the block
        // state directly, not the output.
        h.runMono (Signal (256, 0.0f));

        const auto& block = h.processor.block;
        // The expected law covers taps × repeats echoes, for example 5 × 3 = 15 in the fifth row,
        // and one pass spans the tap count.
        const auto law = dsp::makeEchoLaw (row.decayDb, row.taps * row.repeats, row.taps, row.reverse);
        EXPECT_EQ (block.echoLaw.startGain, law.startGain) << row.decayDb;
        EXPECT_EQ (block.echoLaw.echoRatio, law.echoRatio) << row.decayDb;
        EXPECT_EQ (block.echoLaw.cycleRatio, law.cycleRatio) << row.decayDb;
        // Exact equality needs the engine's per-echo table to match this running product, with
        // startGain multiplied by echoRatio one step at a time.
        auto gain = law.startGain;
        for (const auto echoGain : block.echoGain)
        {
            ASSERT_EQ (echoGain, gain) << row.decayDb << " dB, " << row.taps << " taps";
            gain *= law.echoRatio;
        }
    }
}

TEST (EngineEchoes, PreDelayAndPadOffsetsShiftTheEchoes)
{
    EngineHarness h;
    h.set (ids::DELAY_MS, 50.0f);
    h.set (ids::PREDELAY_MS, 10.0f);
    setTaps (h, 3);
    // The 10 ms predelay is 80 samples and the interval is 400, so tap 0 lands at 80 + 400 + 40 (5
    // ms) = 520.
    h.processor.setPadOffsetMs (0, 0, 5.0f);
    h.processor.setPadOffsetMs (1, 0, -100.0f);   // before the input: clamped to one sample
    h.processor.setPadOffsetMs (2, 0, 60.0f);     // beyond the pattern of three intervals: silent

    // Tap 1 would land at 80 + 800 - 800 and is clamped to 81. Tap 2 would land at 80 + 1200 + 480
    // = 1760, past the three-interval pattern.
    expectEchoes (h.runMono (EngineHarness::impulse (2000)),
                  { { 80 + 400 + 40, 0.0f }, { 80 + 1, ombrel::test::toDb (1.0f) } });
}

TEST (EngineEchoes, EchoesBeyondTheMemoryAreSilent)
{
    // 4 s intervals in 30 s of memory: taps 1 to 7 fit, tap 8 (32 s) does not.
    EngineHarness h (juce::AudioChannelSet::mono(), 1000.0, 1024);
    // At 1000 Hz, 4000 ms is 4000 samples per interval, and 0 dB decay keeps every echo at unity,
    // so only the memory limit removes echoes.
    h.set (ids::DELAY_MS, 4000.0f);
    setTaps (h, 24);
    h.set (ids::DECAY_END_DB, 0.0f);

    // 33000 samples reach past 32000, so tap 8 would show up if the memory let it through.
    const auto out = h.runMono (EngineHarness::impulse (33000));
    EXPECT_EQ (h.processor.getBlockTiming().intervalSamples, 4000);

    std::map<int, float> expected;
    for (int k = 1; k <= 7; ++k)
        expected[k * 4000] = 0.0f;
    expectEchoes (out, expected);
}

TEST (EngineEchoes, IntervalAtFortyEightKilohertz)
{
    EngineHarness h (juce::AudioChannelSet::stereo(), 48000.0, 512);
    h.set (ids::DELAY_MS, 4000.0f);
    h.runAll (EngineHarness::impulse (512));
    // 48 samples per millisecond × 4000 ms gives 192000. The timing is read after one block.
    EXPECT_EQ (h.processor.getBlockTiming().intervalSamples, 192000);
}

TEST (EngineEchoes, NonFiniteInputNeverReachesTheMemory)
{
    EngineHarness h;
    h.set (ids::DELAY_MS, 25.0f);
    h.set (ids::FEEDBACK, 0.9f);
    setTaps (h, 1);

    // The impulse is at 10 and the one tap at 200 samples, so its echo falls at 210. Had the NaN
    // and infinity at 5 and 6 reached the memory, they would echo at 205 and 206 and recirculate
    // every 200 samples through the 0.9 feedback.
    auto input = EngineHarness::impulse (2000, 10);
    input[5] = std::numeric_limits<float>::quiet_NaN();
    input[6] = std::numeric_limits<float>::infinity();
    const auto out = h.runMono (input);

    for (const auto sample : out)
        ASSERT_TRUE (std::isfinite (sample));
    // The clean echo keeps unit level next to the rejected samples.
    EXPECT_NEAR (out[210], 1.0f, 1e-6f);
}
} // namespace ombrel
