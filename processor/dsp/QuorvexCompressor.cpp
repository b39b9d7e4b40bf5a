#include "processor/dsp/QuorvexCompressor.h"

#include "processor/dsp/HighLowPassFilters.h"
#include "processor/dsp/PitchVectorMath.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace ombrel::dsp
{
namespace
{
/** condition ? a : b as bit masks: a conditional around a division stays a branch, which keeps
    the loop from becoming vector code. */
float select (bool condition, float a, float b) noexcept
{
    const auto mask = -(std::int32_t) condition;
    return std::bit_cast<float> ((std::bit_cast<std::int32_t> (a) & mask) | (std::bit_cast<std::int32_t> (b) & ~mask));
}

// The vocoder's four floats side by side: SSE2 where there is SSE2, a plain loop elsewhere.
using pitchmath::Float4;

Float4 choose (Float4 mask, Float4 a, Float4 b) noexcept
{
    return (mask & a) | andNot (mask, b);
}

constexpr size_t numLinked = QuorvexCompressor::numLinkedEnvelopes;
constexpr size_t numSources = QuorvexCompressor::numLevelSources;
constexpr size_t onesRow = numSources;
constexpr size_t chunkLength = 32;
// The envelopes a block follows, packed: each channel's own, then each followed linked one, in
// whole vectors of four.
constexpr size_t maxColumns = (maxDspChannels + numLinked + 3) / 4 * 4;

using Columns = float[maxColumns][chunkLength];
using Targets = float[numSources + 1][chunkLength];

/** What the chunks of one block share: the linked envelopes that can move (packed after the
    channels' own), the column each channel adds its level to besides the total's, the levels some
    processed channel follows and the column each reads, and the targets each lane of gains reads. */
struct ChunkPlan
{
    size_t numChannels = 0;
    std::array<size_t, numLinked> followed {};      // ascending, the total first
    size_t numFollowed = 0;
    size_t numVectors = 0;                          // of envelope columns
    std::array<bool, maxColumns / 4> vectorRead {}; // holds a column some target gain reads
    std::array<size_t, maxDspChannels> groupColumn {};   // 0 for none
    std::array<size_t, numSources> active {};
    std::array<size_t, numSources> activeColumn {};
    size_t numActive = 0;
    std::array<size_t, maxDspChannels> targetOf {};      // lanes past the last channel read ones
    bool oneGain = false;   // every channel follows one level with one gain so far
};

/** The envelopes and gains while a block runs, packed as the plan says. */
struct ChunkState
{
    alignas (16) std::array<float, maxColumns> envelopes {};
    alignas (16) std::array<float, maxDspChannels> gains {};
    alignas (16) std::array<float, maxDspChannels> smallest {};
};

struct Coefficients
{
    Float4 attack, attackRest, release, releaseRest;
    float threshold, knee, exponent, makeup;
};

/** The levels of a chunk into the channels' columns and their sums into the followed linked
    envelopes' columns, channel by channel so that every sum adds its channels in the same order.
    Past count, the levels are 0 up to the chunk's end. */
void gatherLevels (const ChunkPlan& plan, const float* const* key, Columns& columns, size_t count) noexcept
{
    constexpr size_t numGroups = chunkLength / 4;
    const auto n = plan.numChannels;

    for (size_t f = 1; f < plan.numFollowed; ++f)
        std::fill_n (columns[n + f], chunkLength, 0.0f);

    Float4 total[numGroups];
    std::fill_n (total, numGroups, Float4::fill (0.0f));

    for (size_t c = 0; c < n; ++c)
    {
        const auto* in = key[c];
        alignas (16) float partial[chunkLength];

        if (count < chunkLength)
        {
            std::fill (std::copy_n (in, count, partial), partial + chunkLength, 0.0f);
            in = partial;
        }

        const auto group = plan.groupColumn[c];

        for (size_t g = 0; g < numGroups; ++g)
        {
            const auto level = abs (Float4::loadUnaligned (in + 4 * g));
            level.store (columns[c] + 4 * g);
            total[g] = total[g] + level;

            if (group > 0)
                (Float4::load (columns[group] + 4 * g) + level).store (columns[group] + 4 * g);
        }
    }

    for (size_t g = 0; g < numGroups; ++g)
        total[g].store (columns[n] + 4 * g);
}

/** Calls step with the number of samples of the group of four at i that lie before count: as a
    constant when all four do. */
template <typename Step>
void forGroup (size_t count, size_t i, Step&& step)
{
    if (i + 4 <= count)
        step (std::integral_constant<size_t, 4> {});
    else if (i < count)
        step (count - i);
}

/** Follows the envelopes over a group of samples, four envelopes side by side, leaving the
    envelope after each sample in place of its level where a target gain reads it. */
template <typename Steps>
void followGroup (const ChunkPlan& plan, const Coefficients& k, ChunkState& state, Columns& columns, size_t i,
                  Steps steps) noexcept
{
    for (size_t v = 0; v < plan.numVectors; ++v)
    {
        auto* column = columns + 4 * v;
        Float4 rows[4] = { Float4::load (column[0] + i), Float4::load (column[1] + i), Float4::load (column[2] + i),
                           Float4::load (column[3] + i) };
        pitchmath::transpose4 (rows[0], rows[1], rows[2], rows[3]);

        auto envelopes = Float4::load (state.envelopes.data() + 4 * v);

        for (size_t r = 0; r < steps; ++r)
        {
            // Both candidates first, then the choice between them: the comparison does not stand
            // in the chain from one sample's envelope to the next.
            const auto level = rows[r];
            const auto attacked = k.attackRest * level + k.attack * envelopes;
            const auto released = k.releaseRest * level + k.release * envelopes;
            rows[r] = envelopes = choose (level > envelopes, attacked, released);
        }

        envelopes.store (state.envelopes.data() + 4 * v);

        if (plan.vectorRead[v])
        {
            pitchmath::transpose4 (rows[0], rows[1], rows[2], rows[3]);

            for (size_t q = 0; q < 4; ++q)
                rows[q].store (column[q] + i);
        }
    }
}

/** Each active level's target gain. Nothing happens at or below the threshold (or below 1e-9,
    whatever the threshold), nor for a level that is not a number. */
void computeTargets (const ChunkPlan& plan, const Coefficients& k, const Columns& columns, Targets& targets,
                     size_t count) noexcept
{
    for (size_t a = 0; a < plan.numActive; ++a)
    {
        const auto* level = columns[plan.activeColumn[a]];
        auto* target = targets[plan.active[a]];

        auto above = 0;
        for (size_t i = 0; i < count; ++i)
            above |= level[i] > k.knee ? 1 : 0;

        if (above == 0)
        {
            std::fill_n (target, count, 1.0f);
            continue;
        }

        for (size_t i = 0; i < count; ++i)
        {
            const auto reduced = powApprox (std::max (level[i], 1.0e-9f) / k.threshold, k.exponent);
            target[i] = select (level[i] > k.knee, reduced, 1.0f);
        }
    }
}

float glide (float gain, float target) noexcept
{
    return gain + 0.15f * (target - gain);
}

/** Whether a gain that glides toward the same target at every sample of a chunk already sits
    where one step leaves it: then every step leaves it there, bit for bit. */
bool holdsStill (float gain, const float* target, size_t count) noexcept
{
    const auto bits = [] (float x) { return std::bit_cast<std::uint32_t> (x); };

    if (bits (glide (gain, target[0])) != bits (gain))
        return false;

    std::uint32_t differ = 0;
    for (size_t i = 1; i < count; ++i)
        differ |= bits (target[i]) ^ bits (target[0]);

    return differ == 0;
}

/** Which gains hold still for a chunk: all of them, or the channels of each vector of four. */
struct HeldGains
{
    bool all = false;
    std::array<bool, maxDspChannels / 4> vectors {};
};

/** Finds the gains that hold still over a chunk and does their part: the smallest gain, and
    either the shared gain into rowGain for the caller to apply or each held channel's gain
    applied here. */
HeldGains holdGains (const ChunkPlan& plan, const Coefficients& k, ChunkState& state, const Targets& targets,
                     float* const* channels, float* rowGain, size_t count) noexcept
{
    HeldGains held;

    if (plan.oneGain)
    {
        const auto g = state.gains[0];
        held.all = holdsStill (g, targets[plan.targetOf[0]], count);

        if (held.all)
        {
            state.smallest[0] = g < state.smallest[0] ? g : state.smallest[0];
            std::fill_n (rowGain, count, g * k.makeup);
        }

        return held;
    }

    const auto n = plan.numChannels;
    held.all = true;

    for (size_t v = 0; v * 4 < n; ++v)
    {
        auto holds = true;
        for (auto c = 4 * v; c < std::min (4 * v + 4, n); ++c)
            holds = holds && holdsStill (state.gains[c], targets[plan.targetOf[c]], count);

        held.vectors[v] = holds;
        held.all = held.all && holds;

        if (holds)
            for (auto c = 4 * v; c < std::min (4 * v + 4, n); ++c)
            {
                const auto g = state.gains[c];
                state.smallest[c] = g < state.smallest[c] ? g : state.smallest[c];

                const auto channelGain = g * k.makeup;
                for (size_t i = 0; i < count; ++i)
                    channels[c][i] *= channelGain;
            }
    }

    return held;
}

/** Glides the gains toward their targets over a group of samples and applies them, four
    channels side by side; when all channels share one gain, one recursion leaves it in rowGain
    for the caller to apply. */
template <typename Steps>
void glideGroup (const ChunkPlan& plan, const Coefficients& k, ChunkState& state, const HeldGains& held,
                 const Targets& targets, float* const* channels, float* rowGain, size_t i, Steps steps) noexcept
{
    if (plan.oneGain)
    {
        const auto* t = targets[plan.targetOf[0]] + i;
        auto g = state.gains[0], smallest = state.smallest[0];

        for (size_t r = 0; r < steps; ++r)
        {
            g = glide (g, t[r]);
            smallest = g < smallest ? g : smallest;
            rowGain[i + r] = g * k.makeup;
        }

        state.gains[0] = g;
        state.smallest[0] = smallest;
        return;
    }

    const auto glide = Float4::fill (0.15f), makeup = Float4::fill (k.makeup);

    for (size_t v = 0; v * 4 < plan.numChannels; ++v)
    {
        if (held.vectors[v])
            continue;

        const auto* lane = plan.targetOf.data() + 4 * v;
        Float4 rows[4] = { Float4::load (targets[lane[0]] + i), Float4::load (targets[lane[1]] + i),
                           Float4::load (targets[lane[2]] + i), Float4::load (targets[lane[3]] + i) };
        pitchmath::transpose4 (rows[0], rows[1], rows[2], rows[3]);

        auto g = Float4::load (state.gains.data() + 4 * v);
        auto smallest = Float4::load (state.smallest.data() + 4 * v);

        for (size_t r = 0; r < steps; ++r)
        {
            g = g + glide * (rows[r] - g);
            smallest = choose (smallest > g, g, smallest);
            rows[r] = g * makeup;
        }

        g.store (state.gains.data() + 4 * v);
        smallest.store (state.smallest.data() + 4 * v);
        pitchmath::transpose4 (rows[0], rows[1], rows[2], rows[3]);

        for (size_t q = 0; q < 4 && 4 * v + q < plan.numChannels; ++q)
        {
            auto* out = channels[4 * v + q] + i;

            if constexpr (std::is_same_v<Steps, size_t>)
            {
                alignas (16) float gains[4];
                rows[q].store (gains);
                for (size_t r = 0; r < steps; ++r)
                    out[r] *= gains[r];
            }
            else
            {
                (Float4::loadUnaligned (out) * rows[q]).storeUnaligned (out);
            }
        }
    }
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
    plan.numChannels = n;

    std::array<size_t, maxDspChannels> groupSlot {};

    for (size_t c = 0; c < n; ++c)
    {
        const auto group = settings.channelGroups[c];
        groupSlot[c] = group > 0 && group <= maxDspChannels ? (size_t) group : 0;
    }

    // A linked envelope that no channel adds to and that has come down to exactly 0 stays 0 (it
    // follows a sum of 0): only the others are followed. Nothing else tells the two apart.
    std::array<bool, numLinked> fed {};
    fed[0] = n > 0;

    for (size_t c = 0; c < n; ++c)
        fed[groupSlot[c]] = true;

    std::array<size_t, numLinked> column {};

    for (size_t k = 0; k < numLinked; ++k)
        if (fed[k] || ! juce::exactlyEqual (linkedEnvelope[k], 0.0f))
        {
            column[k] = n + plan.numFollowed;
            plan.followed[plan.numFollowed++] = k;
        }

    const auto numColumns = n + plan.numFollowed;
    plan.numVectors = (numColumns + 3) / 4;

    for (size_t c = 0; c < n; ++c)
        plan.groupColumn[c] = groupSlot[c] > 0 ? column[groupSlot[c]] : 0;

    // Only the levels that these channels follow get a gain computed.
    std::array<bool, numSources> needed {};

    for (size_t c = 0; c < n; ++c)
        needed[(size_t) levelSource[c]] = true;

    for (int u = 0; u < numUsedSources; ++u)
        if (needed[(size_t) u])
        {
            const auto source = (size_t) usedSources[(size_t) u];
            plan.activeColumn[plan.numActive] = source < numLinked ? column[source] : source - numLinked;
            plan.vectorRead[plan.activeColumn[plan.numActive] / 4] = true;
            plan.active[plan.numActive++] = (size_t) u;
        }

    for (size_t c = 0; c < maxDspChannels; ++c)
        plan.targetOf[c] = c < n ? (size_t) levelSource[c] : onesRow;

    // Channels that follow the same level and have the same gain so far keep the same gain: one
    // recursion serves them all (as under Link All, mostly).
    const auto same = [] (float a, float b)
    { return std::bit_cast<std::uint32_t> (a) == std::bit_cast<std::uint32_t> (b); };
    plan.oneGain = n > 1;
    for (size_t c = 1; c < n; ++c)
        plan.oneGain = plan.oneGain && levelSource[c] == levelSource[0] && same (gain[c], gain[0])
                       && same (smallestGain[c], smallestGain[0]);

    ChunkState state;
    std::copy_n (envelope.begin(), n, state.envelopes.begin());
    for (size_t f = 0; f < plan.numFollowed; ++f)
        state.envelopes[n + f] = linkedEnvelope[plan.followed[f]];
    state.gains.fill (1.0f);
    state.smallest.fill (1.0f);
    std::copy_n (gain.begin(), n, state.gains.begin());
    std::copy_n (smallestGain.begin(), n, state.smallest.begin());

    const Coefficients k { Float4::fill (attackCoefficient), Float4::fill (1.0f - attackCoefficient),
                           Float4::fill (releaseCoefficient), Float4::fill (1.0f - releaseCoefficient),
                           thresholdGain, std::max (thresholdGain, 1.0e-9f), exponent, makeupGain };

    // Columns past the last envelope follow silence from 0 and so stay 0.
    alignas (16) Columns columns;
    for (auto c = numColumns; c < plan.numVectors * 4; ++c)
        std::fill_n (columns[c], chunkLength, 0.0f);

    alignas (16) Targets targets;
    std::fill_n (targets[onesRow], chunkLength, 1.0f);
    alignas (16) float rowGain[chunkLength];

    // The envelopes of each chunk are followed in one pass with the gains of the chunk before, so
    // that the two recursions overlap; the target gains in between run along the chunk. A chunk's
    // levels are all read before any of its samples change.
    std::array<float*, maxDspChannels> previous {};
    size_t previousCount = 0;

    for (size_t start = 0;; start += chunkLength)
    {
        const auto count = start < (size_t) numSamples ? std::min (chunkLength, (size_t) numSamples - start) : 0;

        // Gains that hold still (mostly ones that rest below the threshold) need no recursion
        // for the chunk: the shared one, or four channels' side by side.
        HeldGains held {};

        if (previousCount > 0)
        {
            computeTargets (plan, k, columns, targets, previousCount);
            held = holdGains (plan, k, state, targets, previous.data(), rowGain, previousCount);
        }

        if (count > 0)
        {
            std::array<const float*, maxDspChannels> in {};
            for (size_t c = 0; c < n; ++c)
                in[c] = key[c] + start;

            gatherLevels (plan, in.data(), columns, count);
        }

        for (size_t i = 0; i < chunkLength; i += 4)
        {
            forGroup (count, i, [&] (auto steps) { followGroup (plan, k, state, columns, i, steps); });
            forGroup (held.all ? 0 : previousCount, i, [&] (auto steps)
                      { glideGroup (plan, k, state, held, targets, previous.data(), rowGain, i, steps); });
        }

        if (plan.oneGain)
            for (size_t c = 0; c < n; ++c)
                for (size_t i = 0; i < previousCount; ++i)
                    previous[c][i] *= rowGain[i];

        if (count == 0)
            break;

        for (size_t c = 0; c < n; ++c)
            previous[c] = channels[c] + start;
        previousCount = count;
    }

    std::copy_n (state.envelopes.begin(), n, envelope.begin());
    for (size_t f = 0; f < plan.numFollowed; ++f)
        linkedEnvelope[plan.followed[f]] = state.envelopes[n + f];

    for (size_t c = 0; c < n; ++c)
    {
        const auto from = plan.oneGain ? 0 : c;
        gain[c] = state.gains[from];
        smallestGain[c] = state.smallest[from];
    }
}

float QuorvexCompressor::getBlockReductionDb (int channel) const noexcept
{
    if (! ranLastBlock || channel < 0 || channel >= maxDspChannels)
        return 0.0f;

    return reductionForGain (smallestGain[(size_t) channel], 0.1f);
}
}
