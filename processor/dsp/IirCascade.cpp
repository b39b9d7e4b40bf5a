/*
 * Designs Butterworth cascades from a cut-off and an order, and runs them in place over up to 16
 * channels held side by side in lanes. designButterworth turns the cut-off, rate and order into
 * the prewarped g and the per-section coefficients. process clamps the channel count and hands the
 * block to processLanes, which sends each sample through either the one-pole section or every
 * state-variable section in series. Per-channel state is kept in state1 and state2 between calls.
 */
#include "processor/dsp/IirCascade.h"

#include <juce_core/juce_core.h>

namespace ombrel::dsp
{
int orderForSlope (int slopeIndex) noexcept
{
    // Index 0..4 selects orders 1..16; index 3, for example, gives order 8, which is 48 dB/oct.
    static constexpr int orders[] = { 1, 2, 4, 8, 16 };
    return orders[std::clamp (slopeIndex, 0, 4)];
}

CascadeDesign designButterworth (PassType type, int order, double cutoffHz, double sampleRate) noexcept
{
    const auto pi = juce::MathConstants<double>::pi;
    // This is the prewarped integrator gain: a 1 kHz cut-off at 48 kHz gives g = tan(pi/48), about
    // 0.0655.
    const auto g = std::tan (pi * cutoffHz / sampleRate);

    CascadeDesign design;
    design.type = type;
    design.order = order;
    design.g = (float) g;
    design.onePoleGain = (float) (g / (1.0 + g));

    // Order 4 gives two sections, with Q about 0.541 and 1.307. Order 1 still fills one section,
    // but processLanes ignores it because it takes the one-pole branch.
    for (int i = 0; i < design.numSections(); ++i)
    {
        // Butterworth pole pairs: the section Qs that make the whole cascade maximally flat.
        const auto q = 1.0 / (2.0 * std::cos ((2 * i + 1) * pi / (2.0 * order)));
        design.sections[(size_t) i] = { (float) (1.0 / q + g), (float) (1.0 / (1.0 + g / q + g * g)) };
    }

    return design;
}

void IirCascade::resizeState() noexcept
{
    // Rows the current order does not use are cleared too, so a later design with more sections
    // starts from silence.
    for (auto* state : { &state1, &state2 })
        for (auto& section : *state)
            section.fill (0.0f);
}

void IirCascade::process (float* const* channels, int numChannels, int numSamples) noexcept
{
    numChannels = std::min (numChannels, maxChannels);

    if (numChannels > 0 && numSamples > 0)
        withLanes (numChannels, [&] (auto lanes) { processLanes<lanes()> (channels, numChannels, numSamples); });
}

template <int lanes>
void IirCascade::processLanes (float* const* channels, int numChannels, int numSamples) noexcept
{
    const auto highPass = design.type == PassType::highPass;
    const auto g = design.g;
    alignas (16) float x[(size_t) lanes] {};

    for (int i = 0; i < numSamples; ++i)
    {
        for (int c = 0; c < numChannels; ++c)
            x[c] = channels[c][i];

        // These lanes are zeroed on every sample so they filter silence rather than whatever x
        // held from the previous sample.
        for (int c = numChannels; c < lanes; ++c)
            x[c] = 0.0f;

        if (design.order == 1)
        {
            const auto G = design.onePoleGain;
            auto* s = state1[0].data();

            for (int c = 0; c < lanes; ++c)
            {
                // Trapezoidal one-pole: low is the low-pass output, and the high-pass output is
                // the input minus low.
                const auto v = (x[c] - s[c]) * G;
                const auto low = v + s[c];
                s[c] = low + v;
                x[c] = highPass ? x[c] - low : low;
            }
        }
        else
        {
            for (size_t k = 0; k < (size_t) design.numSections(); ++k)
            {
                const auto [dampingPlusG, normaliser] = design.sections[k];
                auto* s1 = state1[k].data();
                auto* s2 = state2[k].data();

                for (int c = 0; c < lanes; ++c)
                {
                    // Each section reads the previous section's output from x, so the sections run
                    // in series. high, band and low come from two trapezoidal integrators whose
                    // states are s1 and s2.
                    const auto high = (x[c] - dampingPlusG * s1[c] - s2[c]) * normaliser;
                    const auto v1 = g * high;
                    const auto band = v1 + s1[c];
                    s1[c] = band + v1;
                    const auto v2 = g * band;
                    const auto low = v2 + s2[c];
                    s2[c] = low + v2;
                    x[c] = highPass ? high : low;
                }
            }
        }

        for (int c = 0; c < numChannels; ++c)
            channels[c][i] = x[c];
    }
}
}
