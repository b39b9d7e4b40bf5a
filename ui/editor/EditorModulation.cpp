#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/ValueText.h"

#include <memory>

// The two modulation slots: FX 1 (mod or chorus) and FX 2 (tremolo or vibrato), their selectors,
// rates (free or synced) and depths. Each slot has a concentric knob: the outer ring sets the rate
// and the inner knob the depth of the effect its selector names. The refresh timer moves the
// knobs and LEDs.

namespace ids = ombrel::ids;

namespace
{
/** How an overlay writes one side's value. */
enum class SlotText
{
    modRate,
    chorusRate,
    slowRate, // tremolo or vibrato running free
    depth
};

/** What a slot knob edits for one position of its selector: a float parameter, and for the slot-2
    rate the note division that replaces it while the effect follows the tempo. */
struct SlotSide
{
    juce::AudioParameterFloat* value = nullptr;
    juce::AudioParameterChoice* division = nullptr;
    juce::String overlayId;
    std::function<bool()> synced;

    bool isSynced() const { return division != nullptr && synced(); }
};

/** A knob of a slot. It edits the side its selector names when the mouse goes down and keeps that
    side until it is let go, so each drag is one gesture on the parameters it began with. The two
    sides share one linear range. */
struct SlotKnob
{
    const std::atomic<float>* selector = nullptr;
    std::array<SlotSide, 2> sides; // selector off, on
    juce::NormalisableRange<float> range;
    const SlotSide* held = nullptr;
    juce::String shownOverlayId; // what the pointer opened: the host may flip the selector under it

    const SlotSide& active() const { return sides[selector->load() >= 0.5f ? 1 : 0]; }
    const SlotSide& current() const { return held != nullptr ? *held : active(); }
};

/** One knob: its parameters with the selector off and on (the divisions only for the slot-2
    rate), the overlays of the two sides and how they write their values. */
struct SlotKnobSpec
{
    const char* selectorId;
    std::array<const char*, 2> valueIds;
    std::array<const char*, 2> divisionIds;
    std::array<const char*, 2> overlayIds;
    std::array<SlotText, 2> texts;
};

const std::array<SlotKnobSpec, 4> slotKnobs { {
    { ids::FXSEL1,
      { ids::MOD_RATE_HZ, ids::CHORUS_RATE_HZ },
      {},
      { "MOD_RATE", "CHORUS_RATE" },
      { SlotText::modRate, SlotText::chorusRate } },
    { ids::FXSEL1,
      { ids::MOD_DEPTH_PC, ids::CHORUS_DEPTH_PC },
      {},
      { "MOD_DEPTH", "CHORUS_DEPTH" },
      { SlotText::depth, SlotText::depth } },
    { ids::FXSEL2,
      { ids::TREM_RATE_HZ, ids::VIB_RATE_HZ },
      { ids::TREM_DIV, ids::VIB_DIV },
      { "TREM_RATE", "VIB_RATE" },
      { SlotText::slowRate, SlotText::slowRate } },
    { ids::FXSEL2,
      { ids::TREM_DEPTH_PC, ids::VIB_DEPTH_PC },
      {},
      { "TREM_DEPTH", "VIB_DEPTH" },
      { SlotText::depth, SlotText::depth } },
} };

float positionOf (const SlotSide& side, const juce::NormalisableRange<float>& range)
{
    return side.isSynced() ? kesui::choicePosition (*side.division) : range.convertTo0to1 (side.value->get());
}

/** The name of the division a position points at, as the knob would choose it. */
juce::String divisionNameAt (const juce::AudioParameterChoice& division, float position)
{
    const auto n = division.choices.size();

    if (n <= 0)
        return {};

    const auto p = std::isnan (position) ? 0.0f : juce::jlimit (0.0f, 1.0f, position);
    return division.choices[juce::jlimit (0, n - 1, (int) std::lround ((float) (n - 1) * p))];
}

/** The overlay of one side. A synced rate shows its division and takes no typed value. */
kesui::ControlOverlayBinding makeOverlay (const SlotSide& side, SlotText text,
                                          const juce::NormalisableRange<float>& range, juce::Component& target)
{
    const kesui::BoundParameter bound { side.value, range };
    const auto fallback = bound.defaultPosition();

    kesui::ControlOverlayBinding binding;
    binding.target = &target;
    binding.textColour = juce::Colour (text == SlotText::depth ? kesui::overlayGold : kesui::overlayCyan);
    binding.getValue = [side, range] { return positionOf (side, range); };
    binding.setValue = [side, bound] (float v)
    {
        if (! side.isSynced())
            bound.writeFromPosition (v, false);
    };

    if (text == SlotText::depth)
    {
        kesui::setValueText (binding, kesui::ValueTextFamily::percentOrOff, bound);
        return binding;
    }

    const auto format = text == SlotText::modRate ? kesui::formatModRate
        : text == SlotText::chorusRate            ? kesui::formatChorusRate
                                                  : kesui::formatSlowRate;
    const auto parse = text == SlotText::modRate ? kesui::parseModRate
        : text == SlotText::chorusRate           ? kesui::parseChorusRate
                                                 : kesui::parseSlowRate;

    binding.valueToText = [side, format] (float v)
    { return side.isSynced() ? divisionNameAt (*side.division, v) : format (v); };
    binding.textToValue = [parse, fallback] (const juce::String& typed) { return parse (typed, fallback); };
    return binding;
}
} // namespace

