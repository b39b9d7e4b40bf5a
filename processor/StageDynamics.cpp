#include "processor/PluginProcessor.h"

// Bus compressor and limiter on the whole output, after the output filters.
//
// Contract (audio thread; no allocation once the block size and channel count are steady):
// - prepareDynamics (samplesPerBlock): from prepareToPlay with the host's largest block size:
//   zero the linked envelopes, size the pre-compressor copy, prepare the output filters and the
//   compressor's detector filters for the rate. Channel envelopes and gains carry on.
// - restingDynamicsFade(): where the driver starts dynamicsFade after a prepare and at the first
//   block: settled at DYN_POWER's state, so a compressor that is off stays out from the start.
// - beginDynamicsBlock (numSamples): per block before the sample loop: read the parameters, the
//   channels' groups for group linking, coefficients, the dynamics fade toward DYN_POWER.
// - applyDynamics (buffer, numChannels, numSamples, sidechain, sidechainChannels): per block on the
//   whole output after the output filters: compressor (with its dry mix by dynamicsFade), then
//   the limiter. sidechainChannels is 0 when the host has not enabled the side-chain bus.
// - publishDynamicsReductions (numChannels): after the output gain: publish the block maxima to
//   compressorGainReductionDb and limiterGainReductionDb for channels below numChannels.

void KestrovaDelayAudioProcessor::prepareDynamics (int samplesPerBlock)
{
    compressor.prepare (sampleRate, samplesPerBlock);
    limiter.prepare (sampleRate);
    passFilters.prepare (sampleRate);
    limiterOn = false;
}

float KestrovaDelayAudioProcessor::restingDynamicsFade() const
{
    return dynPowerParam.read (true) ? 0.0f : 1.0f;
}

void KestrovaDelayAudioProcessor::beginDynamicsBlock (int numSamples)
{
    using Settings = ombrel::dsp::CompressorSettings;

    Settings settings;
    settings.power = dynPowerParam.read (settings.power);
    settings.thresholdDb = quorvexThreshDbParam.read (settings.thresholdDb);
    settings.makeupDb = quorvexMakeupDbParam.read (settings.makeupDb);
    settings.attackMs = quorvexAttackMsParam.read (settings.attackMs);
    settings.releaseMs = quorvexReleaseMsParam.read (settings.releaseMs);
    settings.autoRelease = quorvexAutoRelParam.read (settings.autoRelease);
    settings.ratioIndex = quorvexRatioParam != nullptr ? quorvexRatioParam->getIndex() : settings.ratioIndex;
    settings.link = quorvexLinkModeParam != nullptr ? Settings::linkFromIndex (quorvexLinkModeParam->getIndex())
                                                    : settings.link;
    settings.sidechain = Settings::sidechainFromIndex (quorvexScModeParam.read (1));

    for (int channel = 0; channel < maxChannels; ++channel)
        settings.channelGroups[(size_t) channel] = getChannelGroup (channel);

    compressor.beginBlock (settings);
    filtersKeyCompressor = settings.power && settings.sidechain == ombrel::dsp::CompressorSidechain::internalFiltered;
    dynamicsFade = ombrel::dsp::QuorvexCompressor::advanceFade (dynamicsFade, settings.power, numSamples, sampleRate);
    limiterOn = salvineEnableParam.read (false);
}

void KestrovaDelayAudioProcessor::applyDynamics (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                                                 const juce::AudioBuffer<float>& sidechain, int sidechainChannels)
{
    auto* const* channels = buffer.getArrayOfWritePointers();
    const ombrel::dsp::SidechainInput key { sidechainChannels > 0 ? sidechain.getArrayOfReadPointers() : nullptr,
                                            sidechainChannels };

    compressor.process (channels, numChannels, numSamples, dynamicsFade, key, passFilters);

    // Off, the limiter keeps its state for when it comes back.
    if (limiterOn)
        limiter.process (channels, numChannels, numSamples);
}

void KestrovaDelayAudioProcessor::publishDynamicsReductions (int numChannels)
{
    for (int c = 0; c < juce::jmin (numChannels, maxChannels); ++c)
    {
        compressorGainReductionDb[(size_t) c] = compressor.getBlockReductionDb (c);
        limiterGainReductionDb[(size_t) c] = limiterOn ? limiter.getBlockReductionDb (c) : 0.0f;
    }
}
