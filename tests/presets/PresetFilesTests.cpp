/*
 * Tests of the preset manager's file side: saving under a chosen name, loading from the preset
 * list or a file chooser, stepping through the list, and reporting failed saves. A LoadRecorder
 * collects the names onPresetLoaded reports, which tells a real load or save from a default-preset
 * save or a failed action. Dialogs go through the fixture's fake choosers and message boxes, so
 * each request and each shown message can be checked and answered by the test. The last tests
 * carry a preset, and the default preset, from one processor instance to another.
 */
#include "tests/presets/PresetTestSupport.h"

#include "processor/StateReader.h"

#include <ostream>

namespace ombrel
{
using namespace presettest;

namespace
{
    // Gathers each name onPresetLoaded reports, in order, so a test can count loads and see the
    // name each one announced.
    struct LoadRecorder
    {
        juce::StringArray names;

        void attach (PresetManager& manager)
        {
            manager.onPresetLoaded = [this] (const juce::String& name) { names.add (name); };
        }
    };

    // Reads a written file back as a state tree, the way the processor reads state files.
    juce::ValueTree readFileTree (const juce::File& file)
    {
        return ombrel::readStateTreeFromFile (file);
    }

    // chosen is the name passed to the save, written the file name that must appear, shownName the
    // name reported and shown.
    struct SaveNameCase
    {
        const char* chosen;
        const char* written;
        const char* shownName;
    };

    void PrintTo (const SaveNameCase& c, std::ostream* os) { *os << c.chosen; }

