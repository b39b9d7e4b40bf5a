#include "processor/PluginProcessor.h"

// Matrix and analog-profile parameter changes are recorded by the control API; until then the
// processor only listens.
void KestrovaDelayAudioProcessor::parameterChanged (const juce::String&, float) {}

// The control API, default preset and undo history fill these in.
bool KestrovaDelayAudioProcessor::loadDefaultPreset() { return false; }
void KestrovaDelayAudioProcessor::setActivePadsReversed() {}
void KestrovaDelayAudioProcessor::requestUndoCapture() {}
