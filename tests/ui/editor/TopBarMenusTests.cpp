/*
 * Tests the top bar's preset and gear menus. Menus come from buildPresetMenu and buildGearMenu and
 * are flattened by walkMenu into entries with text, tick, enabled state and submenus. Items are
 * run by their text through triggerItem, so most tests never show a menu; where the bar does show
 * one, the recording popups keep the menu and its options. Results are read back from the
 * processor and its state, the preset manager, the recording choosers, launcher and message boxes,
 * and the colour theme globals. Menus built before closeBar can still be triggered afterwards but
 * change nothing.
 */
#include "tests/ui/editor/TopBarTestSupport.h"

#include "base/ParameterIds.h"
#include "platform/MakerContact.h"
#include "processor/ChannelMapping.h"
#include "ui/toolkit/ThemedImageCache.h"

namespace kesui
{
using namespace topbartest;
using Id = TopBar::ButtonId;
namespace ids = ombrel::ids;

//==================================================================================================
// The preset menu.

TEST_F (TopBarFixture, PresetMenuHoldsTheFolderTreeThenTheFixedItems)
{
    // One preset file gives the folder tree a single item, listed under its folder in the outline.
    touchPreset (presetsFolder().getChildFile ("Bright.ombrel"));
    const auto entries = walkMenu (bar->buildPresetMenu());

    EXPECT_EQ (outline (entries),
               juce::StringArray ({ "Presets/", "  Bright", "", "Set As Default Preset", "", "Load Preset...",
                                    "Save Preset As...", "", "Copy", "Paste" }));

    // Entry 0 is the folder submenu and is skipped. Every other non-separator item must be
    // enabled, unticked and carry an action.
    for (size_t i = 1; i < entries.size(); ++i)
    {
        if (! entries[i].separator)
        {
            EXPECT_TRUE (entries[i].enabled && ! entries[i].ticked && entries[i].hasAction) << entries[i].text;
        }
    }
}

// A preset that fails to load leaves the shown name and the parameters alone and shows no message
// box. Only a good load renames the display, using the file name without its extension.
TEST_F (TopBarFixture, ChosenPresetIsNamedOnlyWhenItLoaded)
{
    set (ids::MIX, 33.0f);
    writePresetOf (processor, presetsFolder().getChildFile ("Good.ombrel"));
    // Eleven bytes that are not a saved state, so loading this file fails.
    writeBytes (presetsFolder().getChildFile ("Broken.ombrel"), "not a state", 11);
    set (ids::MIX, 90.0f);
    bar->setPresetName ("Before");

    // Both triggers use this one menu, so its items keep working after an earlier one has run.
    auto menu = bar->buildPresetMenu();
    ASSERT_TRUE (triggerItem (menu, "Broken"));
    EXPECT_EQ (bar->getShownPresetName(), "Before") << "a failed load changes nothing";
    EXPECT_FLOAT_EQ (value (ids::MIX), 90.0f);
    EXPECT_TRUE (messageBoxes->shown.empty()) << "and reports nothing";

    ASSERT_TRUE (triggerItem (menu, "Good"));
    EXPECT_EQ (bar->getShownPresetName(), "Good");
    EXPECT_FLOAT_EQ (value (ids::MIX), 33.0f);
}

// Setting the default writes the default preset file and shows "Default", while the tree's
// currentPresetName stays "Stored".
TEST_F (TopBarFixture, SetAsDefaultShowsDefaultButKeepsTheStoredName)
{
    processor.parameterTree.state.setProperty ("currentPresetName", "Stored", nullptr);
    ASSERT_TRUE (triggerItem (bar->buildPresetMenu(), "Set As Default Preset"));

    EXPECT_EQ (bar->getShownPresetName(), "Default");
    EXPECT_EQ (processor.parameterTree.state["currentPresetName"].toString(), "Stored");
    EXPECT_TRUE (manager->getDefaultPresetFile().existsAsFile());
    EXPECT_TRUE (messageBoxes->shown.empty());
}

// Load asks an open-mode chooser, and answering it with the file brings back MIX 12 under the name
// "Picked". Save As asks a save-mode chooser, which is left unanswered.
TEST_F (TopBarFixture, LoadAndSaveAsOpenTheFileChoosers)
{
    set (ids::MIX, 12.0f);
    const auto file = writePresetOf (processor, root.folder.getChildFile ("Elsewhere/Picked.ombrel"));
    set (ids::MIX, 88.0f);

    ASSERT_TRUE (triggerItem (bar->buildPresetMenu(), "Load Preset..."));
    ASSERT_EQ (choosers->requests.size(), 1u);
    EXPECT_EQ (choosers->requests[0].request.mode, ombrel::FileChooserRequest::Mode::open);
    choosers->answerLast (file);
    EXPECT_EQ (bar->getShownPresetName(), "Picked");
    EXPECT_FLOAT_EQ (value (ids::MIX), 12.0f);

    ASSERT_TRUE (triggerItem (bar->buildPresetMenu(), "Save Preset As..."));
    ASSERT_EQ (choosers->requests.size(), 2u);
    EXPECT_EQ (choosers->requests[1].request.mode, ombrel::FileChooserRequest::Mode::save);
}

TEST_F (TopBarFixture, CopyThenPasteBringsTheCopiedStateBack)
{
    set (ids::MIX, 40.0f);
#if ! OMBREL_AAX_REVISION // the AAX revision's slot is the process's: another test may have filled it
    ASSERT_TRUE (triggerItem (bar->buildPresetMenu(), "Paste"));
    EXPECT_FLOAT_EQ (value (ids::MIX), 40.0f) << "nothing copied yet: nothing happens";
#endif

    ASSERT_TRUE (triggerItem (bar->buildPresetMenu(), "Copy"));
    set (ids::MIX, 60.0f);
    ASSERT_TRUE (triggerItem (bar->buildPresetMenu(), "Paste"));
    EXPECT_FLOAT_EQ (value (ids::MIX), 40.0f);
}

// Covers every way the preset menu opens. An explicit screen point, a click on the name display
// and the preset menu button all aim it at the hidden 1x1 anchor, placed at the point. The text
// button aims it at itself, and the gear button opens the gear menu at the gear.
TEST_F (TopBarFixture, PresetMenuOpensWhereItWasAskedFor)
{
    const auto& shown = popups.menus;

    bar->showPresetPopupAtScreenPoint (bar->localPointToGlobal (juce::Point<int> (600, 20)));
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].options.getTargetComponent(), &bar->getPopupAnchor());
    // The screen point is converted back into bar coordinates, so local (600, 20) becomes the
    // anchor's top-left.
    EXPECT_EQ (bar->getPopupAnchor().getBounds(), juce::Rectangle<int> (600, 20, 1, 1));
    EXPECT_FALSE (bar->getPopupAnchor().isVisible());
    EXPECT_EQ (shown[0].options.getParentComponent(), host.get());
    EXPECT_EQ (outline (walkMenu (shown[0].menu)), outline (walkMenu (bar->buildPresetMenu())));

    // A click on the name opens it at the click.
    auto& display = bar->getPresetDisplay();
    display.mouseUp (widgettest::mouseAt (display, 30.0f, 6.0f));
    ASSERT_EQ (shown.size(), 2u);
    // The anchor lands at the display's position plus the mouse offset (30, 6), in the bar's
    // coordinates.
    EXPECT_EQ (bar->getPopupAnchor().getPosition(), display.getPosition() + juce::Point<int> (30, 6));

    bar->getPresetTextButton().onClick();
    ASSERT_EQ (shown.size(), 3u);
    EXPECT_EQ (shown[2].options.getTargetComponent(), &bar->getPresetTextButton());

    click (button (Id::presetMenu));
    ASSERT_EQ (shown.size(), 4u);
    EXPECT_EQ (shown[3].options.getTargetComponent(), &bar->getPopupAnchor()) << "at the mouse";

    click (button (Id::gear));
    ASSERT_EQ (shown.size(), 5u);
    EXPECT_EQ (shown[4].options.getTargetComponent(), &button (Id::gear));
    EXPECT_NE (findEntry (walkMenu (shown[4].menu), "DAW/Format"), nullptr);
}

