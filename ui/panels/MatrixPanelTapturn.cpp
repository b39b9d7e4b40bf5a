// The TAPTURN mode as the panel shows and switches it. The AAX build has its own forms of these
// functions (no Shift latch, no immediate pad refresh) and replaces this file whole.

#include "ui/panels/MatrixPanel.h"
#include "ui/toolkit/CallIfSet.h"

namespace kesui
{
void MatrixPanel::setConstTimePitch (bool on)
{
    const bool wasTapturn = tapturnOn;
    constTimeToggle.setToggleState (on, juce::dontSendNotification);
    tapturnOn = ! on;
    showTapturnLed();

    // The pad colours depend on the mode.
    if (tapturnOn != wasTapturn)
    {
        refreshWidgets();
        repaint();
    }
}

void MatrixPanel::tapturnPressed (const juce::MouseEvent& e)
{
    shiftLatch = e.mods.isShiftDown();
}

void MatrixPanel::tapturnClicked()
{
    // Shift may be let go before the button is: a Shift press counts as well.
    const bool shiftHeld = juce::ModifierKeys::currentModifiers.isShiftDown() || shiftLatch;

    tapturnOn = ! tapturnOn;
    showTapturnLed();
    callIfSet (setPitchConstTime, ! tapturnOn, shiftHeld && tapturnOn);

    shiftLatch = false;
    refreshWidgets();
    repaint();
}
} // namespace kesui
