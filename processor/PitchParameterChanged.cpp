#include "processor/PluginProcessor.h"

#include "processor/ParameterIds.h"
#include "processor/StateLists.h"

#include <cmath>

// Pitches are kept as fractional semitones; the audio thread reads the atomic copies, each ratio
// written together with its semitones.
bool KestrovaDelayAudioProcessor::handlePitchParameterChange (const juce::String& parameterID, float newValue)
{
    const auto semis = juce::jlimit (-24.0f, 24.0f, ombrel::statelists::finiteOr (newValue, 0.0f));
    const auto ratio = std::exp2 (semis * (1.0f / 12.0f));

    if (const auto channel = ombrel::familyIndex (parameterID, "CH_PITCH_SEMI_"))
    {
        if (*channel >= 0 && *channel < maxChannels)
        {
            channelPitchSemis[*channel] = semis;
            channelPitchSemisAtomic[(size_t) *channel].exchange (semis);
            channelPitchRatioAtomic[(size_t) *channel].exchange (ratio);
            requestUndoCapture();
        }
        return true;
    }

    if (const auto tap = ombrel::familyIndex (parameterID, "TAP_PITCH_SEMI_"))
    {
        if (*tap >= 0 && *tap < maxTaps)
        {
            tapPitchSemis[*tap] = semis;
            tapPitchSemisAtomic[(size_t) *tap].exchange (semis);
            tapPitchRatioAtomic[(size_t) *tap].exchange (ratio);
            requestUndoCapture();
        }
        return true;
    }

    return false;
}
