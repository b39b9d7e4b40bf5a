#include "processor/PluginProcessor.h"

// Channel-group sequencing: steps the new input through groups of channels, one tap interval
// per step. The sequencer itself lives in OrbelleSequencer; this file feeds it the block's
// parameters, the matrix and the host transport.
//
// Contract (audio thread):
// - resetOrbelleSequence(): step state back to 0 (layout change, interval change). The callers
//   reset groupGains themselves where that belongs; prepareToPlay also forgets the transport.
// - beginOrbelleBlock(): per block before the matrix set-up: set block.orbelleGroups (0 = off)
//   and read the mode, groups, retrace and glide.
// - prepareOrbelleSteps(): per block after the matrix copy (block.matrix, block.matrixRowCount,
//   block.taps are current): the single-tap step normalisation.
// - alignOrbelleToHost(): per block after the interval change: follow the host timeline
//   (block.interval, the block's host transport).
// - advanceOrbelle (channelGains, numChannels): per sample before the channels, when
//   block.orbelleGroups > 0: advance one sample and give every output channel's gain on its new
//   input for this sample. The engine applies it to the write signal and, for channels that
//   write this sample, stores it in groupGains.

void KestrovaDelayAudioProcessor::resetOrbelleSequence()
{
    orbelle.reset();
}

void KestrovaDelayAudioProcessor::beginOrbelleBlock()
{
    // Off, the usual case, is custom mode with fewer than two groups: no need to gather the rest.
    const auto customMode = fbGateModeParam.read (ombrel::dsp::OrbelleSequencer::custom) == ombrel::dsp::OrbelleSequencer::custom;
    orbelle.beginBlock (customMode && getOrbelleGroupCount() < 2 ? ombrel::dsp::OrbelleSequencer::Settings {}
                                                                 : makeOrbelleSettings());
    block.orbelleGroups = orbelle.getGroupCount();
}

void KestrovaDelayAudioProcessor::prepareOrbelleSteps()
{
    // Tap 1's level on each output channel that has a matrix row: a lone tap is shared only among
    // the channels sounding in the same step.
    std::array<float, maxChannels> firstTapLevels {};
    const auto channels = juce::jlimit (0, maxChannels, juce::jmin (block.numOutputs, block.matrixRowCount));
    for (int c = 0; c < channels; ++c)
        firstTapLevels[(size_t) c] = block.matrix[(size_t) c][0];

    orbelle.setSingleTapLevels (block.taps, std::span<const float> (firstTapLevels.data(), (size_t) channels));
}

void KestrovaDelayAudioProcessor::alignOrbelleToHost()
{
    const auto& host = blockTiming.host;
    orbelle.followHost (host.playing, host.positionValid, host.positionSamples, block.interval);
}

void KestrovaDelayAudioProcessor::advanceOrbelle (float* channelGains, int numChannels)
{
    orbelle.advance (block.interval);
    orbelle.channelGains (channelGains, numChannels, block.interval);
}
