/*
 * Connects the editor's knob layers and value overlays to the processor's parameters.
 * BoundParameter holds a parameter pointer and a copy of its range, and converts between knob
 * positions (0..1 over that range) and host values. bindStandardKnob wires drag start, move and
 * end to begin gesture, writeFromPosition and end gesture. It also registers an overlay whose text
 * comes from setValueText and whose typed entry comes from typedEntry. bindChoiceKnob rounds
 * positions to choice steps instead, and the gesture helpers look their parameter up by ID on
 * every call.
 */
#include "ui/editor/EditorBindings.h"

#include "ui/editor/ValueText.h"
#include "ui/toolkit/CallIfSet.h"

namespace kesui
{
BoundParameter BoundParameter::find (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    // A missing ID leaves parameter null and the range at its default; every method below then
    // returns 0 or does nothing.
    BoundParameter bound;
    bound.parameter = parameters.getParameter (id);

    if (bound.parameter != nullptr)
        bound.range = bound.parameter->getNormalisableRange();

    return bound;
}

float BoundParameter::currentPosition() const
{
    if (parameter == nullptr)
        return 0.0f;

    // Goes from the parameter's own normalised value to its plain value, then to a position
    // through the copied range.
    return range.convertTo0to1 (parameter->convertFrom0to1 (parameter->getValue()));
}

void BoundParameter::writeFromPosition (float position, bool snap) const
{
    if (parameter == nullptr)
        return;

    // NaN becomes 0 and anything else is clamped: on a 0..100 range, 1.3 writes 100 and -0.2
    // writes 0.
    auto plain = range.convertFrom0to1 (std::isnan (position) ? 0.0f : juce::jlimit (0.0f, 1.0f, position));

    if (snap)
        plain = range.snapToLegalValue (plain);

    // The plain value goes back through the same copied range to give the normalised value the
    // host is sent.
    parameter->setValueNotifyingHost (range.convertTo0to1 (plain));
}

float BoundParameter::defaultPosition() const
{
    if (parameter == nullptr)
        return 0.0f;

    return range.convertTo0to1 (parameter->convertFrom0to1 (parameter->getDefaultValue()));
}

//==================================================================================================
float choicePosition (const juce::AudioParameterChoice& choice)
{
    const auto n = choice.choices.size();
    // The index is clamped before dividing: with 5 choices, index 2 gives 2 / 4 = 0.5.
    return n < 2 ? 0.0f : (float) juce::jlimit (0, n - 1, choice.getIndex()) / (float) (n - 1);
}

void writeChoiceFromPosition (juce::AudioParameterChoice& choice, float position)
{
    const auto n = choice.choices.size();

    if (n < 1)
        return;

    const auto p = std::isnan (position) ? 0.0f : juce::jlimit (0.0f, 1.0f, position);
    // With 5 choices, position 0.6 gives 4 * 0.6 = 2.4, rounded to index 2 and written as 0.5; a
    // single choice is always written as 0.
    const auto index = juce::jlimit (0, n - 1, (int) std::lround ((float) (n - 1) * p));
    choice.setValueNotifyingHost (n == 1 ? 0.0f : (float) index / (float) (n - 1));
}

//==================================================================================================
void setWithGesture (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float normalised)
{
    // Wraps the single write in a gesture of its own, so a pad press reaches the host as one
    // complete change.
    if (auto* parameter = parameters.getParameter (id))
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (normalised);
        parameter->endChangeGesture();
    }
}

void beginGesture (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    if (auto* parameter = parameters.getParameter (id))
        parameter->beginChangeGesture();
}

void endGesture (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    if (auto* parameter = parameters.getParameter (id))
        parameter->endChangeGesture();
}

//==================================================================================================
void setValueText (ControlOverlayBinding& binding, ValueTextFamily family, const BoundParameter& bound)
{
    // The range, fallback and converter are captured by value, so the texts keep working without
    // the BoundParameter they came from.
    const auto range = bound.range;
    const auto fallback = bound.defaultPosition();
    const auto plain = [range] (float position)
    { return (double) range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, position)); };

    switch (family)
    {
        case ValueTextFamily::positionPercent:
            // This family formats the knob position itself rather than the plain value, so its
            // text does not depend on the range.
            binding.valueToText = [] (float position) { return formatPositionPercent (position); };
            binding.textToValue = [fallback] (const juce::String& text) { return parsePercent (text, fallback); };
            break;

        case ValueTextFamily::gainDb:
            binding.valueToText = [plain] (float position) { return formatGainDb (plain (position)); };
            binding.textToValue = [range, fallback] (const juce::String& text)
            { return parseGainDb (text, range, fallback); };
            break;

        case ValueTextFamily::decayDb:
            binding.valueToText = [plain] (float position) { return formatDecayDb (plain (position)); };
            binding.textToValue = [range, fallback] (const juce::String& text)
            { return parseDecayDb (text, range, fallback); };
            break;

        case ValueTextFamily::frequency:
            binding.valueToText = [plain] (float position) { return formatFrequency (plain (position)); };
            binding.textToValue = [range, fallback] (const juce::String& text)
            { return parseFrequency (text, range, fallback); };
            break;

        case ValueTextFamily::percentOrOff:
            binding.valueToText = [plain] (float position) { return formatPercentOrOff (plain (position)); };
            binding.textToValue = [fallback] (const juce::String& text) { return parsePercent (text, fallback); };
            break;

        case ValueTextFamily::plainDb:
            binding.valueToText = [plain] (float position) { return formatPlainDb (plain (position)); };
            binding.textToValue = [range, fallback] (const juce::String& text)
            { return parsePlainDb (text, range, fallback); };
            break;

        case ValueTextFamily::plainMs:
            binding.valueToText = [plain] (float position) { return formatPlainMs (plain (position)); };
            binding.textToValue = [range, fallback] (const juce::String& text)
            { return parsePlainMs (text, range, fallback); };
            break;

        case ValueTextFamily::pedalPercent:
        // Both pedal families share one parser; only the formatter's ms flag differs between them.
        case ValueTextFamily::pedalMs:
            binding.valueToText = [plain, ms = family == ValueTextFamily::pedalMs] (float position)
            { return formatPedalValue (plain (position), ms); };
            binding.textToValue = [range, fallback] (const juce::String& text)
            { return parsePedalValue (text, range, fallback); };
            break;
    }
}

