#include "ui/editor/PluginEditor.h"

// The channel strip (gate, four-band EQ, de-esser) below the main panel and the matrix dock. Its
// open state is the editor's: the button flips it and the editor's height follows at once. The
// panel itself, its knobs' overlays and its refresh come in through the hooks below.

void KestrovaDelayAudioProcessorEditor::createChannelStrip() {}

void KestrovaDelayAudioProcessorEditor::registerChannelStripOverlays() {}

void KestrovaDelayAudioProcessorEditor::refreshChannelStrip() {}

void KestrovaDelayAudioProcessorEditor::reloadChannelStripImages() {}

void KestrovaDelayAudioProcessorEditor::placeChannelStrip (juce::Rectangle<int>) {}

void KestrovaDelayAudioProcessorEditor::setChannelStripShown (bool shown)
{
    channelStripShown = shown;
    applyEditorHeight (-1);
}
