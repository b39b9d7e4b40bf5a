#pragma once

#include "processor/dsp/PitchGrains.h"

#include <array>
#include <memory>

namespace ombrel::dsp
{
/** The recent signal of one channel on the delay-bypass path, for its two-grain (LoQ) shift.

    The grains read behind the newest sample by a lag and move at the pitch ratio. The ring is
    long enough, at every sample rate and every ratio from 0.1 to 8, that every read stays inside
    what has been written: never ahead of the newest sample, never into samples about to be
    overwritten. For ratios above 1 the grains are shortened as a pad's grains are for its delay,
    with the lag standing in for the delay, and the lag grows where a short grain's jitter could
    still reach the newest sample. */
class ChannelPitchRing
{
public:
    static constexpr int length = 16384;

    ChannelPitchRing();

    /** Silence, writing from the start again. */
    void clear() noexcept;

    /** Appends one sample; the newest sample is then the one just written. */
    void push (float sample) noexcept
    {
        (*samples)[(size_t) writeIndex] = sample;
        newest = writeIndex;
        writeIndex = (writeIndex + 1) & mask;
    }

    int getNewestIndex() const noexcept { return newest; }

    struct GrainPlan
    {
        int grainLength;
        double lag;     // samples between the newest sample and the grains' base position
    };

    /** The grain length and lag that keep every read of a ratio inside the written history. */
    static GrainPlan grainPlan (double ratio, double sampleRate) noexcept;

    /** The two-grain shift of this channel's signal at a ratio, read behind the newest sample
        as grainPlan (ratio, sampleRate) says. */
    float shiftGrains (GrainState& state, double ratio, const GrainPlan& plan, const PitchBlockInfo& block) const noexcept
    {
        return shiftTwoGrains (state, (double) newest - plan.lag, ratio, plan.grainLength, block, *this);
    }

    /** The Catmull-Rom taps around a ring index, t past it. */
    CubicTaps tapsAt (int index, float t) const noexcept
    {
        const auto* ring = samples->data();
        return { ring[(index - 1) & mask], ring[index], ring[(index + 1) & mask], ring[(index + 2) & mask], t };
    }

    /** The four taps around a ring index, side by side, where they do not wrap. */
    const float* contiguousTaps (int index) const noexcept
    {
        return index >= 1 && index + 2 < length ? samples->data() + index - 1 : nullptr;
    }

    /** Catmull-Rom read at a fractional ring position, brought into the ring first. */
    float cubic (double position) const noexcept
    {
        const auto p = wrap (position);
        const auto i = (int) p;
        return catmullRom (tapsAt (i, (float) (p - (double) i)));
    }

    /** Linear read at a fractional ring position, brought into the ring first. */
    float linear (double position) const noexcept
    {
        const auto p = wrap (position);
        const auto i = (int) p;
        const auto frac = (float) (p - (double) i);
        const auto* ring = samples->data();
        return ring[i] * (1.0f - frac) + ring[(i + 1) & mask] * frac;
    }

    static constexpr int ringLength() noexcept { return length; }

    /** Into 0..length: adding or subtracting the length once covers every grain read, the
        floating modulo the rest. */
    static double wrap (double position) noexcept
    {
        constexpr auto n = (double) length;
        if (position < 0.0)
            position += n;
        else if (position >= n)
            position -= n;

        return position >= 0.0 && position < n ? position : wrapFar (position);
    }

private:
    static constexpr int mask = length - 1;

    static double wrapFar (double position) noexcept;

    std::unique_ptr<std::array<float, length>> samples;
    int writeIndex = 0;
    int newest = length - 1;
};
}
