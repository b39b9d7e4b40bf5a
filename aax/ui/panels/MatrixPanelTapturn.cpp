// The TAPTURN mode as the panel shows and switches it, in the earlier revision: Shift counts only
// while held at the click, and a mode set from outside changes the pads at their next repaint.

#include "ui/panels/MatrixPanel.h"
#include "ui/toolkit/CallIfSet.h"

namespace kesui
{
void MatrixPanel::setConstTimePitch (bool on)
{
    constTimeToggle.setToggleState (on, juce::dontSendNotification);
    tapturnOn = ! on;
    showTapturnLed();
}

// A press on the selector does nothing until the click.
void MatrixPanel::tapturnPressed (const juce::MouseEvent&)
{
}

void MatrixPanel::tapturnClicked()
{
    tapturnOn = ! tapturnOn;
    showTapturnLed();
    callIfSet (setPitchConstTime, ! tapturnOn,
               tapturnOn && juce::ModifierKeys::currentModifiers.isShiftDown());

    refreshWidgets();
    repaint();
}
} // namespace kesui
