#include "processor/PluginProcessor.h"

#include "processor/StateKeys.h"
#include "processor/StateLists.h"

// The pitch and pad-offset lists of the state tree in this revision: pitches as whole numbers and
// offsets in milliseconds with six decimals. There are no musical offsets; the keys of a state
// that arrived from the other revision are taken out, so no save carries them on stale.
void KestrovaDelayAudioProcessor::writePitchAndOffsetLists (juce::ValueTree& state) const
{
    namespace keys = ombrel::statekeys;
    namespace lists = ombrel::statelists;

    std::array<int, maxChannels> channelPitches {};
    std::array<int, maxTaps> tapPitches {};
    std::array<float, (size_t) (maxChannels * maxTaps)> offsetsMs {};

    for (size_t i = 0; i < channelPitches.size(); ++i)
        channelPitches[i] = channelPitchSemis[i];
    for (size_t i = 0; i < tapPitches.size(); ++i)
        tapPitches[i] = tapPitchSemis[i];

    for (size_t channel = 0; channel < (size_t) maxChannels; ++channel)
        for (size_t tap = 0; tap < (size_t) maxTaps; ++tap)
            offsetsMs[channel * (size_t) maxTaps + tap] = padOffsetMs[channel][tap];

    state.setProperty (keys::channelPitchSemis, lists::formatInts (channelPitches), nullptr);
    state.setProperty (keys::tapPitchSemis, lists::formatInts (tapPitches), nullptr);
    state.setProperty (keys::padOffsetsMs, lists::formatFloats (offsetsMs, 6), nullptr);
    state.removeProperty (keys::padOffsetModes, nullptr);
    state.removeProperty (keys::padOffsetMusicalSteps, nullptr);
}