// The parent is the host editor while the bar is inside it. Otherwise it is the topmost ancestor
// (outer, not the direct parent inner), and with no parent at all it is the bar itself.
TEST_F (TopBarFixture, MenusAttachToTheEditorElseTheTopMostAncestor)
{
    EXPECT_EQ (bar->makePopupOptions (&bar->getPopupAnchor()).getParentComponent(), host.get());

    juce::Component outer, inner;
    outer.addAndMakeVisible (inner);
    inner.addAndMakeVisible (*bar);
    EXPECT_EQ (bar->makePopupOptions (nullptr).getParentComponent(), &outer);

    inner.removeChildComponent (bar.get());
    EXPECT_EQ (bar->makePopupOptions (nullptr).getParentComponent(), bar.get()) << "no parent: the bar itself";
}

//==================================================================================================
// The gear menu.

TEST_F (TopBarFixture, GearMenuOutline)
{
    // Joins each top-level text with "/" for a submenu. Separators give empty strings.
    const auto entries = walkMenu (bar->buildGearMenu());
    juce::StringArray topLevel;
    for (const auto& entry : entries)
        topLevel.add (entry.text + (entry.isSubMenu ? "/" : ""));

    EXPECT_EQ (topLevel,
               juce::StringArray ({ "DAW/Format/", "Channel Layout/", "", "Themes/", "", "Warp-Safe Crossfade/", "",
                                    "GUI Size/", "Ombrel Delay User Manual", ombrel::maker::webDomain,
                                    ombrel::maker::supportEmail }));

    juce::StringArray conventions;
    for (const auto& item : findEntry (entries, "DAW/Format")->subMenu)
        conventions.add (item.text);
    // The submenu lists channelOrderStandardNames in order, so an item's position is its stored
    // standard number; for example, 3 is "Reaper (Numeric)".
    EXPECT_EQ (conventions, juce::StringArray (ombrel::channelOrderStandardNames, ombrel::numChannelOrderStandards));
    EXPECT_EQ (conventions[1], "Steinberg  (SMPTE ITU)");

    EXPECT_EQ (outline (findEntry (entries, "Themes")->subMenu),
               juce::StringArray ({ "Light", "Dark", "Orange Denim" }));
    EXPECT_EQ (outline (findEntry (entries, "Warp-Safe Crossfade")->subMenu),
               juce::StringArray ({ "50ms Crossfade", "20ms Crossfade" }));
}

