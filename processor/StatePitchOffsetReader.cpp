/*
 * Reads the channel and tap pitch lists and the pad offset lists from a state tree, then writes
 * them into the processor's stored pitches and offsets. Parsing first builds a plain value, so the
 * tree is read in full before any live value changes; applying then clamps and stores each value.
 */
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
    const auto pitchOf = [] (PitchSemitones semitones)
    { return ombrel::PitchValue::of ((float) juce::jlimit<PitchSemitones> (-24, 24, semitones)); };

    // A shorter list leaves the remaining channels as they were; a longer one is cut at
    // maxChannels.
    for (size_t i = 0; i < (size_t) maxChannels && i < lists.channelPitches.size(); ++i)
        channelPitches[i] = pitchOf (lists.channelPitches[i]);
    for (size_t i = 0; i < (size_t) maxTaps && i < lists.tapPitches.size(); ++i)
        tapPitches[i] = pitchOf (lists.tapPitches[i]);

    // Each pad's offset is put together from both kinds of list, then stored once.
    for (size_t pad = 0; pad < (size_t) numPads; ++pad)
    {
        // Pads run channel by channel: with, say, 4 taps, pad 9 is channel 2, tap 1.
        auto& stored = padOffsets[pad / (size_t) maxTaps][pad % (size_t) maxTaps];
        // Starts from the current offset, so fields that a list lacks keep their values.
        auto offset = stored.load();

        if (pad < lists.padOffsets.size())
            offset.ms = juce::jlimit (-maxOffsetMs, maxOffsetMs, lists.padOffsets[pad]);

        stored = withMusicalOffset (lists, pad, offset);
    }
}
