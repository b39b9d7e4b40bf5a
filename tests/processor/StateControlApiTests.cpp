/*
 * Checks the processor's direct control API. This covers parameterChanged writing clamped gains
 * and pitches into the channel and tap arrays, pad parameters driving pad states and matrix cells,
 * matrix row growth and cell clamping, and pad offsets with their zones, settings toggles and the
 * meter-source cycle. The last two tests cover the undo history. A change made while a snapshot is
 * being applied must not start a capture of its own, which rests on ScopedStateApplication marking
 * its owner only on the thread that opened it. saveState, setParameter, matrixCell and
 * parameterValue come from the shared state test support.
 */
#include <gtest/gtest.h>

#include "processor/StateApplication.h"
#include "tests/processor/StateTestSupport.h"
#include "tests/support/PublishedTiming.h"
#include "undo/UndoHistoryManager.h"

#include <cmath>
#include <functional>
#include <limits>
#include <thread>

namespace ombrel
{
using namespace statetest;

TEST (StateControlApi, GainAndPitchParametersAreClampedIntoTheArrays)
{
    KestrovaDelayAudioProcessor p;

    // Each case sends a raw value and reads the stored field back through a lambda, since the
    // fields differ in type. From the cases, channel gain clamps to -100..12 dB and tap pitch
    // clamps at -24 semitones. The ratio is 2^(semitones/12), so +12 gives 2.0 and -24 gives 0.25.
    const struct
    {
        juce::String id;
        float value;
        std::function<float()> stored;
        float expected;
    } cases[] = {
        { ids::channelGain (3), -120.0f, [&p] { return (float) p.channelGainDb[3]; }, -100.0f },
        { ids::channelGain (3), 20.0f, [&p] { return (float) p.channelGainDb[3]; }, 12.0f },
        { ids::tapGain (23), -6.0f, [&p] { return (float) p.tapGainDb[23]; }, -6.0f },
        { ids::tapPitch (5), 12.0f, [&p] { return (float) p.tapPitches[5].load().ratio; }, 2.0f },
        { ids::tapPitch (5), -24.0f, [&p] { return (float) p.tapPitches[5].load().ratio; }, 0.25f },
        { ids::tapPitch (5), -30.0f, [&p] { return (float) p.tapPitches[5].load().semitones; }, -24.0f },
        { ids::channelPitch (15), 7.0f, [&p] { return (float) p.getChannelPitchSemis (15); }, 7.0f },
        { ids::channelPitch (15), 7.0f, [&p] { return p.channelPitches[15].load().ratio; }, std::exp2 (7.0f / 12.0f) },
    };

    for (const auto& c : cases)
    {
        // Called directly, without the parameter tree, so values beyond any parameter's range
        // reach the clamping code.
        p.parameterChanged (c.id, c.value);
        EXPECT_FLOAT_EQ (c.stored(), c.expected) << c.id << " = " << c.value;
    }
}

TEST (StateControlApi, IdsOutsideTheFamiliesRangesChangeNothing)
{
    KestrovaDelayAudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    // The whole saved state is the yardstick: any field touched by one of the IDs below would
    // change it.
    const auto before = saveState (p);

    // One past each family's end (16 channels, 24 taps), a negative index, a far-off index and an
    // unrelated ID. ids::pad takes tap then channel, so pad (24, 0) is out of range in tap and pad
    // (0, 16) in channel.
    for (const auto& id : juce::StringArray { ids::channelGain (16), ids::tapGain (24), ids::channelPitch (-1),
                                              ids::tapPitch (99), ids::pad (24, 0), ids::pad (0, 16), "SOMETHING_ELSE" })
        p.parameterChanged (id, 5.0f);

    EXPECT_EQ (saveState (p), before);
}

TEST (StateControlApi, PadParametersSetPadStateAndFullLevel)
{
    KestrovaDelayAudioProcessor p;
    p.prepareToPlay (48000.0, 512);

    // padStates and matrixCell are indexed channel first, so pad (2, 1) lands at [1][2].
    setParameter (p, ids::pad (2, 1), (float) ombrel::padReversed);
    EXPECT_EQ ((int) p.padStates[1][2], ombrel::padReversed);
    // A reversed pad still sets its cell to the full level 1.0.
    EXPECT_FLOAT_EQ (matrixCell (p, 1, 2), 1.0f);

    setParameter (p, ids::pad (2, 1), (float) ombrel::padOff);
    EXPECT_EQ ((int) p.padStates[1][2], ombrel::padOff);
    EXPECT_FLOAT_EQ (matrixCell (p, 1, 2), 0.0f);

    // A channel without a matrix row keeps its pad state all the same.
    setParameter (p, ids::pad (0, 9), (float) ombrel::padNormal);
    EXPECT_EQ ((int) p.padStates[9][0], ombrel::padNormal);
}

TEST (StateControlApi, MatrixRowsGrowToAtMostOnePerChannel)
{
    KestrovaDelayAudioProcessor p;
    // Even a request for zero rows leaves one row.
    p.ensureMatrixRows (0);
    EXPECT_EQ (p.matrixRows.size(), 1u);

    p.ensureMatrixRows (6);
    // setMatrixCell takes tap, channel, on, level, so this writes channel 5, tap 0.
    p.setMatrixCell (0, 5, true, 0.75f);
    p.ensureMatrixRows (4);
    EXPECT_EQ (p.matrixRows.size(), 6u) << "never shrinks";
    EXPECT_FLOAT_EQ (matrixCell (p, 5, 0), 0.75f);

    // Requests are capped at 16 rows, one per channel.
    p.ensureMatrixRows (1000);
    EXPECT_EQ (p.matrixRows.size(), 16u);
}

TEST (StateControlApi, MatrixCellLevelsStayWithinZeroToOne)
{
    KestrovaDelayAudioProcessor p;
    p.ensureMatrixRows (2);

    // Levels clamp to 0..1, and a cell switched off reads 0 whatever its level. NaN and infinity
    // both become 0, not 1.
    const struct { bool on; float level; float expected; } cases[] = {
        { true, 0.4f, 0.4f }, { true, 3.0f, 1.0f }, { true, -0.5f, 0.0f }, { false, 0.8f, 0.0f },
        { true, std::numeric_limits<float>::quiet_NaN(), 0.0f }, { true, std::numeric_limits<float>::infinity(), 0.0f },
    };

    for (const auto& c : cases)
    {
        p.setMatrixCell (4, 1, c.on, c.level);
        EXPECT_FLOAT_EQ (matrixCell (p, 1, 4), c.expected) << c.on << " " << c.level;
    }

    // A tap outside 0..23, a negative channel, or a channel beyond the existing rows is ignored,
    // and none of them grows the matrix.
    p.setMatrixCell (24, 0, true, 1.0f);
    p.setMatrixCell (-1, 0, true, 1.0f);
    p.setMatrixCell (0, -1, true, 1.0f);
    p.setMatrixCell (0, 7, true, 1.0f);
    EXPECT_EQ (p.matrixRows.size(), 2u);
}

TEST (StateControlApi, SnapshotCopiesRowsAndReportsUsableRowsAndTaps)
{
    KestrovaDelayAudioProcessor p;
    p.ensureMatrixRows (6);
    p.setMatrixCell (1, 4, true, 0.5f);
    // Set through the parameter, so the tap count in the snapshot comes from NUM_TAPS.
    setParameter (p, ids::NUM_TAPS, 9.0f);

    std::vector<KestrovaDelayAudioProcessor::MatrixRow> rows;
    int usable = -1, taps = -1;
    p.getMatrixSnapshot (rows, usable, taps);

    EXPECT_EQ (rows.size(), 6u);
    EXPECT_FLOAT_EQ (rows[4][1], 0.5f);
    EXPECT_EQ (usable, 2) << "a stereo output uses two of the rows";
    EXPECT_EQ (taps, 9);
}

TEST (StateControlApi, PadOffsetsInMilliseconds)
{
    KestrovaDelayAudioProcessor p;
    // TIME_MODE 1 selects musical timing; at 120 BPM a beat is 500 ms, and the step is 500 / 16 =
    // 31.25 ms.
    setParameter (p, ids::TIME_MODE, 1.0f);
    ombrel::test::publishTempo (p, 120.0f);
    EXPECT_FLOAT_EQ (p.getMusicalStepMs(), 31.25f);

    p.setPadOffsetMs (0, 0, 12.5f);
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (0, 0), 12.5f);
    ombrel::test::publishTempo (p, 60.0f);
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (0, 0), 12.5f) << "a millisecond offset ignores the tempo";

    setParameter (p, ids::TIME_MODE, 0.0f);
    // Outside musical mode there is no step, and 0 is reported.
    EXPECT_FLOAT_EQ (p.getMusicalStepMs(), 0.0f);

    // A non-finite offset is stored as 0.
    p.setPadOffsetMs (0, 0, std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (0, 0), 0.0f);

    // The last valid tap and channel (23, 15) take a large negative value as given; an index past
    // either end reads 0.
    p.setPadOffsetMs (23, 15, -45000.0f);
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (23, 15), -45000.0f) << "the setter does not clamp";
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (24, 0), 0.0f);
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (0, 16), 0.0f);

    // Clears every pad, including the far corner set above.
    p.clearPadOffsets();
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (23, 15), 0.0f);
}

