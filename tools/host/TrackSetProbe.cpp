// The two questions a VST3 host asks that JUCE's hosting does not, and the only file that speaks
// VST3 directly. A speaker arrangement: JUCE's bus model turns a track of no channels into a
// deactivated bus that keeps its last arrangement; a VST3 host that wants no channels proposes the
// empty arrangement instead, and only the plug-in's IAudioProcessor can answer that. The program
// lists: JUCE reads them only for a plug-in with a program-change parameter, which a plug-in of
// one program does not have, while a host or validator reads them through IUnitInfo regardless.

#include "HostSession.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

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

std::vector<ProgramList> readProgramLists (juce::AudioPluginInstance& plugin)
{
    ComponentFinder finder;
    plugin.getExtensions (finder);
    if (finder.component == nullptr)
        return {};

    Steinberg::FUnknownPtr<Steinberg::Vst::IUnitInfo> units (finder.component);
    if (units == nullptr)
        return {};

    const auto toString = [] (const Steinberg::Vst::String128 text) {
        return juce::String (
            juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
    };

    std::vector<ProgramList> lists;
    for (Steinberg::int32 i = 0; i < units->getProgramListCount(); ++i)
    {
        Steinberg::Vst::ProgramListInfo info {};
        if (units->getProgramListInfo (i, info) != Steinberg::kResultOk)
            continue;

        ProgramList list { toString (info.name), {} };
        for (Steinberg::int32 program = 0; program < info.programCount; ++program)
        {
            Steinberg::Vst::String128 name {};
            list.programNames.add (units->getProgramName (info.id, program, name) == Steinberg::kResultOk
                                       ? toString (name)
                                       : juce::String());
        }
        lists.push_back (std::move (list));
    }

    return lists;
}

bool acceptsTrackSet (juce::AudioPluginInstance& plugin, const juce::AudioChannelSet& trackSet)
{
    if (trackSet.isDisabled())
        return acceptsEmptyMainBuses (plugin);

    return plugin.checkBusesLayoutSupported (trackLayout (plugin, trackSet));
}
}
