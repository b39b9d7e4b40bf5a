#include "ui/editor/PluginEditor.h"

// The two modulation slots: FX 1 (mod or chorus) and FX 2 (tremolo or vibrato), their selectors,
// rates (free or synced) and depths. The refresh timer moves the knobs and LEDs.

void KestrovaDelayAudioProcessorEditor::bindModulationSelectors() {}

void KestrovaDelayAudioProcessorEditor::bindModulationKnobs() {}
