/*
 * Checks the preset manager's copy slot, which is shared across the process, and how stored values
 * are read back. A paste before any copy leaves the saved state unchanged. A copy made in one
 * instance can be pasted into another after the copying manager has closed, and a later copy from
 * any instance replaces the slot for all of them. A stored FEEDBACK of 0.5 comes back as about
 * 0.412, and the matrix lists keep only whole semitones and millisecond offsets.
 */
#include "tests/presets/PresetTestSupport.h"
#include "tests/support/PublishedTiming.h"

// The AAX revision's preset manager: one copy slot for every instance in the process, FEEDBACK
// read like every other stored value, whole-semitone pitch lists and no musical offsets.

namespace ombrel
{
using namespace presettest;

TEST_F (PresetFixture, PasteBeforeAnyCopyChangesNothing)
{
    auto& manager = openManager();
    // The slot is shared by the whole process and outlives the managers that filled it, so a copy
    // left by an earlier test would make this paste meaningless; the test skips rather than fail
    // on that.
    if (manager.readCopySlot().isValid())
        GTEST_SKIP() << "an earlier test of this process has copied into the shared slot";

    // Comparing the whole saved state covers parameters and matrix lists at once, not only the
    // values other tests touch.
    const auto before = saveState (processor);
    manager.pasteClipboard();
    EXPECT_EQ (saveState (processor), before);
}

TEST_F (PresetFixture, ACopyInOneInstancePastesInAnother)
{
    setParameter (processor, ids::DELAY_MS, 640.0f);
    setParameter (processor, ids::DECAY_END_DB, -12.0f);
    processor.setMatrixCell (1, 1, true, 0.5f);
    // Puts DELAY_MS 640, DECAY_END_DB -12 and the half-level cell (1, 1) into the shared slot.
    openManager().copyToClipboard();

    KestrovaDelayAudioProcessor other;
    other.setPluginFolders (processor.getPluginFolders());
    other.prepareToPlay (48000.0, 512);
    // The second manager has its own processor but uses the fixture's message boxes, choosers and
    // launcher.
    PresetManager otherManager (other, { messageBoxes, choosers, launcher, {} });
    // With this manager's lock toggled, the paste below leaves DECAY_END_DB at -24 instead of
    // taking the copied -12.
    otherManager.toggleLock_fadeSwell();

    // The slot outlives the editor, and the instance, that filled it.
    closeManager();
    // This is read straight after closeManager, so a valid slot here shows the copy did not go
    // away with the closed manager.
    EXPECT_TRUE (otherManager.readCopySlot().isValid());
    otherManager.pasteClipboard();

    EXPECT_FLOAT_EQ (parameterValue (other, ids::DELAY_MS), 640.0f);
    EXPECT_FLOAT_EQ (parameterValue (other, ids::DECAY_END_DB), -24.0f) << "the pasting instance's lock holds";
    EXPECT_FLOAT_EQ (matrixCell (other, 1, 1), 0.5f);

    // A later copy anywhere replaces it for everyone.
    setParameter (other, ids::DELAY_MS, 321.0f);
    otherManager.copyToClipboard();
    // The first manager is reopened after the second one copied, and its paste brings in 321, so
    // the slot holds only the latest copy.
    auto& manager = openManager();
    manager.pasteClipboard();
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 321.0f);
}

TEST_F (PresetFixture, StoredFeedbackInsideZeroToOneIsNormalised)
{
    auto& manager = openManager();
    // A stored FEEDBACK inside 0 to 1 is read as a normalised value rather than a plain one, so
    // 0.5 lands near 0.412 and not 0.5.
    manager.applyPresetTree (stateWith ({ { ids::FEEDBACK, 0.5 } }));
    EXPECT_NEAR (parameterValue (processor, ids::FEEDBACK), 0.412f, 1.0e-3f);

    // So a preset saved here with feedback 0.61 comes back lower, as this revision always did.
    setParameter (processor, ids::FEEDBACK, 0.61f);
    // Saving and loading passes 0.61 through the same reading, so it returns near 0.528; the test
    // pins that drop, not a round trip to 0.61.
    const auto file = manager.getUserPresetsFolder().getChildFile ("Feedback.ombrel");
    manager.savePresetToFile (file);
    manager.loadPresetFromFile (file);
    EXPECT_NEAR (parameterValue (processor, ids::FEEDBACK), 0.528f, 1.0e-3f);
}

TEST_F (PresetFixture, MatrixListsTakeWholeSemitonesAndMillisecondOffsetsOnly)
{
    auto& manager = openManager();

    // There are thirty entries: the first 24 are -3 and the rest are 9. Only the first 24 taps are
    // checked below.
    juce::StringArray tapPitches;
    for (int i = 0; i < 30; ++i)
        tapPitches.add (i < 24 ? "-3" : "9");

    auto tree = stateWith ({});
    // The third offset is 125 ms with musical mode 1 and step 4; the milliseconds must be what the
    // processor takes.
    tree.setProperty ("mx_padOffsetsMs", "5,6,125", nullptr);
    tree.setProperty ("mx_padOffsetModes", "0,0,1", nullptr);
    tree.setProperty ("mx_padOffsetMusicalSteps", "0,0,4", nullptr);
    // The entries cover a fraction, a negative fraction, an out-of-range value, text and a leading
    // space: 2.5 gives 2, -0.7 gives 0, 30 clamps to 24, abc gives 0, and ' -5' gives -5.
    tree.setProperty ("mx_chPitchSemis", "2.5,-0.7,30,abc, -5", nullptr);
    tree.setProperty ("mx_tapPitchSemis", tapPitches.joinIntoString (","), nullptr);
    manager.applyPresetTree (tree);

    EXPECT_FLOAT_EQ (processor.getPadOffsetMs (2, 0), 125.0f) << "the milliseconds, not the steps";
    // Publishing a new tempo after the load must not move the offset, which shows no musical step
    // was kept.
    ombrel::test::publishTempo (processor, 60.0f);
    EXPECT_FLOAT_EQ (processor.getPadOffsetMs (2, 0), 125.0f);

    const float expected[] = { 2.0f, 0.0f, 24.0f, 0.0f, -5.0f };
    for (int c = 0; c < (int) std::size (expected); ++c)
        EXPECT_FLOAT_EQ (parameterValue (processor, ids::channelPitch (c)), expected[c]) << "channel " << c;

    for (int t = 0; t < 24; ++t)
        EXPECT_FLOAT_EQ (parameterValue (processor, ids::tapPitch (t)), -3.0f) << "tap " << t;
    EXPECT_EQ ((int) processor.getTapPitchSemis (23), -3);
}
} // namespace ombrel
