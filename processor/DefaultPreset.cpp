#include "processor/PluginProcessor.h"

#include "processor/SectionResets.h"
#include "processor/StateReader.h"

juce::File KestrovaDelayAudioProcessor::getDefaultPresetFile() const
{
    const auto& folder = pluginFolders.userPluginFolder;
    if (folder.getFullPathName().isEmpty())
        return {};

    folder.createDirectory();
    return folder.getChildFile ("DefaultPreset.ombrel");
}

// Puts the user's default preset into the parameter tree. Unlike a host restore it leaves the
// matrix data, pad offsets and channel mapping as they are: only parameters arrive.
bool KestrovaDelayAudioProcessor::loadDefaultPreset()
{
    const auto file = getDefaultPresetFile();
    auto preset = ombrel::readStateTreeFromFile (file);

    if (! preset.isValid())
        return false;

    const auto sections = ombrel::ChannelStripSections::of (preset);
    replaceParameterState (preset);
    ombrel::resetMissingChannelStripSections (parameterTree, sections);
    return true;
}
