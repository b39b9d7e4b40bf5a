/*
 * Checks the preset and gear popup menus the manager builds. The preset submenu mirrors the folder
 * tree and is read from disk on each call. The gear menu offers the size list, the manual and the
 * contact links, and its items act through the fixture's fake launcher, message boxes and editor.
 * walkMenu and outline turn a built menu into entries and indented text, and triggerItem runs an
 * item by its text, so each check goes through what a user could pick.
 */
#include "tests/presets/PresetTestSupport.h"

#include "platform/MakerContact.h"

namespace ombrel
{
using namespace presettest;

TEST_F (PresetFixture, PresetMenuMirrorsTheFolderTree)
{
    const auto presets = presetsFolder();
    touchPreset (presets.getChildFile ("b.ombrel"));
    touchPreset (presets.getChildFile ("A.ombrel"));
    // Folders holding no presets, even with other files or empty subfolders in them, must be left
    // out of the menu.
    presets.getChildFile ("Empty/Deeper").createDirectory();
    writeBytes (presets.getChildFile ("Empty/readme.txt"), "x", 1);
    touchPreset (presets.getChildFile ("Mixes/Sub/X.ombrel"));

    auto& manager = openManager();
    juce::Array<juce::File> chosen;
    juce::PopupMenu menu;
    manager.populatePresetMenu (menu, [&chosen] (const juce::File& f) { chosen.add (f); });

    // Files come before subfolders and sort ignoring case; Mixes appears only because Sub holds X.
    EXPECT_EQ (outline (walkMenu (menu)), juce::StringArray ({ "Presets/", "  A", "  b", "  Mixes/", "    Sub/", "      X" }));

    const auto entries = walkMenu (menu);
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_TRUE (entries[0].enabled);
    for (const auto& item : entries[0].subMenu)
        EXPECT_TRUE (item.isSubMenu || (item.itemId == -1 && item.hasAction && item.enabled)) << item.text;

    ASSERT_TRUE (triggerItem (menu, "X"));
    // The callback receives the full file of the picked entry, not just its name.
    EXPECT_EQ (chosen, juce::Array<juce::File> ({ presets.getChildFile ("Mixes/Sub/X.ombrel") }));
}

TEST_F (PresetFixture, PresetMenuReadsTheDiskEachTime)
{
    auto& manager = openManager();
    {
        juce::PopupMenu menu;
        manager.populatePresetMenu (menu, {});
        EXPECT_EQ (outline (walkMenu (menu)), juce::StringArray ("Presets/")) << "a root without presets: an empty submenu";
    }

    // A preset added after the manager opened shows in the next menu, because the menu reads the
    // disk again.
    touchPreset (manager.getUserPresetsFolder().getChildFile ("New.ombrel"));
    juce::PopupMenu menu;
    manager.populatePresetMenu (menu, {});
    EXPECT_EQ (outline (walkMenu (menu)), juce::StringArray ({ "Presets/", "  User Presets/", "    New" }));
    EXPECT_TRUE (manager.getPresetNames().isEmpty()) << "the list for next and previous is built once";

    // With the root deleted, the next menu falls back to one disabled placeholder with no action.
    ASSERT_TRUE (manager.getPresetsRoot().deleteRecursively());
    juce::PopupMenu missing;
    manager.populatePresetMenu (missing, {});
    const auto entries = walkMenu (missing);
    ASSERT_EQ (entries.size(), 1u);
    ASSERT_EQ (entries[0].subMenu.size(), 1u);
    const auto& placeholder = entries[0].subMenu[0];
    EXPECT_EQ (placeholder.text, "No Presets folder found");
    EXPECT_EQ (placeholder.itemId, -1);
    EXPECT_FALSE (placeholder.enabled);
    EXPECT_FALSE (placeholder.ticked);
    EXPECT_FALSE (placeholder.hasAction);
}

//==================================================================================================
// The gear menu.

namespace
{
    // Collects the texts of ticked entries in the first submenu, which in the gear menu is GUI
    // Size.
    juce::StringArray tickedSizes (const std::vector<MenuEntry>& gear)
    {
        juce::StringArray ticked;
        for (const auto& item : gear.at (0).subMenu)
            if (item.ticked)
                ticked.add (item.text);
        return ticked;
    }
}

TEST_F (PresetFixture, GearMenuOffersSizesManualAndContactLinks)
{
    auto& manager = openManager();
    juce::PopupMenu menu;
    manager.populateGearMenu (menu);

    EXPECT_EQ (outline (walkMenu (menu)),
               juce::StringArray ("GUI Size/", "  50%", "  62.5%", "  75%", "  87.5%", "  100%", "  112.5%", "  125%", "  150%",
                                  "  175%", "  200%", "  250%", "Ombrel Delay User Manual", ombrel::maker::webDomain,
                                  ombrel::maker::supportEmail));

    for (const auto& entry : walkMenu (menu))
        EXPECT_TRUE (entry.enabled && (entry.isSubMenu || (entry.hasAction && entry.itemId == -1))) << entry.text;

    ASSERT_TRUE (triggerItem (menu, ombrel::maker::webDomain));
    ASSERT_TRUE (triggerItem (menu, ombrel::maker::supportEmail));
    // Links open in trigger order: the web URL first, then a mailto link built from the support
    // address.
    EXPECT_EQ (launcher->links, juce::StringArray (ombrel::maker::webUrl, juce::String ("mailto:") + ombrel::maker::supportEmail));
    EXPECT_TRUE (juce::String (ombrel::maker::webUrl).startsWith ("https://"));

    ASSERT_TRUE (triggerItem (menu, "Ombrel Delay User Manual"));
    ASSERT_EQ (messageBoxes->shown.size(), 1u) << "no manual installed";
    EXPECT_EQ (messageBoxes->shown[0].title, "Ombrel Delay User Manual");
}

TEST_F (PresetFixture, GearMenuTicksTheOpenEditorsSizeElseTheStoredOne)
{
    auto& manager = openManager();
    manager.setGuiSizePercent (150.0);

    // Rebuilds the menu on every call, because ticks are set when the menu is populated.
    const auto ticksFor = [&manager]
    {
        juce::PopupMenu menu;
        manager.populateGearMenu (menu);
        return tickedSizes (walkMenu (menu));
    };

    EXPECT_EQ (ticksFor(), juce::StringArray ("150%")) << "no editor: the stored size";

    // With the fixture reporting an open editor, that editor's size is ticked instead of the
    // stored one.
    editorOpen = true;
    editor.percent = 87.5;
    EXPECT_EQ (ticksFor(), juce::StringArray ("87.5%")) << "the open editor's size wins";

    editorOpen = false;
    processor.parameterTree.state.setProperty ("uiGuiSizePercent", 110.0, nullptr);
    EXPECT_TRUE (ticksFor().isEmpty()) << "110% is no offered size";
}

TEST_F (PresetFixture, ChoosingASizeResizesTheOpenEditorAndStoresIt)
{
    auto& manager = openManager();
    editorOpen = true;
    juce::PopupMenu menu;
    manager.populateGearMenu (menu);

    ASSERT_TRUE (triggerItem (menu, "150%"));
    // One resize of the open editor, and both the state property and the user default set to 150.
    EXPECT_EQ (editor.resizes, std::vector<double> ({ 150.0 }));
    EXPECT_DOUBLE_EQ ((double) processor.parameterTree.state["uiGuiSizePercent"], 150.0);
    EXPECT_DOUBLE_EQ (manager.getSettings()->getDoubleValue ("defaultGuiSizePercent"), 150.0);

    // Without an editor of ours only the stored size changes.
    editorOpen = false;
    ASSERT_TRUE (triggerItem (menu, "62.5%"));
    EXPECT_EQ (editor.resizes.size(), 1u);
    EXPECT_DOUBLE_EQ (manager.getGuiSizePercent(), 62.5);
}

TEST_F (PresetFixture, MenuActionsOutlivingTheManagerDoNothing)
{
    auto& manager = openManager();
    juce::PopupMenu menu;
    manager.populateGearMenu (menu);
    // The menu is kept after its manager is destroyed, so its actions must then neither store a
    // size nor show the missing-manual message.
    closeManager();

    processor.parameterTree.state.removeProperty ("uiGuiSizePercent", nullptr);
    // triggerItem still finds and runs the item, so true here only means the callback ran, not
    // that it did anything.
    EXPECT_TRUE (triggerItem (menu, "150%"));
    EXPECT_TRUE (triggerItem (menu, "Ombrel Delay User Manual"));
    EXPECT_FALSE (processor.parameterTree.state.hasProperty ("uiGuiSizePercent"));
    EXPECT_TRUE (messageBoxes->shown.empty());
}
} // namespace ombrel
