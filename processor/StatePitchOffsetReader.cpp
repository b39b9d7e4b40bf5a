#include "processor/PluginProcessor.h"

#include "processor/StateKeys.h"
#include "processor/StateLists.h"

#include <cmath>

namespace
{
    constexpr int numPads = ombrel::numChannels * ombrel::numTaps;

    // Offsets beyond the longest delay mean nothing to the engine; a hostile step count must not
    // turn into one either.
    constexpr float maxOffsetMs = 30000.0f;
    constexpr int maxOffsetSteps = 30000;
}

KestrovaDelayAudioProcessor::PitchOffsetLists KestrovaDelayAudioProcessor::parsePitchAndOffsetLists (const juce::ValueTree& state)
{
    namespace keys = ombrel::statekeys;
    namespace lists = ombrel::statelists;

    PitchOffsetLists parsed;
    parsed.channelPitches = lists::parseFloats (state[keys::channelPitchSemis].toString(), maxChannels);
    parsed.tapPitches = lists::parseFloats (state[keys::tapPitchSemis].toString(), maxTaps);
    parsed.padOffsets = lists::parseFloats (state[keys::padOffsetsMs].toString(), numPads);

    // The musical lists only mean something together.
    if (state.hasProperty (keys::padOffsetModes) && state.hasProperty (keys::padOffsetMusicalSteps))
    {
        parsed.musicalModes = lists::parseInts (state[keys::padOffsetModes].toString(), numPads);
        parsed.musicalSteps = lists::parseInts (state[keys::padOffsetMusicalSteps].toString(), numPads);
    }

    return parsed;
}

void KestrovaDelayAudioProcessor::applyPitchAndOffsetLists (const PitchOffsetLists& lists)
{
    for (size_t i = 0; i < (size_t) maxChannels && i < lists.channelPitches.size(); ++i)
        channelPitchSemis[i] = juce::jlimit (-24.0f, 24.0f, lists.channelPitches[i]);
    for (size_t i = 0; i < (size_t) maxTaps && i < lists.tapPitches.size(); ++i)
        tapPitchSemis[i] = juce::jlimit (-24.0f, 24.0f, lists.tapPitches[i]);

    for (size_t pad = 0; pad < (size_t) numPads; ++pad)
    {
        const auto channel = pad / (size_t) maxTaps;
        const auto tap = pad % (size_t) maxTaps;

        if (pad < lists.padOffsets.size())
            padOffsetMs[channel][tap] = juce::jlimit (-maxOffsetMs, maxOffsetMs, lists.padOffsets[pad]);

        const bool musical = pad < lists.musicalModes.size() && pad < lists.musicalSteps.size()
                             && lists.musicalModes[pad] != 0;
        padOffsetMusical[channel][tap] = musical;
        padOffsetSteps[channel][tap] = musical ? juce::jlimit (-maxOffsetSteps, maxOffsetSteps, lists.musicalSteps[pad]) : 0;
    }

    publishAllPitches();
}
