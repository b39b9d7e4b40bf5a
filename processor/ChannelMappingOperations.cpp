/*
 * Keeps the channel-order convention and its layout override together in one stored word, and
 * turns them, with the output bus and the host identity, into the layout in use. That layout gives
 * the layout key, the channel names, the LFE channel and the speaker masks. updateChannelMapping
 * notes its inputs in mappedInputs and republishes the layout identity, the channel count and, on
 * a bus change, the masks, then bumps layoutRevision. refreshChannelMapping is the cheap check in
 * front of it. User labels are stored in the state tree under the current layout key, so each
 * layout keeps its own labels.
 */
#include "processor/PluginProcessor.h"

#include "processor/ChannelMapping.h"

namespace
{
    // Only the first output bus is looked at; with no output bus, callers get null and fall back
    // to the channel count alone.
    const juce::AudioChannelSet* outputBusLayout (const juce::AudioProcessor& processor)
    {
        const auto* bus = processor.getBus (false, 0);
        return bus != nullptr ? &bus->getCurrentLayout() : nullptr;
    }
}

// The convention and the layout chosen for it are one word: the editor and a restore set them, the
// audio thread reads them every block, and a layout index means something only for its
// convention, so each reader works from one reading of both.

int KestrovaDelayAudioProcessor::getChannelOrderStandard() const
{
    // A stored value outside the list reads as the nearest valid convention, so it can always
    // index the names table.
    return juce::jlimit (0, ombrel::numChannelOrderStandards - 1, channelMappingChoice.load().standard);
}

void KestrovaDelayAudioProcessor::setChannelOrderStandard (int standard)
{
    // The lambda receives the current pair and returns it with only the standard replaced. The
    // override is carried over unclamped, which is why getChannelLayoutOverride clamps again on
    // each read.
    channelMappingChoice.update ([standard] (ombrel::StoredChannelMapping choice)
    {
        choice.standard = juce::jlimit (0, ombrel::numChannelOrderStandards - 1, standard);
        return choice;
    });
}

int KestrovaDelayAudioProcessor::getEffectiveChannelOrderStandard() const
{
    return ombrel::effectiveChannelOrderStandard (channelMappingChoice.load().standard, hostIdentity);
}

int KestrovaDelayAudioProcessor::getChannelLayoutOverride() const
{
    // One load, so the override is clamped against the convention of the same reading and not one
    // set in between.
    const auto choice = channelMappingChoice.load();
    return ombrel::clampLayoutOverride (choice.layoutOverride,
                                        ombrel::effectiveChannelOrderStandard (choice.standard, hostIdentity));
}

void KestrovaDelayAudioProcessor::setChannelLayoutOverride (int index)
{
    channelMappingChoice.update ([this, index] (ombrel::StoredChannelMapping choice)
    {
        // The clamp uses the convention in force for this pair, so with the automatic convention
        // the host's table bounds the index.
        choice.layoutOverride = ombrel::clampLayoutOverride (
            index, ombrel::effectiveChannelOrderStandard (choice.standard, hostIdentity));
        return choice;
    });
}

std::span<const ombrel::ChannelLayoutEntry> KestrovaDelayAudioProcessor::getChannelLayoutTable (int standard)
{
    return ombrel::getBuiltInLayouts (standard);
}

const ombrel::ChannelLayoutEntry*
KestrovaDelayAudioProcessor::activeLayoutFor (ombrel::StoredChannelMapping choice) const
{
    // Null when no entry of the convention's table has as many channels as the bus; callers then
    // fall back to the bus's own speakers.
    return ombrel::findActiveChannelLayout (ombrel::effectiveChannelOrderStandard (choice.standard, hostIdentity),
                                            choice.layoutOverride, getTotalNumOutputChannels());
}

const ombrel::ChannelLayoutEntry* KestrovaDelayAudioProcessor::findActiveChannelLayout() const
{
    return activeLayoutFor (channelMappingChoice.load());
}

ombrel::LayoutKeyIdentity KestrovaDelayAudioProcessor::layoutIdentityFor (ombrel::StoredChannelMapping choice) const
{
    // The convention, the layout, the bus and the count all come from the same choice, so the
    // identity never mixes two readings.
    return ombrel::makeLayoutKeyIdentity (ombrel::effectiveChannelOrderStandard (choice.standard, hostIdentity),
                                          activeLayoutFor (choice), outputBusLayout (*this), getTotalNumOutputChannels());
}

juce::String KestrovaDelayAudioProcessor::getLayoutKey() const
{
    return ombrel::makeLayoutKey (layoutIdentityFor (channelMappingChoice.load()));
}