TEST (StateControlApi, OffsetZoneTellsWhetherTheEchoStaysInsideTheTapSpan)
{
    KestrovaDelayAudioProcessor p;
    p.prepareToPlay (44100.0, 512);
    setParameter (p, ids::TIME_MODE, 0.0f);
    // A 22050-sample interval (0.5 s at 44.1 kHz) and four taps, so the tap span runs from sample
    // 0 to 4 x 22050 = 88200.
    ombrel::test::publishTiming (p, [] (ombrel::BlockTiming& t) { t.intervalSamples = 22050; t.tapCount = 4; });

    // The echo position p is (tap + 1) x interval plus the offset in samples. Zone 1 is inside the
    // span, zone 2 outside it, and zone 0 no offset. A position of exactly 0 already counts as
    // outside.
    const struct { int tap; float offsetMs; int zone; } cases[] = {
        { 0, 400.0f, 1 },      // p = 22050 + 17640
        { 3, 100.0f, 2 },      // p = 92610, past 4 x 22050
        { 3, 0.004f, 0 },      // below 0.005 ms counts as none
        { 0, -500.0f, 2 },     // p = 22050 - 22050 = 0, before the first sample
        { 0, -499.0f, 1 },
        { 2, -0.01f, 1 },
    };

    for (const auto& c : cases)
    {
        p.setPadOffsetMs (c.tap, 0, c.offsetMs);
        EXPECT_EQ (p.getPadOffsetZone (c.tap, 0), c.zone) << "tap " << c.tap << " offset " << c.offsetMs;
    }

    // A tap index beyond the range reports zone 0.
    EXPECT_EQ (p.getPadOffsetZone (30, 0), 0);
}

