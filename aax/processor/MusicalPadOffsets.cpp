#include "processor/PluginProcessor.h"

#include "base/StateKeys.h"

// This revision keeps pad offsets in milliseconds only: no offset follows the tempo, the musical
// lists of a state saved by the other revision are left unread, and a save never carries them
// (also not when the live state came from such a state).

bool KestrovaDelayAudioProcessor::musicalPadOffsetMs (int, int, float&) const
{
    return false;
}

void KestrovaDelayAudioProcessor::forgetMusicalPadOffset (int, int)
{
}

void KestrovaDelayAudioProcessor::parseMusicalOffsetLists (const juce::ValueTree&, PitchOffsetLists&)
{
}

void KestrovaDelayAudioProcessor::applyMusicalOffsetLists (const PitchOffsetLists&)
{
}

void KestrovaDelayAudioProcessor::writeMusicalOffsetLists (juce::ValueTree& state) const
{
    state.removeProperty (ombrel::statekeys::padOffsetModes, nullptr);
    state.removeProperty (ombrel::statekeys::padOffsetMusicalSteps, nullptr);
}
