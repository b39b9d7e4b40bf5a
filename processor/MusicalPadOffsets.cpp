#include "processor/PluginProcessor.h"

#include "base/StateKeys.h"
#include "base/StateLists.h"

// Pad offsets held in musical steps: a sixteenth of a beat each, following the tempo of the last
// block, stored as a mode and a step count per pad beside the milliseconds. The AAX revision has
// no musical offsets; its build compiles its own version of this file in place of it.

namespace
{
    constexpr int numPads = ombrel::numChannels * ombrel::numTaps;

    // A hostile step count must not turn into an offset beyond the longest delay.
    constexpr int maxOffsetSteps = 30000;
}

void KestrovaDelayAudioProcessor::setPadOffsetSteps (int tap, int channel, int steps)
{
    if (! juce::isPositiveAndBelow (tap, maxTaps) || ! juce::isPositiveAndBelow (channel, maxChannels))
        return;

    padOffsetSteps[channel][tap] = steps;
    padOffsetMusical[channel][tap] = true;
    padOffsetMs[channel][tap] = (float) steps * getMusicalStepMs();
    requestUndoCapture();
}

bool KestrovaDelayAudioProcessor::musicalPadOffsetMs (int tap, int channel, float& ms) const
{
    if (padOffsetMusical[channel][tap])
        if (const auto step = getMusicalStepMs(); step > 0.0f)
        {
            ms = (float) padOffsetSteps[channel][tap] * step;
            return true;
        }

    return false;
}

void KestrovaDelayAudioProcessor::forgetMusicalPadOffset (int tap, int channel)
{
    padOffsetMusical[channel][tap] = false;
    padOffsetSteps[channel][tap] = 0;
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

void KestrovaDelayAudioProcessor::applyMusicalOffsetLists (const PitchOffsetLists& lists)
{
    for (size_t pad = 0; pad < (size_t) numPads; ++pad)
    {
        const auto channel = pad / (size_t) maxTaps;
        const auto tap = pad % (size_t) maxTaps;
        const bool musical = pad < lists.musicalModes.size() && pad < lists.musicalSteps.size()
                             && lists.musicalModes[pad] != 0;
        padOffsetMusical[channel][tap] = musical;
        padOffsetSteps[channel][tap] = musical ? juce::jlimit (-maxOffsetSteps, maxOffsetSteps, lists.musicalSteps[pad])
                                               : 0;
    }
}

void KestrovaDelayAudioProcessor::writeMusicalOffsetLists (juce::ValueTree& state) const
{
    namespace keys = ombrel::statekeys;

    std::array<int, (size_t) numPads> modes {}, steps {};
    for (size_t pad = 0; pad < (size_t) numPads; ++pad)
    {
        const auto channel = pad / (size_t) maxTaps;
        const auto tap = pad % (size_t) maxTaps;
        modes[pad] = padOffsetMusical[channel][tap] ? 1 : 0;
        steps[pad] = padOffsetSteps[channel][tap];
    }

    state.setProperty (keys::padOffsetModes, ombrel::statelists::formatInts (modes), nullptr);
    state.setProperty (keys::padOffsetMusicalSteps, ombrel::statelists::formatInts (steps), nullptr);
}