TEST (StateControlApi, SettingsTogglesAndMeterSource)
{
    KestrovaDelayAudioProcessor p;

    // Pairs of requested and stored times: 21 and above become 50, and 20 and below become 20,
    // negatives included. The setter returns the stored value.
    const std::pair<int, int> crossfades[] = { { 35, 50 }, { 20, 20 }, { 5, 20 }, { 21, 50 }, { -3, 20 } };
    for (const auto& [asked, stored] : crossfades)
    {
        EXPECT_EQ (p.setCrossfadeMs (asked), stored) << asked;
        EXPECT_EQ (p.getCrossfadeMs(), stored);
    }

    // The starting state is read rather than assumed, so only the flip is checked.
    const bool autoRelease = p.isQuorvexAutoRelease();
    p.toggleQuorvexAutoRelease();
    EXPECT_NE (p.isQuorvexAutoRelease(), autoRelease);

    EXPECT_FALSE (p.isSalvineLimiterOn());
    p.toggleSalvineLimiter();
    EXPECT_TRUE (p.isSalvineLimiterOn());

    // From source 3 the cycle wraps to 0 and then moves on to 1.
    setParameter (p, ids::METER_SRC, 3.0f);
    EXPECT_EQ (p.getMeterSource(), 3);
    p.cycleMeterSource();
    EXPECT_EQ (p.getMeterSource(), 0) << "after Input comes Output";
    p.cycleMeterSource();
    EXPECT_EQ (p.getMeterSource(), 1);
}

