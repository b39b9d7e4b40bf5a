#pragma once

#include <algorithm>
#include <cmath>

namespace ombrel::dsp
{
/** 10^(dB/20), and silence at or below -100 dB so a fader at its bottom really mutes. */
inline float decibelsToGain (float dB) noexcept
{
    return dB <= -100.0f ? 0.0f : std::pow (10.0f, dB / 20.0f);
}

/** Per-sample coefficient of a one-pole glide with time constant t seconds:
    state += (target - state) * coefficient. */
inline float onePoleCoefficient (double sampleRate, double seconds) noexcept
{
    return (float) (1.0 - std::exp (-1.0 / (std::max (sampleRate, 1.0) * seconds)));
}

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

/** A mono version of up to 16 input values for the crossfeed: correlated inputs give their
    average, uncorrelated ones their sum over sqrt(k), so the blend neither doubles a centred
    source nor drops a wide one. Silent and non-finite values do not count. */
inline float monoEstimate (const float* values, int count) noexcept
{
    static constexpr float inverseSquareRoots[17] = { 0.0f, 1.0f, 0.70710678f, 0.57735027f, 0.5f, 0.44721360f,
                                                      0.40824829f, 0.37796447f, 0.35355339f, 0.33333333f,
                                                      0.31622777f, 0.30151134f, 0.28867513f, 0.27735010f,
                                                      0.26726124f, 0.25819889f, 0.25f };
    int k = 0;
    float sum = 0.0f, sumOfSquares = 0.0f;

    for (int j = 0; j < std::min (count, 16); ++j)
    {
        const auto v = values[j];
        if (std::isfinite (v) && std::abs (v) > 0.00001f)
        {
            ++k;
            sum += v;
            sumOfSquares += v * v;
        }
    }

    if (k == 0)
        return 0.0f;

    const auto a = 1.0f / (float) k;
    const auto b = inverseSquareRoots[k];
    const auto c = std::clamp ((sum * sum / ((float) k * sumOfSquares + 1e-20f) - a) / std::max (1.0f - a, 1e-20f),
                               0.0f, 1.0f);
    return ((a - b) * c + b) * sum;
}
}
