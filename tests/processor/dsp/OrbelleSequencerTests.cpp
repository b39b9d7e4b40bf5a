/*
 * Tests OrbelleSequencer, which steps through groups of channels one interval at a time and gives
 * each channel a gain for new input: open when its group is the current step, closed otherwise.
 * Settings arrive through beginBlock; followHost either places the position from the host timeline
 * or restarts it when playback starts. Each advance call moves one sample, and channelGain and
 * stepGain are read after it for that sample. The tests cover custom and position modes, retrace
 * order, glide ramps, limits on the group count, resets when the cycle shrinks, and sharing a lone
 * tap among a step's channels.
 */
#include <gtest/gtest.h>

#include "processor/dsp/OrbelleSequencer.h"

#include <vector>

namespace ombrel
{
using Sequencer = dsp::OrbelleSequencer;

namespace
{
    // channelGroups[c] holds the 1-based group of channel c; channels past the given list keep the
    // default, and a value of 0 or above the group count never opens, as the test with groups 5, 0
    // and 17 shows.
    Sequencer::Settings customGroups (int groupCount, bool retrace, std::vector<int> groupPerChannel)
    {
        Sequencer::Settings settings;
        settings.mode = Sequencer::custom;
        settings.customGroupCount = groupCount;
        settings.retrace = retrace;
        for (size_t c = 0; c < groupPerChannel.size(); ++c)
            settings.channelGroups[c] = groupPerChannel[c];
        return settings;
    }

    /** The channels (bit c for channel c) whose new input passes at one sample. */
    unsigned openChannels (const Sequencer& sequencer, int channels, int interval)
    {
        // A channel counts as open only when its gain is above 0.5, so a glide ramp counts only
        // past its midpoint.
        unsigned open = 0;
        for (int c = 0; c < channels; ++c)
            if (sequencer.channelGain (c, interval) > 0.5f)
                open |= 1u << c;
        return open;
    }

