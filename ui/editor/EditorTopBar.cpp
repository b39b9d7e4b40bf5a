#include "ui/editor/PluginEditor.h"

// The top bar (power, undo and redo, preset navigation and name, callouts, gear menu) spans the
// full width above design y 50. The editor creates it right after the preset manager, passes it the
// preset name, lays it out first and reloads its images with the skin; these hooks hold those
// places until the top bar is part of the editor.

void KestrovaDelayAudioProcessorEditor::createTopBar() {}

void KestrovaDelayAudioProcessorEditor::showPresetNameInTopBar (const juce::String&) {}

int KestrovaDelayAudioProcessorEditor::layoutTopBar (int)
{
    return 0;
}

void KestrovaDelayAudioProcessorEditor::refreshTopBarImages() {}