// A click flips the slot's effect; the LEDs follow at the next tick.
void KestrovaDelayAudioProcessorEditor::bindModulationSelectors()
{
    for (const auto& [selector, parameterId] :
         { std::pair { &fx1Selector, ids::FXSEL1 }, std::pair { &fx2Selector, ids::FXSEL2 } })
    {
        selector->onClick = [this, parameterId = parameterId]
        {
            if (auto* parameter = audioProcessor.parameterTree.getParameter (parameterId))
                kesui::setWithGesture (audioProcessor.parameterTree, parameterId,
                                       parameter->getValue() < 0.5f ? 1.0f : 0.0f);
        };
    }
}

void KestrovaDelayAudioProcessorEditor::bindModulationKnobs()
{
    auto& parameters = audioProcessor.parameterTree;
    const std::array<kesui::RotatingImageLayer*, 4> knobs { &fx1RateKnob, &fx1DepthKnob, &fx2RateKnob, &fx2DepthKnob };

    for (size_t k = 0; k < knobs.size(); ++k)
    {
        const auto& spec = slotKnobs[k];
        auto& knob = *knobs[k];
        auto slot = std::make_shared<SlotKnob>();
        slot->selector = parameters.getRawParameterValue (spec.selectorId);
        bool complete = slot->selector != nullptr;

        for (size_t i = 0; i < 2; ++i)
        {
            auto& side = slot->sides[i];
            side.value = dynamic_cast<juce::AudioParameterFloat*> (parameters.getParameter (spec.valueIds[i]));
            side.overlayId = spec.overlayIds[i];

            // Only the slot-2 rate has divisions: the tremolo with its selector off, the vibrato on.
            if (spec.divisionIds[i] != nullptr)
            {
                side.division =
                    dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (spec.divisionIds[i]));
                side.synced = i == 0 ? std::function<bool()> ([this] { return isTremoloSynced(); })
                                     : std::function<bool()> ([this] { return isVibratoSynced(); });
            }

            const bool sideComplete =
                side.value != nullptr && (spec.divisionIds[i] == nullptr || side.division != nullptr);
            complete = complete && sideComplete;

            if (sideComplete)
                hoverOverlays->registerControl (
                    side.overlayId, makeOverlay (side, spec.texts[i], side.value->getNormalisableRange(), knob));
        }

        if (! complete)
            continue;

        slot->range = slot->sides[0].value->getNormalisableRange();

        knob.setOnDragStart (
            [slot]
            {
            slot->held = &slot->active();
            slot->held->value->beginChangeGesture();

            if (slot->held->division != nullptr)
                slot->held->division->beginChangeGesture();
        });
        knob.setOnValueChange (
            [slot] (double, float position)
            {
            const auto& side = slot->current();

            if (side.isSynced())
                kesui::writeChoiceFromPosition (*side.division, position);
            else
                kesui::BoundParameter { side.value, slot->range }.writeFromPosition (position, false);
        });
        knob.setOnDragEnd (
            [slot]
            {
            if (const auto* side = std::exchange (slot->held, nullptr))
            {
                side->value->endChangeGesture();

                if (side->division != nullptr)
                    side->division->endChangeGesture();
            }
        });
        knob.setOnMouseEnter (
            [this, slot]
            {
            slot->shownOverlayId = slot->current().overlayId;
            hoverOverlays->show (slot->shownOverlayId);
        });
        knob.setOnMouseExit ([this, slot] { hoverOverlays->hideIfNoButton (slot->shownOverlayId); });

        // A division cannot be typed: a synced rate opens no entry.
        knob.setOnDoubleClick (
            [this, slot]
            {
            const auto& side = slot->active();

            if (! side.isSynced())
                hoverOverlays->onDoubleClick (
                    side.overlayId, [value = side.value] { value->beginChangeGesture(); },
                    [value = side.value] { value->endChangeGesture(); });
        });

        knob.setNormalisedValue (positionOf (slot->active(), slot->range));
    }
}
