#include <gtest/gtest.h>

#include "processor/dsp/ModulationLfo.h"
#include "processor/dsp/ModulationLines.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

namespace ombrel
{
using namespace ombrel::dsp;

TEST (ModulationLfo, PerChannelValuesMatchTheWaveAtTheOffsetPhase)
{
    // The cheap per-channel form must give the wave at offset + phase for any split of the angle,
    // including sums beyond a full cycle and phases at the triangle's corners.
    const double offsets[] = { 0.0, 0.5 * twoPi, twoPi / 6.0, 5.0 * twoPi / 6.0, 1.0 };
    const double phases[] = { 0.0, 0.3, 0.25 * twoPi, 0.5 * twoPi, 0.75 * twoPi, 6.2, twoPi };

    for (const auto wave : { lfoSine, lfoTriangle })
        for (const auto offset : offsets)
            for (const auto phase : phases)
                EXPECT_NEAR (lfoValue (LfoPoint::at (offset), LfoPoint::at (phase), wave), lfoShape (offset + phase, wave), 1e-9)
                    << "wave " << wave << ", offset " << offset << ", phase " << phase;
}

TEST (ModulationLfo, TriangleKeepsTheSinePhaseWithPeakOne)
{
    struct Case { double theta; double value; };
    const Case cases[] = {
        { 0.0, 0.0 }, { 0.125 * twoPi, 0.5 }, { 0.25 * twoPi, 1.0 }, { 0.5 * twoPi, 0.0 },
        { 0.625 * twoPi, -0.5 }, { 0.75 * twoPi, -1.0 }, { 0.875 * twoPi, -0.5 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (lfoShape (c.theta, lfoTriangle), c.value, 1e-7) << c.theta;
}

TEST (ModulationLines, RingsReallocateAndClearOnlyWhenTheirShapeChanges)
{
    ModulationRings rings;
    EXPECT_TRUE (rings.ensure (2, modulationLineLength (48000.0)));
    EXPECT_EQ (rings.getLength(), 2400);

    rings.ring (1)[7] = 0.5f;
    rings.writeIndex (1) = 9;
    EXPECT_FALSE (rings.ensure (2, 2400));
    EXPECT_EQ (rings.ring (1)[7], 0.5f);
    EXPECT_EQ (rings.writeIndex (1), 9);

    EXPECT_TRUE (rings.ensure (3, 2400));
    EXPECT_EQ (rings.ring (1)[7], 0.0f);
    EXPECT_EQ (rings.writeIndex (1), 0);
    EXPECT_FALSE (rings.hasChannel (3));

    EXPECT_EQ (modulationLineLength (1.0), 4);
    EXPECT_EQ (modulationLineLength (44100.0), 2205);
}

TEST (ModulationLines, LinearReadWrapsFromTheLastSampleToTheFirst)
{
    const float ring[] = { 1.0f, 2.0f, 3.0f, 5.0f };
    EXPECT_FLOAT_EQ (readLineLinear (ring, 4, 1.25), 2.25f);
    EXPECT_FLOAT_EQ (readLineLinear (ring, 4, 3.5), 3.0f);
    EXPECT_DOUBLE_EQ (wrapPosition (-1.5, 4), 2.5);
    EXPECT_DOUBLE_EQ (wrapPosition (9.0, 4), 1.0);
}

TEST (ModulationLines, ModulatedTapReadsMatchASingleInterpolatedReadPerSample)
{
    // The shared split must give what one read per sample gives: the line read `delay` behind
    // the write position plus the offset, interpolated, and never closer than one sample.
    constexpr int length = 1000;
    std::vector<float> line (length);
    juce::Random random (4);
    for (auto& x : line)
        x = random.nextFloat() * 2.0f - 1.0f;

    struct Case { int readStart; int delay; double offsetBase; double offsetSwing; };
    const Case cases[] = {
        { 500, 300, 0.0, 120.0 },     // swings both ways
        { 10, 300, -50.0, 20.0 },     // reads across the start of the line
        { 990, 5, 2.0, 3.0 },         // reads clamp at one sample behind the write position
        { 100, 998, -1.5, 0.25 },     // longest delay, pushed further back
    };

    for (const auto& c : cases)
    {
        constexpr int frames = SplitReadOffsets::maxFrames;
        std::vector<double> offsets (frames);
        for (int n = 0; n < frames; ++n)
            offsets[(size_t) n] = c.offsetBase + c.offsetSwing * std::sin (0.05 * n);

        SplitReadOffsets split;
        split.split (offsets.data(), frames);
        std::vector<float> wet (frames, 0.25f);
        accumulateModulatedTap (wet.data(), split, line.data(), length, c.readStart, c.delay, 0.5f);

        for (int n = 0; n < frames; ++n)
        {
            const auto back = std::max ((double) c.delay - offsets[(size_t) n], 1.0);
            auto position = std::fmod ((double) (c.readStart + n) - back + 2.0 * length, (double) length);
            const auto i = (int) position;
            const auto frac = position - i;
            const auto expected = (double) line[(size_t) i] * (1.0 - frac) + (double) line[(size_t) ((i + 1) % length)] * frac;
            EXPECT_NEAR (wet[(size_t) n], 0.25 + 0.5 * expected, 1e-5) << "case " << (&c - cases) << ", frame " << n;
        }
    }
}
} // namespace ombrel
