/*
 * Reads and writes the channel mapping as two integer properties of a state tree, and the user
 * labels as one comma-joined text property per layout key. Reads treat the tree as outside input:
 * missing or non-finite numbers fall back to the defaults. Labels are shortened and stripped of
 * commas before they are stored.
 */
#include "processor/ChannelMappingState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ombrel
{
namespace
{
    /** Stored trees are outside input: a missing or non-finite number reads as the default, and a
        huge one is held in int range before the conversion. */
    int readInt (const juce::ValueTree& state, const char* property, int defaultValue)
    {
        const auto& value = state.getProperty (property);
        // A missing property gives the default before conversion, and a value that cannot become a
        // finite number gives it after.
        const auto number = value.isVoid() ? (double) defaultValue : (double) value;
        if (! std::isfinite (number))
            return defaultValue;

        // The clamp runs in double so that a huge value, such as 1e12, becomes the largest int
        // instead of an undefined conversion.
        return (int) std::clamp (number, (double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max());
    }
}

StoredChannelMapping readChannelMappingFromState (const juce::ValueTree& state)
{
    return { readInt (state, channelMappingStandardProperty, 0), readInt (state, channelLayoutOverrideProperty, -1) };
}

void writeChannelMappingProperties (juce::ValueTree& state, StoredChannelMapping mapping)
{
    state.setProperty (channelMappingStandardProperty, mapping.standard, nullptr);
    state.setProperty (channelLayoutOverrideProperty, mapping.layoutOverride, nullptr);
}

juce::Identifier labelOverridesProperty (const juce::String& layoutKey)
{
    // Each layout key gets its own property, named after the shared prefix, so the label lists of
    // different layouts sit side by side in one tree.
    return juce::String (labelOverridesPropertyPrefix) + layoutKey;
}

juce::StringArray readLabelOverrides (const juce::ValueTree& state, const juce::String& layoutKey)
{
    return juce::StringArray::fromTokens (state.getProperty (labelOverridesProperty (layoutKey)).toString(), ",", "");
}

void writeLabelOverrides (juce::ValueTree& state, const juce::String& layoutKey, const juce::StringArray& labels)
{
    state.setProperty (labelOverridesProperty (layoutKey), labels.joinIntoString (","), nullptr);
}

juce::String makeStoredLabel (const juce::String& text)
{
    // The text is cut to three characters first and then the comma is replaced: "l,rs" becomes
    // "l,r", then "L,R", then "L R".
    return text.substring (0, 3).toUpperCase().replaceCharacter (',', ' ');
}
}
