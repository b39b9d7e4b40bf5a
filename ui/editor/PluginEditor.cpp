#include "ui/editor/PluginEditor.h"

#include "processor/PluginProcessor.h"

KestrovaDelayAudioProcessorEditor::KestrovaDelayAudioProcessorEditor (KestrovaDelayAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p)
{
    setSize (designWidth, designHeight);
}

KestrovaDelayAudioProcessorEditor::~KestrovaDelayAudioProcessorEditor() = default;

void KestrovaDelayAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1c1f24));
}