TEST (StateControlApi, ActivePadsBecomeReversedAndOffPadsStayOff)
{
    KestrovaDelayAudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    // Along with these three, pad (1, 1) is active by its Normal default, giving four active pads
    // in all.
    setParameter (p, ids::pad (0, 0), (float) ombrel::padNormal);
    setParameter (p, ids::pad (4, 1), (float) ombrel::padNormal);
    setParameter (p, ids::pad (5, 1), (float) ombrel::padReversed);

    // Every pad that is not off becomes Reversed, including one that already was; pads that are
    // off stay off.
    p.setActivePadsReversed();

    for (int channel = 0; channel < KestrovaDelayAudioProcessor::maxChannels; ++channel)
    {
        for (int tap = 0; tap < KestrovaDelayAudioProcessor::maxTaps; ++tap)
        {
            // Read back from the parameters; the pad cache and matrix cell are checked after the
            // loop.
            const auto value = (int) parameterValue (p, ombrel::ids::pad (tap, channel));
            const bool wasActive = (tap == 0 && channel == 0) || (tap == 1 && channel == 1)
                                   || (channel == 1 && (tap == 4 || tap == 5));
            ASSERT_EQ (value, wasActive ? ombrel::padReversed : ombrel::padOff) << tap << "/" << channel;
        }
    }

    EXPECT_EQ ((int) p.padStates[1][4], ombrel::padReversed);
    EXPECT_FLOAT_EQ (matrixCell (p, 1, 4), 1.0f);
}

TEST (StateControlApi, CaptureRequestsAreIgnoredWhileASnapshotIsApplied)
{
    std::atomic<juce::uint32> now { 1000 };
    KestrovaDelayAudioProcessor p;
    // Replaces the history with one on a test clock: the same 512 snapshots and 250 ms delay, but
    // time moves only when the test adds to now.
    p.undoHistory = std::make_unique<UndoHistoryManager> (p, p.parameterTree, 512, 250, [&now] { return now.load(); });
    auto& history = *p.undoHistory;

    setParameter (p, ids::DELAY_MS, 900.0f);
    // 300 ms is past the 250 ms delay, so the capture of the DELAY_MS edit is taken.
    now += 300;
    history.processPendingWork();
    ASSERT_TRUE (history.canUndo());

    // The undo step changes DELAY_MS back; that change must not start a capture of its own.
    history.requestUndo();
    // 200 ms is under the delay, so a capture queued by the undo itself would still be pending
    // here.
    now += 200;
    history.processPendingWork();
    // 500 is the value DELAY_MS had before the edit to 900.
    EXPECT_FLOAT_EQ (parameterValue (p, ids::DELAY_MS), 500.0f);

    // Well past the delay, a capture started by the undo would have landed and dropped the redo;
    // the single entry and the surviving redo show none did.
    now += 1000;
    history.processPendingWork();
    EXPECT_EQ (history.getNumUndoEntries(), 1);
    EXPECT_TRUE (history.canRedo());

    p.setPadOffsetMs (1, 1, 3.0f);   // an edit from the control API asks for a capture
    // After the delay the capture lands, adding a second entry and discarding the redo.
    now += 300;
    history.processPendingWork();
    EXPECT_EQ (history.getNumUndoEntries(), 2);
    EXPECT_FALSE (history.canRedo());
}

TEST (StateControlApi, StateApplicationIsMarkedForItsOwnerOnItsOwnThreadOnly)
{
    int owner = 0, other = 0;
    EXPECT_FALSE (ombrel::ScopedStateApplication::isActiveFor (&owner));

    {
        // While the guard lives, isActiveFor is true only for the pointer it was given.
        const ombrel::ScopedStateApplication applying (&owner);
        EXPECT_TRUE (ombrel::ScopedStateApplication::isActiveFor (&owner));
        EXPECT_FALSE (ombrel::ScopedStateApplication::isActiveFor (&other));

        bool seenElsewhere = true;
        // The thread is joined before the flag is read, so the result shows the mark does not
        // reach other threads.
        std::thread ([&] { seenElsewhere = ombrel::ScopedStateApplication::isActiveFor (&owner); }).join();
        EXPECT_FALSE (seenElsewhere) << "an edit on another thread still counts as an edit";

        {
            // A nested guard marks its own owner; when it ends, the outer owner is still marked.
            const ombrel::ScopedStateApplication nested (&other);
            EXPECT_TRUE (ombrel::ScopedStateApplication::isActiveFor (&other));
        }
        EXPECT_TRUE (ombrel::ScopedStateApplication::isActiveFor (&owner));
    }

    // Ending the outer guard clears the mark.
    EXPECT_FALSE (ombrel::ScopedStateApplication::isActiveFor (&owner));
}
} // namespace ombrel
