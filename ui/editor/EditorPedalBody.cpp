#include "ui/editor/PluginEditor.h"

#include "ui/editor/EditorImages.h"
#include "ui/toolkit/ThemedImageCache.h"

// What every pedal has: the opener on the main panel, the body, three knobs and the stomp switch
// that closes it. What the pedal edits and shows is in EditorPedal.cpp, which the earlier
// revision, whose pedal is a chorus pedal, swaps.

namespace
{
/** Keeps the stomp switch invisible while it is held down. The press feedback dims a pressed
    button a little after the button has changed its state; JUCE calls a component's mouse
    listeners last-registered first, so this one, registered before the feedback, has the last
    word. */
struct StompVanish final : juce::MouseListener
{
    void mouseDown (const juce::MouseEvent& e) override
    {
        if (auto* stomp = dynamic_cast<juce::Button*> (e.eventComponent); stomp != nullptr && stomp->isDown())
            stomp->setAlpha (0.0f);
    }
};

StompVanish stompVanish;
} // namespace

std::array<kesui::RotatingImageLayer*, 3> KestrovaDelayAudioProcessorEditor::pedalKnobLayers()
{
    return { &pedalSpreadKnob, &pedalDelayKnob, &pedalDepthKnob };
}

void KestrovaDelayAudioProcessorEditor::loadPedalImages (const char* backgroundImageName)
{
    pedalBackgroundImage = kesui::getThemedImage (backgroundImageName);
    pedalKnobImage = kesui::getThemedImage ("Pedal_Knob.png");
    stompImage = kesui::getThemedImage ("Stomp_Button.png");
    pedalOpenImage = kesui::getThemedImage ("ResetButton_Gold.png");
}

void KestrovaDelayAudioProcessorEditor::addPedalBody()
{
    kesui::setButtonFace (fxPedalOpenButton, pedalOpenImage);
    addAndMakeVisible (fxPedalOpenButton);
    fxPedalOpenButton.addMouseListener (&mainUiPress, false);

    // The open pedal lies over controls of the main panel: its body takes every click on it and
    // does nothing with it, so only the pedal's own parts act, never a hidden control beneath.
    fxPedalBackground.setImage (pedalBackgroundImage, juce::RectanglePlacement::stretchToFit);
    addAndMakeVisible (fxPedalBackground);
    fxPedalBackground.setInterceptsMouseClicks (true, false);

    for (auto* knob : pedalKnobLayers())
    {
        kesui::setLayerImage (*knob, pedalKnobImage);
        knob->setNormalisedValue (0.5f);
        addKnobLayer (*knob);
    }

    kesui::setButtonFace (fxPedalCloseButton, stompImage);
    addAndMakeVisible (fxPedalCloseButton);
    fxPedalCloseButton.addMouseListener (&stompVanish, false);
    fxPedalCloseButton.addMouseListener (&mainUiPress, false);
}

void KestrovaDelayAudioProcessorEditor::bindPedalOpenAndClose()
{
    fxPedalOpenButton.onClick = [this] { showFxPedal (true); };

    // The stomp switch vanishes while held down, as if pressed into the pedal.
    fxPedalCloseButton.onStateChange = [this]
    { fxPedalCloseButton.setAlpha (fxPedalCloseButton.getState() == juce::Button::buttonDown ? 0.0f : 1.0f); };
    fxPedalCloseButton.onClick = [this]
    {
        fxPedalCloseButton.setAlpha (1.0f);
        showFxPedal (false);
    };
}

void KestrovaDelayAudioProcessorEditor::showFxPedal (bool show)
{
    fxPedalShown = show;

    for (auto* part : openPedalParts())
        part->setVisible (show);

    fxPedalOpenButton.setVisible (! show);

    // The open pedal lies over the main panel.
    if (show)
        for (auto* part : openPedalParts())
            part->toFront (false);

    registerHelpHotspots();
    repaint();
}

void KestrovaDelayAudioProcessorEditor::applyPedalBodyImages()
{
    for (auto* knob : pedalKnobLayers())
        kesui::setLayerImage (*knob, pedalKnobImage);

    kesui::setButtonFace (fxPedalOpenButton, pedalOpenImage);
    kesui::setButtonFace (fxPedalCloseButton, stompImage);
}
