#pragma once

#include "processor/dsp/GainMath.h"

#include <array>

namespace ombrel::dsp
{
/** The framework's fourth-order Linkwitz-Riley crossover (juce::dsp::LinkwitzRileyFilter, same
    topology-preserving structure, same arithmetic) for up to 16 channels at once, one vector lane
    per channel, giving the low and the high band of one frame in a single call. */
class CrossoverLanes
{
public:
    void setCutoff (double cutoffHz, double sampleRate) noexcept;
    void reset() noexcept;

    /** Splits x[0 .. lanes - 1] into its low and high bands. */
    template <int lanes>
    void split (const float* x, float* low, float* high) noexcept
    {
        const auto k = r2 + g;

        for (size_t c = 0; c < (size_t) lanes; ++c)
        {
            const auto yH = (x[c] - k * s1[c] - s2[c]) * h;
            const auto yB = g * yH + s1[c];
            s1[c] = g * yH + yB;
            const auto yL = g * yB + s2[c];
            s2[c] = g * yB + yL;

            const auto yH2 = (yL - k * s3[c] - s4[c]) * h;
            const auto yB2 = g * yH2 + s3[c];
            s3[c] = g * yH2 + yB2;
            const auto yL2 = g * yB2 + s4[c];
            s4[c] = g * yB2 + yL2;

            low[c] = yL2;
            high[c] = yL - r2 * yB + yH - yL2;
        }
    }

private:
    float g = 0.0f, r2 = 0.0f, h = 1.0f;
    std::array<float, maxDspChannels> s1 {}, s2 {}, s3 {}, s4 {};
};
}
