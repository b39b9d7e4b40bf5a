#include "tests/presets/PresetTestSupport.h"

#include "ui/editor/PluginEditor.h"

namespace ombrel
{
using namespace presettest;

// The real editor owns the instance's preset manager: it opens at the stored size, the gear menu
// resizes it, and what the manager keeps lives on in the state tree once the editor is gone.
TEST_F (PresetFixture, EditorOwnsThePresetManagerAndOpensAtTheStoredSize)
{
    processor.parameterTree.state.setProperty ("uiGuiSizePercent", 200.0, nullptr);

    std::unique_ptr<juce::AudioProcessorEditor> opened (processor.createEditorIfNeeded());
    auto* ourEditor = dynamic_cast<KestrovaDelayAudioProcessorEditor*> (opened.get());
    ASSERT_NE (ourEditor, nullptr);
    EXPECT_EQ (ourEditor->getWidth(), 3302);
    EXPECT_EQ (ourEditor->getHeight(), 1260);
    EXPECT_DOUBLE_EQ (ourEditor->getCurrentGuiSizePercent(), 200.0);

    auto& manager = ourEditor->getPresetManager();
    EXPECT_TRUE (manager.getUserPresetsFolder().isDirectory()) << "below the processor's plug-in folders";

    juce::PopupMenu menu;
    manager.populateGearMenu (menu);
    ASSERT_TRUE (triggerItem (menu, "50%"));
    EXPECT_EQ (ourEditor->getWidth(), 826);
    EXPECT_EQ (ourEditor->getHeight(), 315);
    EXPECT_DOUBLE_EQ ((double) processor.parameterTree.state["uiGuiSizePercent"], 50.0);

    manager.storeCurrentInAbSlot();
    opened.reset();
    EXPECT_EQ (processor.getActiveEditor(), nullptr);

    const auto abSlots = processor.parameterTree.state.getChildWithName ("abSlots");
    ASSERT_TRUE (abSlots.isValid()) << "written when the editor closed";
    EXPECT_FALSE ((bool) abSlots["abIsA"]);
    EXPECT_TRUE (abSlots.getChildWithName ("slotA").isValid());
}
} // namespace ombrel
