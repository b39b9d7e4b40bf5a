#pragma once

#include <cmath>
#include <vector>

namespace ombrel::test
{
inline std::vector<float> makeSine (double frequency, double sampleRate, int numSamples, float amplitude = 1.0f)
{
    std::vector<float> x ((size_t) numSamples);

    for (int i = 0; i < numSamples; ++i)
        x[(size_t) i] = amplitude * (float) std::sin (2.0 * M_PI * frequency * i / sampleRate);

    return x;
}

/** Amplitude of the sinusoid at `frequency` in x[from..end), from a least-squares fit of a sine
    and a cosine, so a window of any length is measured exactly. */
inline double toneAmplitude (const std::vector<float>& x, double frequency, double sampleRate, int from)
{
    double ss = 0, cc = 0, sc = 0, xs = 0, xc = 0;

    for (auto i = (size_t) from; i < x.size(); ++i)
    {
        const auto w = 2.0 * M_PI * frequency * (double) i / sampleRate;
        const auto s = std::sin (w), c = std::cos (w);
        ss += s * s;
        cc += c * c;
        sc += s * c;
        xs += x[i] * s;
        xc += x[i] * c;
    }

    const auto det = ss * cc - sc * sc;
    const auto a = (xs * cc - xc * sc) / det;
    const auto b = (xc * ss - xs * sc) / det;
    return std::sqrt (a * a + b * b);
}

inline double toDb (double gain)
{
    return 20.0 * std::log10 (gain);
}

inline float peakOf (const std::vector<float>& x, int from)
{
    float peak = 0.0f;

    for (auto i = (size_t) from; i < x.size(); ++i)
        peak = std::max (peak, std::abs (x[i]));

    return peak;
}
}
