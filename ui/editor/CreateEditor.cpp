#include "processor/PluginProcessor.h"
#include "ui/editor/PluginEditor.h"

// Defined beside the editor rather than with the processor, so that the processor's code never
// includes the editor: the processor sits below every part of the user interface.
juce::AudioProcessorEditor* KestrovaDelayAudioProcessor::createEditor()
{
    return new KestrovaDelayAudioProcessorEditor (*this);
}
