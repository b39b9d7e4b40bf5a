/*
 * Tests the engine's mix and output controls through the harness: wet kill, dry kill, delay
 * bypass, crossfeed, main bypass, and the meters and clip flags. runStretches splits one input
 * into consecutive blocks, so a parameter change lands at a chosen sample while the engine keeps
 * its state between blocks. Each test builds a fresh EngineHarness, sets parameters, runs signals,
 * and checks peak positions or exact sample levels.
 */
#include <gtest/gtest.h>

#include "tests/processor/EngineTestHarness.h"

#include <cmath>
#include <functional>

namespace ombrel
{
using ombrel::test::EngineHarness;
using ombrel::test::Signal;
using ombrel::test::Signals;

namespace
{
/** Runs consecutive stretches of a signal, applying a parameter change before each stretch. */
struct Stretch
{
    // Length in samples; together the stretches must not run past the end of the input.
    int length;
    // May be empty, in which case no parameter changes before that stretch.
    std::function<void (EngineHarness&)> before;
};

// Each stretch is a separate runMono call, and the outputs are joined in order. For example,
// lengths 256, 1024 and 720 cover input samples 0–255, 256–1279 and 1280–1999.
Signal runStretches (EngineHarness& h, const Signal& input, const std::vector<Stretch>& stretches)
{
    Signal output;
    size_t at = 0;
    for (const auto& stretch : stretches)
    {
        if (stretch.before)
            stretch.before (h);
        const Signal part (input.begin() + (long) at, input.begin() + (long) (at + (size_t) stretch.length));
        const auto out = h.runMono (part);
        output.insert (output.end(), out.begin(), out.end());
        at += (size_t) stretch.length;
    }
    return output;
}

// Both positions must lie below length; if they are equal, the signal holds a single impulse.
Signal twoImpulses (int length, int first, int second)
{
    auto s = EngineHarness::impulse (length, first);
    s[(size_t) second] = 1.0f;
    return s;
}

// Returns the harness so a further set can be chained onto it. 100 ms gives an echo 800 samples
// late.
EngineHarness& oneTapAt100Ms (EngineHarness& h)
{
    h.set (ids::DELAY_MS, 100.0f);
    h.setPad (0, 0);
    return h;
}
}

TEST (EngineMix, WetKillFadesOutClearsTheMemoryAndFadesBackIn)
{
    EngineHarness h;
    oneTapAt100Ms (h);

    // The first impulse's echo (at 800) dies with the memory; the second arrives while killed
    // and is heard once the kill ends.
    const auto out = runStretches (h, twoImpulses (2000, 0, 1000),
                                   { { 256, {} },
                                     { 1024, [] (EngineHarness& e) { e.set (ids::WETKILL, 1.0f); } },
                                     { 720, [] (EngineHarness& e) { e.set (ids::WETKILL, 0.0f); } } });

    // The kill spans samples 256–1279. The impulse at 1000 falls inside it, yet its echo is due at
    // 1800, after the kill has ended.
    EXPECT_EQ (ombrel::test::peaksAbove (out), std::vector<int> { 1800 });
    EXPECT_NEAR (out[1800], 1.0f, 1e-6f);
}

TEST (EngineMix, WetKillFadeTakesFiveMilliseconds)
{
    EngineHarness h;
    // The kill fade of 5 ms is therefore 40 samples, half this delay.
    h.set (ids::DELAY_MS, 10.0f);   // 80 samples
    h.setPad (0, 0);
    h.runMono (Signal (256, 0.5f));
    h.set (ids::WETKILL, 1.0f);
    // The first block of 256 samples exceeds the 80-sample delay, so this block starts with a
    // steady echo of 0.5.
    const auto out = h.runMono (Signal (256, 0.5f));

    // A steady echo of 0.5 ramps linearly to silence over 40 samples.
    for (int i = 0; i < 40; ++i)
        EXPECT_NEAR (out[(size_t) i], 0.5f * (1.0f - (float) (i + 1) / 40.0f), 1e-5f) << i;
    for (int i = 40; i < 256; ++i)
        ASSERT_EQ (out[(size_t) i], 0.0f) << i;
}

TEST (EngineMix, DryKillAndDelayBypassStopNewInputWhileOldEchoesContinue)
{
    // Switched on at 256, between an impulse at 0 (echo at 800) and one at 400 (no echo at 1200).
    struct Row { const char* id; float mix; std::vector<int> peaks; float level; };
    // With DRYKILL at mix 50, sample 0 is dry and 800 is its echo, both at 0.5, and the impulse at
    // 400 is not heard. With DELAY_BP at mix 100, the impulse at 400 goes straight through at 1.0.
    for (const auto& row : { Row { ids::DRYKILL, 50.0f, { 0, 800 }, 0.5f },     // the dry is silent too
                             Row { ids::DELAY_BP, 100.0f, { 400, 800 }, 1.0f } }) // the input goes straight to the wet
    {
        EngineHarness h;
        oneTapAt100Ms (h).set (ids::MIX, row.mix);

        const auto out = runStretches (h, twoImpulses (1400, 0, 400),
                                       { { 256, {} }, { 1144, [&row] (EngineHarness& e) { e.set (row.id, 1.0f); } } });

        EXPECT_EQ (ombrel::test::peaksAbove (out), row.peaks) << row.id;
        for (const auto peak : row.peaks)
            EXPECT_NEAR (out[(size_t) peak], row.level, 1e-6f) << row.id;
    }
}

TEST (EngineMix, CrossfeedFeedsTheMonoEstimateIntoEveryLine)
{
    struct Row { float crossfeed; float rightEcho; };
    for (const auto& row : { Row { 100.0f, 0.5f }, Row { 0.0f, 0.0f }, Row { 50.0f, 0.25f } })
    {
        EngineHarness h (juce::AudioChannelSet::stereo());
        h.set (ids::DELAY_MS, 100.0f);
        h.set (ids::CROSSFEED, row.crossfeed);
        h.setPad (0, 0);
        h.setPad (0, 1);

        // Left only: the estimate is the left signal itself, at a gain of 1/2 per channel from
        // the tap normalisation.
        const auto out = h.run ({ EngineHarness::impulse (1000), Signal (1000, 0.0f) });
        // The left echo is 0.5 for every crossfeed; at 50 it is 0.5·0.5 + 0.5·0.5.
        EXPECT_NEAR (out[0][800], 0.5f * (1.0f - row.crossfeed * 0.01f) + 0.5f * row.crossfeed * 0.01f, 1e-6f);
        EXPECT_NEAR (out[1][800], row.rightEcho, 1e-6f);
        // The dry output is never crossfed.
        EXPECT_EQ (ombrel::test::peaksAbove (out[1]).size(), row.rightEcho > 0.0f ? 1u : 0u);
    }
}

TEST (EngineMix, MainBypassGlidesToTheRawInputWithATenMillisecondConstant)
{
    EngineHarness h (juce::AudioChannelSet::stereo());
    h.set (ids::DELAY_MS, 1000.0f);
    h.setPad (0, 0);
    h.set (ids::IN_GAIN_DB, 6.0f);
    h.set (ids::OUT_GAIN_DB, -20.0f);
    h.set (ids::bypass_main, 1.0f);

    const Signals input { Signal (2400, 0.5f), Signal (2400, -0.25f) };
    const auto on = h.run (input);

    // One-pole coefficient for a 10 ms constant at 8 kHz, which is 80 samples: k = 1 − e^(−1/80) ≈
    // 0.0124. After i+1 samples, the raw input's weight is 1 − (1−k)^(i+1).
    const auto k = 1.0 - std::exp (-1.0 / (8000.0 * 0.01));
    for (const auto i : { 0, 10, 80, 400, 735, 2399 })
    {
        const auto w = 1.0 - std::pow (1.0 - k, i + 1);
        EXPECT_NEAR (on[0][(size_t) i], 0.5 * w, 1e-5) << i;
        EXPECT_NEAR (on[1][(size_t) i], -0.25 * w, 1e-5) << i;
    }
    // Within 0.01 % after about 92 ms.
    EXPECT_NEAR (on[0][760], 0.5f, 0.5f * 0.0001f);

    h.set (ids::bypass_main, 0.0f);
    const auto off = h.run (input);
    // After 2400 samples of bypass, the raw-input weight stood at 1 − (1−k)^2400. Eighty samples
    // after switching off, that weight has decayed by (1−k)^80.
    EXPECT_NEAR (off[1][79], -0.25 * std::pow (1.0 - k, 80) * (1.0 - std::pow (1.0 - k, 2400)), 1e-5);
}

TEST (EngineMix, MeterSourcesAndClipFlags)
{
    struct Row { int source; float input; float inGainDb; float meter; bool clip; };
    // Levels above 1.0 show as 1.0 and set the clip flag; +6.0206 dB doubles 0.6 to 1.2. Sources 1
    // and 2 read 0 in these rows.
    for (const auto& row : { Row { 0, 0.5f, 0.0f, 0.5f, false },
                             Row { 0, 1.5f, 0.0f, 1.0f, true },
                             Row { 3, 0.6f, 6.0206f, 1.0f, true },
                             Row { 3, 0.25f, 0.0f, 0.25f, false },
                             Row { 1, 1.5f, 0.0f, 0.0f, false },
                             Row { 2, 1.5f, 0.0f, 0.0f, false } })
    {
        EngineHarness h;
        h.set (ids::MIX, 0.0f);
        h.set (ids::METER_SRC, (float) row.source);
        h.set (ids::IN_GAIN_DB, row.inGainDb);
        h.runMono (Signal (256, row.input));

        EXPECT_NEAR (h.processor.channelMeters[0].load().value, row.meter, 1e-4f) << row.source;
        EXPECT_EQ (h.processor.clipFlags[0].load(), row.clip) << row.source;

        // The flag stays set after the block until it is cleared explicitly.
        h.processor.clearClipFlags();
        EXPECT_FALSE (h.processor.clipFlags[0].load());
    }
}
} // namespace ombrel
