/*
 * Builds the analog development row and exports its values. One slider table drives every
 * per-slider step: building and binding each slider and caption, the visitor, the layout (by
 * slider index) and the JSON properties, so one index means the same parameter everywhere.
 * Controls are bound once in the constructor through bindPolled, and refresh() polls those
 * bindings to show current values. Export reads the tree's raw values into a JSON object. The
 * object goes either to the clipboard service or, through a file chooser, to writeJsonFile, which
 * adds ".json" if needed and replaces the file, with a warning box on failure.
 */
#include "ui/panels/AnalogDevRow.h"

#include "base/ParameterIds.h"
#include "platform/SafeFileWriter.h"
#include "processor/PluginProcessor.h"

#include <span>

namespace kesui
{
namespace
{
    // One slider's facts: its component name, the caption on the label above it, the parameter it
    // is bound to and visited under, the suffix after its value text, and the property name it
    // gets in the export.
    struct SliderRow
    {
        const char* componentName;
        const char* caption;
        const char* parameterId;
        const char* suffix;
        const char* jsonKey;
    };

    // Entry i is slider i and caption i, and the layout tables below refer to sliders by these
    // indices; the array is sized numSliders, so a tenth entry does not compile.
    constexpr SliderRow analogSliderRows[AnalogDevRow::numSliders] = {
        { "Drive (dB)", "Drive (dB)", ombrel::ids::ANA_DRIVE_DB, " dB", "drive_db" },
        { "Bias", "Bias", ombrel::ids::ANA_BIAS, "", "bias" },
        { "Knee", "Knee", ombrel::ids::ANA_KNEE, "", "knee" },
        { "Xfmr dB", "Transformer Res (dB)", ombrel::ids::ANA_XFMR_DB, "", "Xfmr_db" },
        { "Bump dB", "Head Bump (dB)", ombrel::ids::ANA_BUMP_DB, " dB", "bump_db" },
        { "Bump Hz", "Head Bump (Hz)", ombrel::ids::ANA_BUMP_HZ, " Hz", "bump_hz" },
        { "LPF Hz", "LPF (Hz)", ombrel::ids::ANA_LPF_HZ, " Hz", "lpf_hz" },
        { "Noise dB", "Noise (dBFS)", ombrel::ids::ANA_NOISE_DB, " dB", "noise_db" },
        { "FB dB", "FB Drive (dB)", ombrel::ids::ANA_FB_DRIVE, " dB", "fb_drive_db" },
    };

    // Entry i becomes combo item id i + 1, and its text under the box is entry i of the next
    // table.
    constexpr const char* profileNames[] = { "Off",       "Mastering Tape", "Tape to Console",
                                             "Tube Gear", "FET Gear",       "Velmora Tape-Delay" };

    constexpr const char* profileDescriptions[] = {
        "Bypass Analog Coloration.", "Master to Tape Reel.",      "16-trk Reel thru Classic Console.",
        "Vintage Tube Gear.",        "Vintage Solid-State Gear.", "Kestrova Studios Custom Analog.",
    };

    // The box is filled from profileNames but the description lookup clamps against
    // profileDescriptions, so the two lists must keep the same length.
    static_assert (std::size (profileNames) == std::size (profileDescriptions));

    /** The two slider rows, left to right: slider index and column width. */
    struct Column
    {
        int slider, width;
    };

    // Slider 3 sits in the second row, so rows list indices rather than following table order. The
    // first row asks for 840 pixels plus four 6-pixel gaps, 864 in all. In a 840-wide row the area
    // inside the margins is 820, so the last column (Bump Hz) gets 136 instead of 180. The second
    // row needs 818 and fits.
    constexpr Column firstRow[] = { { 0, 160 }, { 1, 160 }, { 2, 160 }, { 4, 180 }, { 5, 180 } };
    constexpr Column secondRow[] = { { 3, 200 }, { 6, 200 }, { 7, 200 }, { 8, 200 } };

    // Total height asked for: 10 + 28 + 8 + 48 + 48 + 10 = 152 pixels.
    constexpr int margin = 10, headerHeight = 28, headerGap = 8, rowHeight = 48, columnGap = 6, captionHeight = 18;

