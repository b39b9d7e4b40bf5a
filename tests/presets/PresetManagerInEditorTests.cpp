#include "tests/presets/PresetTestSupport.h"

#include "ui/editor/PluginEditor.h"

namespace ombrel
{
using namespace presettest;

// The real editor owns the instance's preset manager: it takes the stored size (applied once it
// shows), the gear menu resizes it, and what the manager keeps lives on in the state tree once the
// editor is gone.
TEST_F (PresetFixture, EditorOwnsThePresetManagerAndTakesTheStoredSize)
{
    processor.parameterTree.state.setProperty ("uiGuiSizePercent", 200.0, nullptr);

    std::unique_ptr<juce::AudioProcessorEditor> opened (processor.createEditorIfNeeded());
    auto* ourEditor = dynamic_cast<KestrovaDelayAudioProcessorEditor*> (opened.get());
    ASSERT_NE (ourEditor, nullptr);
    EXPECT_EQ (ourEditor->getWidth(), 1100);
    EXPECT_EQ (ourEditor->getHeight(), 420);
    EXPECT_DOUBLE_EQ (ourEditor->getPendingUiScalePercent(), 200.0) << "waits until the window shows";

    auto& manager = ourEditor->getPresetManager();
    EXPECT_TRUE (manager.getUserPresetsFolder().isDirectory()) << "below the processor's plug-in folders";

    juce::PopupMenu menu;
    manager.populateGearMenu (menu);
    ASSERT_TRUE (triggerItem (menu, "50%"));
    EXPECT_EQ (ourEditor->getWidth(), 550);
    EXPECT_EQ (ourEditor->getHeight(), 210);
    EXPECT_DOUBLE_EQ (ourEditor->getCurrentGuiSizePercent(), 50.0);
    EXPECT_DOUBLE_EQ (ourEditor->getPendingUiScalePercent(), -1.0);
    EXPECT_DOUBLE_EQ ((double) processor.parameterTree.state["uiGuiSizePercent"], 50.0);

    manager.storeCurrentInAbSlot();
    processor.editorBeingDeleted (opened.get()); // as the host's wrapper does before deleting it
    opened.reset();
    EXPECT_EQ (processor.getActiveEditor(), nullptr);

    const auto abSlots = processor.parameterTree.state.getChildWithName ("abSlots");
    ASSERT_TRUE (abSlots.isValid()) << "written when the editor closed";
    EXPECT_FALSE ((bool) abSlots["abIsA"]);
    EXPECT_TRUE (abSlots.getChildWithName ("slotA").isValid());
}
} // namespace ombrel
