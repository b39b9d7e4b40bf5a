#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace ombrel::dsp
{
/** The largest number of channels any block handles; per-channel state is sized for it. */
inline constexpr int maxDspChannels = 16;

/** 10^(dB/20), with everything at or below -100 dB treated as silence. */
inline float decibelsToGain (float decibels) noexcept
{
    return decibels <= -100.0f ? 0.0f : std::pow (10.0f, decibels * 0.05f);
}

/** Coefficient of a one-pole smoother with the given time constant. */
inline float onePoleCoefficient (double seconds, double sampleRate) noexcept
{
    return (float) std::exp (-1.0 / (std::max (sampleRate, 1.0) * seconds));
}

/** Reduction in dB that a gain stands for, with the gain limited to minimumGain..1 first.
    Meters want the deepest reduction of a block, which is the reduction of its smallest gain. */
inline float reductionForGain (float gain, float minimumGain) noexcept
{
    return -20.0f * std::log10 (std::clamp (gain, minimumGain, 1.0f));
}

/** Clamp that tolerates an upper limit below the lower one (tiny sample rates), in which case
    the upper limit wins so the value stays below Nyquist. */
template <typename T>
T limitBelow (T value, T lower, T upper) noexcept
{
    return std::min (std::max (value, lower), upper);
}

/** log2 of a positive, normal x to within about 1e-7. */
inline float log2Approx (float x) noexcept
{
    // x = m * 2^e with m in [sqrt(1/2), sqrt(2)), then log2(m) from the series of atanh((m-1)/(m+1)).
    const auto bits = std::bit_cast<std::int32_t> (x);
    const auto e = (bits - 0x3f3504f3) >> 23;
    const auto m = std::bit_cast<float> (bits - (e << 23));
    const auto t = (m - 1.0f) / (m + 1.0f);
    const auto t2 = t * t;
    const auto series = t * (2.0f + t2 * (2.0f / 3.0f + t2 * (2.0f / 5.0f + t2 * (2.0f / 7.0f))));
    return (float) e + series * 1.44269504f;
}

/** 2^y for y in -126..127, to within about 1e-7 relative. */
inline float exp2Approx (float y) noexcept
{
    // Round to the nearest integer n with the 1.5 * 2^23 trick, 2^(y - n) from its Taylor series,
    // then add n to the exponent field.
    const auto n = (y + 12582912.0f) - 12582912.0f;
    const auto z = (y - n) * 0.693147181f;
    const auto p = 1.0f + z * (1.0f + z * (0.5f + z * (1.0f / 6.0f + z * (1.0f / 24.0f + z * (1.0f / 120.0f + z * (1.0f / 720.0f))))));
    return std::bit_cast<float> (std::bit_cast<std::int32_t> (p) + ((std::int32_t) n << 23));
}

/** x^e for a positive, normal x and a result inside the normal range, to about 1e-6 relative
    (1e-5 dB). Gain computers that run per channel and sample use it: unlike std::pow it is
    branch-free, so a loop over channels becomes vector code. */
inline float powApprox (float x, float e) noexcept
{
    return exp2Approx (e * log2Approx (x));
}
}
