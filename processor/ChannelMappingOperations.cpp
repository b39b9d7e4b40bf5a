#include "processor/PluginProcessor.h"

#include "processor/ChannelMapping.h"

namespace
{
    const juce::AudioChannelSet* outputBusLayout (const juce::AudioProcessor& processor)
    {
        const auto* bus = processor.getBus (false, 0);
        return bus != nullptr ? &bus->getCurrentLayout() : nullptr;
    }
}

int KestrovaDelayAudioProcessor::getChannelOrderStandard() const
{
    return juce::jlimit (0, ombrel::numChannelOrderStandards - 1, channelMappingStandard.load());
}

void KestrovaDelayAudioProcessor::setChannelOrderStandard (int standard)
{
    channelMappingStandard = juce::jlimit (0, ombrel::numChannelOrderStandards - 1, standard);
}

int KestrovaDelayAudioProcessor::getEffectiveChannelOrderStandard() const
{
    return ombrel::effectiveChannelOrderStandard (channelMappingStandard, hostIdentity);
}

int KestrovaDelayAudioProcessor::getChannelLayoutOverride() const
{
    return ombrel::clampLayoutOverride (channelLayoutOverride, getEffectiveChannelOrderStandard());
}

void KestrovaDelayAudioProcessor::setChannelLayoutOverride (int index)
{
    channelLayoutOverride = ombrel::clampLayoutOverride (index, getEffectiveChannelOrderStandard());
}

std::span<const ombrel::ChannelLayoutEntry> KestrovaDelayAudioProcessor::getChannelLayoutTable (int standard)
{
    return ombrel::getBuiltInLayouts (standard);
}

const ombrel::ChannelLayoutEntry* KestrovaDelayAudioProcessor::findActiveChannelLayout() const
{
    return ombrel::findActiveChannelLayout (getEffectiveChannelOrderStandard(), channelLayoutOverride,
                                            getTotalNumOutputChannels());
}

juce::String KestrovaDelayAudioProcessor::getLayoutKey() const
{
    return ombrel::makeLayoutKey (getEffectiveChannelOrderStandard(), findActiveChannelLayout(),
                                  outputBusLayout (*this), getTotalNumOutputChannels());
}

void KestrovaDelayAudioProcessor::updateChannelMapping()
{
    // The inputs are noted before they are read, so a change that lands in between is seen by the
    // next refresh instead of being lost.
    const auto* bus = outputBusLayout (*this);
    mappedInputs.valid = true;
    mappedInputs.totalOutputs = getTotalNumOutputChannels();
    mappedInputs.standard = channelMappingStandard;
    mappedInputs.layoutOverride = channelLayoutOverride;
    mappedInputs.hasOutputBus = bus != nullptr;
    if (bus != nullptr && mappedInputs.outputLayout != *bus)
        mappedInputs.outputLayout = *bus;

    layoutKey = getLayoutKey();
    mappedChannelCount = juce::jlimit (1, maxChannels, mappedInputs.totalOutputs);

    const auto masks = ombrel::buildPositionMasks (bus, mappedChannelCount);
    leftMask = masks.left;
    rightMask = masks.right;
    frontMask = masks.front;
    rearMask = masks.rear;
    earLevelMask = masks.earLevel;
    topMask = masks.top;

    layoutRevision = layoutRevision + 1;
}

bool KestrovaDelayAudioProcessor::refreshChannelMapping()
{
    const auto* bus = outputBusLayout (*this);
    const bool unchanged = mappedInputs.valid
                        && mappedInputs.totalOutputs == getTotalNumOutputChannels()
                        && mappedInputs.standard == channelMappingStandard
                        && mappedInputs.layoutOverride == channelLayoutOverride
                        && mappedInputs.hasOutputBus == (bus != nullptr)
                        && (bus == nullptr || mappedInputs.outputLayout == *bus);
    if (unchanged)
        return false;

    const auto previousKey = layoutKey;
    const auto previousCount = mappedChannelCount.load();
    updateChannelMapping();
    return layoutKey != previousKey || mappedChannelCount != previousCount;
}

juce::StringArray KestrovaDelayAudioProcessor::getChannelNames() const
{
    return ombrel::makeChannelNames (findActiveChannelLayout(), outputBusLayout (*this), getTotalNumOutputChannels());
}

juce::StringArray KestrovaDelayAudioProcessor::getChannelLabelOverrides() const
{
    return ombrel::readLabelOverrides (parameterTree.state, getLayoutKey());
}

void KestrovaDelayAudioProcessor::setChannelLabelOverride (int channel, const juce::String& text)
{
    const auto key = getLayoutKey();
    auto labels = ombrel::readLabelOverrides (parameterTree.state, key);

    const auto channels = getTotalNumOutputChannels();
    if (labels.size() > channels)
        labels.removeRange (channels, labels.size() - channels);
    while (labels.size() < channels)
        labels.add ({});

    if (channel >= 0 && channel < channels)
        labels.set (channel, ombrel::makeStoredLabel (text));

    editStateTree ([&] (juce::ValueTree& state) { ombrel::writeLabelOverrides (state, key, labels); });
    labelRevision = labelRevision + 1;
}

int KestrovaDelayAudioProcessor::getLfeChannelIndex() const
{
    return ombrel::findLfeChannel (findActiveChannelLayout(), outputBusLayout (*this));
}

void KestrovaDelayAudioProcessor::writeChannelMappingToState (juce::ValueTree& state) const
{
    ombrel::writeChannelMappingProperties (state, { getChannelOrderStandard(), getChannelLayoutOverride() });
}

void KestrovaDelayAudioProcessor::applyStoredChannelMapping (ombrel::StoredChannelMapping stored)
{
    channelMappingStandard = juce::jlimit (0, ombrel::numChannelOrderStandards - 1, stored.standard);
    setChannelLayoutOverride (stored.layoutOverride);
}

void KestrovaDelayAudioProcessor::useHostIdentity (const ombrel::HostIdentityProvider& provider)
{
    hostIdentity = provider.identifyHost();
}
