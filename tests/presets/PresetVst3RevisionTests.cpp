#include "tests/presets/PresetTestSupport.h"

// What the VST3 build's preset manager does that the AAX revision does not (its cases are in
// tests/aax): a copy slot per editor, FEEDBACK always read as a plain value, musical pad offsets
// and fractional pitches from the matrix lists.

namespace ombrel
{
using namespace presettest;

TEST_F (PresetFixture, TheCopySlotBelongsToOneEditorAndStartsEmpty)
{
    auto& manager = openManager();
    const auto before = saveState (processor);
    manager.pasteClipboard();
    EXPECT_EQ (saveState (processor), before) << "nothing copied yet";

    manager.copyToClipboard();
    ASSERT_TRUE (manager.readCopySlot().isValid());

    KestrovaDelayAudioProcessor other;
    PresetManager otherManager (other, { messageBoxes, choosers, launcher, {} });
    EXPECT_FALSE (otherManager.readCopySlot().isValid()) << "another instance has its own slot";

    closeManager();
    EXPECT_FALSE (openManager().readCopySlot().isValid()) << "the slot closes with the editor";
}

TEST_F (PresetFixture, StoredFeedbackIsAlwaysPlain)
{
    auto& manager = openManager();
    manager.applyPresetTree (stateWith ({ { ids::FEEDBACK, 0.4 } }));
    EXPECT_NEAR (parameterValue (processor, ids::FEEDBACK), 0.4f, 1.0e-3f);
}

TEST_F (PresetFixture, MatrixListsSetMusicalOffsetsAndFractionalPitches)
{
    auto& manager = openManager();

    auto tree = stateWith ({});
    tree.setProperty ("mx_padOffsetsMs", "5,6,7", nullptr);
    tree.setProperty ("mx_padOffsetModes", "0,0,1,1", nullptr);
    tree.setProperty ("mx_padOffsetMusicalSteps", "0,0,3,99999999999", nullptr);
    tree.setProperty ("mx_chPitchSemis", "2.5,-0.75", nullptr);
    manager.applyPresetTree (tree);

    EXPECT_FALSE ((bool) processor.padOffsets[0][1].load().musical);
    EXPECT_FLOAT_EQ (processor.padOffsets[0][1].load().ms, 6.0f);
    EXPECT_TRUE ((bool) processor.padOffsets[0][2].load().musical);
    EXPECT_EQ ((int) processor.padOffsets[0][2].load().steps, 3);
    EXPECT_EQ ((int) processor.padOffsets[0][3].load().steps, 30000) << "held within the longest delay";
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::channelPitch (0)), 2.5f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::channelPitch (1)), -0.75f);
}
} // namespace ombrel
