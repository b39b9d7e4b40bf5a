/*
 * Checks how the preset manager picks its presets root inside the shared folder, builds its sorted
 * preset list, keeps folder walks bounded against link loops and depth, resolves and stores the
 * GUI size, and finds the user manual. Each test puts files in place under the fixture's folders
 * before calling openManager, because the root and the list are fixed when the manager opens. The
 * root test runs once for each RootCase row, which it reads through GetParam. The other tests
 * watch side effects through PresetFixture's fake message boxes and launcher, with no GUI.
 */
#include "tests/presets/PresetTestSupport.h"

#include "presets/PresetFolders.h"

#include <ostream>

namespace ombrel
{
using namespace presettest;

namespace
{
    // One row of the root-choice table: which of the two candidate folders exist before the
    // manager opens, and the folder, relative to the shared folder, that it is expected to pick.
    struct RootCase
    {
        const char* name;
        bool presetsExists, factoryExists;
        const char* expectedRoot;
    };

    // Lets GoogleTest print a row by its name in failure messages, rather than as raw bytes.
    void PrintTo (const RootCase& c, std::ostream* os) { *os << c.name; }

    class PresetRootChoice : public PresetFixture, public ::testing::WithParamInterface<RootCase> {};
}

TEST_P (PresetRootChoice, PicksTheRootAndCreatesUserPresetsInside)
{
    const auto& c = GetParam();
    // Creates only the folders the row asks for, so a row with both flags false leaves the shared
    // folder empty and the manager must make the root itself.
    for (const auto& [exists, name] : { std::pair { c.presetsExists, "Presets" }, std::pair { c.factoryExists, "Factory Presets" } })
    {
        if (exists)
        {
            ASSERT_TRUE (sharedFolder().getChildFile (name).createDirectory());
        }
    }

    // The manager opens only after the folders exist, so its choice of root sees them.
    auto& presets = openManager();
    const auto expected = sharedFolder().getChildFile (c.expectedRoot);

    EXPECT_EQ (presets.getPresetsRoot(), expected);
    // User Presets is expected inside whichever root was chosen, and the next check requires it on
    // disk, so opening the manager must create it.
    EXPECT_EQ (presets.getUserPresetsFolder(), expected.getChildFile ("User Presets"));
    EXPECT_TRUE (presets.getUserPresetsFolder().isDirectory());
}

// Presets wins when both exist, Factory Presets is taken only when it alone exists, and with
// neither present Presets is the name used.
INSTANTIATE_TEST_SUITE_P (Folders, PresetRootChoice, ::testing::Values (
    RootCase { "Both", true, true, "Presets" },
    RootCase { "OnlyFactory", false, true, "Factory Presets" },
    RootCase { "Neither", false, false, "Presets" }));

TEST_F (PresetFixture, UnknownSharedFolderCreatesNothingAndListsNothing)
{
    // An empty folder set leaves the shared folder unknown, so every path comes back as a default
    // juce::File and the index as -1.
    processor.setPluginFolders ({});
    auto& presets = openManager();

    EXPECT_EQ (presets.getPresetsRoot(), juce::File());
    EXPECT_EQ (presets.getUserPresetsFolder(), juce::File());
    EXPECT_EQ (presets.getCurrentPresetIndex(), -1);
    EXPECT_EQ (presets.getCurrentPresetName(), "");
    // Building User Presets against an empty root would resolve it at the file-system root, which
    // must not happen.
    EXPECT_FALSE (juce::File ("/User Presets").exists()) << "never a folder at the file-system root";

    juce::PopupMenu menu;
    presets.populatePresetMenu (menu, {});
    // The menu still shows a Presets submenu, holding one placeholder line in place of entries.
    EXPECT_EQ (outline (walkMenu (menu)), juce::StringArray ({ "Presets/", "  No Presets folder found" }));
}

TEST_F (PresetFixture, ScanListsEachFoldersPresetsBeforeItsSubFoldersWithoutRegardToCase)
{
    const auto presets = presetsFolder();
    touchPreset (presets.getChildFile ("b.ombrel"));
    touchPreset (presets.getChildFile ("A.ombrel"));
    touchPreset (presets.getChildFile ("Mix.OMBREL"));
    // A non-preset file is skipped, while the extension match ignores case, as Mix.OMBREL shows.
    writeBytes (presets.getChildFile ("c.txt"), "x", 1);
    touchPreset (presets.getChildFile ("Zeta/z1.ombrel"));
    touchPreset (presets.getChildFile ("alpha/a1.ombrel"));
    touchPreset (presets.getChildFile ("alpha/deeper/d1.ombrel"));
    // A directory named like a preset file must not be listed as one.
    presets.getChildFile ("folder.ombrel").createDirectory();
    // A leading dot does not hide anything from the scan: both the dot file and the .cache
    // folder's preset are listed.
    touchPreset (presets.getChildFile (".hidden.ombrel"));
    touchPreset (presets.getChildFile (".cache/h1.ombrel"));

    auto& manager = openManager();

    // The root's own files come first, sorted ignoring case (.hidden, A, b, Mix), then its
    // subfolders in case-blind order (.cache, alpha, Zeta). Each folder again lists its files
    // before its subfolders, so a1 precedes alpha/deeper's d1 and Zeta's z1 comes last.
    EXPECT_EQ (manager.getPresetNames(), juce::StringArray ({ ".hidden", "A", "b", "Mix", "h1", "a1", "d1", "z1" }));
    ASSERT_EQ (manager.getPresetFiles().size(), 8);
    EXPECT_EQ (manager.getPresetFiles()[3], presets.getChildFile ("Mix.OMBREL"));
    EXPECT_EQ (manager.getPresetFiles()[6], presets.getChildFile ("alpha/deeper/d1.ombrel"));
    // With presets present and no name stored, the current entry starts at index 0.
    EXPECT_EQ (manager.getCurrentPresetIndex(), 0);
    EXPECT_EQ (manager.getCurrentPresetName(), ".hidden") << "no name stored yet: the current entry's";
}

TEST_F (PresetFixture, EmptyTreeHasNoCurrentPreset)
{
    auto& manager = openManager();
    EXPECT_TRUE (manager.getPresetFiles().isEmpty());
    // An empty tree gives -1 and an empty name rather than an index into an empty list.
    EXPECT_EQ (manager.getCurrentPresetIndex(), -1);
    EXPECT_EQ (manager.getCurrentPresetName(), "");
}

TEST (PresetFolders, PresetNamesAndFileTest)
{
    using ombrel::presetfolders::presetNameOf;
    // Only the last extension is cut off, so the dot inside 1.5 stays part of the name.
    EXPECT_EQ (presetNameOf (juce::File ("/p/Warm 1.5.ombrel")), "Warm 1.5");
    EXPECT_EQ (presetNameOf (juce::File ("/p/Plain")), "Plain");
    EXPECT_EQ (presetNameOf (juce::File ("/p/.ombrel")), ".ombrel") << "a leading dot does not end the name";

    const TemporaryFolder root;
    // isPresetFile needs an existing file whose extension matches in any case: a default File and
    // a missing file both fail.
    EXPECT_FALSE (PresetManager::isPresetFile ({}));
    EXPECT_FALSE (PresetManager::isPresetFile (root.folder.getChildFile ("missing.ombrel")));
    EXPECT_TRUE (PresetManager::isPresetFile (touchPreset (root.folder.getChildFile ("x.OmBrEl"))));
}

//==================================================================================================
// Links: a loop must end the walk, and nothing is listed twice through one.

TEST_F (PresetFixture, LinkLoopsEndTheScanAndTheMenuWalk)
{
    const auto presets = presetsFolder();
    touchPreset (presets.getChildFile ("top.ombrel"));
    touchPreset (presets.getChildFile ("Loop/inner.ombrel"));
    // Two loops: one link points back at the root, the other at its own parent folder. The scan
    // must list top and inner once each, without following either link round again.
    ASSERT_TRUE (presets.createSymbolicLink (presets.getChildFile ("Loop/back to root"), true));
    ASSERT_TRUE (presets.getChildFile ("Loop").createSymbolicLink (presets.getChildFile ("Loop/self"), true));

    auto& manager = openManager();
    EXPECT_EQ (manager.getPresetNames(), juce::StringArray ({ "top", "inner" }));

    juce::PopupMenu menu;
    manager.populatePresetMenu (menu, {});
    // The menu walk keeps the same guard, so each folder appears once.
    EXPECT_EQ (outline (walkMenu (menu)), juce::StringArray ({ "Presets/", "  top", "  Loop/", "    inner" }));
}

TEST_F (PresetFixture, LinkToTheDiskRootEndsTheWalkSoon)
{
    touchPreset (presetsFolder().getChildFile ("top.ombrel"));
    const auto link = presetsFolder().getChildFile ("disk");
    // A link to the disk root would make an unbounded walk enormous. The test only needs the walk
    // to end, with the real preset still first.
    ASSERT_TRUE (juce::File ("/").createSymbolicLink (link, true));
    // Deletes the link whatever the outcome, so later cleanup of the preset folders meets no link
    // to the disk root.
    const juce::ScopeGuard unlink { [&link] { link.deleteFile(); } };

    auto& manager = openManager();
    EXPECT_EQ (manager.getPresetNames()[0], "top");

    juce::PopupMenu menu;
    manager.populatePresetMenu (menu, {});
    EXPECT_EQ (outline (walkMenu (menu))[1], "  top");
}

TEST_F (PresetFixture, WalksStopSixteenFoldersDeep)
{
    auto folder = presetsFolder();
    // Builds d1/d2/…/d18 with one preset per level, so the folder at depth N holds atN.
    for (int depth = 1; depth <= 18; ++depth)
    {
        folder = folder.getChildFile ("d" + juce::String (depth));
        touchPreset (folder.getChildFile ("at" + juce::String (depth) + ".ombrel"));
    }

    auto& manager = openManager();
    // Only at1 to at16 are listed: the scan stops sixteen folder levels below the root, dropping
    // at17 and at18.
    ASSERT_EQ (manager.getPresetNames().size(), 16);
    EXPECT_EQ (manager.getPresetNames()[15], "at16");

    juce::PopupMenu menu;
    manager.populatePresetMenu (menu, {});
    const auto lines = outline (walkMenu (menu));
    // at16 sits seventeen indents deep: one for the Presets submenu, then one each for d1 to d16.
    EXPECT_TRUE (lines.contains (juce::String::repeatedString ("  ", 17) + "at16"));
    EXPECT_FALSE (lines.joinIntoString ("|").contains ("at17"));
}

//==================================================================================================
// Settings and GUI size.

TEST_F (PresetFixture, GuiSizePrecedenceStateThenUserDefaultThenHundred)
{
    auto& manager = openManager();
    // No state property and no user default exist yet, so the fallback of 100 applies.
    EXPECT_DOUBLE_EQ (manager.getGuiSizePercent(), 100.0) << "neither is stored";

    // Setting the size writes both the state property and the user default, as the second manager
    // below relies on.
    manager.setGuiSizePercent (87.5);
    EXPECT_DOUBLE_EQ (manager.getGuiSizePercent(), 87.5);

    // A project saved at 150 reopens at 150, whatever the user's default says.
    processor.parameterTree.state.setProperty ("uiGuiSizePercent", 150.0, nullptr);
    EXPECT_DOUBLE_EQ (manager.getGuiSizePercent(), 150.0);

    // A new instance without a stored size opens at the last size chosen anywhere.
    KestrovaDelayAudioProcessor other;
    other.setPluginFolders (processor.getPluginFolders());
    // The second manager works on a fresh processor with the same plug-in folders, so it reads the
    // same settings file and gets 87.5 from the user default.
    PresetManager second (other, { messageBoxes, choosers, launcher, {} });
    EXPECT_DOUBLE_EQ (second.getGuiSizePercent(), 87.5);
}

TEST_F (PresetFixture, GuiSizeIsClampedAndWrittenToTheSettingsFileAtOnce)
{
    auto& manager = openManager();
    const auto settingsFile = manager.getSettingsFolder().getChildFile ("Ombrel Delay.settings");

    // Pairs of asked and stored sizes: 300 clamps to 250, 10 clamps to 50, and 112.5 passes
    // unchanged.
    const std::pair<double, double> cases[] = { { 300.0, 250.0 }, { 10.0, 50.0 }, { 112.5, 112.5 } };

    for (const auto& [asked, stored] : cases)
    {
        manager.setGuiSizePercent (asked);
        EXPECT_DOUBLE_EQ ((double) processor.parameterTree.state["uiGuiSizePercent"], stored) << asked;

        // The file is parsed right after the set, which would fail if the write waited for the 250
        // ms save delay.
        const auto xml = juce::parseXML (settingsFile);
        ASSERT_NE (xml, nullptr) << "saved now, not 250 ms later";
        const auto* value = xml->getChildByAttribute ("name", "defaultGuiSizePercent");
        ASSERT_NE (value, nullptr);
        EXPECT_DOUBLE_EQ (value->getDoubleAttribute ("val"), stored) << asked;
    }
}

TEST_F (PresetFixture, SettingsFileIsOnePerUserXmlFileSavedSoonAfterAChange)
{
    auto& manager = openManager();
    const auto options = manager.getSettingsFileOptions();

    EXPECT_EQ (options.getDefaultFile(), processor.getPluginFolders().userPluginFolder.getChildFile ("Ombrel Delay.settings"));
    EXPECT_EQ (options.millisecondsBeforeSaving, 250);
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_FALSE (options.commonToAllUsers);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_FALSE (options.doNotSave);
    EXPECT_EQ (options.processLock, nullptr);
    // The live settings object must write to that same per-user default file.
    EXPECT_EQ (manager.getSettings()->getFile(), options.getDefaultFile());
}

TEST_F (PresetFixture, StoredSizesThatAreNoNumbers)
{
    auto& manager = openManager();
    auto& state = processor.parameterTree.state;

    state.setProperty ("uiGuiSizePercent", "wide", nullptr);
    EXPECT_DOUBLE_EQ (manager.getGuiSizePercent(), 50.0) << "text reads as 0 and is clamped";

    state.setProperty ("uiGuiSizePercent", std::numeric_limits<double>::quiet_NaN(), nullptr);
    EXPECT_DOUBLE_EQ (manager.getGuiSizePercent(), 100.0) << "not finite counts as the default";

    state.removeProperty ("uiGuiSizePercent", nullptr);
    // With no state value, the user default is read instead, and its text is clamped the same way:
    // huge reads as 0, which gives 50.
    manager.getSettings()->setValue ("defaultGuiSizePercent", "huge");
    EXPECT_DOUBLE_EQ (manager.getGuiSizePercent(), 50.0);
}

//==================================================================================================
// The user manual.

TEST_F (PresetFixture, MissingManualShowsWhereItWasExpected)
{
    auto& manager = openManager();
    // With no manual installed, a message names the expected path under Documentation in the
    // shared folder, and nothing is launched.
    manager.openUserManual();

    ASSERT_EQ (messageBoxes->shown.size(), 1u);
    EXPECT_EQ (messageBoxes->shown[0].title, "Ombrel Delay User Manual");
    EXPECT_EQ (messageBoxes->shown[0].message,
               "The Ombrel Delay User Manual could not be found.\n\nExpected location:\n"
                   + sharedFolder().getChildFile ("Documentation/Ombrel Delay User Manual.pdf").getFullPathName());
    EXPECT_TRUE (launcher->files.isEmpty());

    // A folder of that name is no manual either.
    ASSERT_TRUE (manager.getUserManualFile().createDirectory());
    manager.openUserManual();
    EXPECT_EQ (messageBoxes->shown.size(), 2u);
    EXPECT_TRUE (launcher->files.isEmpty());
}

TEST_F (PresetFixture, ExistingManualOpensWithItsHandlerFallingBackToItsLink)
{
    auto& manager = openManager();
    // The file only has to exist, so a few bytes are written rather than a real document.
    const auto manual = writeBytes (manager.getUserManualFile(), "%PDF", 4);

    manager.openUserManual();
    EXPECT_EQ (launcher->files, juce::StringArray (manual.getFullPathName()));
    EXPECT_TRUE (launcher->links.isEmpty());
    EXPECT_TRUE (messageBoxes->shown.empty());

    launcher->filesOpen = false;
    manager.openUserManual();
    ASSERT_EQ (launcher->links.size(), 1);
    EXPECT_TRUE (launcher->links[0].startsWith ("file://"));
    EXPECT_TRUE (messageBoxes->shown.empty());
}
} // namespace ombrel
