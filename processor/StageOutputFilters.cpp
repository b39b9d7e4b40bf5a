#include "processor/PluginProcessor.h"

// Output high-pass and low-pass filters. Neutral until the filters arrive: the output passes.
//
// Contract (audio thread; allocation only in resizeOutputFilters):
// - resizeOutputFilters (numChannels): from prepareToPlay and whenever the channel count changes:
//   one HPF and one LPF cascade per output channel, reset, and the remembered design inputs set
//   so that the next block designs them.
// - updateOutputFilterDesign(): per block before the sample loop; redesign what moved.
// - applyOutputFilters (buffer, numChannels, numSamples): per block on the whole output after the
//   sample loop and before the dynamics (the stage itself skips when the compressor's internal
//   side-chain takes the filters).

void KestrovaDelayAudioProcessor::resizeOutputFilters (int) {}

void KestrovaDelayAudioProcessor::updateOutputFilterDesign() {}

void KestrovaDelayAudioProcessor::applyOutputFilters (juce::AudioBuffer<float>&, int, int) {}
