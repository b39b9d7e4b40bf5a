#include "processor/PluginProcessor.h"

// The analog colouration fills this in with its profile table.
void KestrovaDelayAudioProcessor::applyAnalogProfile (int) {}