std::function<void()> typedEntry (const BindingContext& context, const juce::String& overlayId,
                                  const juce::String& parameterId)
{
    auto& overlays = context.overlays;
    auto& parameters = context.parameters;

    // overlays and parameters are references into the editor, so the returned function reads the
    // overlay pointer only when it runs and needs the editor's objects, not the context, to still
    // exist.
    return [&overlays, &parameters, overlayId, parameterId]
    {
        if (overlays != nullptr)
            overlays->onDoubleClick (
                overlayId, [&parameters, parameterId] { beginGesture (parameters, parameterId); },
                [&parameters, parameterId] { endGesture (parameters, parameterId); });
        };
}

void bindChoiceKnob (RotatingImageLayer& knob, juce::AudioProcessorValueTreeState& parameters, const char* parameterId,
                     int& step, std::function<void()> afterStep)
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (parameterId));

    if (choice == nullptr)
        return;

    // count is at least 1, so count - 1 below is never negative.
    const auto count = std::max (choice->choices.size(), 1);

    knob.setOnDragStart ([choice] { choice->beginChangeGesture(); });
    knob.setOnDragEnd ([choice] { choice->endChangeGesture(); });
    knob.setOnValueChange (
        [&knob, &step, choice, count, afterStep = std::move (afterStep)] (double, float position)
        {
        // With 3 choices, position 0.7 gives 2 * 0.7 = 1.4, so step 1 and the knob is put back at
        // 0.5; the knob therefore rests only on choice angles.
        const auto p = std::isnan (position) ? 0.0f : juce::jlimit (0.0f, 1.0f, position);
        const auto newStep = juce::jlimit (0, count - 1, (int) std::lroundf ((float) (count - 1) * p));
        const auto normalised = count < 2 ? 0.0f : (float) newStep / (float) (count - 1);
        knob.setNormalisedValue (normalised);

        // The host is written only when the step changes, so a long drag sends one value per
        // choice crossed, not one per mouse move.
        if (newStep != step)
        {
            step = newStep;
            choice->setValueNotifyingHost (normalised);
            callIfSet (afterStep);
        }
    });

    // Seeding step with the current index means the first move inside a drag writes only when it
    // reaches a different choice.
    step = choice->getIndex();
    knob.setNormalisedValue (choicePosition (*choice));
}

BoundParameter bindStandardKnob (RotatingImageLayer& knob, const BindingContext& context, const StandardKnob& spec)
{
    const auto bound = BoundParameter::find (context.parameters, spec.parameterId);

    // Returned null, so the knob keeps no callbacks and the editor can tell that the parameter was
    // missing.
    if (! bound)
        return bound;

    auto* parameter = bound.parameter;
    const bool snap = spec.snap;
    knob.setOnDragStart ([parameter] { parameter->beginChangeGesture(); });
    // The copy of bound holds the pointer and the range, so each move writes through the range
    // taken at bind time.
    knob.setOnValueChange ([bound, snap] (double, float position) { bound.writeFromPosition (position, snap); });
    knob.setOnDragEnd ([parameter] { parameter->endChangeGesture(); });

    knob.setNormalisedValue (bound.currentPosition());

    const auto& overlays = context.overlays;
    const juce::String overlayId (spec.overlayId);

    // With hover off, no enter or exit callbacks are set, and the overlay appears only through the
    // double-click entry.
    if (spec.hover)
    {
        knob.setOnMouseEnter (
            [&overlays, overlayId]
            {
            if (overlays != nullptr)
                overlays->show (overlayId);
        });
        knob.setOnMouseExit (
            [&overlays, overlayId]
            {
            if (overlays != nullptr)
                overlays->hideIfNoButton (overlayId);
        });
    }

    // The overlay is registered only if a manager exists now; one created later gets no binding
    // for this knob.
    if (overlays != nullptr)
    {
        ControlOverlayBinding binding;
        binding.target = &knob;
        binding.textColour = juce::Colour (spec.textColour);
        binding.getValue = [bound] { return bound.currentPosition(); };
        binding.setValue = [bound, snap] (float position) { bound.writeFromPosition (position, snap); };
        setValueText (binding, spec.text, bound);
        overlays->registerControl (overlayId, binding);
    }

    knob.setOnDoubleClick (typedEntry (context, overlayId, spec.parameterId));

    return bound;
}

void setupKnobLayerImages (RotatingImageLayer& knob, const juce::Image& sticker)
{
    // The same sticker serves as the drawn image and as the image used for hit tests.
    knob.setImageAndRepaint (sticker);
    knob.setSecondImageAndRepaint (sticker);
    knob.setDragSensitivity (knobDragPixelsPerTurn, knobFineDragPixelsPerTurn);
}
} // namespace kesui
