#include <gtest/gtest.h>

#include "processor/dsp/PitchShifting.h"
#include "tests/processor/dsp/PitchTestSignals.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace ombrel
{
using namespace ombrel::dsp;
using namespace ombrel::pitchtest;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** One pad of a delay line: the line, the pad's three shifters and the two vocoder engines,
    stepped one sample at a time in blocks of 512 as the engine runs them. */
struct PadRig
{
    PitchFftEngine midEngine { PitchQuality::mid };
    PitchFftEngine highEngine { PitchQuality::high };
    GrainState grains;
    PitchShifterVoice midVoice, highVoice;
    ChannelPitchRing line;
    PitchBlockInfo block = PitchBlockInfo::next ({}, sampleRate);
    int samplesInBlock = 0;

    explicit PadRig (int pad = 0)
    {
        grains.prepare (sampleRate, GrainSeeds::forPad (pad % 16, pad / 16));
        midVoice.prepare (sampleRate);
        highVoice.prepare (sampleRate);
    }

    /** Writes x into the line and reads the pad `delay` samples behind it at `ratio`. */
    float step (float x, PitchQuality quality, double ratio, double delay)
    {
        if (samplesInBlock == blockSize)
        {
            block = PitchBlockInfo::next (block, sampleRate);
            samplesInBlock = 0;
        }
        ++samplesInBlock;

        line.push (x);
        PitchEngines engines { midEngine, highEngine, block };
        const auto plan = PitchReadPlan::forPad (quality, ratio, delay, sampleRate);
        return readPitchedPad (plan, { grains, midVoice, highVoice }, engines, line.getNewestIndex() - delay, line);
    }

    /** The line's plain read at the same place, as the pad reads it without a shifter. */
    float plainRead (double delay) const { return line.linear (line.getNewestIndex() - delay); }
};

const char* nameOf (PitchQuality q)
{
    switch (q)
    {
        case PitchQuality::low:  return "LoQ";
        case PitchQuality::mid:  return "MidQ";
        case PitchQuality::high: return "HiQ";
    }
    return "?";
}

constexpr PitchQuality allQualities[] = { PitchQuality::low, PitchQuality::mid, PitchQuality::high };
constexpr double semitoneSteps[] = { -24.0, -12.0, -1.0, 0.01, 7.0, 12.0, 24.0 };
constexpr double padDelay = 2400.0;   // 50 ms
}

// A steady sine through every quality at every interval. The vocoders land on f * 2^(s / 12)
// to within a cent and come out louder: 4/3 (2.5 dB) for a tone centred on its target bin, down
// to about 1.4 dB halfway between bins, where consecutive frames partly cancel. The grains read
// at exactly the ratio inside each grain, but every restart resets their phase, so a tone's mean
// pitch only settles on the interval on average over pads with different jitter, within a few
// cents (for very small shifts the restarts pull it back to the source pitch). They add no gain:
// two grains in phase keep the level, grains in opposite phase lose at most 3.6 dB.
TEST (PitchQuality, SteadySineLandsOnTheIntervalAtTheExpectedLevel)
{
    constexpr double frequency = 1000.0;
    constexpr float amplitude = 0.5f;
    constexpr size_t length = 6 * 48000;
    constexpr size_t from = 24000;
    constexpr int grainPads = 8;

    for (const auto quality : allQualities)
    {
        const auto isVocoder = quality != PitchQuality::low;

        for (const auto semitones : semitoneSteps)
        {
            SCOPED_TRACE (testing::Message() << nameOf (quality) << " " << semitones << " semitones");
            const auto ratio = std::exp2 (semitones / 12.0);
            auto centsSum = 0.0;
            const auto pads = isVocoder ? 1 : grainPads;

            for (int pad = 0; pad < pads; ++pad)
            {
                PadRig rig (pad);
                std::vector<float> output (length);
                for (size_t n = 0; n < length; ++n)
                {
                    const auto x = amplitude * (float) std::sin (2.0 * std::numbers::pi * frequency * (double) n / sampleRate);
                    output[n] = rig.step (x, quality, ratio, padDelay);
                }

                centsSum += cents (measureFrequency (output, from, length, sampleRate), frequency * ratio);
                const auto levelDb = 20.0 * std::log10 (rms (output, from, length) / (amplitude / std::sqrt (2.0)));
                if (isVocoder)
                {
                    EXPECT_GT (levelDb, 1.25);
                    EXPECT_LT (levelDb, 2.75);
                }
                else
                {
                    EXPECT_GT (levelDb, -3.75) << "pad " << pad;
                    EXPECT_LT (levelDb, 0.1) << "pad " << pad;
                }
            }

            EXPECT_LT (std::abs (centsSum / pads), isVocoder ? 1.0 : 8.0);
        }
    }
}

