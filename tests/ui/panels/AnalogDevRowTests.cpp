/*
 * Tests the analog development row: a profile combo box, a dev-mode button, nine sliders, and two
 * buttons that copy or save the current profile as JSON. A fixture builds the row on a real
 * processor whose folders sit under a temporary folder, injects a recording clipboard, scripted
 * file choosers and recording message boxes as services, and maps each control by parameter id.
 * The processor applies a profile change on a later turn of the message loop, so tests poll with
 * runMessagesUntil before reading sliders or JSON. Export tests compare exact bytes against the
 * expected text of one profile.
 */
#include "PanelTestSupport.h"
#include "tests/platform/FileSizeLimit.h"
#include "tests/presets/PresetTestSupport.h"

#include "base/ParameterIds.h"
#include "ui/panels/AnalogDevRow.h"

#include <gtest/gtest.h>

#include <memory>

namespace kesui
{
using namespace paneltest;
namespace ids = ombrel::ids;

namespace
{
// Keeps every copied text in order, so a test can check that a copy happened exactly once and with
// which bytes.
struct RecordingClipboard final : ombrel::Clipboard
{
    juce::StringArray copied;
    void copyText (const juce::String& text) override { copied.add (text); }
};

struct RowFixture : ::testing::Test
{
    // Points the processor's plugin folders under the temporary folder, builds the row at 840 by
    // 180, the size the layout test's rectangles assume, and records each control the row visits
    // under its parameter id.
    RowFixture()
    {
        processor.setPluginFolders (ombrel::PluginFolders::under (root.folder));
        row = std::make_unique<AnalogDevRow> (processor, AnalogDevRow::Services { choosers, clipboard, messageBoxes });
        row->setSize (840, 180);
        row->visitParameterControls ([this] (const juce::String& id, juce::Component& c) { controls[id] = &c; });
    }

    // controls.at throws for an id the row never visited, and the cast yields null for a control
    // of another type.
    juce::ComboBox& profileBox() { return *dynamic_cast<juce::ComboBox*> (controls.at (ids::ANA_PROFILE)); }
    juce::Slider& slider (const char* id) { return *dynamic_cast<juce::Slider*> (controls.at (id)); }

    /** Added third, after the title and the combo box. */
    juce::Label& descriptionLabel() { return *dynamic_cast<juce::Label*> (row->getChildComponent (2)); }

