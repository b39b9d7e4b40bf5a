#pragma once

#include "processor/dsp/GainMath.h"

#include <array>

namespace ombrel::dsp
{
/** The output limiter: a fixed -1 dBFS ceiling per channel, instant attack, a 3 ms hold of the
    deepest gain and a 90 ms recovery. There is no look-ahead, so the sample that triggers an
    attack can pass the ceiling by a little.

    A new limiter starts with its gains at 0 and rises from silence with the recovery time the
    first time it runs; prepare keeps the gains, so only a fresh instance does that. */
class SalvineLimiter
{
public:
    static constexpr float ceiling = 0.891251f;

    SalvineLimiter() noexcept { prepare (44100.0); }

    void prepare (double sampleRate) noexcept;

    /** Limits channels 0 .. numChannels - 1 (at most 16) in place; channels are not linked. */
    void process (float* const* channels, int numChannels, int numSamples) noexcept;

    /** Channel c's deepest reduction in the last processed block, 0..20 dB. */
    float getBlockReductionDb (int channel) const noexcept;

private:
    int holdLength = 1;
    float recovery = 0.0f;

    // Each gain is held as its distance below 1: near 1 a float gain cannot take the last steps
    // of a 90 ms recovery (each is under half an ulp) and would stall about 0.001 dB short.
    std::array<float, maxDspChannels> gainDeficit { filled (1.0f) };
    std::array<float, maxDspChannels> heldGain { filled (1.0f) };
    std::array<int, maxDspChannels> holdRemaining {};
    std::array<float, maxDspChannels> smallestGain { filled (1.0f) };

    static constexpr std::array<float, maxDspChannels> filled (float value)
    {
        std::array<float, maxDspChannels> a {};
        a.fill (value);
        return a;
    }
};
}