    // Keeps a given service, or makes a fresh SystemService when the pointer is empty;
    // SystemService must convert to a Service pointer.
    template <typename Service, typename SystemService>
    std::shared_ptr<Service> orSystem (std::shared_ptr<Service> service)
    {
        return service != nullptr ? std::move (service) : std::make_shared<SystemService>();
    }
} // namespace

AnalogDevRow::AnalogDevRow (KestrovaDelayAudioProcessor& processorToUse, Services servicesToUse)
    : processor (processorToUse),
      parameters (&processorToUse.parameterTree),
      services (std::move (servicesToUse))
{
    // Empty services are filled before any control exists, so no later call through services meets
    // a null pointer.
    services.fileChoosers =
        orSystem<ombrel::FileChoosers, ombrel::SystemFileChoosers> (std::move (services.fileChoosers));
    services.clipboard = orSystem<ombrel::Clipboard, ombrel::SystemClipboard> (std::move (services.clipboard));
    services.messageBoxes =
        orSystem<ombrel::MessageBoxes, ombrel::SystemMessageBoxes> (std::move (services.messageBoxes));

    // A parameter the tree lacks leaves its control unbound.
    const auto bind = [this] (const char* id, juce::Component& control)
    {
        // bindPolled gives nothing for a parameter the tree lacks, so bindings holds only live
        // bindings and refresh() skips unbound controls.
        if (auto binding = bindPolled (*parameters, id, control))
            bindings.push_back (std::move (binding));
    };

    title.setText ("Analog Profile", juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (title);

    // Ids start at 1 because a combo box reserves item id 0 for "nothing selected".
    for (int i = 0; i < (int) std::size (profileNames); ++i)
        profileBox.addItem (profileNames[i], i + 1);

    addAndMakeVisible (profileBox);
    description.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (description);

    bind (ombrel::ids::ANA_PROFILE, profileBox);

    profileBox.onChange = [this] { showProfileDescription(); };
    // Called once by hand, since whatever selection the binding made before onChange was set
    // raised no call.
    showProfileDescription();

    devToggle.setButtonText ("Dev");
    addAndMakeVisible (devToggle);

    bind (ombrel::ids::ANA_DEV_MODE, devToggle);

    for (size_t i = 0; i < sliders.size(); ++i)
    {
        const auto& row = analogSliderRows[i];
        auto& slider = sliders[i];
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 68, 20);
        slider.setName (row.componentName);
        addAndMakeVisible (slider);

        bind (row.parameterId, slider);

        captions[i].setText (row.caption, juce::dontSendNotification);
        captions[i].setJustificationType (juce::Justification::centredLeft);
        addAndMakeVisible (captions[i]);

        // After the binding, whose value text it follows.
        slider.setTextValueSuffix (row.suffix);
    }

    copyJsonButton.setButtonText ("Copy JSON");
    saveJsonButton.setButtonText ("Save JSON...");
    addAndMakeVisible (copyJsonButton);
    addAndMakeVisible (saveJsonButton);
    copyJsonButton.onClick = [this] { copyJsonToClipboard(); };
    saveJsonButton.onClick = [this] { launchSaveJsonChooser(); };
}

AnalogDevRow::~AnalogDevRow() = default;

// Each binding copies its parameter's value into its control; controls without a binding keep
// whatever they show.
void AnalogDevRow::refresh()
{
    for (const auto& binding : bindings)
        binding->refresh();
}

void AnalogDevRow::showProfileDescription()
{
    // With nothing selected the index is -1, which the clamp turns into 0, the first description;
    // an index past the end takes the last one.
    const auto index = juce::jlimit (0, (int) std::size (profileDescriptions) - 1, profileBox.getSelectedItemIndex());
    description.setText (profileDescriptions[index], juce::dontSendNotification);
}

// Unbound controls are visited too: the calls depend only on the fixed ids, not on the tree.
void AnalogDevRow::visitParameterControls (const ControlVisitor& visitor)
{
    if (visitor == nullptr)
        return;

    visitor (ombrel::ids::ANA_PROFILE, profileBox);
    visitor (ombrel::ids::ANA_DEV_MODE, devToggle);

    for (size_t i = 0; i < sliders.size(); ++i)
        visitor (analogSliderRows[i].parameterId, sliders[i]);
}

void AnalogDevRow::resized()
{
    // Each cut takes what it asks for or what is left, so a small row squeezes its right end.
    auto area = getLocalBounds().reduced (margin);

    auto header = area.removeFromTop (headerHeight);
    // The header asks for 868 pixels; in an 820-wide area the save button gets 72 of its 120.
    title.setBounds (header.removeFromLeft (120));
    profileBox.setBounds (header.removeFromLeft (180));
    description.setBounds (header.removeFromLeft (260));
    devToggle.setBounds (header.removeFromLeft (60));
    header.removeFromLeft (12);
    copyJsonButton.setBounds (header.removeFromLeft (110));
    header.removeFromLeft (6);
    saveJsonButton.setBounds (header.removeFromLeft (120));

    area.removeFromTop (headerGap);

    // Each column is a caption 18 pixels high over a slider filling the rest, 30 of a 48-pixel
    // row.
    const auto layRow = [this] (juce::Rectangle<int> row, std::span<const Column> columns)
    {
        for (size_t i = 0; i < columns.size(); ++i)
        {
            if (i > 0)
                row.removeFromLeft (columnGap);

            auto column = row.removeFromLeft (columns[i].width);
            captions[(size_t) columns[i].slider].setBounds (column.removeFromTop (captionHeight));
            sliders[(size_t) columns[i].slider].setBounds (column);
        }
    };

    layRow (area.removeFromTop (rowHeight), firstRow);
    layRow (area.removeFromTop (rowHeight), secondRow);
}

//==================================================================================================
// Export.

juce::String AnalogDevRow::buildProfileJson() const
{
    // A parameter missing from the tree exports as 0, so profile 0 and development mode off.
    const auto plain = [this] (const char* id)
    {
        const auto* value = parameters->getRawParameterValue (id);
        return value != nullptr ? value->load() : 0.0f;
    };

    // The var holds a reference count on the object and frees it, so the raw pointer needs no
    // delete.
    auto* object = new juce::DynamicObject();
    const juce::var json (object);

    // The profile is truncated to an int; development mode is true only above 0.5.
    object->setProperty ("profile_index", (int) plain (ombrel::ids::ANA_PROFILE));
    object->setProperty ("dev_mode", plain (ombrel::ids::ANA_DEV_MODE) > 0.5f);

    // Slider properties follow the table's order.
    for (const auto& row : analogSliderRows)
        object->setProperty (row.jsonKey, (double) plain (row.parameterId));

    return juce::JSON::toString (json);
}

void AnalogDevRow::copyJsonToClipboard()
{
    services.clipboard->copyText (buildProfileJson());
}

void AnalogDevRow::launchSaveJsonChooser()
{
    const auto documents = processor.getPluginFolders().documentsFolder;

    ombrel::FileChooserRequest request;
    request.title = "Save Analog Profile JSON";
    request.initialLocation =
        documents.getFullPathName().isEmpty() ? juce::File() : documents.getChildFile ("AnalogProfile.json");
    request.filePatterns = "*.json";
    request.mode = ombrel::FileChooserRequest::Mode::save;

    // The call-out box that owns the row may close while the dialog is open (a click beside
    // it, the window closing): the dialog goes with the row, so an answer always finds the row.
    saveDialog.reset();
    // A cancelled choice arrives as an empty file and does nothing. The warning names
    // jsonTargetFor's file, so the user sees the name with ".json" added.
    const auto saveChosen = [this] (const juce::File& chosen)
    {
        if (chosen != juce::File() && ! writeJsonFile (chosen))
            services.messageBoxes->showWarning ("Save Analog Profile Failed",
                                                "Ombrel Delay could not save the analog profile.\n\nTarget file:\n"
                                                    + jsonTargetFor (chosen).getFullPathName());
    };
    // The handle stays in saveDialog until the next launch or the row's destruction, both of which
    // reset it.
    saveDialog = services.fileChoosers->chooseFile (request, saveChosen);
}

juce::File AnalogDevRow::jsonTargetFor (const juce::File& chosen)
{
    const auto name = chosen.getFileName();
    // Any dot counts as an extension: "take.v2" is kept as it is, while "profile" becomes
    // "profile.json" in the same folder.
    return name.containsChar ('.') ? chosen : chosen.getSiblingFile (name + ".json");
}

bool AnalogDevRow::writeJsonFile (const juce::File& chosen)
{
    // Guards direct callers too, not just the chooser's answer.
    if (chosen == juce::File())
        return false;

    const auto target = jsonTargetFor (chosen);

    // The same bytes as the clipboard's: the JSON writer breaks lines with CR LF already.
    const auto text = buildProfileJson();
    // The byte count excludes the terminating zero, so the file holds exactly the JSON text.
    return ombrel::replaceFileContents (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace kesui
