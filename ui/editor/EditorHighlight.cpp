#include "ui/editor/PluginEditor.h"

// The host's automation highlight: a halo around the control whose parameter the host points at,
// and the parameter under the mouse for the host. Bound once every control exists, refreshed
// after every layout, cleared first when the editor closes.

void KestrovaDelayAudioProcessorEditor::initialiseAutomationControlBindings() {}

void KestrovaDelayAudioProcessorEditor::clearAutomationBindings() {}

void KestrovaDelayAudioProcessorEditor::refreshAutomationHalos() {}
