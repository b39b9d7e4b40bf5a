#include "processor/dsp/QuorvexCompressor.h"

#include "processor/dsp/BiquadLanes.h"
#include "processor/dsp/HighLowPassFilters.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace ombrel::dsp
{
namespace
{
float follow (float envelope, float level, float attack, float release) noexcept
{
    // Both candidates first, then the choice between them: the comparison no longer stands in
    // the chain from one sample's envelope to the next.
    const auto attacked = (1.0f - attack) * level + attack * envelope;
    const auto released = (1.0f - release) * level + release * envelope;
    return level > envelope ? attacked : released;
}

/** condition ? a : b as bit masks: a conditional around a division stays a branch, which keeps
    the loop from becoming vector code. */
float select (bool condition, float a, float b) noexcept
{
    const auto mask = -(std::int32_t) condition;
    return std::bit_cast<float> ((std::bit_cast<std::int32_t> (a) & mask) | (std::bit_cast<std::int32_t> (b) & ~mask));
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

    // The uncompressed signal, kept only for a crossfade toward it.
    const auto crossfade = fadeAmount > 1.0e-4f;
    if (crossfade)
    {
        ensureSize (preCompressor, n, numSamples);

        for (int c = 0; c < n; ++c)
            preCompressor.copyFrom (c, 0, channels[c], numSamples);
    }

    std::array<const float*, maxDspChannels> key {};

    switch (settings.sidechain)
    {
        case CompressorSidechain::off:
            // Each chunk reads its levels before it changes those samples, so the channels key
            // themselves as they were.
            for (int c = 0; c < n; ++c)
                key[(size_t) c] = channels[c];
            break;

        case CompressorSidechain::external:
            // A side-chain laid out differently from the output has no channel to key from: the
            // detector hears silence.
            if (sidechain.channels != nullptr && sidechain.numChannels == numChannels)
            {
                // The main input is cleaned before it enters the engine; the side-chain is read
                // here, and one value that is not a number would stick in the envelopes for good.
                ensureSize (keyWork, n, numSamples);

                for (int c = 0; c < n; ++c)
                {
                    const auto* in = sidechain.channels[c];
                    auto* out = keyWork.getWritePointer (c);

                    for (int i = 0; i < numSamples; ++i)
                        out[i] = std::abs (in[i]) <= std::numeric_limits<float>::max() ? in[i] : 0.0f;

                    key[(size_t) c] = out;
                }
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

    if (crossfade)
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
    const auto n = (size_t) numChannels;
    ChunkPlan plan;

    for (size_t c = 0; c < n; ++c)
    {
        const auto group = settings.channelGroups[c];
        plan.groupSlot[c] = group > 0 && group <= maxDspChannels ? (size_t) group : numLinkedEnvelopes;
    }

    // Only the levels that these channels follow get a gain computed.
    std::array<bool, numLevelSources> needed {};

    for (size_t c = 0; c < n; ++c)
        needed[(size_t) levelSource[c]] = true;

    for (int u = 0; u < numUsedSources; ++u)
        if (needed[(size_t) u])
            plan.active[(size_t) plan.numActive++] = u;

    // A linked envelope that no channel adds to and that has come down to exactly 0 stays 0 (it
    // follows a sum of 0): only the others are followed. Nothing else tells the two apart.
    std::array<bool, numLinkedEnvelopes> fed {};
    fed[0] = n > 0;

    for (size_t c = 0; c < n; ++c)
        if (plan.groupSlot[c] < numLinkedEnvelopes)
            fed[plan.groupSlot[c]] = true;

    for (size_t k = 0; k < numLinkedEnvelopes; ++k)
        if (fed[k] || ! juce::exactlyEqual (linkedEnvelope[k], 0.0f))
        {
            plan.packedIndex[k] = (size_t) plan.numFollowed;
            plan.followed[(size_t) plan.numFollowed++] = k;
        }

    // Channels that follow the same level and have the same gain so far keep the same gain: one
    // recursion serves them all (as under Link All, mostly).
    const auto same = [] (float a, float b)
    { return std::bit_cast<std::uint32_t> (a) == std::bit_cast<std::uint32_t> (b); };
    plan.oneGain = n > 1;
    for (size_t c = 1; c < n; ++c)
        plan.oneGain = plan.oneGain && levelSource[c] == levelSource[0] && same (gain[c], gain[0])
                       && same (smallestGain[c], smallestGain[0]);

    for (int start = 0; start < numSamples; start += chunkLength)
    {
        std::array<float*, maxDspChannels> out {};
        std::array<const float*, maxDspChannels> in {};

        for (size_t c = 0; c < n; ++c)
        {
            out[c] = channels[c] + start;
            in[c] = key[c] + start;
        }

        const auto length = std::min (chunkLength, numSamples - start);
        withLanes ((int) n, [&] (auto lanes) { compressChunk<lanes()> (out.data(), in.data(), plan, n, length); });
    }
}

template <int lanes>
void QuorvexCompressor::compressChunk (float* const* channels, const float* const* key, const ChunkPlan& plan, size_t n,
                                       int count) noexcept
{
    // The recursions (envelopes and gains) run sample by sample with the channels side by side in
    // rows of a fixed number of lanes; everything else runs along the chunk. Both shapes become
    // vector code, and the state stays in registers for the chunk. Lanes past the last channel
    // carry silence and are never stored back.
    const auto cA = attackCoefficient, cR = releaseCoefficient;
    const auto length = (size_t) count;
    const auto knee = std::max (thresholdGain, 1.0e-9f);
    const auto numFollowed = (size_t) plan.numFollowed;
    constexpr auto numSlots = (size_t) numLinkedEnvelopes + 1;

    alignas (16) float level[maxDspChannels][chunkLength];
    alignas (16) float sums[numSlots][chunkLength];

    // Channels add only to the followed sums and the spare slot; only those are read.
    for (size_t f = 0; f < numFollowed; ++f)
        std::fill_n (sums[plan.followed[f]], length, 0.0f);
    std::fill_n (sums[numLinkedEnvelopes], length, 0.0f);

    for (size_t c = 0; c < n; ++c)
        for (size_t i = 0; i < length; ++i)
            level[c][i] = std::abs (key[c][i]);

    // Channel by channel, so every sum adds its channels in the same order.
    for (size_t c = 0; c < n; ++c)
        for (size_t i = 0; i < length; ++i)
        {
            sums[0][i] += level[c][i];
            sums[plan.groupSlot[c]][i] += level[c][i];
        }

    alignas (16) float levelRows[chunkLength][maxDspChannels];
    alignas (16) float sumRows[chunkLength][numLinkedEnvelopes];

    for (size_t i = 0; i < length; ++i)
    {
        for (size_t c = 0; c < n; ++c)
            levelRows[i][c] = level[c][i];

        for (size_t c = n; c < (size_t) lanes; ++c)
            levelRows[i][c] = 0.0f;

        for (size_t f = 0; f < numFollowed; ++f)
            sumRows[i][f] = sums[plan.followed[f]][i];
    }

    // The envelopes, each row of levels replaced by the envelopes after that sample.
    alignas (16) float own[(size_t) lanes];
    alignas (16) float linked[numLinkedEnvelopes];
    std::copy_n (envelope.begin(), (size_t) lanes, own);

    for (size_t f = 0; f < numFollowed; ++f)
        linked[f] = linkedEnvelope[plan.followed[f]];

    for (size_t i = 0; i < length; ++i)
    {
        for (size_t c = 0; c < (size_t) lanes; ++c)
            levelRows[i][c] = own[c] = follow (own[c], levelRows[i][c], cA, cR);

        for (size_t f = 0; f < numFollowed; ++f)
            sumRows[i][f] = linked[f] = follow (linked[f], sumRows[i][f], cA, cR);
    }

    std::copy_n (own, n, envelope.begin());

    for (size_t f = 0; f < numFollowed; ++f)
        linkedEnvelope[plan.followed[f]] = linked[f];

    // Each followed level's target gain. Nothing happens at or below the threshold (or below
    // 1e-9, whatever the threshold), nor for a level that is not a number.
    alignas (16) float target[numLevelSources][chunkLength];

    for (int a = 0; a < plan.numActive; ++a)
    {
        const auto u = (size_t) plan.active[(size_t) a];
        const auto source = (size_t) usedSources[u];

        for (size_t i = 0; i < length; ++i)
            target[u][i] = source < numLinkedEnvelopes ? sumRows[i][plan.packedIndex[source]]
                                                       : levelRows[i][source - numLinkedEnvelopes];

        for (size_t i = 0; i < length; ++i)
        {
            const auto l = target[u][i];
            const auto reduced = powApprox (std::max (l, 1.0e-9f) / thresholdGain, exponent);
            target[u][i] = select (l > knee, reduced, 1.0f);
        }
    }

    if (plan.oneGain)
    {
        auto g = gain[0], smallest = smallestGain[0];
        const auto* t = target[(size_t) levelSource[0]];
        alignas (16) float rowGain[chunkLength];

        for (size_t i = 0; i < length; ++i)
        {
            g = g + 0.15f * (t[i] - g);
            smallest = g < smallest ? g : smallest;
            rowGain[i] = g * makeupGain;
        }

        std::fill_n (gain.begin(), n, g);
        std::fill_n (smallestGain.begin(), n, smallest);

        for (size_t c = 0; c < n; ++c)
            for (size_t i = 0; i < length; ++i)
                channels[c][i] *= rowGain[i];
        return;
    }

    alignas (16) float g[(size_t) lanes], smallest[(size_t) lanes];
    std::copy_n (gain.begin(), (size_t) lanes, g);
    std::copy_n (smallestGain.begin(), (size_t) lanes, smallest);

    for (size_t i = 0; i < length; ++i)
    {
        alignas (16) float t[(size_t) lanes];

        for (size_t c = 0; c < n; ++c)
            t[c] = target[(size_t) levelSource[c]][i];

        for (size_t c = n; c < (size_t) lanes; ++c)
            t[c] = 1.0f;

        for (size_t c = 0; c < (size_t) lanes; ++c)
        {
            g[c] = g[c] + 0.15f * (t[c] - g[c]);
            smallest[c] = g[c] < smallest[c] ? g[c] : smallest[c];
            levelRows[i][c] = g[c] * makeupGain;
        }
    }

    std::copy_n (g, n, gain.begin());
    std::copy_n (smallest, n, smallestGain.begin());

    for (size_t c = 0; c < n; ++c)
        for (size_t i = 0; i < length; ++i)
            channels[c][i] *= levelRows[i][c];
}

float QuorvexCompressor::getBlockReductionDb (int channel) const noexcept
{
    if (! ranLastBlock || channel < 0 || channel >= maxDspChannels)
        return 0.0f;

    return reductionForGain (smallestGain[(size_t) channel], 0.1f);
}
}
