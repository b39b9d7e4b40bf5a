#include <gtest/gtest.h>

#include "processor/dsp/HighLowPassFilters.h"
#include "processor/dsp/QuorvexCompressor.h"
#include "tests/processor/dsp/ToneMeasure.h"

namespace ombrel
{
using namespace ombrel::dsp;
using namespace ombrel::test;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 480;

CompressorSettings compressor (float thresholdDb, int ratioIndex, CompressorLink link = CompressorLink::multiMono)
{
    CompressorSettings s;
    s.thresholdDb = thresholdDb;
    s.ratioIndex = ratioIndex;
    s.link = link;
    s.autoRelease = false;
    s.attackMs = 5.0f;
    s.releaseMs = 50.0f;
    return s;
}

/** A compressor with its filters, rendering per-channel signals block by block. */
struct Bench
{
    QuorvexCompressor comp;
    HighLowPassFilters filters;
    CompressorSettings settings;
    SidechainInput sidechain;
    float fade = 0.0f;

    explicit Bench (const CompressorSettings& s) : settings (s)
    {
        comp.prepare (rate, blockSize);
        filters.prepare (rate);
        filters.update (0.0f, 1.0e6f, 1, 1);
    }

    void render (std::vector<std::vector<float>>& channels)
    {
        const auto n = (int) channels.front().size();

        for (int start = 0; start < n; start += blockSize)
        {
            std::vector<float*> pointers;

            for (auto& c : channels)
                pointers.push_back (c.data() + start);

            auto scPointers = std::vector<const float*>();
            auto sc = sidechain;

            if (sidechain.channels != nullptr)
            {
                for (int c = 0; c < sidechain.numChannels; ++c)
                    scPointers.push_back (sidechain.channels[c] + start);

                sc.channels = scPointers.data();
            }

            comp.beginBlock (settings);
            comp.process (pointers.data(), (int) pointers.size(), std::min (blockSize, n - start), fade, sc, filters);
        }
    }

    /** Settled gain in dB of a steady DC level on the given number of identical channels. */
    double settledGainDb (float levelDb, int numChannels = 1)
    {
        const auto level = decibelsToGain (levelDb);
        std::vector<std::vector<float>> x ((size_t) numChannels, std::vector<float> ((size_t) rate, level));
        render (x);
        return toDb (x[0].back() / level);
    }
};
}

TEST (QuorvexCompressor, StaticCurve)
{
    struct Case
    {
        float thresholdDb;
        int ratioIndex;
        float makeupDb, levelDb;
        double expectedGainDb;
    };

    const Case cases[] = {
        { -20.0f, 0, 0.0f, -8.0f, -4.0 },      // 12 dB over at 1.5:1 leaves 8 dB over
        { -20.0f, 1, 0.0f, -8.0f, -8.0 },      // 3:1 leaves 4 dB
        { -20.0f, 2, 0.0f, -8.0f, -9.0 },      // 4:1 leaves 3 dB
        { -20.0f, 3, 0.0f, -8.0f, -10.8 },     // 10:1 leaves 1.2 dB
        { -30.0f, 2, 6.0f, -10.0f, -9.0 },     // makeup on top of 15 dB of reduction
        { -20.0f, 3, 0.0f, -20.0f, 0.0 },      // exactly at the threshold: no reduction
        { -20.0f, 3, 3.0f, -35.0f, 3.0 },      // below it only the makeup
        { 0.0f, 2, 0.0f, 0.0f, 0.0 },
        { -40.0f, 3, 0.0f, 6.0f, -41.4 },
    };

    for (const auto& c : cases)
    {
        auto s = compressor (c.thresholdDb, c.ratioIndex);
        s.makeupDb = c.makeupDb;
        Bench b (s);
        EXPECT_NEAR (b.settledGainDb (c.levelDb), c.expectedGainDb, 0.01)
            << "threshold " << c.thresholdDb << ", ratio " << c.ratioIndex << ", level " << c.levelDb;
    }
}

TEST (QuorvexCompressor, ReportsItsDeepestReductionUpTo20dB)
{
    Bench b (compressor (-40.0f, 3));
    b.settledGainDb (0.0f);
    EXPECT_NEAR (b.comp.getBlockReductionDb (0), 20.0f, 1.0e-3f);    // 36 dB of reduction reads 20

    Bench mild (compressor (-20.0f, 2));
    mild.settledGainDb (-8.0f);
    EXPECT_NEAR (mild.comp.getBlockReductionDb (0), 9.0f, 0.01f);
    EXPECT_EQ (mild.comp.getBlockReductionDb (1), 0.0f);
}