    class PresetSaveNames : public PresetFixture, public ::testing::WithParamInterface<SaveNameCase> {};
}

TEST_P (PresetSaveNames, ChosenNameGetsThePresetExtension)
{
    const auto& c = GetParam();
    auto& manager = openManager();
    LoadRecorder loaded;
    loaded.attach (manager);

    const auto folder = manager.getUserPresetsFolder();
    manager.savePresetToFile (folder.getChildFile (c.chosen));

    const auto written = folder.getChildFile (c.written);
    EXPECT_TRUE (written.existsAsFile());
    // Only one file may be in the folder afterwards, so no temporary file is left behind.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false).size(), 1) << "only that file, no leftovers";
    // A save reports its shown name through onPresetLoaded, as a load would.
    EXPECT_EQ (loaded.names, juce::StringArray (c.shownName));
    EXPECT_EQ (manager.getCurrentPresetName(), c.shownName);
    // The saved file goes to the end of the list.
    EXPECT_EQ (manager.getPresetFiles().getLast(), written);
}

// Cases: no extension gets ".ombrel"; another extension is replaced; in "Warm 1.5" the ".5" counts
// as the extension and is replaced; ".OMBREL" in capitals is kept as it is.
INSTANTIATE_TEST_SUITE_P (Files, PresetSaveNames, ::testing::Values (
    SaveNameCase { "Test", "Test.ombrel", "Test" },
    SaveNameCase { "Test.txt", "Test.ombrel", "Test" },
    SaveNameCase { "Warm 1.5", "Warm 1.ombrel", "Warm 1" },
    SaveNameCase { "Loud.OMBREL", "Loud.OMBREL", "Loud" }));

TEST_F (PresetFixture, PresetFilesLeaveTheChannelMappingOutAndTheDefaultPresetKeepsIt)
{
    // Mapping 5 is set so both files can be checked for it.
    processor.setChannelOrderStandard (5);
    auto& manager = openManager();
    LoadRecorder loaded;
    loaded.attach (manager);

    const auto preset = manager.getUserPresetsFolder().getChildFile ("Mapped.ombrel");
    manager.savePresetToFile (preset);
    const auto presetTree = readFileTree (preset);
    ASSERT_TRUE (presetTree.isValid());
    // A preset file leaves out the channel mapping and layout override but holds the parameters as
    // children with an "id" property, and the matrix data.
    EXPECT_FALSE (presetTree.hasProperty ("channel_mapping_standard"));
    EXPECT_FALSE (presetTree.hasProperty ("channel_layout_override"));
    EXPECT_TRUE (presetTree.getChildWithProperty ("id", ids::DELAY_MS).isValid());
    EXPECT_TRUE (presetTree.hasProperty ("mx_data"));

    const auto indexBefore = manager.getCurrentPresetIndex();
    // The default preset keeps mapping and override, fires no onPresetLoaded and leaves index and
    // name as the "Mapped" save set them.
    manager.saveDefaultPreset();
    const auto defaultTree = readFileTree (manager.getDefaultPresetFile());
    ASSERT_TRUE (defaultTree.isValid());
    EXPECT_EQ ((int) defaultTree["channel_mapping_standard"], 5);
    EXPECT_TRUE (defaultTree.hasProperty ("channel_layout_override"));

    // The manager's default file is the same one the processor reads.
    EXPECT_EQ (manager.getDefaultPresetFile(), processor.getDefaultPresetFile()) << "the file the processor loads";
    EXPECT_EQ (loaded.names, juce::StringArray ("Mapped")) << "the default preset is no preset load";
    EXPECT_EQ (manager.getCurrentPresetIndex(), indexBefore);
    EXPECT_EQ (manager.getCurrentPresetName(), "Mapped");
}

TEST_F (PresetFixture, SavingANameTheListHoldsRepointsThatEntry)
{
    // Both files sit in the Factory subfolder, so the list reads "Warm" and "Zed".
    const auto factory = touchPreset (presetsFolder().getChildFile ("Factory/Warm.ombrel"));
    touchPreset (presetsFolder().getChildFile ("Factory/Zed.ombrel"));
    auto& manager = openManager();
    LoadRecorder loaded;
    loaded.attach (manager);
    ASSERT_EQ (manager.getPresetNames(), juce::StringArray ({ "Warm", "Zed" }));

    const auto saved = manager.getUserPresetsFolder().getChildFile ("warm.ombrel");
    // The user file "warm" differs from "Warm" only in case, and it takes over list entry 0
    // instead of adding a third name.
    manager.savePresetToFile (saved);

    EXPECT_EQ (manager.getPresetNames(), juce::StringArray ({ "Warm", "Zed" }));
    EXPECT_EQ (manager.getPresetFiles()[0], saved);
    EXPECT_EQ (manager.getCurrentPresetIndex(), 0);
    // The callback and the state use the list's spelling "Warm", not the file's.
    EXPECT_EQ (loaded.names, juce::StringArray ("Warm")) << "the name as the list holds it";
    EXPECT_EQ (processor.parameterTree.state["currentPresetName"].toString(), "Warm");
    // Only the user file is written; the factory file keeps its size of 1 byte.
    EXPECT_EQ (factory.getSize(), 1) << "the factory file is untouched";

    // A new name is appended at the end, index 2, even though "Alpha" sorts first.
    manager.savePresetToFile (manager.getUserPresetsFolder().getChildFile ("Alpha"));
    EXPECT_EQ (manager.getPresetNames(), juce::StringArray ({ "Warm", "Zed", "Alpha" })) << "appended, not sorted in";
    EXPECT_EQ (manager.getCurrentPresetIndex(), 2);
}

TEST_F (PresetFixture, LoadingAppliesThePresetAndNamesItAfterItsFile)
{
    KestrovaDelayAudioProcessor source;
    setParameter (source, ids::DELAY_MS, 640.0f);
    source.parameterTree.state.setProperty ("currentPresetName", "Stale name inside", nullptr);
    // The file sits in a subfolder and its state holds another name; the name shown comes from the
    // file name only.
    const auto file = writePresetOf (source, presetsFolder().getChildFile ("Sub/Echo Wide.ombrel"));

    auto& manager = openManager();
    LoadRecorder loaded;
    loaded.attach (manager);
    manager.loadPresetFromFile (file);

    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 640.0f);
    EXPECT_EQ (manager.getCurrentPresetName(), "Echo Wide");
    EXPECT_EQ (loaded.names, juce::StringArray ("Echo Wide"));
    // Index 0: the one preset in the tree, subfolder included, is in the list.
    EXPECT_EQ (manager.getCurrentPresetIndex(), 0);
}

