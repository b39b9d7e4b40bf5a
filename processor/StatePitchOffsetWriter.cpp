#include "processor/PluginProcessor.h"

#include "processor/StateKeys.h"
#include "processor/StateLists.h"

// The pitch and pad-offset lists of the state tree: pitches with two decimals, offsets in
// milliseconds with six, and per pad whether the offset is held in musical steps and how many.
void KestrovaDelayAudioProcessor::writePitchAndOffsetLists (juce::ValueTree& state) const
{
    namespace keys = ombrel::statekeys;
    namespace lists = ombrel::statelists;

    constexpr size_t numPads = (size_t) (maxChannels * maxTaps);
    std::array<float, maxChannels> channelPitches {};
    std::array<float, maxTaps> tapPitches {};
    std::array<float, numPads> offsetsMs {};
    std::array<int, numPads> musicalModes {}, musicalSteps {};

    for (size_t i = 0; i < channelPitches.size(); ++i)
        channelPitches[i] = channelPitchSemis[i];
    for (size_t i = 0; i < tapPitches.size(); ++i)
        tapPitches[i] = tapPitchSemis[i];

    for (size_t channel = 0; channel < (size_t) maxChannels; ++channel)
    {
        for (size_t tap = 0; tap < (size_t) maxTaps; ++tap)
        {
            const auto pad = channel * (size_t) maxTaps + tap;
            offsetsMs[pad] = padOffsetMs[channel][tap];
            musicalModes[pad] = padOffsetMusical[channel][tap] ? 1 : 0;
            musicalSteps[pad] = padOffsetSteps[channel][tap];
        }
    }

    state.setProperty (keys::channelPitchSemis, lists::formatFloats (channelPitches, 2), nullptr);
    state.setProperty (keys::tapPitchSemis, lists::formatFloats (tapPitches, 2), nullptr);
    state.setProperty (keys::padOffsetsMs, lists::formatFloats (offsetsMs, 6), nullptr);
    state.setProperty (keys::padOffsetModes, lists::formatInts (musicalModes), nullptr);
    state.setProperty (keys::padOffsetMusicalSteps, lists::formatInts (musicalSteps), nullptr);
}
