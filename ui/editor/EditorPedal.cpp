/*
 * The pedal's controls own no parameter: the editor's selected-effect index picks one row of a
 * table, and every knob, overlay and wave-button callback looks up its parameter id through that
 * row at the moment it runs. Building loads the images and adds the components, and binding
 * attaches callbacks that resolve ids lazily. On each tick, refreshFxPedal moves the knobs to the
 * current effect's values and swaps the background, the selector states and the wave image. Layout
 * places every part at the given scale and, while the pedal is open, brings it in front of the
 * main panel.
 */
#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/EditorImages.h"
#include "ui/editor/ValueText.h"
#include "ui/toolkit/ThemedImageCache.h"

// The FX pedal: opened over the main panel by its button, it edits the spread, delay (or floor)
// and depth of one of the four modulation effects, chosen by its four selector buttons, and the
// effect's wave shape. The earlier revision of the program has a chorus-only pedal in this place;
// it swaps this file.

namespace ids = ombrel::ids;

namespace
{
using kesui::Rounding;

/** What the pedal shows and edits for each effect: chorus, mod, tremolo, vibrato. */
struct PedalEffect
{
    // Themed image file name, drawn stretched over the pedal body while this effect is selected;
    // if the image is invalid, the previous background stays.
    const char* background;
    // Id of a choice parameter: index 1 shows the triangle image and any other index the sine
    // image, and the wave button toggles it between 0 and 1.
    const char* wave;
    std::array<const char*, 3> knobs; // spread, delay (or floor), depth
};

// Row e belongs to pedalFxButtons[e], so chorus is 0, mod 1, tremolo 2 and vibrato 3; knob slot k
// reads knobs[k] of the selected row.
const std::array<PedalEffect, 4> pedalEffects { {
    { "Pedal_BG_Chorus.png",
      ids::CHORUS_WAVE,
      { ids::CHORUS_SPREAD_PC, ids::CHORUS_DELAY_MS, ids::CHORUS_MOD_DEPTH_PC } },
    { "Pedal_BG_Mod.png", ids::MOD_WAVE, { ids::MOD_SPREAD_PC, ids::MOD_CENTRE_DELAY_MS, ids::MOD_FX_DEPTH_PC } },
    { "Pedal_BG_Tremolo.png", ids::TREM_WAVE, { ids::TREM_SPREAD_PC, ids::TREM_FLOOR_PC, ids::TREM_FX_DEPTH_PC } },
    { "Pedal_BG_Vibrato.png", ids::VIB_WAVE, { ids::VIB_SPREAD_PC, ids::VIB_CENTRE_DELAY_MS, ids::VIB_FX_DEPTH_PC } },
} };

// Indexed by knob slot, in the same order as pedalKnobLayers(). The ids stay fixed whichever
// effect is shown, so each overlay's callbacks look the parameter up again on every call.
constexpr std::array<const char*, 3> pedalOverlayIds { "PEDAL_SPREAD", "PEDAL_DELAY", "PEDAL_DEPTH" };

// Clamping keeps any index inside the table: 7 reads vibrato and -1 reads chorus.
const PedalEffect& effectFor (int index)
{
    return pedalEffects[(size_t) juce::jlimit (0, 3, index)];
}

// Unscaled bounds of each part; layoutFxPedal hands every row to placeRow with the current scale.
const std::array<kesui::ControlPlacement, 7> pedalPlacements { {
    { { "fxPedalBackground" }, { 884, 47, 296, 471 }, Rounding::nearestEven },
    { { "pedalSpreadKnob" }, { 916, 149, 66, 66 }, Rounding::nearestEven },
    { { "pedalDelayKnob" }, { 1082, 149, 66, 66 }, Rounding::nearestEven },
    { { "pedalDepthKnob" }, { 999, 194, 66, 66 }, Rounding::nearestEven },
    { { "fxPedalCloseButton" }, { 1004, 437, 53, 51 }, Rounding::nearestEven, true },
    { { "fxPedalOpenButton" }, { 1497, 288, 35, 35 }, Rounding::nearestEven, true },
    { { "waveImage" }, { 994, 133, 74, 31 }, Rounding::nearestEven },
} };

// Two rectangles per button for placeStickyButton. For the selectors the second is the first moved
// 2 px left and up; for the wave button it is 4 px smaller each way and centred on the same point
// (1053, 176).
const std::array<kesui::StickyPlacement, 5> pedalButtonPlacements { {
    { "pedalFxButtons[0]", { 913, 264, 35, 35 }, { 911, 262, 35, 35 }, Rounding::nearestEven },
    { "pedalFxButtons[1]", { 948, 264, 35, 35 }, { 946, 262, 35, 35 }, Rounding::nearestEven },
    { "pedalFxButtons[2]", { 1092, 264, 35, 35 }, { 1090, 262, 35, 35 }, Rounding::nearestEven },
    { "pedalFxButtons[3]", { 1127, 264, 35, 35 }, { 1125, 262, 35, 35 }, Rounding::nearestEven },
    { "waveButton", { 1043, 167, 20, 18 }, { 1045, 169, 16, 14 }, Rounding::nearestEven },
} };
} // namespace

