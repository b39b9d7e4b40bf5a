#include "processor/PluginProcessor.h"

#include "base/StateKeys.h"
#include "base/StateLists.h"

// Pad offsets held in musical steps: a sixteenth of a beat each, following the tempo of the last
// block, stored as a mode and a step count per pad beside the milliseconds. The AAX revision has
// no musical offsets; its build compiles its own version of this file in place of it.

namespace
{
    constexpr int numPads = ombrel::numChannels * ombrel::numTaps;
}

void KestrovaDelayAudioProcessor::setPadOffsetSteps (int tap, int channel, int steps)
{
    if (! juce::isPositiveAndBelow (tap, maxTaps) || ! juce::isPositiveAndBelow (channel, maxChannels))
        return;

    padOffsets[channel][tap] = ombrel::PadOffset::inSteps (steps, getMusicalStepMs());
    requestUndoCapture();
}

void KestrovaDelayAudioProcessor::parseMusicalOffsetLists (const juce::ValueTree& state, PitchOffsetLists& lists)
{
    namespace keys = ombrel::statekeys;

    // The musical lists only mean something together.
    if (state.hasProperty (keys::padOffsetModes) && state.hasProperty (keys::padOffsetMusicalSteps))
    {
        lists.musicalModes = ombrel::statelists::parseInts (state[keys::padOffsetModes].toString(), numPads);
        lists.musicalSteps = ombrel::statelists::parseInts (state[keys::padOffsetMusicalSteps].toString(), numPads);
    }
}

ombrel::PadOffset KestrovaDelayAudioProcessor::withMusicalOffset (const PitchOffsetLists& lists, size_t pad,
                                                                  ombrel::PadOffset offset)
{
    constexpr auto maxSteps = ombrel::PadOffset::maxSteps;
    offset.musical = pad < lists.musicalModes.size() && pad < lists.musicalSteps.size() && lists.musicalModes[pad] != 0;
    offset.steps = (std::int16_t) (offset.musical ? juce::jlimit (-maxSteps, maxSteps, lists.musicalSteps[pad]) : 0);
    return offset;
}

void KestrovaDelayAudioProcessor::writeMusicalOffsetLists (juce::ValueTree& state, const PadOffsetTable& offsets)
{
    namespace keys = ombrel::statekeys;

    std::array<int, (size_t) numPads> modes {}, steps {};
    for (size_t pad = 0; pad < (size_t) numPads; ++pad)
    {
        modes[pad] = offsets[pad].musical ? 1 : 0;
        steps[pad] = offsets[pad].steps;
    }

    state.setProperty (keys::padOffsetModes, ombrel::statelists::formatInts (modes), nullptr);
    state.setProperty (keys::padOffsetMusicalSteps, ombrel::statelists::formatInts (steps), nullptr);
}