// The vocoders delay the echo by exactly one frame, 1024 samples, at every ratio. The grains
// add no frame delay: near ratio 1 they read where the pad reads, give or take their jitter.
// (Far from 1 they drift ahead of or behind the pad's position within each grain by design.)
TEST (PitchQuality, VocodersDelayTheEchoByOneFrame)
{
    constexpr double carrierHz = 1000.0;
    constexpr double modulationHz = 10.0;
    constexpr size_t from = 24000;
    constexpr size_t to = from + 32 * 4800;   // whole modulation periods

    struct Row
    {
        PitchQuality quality;
        double semitones;
    };
    std::vector<Row> rows { { PitchQuality::low, 0.01 } };
    for (const auto quality : { PitchQuality::mid, PitchQuality::high })
        for (const auto semitones : semitoneSteps)
            rows.push_back ({ quality, semitones });

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << nameOf (row.quality) << " " << row.semitones << " semitones");
        const auto ratio = std::exp2 (row.semitones / 12.0);

        PadRig rig;
        std::vector<float> plain (to), output (to);
        for (size_t n = 0; n < to; ++n)
        {
            const auto t = (double) n / sampleRate;
            const auto x = (float) ((1.0 + 0.5 * std::sin (2.0 * std::numbers::pi * modulationHz * t))
                                    * 0.4 * std::sin (2.0 * std::numbers::pi * carrierHz * t));
            output[n] = rig.step (x, row.quality, ratio, padDelay);
            plain[n] = rig.plainRead (padDelay);
        }

        const auto delay = envelopeDelay (plain, output, from, to, modulationHz, sampleRate);
        if (row.quality == PitchQuality::low)
            EXPECT_NEAR (delay, 0.0, grainJitterRange (ratio, sampleRate));
        else
            EXPECT_NEAR (delay, (double) vocoder::latencySamples, 2.0);
    }
}

// A ratio within a millionth of 1, or one that means nothing, reads the line exactly as an
// unpitched pad does and leaves the shifters alone; +0.01 semitone already goes through them.
TEST (PitchQuality, RatioOneReadsThePlainLineBitForBit)
{
    constexpr double delay = 100.25;
    const double unity[] = { 1.0, 1.0 + 9.0e-7, 1.0 - 9.0e-7, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), 0.0, -1.0 };
    const auto sine = [] (size_t n) { return 0.5f * (float) std::sin (0.05 * (double) n); };

    for (const auto quality : allQualities)
    {
        for (const auto ratio : unity)
        {
            PadRig rig;
            for (size_t n = 0; n < 3000; ++n)
            {
                const auto y = rig.step (sine (n), quality, ratio, delay);
                ASSERT_EQ (y, rig.plainRead (delay)) << nameOf (quality) << " ratio " << ratio << " sample " << n;
            }
            EXPECT_FALSE (rig.grains.started);
            EXPECT_EQ (rig.midVoice.getWritePosition(), vocoder::frameSize - vocoder::hopSize);
            EXPECT_EQ (rig.highVoice.getWritePosition(), vocoder::frameSize - vocoder::hopSize);
        }

        PadRig rig;
        auto differs = false;
        for (size_t n = 0; n < 3000; ++n)
        {
            const auto y = rig.step (sine (n), quality, std::exp2 (0.01 / 12.0), delay);
            differs = differs || std::abs (y - rig.plainRead (delay)) > 1.0e-3f;
        }
        EXPECT_TRUE (differs) << nameOf (quality);
    }
}
} // namespace ombrel
