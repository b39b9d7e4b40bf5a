#include "processor/PluginProcessor.h"

// Channel-group sequencing: steps the new input through groups of channels, one tap interval
// per step. Neutral until it arrives: off (no groups), every channel receives input.
//
// Contract (audio thread):
// - resetOrbelleSequence(): step state back to 0 (prepare, layout change, interval change).
//   The callers reset groupGains themselves where that belongs.
// - beginOrbelleBlock(): per block before the matrix set-up: set block.orbelleGroups (0 = off)
//   and read the mode, groups, retrace and glide.
// - prepareOrbelleSteps(): per block after the matrix copy (block.matrix, block.matrixRowCount,
//   block.taps are current): the single-tap step normalisation.
// - alignOrbelleToHost(): per block after the interval change: follow the host timeline
//   (block.interval, hostIsPlaying, hostPositionValid, hostPositionSamples).
// - advanceOrbelle (channelGains, numChannels): per sample before the channels, when
//   block.orbelleGroups > 0: advance one sample and give every output channel's gain on its new
//   input for this sample. The engine applies it to the write signal and, for channels that
//   write this sample, stores it in groupGains.

void KestrovaDelayAudioProcessor::resetOrbelleSequence() {}

void KestrovaDelayAudioProcessor::beginOrbelleBlock()
{
    block.orbelleGroups = 0;
}

void KestrovaDelayAudioProcessor::prepareOrbelleSteps() {}

void KestrovaDelayAudioProcessor::alignOrbelleToHost() {}

void KestrovaDelayAudioProcessor::advanceOrbelle (float* channelGains, int numChannels)
{
    std::fill (channelGains, channelGains + numChannels, 1.0f);
}
