#include "processor/PluginProcessor.h"

#include "processor/ParameterIds.h"
#include "processor/StateLists.h"

#include <cmath>
#include <iterator>

// Pitches are kept as fractional semitones; the audio thread reads the atomic copies, each ratio
// written together with its semitones.
bool KestrovaDelayAudioProcessor::handlePitchParameterChange (const juce::String& parameterID, float newValue)
{
    const auto semis = juce::jlimit (-24.0f, 24.0f, ombrel::statelists::finiteOr (newValue, 0.0f));

    auto store = [this, semis] (auto& semitones, auto& semitonesAtomic, auto& ratioAtomic, int index)
    {
        if (index < 0 || index >= (int) std::size (semitones))
            return;

        semitones[index] = semis;
        semitonesAtomic[(size_t) index].exchange (semis);
        ratioAtomic[(size_t) index].exchange (std::exp2 (semis * (1.0f / 12.0f)));
        requestUndoCapture();
    };

    if (const auto channel = ombrel::familyIndex (parameterID, ombrel::ids::CH_PITCH_SEMI_prefix))
        store (channelPitchSemis, channelPitchSemisAtomic, channelPitchRatioAtomic, *channel);
    else if (const auto tap = ombrel::familyIndex (parameterID, ombrel::ids::TAP_PITCH_SEMI_prefix))
        store (tapPitchSemis, tapPitchSemisAtomic, tapPitchRatioAtomic, *tap);
    else
        return false;

    return true;
}
