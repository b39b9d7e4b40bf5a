#pragma once

#include "processor/dsp/GainMath.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ombrel::dsp
{
/** Length in samples of a fade of `ms` milliseconds, at least one sample. */
inline int fadeLengthSamples (double sampleRate, double ms) noexcept
{
    return std::max (1, (int) std::lround (ms * 0.001 * sampleRate));
}

/** Gains across the echoes of one pattern: echo n (0-based) sounds at startGain * echoRatio^n;
    cycleRatio is the ratio from one pass of the tap pattern to the next. */
struct EchoLaw
{
    float startGain = 1.0f;
    float echoRatio = 1.0f;
    float cycleRatio = 1.0f;
};

/** Falling: the first echo at 0 dB, the last at decayDb. Reversed: the first at decayDb, rising
    to 0 dB at the last. */
inline EchoLaw makeEchoLaw (float decayDb, int echoes, int tapsPerPass, bool reversed) noexcept
{
    const auto endGain = std::pow (10.0f, std::clamp (decayDb, -80.0f, 0.0f) / 20.0f);
    const auto ratio = echoes > 1 ? std::pow (endGain, 1.0f / (float) (echoes - 1)) : 1.0f;

    EchoLaw law;
    if (reversed)
    {
        law.echoRatio = ratio > 0.0f ? 1.0f / ratio : 1.0f;
        law.startGain = endGain;
    }
    else
    {
        law.echoRatio = ratio;
        law.startGain = 1.0f;
    }

    law.cycleRatio = std::pow (law.echoRatio, (float) tapsPerPass);
    return law;
}

/** The largest magnitude among count samples, not a number when any of them is not one. Runs
    as AVX2 code where the processor has it, with the same result. */
float peakMagnitude (const float* samples, int count) noexcept;

/** A mono version of up to 16 input channels for the crossfeed, per sample: correlated inputs
    give their average, uncorrelated ones their sum over sqrt(k), so the blend neither doubles a
    centred source nor drops a wide one. Silent and non-finite values do not count. Runs as AVX2
    code where the processor has it, with the same result. */
void monoEstimate (const float* const* inputs, int numInputs, int numSamples, float* out) noexcept;

namespace detail
{
    /** peakMagnitude and monoEstimate for the baseline instructions and for AVX2 (only to be
        called where the processor has it); the same bits either way. */
    float peakMagnitudeBaseline (const float* samples, int count) noexcept;
    float peakMagnitudeAvx2 (const float* samples, int count) noexcept;
    void monoEstimateBaseline (const float* const* inputs, int numInputs, int numSamples, float* out) noexcept;
    void monoEstimateAvx2 (const float* const* inputs, int numInputs, int numSamples, float* out) noexcept;
    bool cpuHasAvx2() noexcept;
}
}
