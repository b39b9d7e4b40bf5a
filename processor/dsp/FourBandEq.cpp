/*
 * Designs and runs the four EQ bands. beginBlock clamps each band's settings and compares them
 * with the design it remembers. Only bands that moved get new coefficients from JUCE's IIR
 * coefficient makers. processFrame then runs one sample of every channel through the four sections
 * in order, in double precision.
 */
#include "processor/dsp/FourBandEq.h"

#include <juce_dsp/juce_dsp.h>

namespace ombrel::dsp
{
namespace
{
struct BandLimits
{
    float lowestHz, highestHz;
};

// Frequency range per band in Hz. beginBlock also caps band 4's top at 0.45 × sample rate.
constexpr BandLimits bandLimits[] = { { 25.0f, 500.0f }, { 80.0f, 2500.0f }, { 450.0f, 9000.0f }, { 1000.0f, 30000.0f } };

// Changes of 0.001 or less, whether in Hz, dB or Q, do not count as movement, so a control resting
// still leaves the coefficients alone.
bool movedFrom (float a, float b) noexcept
{
    return std::abs (a - b) > 0.001f;
}
}

void FourBandEq::prepare (double newSampleRate) noexcept
{
    sampleRate = std::max (newSampleRate, 1.0);
    // Resets to the sentinels -1 Hz, 999 dB and Q -1. No clamped setting lies within 0.001 of
    // these, so every band is redesigned on the next enabled block.
    designs = {};
    bands.reset();
}

void FourBandEq::beginBlock (const EqSettings& settings) noexcept
{
    using Maker = juce::dsp::IIR::ArrayCoefficients<double>;

    enabled = settings.enabled;

    if (! enabled)
        return;

    for (size_t b = 0; b < numBands; ++b)
    {
        // At 44100 Hz the cap is 19845 Hz rather than 30000. At a tiny rate limitBelow lets this
        // cap win even below the band's lowest frequency.
        const auto highest = b == 3 ? std::min (bandLimits[b].highestHz, 0.45f * (float) sampleRate)
                                    : bandLimits[b].highestHz;
        const auto frequency = limitBelow (settings.frequencyHz[b], bandLimits[b].lowestHz, highest);
        const auto gain = std::clamp (settings.gainDb[b], -20.0f, 20.0f);
        const auto q = std::clamp (settings.q[b], 0.1f, 20.0f);
        const auto shelf = (b == 0 && ! settings.band1Bell) || (b == 3 && ! settings.band4Bell);

        auto& design = designs[b];

        if (! movedFrom (frequency, design.frequencyHz) && ! movedFrom (gain, design.gainDb)
            && ! movedFrom (q, design.q) && shelf == design.shelf)
            continue;

        // Linear gain factor for the makers, for example +6 dB gives about 1.995 and -20 dB gives
        // 0.1.
        const auto factor = (double) std::pow (10.0f, gain / 20.0f);
        const auto coefficients = shelf ? (b == 0 ? Maker::makeLowShelf (sampleRate, frequency, q, factor)
                                                  : Maker::makeHighShelf (sampleRate, frequency, q, factor))
                                        : Maker::makePeakFilter (sampleRate, frequency, q, factor);

        // New coefficients on the running state: a moving control does not reset the band.
        bands.setSection ((int) b, Biquad::fromArray (coefficients));
        // The clamped values are stored, so later comparisons measure against what was actually
        // designed.
        design = { frequency, gain, q, shelf };
    }
}

void FourBandEq::processFrame (float* frame, int numChannels) noexcept
{
    numChannels = std::min (numChannels, maxDspChannels);

    if (! enabled || numChannels <= 0)
        return;

    withLanes (numChannels, [&] (auto lanes)
    {
        alignas (16) double x[(size_t) lanes()];
        loadLanes<lanes()> (x, frame, numChannels);
        bands.run<lanes()> (x, numBands);

        for (int c = 0; c < numChannels; ++c)
            frame[c] = (float) x[c];
    });
}
}