void KestrovaDelayAudioProcessorEditor::buildFxPedal()
{
    // Starts from the chorus background; refreshPedalGraphics later replaces it with the selected
    // effect's.
    loadPedalImages ("Pedal_BG_Chorus.png");
    sineWaveImage = kesui::getThemedImage ("Sinewave01.png");
    triangleWaveImage = kesui::getThemedImage ("Trianglewave01.png");

    for (size_t i = 0; i < pedalFxButtons.size(); ++i)
    {
        // Buttons 0 and 3 (chorus, vibrato) share one face, and 1 and 2 (mod, tremolo) the other.
        pedalFxButtons[i].setStickyButtonImages (
            kesui::getThemedImage (i == 0 || i == 3 ? "ResetButton_Gold_OrangeDenim.png" : "ResetButton_Cyan.png"));
        addAndMakeVisible (pedalFxButtons[i]);
    }

    waveButton.setStickyButtonImages (kesui::getThemedImage ("Reset_Button.png"));
    addAndMakeVisible (waveButton);
    addImageChild (waveImage);

    addPedalBody();
}

// The open and close buttons, the effect selectors, the wave button and the three knobs, whose
// parameter follows the selected effect at every call.
void KestrovaDelayAudioProcessorEditor::bindPedalControls()
{
    auto& parameters = audioProcessor.parameterTree;

    bindPedalOpenAndClose();

    for (int e = 0; e < (int) pedalFxButtons.size(); ++e)
        pedalFxButtons[(size_t) e].onClick = [this, e]
        {
            // Selecting an effect writes no parameter, only the editor's index. The graphics are
            // redrawn at once, and the knobs jump to the new effect's values at the next
            // refreshFxPedal.
            pedalEffect = e;
            refreshPedalGraphics();
        };

    // The wave id is read at click time, so the click toggles the shown effect's wave: index 0
    // writes 1.0, any other index writes 0.0.
    waveButton.onClick = [this, &parameters]
    {
        const auto* waveId = pedalWaveParameterId();

        if (auto* wave = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (waveId)))
            kesui::setWithGesture (parameters, waveId, wave->getIndex() == 0 ? 1.0f : 0.0f);

        refreshPedalGraphics();
    };

    const auto knobs = pedalKnobLayers();

    // Slot k ties knob k to overlay id k and to the k-th parameter of whichever effect is
    // selected.
    for (int slot = 0; slot < (int) knobs.size(); ++slot)
    {
        bindPedalKnob (*knobs[(size_t) slot], slot);
        bindPedalOverlay (pedalOverlayIds[(size_t) slot], *knobs[(size_t) slot], slot);
    }
}

// A pedal knob is the standard binding on whatever parameter its slot names for the effect shown,
// looked up at every call.
void KestrovaDelayAudioProcessorEditor::bindPedalKnob (kesui::RotatingImageLayer& knob, int slot)
{
    auto& parameters = audioProcessor.parameterTree;
    const juce::String overlayId (pedalOverlayIds[(size_t) slot]);
    // Resolves through pedalParameterIdFor on every call; when the lookup finds nothing, each step
    // below does nothing.
    const auto parameter = [this, &parameters, slot] { return parameters.getParameter (pedalParameterIdFor (slot)); };

    knob.setOnDragStart (
        [parameter]
        {
        if (auto* p = parameter())
            p->beginChangeGesture();
    });
    knob.setOnValueChange (
        [parameter] (double, float position)
        {
        // Writing a value needs a float parameter; the gesture calls accept any parameter.
        if (auto* p = dynamic_cast<juce::AudioParameterFloat*> (parameter()))
            kesui::BoundParameter { p, p->getNormalisableRange() }.writeFromPosition (position, false);
    });
    knob.setOnDragEnd (
        [parameter]
        {
        if (auto* p = parameter())
            p->endChangeGesture();
    });
    knob.setOnMouseEnter ([this, overlayId] { hoverOverlays->show (overlayId); });
    knob.setOnMouseExit ([this, overlayId] { hoverOverlays->hideIfNoButton (overlayId); });
    knob.setOnDoubleClick (
        [this, parameter, overlayId]
        {
        // Typed entry opens only when a parameter resolves. The gesture callbacks capture that
        // pointer, so the typed value's gesture stays on the parameter found at the double-click.
        if (auto* p = parameter())
            hoverOverlays->onDoubleClick (
                overlayId, [p] { p->beginChangeGesture(); }, [p] { p->endChangeGesture(); });
    });
}