TEST_F (PresetFixture, UnreadablePresetFilesChangeNothing)
{
    // Four kinds of bad input follow: an empty file, bytes that are not a tree, a path with no
    // file, and the presets folder itself.
    const auto empty = writeBytes (presetsFolder().getChildFile ("a Empty.ombrel"), "", 0);
    const auto garbage = writeBytes (presetsFolder().getChildFile ("b Garbage.ombrel"), "not a tree", 10);
    KestrovaDelayAudioProcessor source;
    setParameter (source, ids::DELAY_MS, 640.0f);
    const auto good = writePresetOf (source, presetsFolder().getChildFile ("c Good.ombrel"));

    auto& manager = openManager();
    LoadRecorder loaded;
    loaded.attach (manager);
    manager.loadPresetFromFile (good);
    ASSERT_EQ (manager.getCurrentPresetName(), "c Good");
    // The state after the good load is the reference that each bad load must leave byte for byte.
    const auto before = saveState (processor);

    for (const auto& bad : { empty, garbage, presetsFolder().getChildFile ("missing.ombrel"), presetsFolder() })
    {
        manager.loadPresetFromFile (bad);
        // Both load entry points are tried with each bad input.
        manager.loadPresetFromFileAndName (bad);
        EXPECT_EQ (saveState (processor), before) << bad.getFullPathName();
        EXPECT_EQ (manager.getCurrentPresetName(), "c Good");
    }

    // The only reported load is the good one.
    EXPECT_EQ (loaded.names.size(), 1);
    EXPECT_EQ (manager.getCurrentPresetIndex(), 1) << "the index stays on the last listed file it was pointed at";
}

//==================================================================================================
// Next and previous.

namespace
{
    // A list of presetCount files P0, P1, ... with delays 100, 200, ... ms, one step forward or
    // back, and the entry expected after it.
    struct StepCase
    {
        const char* name;
        int presetCount;
        int startIndex;     // -1: after a load through the chooser
        bool next;
        int expectedIndex;  // -1: nothing loaded
    };

    void PrintTo (const StepCase& c, std::ostream* os) { *os << c.name; }

    class PresetSteps : public PresetFixture, public ::testing::WithParamInterface<StepCase> {};
}

TEST_P (PresetSteps, StepsThroughTheListWrappingAround)
{
    const auto& c = GetParam();
    KestrovaDelayAudioProcessor source;

    for (int i = 0; i < c.presetCount; ++i)
    {
        setParameter (source, ids::DELAY_MS, 100.0f * (float) (i + 1));
        // File Pi carries 100 * (i + 1) ms, so the delay tells which file loaded, e.g. P2 has 300
        // ms.
        writePresetOf (source, presetsFolder().getChildFile ("P" + juce::String (i) + ".ombrel"));
    }

    setParameter (source, ids::DELAY_MS, 3333.0f);
    // Saved in the root folder, outside the presets folder, so loading it leaves the list index at
    // -1.
    const auto outside = writePresetOf (source, root.folder.getChildFile ("Elsewhere.ombrel"));

    auto& manager = openManager();

    if (c.startIndex < 0)
        manager.loadPresetFromFileAndName (outside);
    else
        manager.loadPresetFromFile (manager.getPresetFiles()[c.startIndex]);

    // With no files the index stays -1 even though a file was loaded.
    ASSERT_EQ (manager.getCurrentPresetIndex(), c.presetCount == 0 ? -1 : c.startIndex);
    const auto delayBefore = parameterValue (processor, ids::DELAY_MS);

    if (c.next)
        manager.loadNextPreset();
    else
        manager.loadPreviousPreset();

    if (c.expectedIndex < 0)
    {
        // Nothing loaded, so the delay is still the one from before the step, 3333 ms from the
        // outside file in these cases.
        EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), delayBefore);
        return;
    }

    EXPECT_EQ (manager.getCurrentPresetIndex(), c.expectedIndex);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 100.0f * (float) (c.expectedIndex + 1));
    EXPECT_EQ (manager.getCurrentPresetName(), "P" + juce::String (c.expectedIndex));
}

