#include "processor/PluginProcessor.h"

#include "base/StateKeys.h"
#include "base/StateLists.h"

// The pitch and pad-offset lists of the state tree: pitches with two decimals (whole numbers in the
// AAX revision), offsets in milliseconds with six, then the musical offsets' own lists.
void KestrovaDelayAudioProcessor::writePitchAndOffsetLists (juce::ValueTree& state) const
{
    namespace keys = ombrel::statekeys;
    namespace lists = ombrel::statelists;

    std::array<PitchSemitones, maxChannels> channelPitches {};
    std::array<PitchSemitones, maxTaps> tapPitches {};
    std::array<float, (size_t) (maxChannels * maxTaps)> offsetsMs {};

    for (size_t i = 0; i < channelPitches.size(); ++i)
        channelPitches[i] = channelPitchSemis[i];
    for (size_t i = 0; i < tapPitches.size(); ++i)
        tapPitches[i] = tapPitchSemis[i];

    for (size_t channel = 0; channel < (size_t) maxChannels; ++channel)
        for (size_t tap = 0; tap < (size_t) maxTaps; ++tap)
            offsetsMs[channel * (size_t) maxTaps + tap] = padOffsetMs[channel][tap];

    state.setProperty (keys::channelPitchSemis, lists::formatPitchList<PitchSemitones> (channelPitches), nullptr);
    state.setProperty (keys::tapPitchSemis, lists::formatPitchList<PitchSemitones> (tapPitches), nullptr);
    state.setProperty (keys::padOffsetsMs, lists::formatFloats (offsetsMs, 6), nullptr);
    writeMusicalOffsetLists (state);
}