// A stored value of -4 ticks the same item as 0, and 42 ticks the same item as 10. Values out of
// range clamp to the ends of the list, and exactly one item is ticked either way.
TEST_F (TopBarFixture, ConventionTickFollowsTheStoredStandardClamped)
{
    const struct
    {
        int stored;
        const char* ticked;
    } cases[] = { { 0, "Auto" },
                  { 3, "Reaper (Numeric)" },
                  { 10, "Audition (SMPTE ITU)" },
                  { -4, "Auto" },
                  { 42, "Audition (SMPTE ITU)" } };

    for (const auto& c : cases)
    {
        // The second field, -1, is the layout override that reads as Auto.
        processor.channelMappingChoice = ombrel::StoredChannelMapping { c.stored, -1 };
        const auto entries = walkMenu (bar->buildGearMenu());
        EXPECT_EQ (tickedTexts (findEntry (entries, "DAW/Format")->subMenu), juce::StringArray (c.ticked)) << c.stored;
    }
}

// Choosing a convention sets the order standard and also resets a set layout override back to -1,
// so Auto is ticked again.
TEST_F (TopBarFixture, ChoosingAConventionResetsTheLayoutToAuto)
{
    processor.setChannelLayoutOverride (1);
    ASSERT_EQ (processor.getChannelLayoutOverride(), 1);

    ASSERT_TRUE (triggerItem (bar->buildGearMenu(), "Reaper (Numeric)"));
    EXPECT_EQ (processor.getChannelOrderStandard(), 3);
    EXPECT_EQ (processor.getChannelLayoutOverride(), -1);
    // The convention travels in the saved state (the live tree never holds it).
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    EXPECT_EQ ((int) juce::ValueTree::readFromData (saved.getData(), saved.getSize())["channel_mapping_standard"], 3);

    const auto entries = walkMenu (bar->buildGearMenu());
    EXPECT_EQ (tickedTexts (findEntry (entries, "DAW/Format")->subMenu), juce::StringArray ("Reaper (Numeric)"));
    EXPECT_EQ (tickedTexts (findEntry (entries, "Channel Layout")->subMenu), juce::StringArray ("Auto"));
}