TEST (QuorvexCompressor, AttackAndReleaseFollowTheirTimeConstants)
{
    struct Case
    {
        float attackMs, releaseMs;
        bool autoRelease;
        bool attack;
        double expectedMs;
    };

    const Case cases[] = {
        { 10.0f, 200.0f, false, true, 10.0 }, { 2.0f, 200.0f, false, true, 2.0 },
        { 10.0f, 200.0f, false, false, 200.0 }, { 10.0f, 20.0f, false, false, 20.0 },
        { 44.0f, 1200.0f, true, false, 1200.0 },     // 10 x attack + release, clamped to 1200
        { 0.1f, 5.0f, true, false, 80.0 },           // ... and up to 80
        { 10.0f, 150.0f, true, false, 250.0 },
    };

    for (const auto& c : cases)
    {
        auto s = compressor (-40.0f, 3);
        s.attackMs = c.attackMs;
        s.releaseMs = c.releaseMs;
        s.autoRelease = c.autoRelease;
        Bench b (s);

        // Steps between two levels above the threshold, so the gain tracks the envelope throughout.
        const auto from = decibelsToGain (c.attack ? -30.0f : 0.0f);
        const auto to = decibelsToGain (c.attack ? 0.0f : -30.0f);
        b.settledGainDb (c.attack ? -30.0f : 0.0f);

        std::vector<std::vector<float>> x (1, std::vector<float> ((size_t) (rate * 4.0), to));
        b.render (x);

        // The envelope seen through the gain: gain = (env / threshold)^(1/ratio - 1).
        const auto threshold = decibelsToGain (-40.0f);
        const auto exponent = 1.0 / 10.0 - 1.0;
        const auto wanted = to + (from - to) / M_E;
        size_t i = 0;

        while (i < x[0].size() && (c.attack ? threshold * std::pow (x[0][i] / to, 1.0 / exponent) < wanted
                                             : threshold * std::pow (x[0][i] / to, 1.0 / exponent) > wanted))
            ++i;

        // The gain's own glide (15 % per sample) trails the envelope by about 0.15 ms.
        EXPECT_NEAR ((double) i / rate * 1000.0, c.expectedMs, c.expectedMs * 0.02 + 0.25)
            << (c.attack ? "attack " : "release ") << c.attackMs << " / " << c.releaseMs;
    }
}

TEST (QuorvexCompressor, LinkingSumsTheLevelsOfTheLinkedChannels)
{
    const auto single = Bench (compressor (-30.0f, 2)).settledGainDb (-20.0f + 12.0412f);

    // Four identical channels linked read four times (12 dB) as loud as one.
    EXPECT_NEAR (Bench (compressor (-30.0f, 2, CompressorLink::linkAll)).settledGainDb (-20.0f, 4), single, 0.01);
    EXPECT_NEAR (Bench (compressor (-30.0f, 2, CompressorLink::multiMono)).settledGainDb (-20.0f, 4), -7.5, 0.01);

    // Group-Link: channels 0 and 1 share group 1, channel 2 is in no group and stays on its own.
    auto grouped = compressor (-30.0f, 2, CompressorLink::groupLink);
    grouped.channelGroups = { 1, 1, 0 };
    Bench b (grouped);
    const auto level = decibelsToGain (-20.0f);
    std::vector<std::vector<float>> x (3, std::vector<float> ((size_t) rate, level));
    b.render (x);

    const auto pair = Bench (compressor (-30.0f, 2)).settledGainDb (-20.0f + 6.0206f);
    EXPECT_NEAR (toDb (x[0].back() / level), pair, 0.01);
    EXPECT_NEAR (toDb (x[1].back() / level), pair, 0.01);
    EXPECT_NEAR (toDb (x[2].back() / level), -7.5, 0.01);
}

