#include "processor/dsp/ChannelPitchRing.h"

#include <cmath>

namespace ombrel::dsp
{
static_assert ((ChannelPitchRing::length & (ChannelPitchRing::length - 1)) == 0, "the ring wraps by masking");

ChannelPitchRing::ChannelPitchRing() : samples (std::make_unique<std::array<float, length>>()) {}

void ChannelPitchRing::clear() noexcept
{
    samples->fill (0.0f);
    writeIndex = 0;
    newest = length - 1;
}

ChannelPitchRing::GrainPlan ChannelPitchRing::grainPlan (double ratio, double sampleRate) noexcept
{
    const auto p = limitPitchRatio (ratio);
    const auto natural = grainSizeForRatio (sampleRate, p);
    const auto grainLength = padGrainLength (sampleRate, p, (double) natural);

    // A grain starts up to one jitter range from its base and, above ratio 1, gains p - 1 samples
    // on the newest sample per sample; its cubic read looks two samples further ahead.
    const auto gain = p > 1.0 ? (double) (grainLength - 1) * (p - 1.0) : 0.0;
    const auto closest = std::ceil (gain + grainJitterRange (p, sampleRate)) + 2.0;
    return { grainLength, std::max ((double) natural, closest) };
}

double ChannelPitchRing::wrapFar (double position) noexcept
{
    position = std::fmod (position, (double) length);
    if (position < 0.0)
        position += (double) length;
    return position >= 0.0 && position < (double) length ? position : 0.0;
}
}
