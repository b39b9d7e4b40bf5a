#include "processor/PluginProcessor.h"

#include "base/StateKeys.h"
#include "base/StateLists.h"

// The pitch and pad-offset lists of the state tree: pitches with two decimals (whole numbers in the
// AAX revision), offsets in milliseconds with six, then the musical offsets' own lists.
void KestrovaDelayAudioProcessor::writePitchAndOffsetLists (juce::ValueTree& state) const
{
    namespace keys = ombrel::statekeys;
    namespace lists = ombrel::statelists;

    std::array<PitchSemitones, maxChannels> channelPitchList {};
    std::array<PitchSemitones, maxTaps> tapPitchList {};
    for (size_t i = 0; i < channelPitchList.size(); ++i)
        channelPitchList[i] = getChannelPitchSemis ((int) i);
    for (size_t i = 0; i < tapPitchList.size(); ++i)
        tapPitchList[i] = getTapPitchSemis ((int) i);

    // Each pad's offset read once, so both kinds of list describe the same offset.
    PadOffsetTable offsets {};
    std::array<float, (size_t) (maxChannels * maxTaps)> offsetsMs {};
    for (size_t pad = 0; pad < offsets.size(); ++pad)
    {
        offsets[pad] = padOffsets[pad / (size_t) maxTaps][pad % (size_t) maxTaps].load();
        offsetsMs[pad] = offsets[pad].ms;
    }

    state.setProperty (keys::channelPitchSemis, lists::formatPitchList<PitchSemitones> (channelPitchList), nullptr);
    state.setProperty (keys::tapPitchSemis, lists::formatPitchList<PitchSemitones> (tapPitchList), nullptr);
    state.setProperty (keys::padOffsetsMs, lists::formatFloats (offsetsMs, 6), nullptr);
    writeMusicalOffsetLists (state, offsets);
}