TEST (QuorvexCompressor, ExternalSidechainKeysOnlyWhenItMatchesTheOutput)
{
    const auto loud = std::vector<float> ((size_t) rate, 1.0f);
    const float* keyChannels[] = { loud.data(), loud.data() };

    for (int sidechainChannels : { 0, 1, 2 })
    {
        auto s = compressor (-20.0f, 3);
        s.sidechain = CompressorSidechain::external;
        Bench b (s);
        b.sidechain = { sidechainChannels > 0 ? keyChannels : nullptr, sidechainChannels };

        // A quiet programme under a loud key: compressed only through a matching side-chain.
        const auto level = decibelsToGain (-40.0f);
        std::vector<std::vector<float>> x (2, std::vector<float> ((size_t) rate, level));
        b.render (x);
        EXPECT_NEAR (toDb (x[1].back() / level), sidechainChannels == 2 ? -18.0 : 0.0, 0.01)
            << sidechainChannels << " side-chain channels on a stereo output";
    }
}

TEST (QuorvexCompressor, SidechainValuesThatAreNotNumbersAreHeardAsSilence)
{
    // A host side-chain that once carries garbage must not leave the envelopes stuck on it.
    auto key = std::vector<float> ((size_t) rate, 1.0f);
    for (size_t i = 0; i < 100; ++i)
        key[i] = i % 2 == 0 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
    const float* keyChannels[] = { key.data(), key.data() };

    for (const auto link : { CompressorLink::multiMono, CompressorLink::linkAll })
    {
        auto s = compressor (-20.0f, 3, link);
        s.sidechain = CompressorSidechain::external;
        Bench b (s);
        b.sidechain = { keyChannels, 2 };

        const auto level = decibelsToGain (-40.0f);
        std::vector<std::vector<float>> x (2, std::vector<float> ((size_t) rate, level));
        b.render (x);

        for (const auto& channel : x)
            for (const auto sample : channel)
                ASSERT_TRUE (std::isfinite (sample));
        EXPECT_LT (toDb (x[0].back() / level), -17.9);
    }
}

TEST (QuorvexCompressor, InternalSidechainListensThroughTheFilters)
{
    for (auto mode : { CompressorSidechain::off, CompressorSidechain::internalFiltered })
    {
        auto s = compressor (-20.0f, 3);
        s.sidechain = mode;
        Bench b (s);
        b.filters.update (2000.0f, 1.0e6f, 4, 1);

        // A loud 100 Hz tone: the high-passed detector hardly hears it.
        const auto n = (int) rate;
        std::vector<std::vector<float>> x (1, makeSine (100.0, rate, n, 0.5f));
        b.render (x);
        const auto gain = toDb (toneAmplitude (x[0], 100.0, rate, n / 2) / 0.5);

        if (mode == CompressorSidechain::off)
            EXPECT_LT (gain, -8.0);
        else
            EXPECT_NEAR (gain, 0.0, 0.01);
    }
}

TEST (QuorvexCompressor, DynamicsFadeCrossfadesTowardTheUncompressedSignal)
{
    struct FadeCase
    {
        double sampleRate;
        int numSamples;
    };

    // The fade's time constant is 5 ms, but never shorter than 240 samples.
    for (const auto& f : { FadeCase { 48000.0, 240 }, FadeCase { 96000.0, 480 }, FadeCase { 44100.0, 240 } })
    {
        EXPECT_NEAR (QuorvexCompressor::advanceFade (0.0f, false, f.numSamples, f.sampleRate), 1.0 - 1.0 / M_E, 1.0e-5);
        EXPECT_NEAR (QuorvexCompressor::advanceFade (1.0f, true, f.numSamples, f.sampleRate), 1.0 / M_E, 1.0e-5);
    }

    // Half faded: the mean of the compressed and the uncompressed signal.
    auto run = [] (float fade)
    {
        Bench b (compressor (-30.0f, 2));
        b.settledGainDb (-10.0f);
        b.fade = fade;
        std::vector<std::vector<float>> x (1, std::vector<float> (blockSize, decibelsToGain (-10.0f)));
        b.render (x);
        return x[0].back();
    };

    EXPECT_NEAR (run (0.5f), 0.5f * (run (0.0f) + decibelsToGain (-10.0f)), 1.0e-6f);

    // Power off and fully faded: untouched, and no reduction reported.
    auto s = compressor (-30.0f, 2);
    s.power = false;
    Bench off (s);
    off.fade = 1.0f;
    EXPECT_EQ (off.settledGainDb (-10.0f), 0.0);
    EXPECT_EQ (off.comp.getBlockReductionDb (0), 0.0f);

    // Power off but still fading out: the compressor keeps running for the crossfade.
    EXPECT_TRUE (off.comp.isActive (0.5f));
    EXPECT_FALSE (off.comp.isActive (0.0f));
}

