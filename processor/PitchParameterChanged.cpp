#include "processor/PluginProcessor.h"

#include "base/ParameterIds.h"
#include "base/StateLists.h"

#include <cmath>

// The pitch families of the parameter listener and the pitch setters. Host automation sets a pitch
// on the audio thread and the editor on the message thread: each store is one word, so the last
// one wins whole.

namespace
{
    template <typename T>
    T clampedPitch (T semitones)
    {
        if constexpr (std::is_floating_point_v<T>)
            semitones = ombrel::statelists::finiteOr (semitones, 0.0f);

        return juce::jlimit<T> (-24, 24, semitones);
    }
}

bool KestrovaDelayAudioProcessor::handlePitchParameterChange (const juce::String& parameterID, float newValue)
{
    auto semis = clampedPitch (newValue);

    // The AAX revision's pitch parameters are whole numbers; a host value between two steps takes
    // the nearer one, halves away from zero.
    if constexpr (std::is_integral_v<PitchSemitones>)
        semis = std::round (semis);

    if (const auto channel = ombrel::familyIndex (parameterID, ombrel::ids::CH_PITCH_SEMI_prefix))
        setChannelPitchSemis (*channel, (PitchSemitones) semis);
    else if (const auto tap = ombrel::familyIndex (parameterID, ombrel::ids::TAP_PITCH_SEMI_prefix))
        setTapPitchSemis (*tap, (PitchSemitones) semis);
    else
        return false;

    return true;
}

void KestrovaDelayAudioProcessor::setChannelPitchSemis (int channel, PitchSemitones semitones)
{
    if (! juce::isPositiveAndBelow (channel, maxChannels))
        return;

    channelPitches[channel] = ombrel::PitchValue::of ((float) clampedPitch (semitones));
    requestUndoCapture();
}

void KestrovaDelayAudioProcessor::setTapPitchSemis (int tap, PitchSemitones semitones)
{
    if (! juce::isPositiveAndBelow (tap, maxTaps))
        return;

    tapPitches[tap] = ombrel::PitchValue::of ((float) clampedPitch (semitones));
    requestUndoCapture();
}
