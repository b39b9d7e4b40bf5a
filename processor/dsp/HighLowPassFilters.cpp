/*
 * Keeps high- and low-pass Butterworth cascades for both the output and the sidechain. update
 * redesigns both copies of a filter together when its cutoff moves by more than 0.01 Hz or its
 * slope changes. processOutput and processSidechain run their own pair, gated by the engaged flags
 * that update sets. The two copies share each design but keep separate state.
 */
#include "processor/dsp/HighLowPassFilters.h"

namespace ombrel::dsp
{
void HighLowPassFilters::prepare (double newSampleRate) noexcept
{
    sampleRate = std::max (newSampleRate, 1.0);
    highPassDesign = {};
    lowPassDesign = {};

    for (auto* cascade : { &outputHighPass, &outputLowPass, &sidechainHighPass, &sidechainLowPass })
        cascade->resizeState();
}

void HighLowPassFilters::resetOutputCascades() noexcept
{
    outputHighPass.resizeState();
    outputLowPass.resizeState();
    // Makes the next update treat both cutoffs as moved and redesign, as long as the raw cutoff is
    // above -0.99 Hz. That also rewrites the sidechain designs, but its state is only resized when
    // the slope changes.
    highPassDesign.cutoffHz = -1.0f;
    lowPassDesign.cutoffHz = -1.0f;
}

float HighLowPassFilters::cutoffLimit() const noexcept
{
    // Example: at 48 kHz the limit is 23520 Hz, just under Nyquist.
    return 0.49f * (float) sampleRate;
}

void HighLowPassFilters::update (float highPassHz, float lowPassHz, int highPassSlope, int lowPassSlope) noexcept
{
    const auto limit = cutoffLimit();

    // The raw cutoff is compared and remembered, while the clamped one is designed: a high-pass of
    // 0 Hz is designed at 1 Hz.
    redesign (PassType::highPass, highPassHz, limitBelow (highPassHz, 1.0f, limit), highPassSlope, highPassDesign,
              outputHighPass, sidechainHighPass);
    redesign (PassType::lowPass, lowPassHz, limitBelow (lowPassHz, 10.0f, limit), lowPassSlope, lowPassDesign,
              outputLowPass, sidechainLowPass);

    // At exactly 1 Hz, or at the limit, the filter is still designed but skipped, so those
    // settings mean off.
    highPassEngaged = highPassHz > 1.0f;
    lowPassEngaged = lowPassHz < limit;
}

void HighLowPassFilters::redesign (PassType type, float rawCutoffHz, float designCutoffHz, int slope,
                                   Remembered& remembered, IirCascade& output, IirCascade& sidechain) noexcept
{
    const auto slopeChanged = slope != remembered.slope;

    // Moves of 0.01 Hz or less, at the same slope, keep the current coefficients and state.
    if (! slopeChanged && std::abs (rawCutoffHz - remembered.cutoffHz) <= 0.01f)
        return;

    // Both cascades get this one design, so the sidechain hears the same filtering as the output.
    const auto design = designButterworth (type, orderForSlope (slope), designCutoffHz, sampleRate);

    for (auto* cascade : { &output, &sidechain })
    {
        cascade->setDesign (design);

        // A different order leaves the old state meaningless for the new sections.
        if (slopeChanged)
            cascade->resizeState();
    }

    // The raw cutoff is stored, so a later cutoff that clamps to the same value still counts as a
    // move.
    remembered = { rawCutoffHz, slope };
}

void HighLowPassFilters::run (IirCascade& highPass, IirCascade& lowPass, float* const* channels, int numChannels,
                              int numSamples) noexcept
{
    // Running the high-pass over the block before the low-pass gives the same samples as running
    // both per sample: each cascade only ever sees its own input sequence.
    if (highPassEngaged)
        highPass.process (channels, numChannels, numSamples);

    if (lowPassEngaged)
        lowPass.process (channels, numChannels, numSamples);
}

void HighLowPassFilters::processOutput (float* const* channels, int numChannels, int numSamples) noexcept
{
    run (outputHighPass, outputLowPass, channels, numChannels, numSamples);
}

void HighLowPassFilters::processSidechain (float* const* channels, int numChannels, int numSamples) noexcept
{
    run (sidechainHighPass, sidechainLowPass, channels, numChannels, numSamples);
}
}
