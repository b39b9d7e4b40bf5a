#include "ui/editor/PluginEditor.h"

// The hidden analog development button and the profile row it opens in a call-out box.

void KestrovaDelayAudioProcessorEditor::bindAnalogDevButton() {}
