/*
 * Limits each channel on its own. prepare turns the sample rate into a hold length and a recovery
 * factor. process keeps four values per channel across blocks: the gain deficit below 1, the held
 * gain, the hold countdown and the block's smallest gain. getBlockReductionDb reads only that
 * smallest gain.
 */
#include "processor/dsp/SalvineLimiter.h"

namespace ombrel::dsp
{
void SalvineLimiter::prepare (double sampleRate) noexcept
{
    const auto rate = std::max (sampleRate, 1.0);
    // 3 ms of samples, rounded up: 144 at 48 kHz and 133 at 44.1 kHz, kept within 1..4096.
    holdLength = std::clamp ((int) std::ceil (0.003 * rate), 1, 4096);
    recovery = 1.0f - onePoleCoefficient (0.09, rate);
}

void SalvineLimiter::process (float* const* channels, int numChannels, int numSamples) noexcept
{
    numChannels = std::min (numChannels, maxDspChannels);
    // Channels beyond numChannels keep a smallest gain of 1, so they report no reduction for this
    // block.
    smallestGain.fill (1.0f);

    for (int c = 0; c < numChannels; ++c)
    {
        auto* x = channels[c];
        auto deficit = gainDeficit[(size_t) c];
        auto held = heldGain[(size_t) c];
        auto hold = holdRemaining[(size_t) c];
        auto smallest = 1.0f;
        const auto keep = 1.0f - recovery;

        for (int i = 0; i < numSamples; ++i)
        {
            const auto magnitude = std::abs (x[i]);
            // For example, a peak of 1.0 wants 0.891251. The 1e-9 floor keeps the division away
            // from zero.
            const auto wanted = (magnitude > ceiling && magnitude > 1.0e-9f) ? ceiling / magnitude : 1.0f;

            // A deeper wanted gain replaces the held one and restarts the hold. Otherwise the
            // countdown runs, and the held gain is released to 1 on the sample where it reaches
            // zero.
            if (held > wanted)
            {
                held = wanted;
                hold = holdLength;
            }
            else if (hold > 0 && --hold == 0)
            {
                held = 1.0f;
            }

            deficit = std::max (deficit, 1.0f - std::min (held, wanted));   // instant attack
            deficit *= keep;                                                   // recovery toward 1
            const auto g = 1.0f - deficit;
            x[i] *= g;
            smallest = std::min (smallest, g);
        }

        gainDeficit[(size_t) c] = deficit;
        heldGain[(size_t) c] = held;
        holdRemaining[(size_t) c] = hold;
        smallestGain[(size_t) c] = smallest;
    }
}

float SalvineLimiter::getBlockReductionDb (int channel) const noexcept
{
    // Any channel outside 0 .. maxDspChannels - 1 reads as no reduction.
    if (channel < 0 || channel >= maxDspChannels)
        return 0.0f;

    return reductionForGain (smallestGain[(size_t) channel], 0.1f);
}
}
