/*
 * Colours the signal with a shared saturation curve, used on the input drive and on the feedback
 * path, and per channel runs the wet signal through a low peak, a 3.2 kHz peak and a Butterworth
 * low-pass, with optional hiss. beginBlock sets the gains, the curve and the on state once per
 * block and redesigns the filters only when their inputs change. Every channel's filters share the
 * coefficient objects held here, so one redesign reaches all channels at once. prepare must size
 * the channel states before colour processes anything.
 */
#include "processor/dsp/AnalogColour.h"

#include "processor/dsp/GainMath.h"

#include <cmath>

namespace ombrel::dsp
{
namespace
{
    /** Saturates a signal raised by a drive gain; a gain below 1 lowers the level into the curve
        without make-up. */
    float drivenSaturate (const Saturator& saturate, float sample, float gain) noexcept
    {
        // Dividing by max(gain, 1) undoes only a boost: at gain 2, a sample of 0.1 enters the
        // curve at 0.2 and its result is halved; at gain 0.5 the result stays at the lower level.
        return saturate (gain * sample) / std::max (gain, 1.0f);
    }

    /** Second-order Butterworth low-pass (Q = 1 / sqrt 2) by the bilinear transform. */
    std::array<float, 6> butterworthLowPass (double sampleRate, double cutoff) noexcept
    {
        const auto sqrt2 = std::sqrt (2.0);
        // n is the bilinear-transform cotangent of pi times cutoff over rate; at a quarter of the
        // rate n = 1 and c = 1 / (2 + sqrt 2).
        const auto n = 1.0 / std::tan (juce::MathConstants<double>::pi * cutoff / sampleRate);
        const auto c = 1.0 / (1.0 + sqrt2 * n + n * n);
        return { (float) c, (float) (2.0 * c), (float) c,
                 1.0f, (float) (2.0 * c * (1.0 - n * n)), (float) (c * (1.0 - sqrt2 * n + n * n)) };
    }

    // b0 = a0 = 1 and the rest zero, so every filter passes audio unchanged until the first
    // design.
    constexpr std::array<float, 6> passThrough { 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f };
}

//==================================================================================================
AnalogColouration::ChannelState::ChannelState (const AnalogColouration& owner)
    : headBump (owner.headBumpCoefficients),
      transformer (owner.transformerCoefficients),
      lowPass (owner.lowPassCoefficients)
{
}

AnalogColouration::AnalogColouration()
    : headBumpCoefficients (new Coefficients (passThrough)),
      transformerCoefficients (new Coefficients (passThrough)),
      lowPassCoefficients (new Coefficients (passThrough))
{
}

void AnalogColouration::prepare (double newSampleRate, int numChannels)
{
    // A non-positive rate falls back to 44100, so the designs below never see a zero rate.
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;

    // At least one state is kept; existing states are reused, and only extras are added or
    // dropped.
    const auto count = (size_t) std::max (numChannels, 1);
    channels.reserve (count);
    while (channels.size() < count)
        channels.emplace_back (*this);
    channels.erase (channels.begin() + (std::ptrdiff_t) count, channels.end());

    for (auto& state : channels)
    {
        state.headBump.reset();
        state.transformer.reset();
        state.lowPass.reset();
    }

    // Puts -1 for every design input, so the next beginBlock with any other inputs redesigns at
    // the new rate.
    designInputs.fill (-1.0f);
}

void AnalogColouration::beginBlock (const AnalogControls& controls) noexcept
{
    active = analogStageActive (controls.profile, controls.developerMode);
    driveGain = decibelsToGain (controls.driveDb);
    hissGain = decibelsToGain (controls.noiseDb);
    feedbackDriveGain = decibelsToGain (controls.feedbackDriveDb);
    saturator = Saturator (controls.bias, controls.knee);
    hissOn = controls.developerMode && hissGain > 0.0f;

    // Designed every block, active or not, so the filters are ready the moment the stage sounds.
    updateFilters (controls.bumpHz, controls.bumpDb, controls.transformerDb, controls.lowPassHz);
}

bool AnalogColouration::updateFilters (float bumpHz, float bumpDb, float transformerDb, float lowPassHz) noexcept
{
    const std::array<float, 4> inputs { bumpHz, bumpDb, transformerDb, lowPassHz };
    // An exact comparison: any change, however small, redesigns all three filters, and the return
    // value tells whether it did.
    if (std::equal (inputs.begin(), inputs.end(), designInputs.begin(),
                    [] (float a, float b) { return juce::exactlyEqual (a, b); }))
        return false;

    designInputs = inputs;

    using Design = juce::dsp::IIR::ArrayCoefficients<float>;
    // Inputs are clamped to the stage's ranges: bumpDb 15 gives a 12 dB peak, a gain of about
    // 3.98.
    const auto bumpGain = decibelsToGain (std::clamp (bumpDb, 0.0f, 12.0f));
    *headBumpCoefficients = Design::makePeakFilter (sampleRate, std::clamp (bumpHz, 20.0f, 200.0f), 0.7f, bumpGain);

    const auto transformerGain = decibelsToGain (std::clamp (transformerDb, 0.0f, 3.0f));
    *transformerCoefficients = Design::makePeakFilter (sampleRate, 3200.0f, 0.6f, transformerGain);

    // The cutoff stays at or below 0.49 of the rate, which keeps the tangent's argument under
    // pi/2; at 44.1 kHz the top is about 21.6 kHz.
    const auto cutoff = std::clamp ((double) lowPassHz, 1000.0, 0.49 * sampleRate);
    *lowPassCoefficients = butterworthLowPass (sampleRate, cutoff);
    return true;
}

float AnalogColouration::drive (float sample) const noexcept
{
    return active ? drivenSaturate (saturator, sample, driveGain) : sample;
}

float AnalogColouration::feedbackDrive (float sample) const noexcept
{
    return isFeedbackDriveOn() ? drivenSaturate (saturator, sample, feedbackDriveGain) : sample;
}

float AnalogColouration::colour (int channel, float wet, float gateGain) noexcept
{
    // A channel outside the prepared states passes through unchanged.
    if (! active || channel < 0 || channel >= (int) channels.size())
        return wet;

    auto& state = channels[(size_t) channel];
    auto y = state.lowPass.processSample (state.transformer.processSample (state.headBump.processSample (wet)));

    if (hissOn)
        y += hissGain * (2.0f * state.hiss.nextFloat() - 1.0f) * gateGain;

    return y;
}
}
