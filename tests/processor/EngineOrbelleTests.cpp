#include <gtest/gtest.h>

#include "tests/processor/EngineTestHarness.h"

#include <bitset>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ombrel
{
using ombrel::test::EngineHarness;
using ombrel::test::FakePlayHead;
using ombrel::test::Signal;
using Set = juce::AudioChannelSet;

// Channel-group sequencing through the whole processor. Every output channel has one pad on tap 1,
// no feedback and a fully wet mix, and the input is a constant 1: each output sample then shows,
// one interval later, the gain with which that channel's delay line took new input.

namespace
{
constexpr int interval = 80;   // DELAY_MS 10 at 8 kHz

void setUpSequencing (EngineHarness& h, int taps = 1)
{
    h.set (ids::DYN_POWER, 0.0f);
    h.set (ids::MIX, 100.0f);
    h.set (ids::FEEDBACK, 0.0f);
    h.set (ids::DELAY_MS, 10.0f);
    h.set (ids::NUM_TAPS, (float) taps);
    for (int c = 0; c < h.numChannels; ++c)
        h.setPad (0, c);
}

void setGroups (EngineHarness& h, const std::vector<int>& groups)
{
    int channel = 0;
    for (const auto group : groups)
        h.set (ombrel::ids::channelGroup (channel++), (float) group);
}

struct StepCase
{
    const char* name;
    Set layout;
    int mode;                                 // fb_gate_mode
    int countIndex;                           // QVLD_GATE_COUNT choice
    std::vector<int> groups;                  // QVLD_CH_GROUP_ of channels 0, 1, ...
    bool retrace;
    int taps;
    std::vector<unsigned> openChannels;       // one bit per channel, for each step of one cycle
};

void PrintTo (const StepCase& c, std::ostream* os) { *os << c.name; }

/** The level a channel's new input enters with while a step is open: a lone tap is shared among
    the channels of its step, more taps are shared among every channel with a pad as usual. */
float expectedWriteGain (const StepCase& c, int channels, int step, int channel)
{
    const auto open = c.openChannels[(size_t) step % c.openChannels.size()];
    if ((open & (1u << channel)) == 0)
        return 0.0f;
    const auto sharing = c.taps == 1 ? (int) std::bitset<16> (open).count() : channels;
    return 1.0f / (float) sharing;
}

class OrbelleStepping : public ::testing::TestWithParam<StepCase> {};

const auto quad = Set::discreteChannels (4);
}

// Free running, the sequence starts with the first block (the interval is new there) and its
// first step ends one sample early, as the counter moves before the first sample is gated; on a
// playing host timeline, step boundaries sit on multiples of the interval wherever playback
// starts (here two and a half intervals in).
TEST_P (OrbelleStepping, EachStepOpensItsGroupForOneInterval)
{
    const auto& c = GetParam();

    for (const auto hostStart : { std::optional<juce::int64>(), std::optional<juce::int64> (interval * 5 / 2) })
    {
        EngineHarness h (c.layout);
        setUpSequencing (h, c.taps);
        h.set (ids::fb_gate_mode, (float) c.mode);
        h.set (ids::QVLD_GATE_COUNT, (float) c.countIndex);
        h.set (ids::QVLD_RETRACE_CYCLE, c.retrace ? 1.0f : 0.0f);
        setGroups (h, c.groups);

        FakePlayHead head;
        head.info.setIsPlaying (true);
        if (hostStart.has_value())
            h.attachPlayHead (head, *hostStart);

        const auto length = interval * 20;
        const auto out = h.runAll (Signal ((size_t) length, 1.0f));

        for (int t = interval; t < length; ++t)
        {
            const auto written = t - interval;
            const auto step = hostStart.has_value() ? (int) ((*hostStart + written) / interval) : (written + 1) / interval;
            for (int ch = 0; ch < h.numChannels; ++ch)
                ASSERT_NEAR (out[(size_t) ch][(size_t) t], expectedWriteGain (c, h.numChannels, step, ch), 1.0e-5f)
                    << "channel " << ch << ", sample " << t << (hostStart.has_value() ? " on the host timeline" : " free running");
        }

        EXPECT_EQ (h.processor.block.orbelleGroups > 0, c.openChannels.size() > 1);
    }
}

INSTANTIATE_TEST_SUITE_P (
    Groups, OrbelleStepping,
    ::testing::Values (
        // Count "00" in a position mode still gives its two groups.
        StepCase { "LeftRightStereo", Set::stereo(), 1, 0, {}, false, 1, { 0b01, 0b10 } },
        // Retrace needs more than two groups: two stay a plain alternation.
        StepCase { "TwoGroupsIgnoreRetrace", Set::stereo(), 0, 1, { 2, 1 }, true, 1, { 0b10, 0b01 } },
        StepCase { "ThreeGroups", Set::discreteChannels (3), 0, 2, { 1, 2, 3 }, false, 1, { 0b001, 0b010, 0b100 } },
        StepCase { "FourGroupsRetrace", quad, 0, 3, { 1, 2, 3, 4 }, true, 1, { 0b0001, 0b0010, 0b0100, 0b1000, 0b0100, 0b0010 } },
        // A group above the count, or none, never opens; its step passes in silence.
        StepCase { "UnreachableGroupsStayShut", quad, 0, 3, { 1, 2, 5, 0 }, false, 1, { 0b0001, 0b0010, 0b0000, 0b0000 } },
        // A lone tap is shared by the two channels of each step: half level each.
        StepCase { "TwoChannelsPerGroup", quad, 0, 1, { 1, 2, 1, 2 }, false, 1, { 0b0101, 0b1010 } },
        // With two taps the usual share among all four channels holds.
        StepCase { "TwoTapsKeepTheTapShare", quad, 0, 1, { 1, 2, 1, 2 }, false, 2, { 0b0101, 0b1010 } },
        // Front/Back of 5.1 (L R C LFE LS RS): the LFE belongs to both sides.
        StepCase { "FrontBackFivePointOne", Set::create5point1(), 2, 0, {}, false, 1, { 0b001111, 0b111000 } },
        // Down/Up of 7.1.4 (L R C LFE LS RS LTF RTF LTR RTR LRS RRS): ear level first, then the
        // top layer, the LFE in both.
        StepCase { "DownUpSevenOneFour", Set::create7point1point4(), 3, 0, {}, false, 1,
                   { 0b110000111111, 0b001111001000 } },
        // Custom mode with count "00" is off: every channel takes input all the time.
        StepCase { "CustomCountZeroIsOff", quad, 0, 0, { 1, 2, 3, 4 }, false, 1, { 0b1111 } }),
    [] (const auto& testParam) { return std::string (testParam.param.name); });

TEST (Orbelle, GlideCrossfadesAroundEachStepBoundary)
{
    // 50 % glide at an interval of 1000 samples: the opening channel rises from half to full over
    // the first 250 samples of its step and falls back to half over the last 250; the closing one
    // mirrors it, so the two always add up to the whole input.
    EngineHarness h (Set::stereo());
    setUpSequencing (h);
    h.set (ids::DELAY_MS, 125.0f);
    h.set (ids::fb_gate_mode, 1.0f);
    h.set (ids::QVLD_GLIDE, 50.0f);
    FakePlayHead head;
    head.info.setIsPlaying (true);
    h.attachPlayHead (head, 0);

    constexpr int stepLength = 1000;
    const auto out = h.runAll (Signal (stepLength * 4, 1.0f));
    auto gainAt = [&] (int channel, int written) { return out[(size_t) channel][(size_t) (written + stepLength)]; };

    struct Point { int inStep; float opening; };
    for (const auto& point : { Point { 0, 0.5f }, Point { 125, 0.75f }, Point { 249, 0.998f }, Point { 250, 1.0f },
                               Point { 500, 1.0f }, Point { 750, 1.0f }, Point { 875, 0.75f }, Point { 999, 0.502f } })
        for (const auto step : { 0, 1, 2 })
        {
            const auto opening = step % 2;   // left in even steps, right in odd ones
            const auto written = step * stepLength + point.inStep;
            EXPECT_NEAR (gainAt (opening, written), point.opening, 1.0e-5f) << "step " << step << " + " << point.inStep;
            EXPECT_NEAR (gainAt (1 - opening, written), 1.0f - point.opening, 1.0e-5f) << "step " << step << " + " << point.inStep;
        }

    // The editor's LED cloud sees the last gain of the block: the end of step 3, left closing.
    EXPECT_NEAR (h.processor.groupGains[1].load(), 0.502f, 1.0e-5f);
    EXPECT_NEAR (h.processor.groupGains[0].load(), 0.498f, 1.0e-5f);
}

TEST (Orbelle, IntervalAndLayoutChangesRestartTheSequence)
{
    // Four groups of 80 samples, free running: 250 samples after a restart the sequence stands 10
    // samples into step 3.
    auto fourGroups = [] (EngineHarness& h)
    {
        setUpSequencing (h);
        h.set (ids::QVLD_GATE_COUNT, 3.0f);
        setGroups (h, { 1, 2, 3, 4 });
    };
    auto expectFreshAfter250 = [] (const EngineHarness& h, const char* what)
    {
        EXPECT_EQ (h.processor.orbelle.getStep(), 3) << what;
        EXPECT_EQ (h.processor.orbelle.getCounter(), 10) << what;
    };

    EngineHarness h (Set::discreteChannels (4), 8000.0, 250);
    fourGroups (h);
    h.runAll (Signal (250, 1.0f));
    expectFreshAfter250 (h, "first block");

    h.runAll (Signal (250, 1.0f));
    EXPECT_EQ (h.processor.orbelle.getStep(), 2) << "runs on across blocks: 500 samples, cycle of 4 steps of 80";

    h.set (ids::DELAY_MS, 10.0125f);   // the same interval after rounding: no restart
    h.runAll (Signal (250, 1.0f));
    EXPECT_EQ (h.processor.orbelle.getStep(), 1);

    h.set (ids::DELAY_MS, 20.0f);
    h.set (ids::DELAY_MS, 10.0f);       // changed and back between blocks: nothing to see
    h.runAll (Signal (250, 1.0f));
    EXPECT_EQ (h.processor.orbelle.getStep(), 0);

    h.set (ids::DELAY_MS, 20.0f);
    h.runAll (Signal (250, 1.0f));
    EXPECT_EQ (h.processor.orbelle.getStep(), 1) << "interval 160: restarted, 250 samples in";
    h.set (ids::DELAY_MS, 10.0f);
    h.runAll (Signal (250, 1.0f));
    expectFreshAfter250 (h, "interval change");

    // Channel 0 ends the block closed (step 3 is channel 3's) and then loses its pad, so the engine
    // leaves its shown gain alone; a new layout shows it open again and restarts the sequence.
    h.runAll (Signal (250, 1.0f));
    EXPECT_EQ (h.processor.orbelle.getStep(), 2);
    h.setPad (0, 0, ombrel::padOff);
    h.runAll (Signal (250, 1.0f));
    EXPECT_EQ (h.processor.orbelle.getStep(), 1);
    EXPECT_EQ (h.processor.groupGains[0].load(), 0.0f);

    h.setLayout (Set::create5point1());
    h.runAll (Signal (250, 1.0f));
    expectFreshAfter250 (h, "layout change");
    EXPECT_EQ (h.processor.groupGains[0].load(), 1.0f);
}
} // namespace ombrel