    // Members are destroyed in reverse order: the row goes before the services and the processor
    // it was built on, and the temporary folder goes last.
    ombrel::statetest::TemporaryFolder root;
    KestrovaDelayAudioProcessor processor;
    std::shared_ptr<ombrel::presettest::ScriptedFileChoosers> choosers =
        std::make_shared<ombrel::presettest::ScriptedFileChoosers>();
    std::shared_ptr<RecordingClipboard> clipboard = std::make_shared<RecordingClipboard>();
    std::shared_ptr<ombrel::presettest::RecordingMessageBoxes> messageBoxes =
        std::make_shared<ombrel::presettest::RecordingMessageBoxes>();
    std::unique_ptr<AnalogDevRow> row;
    std::map<juce::String, juce::Component*> controls;
};

/** The export of the "Tape to Console" profile as the processor applies it: 32-bit values widened
    to double and written with at most 15 decimals, CR LF line breaks, none after the brace. */
const char* const tapeToConsoleJson =
    "{\r\n"
    "  \"profile_index\": 2,\r\n"
    "  \"dev_mode\": true,\r\n"
    "  \"drive_db\": 2.300000190734863,\r\n"
    "  \"bias\": 0.079999923706055,\r\n"
    "  \"knee\": 0.550000011920929,\r\n"
    "  \"Xfmr_db\": 1.200000047683716,\r\n"
    "  \"bump_db\": 2.299999952316284,\r\n"
    "  \"bump_hz\": 54.0,\r\n"
    "  \"lpf_hz\": 14800.0,\r\n"
    "  \"noise_db\": -88.800003051757812,\r\n"
    "  \"fb_drive_db\": 1.100000023841858\r\n"
    "}";
} // namespace

//==================================================================================================
// Controls.

TEST_F (RowFixture, ChoosingAProfileDescribesItAtOnceAndTheSlidersFollowOnceApplied)
{
    profileBox().setSelectedItemIndex (3, juce::sendNotificationSync);   // "Tube Gear"

    // The description follows the selection at once, and the parameter takes the item index.
    EXPECT_EQ (descriptionLabel().getText(), "Vintage Tube Gear.");
    EXPECT_EQ (parameterValue (processor, ids::ANA_PROFILE), 3.0f);

    // The processor applies the profile on a later turn of the message loop; the row shows it at
    // its owner's next refresh tick.
    ASSERT_TRUE (runMessagesUntil (
        [this]
        {
            row->refresh();
            return juce::approximatelyEqual (slider (ids::ANA_BUMP_HZ).getValue(), 85.0);
        }));

    // The "Tube Gear" values as the sliders must show them once the profile is applied.
    const std::pair<const char*, double> expected[] = {
        { ids::ANA_DRIVE_DB, 2.6 },   { ids::ANA_BIAS, 0.22 },      { ids::ANA_KNEE, 0.62 },
        { ids::ANA_XFMR_DB, 0.6 },    { ids::ANA_BUMP_DB, 1.7 },    { ids::ANA_BUMP_HZ, 85.0 },
        { ids::ANA_LPF_HZ, 16000.0 }, { ids::ANA_NOISE_DB, -86.5 }, { ids::ANA_FB_DRIVE, 1.4 },
    };

    for (const auto& [id, value] : expected)
        EXPECT_NEAR (slider (id).getValue(), value, 1e-4) << id;

    // Applying this profile also switches dev mode on.
    EXPECT_TRUE (dynamic_cast<juce::Button*> (controls.at (ids::ANA_DEV_MODE))->getToggleState());

    // Nothing selected reads as the first profile's description.
    profileBox().setSelectedId (0, juce::sendNotificationSync);
    EXPECT_EQ (descriptionLabel().getText(), "Bypass Analog Coloration.");
}

TEST_F (RowFixture, ControlsAreVisitedInOrderAndNamedWithTheirUnits)
{
    // Records id and component name for each visit; an empty visitor passed afterwards must be
    // accepted.
    juce::StringArray visited;
    row->visitParameterControls ([&] (const juce::String& id, juce::Component& c)
                                 { visited.add (id + "|" + c.getName()); });
    row->visitParameterControls ({});

    // The combo box and the dev-mode button carry empty names; each slider's name carries its
    // label.
    EXPECT_EQ (visited.joinIntoString (" "),
               "ANA_PROFILE| ANA_DEV_MODE| ANA_DRIVE_DB|Drive (dB) ANA_BIAS|Bias ANA_KNEE|Knee ANA_XFMR_DB|Xfmr dB "
               "ANA_BUMP_DB|Bump dB ANA_BUMP_HZ|Bump Hz ANA_LPF_HZ|LPF Hz ANA_NOISE_DB|Noise dB ANA_FB_DRIVE|FB dB");

    // The text box shows the parameter's own value text and the row's unit.
    const struct { const char* id; const char* suffix; } units[] = {
        { ids::ANA_DRIVE_DB, " dB" }, { ids::ANA_BIAS, "" },         { ids::ANA_XFMR_DB, "" },
        { ids::ANA_BUMP_HZ, " Hz" },  { ids::ANA_NOISE_DB, " dB" },
    };

    // Bias and Xfmr get no suffix, even though Xfmr's name ends in dB.
    for (const auto& u : units)
    {
        auto* parameter = processor.parameterTree.getParameter (u.id);
        auto& s = slider (u.id);
        EXPECT_EQ (s.getTextFromValue (s.getValue()), parameter->getCurrentValueAsText() + u.suffix) << u.id;
    }
}

TEST_F (RowFixture, LayoutFollowsTheRowsColumns)
{
    // At 840 wide the top row sits at y 10, 28 tall, and the slider rows at y 64 and 112, with
    // 6-pixel gaps: Drive ends at 10 + 160 = 170 and Bias starts at 176, and the second row's four
    // 200-pixel sliders end at 828.
    row->resized();

    const std::pair<const char*, juce::Rectangle<int>> expected[] = {
        { ids::ANA_PROFILE, { 130, 10, 180, 28 } },    { ids::ANA_DEV_MODE, { 570, 10, 60, 28 } },
        { ids::ANA_DRIVE_DB, { 10, 64, 160, 30 } },    { ids::ANA_BIAS, { 176, 64, 160, 30 } },
        { ids::ANA_KNEE, { 342, 64, 160, 30 } },       { ids::ANA_BUMP_DB, { 508, 64, 180, 30 } },
        { ids::ANA_BUMP_HZ, { 694, 64, 136, 30 } },    { ids::ANA_XFMR_DB, { 10, 112, 200, 30 } },
        { ids::ANA_LPF_HZ, { 216, 112, 200, 30 } },    { ids::ANA_NOISE_DB, { 422, 112, 200, 30 } },
        { ids::ANA_FB_DRIVE, { 628, 112, 200, 30 } },
    };

    for (const auto& [id, bounds] : expected)
        EXPECT_EQ (controls.at (id)->getBounds(), bounds) << id;

    // Buttons are found by type among the row's children, in child order; "Save JSON..." ends at
    // 758 + 72 = 830, 10 pixels from the right edge.
    juce::StringArray buttons;
    for (auto* child : row->getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (child))
            buttons.add (b->getButtonText() + " " + b->getBounds().toString());

    EXPECT_EQ (buttons.joinIntoString (", "), "Copy JSON 642 10 110 28, Save JSON... 758 10 72 28");
}

//==================================================================================================
// Export.

TEST_F (RowFixture, TheJsonTextOfAKnownProfileIsExact)
{
    // Sets the profile parameter and waits for the processor to apply it, taking the low-pass
    // value of 14800 as the sign.
    setParameter (processor, ids::ANA_PROFILE, 2.0f);
    const auto lowPassHz = [this] { return parameterValue (processor, ids::ANA_LPF_HZ); };
    ASSERT_TRUE (runMessagesUntil ([&] { return juce::approximatelyEqual (lowPassHz(), 14800.0f); }));

    EXPECT_EQ (row->buildProfileJson(), juce::String (tapeToConsoleJson));

    // Profile "Off": whole numbers keep one decimal, zero included.
    processor.applyAnalogProfile (0);
    const auto off = row->buildProfileJson();
    EXPECT_TRUE (off.contains ("\"profile_index\": 2,\r\n  \"dev_mode\": false,\r\n  \"drive_db\": 0.0,\r\n")) << off;
    EXPECT_TRUE (off.contains ("\"lpf_hz\": 20000.0,\r\n  \"noise_db\": -90.0,\r\n  \"fb_drive_db\": 0.0\r\n}")) << off;
}

TEST_F (RowFixture, CopyAndSaveGiveTheSameBytesUnderTheNameChosen)
{
    // Applies the profile both directly and through its parameter, then waits for the JSON to
    // match, so copy and save both see the applied values.
    processor.applyAnalogProfile (2);
    setParameter (processor, ids::ANA_PROFILE, 2.0f);
    ASSERT_TRUE (runMessagesUntil ([this] { return row->buildProfileJson() == tapeToConsoleJson; }));

    row->copyJsonToClipboard();
    ASSERT_EQ (clipboard->copied, juce::StringArray (tapeToConsoleJson));

    // ".json" is added only to a name with no extension: another extension or a trailing dot is
    // kept as chosen, and an existing ".json" is not doubled.
    const struct { const char* chosen; const char* written; } names[] = {
        { "profile", "profile.json" },
        { "profile.txt", "profile.txt" },
        { "profile.", "profile." },
        { "Tape.json", "Tape.json" },
    };

    for (const auto& n : names)
    {
        ASSERT_TRUE (row->writeJsonFile (root.folder.getChildFile (n.chosen))) << n.chosen;

        juce::MemoryBlock bytes;
        ASSERT_TRUE (root.folder.getChildFile (n.written).loadFileAsData (bytes)) << n.written;
        EXPECT_EQ (bytes.toString(), juce::String (tapeToConsoleJson)) << n.written;
    }

    EXPECT_FALSE (root.folder.getChildFile ("profile.json.json").exists());
}

TEST_F (RowFixture, TheSaveDialogStartsInTheDocumentsAndItsAnswerIsWritten)
{
    // Checks the request as the scripted chooser received it: title, starting file in the
    // documents folder, pattern and save mode.
    row->launchSaveJsonChooser();

    ASSERT_EQ (choosers->requests.size(), 1u);
    const auto& request = choosers->requests[0].request;
    EXPECT_EQ (request.title, "Save Analog Profile JSON");
    const auto documents = processor.getPluginFolders().documentsFolder;
    EXPECT_EQ (request.initialLocation, documents.getChildFile ("AnalogProfile.json"));
    EXPECT_EQ (request.filePatterns, "*.json");
    EXPECT_EQ (request.mode, ombrel::FileChooserRequest::Mode::save);

    const auto existing = root.folder.getChildFile ("keep.json");
    ASSERT_TRUE (existing.replaceWithText ("mine"));

    // An empty file stands for a cancelled dialog: nothing is written, and writing to an empty
    // file fails.
    ASSERT_TRUE (choosers->answerLast (juce::File())); // cancelled
    EXPECT_EQ (existing.loadFileAsString(), "mine");
    EXPECT_FALSE (row->writeJsonFile (juce::File()));

    // A chosen file that already exists is overwritten without any message box.
    row->launchSaveJsonChooser();
    ASSERT_TRUE (choosers->answerLast (existing));
    EXPECT_EQ (existing.loadFileAsString(), row->buildProfileJson()) << "no overwrite warning: the file is replaced";
    EXPECT_TRUE (messageBoxes->shown.empty());
}

TEST_F (RowFixture, TheDialogIsTheRowsOneAtATimeAndClosesWithIt)
{
    // After two launches in a row the first request is let go and only the second stays open.
    row->launchSaveJsonChooser();
    row->launchSaveJsonChooser();
    ASSERT_EQ (choosers->requests.size(), 2u);
    EXPECT_FALSE (choosers->requests[0].isHeld()) << "a second click replaces the first dialog";
    EXPECT_TRUE (choosers->requests[1].isOpen());

    row.reset();   // the call-out box closed while the dialog was open

    // Destroying the row lets go of its open request, so a late answer is refused and writes
    // nothing.
    ASSERT_FALSE (choosers->requests[1].isHeld()) << "the dialog went with the row";
    const auto target = root.folder.getChildFile ("late.json");
    EXPECT_FALSE (choosers->answerLast (target));
    EXPECT_FALSE (target.exists());
}

TEST_F (RowFixture, AFailedWriteLeavesTheFileAsItWasAndSaysSo)
{
    // The target already holds older text, which a failed write must leave intact.
    const auto target = root.folder.getChildFile ("AnalogProfile.json");
    ASSERT_TRUE (target.replaceWithText ("the user's older profile"));

    {
        // A disk that fills up part way through: the first bytes go out, the rest do not.
        const platformtest::ScopedFileSizeLimit limit (16);
        EXPECT_FALSE (row->writeJsonFile (target));
    }

    // The old text survives and the folder still holds only the target, so the failed write
    // neither truncated it nor left a partial file beside it.
    EXPECT_EQ (target.loadFileAsString(), "the user's older profile");
    EXPECT_EQ (root.folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no).size(), 1)
        << "no temporary file is left behind";

    // A folder that does not exist makes the write fail too.
    EXPECT_FALSE (row->writeJsonFile (root.folder.getChildFile ("missing/AnalogProfile.json")));

    // Chosen in the dialog, the failure is told, with the file the text was meant for.
    row->launchSaveJsonChooser();
    // The dialog's answer gets ".json" added, and the failure message ends with that full path.
    ASSERT_TRUE (choosers->answerLast (root.folder.getChildFile ("missing/Profile")));
    ASSERT_EQ (messageBoxes->shown.size(), 1u);
    EXPECT_EQ (messageBoxes->shown[0].title, "Save Analog Profile Failed");
    EXPECT_TRUE (messageBoxes->shown[0].message.endsWith (
        "\n" + root.folder.getChildFile ("missing/Profile.json").getFullPathName()))
        << messageBoxes->shown[0].message;
}
} // namespace kesui
