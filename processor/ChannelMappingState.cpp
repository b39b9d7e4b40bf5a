#include "processor/PluginProcessor.h"

#include "processor/StateKeys.h"

#include <limits>

// The channel-mapping properties of the state tree. The built-in layout tables narrow the
// override to the effective standard's table; until they exist every index is kept.

int KestrovaDelayAudioProcessor::getChannelLayoutOverrideLimit() const
{
    return std::numeric_limits<int>::max() - 1;
}

void KestrovaDelayAudioProcessor::writeChannelMappingToState()
{
    auto& state = parameterTree.state;
    state.setProperty (ombrel::statekeys::channelMappingStandard, juce::jlimit (0, 10, (int) channelMappingStandard), nullptr);
    state.setProperty (ombrel::statekeys::channelLayoutOverride,
                       juce::jlimit (-1, getChannelLayoutOverrideLimit(), (int) channelLayoutOverride), nullptr);
}

void KestrovaDelayAudioProcessor::setChannelLayoutOverride (int overrideIndex)
{
    channelLayoutOverride = juce::jlimit (-1, getChannelLayoutOverrideLimit(), overrideIndex);
    writeChannelMappingToState();
}
