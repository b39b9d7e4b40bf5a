#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ombrel::host
{
/** Loads an Ombrel Delay preset file into the hosted plug-in the way the plug-in's own preset
    manager does (locks, the session's tempo and channel mapping kept): the plug-in's current state
    is taken from the host, the preset is applied to it by the preset manager of this program's
    copy of the plug-in code, and the result is handed back to the plug-in as a host restores a
    project. A file that is no preset changes nothing and fills error. */
bool loadPreset (juce::AudioPluginInstance& plugin, const juce::File& presetFile, juce::String& error);
}
