#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"

// The chorus pedal: opened over the main panel by its button, it edits the chorus's spread, delay
// and depth. Its knobs are bound once, to fixed parameters: there is no effect to choose and no
// wave shape to show.

namespace ids = ombrel::ids;

namespace
{
using kesui::Rounding;

// Spread, delay and depth: the delay reads in cyan milliseconds.
const std::array<kesui::StandardKnob, 3> pedalKnobs { {
    { ids::CHORUS_SPREAD_PC, "CHORUS_PEDAL_SPREAD", kesui::overlayGold, kesui::ValueTextFamily::pedalPercent },
    { ids::CHORUS_DELAY_MS, "CHORUS_PEDAL_DELAY", kesui::overlayCyan, kesui::ValueTextFamily::pedalMs },
    { ids::CHORUS_MOD_DEPTH_PC, "CHORUS_PEDAL_DEPTH", kesui::overlayGold, kesui::ValueTextFamily::pedalPercent },
} };

// The body sits further right than the four-effect pedal; the opener stays where it is.
const std::array<kesui::ControlPlacement, 6> pedalPlacements { {
    { { "fxPedalBackground" }, { 1343, 47, 296, 471 }, Rounding::nearestEven },
    { { "pedalSpreadKnob" }, { 1375, 149, 66, 66 }, Rounding::nearestEven },
    { { "pedalDelayKnob" }, { 1541, 149, 66, 66 }, Rounding::nearestEven },
    { { "pedalDepthKnob" }, { 1458, 194, 66, 66 }, Rounding::nearestEven },
    { { "fxPedalCloseButton" }, { 1463, 437, 53, 51 }, Rounding::nearestEven, true },
    { { "fxPedalOpenButton" }, { 1497, 288, 35, 35 }, Rounding::nearestEven, true },
} };
} // namespace

void KestrovaDelayAudioProcessorEditor::buildFxPedal()
{
    loadPedalImages ("Pedal_BG.png");
    addPedalBody();
}

// Each knob is bound once, to its own parameter, and stands at its value from the start.
void KestrovaDelayAudioProcessorEditor::bindPedalControls()
{
    bindPedalOpenAndClose();

    const kesui::BindingContext context { audioProcessor.parameterTree, hoverOverlays };
    const auto knobs = pedalKnobLayers();

    for (size_t k = 0; k < knobs.size(); ++k)
        kesui::bindStandardKnob (*knobs[k], context, pedalKnobs[k]);
}

// The pedal's knobs edit one parameter each: the inventory names it.
void KestrovaDelayAudioProcessorEditor::preferPedalParameters()
{
}

juce::Component* KestrovaDelayAudioProcessorEditor::findPedalControl (const juce::String& name)
{
    const std::pair<const char*, juce::Component*> parts[] {
        { "fxPedalBackground", &fxPedalBackground },   { "fxPedalOpenButton", &fxPedalOpenButton },
        { "fxPedalCloseButton", &fxPedalCloseButton }, { "pedalSpreadKnob", &pedalSpreadKnob },
        { "pedalDelayKnob", &pedalDelayKnob },         { "pedalDepthKnob", &pedalDepthKnob },
    };

    for (const auto& [partName, part] : parts)
        if (name == partName)
            return part;

    return nullptr;
}

// The layout never brings them to the front again: only opening the pedal does.
std::vector<juce::Component*> KestrovaDelayAudioProcessorEditor::openPedalParts()
{
    return { &fxPedalBackground, &pedalSpreadKnob, &pedalDelayKnob, &pedalDepthKnob, &fxPedalCloseButton };
}

// Shown or not, the knobs follow their parameters; the background changes only with the skin.
void KestrovaDelayAudioProcessorEditor::refreshFxPedal()
{
    const auto knobs = pedalKnobLayers();

    for (size_t k = 0; k < knobs.size(); ++k)
        syncPedalKnob (*knobs[k], pedalKnobs[k].parameterId, pedalKnobs[k].overlayId);
}

void KestrovaDelayAudioProcessorEditor::syncPedalKnob (kesui::RotatingImageLayer& knob, const char* parameterId,
                                                       const juce::String& overlayId)
{
    if (hoverOverlays != nullptr)
        hoverOverlays->refresh (overlayId);

    auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (audioProcessor.parameterTree.getParameter (parameterId));

    if (parameter != nullptr && ! knob.isMouseButtonDown())
        knob.setNormalisedValue (parameter->getNormalisableRange().convertTo0to1 (parameter->get()));
}

void KestrovaDelayAudioProcessorEditor::layoutFxPedal (float scale)
{
    for (const auto& placement : pedalPlacements)
        placeRow (placement, scale);

    fxPedalOpenButton.setTransform ({});
    fxPedalCloseButton.setTransform ({});
}

void KestrovaDelayAudioProcessorEditor::reloadPedalImages()
{
    loadPedalImages ("Pedal_BG.png");

    if (pedalBackgroundImage.isValid())
        fxPedalBackground.setImage (pedalBackgroundImage, juce::RectanglePlacement::stretchToFit);

    applyPedalBodyImages();
}
