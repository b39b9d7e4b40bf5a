/*
 * Fills in the channel-strip parameters that a loaded state tree has no entry for.
 * ChannelStripSections::of tells which sections the stored tree knows by looking for each one's
 * bypass entry. resetMissingChannelStripSections then writes a fixed value table for each absent
 * section through applyResetValues. That function passes each entry to setBoolParameter or
 * setFloatParameter according to the live parameter's type. Every write goes through
 * setWithGesture, so each parameter gets its own begin, set and end gesture toward the host.
 */
#include "processor/SectionResets.h"

#include "base/ParameterIds.h"

#include <cmath>
#include <span>

namespace ombrel
{
namespace
{
    struct ResetValue
    {
        const char* id;
        float value;   // plain value; for bool parameters 1 is on and 0 off
    };

    // They differ from the parameter defaults on purpose: a section that a stored state does not
    // know starts bypassed and neutral.
    constexpr ResetValue deEsserReset[] = {
        { ids::DEESS_BYPASS, 1.0f }, { ids::DEESS_FREQ, 6000.0f }, { ids::DEESS_AMOUNT, -20.0f },
        { ids::DEESS_Q, 2.0f },      { ids::DEESS_SHELF, 0.0f },
    };

    constexpr ResetValue eqReset[] = {
        { ids::EQ_BYPASS, 1.0f },
        { ids::EQ_B1_FREQ, 100.0f },  { ids::EQ_B1_GAIN, 0.0f }, { ids::EQ_B1_Q, 0.7f }, { ids::EQ_B1_SHELF, 0.0f },
        { ids::EQ_B2_FREQ, 500.0f },  { ids::EQ_B2_GAIN, 0.0f }, { ids::EQ_B2_Q, 0.7f },
        { ids::EQ_B3_FREQ, 2500.0f }, { ids::EQ_B3_GAIN, 0.0f }, { ids::EQ_B3_Q, 0.7f },
        { ids::EQ_B4_FREQ, 8000.0f }, { ids::EQ_B4_GAIN, 0.0f }, { ids::EQ_B4_Q, 0.7f }, { ids::EQ_B4_SHELF, 0.0f },
    };

    constexpr ResetValue gateReset[] = {
        { ids::GATE_BYPASS, 1.0f },     { ids::GATE_RANGE, 80.0f }, { ids::GATE_THRESHOLD, -50.0f },
        { ids::GATE_RELEASE, 150.0f }, { ids::EXPANDER, 0.0f },    { ids::GATE_FASTATTK, 0.0f },
    };

    // The live parameter's type picks the setter, so a table entry needs no type tag. An ID that
    // names neither a bool nor a float parameter is dropped by setFloatParameter's null check. The
    // 0.5 threshold maps the table's 1 to on and 0 to off.
    void applyResetValues (juce::AudioProcessorValueTreeState& tree, std::span<const ResetValue> values)
    {
        for (const auto& entry : values)
        {
            if (dynamic_cast<juce::AudioParameterBool*> (tree.getParameter (entry.id)) != nullptr)
                setBoolParameter (tree, entry.id, entry.value > 0.5f);
            else
                setFloatParameter (tree, entry.id, entry.value);
        }
    }

    // Takes a normalised 0..1 value, not a plain one; both callers convert before calling.
    void setWithGesture (juce::RangedAudioParameter& parameter, float normalised)
    {
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (normalised);
        parameter.endChangeGesture();
    }
}

bool stateHasParameter (const juce::ValueTree& state, const juce::String& parameterId)
{
    // Only direct children are searched, so an entry nested deeper in the tree counts as missing.
    return state.getChildWithProperty ("id", parameterId).isValid();
}

void setFloatParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId, float value)
{
    auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (tree.getParameter (parameterId));
    if (parameter == nullptr)
        return;

    const auto& range = parameter->getNormalisableRange();
    // A finite value is clamped, so 30000 Hz on a 20..20000 range becomes 20000. NaN or infinity
    // falls back to the default, which is normalised and so is turned into a plain value to match
    // the other branch.
    const auto plain = std::isfinite (value) ? juce::jlimit (range.start, range.end, value)
                                             : range.convertFrom0to1 (static_cast<juce::RangedAudioParameter&> (*parameter).getDefaultValue());

    // The plain value is normalised again because setValueNotifyingHost works on 0..1.
    setWithGesture (*parameter, range.convertTo0to1 (plain));
}

void setBoolParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId, bool value)
{
    if (auto* parameter = dynamic_cast<juce::AudioParameterBool*> (tree.getParameter (parameterId)))
        setWithGesture (*parameter, value ? 1.0f : 0.0f);
}

void resetDeEsserSection (juce::AudioProcessorValueTreeState& tree) { applyResetValues (tree, deEsserReset); }
void resetEqSection (juce::AudioProcessorValueTreeState& tree)      { applyResetValues (tree, eqReset); }
void resetGateSection (juce::AudioProcessorValueTreeState& tree)    { applyResetValues (tree, gateReset); }

void resetChannelStripBypass (juce::AudioProcessorValueTreeState& tree, bool anySectionPresent)
{
    // A state that knows one of the sections came from a version with the strip, so it plays;
    // one that knows none keeps the strip out of the signal.
    setBoolParameter (tree, ids::CHSTRIP_BYPASS, ! anySectionPresent);
}

ChannelStripSections ChannelStripSections::of (const juce::ValueTree& state)
{
    // The brace order follows the field order strip, gate, eq, deEsser.
    return { stateHasParameter (state, ids::CHSTRIP_BYPASS), stateHasParameter (state, ids::GATE_BYPASS),
             stateHasParameter (state, ids::EQ_BYPASS), stateHasParameter (state, ids::DEESS_BYPASS) };
}

void resetMissingChannelStripSections (juce::AudioProcessorValueTreeState& tree, const ChannelStripSections& present)
{
    // The bypass uses the flags as they came from the stored state. A state that knows only the
    // gate leaves the strip playing, while the EQ and de-esser are then reset to bypassed.
    if (! present.strip)
        resetChannelStripBypass (tree, present.gate || present.eq || present.deEsser);
    if (! present.gate)
        resetGateSection (tree);
    if (! present.eq)
        resetEqSection (tree);
    if (! present.deEsser)
        resetDeEsserSection (tree);
}
}
