/*
 * Checks HighLowPassFilters against the exact response of a bilinear-transform Butterworth filter.
 * A parameterised suite renders a sine through either the high-pass or the low-pass at each slope
 * index from 0 to 4 and at three sample rates, and compares the measured level at the cutoff and
 * one octave into the stop band. Further tests check when each filter engages, that a slope change
 * clears the filter state while a cutoff move keeps it, the 0.01 Hz redesign threshold, and that
 * each channel of a multichannel call is filtered exactly like a single-channel run.
 */
#include <gtest/gtest.h>

#include "processor/dsp/HighLowPassFilters.h"
#include "tests/processor/dsp/ToneMeasure.h"

#include <juce_core/juce_core.h>

namespace ombrel
{
using ombrel::dsp::HighLowPassFilters;
using namespace ombrel::test;

namespace
{
// These cutoffs are handed to the filter not under test; EngageOnlyInsideTheirRange shows that a 0
// Hz high-pass leaves the signal untouched, as does a low-pass above the limit.
constexpr float lowPassOff = 1.0e6f;
constexpr float highPassOff = 0.0f;

/** The exact magnitude of a bilinear-transform Butterworth filter of the given order. */
double butterworthDb (bool highPass, int order, double cutoff, double frequency, double sampleRate)
{
    // Prewarping both frequencies the way the bilinear transform does makes the ratio exactly 1 at
    // the cutoff, so every order gives -10 log10 2 = -3.0103 dB there, as checked at the end of
    // the parameterised test.
    const auto warped = std::tan (M_PI * frequency / sampleRate) / std::tan (M_PI * cutoff / sampleRate);
    // A high-pass mirrors the low-pass response, so inverting the ratio reuses the same formula.
    const auto ratio = highPass ? 1.0 / warped : warped;
    // Worked example: an order 2 low-pass at 1 kHz and 48 kHz, measured at 2 kHz, gives
    // tan(0.1309) / tan(0.06545) ≈ 2.0096, raised to the fourth ≈ 16.31, so -10 log10 17.31 ≈
    // -12.38 dB.
    return -10.0 * std::log10 (1.0 + std::pow (ratio, 2.0 * order));
}

double renderedGainDb (HighLowPassFilters& filters, double frequency, double sampleRate, double seconds)
{
    const auto n = (int) (seconds * sampleRate);
    auto x = makeSine (frequency, sampleRate, n);
    auto* channel = x.data();
    filters.processOutput (&channel, 1, n);
    // processOutput filters x in place, so x now holds the output whose tone level is read from
    // its second half.
    return toDb (toneAmplitude (x, frequency, sampleRate, n / 2));
}

struct SlopeCase
{
    bool highPass;
    double sampleRate;
    int slope;
    float cutoff;
};

// Each rate adds ten 1 kHz cases (five slopes, high-pass and low-pass) plus four extreme cutoffs,
// giving 42 cases in all.
std::vector<SlopeCase> slopeCases()
{
    std::vector<SlopeCase> cases;

    for (auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (int slope = 0; slope < 5; ++slope)
        {
            cases.push_back ({ true, rate, slope, 1000.0f });
            cases.push_back ({ false, rate, slope, 1000.0f });
        }

        // Low cut-offs at the steepest slope put the poles right next to z = 1.
        cases.push_back ({ true, rate, 4, 20.0f });
        cases.push_back ({ true, rate, 4, 12.0f });
        cases.push_back ({ false, rate, 4, 50.0f });
        cases.push_back ({ false, rate, 4, 9000.0f });
    }

    return cases;
}
}

class FilterSlopes : public testing::TestWithParam<SlopeCase>
{
};

TEST_P (FilterSlopes, MeasureMinus3dBAtCutoffAndButterworthAttenuationAnOctaveOut)
{
    const auto& p = GetParam();
    const auto order = ombrel::dsp::orderForSlope (p.slope);
    // One octave into the stop band: half the cutoff for a high-pass, double it for a low-pass.
    const auto octave = p.highPass ? p.cutoff / 2.0 : p.cutoff * 2.0;
    // Long enough for the narrowest section at the lowest cut-off to ring out before measuring.
    const auto seconds = std::max (0.5, 60.0 / p.cutoff);

    for (auto frequency : { (double) p.cutoff, octave })
    {
        HighLowPassFilters filters;
        filters.prepare (p.sampleRate);
        // Only the filter under test gets the cutoff and slope; the other gets its off cutoff and
        // slope 0.
        filters.update (p.highPass ? p.cutoff : highPassOff, p.highPass ? lowPassOff : p.cutoff,
                        p.highPass ? p.slope : 0, p.highPass ? 0 : p.slope);

        const auto expected = butterworthDb (p.highPass, order, p.cutoff, frequency, p.sampleRate);
        // Far down in the stop band single-precision rounding sets the floor.
        const auto tolerance = expected > -120.0 ? 0.01 : 0.5;
        EXPECT_NEAR (renderedGainDb (filters, frequency, p.sampleRate, seconds), expected, tolerance)
            << (p.highPass ? "HPF " : "LPF ") << p.cutoff << " Hz, order " << order << ", " << p.sampleRate
            << " Hz, measured at " << frequency << " Hz";
    }

    EXPECT_NEAR (butterworthDb (p.highPass, order, p.cutoff, p.cutoff, p.sampleRate), -3.0103, 1.0e-4);
}

INSTANTIATE_TEST_SUITE_P (EverySlopeAndRate, FilterSlopes, testing::ValuesIn (slopeCases()));

TEST (HighLowPassFilters, EngageOnlyInsideTheirRange)
{
    struct Case
    {
        double sampleRate;
        float highPassHz, lowPassHz;
        bool filtered;
    };

    // The cases show that the high-pass engages only above 1 Hz, and that the low-pass limit
    // scales with the sample rate, so 24 kHz filters at 96 kHz but not at 44.1 or 48 kHz.
    const Case cases[] = {
        { 48000.0, 0.0f, 24000.0f, false },   // the defaults at 48 kHz: the limit is 23520 Hz
        { 44100.0, 1.0f, 24000.0f, false },
        { 48000.0, 1.01f, 24000.0f, true },
        { 96000.0, 0.0f, 24000.0f, true },    // the default LPF does filter at 96 kHz
        { 48000.0, 0.0f, 23000.0f, true },
    };

    for (const auto& c : cases)
    {
        HighLowPassFilters filters;
        filters.prepare (c.sampleRate);
        filters.update (c.highPassHz, c.lowPassHz, 4, 4);

        juce::Random random (3);
        std::vector<float> x (2048);

        for (auto& s : x)
            s = random.nextFloat() - 0.5f;

        auto y = x;
        auto* channel = y.data();
        filters.processOutput (&channel, 1, (int) y.size());

        // A filter counts as engaged when any output sample differs from the input noise.
        EXPECT_EQ (y != x, c.filtered) << c.sampleRate << " Hz, HPF " << c.highPassHz << ", LPF " << c.lowPassHz;
    }
}

TEST (HighLowPassFilters, SlopeChangeClearsTheStateAndCutoffMovesKeepIt)
{
    // Runs a 700 Hz tone through both filters, applies the change, then feeds 64 zero samples; the
    // peak of that output is what ringing the filter state still held.
    auto ringAfter = [] (auto&& change)
    {
        HighLowPassFilters filters;
        filters.prepare (48000.0);
        filters.update (200.0f, 3000.0f, 2, 2);

        auto x = makeSine (700.0, 48000.0, 4800);
        auto* channel = x.data();
        filters.processOutput (&channel, 1, (int) x.size());

        change (filters);
        std::vector<float> silence (64, 0.0f);
        channel = silence.data();
        filters.processOutput (&channel, 1, (int) silence.size());
        return peakOf (silence, 0);
    };

    // A cutoff move keeps the state, so the silence still rings above 1e-3; a slope change from 2
    // to 4 resets it, so the output is exactly zero.
    EXPECT_GT (ringAfter ([] (auto& f) { f.update (250.0f, 2500.0f, 2, 2); }), 1.0e-3f);
    EXPECT_EQ (ringAfter ([] (auto& f) { f.update (200.0f, 3000.0f, 4, 4); }), 0.0f);
}

TEST (HighLowPassFilters, RedesignsOnlyWhenTheCutoffMovesMoreThanAHundredthOfAHertz)
{
    HighLowPassFilters filters;
    filters.prepare (48000.0);
    filters.update (100.0f, 5000.0f, 2, 2);
    // The high-pass design's g serves as a fingerprint of the current coefficients.
    const auto designed = filters.getOutputHighPass().getDesign().g;

    // A move of 0.009 Hz stays under the threshold and keeps the design; 0.02 Hz crosses it and
    // redesigns.
    filters.update (100.009f, 5000.0f, 2, 2);
    EXPECT_EQ (filters.getOutputHighPass().getDesign().g, designed);

    filters.update (100.02f, 5000.0f, 2, 2);
    EXPECT_NE (filters.getOutputHighPass().getDesign().g, designed);
}

TEST (HighLowPassFilters, EveryChannelCountFiltersEachChannelAlike)
{
    constexpr int n = 1000;
    // The reference is a single-channel run with the same rate, cutoffs and slopes (3 for the
    // high-pass, 4 for the low-pass) and the same tone.
    const auto reference = [&]
    {
        HighLowPassFilters filters;
        filters.prepare (44100.0);
        filters.update (300.0f, 2000.0f, 3, 4);
        auto x = makeSine (450.0, 44100.0, n);
        auto* channel = x.data();
        filters.processOutput (&channel, 1, n);
        return x;
    }();

    for (int channels : { 2, 3, 5, 9, 16 })
    {
        HighLowPassFilters filters;
        filters.prepare (44100.0);
        filters.update (300.0f, 2000.0f, 3, 4);

        std::vector<std::vector<float>> data ((size_t) channels, makeSine (450.0, 44100.0, n));
        std::vector<float*> pointers;

        for (auto& d : data)
            pointers.push_back (d.data());

        // The counts include 16 and several odd ones; each channel must equal the reference sample
        // for sample, whatever the count.
        filters.processOutput (pointers.data(), channels, n);

        for (int c = 0; c < channels; ++c)
            EXPECT_EQ (data[(size_t) c], reference) << channels << " channels, channel " << c;
    }
}
} // namespace ombrel
