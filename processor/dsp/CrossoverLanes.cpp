/*
 * Per-channel state and the shared coefficients of a two-stage state-variable Linkwitz-Riley
 * split: setCutoff fixes the coefficients, reset silences every lane.
 */
#include "processor/dsp/CrossoverLanes.h"

#include <juce_core/juce_core.h>

namespace ombrel::dsp
{
void CrossoverLanes::setCutoff (double cutoffHz, double sampleRate) noexcept
{
    g = (float) std::tan (juce::MathConstants<double>::pi * cutoffHz / sampleRate);
    r2 = (float) std::sqrt (2.0);
    h = (float) (1.0 / (1.0 + r2 * g + g * g));
}

void CrossoverLanes::reset() noexcept
{
    for (auto* s : { &s1, &s2, &s3, &s4 })
        s->fill (0.0f);
}
}
