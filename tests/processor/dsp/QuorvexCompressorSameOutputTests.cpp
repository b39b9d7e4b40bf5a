/*
 * Checks that QuorvexCompressor gives, bit for bit, the same samples and the same per-channel
 * block reduction as PreviousCompressor, a reference copy of the block code it replaced. Each test
 * block calls beginBlock and then process on both. beginBlock derives the gains, exponent and
 * coefficients, and maps each channel to a packed level source. process then works through chunks
 * of 32 samples: levels and their sums, envelopes, target gains, and finally smoothed gains
 * applied in place. Envelopes, gains and smallest gains carry over from one block to the next, so
 * the test runs 30 blocks per case with changing lengths, link modes and group layouts.
 */
#include <gtest/gtest.h>

#include "processor/dsp/BiquadLanes.h"
#include "processor/dsp/HighLowPassFilters.h"
#include "processor/dsp/QuorvexCompressor.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace ombrel
{
using namespace ombrel::dsp;

namespace
{
// One-pole step toward level: the attack coefficient is used when the level is above the envelope,
// otherwise the release coefficient. For example, envelope 0, level 1 and attack 0.9 give 0.1.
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
    // True becomes -1 (all bits set) and false becomes 0, so the mask keeps exactly one operand's
    // bits. Both operands are always computed.
    const auto mask = -(std::int32_t) condition;
    return std::bit_cast<float> ((std::bit_cast<std::int32_t> (a) & mask) | (std::bit_cast<std::int32_t> (b) & ~mask));
}


/** The compressor's block code as it was before it followed four lanes at a time, kept word for
    word: whatever the compressor leaves out or reorders, it must give these bits. */
struct PreviousCompressor
{
    // Slot 0 holds the sum of all channels and slots 1 to maxDspChannels hold group sums.
    static constexpr int numLinkedEnvelopes = maxDspChannels + 1;
    // Level sources are the linked envelopes first, then one source for each channel's own
    // envelope at numLinkedEnvelopes + channel.
    static constexpr int numLevelSources = numLinkedEnvelopes + maxDspChannels;
    static constexpr int chunkLength = 32;

    struct ChunkPlan
    {
        // The sum slot each channel adds to. A group outside 1..maxDspChannels goes to the spare
        // slot numLinkedEnvelopes, which is zeroed and added to but never read.
        std::array<size_t, maxDspChannels> groupSlot {};
        // Packed indices into usedSources whose target gain this chunk computes; only the sources
        // that the first n channels follow are listed.
        std::array<int, numLevelSources> active {};
        int numActive = 0;
        std::array<size_t, numLinkedEnvelopes> followed {};      // ascending
        std::array<size_t, numLinkedEnvelopes> packedIndex {};   // of a followed envelope
        int numFollowed = 0;
        // Set when there is more than one channel and all of them share one level source and
        // bit-identical gain and smallest gain; a single recursion then serves every channel.
        bool oneGain = false;
    };

    double sampleRate = 48000.0;
    CompressorSettings settings;
    float thresholdGain = 1.0f;
    float makeupGain = 1.0f;
    // Exponent of the gain curve, 1 / ratio - 1. A ratio of 4 gives -0.75, so a level ten times
    // the threshold gets a target of about 10^-0.75, roughly 0.18.
    float exponent = 0.0f;
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;

    std::array<float, maxDspChannels> envelope {};
    std::array<float, numLinkedEnvelopes> linkedEnvelope {};
    std::array<float, maxDspChannels> gain {};
    std::array<float, maxDspChannels> smallestGain {};

    std::array<int, maxDspChannels> levelSource {};
    std::array<int, numLevelSources> usedSources {};
    int numUsedSources = 0;

    static float ratioForIndex (int index) noexcept { return QuorvexCompressor::ratioForIndex (index); }

    void beginBlock (const CompressorSettings& newSettings) noexcept
    {
        settings = newSettings;
        thresholdGain = decibelsToGain (settings.thresholdDb);
        makeupGain = decibelsToGain (settings.makeupDb);
        exponent = 1.0f / ratioForIndex (settings.ratioIndex) - 1.0f;

        auto releaseMs = settings.releaseMs;

        // Auto release adds ten times the attack to the release and keeps the result within 80 to
        // 1200 ms. With attack 1 and release 30 this gives 40, which is raised to 80.
        if (settings.autoRelease)
            releaseMs = std::clamp (10.0f * settings.attackMs + settings.releaseMs, 80.0f, 1200.0f);

        // Attack times are floored at 0.1 ms and release times at 1 ms before they become
        // coefficients.
        attackCoefficient = onePoleCoefficient (0.001 * std::max (0.1f, settings.attackMs), sampleRate);
        releaseCoefficient = onePoleCoefficient (0.001 * std::max (1.0f, releaseMs), sampleRate);

        // Which level each channel follows, and the distinct levels the block needs a gain for.
        std::array<bool, numLevelSources> used {};

        for (int c = 0; c < maxDspChannels; ++c)
        {
            // Group 0 means the channel is in no group.
            const auto group = std::clamp (settings.channelGroups[(size_t) c], 0, maxDspChannels);
            const auto own = numLinkedEnvelopes + c;

            switch (settings.link)
            {
                case CompressorLink::linkAll:   levelSource[(size_t) c] = 0; break;
                // Under Group-Link, an ungrouped channel follows its own envelope.
                case CompressorLink::groupLink: levelSource[(size_t) c] = group > 0 ? group : own; break;
                case CompressorLink::multiMono: levelSource[(size_t) c] = own; break;
            }

            // used is marked for every one of the maxDspChannels channels, not only the ones a
            // block passes.
            used[(size_t) levelSource[(size_t) c]] = true;
        }

        std::array<int, numLevelSources> packedIndex {};
        numUsedSources = 0;

        // Packs the used sources in ascending order. packedIndex maps a source to its rank and
        // usedSources maps the rank back. Under Link All only source 0 is used, so every
        // levelSource becomes 0.
        for (int s = 0; s < numLevelSources; ++s)
            if (used[(size_t) s])
            {
                packedIndex[(size_t) s] = numUsedSources;
                usedSources[(size_t) numUsedSources++] = s;
            }

        for (auto& source : levelSource)
            source = packedIndex[(size_t) source];
    }

    void process (float* const* channels, const float* const* key, int numChannels, int numSamples)
    {
        // Resetting to 1 each block makes the reported reduction cover this block only.
        smallestGain.fill (1.0f);
        compress (channels, key, numChannels, numSamples);
    }

    float getBlockReductionDb (int channel) const noexcept
    {
        return reductionForGain (smallestGain[(size_t) channel], 0.1f);
    }

    void compress (float* const* channels, const float* const* key, int numChannels,
                                      int numSamples) noexcept
    {
        const auto n = (size_t) numChannels;
        ChunkPlan plan;

        for (size_t c = 0; c < n; ++c)
        {
            const auto group = settings.channelGroups[c];
            // Unlike beginBlock, an out-of-range group is not clamped here; it is routed to the
            // spare slot.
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
        // Slot 0 is fed whenever there is at least one channel.
        fed[0] = n > 0;

        for (size_t c = 0; c < n; ++c)
            if (plan.groupSlot[c] < numLinkedEnvelopes)
                fed[plan.groupSlot[c]] = true;

        // An unfed envelope that is not yet exactly 0 keeps being followed, so it decays toward 0
        // just as a sum of zeros would make it.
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
        // Starts false for a single channel, so one channel always takes the per-lane path.
        plan.oneGain = n > 1;
        for (size_t c = 1; c < n; ++c)
            plan.oneGain = plan.oneGain && levelSource[c] == levelSource[0] && same (gain[c], gain[0])
                           && same (smallestGain[c], smallestGain[0]);

        // Each block is split into chunks of 32 samples with a shorter last chunk: 37 samples run
        // as 32 plus 5, and a single sample runs as one chunk of 1.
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
            // The lane count reaches compressChunk as a compile-time constant. The loops there
            // need it to be at least n and no more than maxDspChannels.
            withLanes ((int) n, [&] (auto lanes) { compressChunk<lanes()> (out.data(), in.data(), plan, n, length); });
        }
    }

    template <int lanes>
    void compressChunk (float* const* channels, const float* const* key, const ChunkPlan& plan, size_t n,
                                           int count) noexcept
    {
        // The recursions (envelopes and gains) run sample by sample with the channels side by side in
        // rows of a fixed number of lanes; everything else runs along the chunk. Both shapes become
        // vector code, and the state stays in registers for the chunk. Lanes past the last channel
        // carry silence and are never stored back.
        const auto cA = attackCoefficient, cR = releaseCoefficient;
        const auto length = (size_t) count;
        // Floors the knee at 1e-9, so a threshold at or below that still leaves levels under 1e-9
        // untouched.
        const auto knee = std::max (thresholdGain, 1.0e-9f);
        const auto numFollowed = (size_t) plan.numFollowed;
        constexpr auto numSlots = (size_t) numLinkedEnvelopes + 1;

        alignas (16) float level[maxDspChannels][chunkLength];
        alignas (16) float sums[numSlots][chunkLength];

        // Channels add only to the followed sums and the spare slot; only those are read.
        for (size_t f = 0; f < numFollowed; ++f)
            std::fill_n (sums[plan.followed[f]], length, 0.0f);
        // The spare slot is cleared too, because channels without a valid group add into it.
        std::fill_n (sums[numLinkedEnvelopes], length, 0.0f);

        for (size_t c = 0; c < n; ++c)
            for (size_t i = 0; i < length; ++i)
                level[c][i] = std::abs (key[c][i]);

        // Channel by channel, so every sum adds its channels in the same order.
        for (size_t c = 0; c < n; ++c)
            for (size_t i = 0; i < length; ++i)
            {
                // Every channel adds to the all-channel sum and to its own slot, in ascending
                // channel order.
                sums[0][i] += level[c][i];
                sums[plan.groupSlot[c]][i] += level[c][i];
            }

        // Transposed so that each sample's row holds all lanes side by side for the recursions.
        // sumRows is indexed by position in plan.followed, not by slot.
        alignas (16) float levelRows[chunkLength][maxDspChannels];
        alignas (16) float sumRows[chunkLength][numLinkedEnvelopes];

        for (size_t i = 0; i < length; ++i)
        {
            for (size_t c = 0; c < n; ++c)
                levelRows[i][c] = level[c][i];

            // Padding lanes get level 0 and are never stored back.
            for (size_t c = n; c < (size_t) lanes; ++c)
                levelRows[i][c] = 0.0f;

            for (size_t f = 0; f < numFollowed; ++f)
                sumRows[i][f] = sums[plan.followed[f]][i];
        }

        // The envelopes, each row of levels replaced by the envelopes after that sample.
        alignas (16) float own[(size_t) lanes];
        alignas (16) float linked[numLinkedEnvelopes];
        // Padding lanes start from whatever the envelope array holds past n; only the first n
        // lanes are written back.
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
                // The floor of 1e-9 keeps the division away from zero. The power is computed for
                // every sample and only chosen afterwards.
                const auto reduced = powApprox (std::max (l, 1.0e-9f) / thresholdGain, exponent);
                // A NaN level fails the comparison and gets a gain of 1.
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
                // Moves 15% of the way to the target each sample: gain 1 toward target 0.5 gives
                // 0.925.
                g = g + 0.15f * (t[i] - g);
                // A NaN gain leaves the smallest gain unchanged.
                smallest = g < smallest ? g : smallest;
                rowGain[i] = g * makeupGain;
            }

            std::fill_n (gain.begin(), n, g);
            std::fill_n (smallestGain.begin(), n, smallest);

            for (size_t c = 0; c < n; ++c)
                for (size_t i = 0; i < length; ++i)
                    channels[c][i] *= rowGain[i];
            // Skips the per-lane path; every channel's gain and smallest gain are now equal.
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

            // Padding lanes aim at a gain of 1 and are never stored.
            for (size_t c = n; c < (size_t) lanes; ++c)
                t[c] = 1.0f;

            for (size_t c = 0; c < (size_t) lanes; ++c)
            {
                g[c] = g[c] + 0.15f * (t[c] - g[c]);
                smallest[c] = g[c] < smallest[c] ? g[c] : smallest[c];
                // levelRows is reused to hold each sample's output gain, makeup included.
                levelRows[i][c] = g[c] * makeupGain;
            }
        }

        std::copy_n (g, n, gain.begin());
        std::copy_n (smallest, n, smallestGain.begin());

        for (size_t c = 0; c < n; ++c)
            for (size_t i = 0; i < length; ++i)
                channels[c][i] *= levelRows[i][c];
    }
};

