#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "platform/Clipboard.h"
#include "platform/FileChoosers.h"
#include "platform/MessageBoxes.h"
#include "ui/toolkit/PolledParameterBinding.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class KestrovaDelayAudioProcessor;

namespace kesui
{
/** The analog colouration's development row: the profile choice, the development mode, the nine
    colouration values on sliders, and an export of the current values as JSON text to the
    clipboard or a file. Nothing in the program reads the export back.

    The controls write their parameters in gestures and never listen to them: the owner's refresh
    timer calls refresh(), which shows the parameters' current values. So choosing a profile sets
    ANA_PROFILE, the processor applies that profile's values a moment later on the message thread,
    and the sliders and the toggle follow at the next refresh. The editor shows the row, 840 by
    180 pixels, in a call-out box that owns it; the row's save dialog is the row's own and closes
    when the box does. Message thread only. */
class AnalogDevRow : public juce::Component
{
public:
    /** The platform services the row talks through; any left empty gets the system's own. */
    struct Services
    {
        std::shared_ptr<ombrel::FileChoosers> fileChoosers;
        std::shared_ptr<ombrel::Clipboard> clipboard;
        std::shared_ptr<ombrel::MessageBoxes> messageBoxes;
    };

    static constexpr int numSliders = 9;

    explicit AnalogDevRow (KestrovaDelayAudioProcessor& processor, Services services = {});
    ~AnalogDevRow() override;

    void resized() override;

    /** Shows every parameter's current value in its control, but a slider the user holds. */
    void refresh();

    using ControlVisitor = std::function<void (const juce::String& parameterId, juce::Component& control)>;

    /** Calls the visitor for ANA_PROFILE (the combo box), ANA_DEV_MODE (the toggle) and the nine
        slider parameters in the row's order. Does nothing with an empty visitor. */
    void visitParameterControls (const ControlVisitor& visitor);

    /** The current values as the JSON text of the analog profile export: one property a line,
        CR LF line breaks, no line break after the closing brace. */
    juce::String buildProfileJson() const;

    void copyJsonToClipboard();

    /** Asks for a file to save to ("AnalogProfile.json" in the user's documents folder to begin
        with), closing the dialog asked for before if it is still open; the answer goes to
        writeJsonFile, and a warning naming the file tells the user when that fails. */
    void launchSaveJsonChooser();

    /** Writes the JSON text to the chosen file, adding ".json" to a name without an extension.
        The file is replaced only once the whole text is written and flushed; false when nothing
        was chosen or the write failed, which leaves an existing file as it was. */
    bool writeJsonFile (const juce::File& chosen);

private:
    void showProfileDescription();
    /** The file the JSON text goes to for the chosen one. */
    static juce::File jsonTargetFor (const juce::File& chosen);

    KestrovaDelayAudioProcessor& processor;
    juce::AudioProcessorValueTreeState* parameters = nullptr;
    Services services;

    juce::Label title;
    juce::Label description;
    juce::ComboBox profileBox;
    juce::ToggleButton devToggle;
    juce::TextButton copyJsonButton, saveJsonButton;
    std::array<juce::Slider, numSliders> sliders;
    std::array<juce::Label, numSliders> captions;

    // After the widgets, so they go first.
    std::vector<std::unique_ptr<PolledParameterBinding>> bindings;

    // Last, so the dialog closes before anything its answer would use is gone.
    std::unique_ptr<ombrel::PendingFileChoice> saveDialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnalogDevRow)
};
} // namespace kesui
