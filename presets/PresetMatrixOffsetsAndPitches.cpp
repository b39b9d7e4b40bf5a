#include "presets/PresetManager.h"

#include "processor/ParameterLayout.h"
#include "processor/PluginProcessor.h"
#include "processor/StateKeys.h"
#include "processor/StateLists.h"

namespace ombrel
{
namespace
{
    namespace keys = ombrel::statekeys;
    namespace lists = ombrel::statelists;

    constexpr int numPads = ombrel::numChannels * ombrel::numTaps;

    // The longest delay bounds what an offset can mean; a hostile list must not set more.
    constexpr float maxOffsetMs = 30000.0f;

    /** Pitch lists hold decimal numbers; the AAX revision reads each as a whole number (leading
        sign and digits, a fraction dropped), as its pitch parameters are. */
    std::vector<float> readPitchList (const juce::String& text, int count)
    {
        if constexpr (std::is_same_v<PitchParameter, juce::AudioParameterInt>)
        {
            const auto whole = lists::parseWholeNumbers (text, count);
            return { whole.begin(), whole.end() };
        }
        else
        {
            return lists::parseFloats (text, count);
        }
    }

    /** Entry i to the family's parameter i, clamped to its range, sent to the host without a
        gesture; an ID that names no parameter of that kind is skipped. */
    template <typename Parameter>
    void setFamily (juce::AudioProcessorValueTreeState& parameters, juce::String (*idOf) (int),
                    const std::vector<float>& values)
    {
        for (size_t i = 0; i < values.size(); ++i)
        {
            auto* parameter = dynamic_cast<Parameter*> (parameters.getParameter (idOf ((int) i)));
            if (parameter == nullptr)
                continue;

            const auto& range = parameter->getNormalisableRange();
            parameter->setValueNotifyingHost (range.convertTo0to1 (juce::jlimit (range.start, range.end, values[i])));
        }
    }

    struct FamilyList
    {
        const juce::Identifier& key;
        juce::String (*idOf) (int index);
        int count;
        bool pitch;
    };
}

void PresetManager::applyMatrixOffsetsAndPitches (const juce::ValueTree& tree)
{
    // Lists run channel by channel, each channel's taps in order.
    if (tree.hasProperty (keys::padOffsetsMs))
    {
        const auto offsets = lists::parseFloats (tree[keys::padOffsetsMs].toString(), numPads);

        for (size_t pad = 0; pad < offsets.size(); ++pad)
            processor.setPadOffsetMs ((int) pad % numTaps, (int) pad / numTaps,
                                      juce::jlimit (-maxOffsetMs, maxOffsetMs, offsets[pad]));
    }

    applyMusicalPadOffsets (tree);

    const FamilyList families[] = {
        { keys::channelGainDb, ids::channelGain, ombrel::numChannels, false },
        { keys::tapGainDb, ids::tapGain, ombrel::numTaps, false },
        { keys::channelPitchSemis, ids::channelPitch, ombrel::numChannels, true },
        { keys::tapPitchSemis, ids::tapPitch, ombrel::numTaps, true },
    };

    for (const auto& family : families)
    {
        if (! tree.hasProperty (family.key))
            continue;

        const auto text = tree[family.key].toString();

        if (family.pitch)
            setFamily<PitchParameter> (parameters, family.idOf, readPitchList (text, family.count));
        else
            setFamily<juce::AudioParameterFloat> (parameters, family.idOf, lists::parseFloats (text, family.count));
    }
}
} // namespace ombrel
