/*
 * Gathers what the Orbelle sequencer needs into one settings value: the gate mode, the group
 * count, the retrace switch, the glide, one group per channel and the speaker-position masks.
 * Every value is clamped or cleaned as it is read, so bad channel indices, group numbers or glide
 * values stay in range. The masks are the ones the channel mapping last built.
 */
#include "processor/PluginProcessor.h"

#include <cmath>

int KestrovaDelayAudioProcessor::getChannelGroup (int channel) const
{
    // A channel outside 0..maxChannels-1 reads the nearest end's group instead of going out of
    // bounds, and the group is held to 0..maxGroups.
    const auto& group = channelGroupParams[(size_t) juce::jlimit (0, maxChannels - 1, channel)];
    return juce::jlimit (0, ombrel::dsp::OrbelleSequencer::maxGroups, group.read (0));
}

int KestrovaDelayAudioProcessor::getOrbelleGroupCount() const
{
    return orbelleGroupCountForIndex (qvldGateCountParam.read (0));
}

int KestrovaDelayAudioProcessor::orbelleGroupCountForIndex (int index)
{
    return ombrel::dsp::OrbelleSequencer::groupCountForIndex (index);
}

ombrel::dsp::OrbelleSequencer::Settings KestrovaDelayAudioProcessor::makeOrbelleSettings() const
{
    ombrel::dsp::OrbelleSequencer::Settings settings;
    settings.mode = fbGateModeParam.read (ombrel::dsp::OrbelleSequencer::custom);
    settings.customGroupCount = getOrbelleGroupCount();
    settings.retrace = qvldRetraceCycleParam.read (false);

    const auto glide = qvldGlideParam.read (0.0f);
    // A NaN or infinite glide becomes 0 %.
    settings.glidePercent = std::isfinite (glide) ? glide : 0.0f;

    for (int channel = 0; channel < maxChannels; ++channel)
        settings.channelGroups[(size_t) channel] = getChannelGroup (channel);

    // The pairs are left/right, front/rear and ear-level/top, taken from the masks that
    // updateChannelMapping rebuilds when the bus changes.
    settings.positions = { { leftMask, rightMask }, { frontMask, rearMask }, { earLevelMask, topMask } };
    return settings;
}
