#include "processor/PluginProcessor.h"

#include "base/StateKeys.h"
#include "base/StateLists.h"

namespace
{
    constexpr int numPads = ombrel::numChannels * ombrel::numTaps;

    // Offsets beyond the longest delay mean nothing to the engine.
    constexpr float maxOffsetMs = 30000.0f;
}

KestrovaDelayAudioProcessor::PitchOffsetLists KestrovaDelayAudioProcessor::parsePitchAndOffsetLists (const juce::ValueTree& state)
{
    namespace keys = ombrel::statekeys;
    namespace lists = ombrel::statelists;

    PitchOffsetLists parsed;
    parsed.channelPitches = lists::parsePitchList<PitchSemitones> (state[keys::channelPitchSemis].toString(),
                                                                   maxChannels);
    parsed.tapPitches = lists::parsePitchList<PitchSemitones> (state[keys::tapPitchSemis].toString(), maxTaps);
    parsed.padOffsets = lists::parseFloats (state[keys::padOffsetsMs].toString(), numPads);
    parseMusicalOffsetLists (state, parsed);
    return parsed;
}

void KestrovaDelayAudioProcessor::applyPitchAndOffsetLists (const PitchOffsetLists& lists)
{
    for (size_t i = 0; i < (size_t) maxChannels && i < lists.channelPitches.size(); ++i)
        channelPitchSemis[i] = juce::jlimit<PitchSemitones> (-24, 24, lists.channelPitches[i]);
    for (size_t i = 0; i < (size_t) maxTaps && i < lists.tapPitches.size(); ++i)
        tapPitchSemis[i] = juce::jlimit<PitchSemitones> (-24, 24, lists.tapPitches[i]);

    for (size_t pad = 0; pad < (size_t) numPads && pad < lists.padOffsets.size(); ++pad)
        padOffsetMs[pad / (size_t) maxTaps][pad % (size_t) maxTaps] =
            juce::jlimit (-maxOffsetMs, maxOffsetMs, lists.padOffsets[pad]);

    applyMusicalOffsetLists (lists);
    publishAllPitches();
}
