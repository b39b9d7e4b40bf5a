#include <gtest/gtest.h>

#include "processor/dsp/DeEsser.h"
#include "tests/processor/dsp/ToneMeasure.h"

namespace ombrel
{
using ombrel::dsp::DeEsser;
using ombrel::dsp::DeEsserSettings;
using namespace ombrel::test;

namespace
{
constexpr double rate = 48000.0;

// Band-pass mode centres the test tone in the band; split mode splits three octaves below it,
// where the low band has nothing left of the tone.
constexpr double bandTone = 6000.0;
constexpr double highTone = 16000.0;

DeEsserSettings deEsser (bool split, float amountDb, float frequency = -1.0f)
{
    if (frequency < 0.0f)
        frequency = split ? 2000.0f : 6000.0f;

    DeEsserSettings s;
    s.enabled = true;
    s.split = split;
    s.amountDb = amountDb;
    s.frequencyHz = frequency;
    s.q = 2.0f;
    return s;
}

struct Rendered
{
    double gainDb;
    float largestReductionDb;
};

/** A steady tone through the de-esser, measured after the slow full-band envelope has settled. */
Rendered steadyTone (const DeEsserSettings& settings, double frequency, float amplitude = 0.3f)
{
    DeEsser d;
    d.prepare (rate);
    const auto blockSize = 480;
    const auto n = (int) (rate * 8.0);
    auto x = makeSine (frequency, rate, n, amplitude);
    float largest = 0.0f;

    for (int start = 0; start < n; start += blockSize)
    {
        d.beginBlock (settings);

        for (int i = start; i < start + blockSize; ++i)
            d.processFrame (&x[(size_t) i], 1);

        if (start > n / 2)
            largest = std::max (largest, d.getBlockReductionDb());
    }

    return { toDb (toneAmplitude (x, frequency, rate, n - (int) rate) / amplitude), largest };
}
}

TEST (DeEsser, TurnsASteadyInBandToneDownByTwoThirdsOfItsExcess)
{
    for (bool split : { false, true })
    {
        const auto r = steadyTone (deEsser (split, -20.0f), split ? highTone : bandTone);
        EXPECT_NEAR (r.gainDb, -13.3, 1.2) << (split ? "split" : "band-pass");
        EXPECT_NEAR (r.largestReductionDb, -r.gainDb, 1.5) << (split ? "split" : "band-pass");
    }
}

TEST (DeEsser, NeverCutsMoreThan24dB)
{
    for (bool split : { false, true })
    {
        const auto r = steadyTone (deEsser (split, -50.0f), split ? highTone : bandTone);
        EXPECT_NEAR (r.gainDb, -24.0, 0.3) << (split ? "split" : "band-pass");
        EXPECT_LE (r.largestReductionDb, 24.0f + 1.0e-3f);
    }
}

TEST (DeEsser, LeavesProgrammeOutsideTheBandAlone)
{
    // Far below the band the sibilance envelope stays under the full-band threshold.
    EXPECT_NEAR (steadyTone (deEsser (false, -20.0f), 300.0).gainDb, 0.0, 0.05);
    // In split mode the low band is never touched and the two bands sum back to the input level.
    EXPECT_NEAR (steadyTone (deEsser (true, -20.0f), 300.0).gainDb, 0.0, 0.05);
}

TEST (DeEsser, ABurstOnsetIsCutUntilTheSlowLevelCatchesUp)
{
    DeEsser d;
    d.prepare (rate);
    d.beginBlock (deEsser (false, 0.0f));

    auto burst = makeSine (bandTone, rate, (int) (rate * 0.6), 0.5f);
    for (auto& s : burst)
        d.processFrame (&s, 1);

    const auto early = toneAmplitude (std::vector<float> (burst.begin() + 240, burst.begin() + 960), bandTone, rate, 0);
    const auto late = toneAmplitude (std::vector<float> (burst.end() - 4800, burst.end()), bandTone, rate, 0);

    EXPECT_LT (toDb (early / 0.5), -3.0);       // the fast band envelope is far above the slow one
    EXPECT_GT (toDb (late / 0.5), -1.5);        // with amount 0 the settled tone is barely touched
    EXPECT_GT (d.getBlockReductionDb(), 3.0f);
}

TEST (DeEsser, OffOrBeyondSixteenChannelsPassesAndReportsNoReduction)
{
    DeEsser d;
    d.prepare (rate);
    d.beginBlock (deEsser (false, -50.0f));

    std::array<float, 17> frame {};
    const auto tone = makeSine (bandTone, rate, 1000, 0.5f);

    for (auto s : tone)
    {
        frame.fill (s);
        d.processFrame (frame.data(), 17);
    }

    EXPECT_GT (d.getBlockReductionDb(), 0.0f);
    EXPECT_NE (frame[15], tone.back());
    EXPECT_EQ (frame[15], frame[0]);
    EXPECT_EQ (frame[16], tone.back());

    auto off = deEsser (false, -50.0f);
    off.enabled = false;
    d.beginBlock (off);
    frame.fill (0.25f);
    d.processFrame (frame.data(), 17);
    EXPECT_EQ (frame[0], 0.25f);
    EXPECT_EQ (d.getBlockReductionDb(), 0.0f);
}
} // namespace ombrel
