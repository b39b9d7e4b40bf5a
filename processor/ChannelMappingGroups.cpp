#include "processor/PluginProcessor.h"

#include <cmath>

namespace
{
    /** A parameter's value rounded to an integer, or the fallback when it is missing or not finite. */
    int roundedValue (const std::atomic<float>* raw, int fallback)
    {
        if (raw == nullptr)
            return fallback;

        const auto value = raw->load (std::memory_order_relaxed);
        return std::isfinite (value) ? (int) std::lround (value) : fallback;
    }
}

int KestrovaDelayAudioProcessor::getChannelGroup (int channel) const
{
    const auto* raw = channelGroupParams[(size_t) juce::jlimit (0, maxChannels - 1, channel)];
    return juce::jlimit (0, ombrel::dsp::OrbelleSequencer::maxGroups, roundedValue (raw, 0));
}

int KestrovaDelayAudioProcessor::getOrbelleGroupCount() const
{
    return orbelleGroupCountForIndex (roundedValue (qvldGateCountParam, 0));
}

int KestrovaDelayAudioProcessor::orbelleGroupCountForIndex (int index)
{
    return ombrel::dsp::OrbelleSequencer::groupCountForIndex (index);
}

ombrel::dsp::OrbelleSequencer::Settings KestrovaDelayAudioProcessor::makeOrbelleSettings() const
{
    ombrel::dsp::OrbelleSequencer::Settings settings;
    settings.mode = roundedValue (fbGateModeParam, ombrel::dsp::OrbelleSequencer::custom);
    settings.customGroupCount = getOrbelleGroupCount();
    settings.retrace = qvldRetraceCycleParam != nullptr && qvldRetraceCycleParam->load (std::memory_order_relaxed) > 0.5f;

    const auto glide = qvldGlideParam != nullptr ? qvldGlideParam->load (std::memory_order_relaxed) : 0.0f;
    settings.glidePercent = std::isfinite (glide) ? glide : 0.0f;

    for (int channel = 0; channel < maxChannels; ++channel)
        settings.channelGroups[(size_t) channel] = getChannelGroup (channel);

    settings.positions = { { leftMask, rightMask }, { frontMask, rearMask }, { earLevelMask, topMask } };
    return settings;
}
