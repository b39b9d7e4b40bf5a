#include "processor/PluginProcessor.h"

// Bus compressor and limiter. Neutral until they arrive: the output passes, no gain reduction.
//
// Contract (audio thread; no allocation once the block size and channel count are steady):
// - prepareDynamics (samplesPerBlock): from prepareToPlay with the host's largest block size;
//   zero the linked envelopes, size the pre-compressor copy (the driver resets dynamicsFade).
// - beginDynamicsBlock(): per block before the sample loop: read the parameters, the channels'
//   groups for group linking, coefficients, the dynamics fade toward DYN_POWER.
// - applyDynamics (buffer, numChannels, numSamples, sidechain, sidechainChannels): per block on the
//   whole output after the output filters: compressor (with its dry mix by dynamicsFade), then
//   the limiter. sidechainChannels is 0 when the host has not enabled the side-chain bus.
// - publishDynamicsReductions (numChannels): after the output gain: publish the block maxima to
//   compressorGainReductionDb and limiterGainReductionDb for channels below numChannels.

void KestrovaDelayAudioProcessor::prepareDynamics (int) {}

void KestrovaDelayAudioProcessor::beginDynamicsBlock() {}

void KestrovaDelayAudioProcessor::applyDynamics (juce::AudioBuffer<float>&, int, int, const juce::AudioBuffer<float>&, int) {}

void KestrovaDelayAudioProcessor::publishDynamicsReductions (int numChannels)
{
    for (int c = 0; c < numChannels; ++c)
    {
        compressorGainReductionDb[(size_t) c] = 0.0f;
        limiterGainReductionDb[(size_t) c] = 0.0f;
    }
}
