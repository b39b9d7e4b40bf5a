#include "processor/PluginProcessor.h"

// Until the editor is built in this revision, the framework's generic editor stands in for it: a
// host that opens the AAX module's window gets every parameter as a plain control.
juce::AudioProcessorEditor* KestrovaDelayAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}