    /** Starts on the host timeline at sample 0, as playback from the project start does. */
    void startAtTimelineZero (Sequencer& sequencer, int interval)
    {
        // Playing with a timeline position of sample 0, so the next advance lands on step 0,
        // counter 0.
        sequencer.followHost (true, true, 0, interval);
    }
}

TEST (OrbelleSequencer, NewInputStepsThroughTheGroupsOneIntervalEach)
{
    struct Case { int groups; bool retrace; std::vector<int> channelPerInterval; };
    // Retrace runs forward and back without repeating the end groups, so 3 groups cycle 0, 1, 2, 1
    // and 4 groups cycle 0, 1, 2, 3, 2, 1.
    const Case cases[] = {
        { 2, false, { 0, 1, 0, 1, 0, 1, 0, 1 } },
        { 2, true,  { 0, 1, 0, 1, 0, 1, 0, 1 } },
        { 3, false, { 0, 1, 2, 0, 1, 2, 0, 1 } },
        { 3, true,  { 0, 1, 2, 1, 0, 1, 2, 1 } },
        { 4, false, { 0, 1, 2, 3, 0, 1, 2, 3 } },
        { 4, true,  { 0, 1, 2, 3, 2, 1, 0, 1 } },
    };
    constexpr int interval = 5;

    for (const auto& c : cases)
    {
        // Channel g takes group g + 1, so the open channel names the group.
        std::vector<int> groups;
        for (int g = 1; g <= c.groups; ++g)
            groups.push_back (g);

        Sequencer sequencer;
        sequencer.prepare();
        sequencer.beginBlock (customGroups (c.groups, c.retrace, groups));
        startAtTimelineZero (sequencer, interval);

        // advance comes before each read, so every read sees the position of the current sample.
        for (int sample = 0; sample < interval * (int) c.channelPerInterval.size(); ++sample)
        {
            sequencer.advance (interval);
            const auto expected = 1u << c.channelPerInterval[(size_t) (sample / interval)];
            ASSERT_EQ (openChannels (sequencer, c.groups, interval), expected)
                << c.groups << " groups, retrace " << c.retrace << ", sample " << sample;
        }
    }
}

TEST (OrbelleSequencer, FreeRunningAfterAResetTheFirstStepEndsOneSampleEarly)
{
    constexpr int interval = 4;
    Sequencer sequencer;
    sequencer.prepare();
    sequencer.beginBlock (customGroups (2, false, { 1, 2 }));

    std::vector<unsigned> open;
    for (int sample = 0; sample < 8; ++sample)
    {
        sequencer.advance (interval);
        open.push_back (openChannels (sequencer, 2, interval));
    }

    // Values 1 and 2 are the bits of channels 0 and 1. Without followHost the first advance
    // already moves past sample 0, so group 1 is open for only 3 of the 4 samples.
    EXPECT_EQ (open, (std::vector<unsigned> { 1, 1, 1, 2, 2, 2, 2, 1 }));
}

TEST (OrbelleSequencer, PositionModesAlternateBetweenTheTwoSidesOfAPair)
{
    Sequencer::ChannelMask first {}, second {};
    first.fill (true);
    second.fill (true);
    first[1] = false;  // channel 0 on the first side only
    second[0] = false; // channel 1 on the second side only

    for (int mode : { 1, 2, 3 })
    {
        Sequencer::Settings settings;
        settings.mode = mode;
        settings.customGroupCount = 0; // a position mode runs whatever the gate count
        // Modes 1, 2 and 3 pick the left/right, front/back and down/up pair.
        auto& pair = mode == 1 ? settings.positions.leftRight
                   : mode == 2 ? settings.positions.frontBack : settings.positions.downUp;
        pair = { first, second };

        Sequencer sequencer;
        sequencer.prepare();
        sequencer.beginBlock (settings);
        ASSERT_EQ (sequencer.getGroupCount(), 2) << mode;
        startAtTimelineZero (sequencer, 3);

        std::vector<unsigned> open;
        for (int sample = 0; sample < 12; ++sample)
        {
            sequencer.advance (3);
            // 5 means channels 0 and 2, and 6 means channels 1 and 2, alternating every interval
            // of 3 samples.
            open.push_back (openChannels (sequencer, 3, 3));
        }

        // Channel 2 sits on both sides and takes input throughout.
        EXPECT_EQ (open, (std::vector<unsigned> { 5, 5, 5, 6, 6, 6, 5, 5, 5, 6, 6, 6 })) << "mode " << mode;
    }
}

TEST (OrbelleSequencer, ChannelsOutsideTheActiveGroupsNeverTakeInput)
{
    Sequencer sequencer;
    sequencer.prepare();
    // Channels 4, 5 and 6 get groups 5, 0 and 17, none of which exists among 4 groups, so only
    // bits 0 to 3 can ever be set.
    sequencer.beginBlock (customGroups (4, true, { 1, 2, 3, 4, 5, 0, 17 }));

    unsigned everOpen = 0;
    for (int sample = 0; sample < 200; ++sample)
    {
        sequencer.advance (7);
        everOpen |= openChannels (sequencer, 7, 7);
    }

    EXPECT_EQ (everOpen, 0b1111u);
}

TEST (OrbelleSequencer, AGateCountBelowTwoTurnsTheCustomModeOff)
{
    for (int count : { 0, 1 })
    {
        Sequencer sequencer;
        sequencer.prepare();
        sequencer.beginBlock (customGroups (count, false, { 1, 2 }));
        EXPECT_FALSE (sequencer.isActive());

        sequencer.advance (4);
        // While inactive the counter stays at 0 and every channel passes with gain 1.
        EXPECT_EQ (sequencer.getCounter(), 0);
        EXPECT_EQ (sequencer.channelGain (0, 4), 1.0f);
    }

    // Indices map to one more than the index from 1 on, with 0 for index 0 or below and a cap of
    // 16.
    EXPECT_EQ (Sequencer::groupCountForIndex (-1), 0);
    EXPECT_EQ (Sequencer::groupCountForIndex (0), 0);
    EXPECT_EQ (Sequencer::groupCountForIndex (1), 2);
    EXPECT_EQ (Sequencer::groupCountForIndex (3), 4);
    EXPECT_EQ (Sequencer::groupCountForIndex (15), 16);
    EXPECT_EQ (Sequencer::groupCountForIndex (40), 16);
}

TEST (OrbelleSequencer, GlideRampsAcrossEachStepBoundary)
{
    constexpr int interval = 1000;
    auto settings = customGroups (3, false, { 1 });
    // A glide of 50% of a 1000-sample interval gives a 500-sample ramp centred on each boundary,
    // so the gain is 0.5 at the boundary itself and reaches 1 or 0 250 samples away.
    settings.glidePercent = 50.0f;

    Sequencer sequencer;
    sequencer.prepare();
    sequencer.beginBlock (settings);
    startAtTimelineZero (sequencer, interval);

    std::vector<float> gains;
    for (int sample = 0; sample < 2 * interval; ++sample)
    {
        sequencer.advance (interval);
        gains.push_back (sequencer.channelGain (0, interval));
    }

    // Channel 0 is in the first of three groups: it fades in over the first quarter of its
    // step, holds, fades out over the last quarter and carries on fading into the next step.
    struct Point { int sample; float gain; };
    const Point points[] = {
        { 0, 0.5f }, { 125, 0.75f }, { 249, 0.998f }, { 250, 1.0f }, { 500, 1.0f }, { 750, 1.0f },
        { 875, 0.75f }, { 999, 0.502f }, { 1000, 0.5f }, { 1125, 0.25f }, { 1250, 0.0f }, { 1999, 0.0f },
    };
    for (const auto& p : points)
        EXPECT_NEAR (gains[(size_t) p.sample], p.gain, 1.0e-4f) << "sample " << p.sample;

    // At full glide the two ramps meet in the middle of the step.
    settings.glidePercent = 100.0f;
    sequencer.beginBlock (settings);
    startAtTimelineZero (sequencer, interval);
    for (int sample = 0; sample <= 500; ++sample)
        sequencer.advance (interval);
    // At 100% each ramp is 1000 samples long, and the fade-in from sample -500 to 500 tops out at
    // 1 at sample 500.
    EXPECT_FLOAT_EQ (sequencer.channelGain (0, interval), 1.0f);
}

TEST (OrbelleSequencer, CycleLengthAndStepOrderOfRetrace)
{
    // Retrace gives 2n - 2 steps: 4 groups make 6, and 2 groups make 2. Zero groups still give one
    // step, and 40 groups are capped at 16, giving 30.
    EXPECT_EQ (Sequencer::cycleLength (false, 4), 4);
    EXPECT_EQ (Sequencer::cycleLength (true, 4), 6);
    EXPECT_EQ (Sequencer::cycleLength (true, 2), 2);
    EXPECT_EQ (Sequencer::cycleLength (true, 0), 1);
    EXPECT_EQ (Sequencer::cycleLength (true, 40), 30);

    std::vector<int> order;
    // Negative steps wrap within the 6-step cycle: step -2 becomes step 4, which is group 2, and
    // step -1 becomes group 1.
    for (int step = -2; step < 8; ++step)
        order.push_back (Sequencer::stepIndex (true, step, 4));
    EXPECT_EQ (order, (std::vector<int> { 2, 1, 0, 1, 2, 3, 2, 1, 0, 1 }));
}

TEST (OrbelleSequencer, ShrinkingTheCycleBelowThePositionStartsOver)
{
    Sequencer sequencer;
    sequencer.prepare();
    sequencer.beginBlock (customGroups (4, true, {}));
    for (int sample = 0; sample < 5 * 10; ++sample)
        sequencer.advance (10);
    // 50 samples at an interval of 10 make step 5, still inside the 6-step retrace cycle.
    ASSERT_EQ (sequencer.getStep(), 5);

    sequencer.beginBlock (customGroups (4, true, {}));
    EXPECT_EQ (sequencer.getStep(), 5) << "unchanged settings keep the position";

    // Without retrace the cycle is 4 steps, so step 5 no longer fits and both step and counter
    // restart at 0.
    sequencer.beginBlock (customGroups (4, false, {}));
    EXPECT_EQ (sequencer.getStep(), 0);
    EXPECT_EQ (sequencer.getCounter(), 0);

    for (int sample = 0; sample < 3 * 10; ++sample)
        sequencer.advance (10);
    // 30 samples make step 3, which is group 3; with only 3 groups that group is gone, so the
    // sequence starts over at group 0.
    ASSERT_EQ (sequencer.getGroup(), 3);
    sequencer.beginBlock (customGroups (3, false, {}));
    EXPECT_EQ (sequencer.getGroup(), 0);
}

TEST (OrbelleSequencer, FollowsTheHostTimelineWhilePlaying)
{
    constexpr int interval = 100;
    Sequencer sequencer;
    sequencer.prepare();
    sequencer.beginBlock (customGroups (4, false, {}));

    // 2.5 intervals in: step 2, half-way through.
    sequencer.followHost (true, true, 250, interval);
    sequencer.advance (interval);
    EXPECT_EQ (sequencer.getStep(), 2);
    EXPECT_EQ (sequencer.getCounter(), 50);

    // Exactly on a boundary, and before the timeline start.
    sequencer.followHost (true, true, 700, interval);
    sequencer.advance (interval);
    EXPECT_EQ (sequencer.getStep(), 3);
    EXPECT_EQ (sequencer.getCounter(), 0);
    // Position -1 wraps to the last sample of the previous cycle: step 3, counter 99, in the
    // 4-step cycle.
    sequencer.followHost (true, true, -1, interval);
    sequencer.advance (interval);
    EXPECT_EQ (sequencer.getStep(), 3);
    EXPECT_EQ (sequencer.getCounter(), 99);

    // Retrace places the position on the way back.
    sequencer.beginBlock (customGroups (4, true, {}));
    // 450 gives step 4, and in the 6-step retrace cycle step 4 is group 2 on the way back.
    sequencer.followHost (true, true, 450, interval);
    sequencer.advance (interval);
    EXPECT_EQ (sequencer.getStep(), 4);
    EXPECT_EQ (sequencer.getGroup(), 2);
}

TEST (OrbelleSequencer, WithoutAPositionPlaybackStartRestartsTheSequence)
{
    constexpr int interval = 10;
    Sequencer sequencer;
    sequencer.prepare();
    sequencer.beginBlock (customGroups (4, false, {}));

    auto run = [&] (int samples) { for (int i = 0; i < samples; ++i) sequencer.advance (interval); };

    // Stopped and without a position, the sequence runs free: 25 samples make step 2.
    sequencer.followHost (false, false, 0, interval);
    run (25);
    ASSERT_EQ (sequencer.getStep(), 2);

    sequencer.followHost (false, false, 0, interval); // stopped: runs on
    EXPECT_EQ (sequencer.getStep(), 2);

    // Only the change from stopped to playing resets the position; repeating the same state leaves
    // it running.
    sequencer.followHost (true, false, 0, interval);  // playback starts
    EXPECT_EQ (sequencer.getStep(), 0);
    EXPECT_EQ (sequencer.getCounter(), 0);

    run (15);
    // 15 samples after the restart: step 1, counter 5.
    sequencer.followHost (true, false, 0, interval);  // still playing: runs on
    EXPECT_EQ (sequencer.getStep(), 1);
    EXPECT_EQ (sequencer.getCounter(), 5);
}

TEST (OrbelleSequencer, ALoneTapIsSharedAmongTheChannelsOfItsStep)
{
    // Channels 0, 1 and 3 in group 1, channel 2 in group 2; channel 3 has no pad on the tap.
    const std::vector<float> firstTap { 1.0f, 0.8f, 1.0f, 0.0f };

    Sequencer sequencer;
    sequencer.prepare();
    sequencer.beginBlock (customGroups (2, false, { 1, 1, 2, 1 }));
    // The first argument is the tap count. With one tap, each step splits it evenly among its
    // channels that have a non-zero level: the 0.8 level still gets 0.5, so the share goes by
    // count, not by level. Channel 3, at 0, gets nothing.
    sequencer.setSingleTapLevels (1, firstTap);

    EXPECT_FLOAT_EQ (sequencer.stepGain (0, 0), 0.5f);
    EXPECT_FLOAT_EQ (sequencer.stepGain (0, 1), 0.5f);
    EXPECT_FLOAT_EQ (sequencer.stepGain (0, 2), 0.0f);
    EXPECT_FLOAT_EQ (sequencer.stepGain (1, 2), 1.0f);

    // With more taps every open channel passes its input whole.
    sequencer.setSingleTapLevels (2, firstTap);
    // With two taps, channel 0 gets gain 1 even though channel 1 shares its step.
    EXPECT_FLOAT_EQ (sequencer.stepGain (0, 0), 1.0f);
}
} // namespace ombrel