// The expected indices fit stepping from -1 with wrap: next from -1 gives 0; previous from -1 is
// -2, which with three files wraps to 1 and with one file to 0.
INSTANTIATE_TEST_SUITE_P (Files, PresetSteps, ::testing::Values (
    StepCase { "NextFromLastWraps", 3, 2, true, 0 },
    StepCase { "PreviousFromFirstWraps", 3, 0, false, 2 },
    StepCase { "NextFromMiddle", 3, 1, true, 2 },
    StepCase { "NextAfterChooserLoadsFirst", 3, -1, true, 0 },
    StepCase { "PreviousAfterChooserLoadsSecondToLast", 3, -1, false, 1 },
    StepCase { "PreviousAfterChooserWithOnePreset", 1, -1, false, 0 },
    StepCase { "NextWithEmptyList", 0, -1, true, -1 },
    StepCase { "PreviousWithEmptyList", 0, -1, false, -1 }));

//==================================================================================================
// The interactive load and save.

TEST_F (PresetFixture, ChoosersAskForPresetFilesAndPassTheAnswerOn)
{
    auto& manager = openManager();
    LoadRecorder loaded;
    loaded.attach (manager);

    manager.savePresetAsInteractive();
    // The fake chooser keeps each request with its title, starting folder, file patterns and mode.
    ASSERT_EQ (choosers->requests.size(), 1u);
    const auto& save = choosers->requests[0].request;
    EXPECT_EQ (save.title, juce::String::fromUTF8 ("Save Preset As\xe2\x80\xa6"));
    EXPECT_EQ (save.initialLocation, manager.getUserPresetsFolder());
    EXPECT_EQ (save.filePatterns, "*.ombrel");
    EXPECT_EQ (save.mode, ombrel::FileChooserRequest::Mode::save);

    // An empty answer is a cancel: nothing is saved and no load is reported.
    ASSERT_TRUE (choosers->answerLast ({}));
    EXPECT_TRUE (loaded.names.isEmpty()) << "cancelled";

    manager.savePresetAsInteractive();
    const auto chosen = manager.getUserPresetsFolder().getChildFile ("Chosen");
    ASSERT_TRUE (choosers->answerLast (chosen));
    // The answer has no extension; the save adds ".ombrel".
    EXPECT_TRUE (chosen.withFileExtension ("ombrel").existsAsFile());

    manager.loadPresetFromDiskInteractive();
    ASSERT_EQ (choosers->requests.size(), 3u);
    const auto& load = choosers->requests[2].request;
    EXPECT_EQ (load.title, "Load Preset");
    // The load dialog starts at the presets root, where the save dialog starts at the user folder.
    EXPECT_EQ (load.initialLocation, manager.getPresetsRoot());
    EXPECT_EQ (load.filePatterns, "*.ombrel");
    EXPECT_EQ (load.mode, ombrel::FileChooserRequest::Mode::open);

    ASSERT_TRUE (choosers->answerLast (chosen.withFileExtension ("ombrel")));
    // The first "Chosen" comes from the save, the second from this load.
    EXPECT_EQ (loaded.names, juce::StringArray ({ "Chosen", "Chosen" }));
    EXPECT_EQ (manager.getCurrentPresetIndex(), -1) << "a chooser load is no list entry";
}

TEST_F (PresetFixture, TheDialogIsTheManagersAndClosesWithIt)
{
    const auto picked = writePresetOf (processor, root.folder.getChildFile ("Elsewhere/Picked.ombrel"));
    const auto target = root.folder.getChildFile ("Late.ombrel");

    // Each row pairs a dialog method with the answer it would get, so save and load run through
    // the same checks.
    const struct
    {
        const char* what;
        void (PresetManager::*ask)();
        juce::File answer;
    } dialogs[] { { "save", &PresetManager::savePresetAsInteractive, target },
                  { "load", &PresetManager::loadPresetFromDiskInteractive, picked } };

    for (const auto& d : dialogs)
    {
        SCOPED_TRACE (d.what);
        processor.parameterTree.state.setProperty ("currentPresetName", "Before", nullptr);

        (openManager().*d.ask)();
        ASSERT_TRUE (choosers->requests.back().isOpen());
        closeManager();

        ASSERT_FALSE (choosers->requests.back().isHeld()) << "the dialog went with the manager";
        EXPECT_FALSE (choosers->answerLast (d.answer)) << "and takes no answer";
        // The late save answer writes nothing, and the late load changes no name.
        EXPECT_FALSE (target.exists());
        EXPECT_EQ (processor.parameterTree.state["currentPresetName"].toString(), "Before");
        EXPECT_TRUE (messageBoxes->shown.empty());
    }
}

