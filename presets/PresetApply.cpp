#include "presets/PresetManager.h"

#include "base/ParameterIds.h"
#include "presets/StoredValues.h"
#include "processor/PluginProcessor.h"
#include "processor/SectionResets.h"
#include "processor/StateApplication.h"

#include <cmath>

namespace ombrel
{
namespace
{
    using namespace ombrel::storedvalues;

    // A stored FEEDBACK is always a plain value; the AAX revision reads it like any other value.
    constexpr bool feedbackStoredPlain = OMBREL_AAX_REVISION == 0;

    /** True for the IDs of a channel-strip section that the tree does not carry. */
    bool belongsToAbsentSection (const juce::String& id, const ombrel::ChannelStripSections& present)
    {
        const auto ids = ombrel::getChannelStripParameterIds();

        const std::pair<ombrel::ChannelStripSectionRange, bool> sections[] = {
            { ombrel::stripSectionIds, present.strip },
            { ombrel::gateSectionIds, present.gate },
            { ombrel::eqSectionIds, present.eq },
            { ombrel::deEsserSectionIds, present.deEsser },
        };

        for (const auto& [range, isPresent] : sections)
            for (int i = range.begin; i < range.end; ++i)
                if (id == ids[(size_t) i])
                    return ! isPresent;

        return false;
    }

}

bool PresetManager::isChannelStripParameter (const juce::String& parameterId)
{
    for (auto* id : ombrel::getChannelStripParameterIds())
        if (parameterId == id)
            return true;

    return false;
}

void PresetManager::applyPresetTree (const juce::ValueTree& tree)
{
    // The tree's values are stored ones arriving: its analog profile must not be applied again
    // over the tree's own analog values.
    processor.storedValuesArriving();
    const ombrel::ScopedStateApplication applying (&processor);

    const auto sections = ombrel::ChannelStripSections::of (tree);
    const auto entries = parameterEntriesOf (tree);

    for (auto* base : processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base);
        if (parameter == nullptr)
            continue;

        const auto id = parameter->getParameterID();

        // The tempo belongs to the session, never to a preset.
        if (id == ids::BPM_MANUAL || id == ids::SYNC_TO_HOST)
            continue;

        if (ombrel::isLockedParameter (locks, id) || belongsToAbsentSection (id, sections))
            continue;

        const auto entry = entries.find (id);
        if (entry == entries.end())
            continue;

        // An entry without a value keeps the parameter as it is.
        if (const auto* value = entry->second.getPropertyPointer ("value"))
            applyParameterFromTree (*parameter, *value);
    }

    if (! locks.channelStrip)
        ombrel::resetMissingChannelStripSections (parameters, sections);

    if (! locks.matrix)
        applyMatrixData (tree);

    ombrel::settleParameterValues (processor);
}

void PresetManager::applyParameterFromTree (juce::RangedAudioParameter& parameter, const juce::var& storedValue)
{
    const auto v = numberOf (storedValue);

    // Trees store plain values, but older ones stored some as 0..1: a value inside 0..1 is read as
    // normalised unless that reading lands far from the number itself.
    float normalised = 0.0f;

    if (! std::isfinite (v))
        normalised = parameter.getDefaultValue();
    else if (feedbackStoredPlain && parameter.getParameterID() == ids::FEEDBACK)
        normalised = normalisedFeedbackFromPreset (parameter, v);
    else if (v < 0.0 || v > 1.0 || std::abs ((double) parameter.convertFrom0to1 ((float) v) - v) > 0.5)
        normalised = normalisedFromPlain (parameter, v);
    else
        normalised = (float) v;

    normalised = juce::jlimit (0.0f, 1.0f, normalised);
    keepPadsOnReverseSliceSwitch (parameter, normalised);
    setWithGesture (parameter, normalised);
}

void PresetManager::keepPadsOnReverseSliceSwitch (const juce::RangedAudioParameter& parameter, float newNormalised)
{
    if (parameter.getParameterID() != ids::PITCH_CONST_TIME)
        return;

    // Switching the reverse-slice mode on makes the engine flip the active pads to Reversed. The
    // preset's pads already are what the preset wants, so that one flip is skipped, as after a
    // host restore. Only a real switch sets it: a flag left over would eat the user's next one.
    const bool wasOn = parameter.convertFrom0to1 (parameter.getValue()) <= 0.5f;
    const bool willBeOn = parameter.convertFrom0to1 (newNormalised) <= 0.5f;

    if (willBeOn && ! wasOn)
        processor.skipNextAutoFlip = true;
}

void PresetManager::setAnalogProfile (int choiceIndex)
{
    if (auto* profile = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (ids::ANA_PROFILE)))
        setWithGesture (*profile, profile->convertTo0to1 ((float) choiceIndex));
}
} // namespace ombrel