// With 5.1 in and out, the Channel Layout submenu lists Auto, a separator, then every layout in
// the standard's table. Only the six-channel layouts are enabled, and choosing one sets the
// override to its table index.
TEST_F (TopBarFixture, LayoutsOfAnotherChannelCountAreListedButGreyedOut)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::create5point1());
    layout.inputBuses.add (juce::AudioChannelSet::disabled());
    layout.outputBuses.add (juce::AudioChannelSet::create5point1());
    ASSERT_TRUE (processor.setBusesLayout (layout));
    processor.setChannelOrderStandard (2); // its table has two layouts of six channels

    const auto table = KestrovaDelayAudioProcessor::getChannelLayoutTable (2);
    const auto layoutsMenu = [this] { return findEntry (walkMenu (bar->buildGearMenu()), "Channel Layout")->subMenu; };
    auto items = layoutsMenu();

    // The two extra items are Auto and the separator, so table entry j is menu item j + 2.
    ASSERT_EQ (items.size(), table.size() + 2);
    EXPECT_EQ (items[0].text, "Auto");
    EXPECT_TRUE (items[0].ticked);
    EXPECT_TRUE (items[1].separator);

    int sixChannelEntry = -1, enabledCount = 0;
    for (size_t j = 0; j < table.size(); ++j)
    {
        const auto& item = items[j + 2];
        EXPECT_EQ (item.text, table[j].name);
        EXPECT_EQ (item.enabled, table[j].channelCount == 6) << item.text;
        EXPECT_FALSE (item.ticked);
        // Records the table index of the second enabled (six-channel) layout; choosing it must
        // change the layout key and the channel names.
        if (item.enabled && ++enabledCount == 2)
            sixChannelEntry = (int) j;
    }
    ASSERT_GE (sixChannelEntry, 0) << "the table has a second six-channel layout";

    const auto keyBefore = processor.getLayoutKey();
    const auto namesBefore = processor.getChannelNames();
    ASSERT_TRUE (triggerItem (bar->buildGearMenu(), table[(size_t) sixChannelEntry].name));
    EXPECT_EQ (processor.getChannelLayoutOverride(), sixChannelEntry);
    EXPECT_NE (processor.getLayoutKey(), keyBefore) << "the mapping follows the chosen layout";
    EXPECT_EQ (processor.findActiveChannelLayout(), &table[(size_t) sixChannelEntry]);
    EXPECT_NE (processor.getChannelNames(), namesBefore);

    items = layoutsMenu();
    EXPECT_EQ (tickedTexts (items), juce::StringArray (table[(size_t) sixChannelEntry].name));

    // Only an entry that can be chosen carries the tick.
    for (size_t j = 0; j < table.size(); ++j)
    {
        // Takes only the first layout of another channel count, then stops.
        if (table[j].channelCount != 6)
        {
            // Writes the choice straight into channelMappingChoice, since the menu offers that
            // item greyed out.
            processor.channelMappingChoice = { processor.getChannelOrderStandard(), (int) j };
            EXPECT_TRUE (tickedTexts (layoutsMenu()).isEmpty()) << table[j].name;
            break;
        }
    }
}

// Choosing a theme sets the global theme, raises the theme version by one and reloads the bar's
// images at once. Choosing the theme already in force leaves the version as it was.
TEST_F (TopBarFixture, ChoosingAThemeSwitchesItAndReloadsTheBar)
{
    EXPECT_EQ (tickedTexts (findEntry (walkMenu (bar->buildGearMenu()), "Themes")->subMenu),
               juce::StringArray ("Light"));

    const auto version = getColourThemeVersion();
    ASSERT_TRUE (triggerItem (bar->buildGearMenu(), "Orange Denim"));
    EXPECT_EQ (getColourTheme(), ColourTheme::orangeDenim);
    EXPECT_EQ (getColourThemeVersion(), version + 1);
    // The gear image must equal the cached themed image for the new theme.
    EXPECT_EQ (button (Id::gear).getNormalImage(), getThemedImage ("MainMenuButton.png")) << "reloaded at once";
    EXPECT_EQ (tickedTexts (findEntry (walkMenu (bar->buildGearMenu()), "Themes")->subMenu),
               juce::StringArray ("Orange Denim"));

    ASSERT_TRUE (triggerItem (bar->buildGearMenu(), "Orange Denim"));
    EXPECT_EQ (getColourThemeVersion(), version + 1) << "the theme in force again: no change";
}

