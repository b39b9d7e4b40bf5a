#include "ui/editor/PluginEditor.h"

#include "ui/panels/AnalogDevRow.h"

// The hidden analog development button and the profile row it opens in a call-out box. The
// button shows (and hides again) on a double click into the empty middle of the LED cloud while
// both gain knobs stand at 4.87 dB; each new editor starts with it hidden.

namespace
{
/** The reveal spot on the design canvas: the middle of the LED cloud, between its top LEDs. */
const juce::Rectangle<int> analogRevealArea { 781, 179, 82, 110 };

constexpr double analogAccessDb = 4.87;
constexpr double analogAccessTolerance = 0.02;

const juce::Point<int> analogDevRowSize { 840, 180 };
} // namespace

void KestrovaDelayAudioProcessorEditor::bindAnalogDevButton()
{
    analogDevButton.onClick = [this] { openAnalogDevRow(); };
}

bool KestrovaDelayAudioProcessorEditor::analogDevRevealTest() const
{
    // The gains themselves: the knobs show them only from the next refresh tick on.
    const auto atAccessValue = [] (const kesui::PolledSliderBinding* binding)
    {
        if (binding == nullptr)
            return false;

        const auto& gain = binding->getParameter();
        return std::abs ((double) gain.convertFrom0to1 (gain.getValue()) - analogAccessDb) <= analogAccessTolerance;
    };

    return atAccessValue (inGainBinding.get()) && atAccessValue (outGainBinding.get());
}

void KestrovaDelayAudioProcessorEditor::mouseDoubleClick (const juce::MouseEvent& e)
{
    // The editor hears the LEDs' double clicks too; only one on the bare panel counts.
    if (e.eventComponent != this)
        return;

    const auto area =
        kesui::scaleDesignRect (kesui::designScale (getWidth()), analogRevealArea, kesui::Rounding::nearestEven);

    if (! area.contains (e.getPosition()) || ! analogDevRevealTest())
        return;

    analogDevButton.setVisible (! analogDevButton.isVisible());

    if (analogDevButton.isVisible())
        analogDevButton.toFront (false);
}

void KestrovaDelayAudioProcessorEditor::openAnalogDevRow()
{
    // The row's save dialog and its warning go through the window's own services.
    const auto& services = presetManager.getServices();
    auto row = std::make_unique<kesui::AnalogDevRow> (
        audioProcessor, kesui::AnalogDevRow::Services { services.fileChoosers, {}, services.messageBoxes });
    row->setSize (analogDevRowSize.x, analogDevRowSize.y);

    // The row's controls answer the host's highlight while the box is open; the bindings go dead
    // with the row.
    row->visitParameterControls ([this] (const juce::String& parameterId, juce::Component& control)
                                 { bindControlToParameter (parameterId, control); });
    refreshAutomationHalos();

    // With the editor as the box's parent, the area to point at is in the editor's coordinates:
    // screen coordinates would put the box off by the window's position. The editor owns the box,
    // so the row and its bindings go with the window (a host may delete the processor right
    // after it).
    analogDevRow = row.get();
    auto& box = analogRowCallout.open (std::move (row), analogDevButton.getBounds(), this, launchCallout);
    box.setDismissalMouseClicksAreAlwaysConsumed (true);
}

void KestrovaDelayAudioProcessorEditor::refreshAnalogDevRow()
{
    if (analogDevRow != nullptr)
        analogDevRow->refresh();
}
