#include "ui/editor/PluginEditor.h"

// The top bar (power, undo and redo, preset navigation and name, callouts, gear menu) across the
// full width above design y 50. The editor creates it right after the preset manager, passes it
// the preset name, lays it out first and reloads its images with the skin.

void KestrovaDelayAudioProcessorEditor::createTopBar()
{
    addAndMakeVisible (topBar);
}

void KestrovaDelayAudioProcessorEditor::showPresetNameInTopBar (const juce::String& name)
{
    topBar.setPresetName (name);
}

void KestrovaDelayAudioProcessorEditor::layoutTopBar (int width)
{
    topBar.setBounds (0, 0, width, std::min (getHeight(), topBar.getPreferredHeight (width)));
}

void KestrovaDelayAudioProcessorEditor::refreshTopBarImages()
{
    topBar.refreshImages();
}