void KestrovaDelayAudioProcessor::updateChannelMapping()
{
    // The inputs are noted before they are read, so a change that lands in between is seen by the
    // next refresh instead of being lost.
    const auto* bus = outputBusLayout (*this);
    const auto choice = channelMappingChoice.load();
    const auto totalOutputs = getTotalNumOutputChannels();
    // Compared before mappedInputs is overwritten below; afterwards the comparison would always
    // match.
    const bool busChanged = ! mappedInputs.sameBus (bus, totalOutputs);
    mappedInputs.valid = true;
    mappedInputs.totalOutputs = totalOutputs;
    mappedInputs.standard = choice.standard;
    mappedInputs.layoutOverride = choice.layoutOverride;
    mappedInputs.hasOutputBus = bus != nullptr;
    // Copied only when it differs, so the common refresh with an unchanged bus leaves the stored
    // set untouched.
    if (bus != nullptr && mappedInputs.outputLayout != *bus)
        mappedInputs.outputLayout = *bus;

    // The audio thread comes here when the convention or its layout changes: nothing on that way
    // allocates. The speaker positions follow the bus alone, which changes with prepareToPlay.
    layoutIdentity = layoutIdentityFor (choice);
    // Zero outputs still maps one channel, and a bus wider than maxChannels maps only the first
    // maxChannels.
    mappedChannelCount = juce::jlimit (1, maxChannels, totalOutputs);

    // The masks depend on the bus alone, so a change of convention or override leaves them as they
    // are.
    if (busChanged)
    {
        const auto masks = ombrel::buildPositionMasks (bus, mappedChannelCount);
        leftMask = masks.left;
        rightMask = masks.right;
        frontMask = masks.front;
        rearMask = masks.rear;
        earLevelMask = masks.earLevel;
        topMask = masks.top;
    }

    // Bumped on every update, even when the identity comes out the same, so readers see that a
    // refresh ran.
    layoutRevision.update ([] (int revision) { return revision + 1; });
}

bool KestrovaDelayAudioProcessor::refreshChannelMapping()
{
    const auto* bus = outputBusLayout (*this);
    const auto choice = channelMappingChoice.load();
    // Nothing is rebuilt when the bus, the count and both stored values match the last inputs
    // noted.
    const bool unchanged = mappedInputs.sameBus (bus, getTotalNumOutputChannels())
                        && mappedInputs.standard == choice.standard
                        && mappedInputs.layoutOverride == choice.layoutOverride;
    if (unchanged)
        return false;

    const auto previousIdentity = layoutIdentity;
    const auto previousCount = mappedChannelCount.load();
    updateChannelMapping();
    // A stored change that resolves to the same layout, such as a new override on a bus no entry
    // fits, updates mappedInputs but returns false.
    return layoutIdentity != previousIdentity || mappedChannelCount != previousCount;
}

juce::StringArray KestrovaDelayAudioProcessor::getChannelNames() const
{
    return ombrel::makeChannelNames (findActiveChannelLayout(), outputBusLayout (*this), getTotalNumOutputChannels());
}

juce::StringArray KestrovaDelayAudioProcessor::getChannelLabelOverrides() const
{
    // The key follows the layout in use, so after a layout change the labels of that layout are
    // shown instead.
    const auto key = getLayoutKey();
    return readStateTree ([&key] (const juce::ValueTree& state) { return ombrel::readLabelOverrides (state, key); });
}

void KestrovaDelayAudioProcessor::setChannelLabelOverride (int channel, const juce::String& text)
{
    const auto key = getLayoutKey();
    const auto channels = getTotalNumOutputChannels();

    // Read and written in one hold of the tree, so a restore cannot land in between and be
    // overwritten with the labels from before it.
    editStateTree ([&] (juce::ValueTree& state)
    {
        auto labels = ombrel::readLabelOverrides (state, key);
        // The list is fitted to the channel count: eight stored labels on a six-channel bus keep
        // the first six, and four are padded with two empty fields.
        if (labels.size() > channels)
            labels.removeRange (channels, labels.size() - channels);
        while (labels.size() < channels)
            labels.add ({});

        // An out-of-range channel changes no label, but the fitted list is still written back and
        // labelRevision still advances.
        if (channel >= 0 && channel < channels)
            labels.set (channel, ombrel::makeStoredLabel (text));

        ombrel::writeLabelOverrides (state, key, labels);
    });
    labelRevision.update ([] (int revision) { return revision + 1; });
}

int KestrovaDelayAudioProcessor::getLfeChannelIndex() const
{
    return ombrel::findLfeChannel (findActiveChannelLayout(), outputBusLayout (*this));
}

void KestrovaDelayAudioProcessor::writeChannelMappingToState (juce::ValueTree& state) const
{
    const auto choice = channelMappingChoice.load();
    // Only clamped values are saved, so a restored state always holds a convention in 0..10 and an
    // override valid for it.
    const auto standard = juce::jlimit (0, ombrel::numChannelOrderStandards - 1, choice.standard);
    const auto effective = ombrel::effectiveChannelOrderStandard (standard, hostIdentity);
    const auto layoutOverride = ombrel::clampLayoutOverride (choice.layoutOverride, effective);
    ombrel::writeChannelMappingProperties (state, { standard, layoutOverride });
}

void KestrovaDelayAudioProcessor::applyStoredChannelMapping (ombrel::StoredChannelMapping stored)
{
    const auto standard = juce::jlimit (0, ombrel::numChannelOrderStandards - 1, stored.standard);
    const auto effective = ombrel::effectiveChannelOrderStandard (standard, hostIdentity);
    // The override is clamped against the host identity known at this moment, so useHostIdentity
    // has to run first for an automatic convention to clamp against the right host.
    channelMappingChoice = { standard, ombrel::clampLayoutOverride (stored.layoutOverride, effective) };
}

void KestrovaDelayAudioProcessor::useHostIdentity (const ombrel::HostIdentityProvider& provider)
{
    // Every later getter that resolves the automatic convention uses this identity.
    hostIdentity = provider.identifyHost();
}