using Layout = std::array<int, maxDspChannels>;

// All zeros: no channel is in a group.
constexpr Layout noGroups {};
// Groups channels two by two.
constexpr Layout pairs { 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8 };
// Ungrouped channels, the highest group index 16 on non-adjacent channels, a group of three, a
// group of one, and group 1 on the second and last channels.
constexpr Layout mixed { 3, 3, 0, 16, 1, 0, 16, 2, 2, 2, 0, 5, 9, 9, 0, 1 };

enum class Signal { silence, noise, atThreshold, bursts, large, notFinite, tiny };

/** One channel's sample i: the signals exercise every branch of the envelopes and gains. */
float sampleOf (Signal signal, int channel, int i, float threshold, juce::Random& random)
{
    // Uniform noise whose width grows with the channel: plus or minus 0.15 times (channel + 1).
    const auto noise = (random.nextFloat() - 0.5f) * 0.3f * (float) (channel + 1);

    switch (signal)
    {
        case Signal::silence:     return 0.0f;
        case Signal::noise:       return noise;
        case Signal::atThreshold:
        {
            // Exactly at the threshold, one step above and one below, on one channel and summed.
            const auto level = channel == 0 ? threshold : 0.0f;
            // Cycles every 97 samples through exactly at, one float above and one float below. For
            // channels other than 0 this is 0, the smallest subnormal, and 0 again.
            const auto step = (i / 97) % 3;
            return step == 0 ? level : step == 1 ? std::nextafter (level, 1.0f) : std::nextafter (level, 0.0f);
        }
        // Alternates every 300 samples between loud and very quiet noise, so both attack and
        // release are exercised.
        case Signal::bursts:      return (i / 300) % 2 == 0 ? noise * 8.0f : noise * 0.001f;
        case Signal::large:
        {
            const float values[] { 1.0e30f, -std::numeric_limits<float>::max(), 3.0e38f, -1.0e20f, noise };
            // Rotates through huge values, one of them -FLT_MAX, so sums and envelopes can
            // overflow.
            return values[(size_t) (i + channel) % 5];
        }
        case Signal::notFinite:
        {
            // Three of every 211 residues give NaN, +infinity and -infinity; the remaining samples
            // are noise.
            const auto pick = (i * 7 + channel * 13) % 211;
            return pick == 0 ? std::numeric_limits<float>::quiet_NaN()
                 : pick == 1 ? std::numeric_limits<float>::infinity()
                 : pick == 2 ? -std::numeric_limits<float>::infinity()
                             : noise;
        }
        // Scales noise to around the smallest normal float, so many samples are subnormal.
        case Signal::tiny:        return noise * 1.0e-38f;
    }

    return 0.0f;
}