namespace
{
/** The compressor written out sample by sample, every envelope followed at every sample: what the
    compressor must compute bit for bit, whatever work it leaves out. Auto release off. */
struct ReferenceCompressor
{
    std::array<float, maxDspChannels> own {}, gain {};
    std::array<float, maxDspChannels + 1> linked {};

    void render (std::vector<std::vector<float>>& channels, const CompressorSettings& s)
    {
        const auto cA = onePoleCoefficient (0.001 * std::max (0.1f, s.attackMs), rate);
        const auto cR = onePoleCoefficient (0.001 * std::max (1.0f, s.releaseMs), rate);
        const auto follow = [cA, cR] (float envelope, float level)
        {
            const auto c = level > envelope ? cA : cR;
            return (1.0f - c) * level + c * envelope;
        };
        const auto threshold = decibelsToGain (s.thresholdDb);
        const auto exponent = 1.0f / QuorvexCompressor::ratioForIndex (s.ratioIndex) - 1.0f;
        const auto makeup = decibelsToGain (s.makeupDb);

        for (size_t i = 0; i < channels.front().size(); ++i)
        {
            std::array<float, maxDspChannels + 1> sums {};
            for (size_t c = 0; c < channels.size(); ++c)
            {
                const auto level = std::abs (channels[c][i]);
                sums[0] += level;
                if (s.channelGroups[c] > 0)
                    sums[(size_t) s.channelGroups[c]] += level;
                own[c] = follow (own[c], level);
            }

            for (size_t k = 0; k < linked.size(); ++k)
                linked[k] = follow (linked[k], sums[k]);

            for (size_t c = 0; c < channels.size(); ++c)
            {
                const auto group = (size_t) s.channelGroups[c];
                const auto level = s.link == CompressorLink::linkAll                   ? linked[0]
                                   : s.link == CompressorLink::groupLink && group > 0 ? linked[group]
                                                                                      : own[c];
                const auto target = level > std::max (threshold, 1.0e-9f)
                                        ? powApprox (std::max (level, 1.0e-9f) / threshold, exponent)
                                        : 1.0f;
                gain[c] = gain[c] + 0.15f * (target - gain[c]);
                channels[c][i] *= gain[c] * makeup;
            }
        }
    }
};
}

TEST (QuorvexCompressor, ComputesEveryEnvelopeAsIfFollowedAtEverySample)
{
    // Groups that lose their channels while their envelopes are still up, then get them back
    // under Group-Link: the envelopes the compressor leaves alone must be exactly those that
    // stay 0. Linked channels share one gain only while their gains are the same.
    struct Phase
    {
        CompressorLink link;
        std::array<int, 4> groups;
        double seconds;
    };
    const Phase phases[] = {
        { CompressorLink::linkAll, { 1, 1, 2, 0 }, 0.3 },
        { CompressorLink::linkAll, { 3, 3, 3, 3 }, 0.2 },
        { CompressorLink::groupLink, { 1, 2, 2, 0 }, 0.3 },
        { CompressorLink::multiMono, { 0, 0, 0, 0 }, 0.1 },
        { CompressorLink::linkAll, { 0, 0, 0, 0 }, 0.1 },      // one level, but gains that still differ
        { CompressorLink::groupLink, { 3, 3, 16, 16 }, 0.2 },
    };

    auto settings = compressor (-30.0f, 3);
    settings.attackMs = 1.0f;
    settings.releaseMs = 300.0f;
    Bench bench (settings);
    ReferenceCompressor reference;
    juce::Random random (11);

    for (const auto& phase : phases)
    {
        bench.settings.link = settings.link = phase.link;
        std::copy (phase.groups.begin(), phase.groups.end(), settings.channelGroups.begin());
        bench.settings.channelGroups = settings.channelGroups;

        std::vector<std::vector<float>> x (4, std::vector<float> ((size_t) (phase.seconds * rate)));
        for (size_t c = 0; c < x.size(); ++c)
            for (auto& v : x[c])
                v = (random.nextFloat() - 0.5f) * (float) (c + 1) * 0.25f;
        auto expected = x;

        bench.render (x);
        reference.render (expected, settings);
        ASSERT_EQ (x, expected);
    }
}
} // namespace ombrel
