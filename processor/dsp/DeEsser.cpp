/*
 * Finds sibilance per channel and turns it down, one sample frame at a time across up to 16 lanes.
 * prepare clears all state and sets impossible design values, so the first enabled beginBlock
 * always designs a filter. beginBlock reads the settings, redesigns the band-pass or the crossover
 * only when the mode, frequency or Q moved, and sets the envelope coefficients. processFrame then
 * works out a gain per channel and records the smallest one, which getBlockReductionDb reports for
 * that block.
 */
#include "processor/dsp/DeEsser.h"

#include <juce_dsp/juce_dsp.h>

namespace ombrel::dsp
{
namespace
{
// The threshold limits of -90 and +12 dB and the 24 dB ceiling on the cut, as linear gains.
const float lowestThreshold = std::pow (10.0f, -90.0f / 20.0f);
const float highestThreshold = std::pow (10.0f, 12.0f / 20.0f);
const float deepestGain = std::pow (10.0f, -24.0f / 20.0f);
constexpr float cutPerDbOver = 0.6666666f;
}

void DeEsser::prepare (double newSampleRate) noexcept
{
    sampleRate = std::max (newSampleRate, 1.0);
    crossover.reset();
    bandPass.reset();
    bandEnvelope.fill (0.0f);
    fullEnvelope.fill (0.0f);
    designedFrequency = -1.0f;
    designedQ = -1.0f;
    designedSplit = false;
    smallestGain = 1.0f;
}

void DeEsser::beginBlock (const DeEsserSettings& settings) noexcept
{
    enabled = settings.enabled;
    smallestGain = 1.0f;

    if (! enabled)
    {
        bandEnvelope.fill (0.0f);
        fullEnvelope.fill (0.0f);
        return;
    }

    // Keeps the centre frequency at or below 45% of the rate (19.8 kHz at 44.1 kHz), clear of
    // Nyquist.
    const auto highest = 0.45f * (float) sampleRate;
    const auto frequency = limitBelow (settings.frequencyHz, 20.0f, std::min (20000.0f, highest));
    const auto q = std::clamp (settings.q, 0.1f, 20.0f);
    split = settings.split;
    amountGain = std::pow (10.0f, std::clamp (settings.amountDb, -50.0f, 0.0f) / 20.0f);

    const auto modeChanged = split != designedSplit;

    if (modeChanged || std::abs (frequency - designedFrequency) > 0.001f || std::abs (q - designedQ) > 0.001f)
    {
        if (split)
            crossover.setCutoff (limitBelow (frequency, 20.0f, highest), sampleRate);
        else
            bandPass.setSection (0, Biquad::fromArray (juce::dsp::IIR::ArrayCoefficients<double>::makeBandPass (
                                        sampleRate, (double) frequency, (double) q)));

        // Switching mode leaves the other filter's state stale, so both filters and both envelopes
        // start again from silence.
        if (modeChanged)
        {
            bandPass.reset();
            crossover.reset();
            bandEnvelope.fill (0.0f);
            fullEnvelope.fill (0.0f);
        }

        designedFrequency = frequency;
        designedQ = q;
        designedSplit = split;
    }

    // The full-band envelope uses longer constants than the band envelope, so a short sibilant
    // burst rises above the programme level before that level catches up.
    fullAttack = onePoleCoefficient (0.1, sampleRate);
    fullRelease = onePoleCoefficient (1.2, sampleRate);
    bandAttack = onePoleCoefficient (0.0015, sampleRate);
    bandRelease = onePoleCoefficient (0.055, sampleRate);
}

void DeEsser::processFrame (float* frame, int numChannels) noexcept
{
    numChannels = std::min (numChannels, maxDspChannels);

    if (enabled && numChannels > 0)
        withLanes (numChannels, [&] (auto lanes) { processLanes<lanes()> (frame, numChannels); });
}

template <int lanes>
void DeEsser::processLanes (float* frame, int numChannels) noexcept
{
    // Zero-initialised, so lanes past the last channel carry silence through both filters.
    alignas (16) float input[(size_t) lanes] {}, band[(size_t) lanes] {}, low[(size_t) lanes] {}, gain[(size_t) lanes];

    for (int c = 0; c < numChannels; ++c)
        input[c] = frame[c];

    if (split)
    {
        crossover.split<lanes> (input, low, band);
    }
    else
    {
        alignas (16) double x[(size_t) lanes];
        loadLanes<lanes> (x, input, numChannels);
        bandPass.run<lanes> (x, 1);

        for (int c = 0; c < lanes; ++c)
            band[c] = (float) x[c];
    }

    // The comparison in dB (band level against the full-band level plus the amount, the threshold
    // held to -90..12 dB) runs on linear levels: the same decisions and the same cut,
    // (band / threshold)^(-2/3) down to -24 dB, in code that vectorises across the channels.
    for (size_t c = 0; c < (size_t) lanes; ++c)
    {
        const auto fullLevel = std::abs (input[c]);
        const auto bandLevel = std::abs (band[c]);
        auto full = fullEnvelope[c];
        auto sibilance = bandEnvelope[c];
        // One-pole follower: a coefficient near 1 moves slowly. The attack coefficient is used
        // while the level rises and the release while it falls.
        full = (full - fullLevel) * (fullLevel > full ? fullAttack : fullRelease) + fullLevel;
        sibilance = (sibilance - bandLevel) * (bandLevel > sibilance ? bandAttack : bandRelease) + bandLevel;
        fullEnvelope[c] = full;
        bandEnvelope[c] = sibilance;

        // The floors keep the division and the power finite on silence. Example: band 12 dB over
        // the threshold gives over ≈ 3.98, and 3.98^(-2/3) is about -8 dB, so two thirds of the
        // excess is cut.
        const auto threshold = std::clamp (std::max (full, 1.0e-7f) * amountGain, lowestThreshold, highestThreshold);
        const auto over = std::max (sibilance, 1.0e-9f) / threshold;
        const auto cut = std::max (powApprox (over, -cutPerDbOver), deepestGain);
        gain[c] = over > 1.0f ? cut : 1.0f;
    }

    for (int c = 0; c < numChannels; ++c)
    {
        smallestGain = std::min (smallestGain, gain[c]);
        // Band-pass mode subtracts (1 - gain) of the band from the input. Split mode rebuilds the
        // signal from the scaled high band and the untouched low band.
        frame[c] = split ? gain[c] * band[c] + low[c] : input[c] + (gain[c] - 1.0f) * band[c];
    }
}

float DeEsser::getBlockReductionDb() const noexcept
{
    if (! enabled)
        return 0.0f;

    // smallestGain never drops below the 24 dB floor, so the reading stays within 0..24 dB.
    return std::clamp (-20.0f * std::log10 (smallestGain), 0.0f, 50.0f);
}
}
