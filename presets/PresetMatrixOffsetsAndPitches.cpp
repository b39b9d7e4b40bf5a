#include "presets/PresetManager.h"

#include "base/StateKeys.h"
#include "base/StateLists.h"
#include "processor/ParameterLayout.h"
#include "processor/PluginProcessor.h"

namespace ombrel
{
namespace
{
    namespace keys = ombrel::statekeys;
    namespace lists = ombrel::statelists;

    constexpr int numPads = ombrel::numChannels * ombrel::numTaps;

    // The longest delay bounds what an offset can mean; a hostile list must not set more.
    constexpr float maxOffsetMs = 30000.0f;

    /** Entry i to the family's parameter i, clamped to its range, sent to the host without a
        gesture; an ID that names no parameter of that kind is skipped. */
    template <typename Parameter, typename Value>
    void setFamily (juce::AudioProcessorValueTreeState& parameters, juce::String (*idOf) (int),
                    const std::vector<Value>& values)
    {
        for (size_t i = 0; i < values.size(); ++i)
        {
            auto* parameter = dynamic_cast<Parameter*> (parameters.getParameter (idOf ((int) i)));
            if (parameter == nullptr)
                continue;

            const auto& range = parameter->getNormalisableRange();
            const auto value = juce::jlimit (range.start, range.end, (float) values[i]);
            parameter->setValueNotifyingHost (range.convertTo0to1 (value));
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

        // The AAX revision reads each pitch as a whole number, as its pitch parameters are.
        using Semitones = KestrovaDelayAudioProcessor::PitchSemitones;
        if (family.pitch)
            setFamily<PitchParameter> (parameters, family.idOf, lists::parsePitchList<Semitones> (text, family.count));
        else
            setFamily<juce::AudioParameterFloat> (parameters, family.idOf, lists::parseFloats (text, family.count));
    }
}
} // namespace ombrel