TEST_F (PresetFixture, ASecondDialogTakesThePlaceOfTheFirst)
{
    auto& manager = openManager();
    LoadRecorder loaded;
    loaded.attach (manager);
    const auto file = writePresetOf (processor, root.folder.getChildFile ("Elsewhere/Picked.ombrel"));

    manager.savePresetAsInteractive();
    // Opening the load dialog closes the save dialog that was still open.
    manager.loadPresetFromDiskInteractive();
    ASSERT_EQ (choosers->requests.size(), 2u);
    EXPECT_FALSE (choosers->requests[0].isHeld()) << "the save dialog closed";
    EXPECT_TRUE (choosers->requests[1].isOpen());

    ASSERT_TRUE (choosers->answerLast (file));
    // Answering the open load dialog loads "Picked" and reports only that.
    EXPECT_EQ (loaded.names, juce::StringArray ({ "Picked" }));
}

//==================================================================================================
// Failed saves.

TEST_F (PresetFixture, FailedSaveShowsTheTargetAndChangesNothingElse)
{
    touchPreset (presetsFolder().getChildFile ("Keep.ombrel"));
    auto& manager = openManager();
    LoadRecorder loaded;
    loaded.attach (manager);
    processor.parameterTree.state.setProperty ("currentPresetName", "Before", nullptr);

    // Running as root, permissions stop nothing; a regular file where a folder should be does.
    const auto notAFolder = writeBytes (root.folder.getChildFile ("plain file"), "x", 1);
    // A target inside a plain file cannot be created.
    const auto target = notAFolder.getChildFile ("New");
    // A folder already named like a preset file blocks that path.
    const auto occupiedByFolder = presetsFolder().getChildFile ("Folder.ombrel");
    ASSERT_TRUE (occupiedByFolder.createDirectory());

    // The first target is expected with ".ombrel" added, so the extension is applied before the
    // write fails.
    const juce::File expectedTargets[] = { target.withFileExtension ("ombrel"), occupiedByFolder };
    manager.savePresetToFile (target);
    manager.savePresetToFile (occupiedByFolder);

    ASSERT_EQ (messageBoxes->shown.size(), 2u);

    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ (messageBoxes->shown[i].title, "Save Preset Failed");
        // The message is compared in full, ending with the full path of the target.
        EXPECT_EQ (messageBoxes->shown[i].message,
                   "Ombrel Delay could not save this preset.\n\n"
                   "This usually happens when trying to overwrite an installed factory preset that Windows has made "
                   "read-only for normal apps.\n\n"
                   "Save it as a new preset in User Presets, or update the factory preset files from Explorer with "
                   "administrator permission.\n\n"
                   "Target file:\n" + expectedTargets[i].getFullPathName());
    }

    EXPECT_TRUE (occupiedByFolder.isDirectory()) << "a folder is never replaced";
    // A failed save adds no list entry, keeps the name and reports no load.
    EXPECT_EQ (manager.getPresetNames(), juce::StringArray ("Keep"));
    EXPECT_EQ (manager.getCurrentPresetIndex(), 0);
    EXPECT_EQ (manager.getCurrentPresetName(), "Before");
    EXPECT_TRUE (loaded.names.isEmpty());
    // The plain file still holds its single byte.
    EXPECT_EQ (notAFolder.getSize(), 1);
}

TEST_F (PresetFixture, FailedDefaultPresetSaveShowsItsTarget)
{
    auto& manager = openManager();
    const auto userFolder = processor.getPluginFolders().userPluginFolder;
    // The user plugin folder is replaced by a one-byte file, so nothing can be written inside it.
    ASSERT_TRUE (userFolder.deleteRecursively());
    writeBytes (userFolder, "x", 1);

    manager.saveDefaultPreset();

    ASSERT_EQ (messageBoxes->shown.size(), 1u);
    EXPECT_EQ (messageBoxes->shown[0].title, "Save Default Preset Failed");
    // The message names DefaultPreset.ombrel inside the user plugin folder.
    EXPECT_EQ (messageBoxes->shown[0].message, "Ombrel Delay could not save the default preset.\n\nTarget file:\n"
                                                    + userFolder.getChildFile ("DefaultPreset.ombrel").getFullPathName());
}

