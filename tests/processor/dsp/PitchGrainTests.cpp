#include <gtest/gtest.h>

#include "processor/dsp/DelayRing.h"
#include "processor/dsp/PitchGrains.h"
#include "tests/processor/dsp/PitchTestSignals.h"

#include <cmath>
#include <limits>

namespace ombrel
{
using namespace ombrel::dsp;

namespace
{
// The band edges of m = max (r, 1 / r): 1.5, 2, 4, 7 and 12 semitones.
struct Band
{
    double below;   // upper edge of the band
    double downMs, upMs;
};

constexpr Band bands[] = {
    { 1.000001, 40.0, 40.0 },
    { 1.09050773267, 56.0, 56.0 },
    { 1.12246204831, 52.0, 44.0 },
    { 1.25992104989, 52.0, 56.0 },
    { 1.49830707688, 56.0, 68.0 },
    { 2.0, 64.0, 80.0 },
    { 8.0, 72.0, 80.0 },
};

int samplesFor (double ms, double sampleRate)
{
    return std::clamp ((int) std::lround (ms * sampleRate * 0.001), 64, 4096);
}
}

// Every band edge, from just inside the band below to just inside the band above, up and down.
TEST (PitchGrains, GrainLengthFollowsTheRatioBands)
{
    for (const auto sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        for (size_t b = 0; b + 1 < std::size (bands); ++b)
        {
            const auto edge = bands[b].below;
            const auto& lower = bands[b];
            const auto& upper = bands[b + 1];
            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, edge " << edge);

            if (b > 0)   // the first band holds only ratios that never reach a shifter
            {
                EXPECT_EQ (grainSizeForRatio (sampleRate, edge * (1.0 - 1.0e-9)), samplesFor (lower.upMs, sampleRate));
                EXPECT_EQ (grainSizeForRatio (sampleRate, 1.0 / (edge * (1.0 - 1.0e-9))), samplesFor (lower.downMs, sampleRate));
            }
            EXPECT_EQ (grainSizeForRatio (sampleRate, edge), samplesFor (upper.upMs, sampleRate));
            EXPECT_EQ (grainSizeForRatio (sampleRate, 1.0 / (edge * (1.0 + 1.0e-9))), samplesFor (upper.downMs, sampleRate));
        }

        EXPECT_EQ (grainSizeForRatio (sampleRate, 1.0), samplesFor (40.0, sampleRate));
        EXPECT_EQ (grainSizeForRatio (sampleRate, 8.0), samplesFor (80.0, sampleRate));
        EXPECT_EQ (grainSizeForRatio (sampleRate, 0.1), samplesFor (72.0, sampleRate));
        for (const auto meaningless : { 0.0, -1.0, std::numeric_limits<double>::quiet_NaN() })
            EXPECT_EQ (grainSizeForRatio (sampleRate, meaningless), samplesFor (40.0, sampleRate));
    }
}

TEST (PitchGrains, JitterRangeFollowsTheRatioBands)
{
    struct Case
    {
        double ratio;
        double ms;
    };
    const Case cases[] = {
        { 0.5, 0.95 },          // an octave down
        { 0.5001, 0.78 },
        { 1.0 / 1.45, 0.58 },
        { 1.0 / 1.2, 0.38 },
        { 1.0 / 1.05, 0.22 },
        { 1.0595, 0.12 },       // a minor second up
        { 1.2, 0.25 },
        { 1.45, 0.45 },
        { 2.0, 0.70 },
        { 8.0, 0.70 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (grainJitterRange (c.ratio, 48000.0), c.ms * 48.0, 1.0e-9) << c.ratio;

    // The offsets spread over the whole range and never beyond it.
    GrainState state;
    state.reset (GrainSeeds::forPad (2, 7));
    const auto range = grainJitterRange (0.5, 48000.0);
    auto lowest = 0.0, highest = 0.0;
    for (int i = 0; i < 2000; ++i)
    {
        const auto offset = grainJitter (state, i % 2 == 0 ? Grain::a : Grain::b, 0.5, 48000.0);
        ASSERT_LE (std::abs (offset), range);
        lowest = std::min (lowest, offset);
        highest = std::max (highest, offset);
    }
    EXPECT_LT (lowest, -0.95 * range);
    EXPECT_GT (highest, 0.95 * range);
}

TEST (PitchGrains, JitterSequencesAreSeededPerPadAndChannel)
{
    // Seeds advance as seed * 1664525 + 1013904223; the offset is (seed >> 8) mapped onto -1..1.
    GrainState state;
    state.reset (GrainSeeds {});
    const auto next = 0x12345678u * 1664525u + 1013904223u;
    EXPECT_DOUBLE_EQ (grainJitter (state, Grain::a, 2.0, 48000.0), ((next >> 8) / 16777215.0 * 2.0 - 1.0) * 0.70 * 48.0);
    EXPECT_EQ (state.seedA, next);
    EXPECT_EQ (state.seedB, 0x87654321u);

    const auto pad = GrainSeeds::forPad (5, 11);
    const auto padKey = (11u * 0xC2B2AE35u) ^ (5u * 0x85EBCA6Bu);
    EXPECT_EQ (pad.a, padKey ^ 0x3B26900Au);
    EXPECT_EQ (pad.b, padKey ^ 0xFDEF4C2Cu);

    const auto channel = GrainSeeds::forChannel (9);
    EXPECT_EQ (channel.a, (9u * 0x9E3779B9u) ^ 0x74A4A386u);
    EXPECT_EQ (channel.b, (9u * 0x9E3779B9u) ^ 0xB26D7FA0u);
}

TEST (PitchGrains, PadGrainsAreShortenedSoTheyDoNotOvertakeTheWriteHead)
{
    struct Case
    {
        double ratio, delay;
        int expected;
    };
    const Case cases[] = {
        { 2.0, 960.0, 720 },        // +12 semitones on a 20 ms tap: min (3840, max (64, floor (0.75 * 960)))
        { 2.0, 48000.0, 3840 },     // a long tap keeps the full grain
        { 8.0, 10.0, 64 },          // never below 64 samples
        { 2.0, 0.0, 3840 },         // no delay, no limit
        { 0.5, 10.0, 3456 },        // downward grains fall behind and are never shortened
        { 20.0, 960.0, 102 },       // the request is held at 8 first
    };

    for (const auto& c : cases)
        EXPECT_EQ (padGrainLength (48000.0, c.ratio, c.delay), c.expected) << c.ratio << " " << c.delay;
}

TEST (PitchGrains, SetGrainSizeKeepsEachGrainsRelativePosition)
{
    struct Case
    {
        int size, indexA, indexB, newSize;
        int expectedSize, expectedA, expectedB, expectedHalf;
    };
    const Case cases[] = {
        { 512, 0, 256, 1024, 1024, 0, 512, 512 },
        { 100, 99, 49, 64, 64, 63, 31, 32 },
        { 1000, 0, 1, 64, 64, 0, 32, 32 },         // the grains would meet: B moves half a grain on
        { 2, 0, 1, 100, 100, 0, 50, 50 },          // never used: the first length
        { 512, 10, 300, 10, 64, 1, 38, 32 },       // held at 64..4096
        { 512, 10, 300, 9000, 4096, 80, 2400, 2048 },
        { 640, 7, 327, 640, 640, 7, 327, 256 },    // the same length changes nothing
    };

    for (const auto& c : cases)
    {
        GrainState s;
        s.size = c.size;
        s.half = 256;
        s.indexA = c.indexA;
        s.indexB = c.indexB;
        setGrainSize (s, c.newSize);
        EXPECT_EQ (s.size, c.expectedSize) << c.size << " -> " << c.newSize;
        EXPECT_EQ (s.indexA, c.expectedA) << c.size << " -> " << c.newSize;
        EXPECT_EQ (s.indexB, c.expectedB) << c.size << " -> " << c.newSize;
        EXPECT_EQ (s.half, c.expectedHalf) << c.size << " -> " << c.newSize;
    }
}

TEST (PitchGrains, WindowRisesToOneAndEndsNearAnEighth)
{
    EXPECT_NEAR (windowValue (0, 1000), 0.0, 1.0e-9);
    EXPECT_NEAR (windowValue (500, 1001), 1.0, 1.0e-3);
    EXPECT_NEAR (windowValue (999, 1000), 0.136, 0.002);
    EXPECT_NEAR (windowValue (250, 1001), 0.5, 0.01);
    EXPECT_NEAR (windowValue (0, 1), 0.0, 1.0e-9);   // a one-sample grain divides by 1, not 0

    // The shifter evaluates the same weights through the fast cosine's split terms.
    for (const auto size : { 64, 1000, 4096 })
    {
        for (int i = 0; i < size; ++i)
        {
            const auto terms = detail::windowTerms ((float) (juce::MathConstants<double>::twoPi * i / (size - 1)));
            ASSERT_NEAR (terms.rise / (2.0 * terms.denominator), windowValue (i, size), 1.0e-6) << i << " of " << size;
        }
    }
}

TEST (PitchGrains, PrepareAndResetSetTheStartingState)
{
    GrainState s;
    EXPECT_EQ (s.size, 512);
    EXPECT_EQ (s.half, 256);
    EXPECT_EQ (s.seedA, 0x12345678u);
    EXPECT_EQ (s.seedB, 0x87654321u);

    s.prepare (48000.0, GrainSeeds::forChannel (3));
    EXPECT_EQ (s.size, 1920);
    EXPECT_EQ (s.half, 960);
    EXPECT_EQ (s.indexA, 0);
    EXPECT_EQ (s.indexB, 960);
    EXPECT_EQ (s.seedA, GrainSeeds::forChannel (3).a);
    EXPECT_FALSE (s.started);

    s.prepare (192000.0, GrainSeeds {});
    EXPECT_EQ (s.size, 4096);

    s.size = 700;
    s.indexA = 5;
    s.readA = 123.0;
    s.started = true;
    s.reset (GrainSeeds::forPad (1, 1));
    EXPECT_EQ (s.size, 700);
    EXPECT_EQ (s.indexA, 0);
    EXPECT_EQ (s.indexB, 350);
    EXPECT_EQ (s.readA, 0.0);
    EXPECT_EQ (s.seedB, GrainSeeds::forPad (1, 1).b);
    EXPECT_FALSE (s.started);
}

// The two grains start half a grain apart at the base and move at the ratio; after a block in
// which they were not used, or a restart request, they start again at the current base instead
// of reading on from where they stopped.
TEST (PitchGrains, GrainsRestartAtTheBaseAfterAnIdleBlock)
{
    constexpr double sampleRate = 48000.0;
    constexpr double ratio = 1.5;
    const auto jitter = grainJitterRange (ratio, sampleRate);
    const auto readNothing = ombrel::pitchtest::probeSource ([] (int, float) {});

    enum class Gap { none, idleBlock, restartRequest };
    for (const auto gap : { Gap::none, Gap::idleBlock, Gap::restartRequest })
    {
        GrainState s;
        s.prepare (sampleRate, GrainSeeds::forPad (0, 0));
        auto block = PitchBlockInfo::next ({}, sampleRate);

        auto base = 1000.0;
        for (int n = 0; n < 300; ++n, base += 1.0)
            shiftTwoGrains (s, base, ratio, 2000, block, readNothing);

        EXPECT_EQ (s.indexA, 300);
        EXPECT_EQ (s.indexB, 1300);
        EXPECT_NEAR (s.readA, 1000.0 + 300 * ratio, jitter);

        block = PitchBlockInfo::next (block, sampleRate);
        if (gap == Gap::idleBlock)
            block = PitchBlockInfo::next (block, sampleRate);
        if (gap == Gap::restartRequest)
            s.requestRestart();

        base = 50000.0;
        shiftTwoGrains (s, base, ratio, 2000, block, readNothing);
        if (gap == Gap::none)
        {
            EXPECT_EQ (s.indexA, 301);
            EXPECT_NEAR (s.readA, 1000.0 + 301 * ratio, jitter);
        }
        else
        {
            EXPECT_EQ (s.indexA, 1);
            EXPECT_EQ (s.indexB, 1001);
            EXPECT_NEAR (s.readA, base + ratio, jitter);
            EXPECT_DOUBLE_EQ (s.readB, base + ratio);
        }
    }
}

TEST (PitchGrains, MeaninglessRatiosReadAtRatioOne)
{
    GrainState s;
    s.prepare (48000.0, GrainSeeds::forPad (0, 0));
    const auto block = PitchBlockInfo::next ({}, 48000.0);

    const auto readPosition = ombrel::pitchtest::probeSource ([] (int, float) {}, true);
    shiftTwoGrains (s, 100.0, 1.0, 1000, block, readPosition);

    for (const auto ratio : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -3.0, 0.0 })
    {
        const auto before = s.readB;
        EXPECT_TRUE (std::isfinite (shiftTwoGrains (s, 100.0, ratio, 1000, block, readPosition)));
        EXPECT_DOUBLE_EQ (s.readB - before, 1.0) << ratio;
    }
}

TEST (PitchBlockInfo, ShiftersNoticeIdleBlocksAndResetRequests)
{
    BlockPresence presence;
    EXPECT_FALSE (presence.enter (1));   // new, and clean anyway
    EXPECT_FALSE (presence.enter (1));
    EXPECT_FALSE (presence.enter (2));
    EXPECT_TRUE (presence.enter (4));    // sat out block 3
    EXPECT_FALSE (presence.enter (4));
    presence.requestReset();
    EXPECT_TRUE (presence.enter (4));    // honoured even within the block
    EXPECT_FALSE (presence.enter (5));
    presence.requestReset();
    EXPECT_TRUE (presence.enter (6));

    const auto info = PitchBlockInfo::next ({}, 48000.0);
    EXPECT_EQ (info.index, 1u);
    EXPECT_NEAR (info.smoothing, 1.0 - std::exp (-1.0 / 960.0), 1.0e-15);
    EXPECT_EQ (PitchBlockInfo::next (info, 0.0).sampleRate, 1.0);
    EXPECT_EQ (PitchBlockInfo::next (info, std::numeric_limits<double>::quiet_NaN()).sampleRate, 44100.0);
}

TEST (PitchRatio, ChannelRatioGlidesOverThirtyMilliseconds)
{
    EXPECT_NEAR (glideChannelRatio (1.0, 2.0, 1440, 48000.0), 2.0 - std::exp (-1.0), 1.0e-12);
    EXPECT_NEAR (glideChannelRatio (1.0, 2.0, 1440, 0.0), 2.0 - std::exp (-1.0), 1.0e-12);   // no rate yet: 48 kHz
    EXPECT_EQ (glideChannelRatio (std::numeric_limits<double>::quiet_NaN(), 1.5, 512, 48000.0), 1.5);
    EXPECT_EQ (glideChannelRatio (-1.0, 0.5, 512, 48000.0), 0.5);
    EXPECT_EQ (glideChannelRatio (1.25, 1.25, 512, 48000.0), 1.25);
}

namespace
{
/** A short ring of noise read tap by tap; with asBlock, also four taps at once where they lie
    side by side. */
template <bool asBlock>
struct NoiseRing
{
    const std::vector<float>* samples;

    int ringLength() const noexcept { return (int) samples->size(); }
    double wrap (double position) const noexcept { return wrapPosition (position, ringLength()); }

    CubicTaps tapsAt (int index, float t) const noexcept
    {
        const auto n = ringLength();
        const auto& s = *samples;
        const auto at = [&] (int i) { return s[(size_t) ((i + n) % n)]; };
        return { at (index - 1), at (index), at (index + 1), at (index + 2), t };
    }

    const float* contiguousTaps (int index) const noexcept
        requires asBlock
    {
        return index >= 1 && index + 2 < ringLength() ? samples->data() + index - 1 : nullptr;
    }
};
}

TEST (PitchGrains, TapsReadFourAtATimeGiveTheSameSamples)
{
    // Grains running up and down through a short ring, across its ends again and again, in runs
    // of every length up to a few chunks.
    std::vector<float> ring (1000);
    juce::Random random (9);
    for (auto& v : ring)
        v = random.nextFloat() - 0.5f;

    for (const auto ratio : { 0.5, 1.5, 3.7 })
    {
        GrainState one, four;
        one.prepare (48000.0, GrainSeeds::forPad (1, 2));
        four.prepare (48000.0, GrainSeeds::forPad (1, 2));
        auto block = PitchBlockInfo::next ({}, 48000.0);
        double base = 900.0;

        for (int run = 1; run <= 200; run += 7)
        {
            std::vector<float> byTap ((size_t) run), byBlock ((size_t) run);
            const auto baseAt = [base] (int n) { return base + n; };
            shiftTwoGrainsRun (one, run, ratio, 512, block, baseAt, NoiseRing<false> { &ring }, byTap.data());
            shiftTwoGrainsRun (four, run, ratio, 512, block, baseAt, NoiseRing<true> { &ring }, byBlock.data());
            ASSERT_EQ (byTap, byBlock) << "ratio " << ratio << ", run of " << run;
            base = wrapPosition (base + run, 1000);
        }
    }
}
} // namespace ombrel