// Times read in ms with 2 decimals, the rest in percent with 1.
void KestrovaDelayAudioProcessorEditor::bindPedalOverlay (const juce::String& overlayId,
                                                          kesui::RotatingImageLayer& knob, int slot)
{
    auto& parameters = audioProcessor.parameterTree;
    // Yields the slot's current BoundParameter (empty when missing or not a float) and whether the
    // id's text contains "DELAY", which chooses millisecond formatting.
    const auto bound = [this, &parameters, slot]
    {
        const auto* id = pedalParameterIdFor (slot);
        auto* p = dynamic_cast<juce::AudioParameterFloat*> (parameters.getParameter (id));
        return std::pair { p != nullptr ? kesui::BoundParameter { p, p->getNormalisableRange() }
                                        : kesui::BoundParameter {},
                           juce::String (id).contains ("DELAY") };
    };

    kesui::ControlOverlayBinding binding;
    binding.target = &knob;
    binding.textColour = juce::Colour (kesui::overlayGold);
    binding.getValue = [bound] { return bound().first.currentPosition(); };
    binding.setValue = [bound] (float v) { bound().first.writeFromPosition (v, false); };
    binding.valueToText = [bound] (float v)
    {
        const auto [p, milliseconds] = bound();

        if (! p)
            return juce::String();

        // The position is clamped before conversion, so 1.2 formats the range's top value and -0.3
        // its bottom.
        return kesui::formatPedalValue (p.range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, v)), milliseconds);
    };
    binding.textToValue = [bound] (const juce::String& text)
    {
        const auto p = bound().first;
        // An unparsable entry falls back to the parameter's default position; with no parameter
        // the result is 0.
        return p ? kesui::parsePedalValue (text, p.range, p.defaultPosition()) : 0.0f;
    };
    hoverOverlays->registerControl (overlayId, binding);
}

const char* KestrovaDelayAudioProcessorEditor::pedalParameterIdFor (int knob) const
{
    // The knob index is clamped to 0..2, so an out-of-range slot reads the nearest knob's id.
    return effectFor (pedalEffect).knobs[(size_t) juce::jlimit (0, 2, knob)];
}

const char* KestrovaDelayAudioProcessorEditor::pedalWaveParameterId() const
{
    return effectFor (pedalEffect).wave;
}

// The knobs and the wave button edit the parameters of the effect shown.
void KestrovaDelayAudioProcessorEditor::preferPedalParameters()
{
    // Each call passes a getter rather than an id, so whatever reads it gets the id of the effect
    // selected at that moment.
    preferParameter (pedalSpreadKnob, [this] { return pedalParameterIdFor (0); });
    preferParameter (pedalDelayKnob, [this] { return pedalParameterIdFor (1); });
    preferParameter (pedalDepthKnob, [this] { return pedalParameterIdFor (2); });
    preferParameter (waveButton, [this] { return pedalWaveParameterId(); });
}

juce::Component* KestrovaDelayAudioProcessorEditor::findPedalControl (const juce::String& name)
{
    const std::pair<const char*, juce::Component*> parts[] {
        { "fxPedalBackground", &fxPedalBackground },   { "fxPedalOpenButton", &fxPedalOpenButton },
        { "fxPedalCloseButton", &fxPedalCloseButton }, { "pedalSpreadKnob", &pedalSpreadKnob },
        { "pedalDelayKnob", &pedalDelayKnob },         { "pedalDepthKnob", &pedalDepthKnob },
        { "waveButton", &waveButton },                 { "waveImage", &waveImage },
        { "pedalFxButtons[0]", &pedalFxButtons[0] },   { "pedalFxButtons[1]", &pedalFxButtons[1] },
        { "pedalFxButtons[2]", &pedalFxButtons[2] },   { "pedalFxButtons[3]", &pedalFxButtons[3] },
    };

    // Linear search by name; an unknown name returns null.
    for (const auto& [partName, part] : parts)
        if (name == partName)
            return part;

    return nullptr;
}

