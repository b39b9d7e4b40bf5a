/*
 * Tests the analogSaturate transfer curve and the AnalogColouration stage: the curve's
 * small-signal slope and sample points, when the stage counts as active, drive and feedback drive,
 * filter gains and their clamps, filter state across pauses, and the hiss level and sequence. The
 * helpers build controls with a profile but no developer mode, prepare a stage and start its
 * block, and measure a sine's steady-state gain through colour. Each stage call depends on prepare
 * followed by beginBlock, which is the order prepared keeps.
 */
#include <gtest/gtest.h>

#include "processor/dsp/AnalogColour.h"
#include "tests/processor/dsp/ToneMeasure.h"

#include <cmath>
#include <vector>

namespace ombrel
{
using namespace ombrel::dsp;

namespace
{
/** A profile without the developer mode: the stage colours but adds no hiss. */
AnalogControls colourOnly (float bumpHz, float bumpDb, float transformerDb, float lowPassHz)
{
    AnalogControls controls;
    // A non-zero profile makes the stage active; developerMode stays false by default, so no hiss
    // is added.
    controls.profile = 1;
    controls.bumpHz = bumpHz;
    controls.bumpDb = bumpDb;
    controls.transformerDb = transformerDb;
    controls.lowPassHz = lowPassHz;
    return controls;
}

AnalogColouration prepared (const AnalogControls& controls, double sampleRate = 48000.0, int channels = 1)
{
    AnalogColouration stage;
    // prepare comes first and beginBlock applies the controls; colour reads what beginBlock set.
    stage.prepare (sampleRate, channels);
    stage.beginBlock (controls);
    return stage;
}

/** Steady-state gain in dB of channel 0's colour at a frequency, after a quarter second of
    settling. */
double colourGainDb (AnalogColouration& stage, double hz, double sampleRate)
{
    // At 48 kHz this is 60000 samples at amplitude 0.5, of which the first 12000 are skipped, so
    // filter transients are left out of the measurement.
    auto signal = ombrel::test::makeSine (hz, sampleRate, (int) (1.25 * sampleRate), 0.5f);
    for (auto& x : signal)
        x = stage.colour (0, x, 1.0f);
    // Dividing the measured amplitude by the input's 0.5 gives the gain, and toDb turns it into
    // decibels.
    return ombrel::test::toDb (ombrel::test::toneAmplitude (signal, hz, sampleRate, (int) (0.25 * sampleRate)) / 0.5);
}

double rms (const std::vector<float>& v)
{
    auto sum = 0.0;
    for (auto x : v)
        sum += (double) x * x;
    return std::sqrt (sum / (double) v.size());
}

std::vector<float> noise (int count, int seed)
{
    // A fixed seed makes the noise the same on every run; nextFloat in [0, 1) is mapped onto [-1,
    // 1).
    juce::Random random (seed);
    std::vector<float> v ((size_t) count);
    for (auto& x : v)
        x = random.nextFloat() * 2.0f - 1.0f;
    return v;
}
}

//==================================================================================================
TEST (AnalogSaturate, SmallSignalGainComesFromTheKneeAndBias)
{
    struct Case { float bias, knee; double gain; };
    const Case cases[] = {
        { 0.0f, 0.0f, 0.98 },
        { 0.0f, 1.0f, 0.875 },           // 0.98 / 1.12
        { 1.0f, 0.0f, 0.9796081 },
        { 1.0f, 1.0f, 0.8973816 },
        { -1.0f, 0.5f, 0.9361678 },
        { 0.0f, 3.0f, 0.875 },           // the knee is limited to 1
    };

    // Small enough that the knee's squared term does not show, large enough for float.
    constexpr float e = 1.0e-4f;
    for (const auto& c : cases)
    {
        // A central difference cancels the even-order terms, so the asymmetry that bias adds does
        // not skew the slope at zero.
        const auto slope = (analogSaturate (e, c.bias, c.knee) - analogSaturate (-e, c.bias, c.knee)) / (2.0 * e);
        EXPECT_NEAR (slope, c.gain, 2e-4) << "bias " << c.bias << ", knee " << c.knee;
    }
}

TEST (AnalogSaturate, TransferCurveSamples)
{
    struct Case { float x, bias, knee; float y; };
    const Case cases[] = {
        { 0.0f, 1.0f, 0.5f, 0.0f },      // the bias leaves no offset
        { 0.5f, 0.0f, 0.0f, 0.45287481f },
        { 1.0f, 0.0f, 0.0f, 0.74636227f },
        { -1.0f, 0.0f, 0.0f, -0.74636227f },
        { 3.0f, 0.0f, 0.0f, 0.97515366f },
        { 0.5f, 0.0f, 1.0f, 0.50752165f },
        { 0.5f, 1.0f, 0.5f, 0.48307138f },
        { -0.5f, 1.0f, 0.5f, -0.48472650f },
        { 2.0f, -1.0f, 0.75f, 0.91648753f },
        { 0.25f, 0.22f, 0.62f, 0.24531310f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (analogSaturate (c.x, c.bias, c.knee), c.y, 2e-6f) << c.x << ", " << c.bias << ", " << c.knee;
}

//==================================================================================================
TEST (AnalogColouration, ActiveOnlyWithAProfileOrTheDeveloperMode)
{
    struct Case { int profile; bool developer; bool active; };
    // Profile 0 alone is off; any non-zero profile or the developer mode turns the stage on.
    const Case cases[] = { { 0, false, false }, { 0, true, true }, { 3, false, true }, { 5, true, true } };

    for (const auto& c : cases)
    {
        AnalogControls controls;
        controls.profile = c.profile;
        controls.developerMode = c.developer;
        EXPECT_EQ (prepared (controls).isActive(), c.active) << c.profile << ", " << c.developer;
    }
}

TEST (AnalogColouration, OffLeavesEverySignalBitIdentical)
{
    // Every control away from neutral, but no profile and no developer mode.
    AnalogControls controls;
    controls.driveDb = 12.0f;
    controls.bias = 0.5f;
    controls.knee = 0.7f;
    controls.transformerDb = 3.0f;
    controls.bumpDb = 6.0f;
    controls.noiseDb = -50.0f;
    controls.feedbackDriveDb = 6.0f;

    auto stage = prepared (controls, 48000.0, 2);
    // Feedback drive stays off even though it is set to 6 dB, because the stage as a whole is
    // inactive.
    EXPECT_FALSE (stage.isFeedbackDriveOn());

    for (const auto x : noise (4096, 11))
    {
        // An exact comparison: off must pass each sample through bit for bit, not just nearly.
        EXPECT_EQ (stage.drive (x), x);
        EXPECT_EQ (stage.feedbackDrive (x), x);
        EXPECT_EQ (stage.colour (1, x, 0.5f), x);
    }
}

TEST (AnalogColouration, DriveLowersWithoutMakeUpAndSaturatesAbove)
{
    struct Case { float driveDb; double smallSignalGain; };
    // Below 0 dB the drive only scales the input, so the slope at -12 dB is 0.98 times
    // 10^(-12/20); from 0 dB up the gain is taken back off after the curve, so the slope stays
    // 0.98.
    const Case cases[] = { { -12.0f, 0.98 * 0.25118864 }, { 0.0f, 0.98 }, { 12.0f, 0.98 }, { 24.0f, 0.98 } };

    for (const auto& c : cases)
    {
        AnalogControls controls;
        controls.developerMode = true;
        controls.driveDb = c.driveDb;
        const auto stage = prepared (controls);

        constexpr float e = 1.0e-4f;
        EXPECT_NEAR ((stage.drive (e) - stage.drive (-e)) / (2.0 * e), c.smallSignalGain, 1e-4) << c.driveDb;
        // Full scale through more drive comes out lower: the curve flattens and the gain is
        // taken back off.
        if (c.driveDb > 0.0f)
        {
            // The reference is the 0 dB output at full scale, so a lower value shows the extra
            // flattening.
            EXPECT_LT (stage.drive (1.0f), 0.98f * std::tanh (1.0f)) << c.driveDb;
        }
    }
}

TEST (AnalogColouration, FeedbackDriveOnlyAboveZeroDecibels)
{
    AnalogControls controls;
    controls.developerMode = true;

    auto stage = prepared (controls);
    EXPECT_FALSE (stage.isFeedbackDriveOn());
    // At the default 0 dB feedback drive the sample passes through unchanged.
    EXPECT_EQ (stage.feedbackDrive (0.9f), 0.9f);

    controls.feedbackDriveDb = 0.1f;
    stage.beginBlock (controls);
    EXPECT_TRUE (stage.isFeedbackDriveOn());
    // 0.1 dB is a gain of 10^(0.1/20) = 1.0115795; feedback drive saturates x times that gain and
    // then divides it back out.
    EXPECT_NEAR (stage.feedbackDrive (0.9f), analogSaturate (0.9f * 1.0115795f, 0.0f, 0.0f) / 1.0115795f, 1e-6f);
}

//==================================================================================================
TEST (AnalogColouration, FilterGainsAtTheirCentresAndCutOff)
{
    struct Case
    {
        float bumpHz, bumpDb, transformerDb, lowPassHz;
        double sampleRate, measureHz, expectedDb;
    };

    // 10·log10(0.5), the level at a cut-off frequency.
    constexpr double halfPower = -3.0103;
    const Case cases[] = {
        { 54.0f, 1.1f, 0.0f, 20000.0f, 48000.0, 54.0, 1.1 },
        { 100.0f, 6.0f, 0.0f, 20000.0f, 48000.0, 100.0, 6.0 },
        { 80.0f, 20.0f, 0.0f, 20000.0f, 48000.0, 80.0, 12.0 },     // bump limited to 12 dB
        { 10.0f, 6.0f, 0.0f, 20000.0f, 48000.0, 20.0, 6.0 },       // centre limited to 20..200 Hz
        { 250.0f, 6.0f, 0.0f, 20000.0f, 48000.0, 200.0, 6.0 },
        { 80.0f, 0.0f, 1.6f, 20000.0f, 48000.0, 3200.0, 1.6 },
        { 80.0f, 0.0f, 5.0f, 20000.0f, 48000.0, 3200.0, 3.0 },      // transformer limited to 3 dB
        { 80.0f, 0.0f, 0.0f, 4000.0f, 48000.0, 4000.0, halfPower },
        { 80.0f, 0.0f, 0.0f, 12000.0f, 48000.0, 12000.0, halfPower },
        { 80.0f, 0.0f, 0.0f, 500.0f, 48000.0, 1000.0, halfPower },  // cut-off limited to 1000 Hz..
        { 80.0f, 0.0f, 0.0f, 30000.0f, 44100.0, 21609.0, halfPower }, // ..0.49 x the sample rate
    };

    for (const auto& c : cases)
    {
        // Each case gets a fresh stage, so no filter state carries over from the previous case.
        auto stage = prepared (colourOnly (c.bumpHz, c.bumpDb, c.transformerDb, c.lowPassHz), c.sampleRate);
        EXPECT_NEAR (colourGainDb (stage, c.measureHz, c.sampleRate), c.expectedDb, 0.01)
            << c.bumpHz << " Hz " << c.bumpDb << " dB, transformer " << c.transformerDb << " dB, low-pass " << c.lowPassHz;
    }
}

TEST (AnalogColouration, FiltersAreRedesignedOnlyWhenAnInputMoves)
{
    AnalogColouration stage;
    stage.prepare (48000.0, 1);
    // Returns true only when it recomputes; identical inputs return false, and a 1 Hz move is
    // enough to recompute.
    EXPECT_TRUE (stage.updateFilters (80.0f, 2.0f, 0.0f, 12000.0f));
    EXPECT_FALSE (stage.updateFilters (80.0f, 2.0f, 0.0f, 12000.0f));
    EXPECT_TRUE (stage.updateFilters (80.0f, 2.0f, 0.0f, 12001.0f));

    stage.prepare (44100.0, 1);
    // Preparing at a new sample rate forces a redesign even when the inputs are the same.
    EXPECT_TRUE (stage.updateFilters (80.0f, 2.0f, 0.0f, 12001.0f));
}

TEST (AnalogColouration, FiltersKeepTheirStateWhileInactive)
{
    const auto on = colourOnly (70.0f, 6.0f, 3.0f, 5000.0f);
    auto off = on;
    off.profile = 0;

    const auto input = noise (3000, 5);
    auto reference = prepared (on);
    auto paused = prepared (on);

    // reference runs straight through, while paused is switched off for 500 samples at sample 1000
    // and then switched back on.
    for (size_t i = 0; i < input.size(); ++i)
    {
        const auto expected = reference.colour (0, input[i], 1.0f);
        if (i == 1000)
        {
            paused.beginBlock (off);
            for (const auto x : noise (500, 6))
                EXPECT_EQ (paused.colour (0, x, 1.0f), x);
            paused.beginBlock (on);
        }
        // An exact match after the pause shows that the inactive samples never touched the filter
        // state.
        EXPECT_EQ (paused.colour (0, input[i], 1.0f), expected) << i;
    }
}

TEST (AnalogColouration, ChannelWithoutAStatePassesThrough)
{
    auto stage = prepared (colourOnly (70.0f, 6.0f, 3.0f, 5000.0f), 48000.0, 2);
    // Only channels 0 and 1 were prepared, so 2 and -1 have no state and pass through.
    EXPECT_EQ (stage.colour (2, 0.3f, 1.0f), 0.3f);
    EXPECT_EQ (stage.colour (-1, 0.3f, 1.0f), 0.3f);
}

//==================================================================================================
TEST (AnalogColouration, HissLevelFollowsItsControlAndDucksWithTheGate)
{
    struct Case { float noiseDb; float gateGain; };
    const Case cases[] = { { -80.0f, 1.0f }, { -60.0f, 1.0f }, { -50.0f, 1.0f }, { -60.0f, 0.25f } };

    for (const auto& c : cases)
    {
        AnalogControls controls;
        controls.developerMode = true;
        controls.noiseDb = c.noiseDb;
        auto stage = prepared (controls);

        std::vector<float> out (200000);
        for (auto& y : out)
            y = stage.colour (0, 0.0f, c.gateGain);

        // Uniform noise from -1 to 1 has an RMS of 1 / sqrt 3.
        const auto expected = std::pow (10.0, c.noiseDb / 20.0) / std::sqrt (3.0) * c.gateGain;
        // For example, -60 dB gives 10^-3 / √3 ≈ 5.77e-4, and the 0.25 gate brings that to
        // 1.44e-4; 200000 samples keep the estimate well inside 1%.
        EXPECT_NEAR (rms (out), expected, expected * 0.01) << c.noiseDb << " dB, gate " << c.gateGain;
    }
}

TEST (AnalogColouration, HissNeedsTheDeveloperModeAndIsTheSameOnEveryChannel)
{
    AnalogControls controls;
    controls.profile = 2;
    controls.noiseDb = -50.0f;
    auto profileOnly = prepared (controls, 48000.0, 2);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (profileOnly.colour (0, 0.0f, 1.0f), 0.0f);

    controls.developerMode = true;
    auto stage = prepared (controls, 48000.0, 2);
    // A generator seeded with hissSeed reproduces the hiss sample by sample.
    juce::Random sequence (AnalogColouration::hissSeed);
    const auto gain = std::pow (10.0f, -50.0f / 20.0f);
    for (int i = 0; i < 1000; ++i)
    {
        const auto left = stage.colour (0, 0.0f, 1.0f);
        // Both channels match at every step because each one's generator starts from hissSeed and
        // advances once per sample.
        EXPECT_EQ (stage.colour (1, 0.0f, 1.0f), left);
        EXPECT_NEAR (left, gain * (2.0f * sequence.nextFloat() - 1.0f), 1e-9f);
    }
}

TEST (AnalogColouration, PrepareKeepsTheGeneratorsOfExistingChannels)
{
    AnalogControls controls;
    controls.developerMode = true;
    controls.noiseDb = -50.0f;

    auto stage = prepared (controls, 48000.0, 1);
    std::vector<float> first;
    for (int i = 0; i < 10; ++i)
        first.push_back (stage.colour (0, 0.0f, 1.0f));

    // Re-preparing with a new rate and an extra channel keeps channel 0's generator, while the new
    // channel 1 starts from the seed.
    stage.prepare (44100.0, 2);
    stage.beginBlock (controls);

    juce::Random sequence (AnalogColouration::hissSeed);
    const auto gain = std::pow (10.0f, -50.0f / 20.0f);
    for (int i = 0; i < 10; ++i)
        sequence.nextFloat();
    EXPECT_NEAR (stage.colour (0, 0.0f, 1.0f), gain * (2.0f * sequence.nextFloat() - 1.0f), 1e-9f);
    // The new channel produces the first value of the sequence, the same one channel 0 produced
    // first.
    EXPECT_EQ (stage.colour (1, 0.0f, 1.0f), first[0]);
}
} // namespace ombrel
