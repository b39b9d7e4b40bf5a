/*
 * Runs the linked gate/expander one sample at a time. beginBlock turns the settings into a closed
 * gain and attack/release coefficients. processSample follows the detector level with an envelope,
 * picks a target gain and glides towards it. The target is open/closed with hysteresis, or a 1:2
 * cut below the threshold. getBlockReductionDb reports the smallest gain seen since beginBlock.
 */
#include "processor/dsp/GateExpander.h"

#include "processor/dsp/GainMath.h"

namespace ombrel::dsp
{
void GateExpander::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    envelope = 0.0f;
    gain = 1.0f;
    open = true;
    smallestGain = 1.0f;
}

void GateExpander::beginBlock (const GateSettings& settings) noexcept
{
    enabled = settings.enabled;
    smallestGain = 1.0f;

    if (! enabled)
    {
        // Disabling forgets the state, so re-enabling starts open from a silent envelope.
        envelope = 0.0f;
        gain = 1.0f;
        open = true;
        return;
    }

    rangeDb = std::clamp (settings.rangeDb, 0.0f, 80.0f);
    thresholdDb = std::clamp (settings.thresholdDb, -50.0f, 25.0f);
    expander = settings.expander;
    // Example: a range of 80 dB gives a closed gain of 0.0001.
    closedGain = std::pow (10.0f, -rangeDb / 20.0f);

    const auto releaseMs = std::clamp (settings.releaseMs, 1.0f, 5000.0f);
    const auto attackMs = settings.fastAttack ? 0.25f : 2.0f;
    // Example: a 0.25 ms attack at 48 kHz gives exp(-1/12), about 0.920, per sample.
    attackCoefficient = onePoleCoefficient (std::max (0.01f, attackMs) * 0.001, sampleRate);
    releaseCoefficient = onePoleCoefficient (std::max (0.01f, releaseMs) * 0.001, sampleRate);
}

float GateExpander::processSample (float level) noexcept
{
    if (! enabled)
        return 1.0f;

    // One-pole follower: it moves towards a rising level at the attack rate and towards a falling
    // one at the release rate.
    envelope = (envelope - level) * (level > envelope ? attackCoefficient : releaseCoefficient) + level;
    // The 1e-9 floor keeps log10 finite; it maps to exactly -180 dB.
    const auto levelDb = std::max (20.0f * std::log10 (std::max (envelope, 1.0e-9f)), -180.0f);

    auto target = 1.0f;

    // A range of 0 dB leaves the target at 1, so the gain only settles back to unity.
    if (rangeDb > 0.001f)
    {
        if (expander)
        {
            // Example: with the threshold at -40 dB and the level at -60 dB, the cut is 0.5 × 20 =
            // 10 dB, never more than the range.
            const auto reductionDb = std::min (rangeDb, 0.5f * std::max (0.0f, thresholdDb - levelDb));
            target = std::pow (10.0f, -reductionDb / 20.0f);
        }
        else
        {
            // 2 dB of hysteresis keeps a level hovering at the threshold from chattering.
            if (open && levelDb < thresholdDb - 2.0f)
                open = false;
            else if (! open && levelDb >= thresholdDb)
                open = true;

            target = open ? 1.0f : closedGain;
        }
    }

    // Opening follows the attack time, closing the release time.
    gain = (gain - target) * (target > gain ? attackCoefficient : releaseCoefficient) + target;
    gain = std::clamp (gain, 0.0f, 1.0f);
    smallestGain = std::min (smallestGain, gain);
    return gain;
}

float GateExpander::getBlockReductionDb() const noexcept
{
    if (! enabled)
        return 0.0f;

    // The 1e-9 floor bounds the value at 180 dB before the clamp to 80.
    const auto reduction = -std::max (20.0f * std::log10 (std::max (smallestGain, 1.0e-9f)), -180.0f);
    return std::clamp (reduction, 0.0f, 80.0f);
}
}
