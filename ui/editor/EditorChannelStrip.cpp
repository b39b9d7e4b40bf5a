#include "ui/editor/PluginEditor.h"

// The channel strip (gate, four-band EQ, de-esser) below the main panel and the matrix dock. Its
// open state is the editor's: the button flips it and the editor's height follows at once.

void KestrovaDelayAudioProcessorEditor::createChannelStrip()
{
    addAndMakeVisible (channelStrip);
    channelStrip.bindKnobs (audioProcessor);
    channelStrip.setVisible (channelStripShown);
}

// The 18 knobs' value overlays and typed entry.
void KestrovaDelayAudioProcessorEditor::registerChannelStripOverlays() {}

void KestrovaDelayAudioProcessorEditor::refreshChannelStrip()
{
    channelStrip.refreshFromParameters();
}

void KestrovaDelayAudioProcessorEditor::reloadChannelStripImages()
{
    channelStrip.reloadThemeImages();
}

void KestrovaDelayAudioProcessorEditor::placeChannelStrip (juce::Rectangle<int> area)
{
    channelStrip.setVisible (channelStripShown);
    channelStrip.setBounds (area);
}

void KestrovaDelayAudioProcessorEditor::setChannelStripShown (bool shown)
{
    channelStripShown = shown;
    channelStrip.setVisible (shown);
    applyEditorHeight (-1);
}
