#pragma once

#include "processor/dsp/ChannelPitchRing.h"
#include "processor/dsp/DelayRing.h"
#include "processor/dsp/PitchGrains.h"
#include "processor/dsp/PitchShifterVoice.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace ombrel::dsp
{
/** The shifters of one pad or channel: its grain reader and its MidQ and HiQ voices. */
struct PitchShifterSet
{
    GrainState& grains;
    PitchShifterVoice& mid;
    PitchShifterVoice& high;

    /** The vocoder voice of a quality: HiQ's own, MidQ's for the others. */
    PitchShifterVoice& voiceFor (PitchQuality quality) const noexcept { return quality == PitchQuality::high ? high : mid; }
};

/** The two vocoder engines and the block they run in. */
struct PitchEngines
{
    PitchFftEngine& mid;
    PitchFftEngine& high;
    PitchBlockInfo block;

    PitchFftEngine& engineFor (PitchQuality quality) const noexcept { return quality == PitchQuality::high ? high : mid; }
};

/** How one pad or channel reads through its shifter for a whole block: its ratio does not
    change within a block, so neither does any of this. */
struct PitchReadPlan
{
    PitchQuality quality = PitchQuality::low;
    bool shifted = false;           // false: the plain read, without a shifter or its latency
    double ratio = 1.0;             // limited to 0.1..8
    ChannelPitchRing::GrainPlan grains { 64, 64.0 };

    /** A pad `delay` samples behind its delay line's write head. The faster grains of a ratio
        above 1 are shortened so that they do not overtake the write head. */
    static PitchReadPlan forPad (PitchQuality quality, double ratio, double delay, double sampleRate) noexcept
    {
        PitchReadPlan plan { quality, needsPitchShift (ratio), limitPitchRatio (ratio), {} };
        plan.grains.grainLength = padGrainLength (sampleRate, plan.ratio, delay);
        plan.grains.lag = delay;
        return plan;
    }

    /** A channel of the delay-bypass path, whose grains read its ChannelPitchRing. */
    static PitchReadPlan forChannel (PitchQuality quality, double ratio, double sampleRate) noexcept
    {
        PitchReadPlan plan { quality, needsPitchShift (ratio), limitPitchRatio (ratio), {} };
        plan.grains = ChannelPitchRing::grainPlan (plan.ratio, sampleRate);
        return plan;
    }
};

/** A forward pad read at `position` of a delay line through the pad's shifter. Unshifted, the
    line's linear read; HiQ and MidQ feed the line's cubic read through the pad's voice of that
    quality; LoQ reads the line with the pad's two grains. `line.linear (position)` and
    `line.cubic (position)` are the line's interpolated reads; the grains also need the ring
    reads that shiftTwoGrainsRun names. */
template <typename Line>
float readPitchedPad (const PitchReadPlan& plan, const PitchShifterSet& pad, PitchEngines& engines, double position,
                      const Line& line) noexcept
{
    if (! plan.shifted)
        return line.linear (position);

    if (plan.quality == PitchQuality::low)
        return shiftTwoGrains (pad.grains, position, plan.ratio, plan.grains.grainLength, engines.block, line);

    return pad.voiceFor (plan.quality).processFft (line.cubic (position), plan.ratio, engines.engineFor (plan.quality),
                                                   engines.block);
}

/** Keeps a pad's grain reads inside what its delay line holds at each sample of a run: at
    least one sample behind the write head and at most maxBack samples behind it. A grain that
    runs ahead of a short delay, or lags far behind a long one, reads the nearest sample that
    is still there. Grain positions are kept wrapped into the line, where a read just ahead of
    the head and one a whole line behind it look alike; the pad's own position at that sample,
    always in range, tells them apart. */
struct PadReadWindow
{
    const double* positions;    // the pad's read position at each sample of the run, unwrapped
    int firstHead;              // the line index written at the run's first sample
    int length;                 // of the line; runs are shorter than it
    double maxBack;             // at least 1

    /** The line index written at sample n of the run. */
    double headAt (int n) const noexcept
    {
        return (double) (firstHead + n < length ? firstHead + n : firstHead + n - length);
    }

    /** How far the pad itself reads behind the head at sample n. */
    double padBackAt (int n) const noexcept { return wrapPosition (headAt (n) - positions[n], length); }

    /** How far a read at a wrapped position lies behind the head at sample n; negative ahead of it. */
    double backOf (int n, double position) const noexcept
    {
        const auto padBack = padBackAt (n);
        const auto half = 0.5 * (double) length;
        return padBack - (wrapPosition (position - (headAt (n) - padBack) + half, length) - half);
    }

    double operator() (int n, double position) const noexcept
    {
        const auto back = backOf (n, position);
        if (back >= 1.0 && back <= maxBack)
            return position;

        const auto limited = headAt (n) - std::clamp (back, 1.0, maxBack);
        return limited < 0.0 ? limited + (double) length : limited;
    }

    /** The nearest and farthest the pad reads behind the head over count samples. */
    std::pair<double, double> padBackRange (int count) const noexcept
    {
        auto nearest = std::numeric_limits<double>::max(), farthest = 0.0;
        for (int n = 0; n < count; ++n)
        {
            const auto back = padBackAt (n);
            nearest = std::min (nearest, back);
            farthest = std::max (farthest, back);
        }
        return { nearest, farthest };
    }

    /** True when no read of these grains over the next count samples can leave the window, so
        the run may skip the per-read check: each grain drifts from where it is now, or from
        the pad's position plus its jitter when it restarts, by ratio - 1 samples per sample.
        padBacks is padBackRange (count), or what the caller knows of it. */
    bool holdsRun (const GrainState& grains, int count, double ratio, double sampleRate,
                   std::pair<double, double> padBacks) const noexcept
    {
        auto [nearest, farthest] = padBacks;
        const auto jitter = grainJitterRange (ratio, sampleRate) + 1.0;
        nearest -= jitter;
        farthest += jitter;
        if (grains.started)
            for (const auto position : { grains.readA, grains.readB })
            {
                const auto back = backOf (0, position);
                nearest = std::min (nearest, back);
                farthest = std::max (farthest, back);
            }

        const auto drift = (ratio - 1.0) * (double) count;
        return nearest - std::max (drift, 0.0) >= 1.0 && farthest - std::min (drift, 0.0) <= maxBack;
    }
};

/** readPitchedPad for count consecutive samples of one pad, with positionAt (n) the read
    position at sample n of the run: the form the tap loop uses, since a pad's plan holds for
    the whole block. limitAt limits the grains' reads as in shiftTwoGrainsRun. */
template <typename Position, typename Line, typename Limit = UnlimitedGrainReads>
void readPitchedPadRun (const PitchReadPlan& plan, const PitchShifterSet& pad, PitchEngines& engines, int count,
                        Position&& positionAt, const Line& line, float* out, Limit&& limitAt = {}) noexcept
{
    if (! plan.shifted)
    {
        for (int n = 0; n < count; ++n)
            out[n] = line.linear (positionAt (n));
        return;
    }

    if (plan.quality == PitchQuality::low)
    {
        shiftTwoGrainsRun (pad.grains, count, plan.ratio, plan.grains.grainLength, engines.block, positionAt, line, out,
                           limitAt);
        return;
    }

    for (int n = 0; n < count; ++n)
        out[n] = line.cubic (positionAt (n));
    pad.voiceFor (plan.quality).processFftRun (out, out, count, plan.ratio, engines.engineFor (plan.quality), engines.block);
}

/** A reversed pad's sample through the pad's vocoder: a reversed slice has no line position for
    grains to read, so LoQ uses the MidQ voice. */
inline float pitchReversedSample (const PitchReadPlan& plan, const PitchShifterSet& pad, PitchEngines& engines,
                                  float sample) noexcept
{
    if (! plan.shifted)
        return sample;

    return pad.voiceFor (plan.quality).processFft (sample, plan.ratio, engines.engineFor (plan.quality), engines.block);
}

/** One sample of the delay-bypass path's channel pitch: the sample enters the channel's ring,
    and unless the plan is unshifted comes back through the channel's shifter. */
inline float pitchChannelSample (const PitchReadPlan& plan, const PitchShifterSet& channel, ChannelPitchRing& ring,
                                 PitchEngines& engines, float sample) noexcept
{
    ring.push (sample);
    if (! plan.shifted)
        return sample;

    if (plan.quality == PitchQuality::low)
        return ring.shiftGrains (channel.grains, plan.ratio, plan.grains, engines.block);

    return channel.voiceFor (plan.quality).processFft (sample, plan.ratio, engines.engineFor (plan.quality), engines.block);
}
}
