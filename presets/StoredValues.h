#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <unordered_map>

/** Reading parameter values out of stored state trees. */
namespace ombrel::storedvalues
{
/** A stored value as a number; text is read as a decimal number. */
inline double numberOf (const juce::var& value)
{
    return value.isString() ? value.toString().getDoubleValue() : (double) value;
}

/** A plain value as the parameter's 0..1 value, clamped to its range first. */
inline float normalisedFromPlain (const juce::RangedAudioParameter& parameter, double plain)
{
    const auto& range = parameter.getNormalisableRange();
    return parameter.convertTo0to1 ((float) juce::jlimit ((double) range.start, (double) range.end, plain));
}

/** The first entry of each parameter ID among the tree's children, so a tree with very many
    children costs one pass instead of one pass per parameter. */
inline std::unordered_map<juce::String, juce::ValueTree> parameterEntriesOf (const juce::ValueTree& tree)
{
    std::unordered_map<juce::String, juce::ValueTree> entries;
    entries.reserve ((size_t) tree.getNumChildren());

    for (const auto& child : tree)
        if (const auto* id = child.getPropertyPointer ("id"); id != nullptr && id->isString())
            entries.try_emplace (id->toString(), child);

    return entries;
}

/** Sets a parameter inside a change gesture, notifying the host. */
inline void setWithGesture (juce::RangedAudioParameter& parameter, float normalised)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}
}
