#include "processor/PluginProcessor.h"

#include "base/StateKeys.h"

// This revision keeps pad offsets in milliseconds only: no offset follows the tempo, the musical
// lists of a state saved by the other revision are left unread, and a save never carries them
// (also not when the live state came from such a state).

void KestrovaDelayAudioProcessor::parseMusicalOffsetLists (const juce::ValueTree&, PitchOffsetLists&)
{
}

ombrel::PadOffset KestrovaDelayAudioProcessor::withMusicalOffset (const PitchOffsetLists&, size_t,
                                                                  ombrel::PadOffset offset)
{
    return ombrel::PadOffset::milliseconds (offset.ms);
}

void KestrovaDelayAudioProcessor::writeMusicalOffsetLists (juce::ValueTree& state, const PadOffsetTable&)
{
    state.removeProperty (ombrel::statekeys::padOffsetModes, nullptr);
    state.removeProperty (ombrel::statekeys::padOffsetMusicalSteps, nullptr);
}
