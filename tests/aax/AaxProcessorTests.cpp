/*
 * Checks the processor's parameter layout, its pitch parameters and listener, the pitch setters
 * with undo capture, and the matrix lists in saved state. Pitch parameters are 49-step integers
 * from -24 to 24 semitones, with a normalised value of (semitones + 24) / 48. The listener rounds
 * a raw value to a whole semitone, clamps it, and stores both the semitones and the ratio. Stored
 * lists are read as whole numbers, a header with zero rows or 16 columns leaves the lists as they
 * were, and a save, restore and save gives the same bytes.
 */
#include <gtest/gtest.h>

#include "tests/processor/StateFixtures.h"
#include "tests/support/PublishedTiming.h"
#include "undo/UndoHistoryManager.h"

#include <cmath>
#include <limits>

// The AAX revision's parameters, pitch calls and stored state.

namespace ombrel
{
using namespace statetest;

namespace
{
    // These IDs must be absent from the parameter tree; each is looked up by string, both as a
    // parameter and as a raw value.
    const char* const pedalControls[] = { "MOD_FX_DEPTH_PC", "MOD_SPREAD_PC", "MOD_CENTRE_DELAY_MS", "MOD_WAVE",
                                          "CHORUS_WAVE", "TREM_FX_DEPTH_PC", "TREM_SPREAD_PC", "TREM_FLOOR_PC",
                                          "TREM_WAVE", "VIB_FX_DEPTH_PC", "VIB_SPREAD_PC", "VIB_CENTRE_DELAY_MS",
                                          "VIB_WAVE" };
}

TEST (AaxParameters, TheLayoutHasNoPedalControls)
{
    KestrovaDelayAudioProcessor p;
    // This is the exact count for this layout; the wrapper's host list adds one more entry for its
    // bypass.
    EXPECT_EQ (p.getParameters().size(), 578);

    // The build has no names for them either (ParameterIds.h), so no code of it can ask for them.
    for (auto* id : pedalControls)
    {
        EXPECT_EQ (p.parameterTree.getParameter (id), nullptr) << id;
        EXPECT_EQ (p.parameterTree.getRawParameterValue (id), nullptr) << id;
    }
}

TEST (AaxParameters, PitchesAreWholeSemitonesWithWholeNumberText)
{
    KestrovaDelayAudioProcessor p;
    auto* pitch = p.parameterTree.getParameter (ids::tapPitch (7));
    auto* whole = dynamic_cast<juce::AudioParameterInt*> (pitch);
    ASSERT_NE (whole, nullptr);
    // There are 49 steps, one for each semitone from -24 to 24 inclusive.
    EXPECT_EQ (pitch->getNumSteps(), 49);

    // A normalised value between steps snaps to the nearer semitone: (2.4 + 24) / 48 gives 2, (2.6
    // + 24) / 48 gives 3, and (-7.3 + 24) / 48 gives -7.
    const struct { float normalised; int semitones; const char* text; } cases[] = {
        { 0.0f, -24, "-24" },
        { 0.5f, 0, "0" },
        { 1.0f, 24, "24" },
        { (2.4f + 24.0f) / 48.0f, 2, "2" },     // between two steps: the nearer one
        { (2.6f + 24.0f) / 48.0f, 3, "3" },
        { (-7.3f + 24.0f) / 48.0f, -7, "-7" },
    };

    for (const auto& c : cases)
    {
        pitch->setValueNotifyingHost (c.normalised);
        EXPECT_EQ (whole->get(), c.semitones) << c.normalised;
        EXPECT_EQ (pitch->getCurrentValueAsText(), c.text);
        EXPECT_EQ ((int) p.getTapPitchSemis (7), c.semitones) << "the listener follows";
        // After the snap, the stored normalised value is the step's own, so reading back
        // (semitones + 24) / 48 shows no fraction was kept.
        EXPECT_FLOAT_EQ (pitch->getValue(), (float) (c.semitones + 24) / 48.0f);
    }

    EXPECT_EQ (pitch->getValueForText ("5"), (5.0f + 24.0f) / 48.0f);
}

TEST (AaxParameters, ListenerRoundsHalvesAwayFromZero)
{
    KestrovaDelayAudioProcessor p;

    // parameterChanged gets raw semitones here. Halves round away from zero (2.5 to 3, -2.5 to
    // -3), values past ±24 clamp, and NaN gives 0.
    const struct { float value; int semitones; } cases[] = {
        { 2.5f, 3 }, { -2.5f, -3 }, { 2.49f, 2 }, { 40.0f, 24 }, { -40.0f, -24 },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
    };

    for (const auto& c : cases)
    {
        p.parameterChanged (ids::channelPitch (1), c.value);
        EXPECT_EQ ((int) p.getChannelPitchSemis (1), c.semitones) << c.value;
        EXPECT_FLOAT_EQ (p.channelPitches[1].load().semitones, (float) c.semitones);
    }

    // 12 semitones give a ratio of exactly 2 and -12 give 0.5, so the ratio is 2^(semitones / 12).
    p.parameterChanged (ids::tapPitch (3), 12.0f);
    EXPECT_FLOAT_EQ (p.tapPitches[3].load().ratio, 2.0f) << "exactly";
    p.parameterChanged (ids::tapPitch (3), -12.0f);
    EXPECT_FLOAT_EQ (p.tapPitches[3].load().ratio, 0.5f);
}

TEST (AaxParameters, PitchSettersStoreCaptureAndIgnoreIndicesOutsideTheMatrix)
{
    std::atomic<juce::uint32> now { 1000 };
    KestrovaDelayAudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    // The history reads time from now, which the test advances by hand before each
    // processPendingWork, so pending captures run only when the test allows.
    p.undoHistory = std::make_unique<UndoHistoryManager> (p, p.parameterTree, 512, 250, [&now] { return now.load(); });
    auto& history = *p.undoHistory;
    const auto before = saveState (p);

    // Index 24 is past the last tap, and -1 and 16 fall outside the 16 channels in the saved list
    // below; none of these calls may change state or queue a capture.
    p.setTapPitchSemis (24, 5);
    p.setChannelPitchSemis (-1, 5);
    p.setChannelPitchSemis (16, 5);
    now += 300;
    history.processPendingWork();
    EXPECT_EQ (saveState (p), before);
    EXPECT_EQ (history.getNumUndoEntries(), 1) << "no capture asked for";

    p.setChannelPitchSemis (5, 7);
    // 99 semitones are stored as 24, which gives the ratio of 4 (2^(24 / 12)) checked below.
    p.setTapPitchSemis (0, 99);
    now += 300;
    history.processPendingWork();
    EXPECT_EQ (history.getNumUndoEntries(), 2);

    const auto state = treeOf (saveState (p));
    EXPECT_EQ (state["mx_chPitchSemis"].toString(), "0,0,0,0,0,7,0,0,0,0,0,0,0,0,0,0");
    EXPECT_TRUE (state["mx_tapPitchSemis"].toString().startsWith ("24,0,"));
    EXPECT_FLOAT_EQ (p.tapPitches[0].load().ratio, 4.0f);
}

//==================================================================================================
TEST (AaxState, PitchListsReadAsWholeNumbers)
{
    KestrovaDelayAudioProcessor source;
    source.prepareToPlay (48000.0, 512);
    auto tree = treeOf (saveState (source));
    // Fractions truncate toward zero (-1.5 to -1, 1.50 to 1, -2.75 to -2), 30 clamps to 24, ' +4'
    // reads as 4, and abc reads as 0.
    tree.setProperty ("mx_chPitchSemis", "3,-1.5,30, +4,abc,1.50,-2.75", nullptr);

    KestrovaDelayAudioProcessor target;
    restoreState (target, bytesOf (tree));

    const int expected[] = { 3, -1, 24, 4, 0, 1, -2 };
    for (size_t c = 0; c < std::size (expected); ++c)
        EXPECT_EQ ((int) target.getChannelPitchSemis (c), expected[c]) << "channel " << c;

    // The ratio is derived from the restored semitones: 2^(3 / 12) for channel 0.
    EXPECT_FLOAT_EQ (target.channelPitches[0].load().ratio, std::exp2 (3.0f / 12.0f));
}

TEST (AaxState, MatrixHeaderOtherThan24ColumnsLeavesTheListsAlone)
{
    KestrovaDelayAudioProcessor source;
    source.prepareToPlay (48000.0, 512);
    source.setChannelPitchSemis (2, 5);
    source.setPadOffsetMs (1, 1, 9.0f);
    const auto saved = treeOf (saveState (source));

    // Each case breaks one header property of an otherwise valid save.
    for (const auto& [key, value] : { std::pair<const char*, int> { "mx_rows", 0 }, { "mx_cols", 16 } })
    {
        auto tree = saved.createCopy();
        tree.setProperty (key, value, nullptr);

        KestrovaDelayAudioProcessor target;
        target.prepareToPlay (48000.0, 512);
        // These values differ from the save, so the checks below can tell whether the restore
        // overwrote them.
        target.setChannelPitchSemis (2, -3);
        target.setPadOffsetMs (1, 1, 4.0f);
        // This is a direct field write that the refused restore must also leave alone.
        target.channelGainDb[0] = 2.0f;
        restoreState (target, bytesOf (tree));

        EXPECT_EQ ((int) target.getChannelPitchSemis (2), -3) << key;
        EXPECT_FLOAT_EQ (target.padOffsets[1][1].load().ms, 4.0f) << key;
        EXPECT_FLOAT_EQ (target.channelGainDb[0], 2.0f) << key;
    }
}

TEST (AaxState, AStateSavedByTheVst3BuildLoads)
{
    KestrovaDelayAudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    // The state was saved by another build of the plug-in; the fixture helper checks the settings
    // both builds share first.
    restoreState (p, stateFixture ("vst3-state.bin"));
    expectTheFixturesSharedSettings (p);

    // Pitches from the lists, their fractions dropped; offsets from the milliseconds, the
    // musical one included, whatever the tempo does now.
    EXPECT_EQ ((int) p.getChannelPitchSemis (0), 3);
    EXPECT_EQ ((int) p.getChannelPitchSemis (1), -2);
    // A new tempo published after the load leaves 125 ms, which shows the musical offset was
    // turned into fixed milliseconds.
    ombrel::test::publishTempo (p, 60.0f);
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (0, 0), 125.0f);

