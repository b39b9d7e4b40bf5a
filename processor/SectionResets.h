#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ombrel
{
/** True when the state tree holds an entry (a direct child whose "id" is the ID) for the
    parameter. */
bool stateHasParameter (const juce::ValueTree& state, const juce::String& parameterId);

/** Sets a float parameter to a plain value inside a change gesture, notifying the host. The value
    is clamped to the parameter's range; a value that is not finite counts as the default.
    Does nothing when the ID names no float parameter. */
void setFloatParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId, float value);

/** The same for a bool parameter. */
void setBoolParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId, bool value);

/** Fixed starting values for the channel-strip sections that a stored state does not know yet. */
void resetDeEsserSection (juce::AudioProcessorValueTreeState& tree);
void resetEqSection (juce::AudioProcessorValueTreeState& tree);
void resetGateSection (juce::AudioProcessorValueTreeState& tree);
void resetChannelStripBypass (juce::AudioProcessorValueTreeState& tree, bool anySectionPresent);

/** Which channel-strip sections a state tree carries, told by each section's bypass entry. */
struct ChannelStripSections
{
    bool strip = false, gate = false, eq = false, deEsser = false;

    static ChannelStripSections of (const juce::ValueTree& state);
};

/** Resets, in the order strip, gate, EQ, de-esser, every section that was missing. */
void resetMissingChannelStripSections (juce::AudioProcessorValueTreeState& tree, const ChannelStripSections& present);
}
