#include "processor/dsp/QuorvexCompressor.h"

#include "processor/dsp/HighLowPassFilters.h"

namespace ombrel::dsp
{
namespace
{
float follow (float envelope, float level, float attack, float release) noexcept
{
    const auto c = level > envelope ? attack : release;
    return (1.0f - c) * level + c * envelope;
}

void ensureSize (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    if (buffer.getNumChannels() < numChannels || buffer.getNumSamples() < numSamples)
        buffer.setSize (std::max (buffer.getNumChannels(), numChannels), std::max (buffer.getNumSamples(), numSamples),
                        false, false, true);
}
}

CompressorLink CompressorSettings::linkFromIndex (int index) noexcept
{
    return (CompressorLink) std::clamp (index, 0, 2);
}

CompressorSidechain CompressorSettings::sidechainFromIndex (int index) noexcept
{
    return (CompressorSidechain) std::clamp (index, 0, 2);
}

float QuorvexCompressor::ratioForIndex (int index) noexcept
{
    static constexpr float ratios[] = { 1.5f, 3.0f, 4.0f, 10.0f };
    return ratios[std::clamp (index, 0, 3)];
}

void QuorvexCompressor::prepare (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    ensureSize (preCompressor, maxDspChannels, std::max (maximumBlockSize, 1));
    ensureSize (keyWork, maxDspChannels, std::max (maximumBlockSize, 1));
    linkedEnvelope.fill (0.0f);
}

float QuorvexCompressor::advanceFade (float fadeAmount, bool power, int numSamples, double rate) noexcept
{
    const auto target = power ? 0.0f : 1.0f;
    const auto step = 1.0 - std::exp (-numSamples / (0.005 * std::max (rate, 48000.0)));
    return std::clamp (fadeAmount + (float) step * (target - fadeAmount), 0.0f, 1.0f);
}

bool QuorvexCompressor::isActive (float fadeAmount) const noexcept
{
    const auto fullyOut = fadeAmount >= 0.9995f;
    const auto inTransition = fadeAmount > 0.0005f && fadeAmount < 0.9995f;
    return ! fullyOut && (inTransition || settings.power);
}

void QuorvexCompressor::beginBlock (const CompressorSettings& newSettings) noexcept
{
    settings = newSettings;
    thresholdGain = decibelsToGain (settings.thresholdDb);
    makeupGain = decibelsToGain (settings.makeupDb);
    exponent = 1.0f / ratioForIndex (settings.ratioIndex) - 1.0f;

    auto releaseMs = settings.releaseMs;

    if (settings.autoRelease)
        releaseMs = std::clamp (10.0f * settings.attackMs + settings.releaseMs, 80.0f, 1200.0f);

    attackCoefficient = onePoleCoefficient (0.001 * std::max (0.1f, settings.attackMs), sampleRate);
    releaseCoefficient = onePoleCoefficient (0.001 * std::max (1.0f, releaseMs), sampleRate);

    // Which level each channel follows, and the distinct levels the block needs a gain for.
    std::array<bool, numLevelSources> used {};

    for (int c = 0; c < maxDspChannels; ++c)
    {
        const auto group = std::clamp (settings.channelGroups[(size_t) c], 0, maxDspChannels);
        const auto own = numLinkedEnvelopes + c;

        switch (settings.link)
        {
            case CompressorLink::linkAll:   levelSource[(size_t) c] = 0; break;
            case CompressorLink::groupLink: levelSource[(size_t) c] = group > 0 ? group : own; break;
            case CompressorLink::multiMono: levelSource[(size_t) c] = own; break;
        }

        used[(size_t) levelSource[(size_t) c]] = true;
    }

    std::array<int, numLevelSources> packedIndex {};
    numUsedSources = 0;

    for (int s = 0; s < numLevelSources; ++s)
        if (used[(size_t) s])
        {
            packedIndex[(size_t) s] = numUsedSources;
            usedSources[(size_t) numUsedSources++] = s;
        }

    for (auto& source : levelSource)
        source = packedIndex[(size_t) source];
}

void QuorvexCompressor::process (float* const* channels, int numChannels, int numSamples, float fadeAmount,
                                 SidechainInput sidechain, HighLowPassFilters& keyFilters)
{
    const auto n = std::min (numChannels, maxDspChannels);
    smallestGain.fill (1.0f);
    ranLastBlock = isActive (fadeAmount) && n > 0 && numSamples > 0;

    if (! ranLastBlock)
        return;

    ensureSize (preCompressor, n, numSamples);

    for (int c = 0; c < n; ++c)
        preCompressor.copyFrom (c, 0, channels[c], numSamples);

    std::array<const float*, maxDspChannels> key {};

    switch (settings.sidechain)
    {
        case CompressorSidechain::off:
            for (int c = 0; c < n; ++c)
                key[(size_t) c] = preCompressor.getReadPointer (c);
            break;

        case CompressorSidechain::external:
            // A side-chain laid out differently from the output has no channel to key from: the
            // detector hears silence.
            if (sidechain.channels != nullptr && sidechain.numChannels == numChannels)
            {
                for (int c = 0; c < n; ++c)
                    key[(size_t) c] = sidechain.channels[c];
            }
            else
            {
                ensureSize (keyWork, 1, numSamples);
                keyWork.clear (0, 0, numSamples);
                key.fill (keyWork.getReadPointer (0));
            }
            break;

        case CompressorSidechain::internalFiltered:
            ensureSize (keyWork, n, numSamples);

            for (int c = 0; c < n; ++c)
                keyWork.copyFrom (c, 0, channels[c], numSamples);

            keyFilters.processSidechain (keyWork.getArrayOfWritePointers(), n, numSamples);

            for (int c = 0; c < n; ++c)
                key[(size_t) c] = keyWork.getReadPointer (c);
            break;
    }

    compress (channels, key.data(), n, numSamples);

    if (fadeAmount > 1.0e-4f)
        for (int c = 0; c < n; ++c)
        {
            auto* out = channels[c];
            const auto* dry = preCompressor.getReadPointer (c);

            for (int i = 0; i < numSamples; ++i)
                out[i] = fadeAmount * dry[i] + (1.0f - fadeAmount) * out[i];
        }
}

void QuorvexCompressor::compress (float* const* channels, const float* const* key, int numChannels,
                                  int numSamples) noexcept
{
    const auto cA = attackCoefficient, cR = releaseCoefficient;
    const auto n = (size_t) numChannels;
    const auto knee = std::max (thresholdGain, 1.0e-9f);

    // The sum each channel adds to besides the total: its group's, or a spare slot for no group.
    std::array<size_t, maxDspChannels> groupSlot {};

    for (size_t c = 0; c < n; ++c)
    {
        const auto group = settings.channelGroups[c];
        groupSlot[c] = group > 0 && group <= maxDspChannels ? (size_t) group : numLinkedEnvelopes;
    }

    // The arithmetic runs over contiguous arrays so that it becomes vector code.
    alignas (16) std::array<float, maxDspChannels> level {}, channelTarget {};
    alignas (16) std::array<float, numLevelSources> sourceLevel {}, sourceTarget {};

    for (int i = 0; i < numSamples; ++i)
    {
        for (size_t c = 0; c < n; ++c)
            level[c] = std::abs (key[c][i]);

        for (size_t c = 0; c < n; ++c)
            envelope[c] = follow (envelope[c], level[c], cA, cR);

        std::array<float, numLinkedEnvelopes + 1> sums {};

        for (size_t c = 0; c < n; ++c)
        {
            sums[0] += level[c];
            sums[groupSlot[c]] += level[c];
        }

        for (size_t k = 0; k < numLinkedEnvelopes; ++k)
            linkedEnvelope[k] = follow (linkedEnvelope[k], sums[k], cA, cR);

        // Only the levels some channel follows get a gain computed.
        for (size_t u = 0; u < (size_t) numUsedSources; ++u)
        {
            const auto source = (size_t) usedSources[u];
            sourceLevel[u] = source < numLinkedEnvelopes ? linkedEnvelope[source] : envelope[source - numLinkedEnvelopes];
        }

        for (size_t u = 0; u < (size_t) numUsedSources; ++u)
        {
            // Nothing happens at or below the threshold (or below 1e-9, whatever the threshold).
            const auto l = sourceLevel[u];
            const auto reduced = powApprox (std::max (l, 1.0e-9f) / thresholdGain, exponent);
            sourceTarget[u] = l <= knee ? 1.0f : reduced;
        }

        for (size_t c = 0; c < n; ++c)
            channelTarget[c] = sourceTarget[(size_t) levelSource[c]];

        for (size_t c = 0; c < n; ++c)
        {
            const auto g = gain[c] + 0.15f * (channelTarget[c] - gain[c]);
            gain[c] = g;
            smallestGain[c] = g < smallestGain[c] ? g : smallestGain[c];
            channelTarget[c] = g * makeupGain;
        }

        for (size_t c = 0; c < n; ++c)
            channels[c][i] *= channelTarget[c];
    }
}

float QuorvexCompressor::getBlockReductionDb (int channel) const noexcept
{
    if (! ranLastBlock || channel < 0 || channel >= maxDspChannels)
        return 0.0f;

    return reductionForGain (smallestGain[(size_t) channel], 0.1f);
}
}