    const auto saved = treeOf (saveState (p));
    // Saving again writes no musical-offset lists, so the other build's extra keys are dropped.
    EXPECT_FALSE (saved.hasProperty ("mx_padOffsetModes"));
    EXPECT_FALSE (saved.hasProperty ("mx_padOffsetMusicalSteps"));
    EXPECT_TRUE (saved["mx_chPitchSemis"].toString().startsWith ("3,-2,7,0,"));
}

TEST (AaxState, RoundTripSavesTheSameBytes)
{
    KestrovaDelayAudioProcessor source;
    source.prepareToPlay (48000.0, 512);
    source.setChannelPitchSemis (3, -5);
    source.setTapPitchSemis (23, 19);
    // Tap 23 and channel 15 are the last indices, so the round trip covers the ends of the matrix.
    source.setPadOffsetMs (23, 15, -7.25f);
    source.setMatrixCell (4, 1, true, 0.75f);
    const auto saved = saveState (source);

    KestrovaDelayAudioProcessor target;
    restoreState (target, saved);
    EXPECT_EQ ((int) target.getChannelPitchSemis (3), -5);
    EXPECT_EQ ((int) target.getTapPitchSemis (23), 19);
    // The setter's arguments index padOffsets in reverse order: setPadOffsetMs (23, 15) lands in
    // padOffsets[15][23].
    EXPECT_FLOAT_EQ (target.padOffsets[15][23].load().ms, -7.25f);
    // Equal bytes from the second save show that restoring adds, drops and reorders nothing.
    EXPECT_EQ (saveState (target), saved);
}
} // namespace ombrel
