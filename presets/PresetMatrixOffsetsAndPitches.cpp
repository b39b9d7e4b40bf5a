#include "presets/PresetManager.h"

#include "processor/PluginProcessor.h"
#include "processor/StateKeys.h"
#include "processor/StateLists.h"

namespace ombrel
{
namespace
{
    constexpr int numPads = ombrel::numChannels * ombrel::numTaps;

    // The longest delay bounds what an offset can mean; a hostile list must not set more.
    constexpr float maxOffsetMs = 30000.0f;
    constexpr int maxOffsetSteps = 30000;

    struct FamilyList
    {
        const juce::Identifier& key;
        juce::String (*idOf) (int index);
        int count;
    };
}

void PresetManager::applyMatrixOffsetsAndPitches (const juce::ValueTree& tree)
{
    namespace keys = ombrel::statekeys;
    namespace lists = ombrel::statelists;

    // Lists run channel by channel, each channel's taps in order.
    if (tree.hasProperty (keys::padOffsetsMs))
    {
        const auto offsets = lists::parseFloats (tree[keys::padOffsetsMs].toString(), numPads);

        for (size_t pad = 0; pad < offsets.size(); ++pad)
            processor.setPadOffsetMs ((int) pad % numTaps, (int) pad / numTaps,
                                      juce::jlimit (-maxOffsetMs, maxOffsetMs, offsets[pad]));
    }

    // The musical lists only mean something together.
    if (tree.hasProperty (keys::padOffsetModes) && tree.hasProperty (keys::padOffsetMusicalSteps))
    {
        const auto modes = lists::parseInts (tree[keys::padOffsetModes].toString(), numPads);
        const auto steps = lists::parseInts (tree[keys::padOffsetMusicalSteps].toString(), numPads);

        for (size_t pad = 0; pad < modes.size() && pad < steps.size(); ++pad)
            if (modes[pad] != 0)
                processor.setPadOffsetSteps ((int) pad % numTaps, (int) pad / numTaps,
                                             juce::jlimit (-maxOffsetSteps, maxOffsetSteps, steps[pad]));
    }

    const FamilyList families[] = {
        { keys::channelGainDb, ids::channelGain, ombrel::numChannels },
        { keys::tapGainDb, ids::tapGain, ombrel::numTaps },
        { keys::channelPitchSemis, ids::channelPitch, ombrel::numChannels },
        { keys::tapPitchSemis, ids::tapPitch, ombrel::numTaps },
    };

    for (const auto& family : families)
    {
        if (! tree.hasProperty (family.key))
            continue;

        const auto values = lists::parseFloats (tree[family.key].toString(), family.count);

        for (size_t i = 0; i < values.size(); ++i)
        {
            auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (parameters.getParameter (family.idOf ((int) i)));
            if (parameter == nullptr)
                continue;

            const auto& range = parameter->getNormalisableRange();
            parameter->setValueNotifyingHost (range.convertTo0to1 (juce::jlimit (range.start, range.end, values[i])));
        }
    }
}
} // namespace ombrel
