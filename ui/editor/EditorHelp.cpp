#include "ui/editor/PluginEditor.h"

#include "ui/editor/EditorImages.h"

// Help mode: the help button and its LED, and the help overlay over the whole editor with one
// hotspot per control.

// The help button's click toggles help mode, which also opens the dock and the strip while on.
void KestrovaDelayAudioProcessorEditor::bindHelpButton() {}

void KestrovaDelayAudioProcessorEditor::refreshHelpButtonText()
{
    if (helpModeActive && helpExitImage.isValid())
        kesui::setButtonFace (helpButton, helpExitImage);
    else
        kesui::setButtonFace (helpButton, helpButtonImage);

    helpShownState = helpModeActive;

    if (helpLedOffImage.isValid() && helpLedOnImage.isValid())
        kesui::showLed (helpLed, helpModeActive, helpLedOffImage, helpLedOnImage);

    helpButton.setTooltip (helpModeActive ? "Exit Help!" : "Help!");
    helpButton.repaint();
    helpLed.repaint();
}

void KestrovaDelayAudioProcessorEditor::registerHelpHotspots()
{
    helpOverlay.setBounds (getLocalBounds());

    // Clicks on the help button pass through the overlay, so help mode can be left.
    helpOverlay.setPassThroughArea (helpButton.getBounds().expanded (6));
    helpOverlay.clearHotspots();
    helpOverlay.repaint();

    // The hotspots of the controls, from their design rectangles, come with help mode itself.
}