//==================================================================================================
// A preset travels between two instances.

TEST_F (PresetFixture, PresetRoundTripBetweenTwoInstances)
{
    setParameter (processor, ids::DELAY_MS, 777.0f);
    setParameter (processor, ids::MIX, 42.0f);
    setParameter (processor, ids::NUM_TAPS, 6.0f);
    setParameter (processor, ids::pad (4, 1), (float) ombrel::padReversed);
    setParameter (processor, ids::tapPitch (3), -5.0f);
    setParameter (processor, ids::channelGain (1), -7.5f);
    setParameter (processor, ids::BPM_MANUAL, 90.0f);
    processor.setMatrixCell (5, 0, true, 0.4f);
    processor.setPadOffsetMs (2, 1, 12.5f);
    // Mapping 3 here, 7 on the other instance; the preset must not carry it across.
    processor.setChannelOrderStandard (3);

    auto& manager = openManager();
    const auto file = manager.getUserPresetsFolder().getChildFile ("Shared");
    // "Shared" has no extension; the save writes Shared.ombrel, which the other instance loads.
    manager.savePresetToFile (file);

    KestrovaDelayAudioProcessor other;
    other.setPluginFolders (processor.getPluginFolders());
    other.prepareToPlay (48000.0, 512);
    other.setChannelOrderStandard (7);
    // The second manager shares the fixture's fake dialogs.
    PresetManager otherManager (other, { messageBoxes, choosers, launcher, {} });
    otherManager.loadPresetFromFile (file.withFileExtension ("ombrel"));

    for (const auto& id : juce::StringArray { ids::DELAY_MS, ids::MIX, ids::NUM_TAPS, ids::pad (4, 1), ids::tapPitch (3),
                                              ids::channelGain (1) })
        EXPECT_NEAR (parameterValue (other, id), parameterValue (processor, id), 1.0e-3) << id;

    // BPM_MANUAL is 90 here and 120 there; the loaded preset keeps the receiving instance's tempo.
    EXPECT_FLOAT_EQ (parameterValue (other, ids::BPM_MANUAL), 120.0f) << "the tempo stays the session's";
    EXPECT_FLOAT_EQ (matrixCell (other, 0, 5), 0.4f);
    // Pad (4, 1) is reversed, and the matrix cell for channel 1, tap 4 reads full level on the
    // receiving side.
    EXPECT_FLOAT_EQ (matrixCell (other, 1, 4), 1.0f);
    EXPECT_FLOAT_EQ (other.getPadOffsetMs (2, 1), 12.5f);
    EXPECT_EQ (other.getChannelOrderStandard(), 7) << "the mapping stays the session's";
    EXPECT_EQ (otherManager.getCurrentPresetName(), "Shared");
}

// The default preset the manager writes is the one a new instance starts from.
TEST_F (PresetFixture, NewInstanceStartsFromTheSavedDefaultPreset)
{
    setParameter (processor, ids::DELAY_MS, 777.0f);
    setParameter (processor, ids::GATE_THRESHOLD, -20.0f);
    setParameter (processor, ids::channelGain (2), -4.5f);
    openManager().saveDefaultPreset();
    ASSERT_TRUE (messageBoxes->shown.empty());

    KestrovaDelayAudioProcessor fresh;
    fresh.setPluginFolders (processor.getPluginFolders());
    fresh.prepareToPlay (48000.0, 512);
    // The fresh instance shares the plugin folders, so loadDefaultPreset finds the file just saved
    // and returns true.
    ASSERT_TRUE (fresh.loadDefaultPreset());

    // A delay, a channel-strip value and a channel gain must match the saved ones.
    for (const auto& id : juce::StringArray { ids::DELAY_MS, ids::GATE_THRESHOLD, ids::channelGain (2) })
        EXPECT_NEAR (parameterValue (fresh, id), parameterValue (processor, id), 1.0e-3) << id;
}
} // namespace ombrel
