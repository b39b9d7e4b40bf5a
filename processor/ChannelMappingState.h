#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ombrel
{
/** State-tree properties of the channel mapping. Preset files leave out the first two; the label
    overrides travel with every saved tree. */
inline constexpr const char* channelMappingStandardProperty = "channel_mapping_standard";
inline constexpr const char* channelLayoutOverrideProperty = "channel_layout_override";
inline constexpr const char* labelOverridesPropertyPrefix = "mx_label_overrides_";

/** The standard and the layout override as a state tree stores them. */
struct StoredChannelMapping
{
    int standard = 0;
    int layoutOverride = -1;
};

/** Reads both values as stored; a missing property gives automatic (0, -1). */
StoredChannelMapping readChannelMappingFromState (const juce::ValueTree& state);

/** Sets both properties as given, without an undo manager. */
void writeChannelMappingProperties (juce::ValueTree& state, StoredChannelMapping mapping);

juce::Identifier labelOverridesProperty (const juce::String& layoutKey);

/** The user labels of one layout, one field per channel; empty fields mean no override. */
juce::StringArray readLabelOverrides (const juce::ValueTree& state, const juce::String& layoutKey);
void writeLabelOverrides (juce::ValueTree& state, const juce::String& layoutKey, const juce::StringArray& labels);

/** A label as it is stored: at most three characters, upper case, and no comma, which would
    split the stored list and shift every later channel's label. */
juce::String makeStoredLabel (const juce::String& text);
}