// The crossfade starts at 50 ms with that item ticked, and each item writes its own length into
// the processor.
TEST_F (TopBarFixture, CrossfadeItemsSetTheProcessorsSetting)
{
    const auto ticked = [this]
    { return tickedTexts (findEntry (walkMenu (bar->buildGearMenu()), "Warp-Safe Crossfade")->subMenu); };
    EXPECT_EQ (ticked(), juce::StringArray ("50ms Crossfade"));

    ASSERT_TRUE (triggerItem (bar->buildGearMenu(), "20ms Crossfade"));
    EXPECT_EQ (processor.getCrossfadeMs(), 20);
    EXPECT_EQ (ticked(), juce::StringArray ("20ms Crossfade"));

    ASSERT_TRUE (triggerItem (bar->buildGearMenu(), "50ms Crossfade"));
    EXPECT_EQ (processor.getCrossfadeMs(), 50);
}

TEST_F (TopBarFixture, GuiSizeResizesTheEditorAndItsBar)
{
    // At 50% the host width is 1100 * 0.5 = 550, and its height is round(550 * 630 / 1651) = 210.
    // The bar takes the full width and min(210, preferred height) = 17 for its height, and the
    // percent is stored in "uiGuiSizePercent".
    ASSERT_TRUE (triggerItem (bar->buildGearMenu(), "50%"));
    EXPECT_EQ (host->getWidth(), 550);
    EXPECT_EQ (bar->getWidth(), 550);
    EXPECT_EQ (bar->getHeight(), 17);
    EXPECT_EQ (button (Id::undo).getX(), 73);
    EXPECT_DOUBLE_EQ ((double) processor.parameterTree.state["uiGuiSizePercent"], 50.0);

    ASSERT_TRUE (triggerItem (bar->buildGearMenu(), "250%"));
    EXPECT_EQ (bar->getWidth(), 2750);
    EXPECT_EQ (tickedTexts (findEntry (walkMenu (bar->buildGearMenu()), "GUI Size")->subMenu),
               juce::StringArray ("250%"));
}

TEST_F (TopBarFixture, ManualAndLinksOpenThroughTheLauncher)
{
    // The manual item opens the file through the launcher, so four bytes are written to make it
    // exist.
    const auto manual = manager->getUserManualFile();
    writeBytes (manual, "%PDF", 4);

    const auto gear = bar->buildGearMenu();
    ASSERT_TRUE (triggerItem (gear, "Ombrel Delay User Manual"));
    ASSERT_TRUE (triggerItem (gear, ombrel::maker::webDomain));
    ASSERT_TRUE (triggerItem (gear, ombrel::maker::supportEmail));

    EXPECT_EQ (launcher->files, juce::StringArray (manual.getFullPathName()));
    // The web item opens webUrl rather than the shown domain, and the email item opens a mailto:
    // link.
    EXPECT_EQ (launcher->links,
               juce::StringArray (ombrel::maker::webUrl, juce::String ("mailto:") + ombrel::maker::supportEmail));
    EXPECT_TRUE (messageBoxes->shown.empty());
}

// Items of menus built before closeBar still run, but none of them changes the crossfade, the
// order standard or the default preset file.
TEST_F (TopBarFixture, MenuChoicesAfterTheBarClosedDoNothing)
{
    const auto gear = bar->buildGearMenu();
    const auto presets = bar->buildPresetMenu();
    closeBar();

    EXPECT_TRUE (triggerItem (gear, "20ms Crossfade"));
    EXPECT_TRUE (triggerItem (gear, "Reaper (Numeric)"));
    EXPECT_TRUE (triggerItem (presets, "Set As Default Preset"));
    EXPECT_EQ (processor.getCrossfadeMs(), 50);
    EXPECT_EQ (processor.getChannelOrderStandard(), 0);
    EXPECT_FALSE (processor.getDefaultPresetFile().existsAsFile());
}
} // namespace kesui
