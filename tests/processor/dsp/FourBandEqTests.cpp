/*
 * Measures FourBandEq's magnitude response by rendering a sine through one channel and reading the
 * tone's amplitude over the second half, once the filters have settled. The helpers build an
 * enabled flat setting or one peaking band. The tests check the gain at each peak's centre and on
 * each shelf's plateau, the clamping of frequencies to each band and of band 4 below Nyquist, and
 * pass-through when disabled. They also check that channels past the sixteenth of a frame are left
 * alone.
 */
#include <gtest/gtest.h>

#include "processor/dsp/FourBandEq.h"
#include "tests/processor/dsp/ToneMeasure.h"

namespace ombrel
{
using ombrel::dsp::EqSettings;
using ombrel::dsp::FourBandEq;
using namespace ombrel::test;

namespace
{
EqSettings flat()
{
    EqSettings s;
    s.enabled = true;
    return s;
}

/** One band set as a peak, the others flat. */
EqSettings bell (int band, float frequency, float gainDb, float q)
{
    auto s = flat();
    // Bands 1 and 4 are shelves unless switched to bell, so both are switched so that either end
    // band makes a peak. The other bands keep the defaults from flat().
    s.band1Bell = s.band4Bell = true;
    s.frequencyHz[(size_t) band] = frequency;
    s.gainDb[(size_t) band] = gainDb;
    s.q[(size_t) band] = q;
    return s;
}

double eqGainDb (const EqSettings& settings, double frequency, double sampleRate)
{
    FourBandEq eq;
    eq.prepare (sampleRate);
    eq.beginBlock (settings);

    // Long enough for a narrow boost at 25 Hz to ring out before measuring.
    const auto n = (int) (sampleRate * std::max (0.3, 200.0 / frequency));
    auto x = makeSine (frequency, sampleRate, n, 0.25f);

    for (auto& s : x)
        eq.processFrame (&s, 1);

    // Dividing by the 0.25 input amplitude turns the measured level into the filter's gain;
    // starting at n / 2 skips the transient.
    return toDb (toneAmplitude (x, frequency, sampleRate, n / 2) / 0.25);
}
}

TEST (FourBandEq, EachPeakBandReachesItsGainAtItsCentre)
{
    struct Case
    {
        int band;
        float frequency, gainDb, q;
        double sampleRate;
    };

    // The cases cover all four bands, sample rates of 44.1, 48 and 96 kHz, Q from 0.1 to 20, and
    // both boosts and cuts.
    const Case cases[] = {
        { 0, 100.0f, 12.0f, 1.0f, 48000.0 },   { 0, 25.0f, 20.0f, 5.0f, 96000.0 }, { 0, 25.0f, -20.0f, 20.0f, 96000.0 },
        { 1, 500.0f, -9.0f, 2.0f, 44100.0 },   { 1, 80.0f, 6.0f, 0.1f, 48000.0 },  { 2, 2000.0f, 15.0f, 4.0f, 48000.0 },
        { 2, 9000.0f, -20.0f, 0.7f, 96000.0 }, { 3, 12000.0f, 8.0f, 1.5f, 48000.0 }, { 3, 1000.0f, -6.0f, 20.0f, 44100.0 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (eqGainDb (bell (c.band, c.frequency, c.gainDb, c.q), c.frequency, c.sampleRate), c.gainDb, 0.02)
            << "band " << c.band + 1 << " at " << c.frequency << " Hz, " << c.sampleRate << " Hz";
}

TEST (FourBandEq, ShelvesReachTheirGainOnTheirPlateauAndLeaveTheOtherSideAlone)
{
    auto lowShelf = flat();
    lowShelf.frequencyHz[0] = 200.0f;
    lowShelf.gainDb[0] = 12.0f;
    lowShelf.q[0] = 0.7f;
    // 10 Hz lies more than four octaves below the 200 Hz corner, on the plateau; 10 kHz lies far
    // above it, where a low shelf leaves the level at 0 dB.
    EXPECT_NEAR (eqGainDb (lowShelf, 10.0, 48000.0), 12.0, 0.05);
    EXPECT_NEAR (eqGainDb (lowShelf, 10000.0, 48000.0), 0.0, 0.05);

    auto highShelf = flat();
    highShelf.frequencyHz[3] = 3000.0f;
    highShelf.gainDb[3] = -9.0f;
    highShelf.q[3] = 0.7f;
    EXPECT_NEAR (eqGainDb (highShelf, 20000.0, 48000.0), -9.0, 0.05);
    EXPECT_NEAR (eqGainDb (highShelf, 50.0, 48000.0), 0.0, 0.05);

    // The "Bell" switch turns band 1 into a peak: nothing left of the boost far below it.
    lowShelf.band1Bell = true;
    // As a bell, band 1 now measures 0 dB far below its centre, with a looser tolerance than the
    // 0.02 dB used at the centre.
    EXPECT_NEAR (eqGainDb (lowShelf, 10.0, 48000.0), 0.0, 0.3);
    EXPECT_NEAR (eqGainDb (lowShelf, 200.0, 48000.0), 12.0, 0.02);
}

TEST (FourBandEq, FrequenciesAreHeldToTheirBandsAndBand4BelowNyquist)
{
    // Band 4 asked for 30 kHz at 44.1 kHz peaks at 0.45 x 44100 = 19845 Hz; band 1 asked for 5 Hz at 25 Hz.
    EXPECT_NEAR (eqGainDb (bell (3, 30000.0f, 10.0f, 4.0f), 19845.0, 44100.0), 10.0, 0.02);
    EXPECT_NEAR (eqGainDb (bell (0, 5.0f, 10.0f, 4.0f), 25.0, 48000.0), 10.0, 0.02);
}

TEST (FourBandEq, DisabledOrBeyondSixteenChannelsPassesUntouched)
{
    auto s = flat();
    // Every band gets a gain, with bands 1 and 4 left as shelves, so the constant 0.3 input is
    // bound to change on any processed channel.
    s.gainDb = { 10.0f, -5.0f, 7.0f, 3.0f };

    FourBandEq eq;
    eq.prepare (48000.0);
    eq.beginBlock (s);

    std::array<float, 17> frame;
    frame.fill (0.3f);
    eq.processFrame (frame.data(), 17);
    // Channel 15 is processed and, fed the same input, matches channel 0 exactly; channel 16, the
    // seventeenth, comes back unchanged.
    EXPECT_NE (frame[15], 0.3f);
    EXPECT_EQ (frame[15], frame[0]);
    EXPECT_EQ (frame[16], 0.3f);

    s.enabled = false;
    eq.beginBlock (s);
    frame.fill (0.3f);
    eq.processFrame (frame.data(), 17);
    // With enabled false the sample passes unchanged, even though gains are still set.
    EXPECT_EQ (frame[0], 0.3f);
}
} // namespace ombrel