std::vector<juce::Component*> KestrovaDelayAudioProcessorEditor::openPedalParts()
{
    // The open button is left out: showFxPedal hides it while these parts show, and shows it again
    // when they hide.
    return { &fxPedalBackground, &pedalSpreadKnob,   &pedalDelayKnob,    &pedalDepthKnob,
             &pedalFxButtons[0], &pedalFxButtons[1], &pedalFxButtons[2], &pedalFxButtons[3],
             &waveButton,        &waveImage,         &fxPedalCloseButton };
}

void KestrovaDelayAudioProcessorEditor::refreshFxPedal()
{
    // Knobs and their overlays first, then the images and selector states.
    syncPedalKnobs();
    refreshPedalGraphics();
}

void KestrovaDelayAudioProcessorEditor::refreshPedalGraphics()
{
    const auto& effect = effectFor (pedalEffect);

    if (const auto background = kesui::getThemedImage (effect.background); background.isValid())
        fxPedalBackground.setImage (background, juce::RectanglePlacement::stretchToFit);

    for (int i = 0; i < (int) pedalFxButtons.size(); ++i)
    {
        // Exactly one selector is marked, and updateBoundsForState moves each button to the bounds
        // of its state.
        pedalFxButtons[(size_t) i].selected = i == pedalEffect;
        pedalFxButtons[(size_t) i].updateBoundsForState();
    }

    const auto* wave = audioProcessor.parameterTree.getRawParameterValue (effect.wave);
    // The raw wave value is rounded, so 1 means triangle; a missing parameter or any other value
    // shows sine.
    const bool triangle = wave != nullptr && juce::roundToInt (wave->load()) == 1;

    if (const auto& waveShape = triangle ? triangleWaveImage : sineWaveImage; waveShape.isValid())
        waveImage.setImage (waveShape, juce::RectanglePlacement::stretchToFit);

    // The wave button looks recessed only while pressed.
    waveButton.selected = false;
    waveButton.updateBoundsForState();
}

void KestrovaDelayAudioProcessorEditor::syncPedalKnobs()
{
    const auto knobs = pedalKnobLayers();

    for (size_t k = 0; k < knobs.size(); ++k)
    {
        // Overlay ids are fixed but their parameter follows the effect, so they are refreshed on
        // every call.
        if (hoverOverlays != nullptr)
            hoverOverlays->refresh (pedalOverlayIds[k]);

        auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (
            audioProcessor.parameterTree.getParameter (pedalParameterIdFor ((int) k)));

        // A knob under the mouse is left alone, so the timer never fights a drag.
        if (parameter != nullptr && ! knobs[k]->isMouseButtonDown())
            knobs[k]->setNormalisedValue (parameter->getNormalisableRange().convertTo0to1 (parameter->get()));
    }
}

void KestrovaDelayAudioProcessorEditor::layoutFxPedal (float scale)
{
    for (const auto& placement : pedalPlacements)
        placeRow (placement, scale);

    for (const auto& placement : pedalButtonPlacements)
        if (auto* button = dynamic_cast<kesui::StickyButtonBase*> (findControl (placement.control)))
            placeStickyButton (*button, placement, scale);

    fxPedalOpenButton.setTransform ({});
    fxPedalCloseButton.setTransform ({});

    // A relayout keeps an open pedal above the main panel's controls.
    if (fxPedalShown)
        for (auto* part : openPedalParts())
            part->toFront (false);
}

void KestrovaDelayAudioProcessorEditor::reloadPedalImages()
{
    // Reloads the images for a new theme. The background reset to chorus is replaced with the
    // selected effect's by refreshPedalGraphics, and applyPedalBodyImages then pushes the new
    // knob, stomp and opener images onto their components.
    loadPedalImages ("Pedal_BG_Chorus.png");
    refreshPedalGraphics();
    applyPedalBodyImages();
}
