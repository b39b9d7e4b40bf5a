#include "processor/PluginProcessor.h"

#include "base/ParameterIds.h"
#include "base/StateLists.h"
#include "processor/MatrixPads.h"
#include "processor/StateApplication.h"

#include <cstring>

namespace
{
    bool isChannel (int index) noexcept { return index >= 0 && index < ombrel::numChannels; }
    bool isTap (int index) noexcept     { return index >= 0 && index < ombrel::numTaps; }

    float clampGainDb (float value) noexcept
    {
        return juce::jlimit (-100.0f, 12.0f, ombrel::statelists::finiteOr (value, 0.0f));
    }
}

// Runs on whichever thread changed the parameter, the audio thread included: it only stores
// values (each whole), never waits for the matrix, and posts the profile message.
void KestrovaDelayAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == ombrel::ids::ANA_PROFILE)
    {
        // A restored state, default preset or undo step carries the analog values that belong
        // with its profile; applying the profile again would overwrite them.
        if (! ombrel::ScopedStateApplication::isActiveFor (this))
            postAnalogProfile (juce::jlimit (0, 5, (int) ombrel::statelists::finiteOr (newValue, 0.0f)));
        return;
    }

    if (const auto channel = ombrel::familyIndex (parameterID, ombrel::ids::CH_GAIN_DB_prefix))
    {
        setChannelGainDb (*channel, newValue);
        return;
    }

    if (const auto tap = ombrel::familyIndex (parameterID, ombrel::ids::TAP_GAIN_DB_prefix))
    {
        setTapGainDb (*tap, newValue);
        return;
    }

    if (handlePitchParameterChange (parameterID, newValue))
        return;

    if (const auto tap = ombrel::familyIndex (parameterID, ombrel::ids::PAD_ON_prefix))
    {
        const auto* infix = ombrel::ids::PAD_ON_channel_infix;
        const auto separator = parameterID.indexOf (infix);
        const auto channel = separator < 0 ? 0
                                           : ombrel::statelists::parseLeadingInt (parameterID.getCharPointer() + separator
                                                                                  + (int) std::strlen (infix));
        setPadChoice (*tap, channel, ombrel::padChoiceOf (newValue));
    }
}

void KestrovaDelayAudioProcessor::setChannelGainDb (int channel, float dB)
{
    if (! isChannel (channel))
        return;

    channelGainDb[channel] = clampGainDb (dB);
    requestUndoCapture();
}

void KestrovaDelayAudioProcessor::setTapGainDb (int tap, float dB)
{
    if (! isTap (tap))
        return;

    tapGainDb[tap] = clampGainDb (dB);
    requestUndoCapture();
}

void KestrovaDelayAudioProcessor::postAnalogProfile (int profileIndex)
{
    const auto generation = storedValuesGeneration.load();

    // Posting allocates, so a change arriving on the audio thread waits for the request timer
    // instead. Each profile sets every analog control, so applying only the latest one ends in
    // the same state as applying them all in order.
    if (! engineRequestTimer.isOnMessageThread())
    {
        analogProfileRequest = ((std::uint64_t) generation << 32) | (std::uint64_t) (profileIndex + 1);
        return;
    }

    analogProfileRequest = 0;   // an older automated choice must not land after this one
    juce::MessageManager::callAsync ([this, alive = aliveToken.watch(), profileIndex, generation]
    {
        if (! alive.expired() && generation == storedValuesGeneration.load())
            applyAnalogProfile (profileIndex);
    });
}

void KestrovaDelayAudioProcessor::storedValuesArriving() noexcept
{
    // A restore on a host's thread and a preset on the message thread may arrive together: each
    // must count.
    storedValuesGeneration.update ([] (std::uint32_t generation) { return generation + 1; });
    analogProfileRequest = 0;
}
