#include "ui/editor/PluginEditor.h"

#include "ui/editor/EditorImages.h"
#include "ui/toolkit/HelpHotspotRegistry.h"

// Help mode: the help button and its LED, and the help overlay over the whole editor with one
// hotspot per control. While help mode is on, the matrix dock and the channel strip are open so
// that every control can be pointed at; leaving it puts both back as they were when it began,
// whatever was opened or closed in between.

// The help button's click toggles help mode.
void KestrovaDelayAudioProcessorEditor::bindHelpButton()
{
    helpButton.onClick = [this] { setHelpMode (! helpModeActive); };
}

void KestrovaDelayAudioProcessorEditor::setHelpMode (bool on)
{
    if (on == helpModeActive)
        return;

    // The toggle jumps; the dock slides and the window follows it. An open dock only needs the
    // window's height brought up to date.
    const auto showDock = [this] (bool open)
    {
        if (matrixDockToggle.isOn() == open)
            applyEditorHeight (-1);
        else
            matrixDockToggle.setOn (open, false);
    };

    if (on)
    {
        helpSavedValid = true;
        helpSavedDockOpen = matrixDockToggle.isOn();
        helpSavedStripShown = channelStripShown;

        if (! channelStripShown)
            setChannelStripShown (true);

        showDock (true);
    }
    else if (helpSavedValid)
    {
        if (channelStripShown != helpSavedStripShown)
            setChannelStripShown (helpSavedStripShown);

        showDock (helpSavedDockOpen);
        helpSavedValid = false;
    }

    helpModeActive = on;
    refreshHelpButtonText();
    helpOverlay.setActive (on);
    registerHelpHotspots();

    if (on)
        helpOverlay.toFront (false);

    repaint();
}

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

// Rebuilt from the layout as it is now: the matrix and strip hotspots exist while those panels
// show, the pedal's while the pedal is open. Clicks on the help button pass through the overlay,
// so help mode can be left.
void KestrovaDelayAudioProcessorEditor::registerHelpHotspots()
{
    kesui::HelpHotspotInputs inputs;
    inputs.editorWidth = getWidth();
    inputs.editorHeight = getHeight();
    inputs.helpButtonBounds = helpButton.getBounds();
    inputs.helpModeOn = helpModeActive;
    inputs.fxPedalShown = fxPedalShown;

    inputs.matrixDockVisible = matrixDock.isVisible();
    inputs.matrixDockHeight = matrixDock.getHeight();
    inputs.matrixDockY = matrixDock.getY();
    inputs.matrixChannels = matrixDock.getPanel().getNumChannels();
    inputs.matrixTaps = matrixDock.getPanel().getNumTaps();

    inputs.channelStripVisible = channelStrip.isVisible();
    inputs.channelStripHeight = channelStrip.getHeight();
    inputs.channelStripY = channelStrip.getY();

    kesui::applyHelpHotspots (helpOverlay, inputs);
}
