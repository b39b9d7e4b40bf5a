#pragma once

#include "processor/dsp/BiquadLanes.h"

namespace ombrel::dsp
{
enum class PassType { highPass, lowPass };

/** One Butterworth high- or low-pass of order 1, 2, 4, 8 or 16, as the coefficients of its
    topology-preserving sections: one one-pole section for order 1, N/2 state-variable sections
    otherwise. Their response is the bilinear transform of the analog Butterworth filter, the same
    as biquads designed for the same cut-off and Qs. */
struct CascadeDesign
{
    static constexpr int maxSections = 8;

    struct Section
    {
        float dampingPlusG = 0.0f;   // 1/Q + g
        float normaliser = 1.0f;     // 1 / (1 + g/Q + g^2)
    };

    PassType type = PassType::highPass;
    int order = 2;
    float g = 0.0f;                  // tan (pi * cutoff / rate)
    float onePoleGain = 0.0f;        // g / (1 + g)
    std::array<Section, maxSections> sections {};

    int numSections() const noexcept { return std::clamp (order / 2, 1, maxSections); }
};

/** Filter order for a slope choice (6, 12, 24, 48, 96 dB/oct); out-of-range indices are clamped. */
int orderForSlope (int slopeIndex) noexcept;

/** Butterworth design; the cut-off must lie between 0 and Nyquist. */
CascadeDesign designButterworth (PassType type, int order, double cutoffHz, double sampleRate) noexcept;

/** One Butterworth cascade for up to 16 channels that share its coefficients, the channels side
    by side in vector lanes; only the sections the order needs are run.

    The sections are state-variable filters rather than direct-form biquads: at low cut-offs and
    high rates a direct-form section's poles sit so close to z = 1 that in single precision it
    moves the response and adds noise only 35 to 70 dB down (10 to 80 Hz at 96 kHz), where the
    state-variable form stays at the limit of single precision. */
class IirCascade
{
public:
    static constexpr int maxChannels = maxDspChannels;

    /** Takes new coefficients and keeps the filter state, so a moving cut-off does not click. */
    void setDesign (const CascadeDesign& newDesign) noexcept { design = newDesign; }
    const CascadeDesign& getDesign() const noexcept { return design; }

    /** Zeroes the state of every section and channel. */
    void resizeState() noexcept;

    /** Filters channels 0 .. numChannels - 1 (at most 16) in place. */
    void process (float* const* channels, int numChannels, int numSamples) noexcept;

private:
    template <int lanes>
    void processLanes (float* const* channels, int numChannels, int numSamples) noexcept;

    CascadeDesign design;
    std::array<std::array<float, maxChannels>, CascadeDesign::maxSections> state1 {};
    std::array<std::array<float, maxChannels>, CascadeDesign::maxSections> state2 {};
};
}
