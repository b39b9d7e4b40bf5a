// Asking a VST3 plug-in about one speaker arrangement. JUCE's bus model turns a track of no
// channels into a deactivated bus that keeps its last arrangement; a VST3 host that wants no
// channels proposes the empty arrangement instead, and only the plug-in's IAudioProcessor can
// answer that. This file is the only one that speaks VST3 directly.

#include "HostSession.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

namespace ombrel::host
{
namespace
{
    using Steinberg::Vst::SpeakerArrangement;

    struct ComponentFinder : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    };

    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> audioProcessorOf (juce::AudioPluginInstance& plugin)
    {
        ComponentFinder finder;
        plugin.getExtensions (finder);
        if (finder.component == nullptr)
            return {};

        return Steinberg::FUnknownPtr<Steinberg::Vst::IAudioProcessor> (finder.component);
    }

    std::vector<SpeakerArrangement> arrangementsOf (Steinberg::Vst::IAudioProcessor& processor, int numBuses,
                                                    Steinberg::Vst::BusDirection direction)
    {
        std::vector<SpeakerArrangement> result ((size_t) numBuses, Steinberg::Vst::SpeakerArr::kEmpty);
        for (int i = 0; i < numBuses; ++i)
            processor.getBusArrangement (direction, i, result[(size_t) i]);
        return result;
    }

    /** The plug-in's answer to empty main buses, with every other bus as it stands. */
    bool acceptsEmptyMainBuses (juce::AudioPluginInstance& plugin)
    {
        auto processor = audioProcessorOf (plugin);
        if (processor == nullptr)
            return false;

        const auto inputs = arrangementsOf (*processor, plugin.getBusCount (true), Steinberg::Vst::kInput);
        const auto outputs = arrangementsOf (*processor, plugin.getBusCount (false), Steinberg::Vst::kOutput);

        auto requestedInputs = inputs;
        auto requestedOutputs = outputs;
        if (! requestedInputs.empty())
            requestedInputs[0] = Steinberg::Vst::SpeakerArr::kEmpty;
        if (! requestedOutputs.empty())
            requestedOutputs[0] = Steinberg::Vst::SpeakerArr::kEmpty;

        auto inputsCopy = inputs;
        auto outputsCopy = outputs;
        SpeakerArrangement none = Steinberg::Vst::SpeakerArr::kEmpty;
        auto data = [&none] (std::vector<SpeakerArrangement>& v) { return v.empty() ? &none : v.data(); };

        const auto answer = processor->setBusArrangements (data (requestedInputs), (Steinberg::int32) requestedInputs.size(),
                                                           data (requestedOutputs), (Steinberg::int32) requestedOutputs.size());

        // Put back what the plug-in had, whatever it answered or adapted to.
        processor->setBusArrangements (data (inputsCopy), (Steinberg::int32) inputsCopy.size(),
                                       data (outputsCopy), (Steinberg::int32) outputsCopy.size());

        return answer == Steinberg::kResultTrue;
    }
}

bool acceptsTrackSet (juce::AudioPluginInstance& plugin, const juce::AudioChannelSet& trackSet)
{
    if (trackSet.isDisabled())
        return acceptsEmptyMainBuses (plugin);

    return plugin.checkBusesLayoutSupported (trackLayout (plugin, trackSet));
}
}