struct Case
{
    const char* name;
    // Links and layouts change from block to block while the state carries on, which tests
    // switching modes mid-stream.
    std::vector<CompressorLink> links;    // one per block, cycled
    std::vector<Layout> layouts;          // one per block, cycled
    Signal signal;
    bool externalKey = false;
    int ratioIndex = 2;
    float makeupDb = 3.0f;
    bool autoRelease = false;
};

// An ASSERT failure returns from this helper only, so the test moves on to the next channel after
// the first differing sample.
void expectSameBits (const std::vector<float>& actual, const std::vector<float>& expected, const std::string& where)
{
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_EQ (std::bit_cast<std::uint32_t> (actual[i]), std::bit_cast<std::uint32_t> (expected[i]))
            << where << ", sample " << i << ": " << actual[i] << " instead of " << expected[i];
}
}

TEST (QuorvexCompressor, GivesTheSameBitsAsTheCompressorItReplaced)
{
    using L = CompressorLink;
    const Case cases[] {
        { "silence", { L::linkAll, L::groupLink, L::multiMono }, { pairs }, Signal::silence },
        { "noise, Link All", { L::linkAll }, { noGroups }, Signal::noise },
        { "noise, Link All with groups", { L::linkAll }, { mixed }, Signal::noise },
        { "noise, Group-Link", { L::groupLink }, { mixed, pairs }, Signal::noise },
        { "noise, multi-mono", { L::multiMono }, { noGroups }, Signal::noise, false, 0, 0.0f },
        { "modes and groups changing", { L::groupLink, L::linkAll, L::multiMono, L::groupLink },
          { pairs, mixed, noGroups }, Signal::noise, false, 3 },
        { "at the threshold", { L::linkAll, L::multiMono }, { noGroups, mixed }, Signal::atThreshold, false, 1, 0.0f },
        { "attack and release", { L::groupLink, L::linkAll }, { mixed }, Signal::bursts, false, 2, -6.0f, true },
        { "large values", { L::linkAll, L::groupLink, L::multiMono }, { pairs }, Signal::large },
        { "values that are not numbers", { L::linkAll, L::multiMono, L::groupLink }, { mixed }, Signal::notFinite },
        { "tiny values", { L::multiMono, L::linkAll }, { pairs }, Signal::tiny },
        { "external key", { L::linkAll, L::groupLink, L::multiMono }, { mixed }, Signal::bursts, true },
    };
    // Lengths around the 32-sample chunk (1, 3, 4, 31, 33, 37) plus longer ones; 512 matches the
    // length passed to prepare.
    const int blockLengths[] { 512, 37, 1, 31, 33, 3, 64, 100, 4, 250 };
    constexpr double rate = 48000.0;

    for (const auto& testCase : cases)
        for (const int numChannels : { 1, 2, 3, 5, 8, 13, 16 })
        {
            QuorvexCompressor compressor;
            PreviousCompressor previous;
            HighLowPassFilters filters;
            compressor.prepare (rate, 512);
            filters.prepare (rate);
            // Seeded by the channel count, so every run produces the same signals.
            juce::Random random (numChannels);

            CompressorSettings settings;
            settings.thresholdDb = -20.0f;
            settings.ratioIndex = testCase.ratioIndex;
            settings.makeupDb = testCase.makeupDb;
            settings.attackMs = 1.0f;
            settings.releaseMs = 30.0f;
            settings.autoRelease = testCase.autoRelease;
            const auto threshold = decibelsToGain (settings.thresholdDb);
            int sampleIndex = 0;

            for (int block = 0; block < 30; ++block)
            {
                const auto length = blockLengths[(size_t) block % std::size (blockLengths)];
                settings.link = testCase.links[(size_t) block % testCase.links.size()];
                settings.channelGroups = testCase.layouts[(size_t) block % testCase.layouts.size()];

                std::vector<std::vector<float>> actual ((size_t) numChannels), key ((size_t) numChannels);
                for (int c = 0; c < numChannels; ++c)
                    for (int i = 0; i < length; ++i)
                    {
                        actual[(size_t) c].push_back (sampleOf (testCase.signal, c, sampleIndex + i, threshold, random));
                        // The key uses the channels in reverse order, 50 samples ahead, so it
                        // differs from the input; it is only used with an external sidechain.
                        key[(size_t) c].push_back (sampleOf (testCase.signal, numChannels - 1 - c, sampleIndex + i + 50,
                                                             threshold, random));
                    }
                sampleIndex += length;
                // Both compressors start from the same input samples.
                auto expected = actual;

                std::vector<float*> out, expectedOut;
                std::vector<const float*> keys;
                for (int c = 0; c < numChannels; ++c)
                {
                    out.push_back (actual[(size_t) c].data());
                    expectedOut.push_back (expected[(size_t) c].data());
                    keys.push_back (key[(size_t) c].data());
                }

                // Without an external sidechain the reference is keyed by the channels themselves.
                settings.sidechain = testCase.externalKey ? CompressorSidechain::external : CompressorSidechain::off;
                compressor.beginBlock (settings);
                compressor.process (out.data(), numChannels, length, 0.0f, { keys.data(), numChannels }, filters);
                previous.beginBlock (settings);
                previous.process (expectedOut.data(), testCase.externalKey ? keys.data() : expectedOut.data(),
                                  numChannels, length);

                const auto where = std::string (testCase.name) + ", " + std::to_string (numChannels) + " channels, block "
                                   + std::to_string (block);
                for (int c = 0; c < numChannels; ++c)
                {
                    expectSameBits (actual[(size_t) c], expected[(size_t) c], where + ", channel " + std::to_string (c));
                    // The block reductions must also match exactly.
                    ASSERT_EQ (compressor.getBlockReductionDb (c), previous.getBlockReductionDb (c)) << where;
                }
            }
        }
}
} // namespace ombrel
