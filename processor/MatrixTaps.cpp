#include "processor/PluginProcessor.h"

#include "processor/dsp/DelayRing.h"

#include <algorithm>
#include <cmath>

// The tap sum of one channel over one slice: plain reads as whole runs of the delay line, the
// two-interval reads while the tap interval crossfades, and per-sample reads for pads that
// carry state (pitch voices, reverse slices) or follow the modulated read position.

void KestrovaDelayAudioProcessor::sumChannelTaps (int channel, int start, int end, int writeStart)
{
    const auto count = end - start;
    auto* wet = scratch.wet.data();
    const auto& plan = channelPlans[(size_t) channel];
    const auto* line = delayLines[(size_t) channel].getReadPointer (0);
    const auto length = delayLines[(size_t) channel].getNumSamples();

    // While the interval crossfades, every tap is read plainly at both intervals; pitch,
    // modulation and reversal wait until the crossfade is over.
    auto crossfadeCount = 0;
    if (intervalFadeRemaining > 0 && previousIntervalSamples > 0 && ! block.tapturn)
        crossfadeCount = juce::jmin (count, intervalFadeRemaining);

    // Plain taps alone (as mostly): their sum is the slice's tap sum, with no clearing first.
    if (crossfadeCount == 0 && ! plan.anyStatefulRead && ! block.readOffsetsOn)
    {
        sumPlainTaps (plan, line, 0, count, writeStart, true);
        return;
    }

    std::fill (wet, wet + count, 0.0f);
    if (plan.numReads == 0 && plan.numCrossfadeReads == 0)
        return;

    if (crossfadeCount > 0)
        sumCrossfadeTaps (plan, line, crossfadeCount, writeStart);

    if (crossfadeCount < count)
    {
        const auto readStart = ombrel::dsp::wrapOnce (writeStart + crossfadeCount, length);
        sumPlainTaps (plan, line, crossfadeCount, count - crossfadeCount, readStart, false);

        if (plan.anyStatefulRead || block.readOffsetsOn)
            sumStatefulTaps (channel, line, start, crossfadeCount, count - crossfadeCount, readStart);
    }
}

void KestrovaDelayAudioProcessor::sumPlainTaps (const ombrel::ChannelPlan& plan, const float* line, int from,
                                                int count, int readStart, bool fresh)
{
    if (block.readOffsetsOn)
        return;

    const auto length = block.lineLength;
    int starts[maxTaps];
    float gains[maxTaps];
    auto numPlain = 0;

    for (int r = 0; r < plan.numReads; ++r)
    {
        const auto& read = plan.reads[(size_t) r];
        if (! read.pitched && ! read.reversed)
        {
            starts[numPlain] = ombrel::dsp::wrapOnce (readStart - read.delay, length);
            gains[numPlain++] = read.gain;
        }
    }

    auto* wet = scratch.wet.data() + from;
    if (fresh)
        ombrel::dsp::sumReadsFromRing (wet, count, line, length, starts, gains, numPlain);
    else
        ombrel::dsp::accumulateReadsFromRing (wet, count, line, length, starts, gains, numPlain);
}

void KestrovaDelayAudioProcessor::sumCrossfadeTaps (const ombrel::ChannelPlan& plan, const float* line, int count,
                                                    int readStart)
{
    const auto length = block.lineLength;
    auto* oldSum = scratch.crossfadeOld.data();
    auto* newSum = scratch.crossfadeNew.data();
    std::fill (oldSum, oldSum + count, 0.0f);
    std::fill (newSum, newSum + count, 0.0f);

    for (int r = 0; r < plan.numCrossfadeReads; ++r)
    {
        const auto& read = plan.crossfadeReads[(size_t) r];
        if (read.oldGain > 0.0f)
            ombrel::dsp::accumulateFromRing (oldSum, count, line, length, ombrel::dsp::wrapOnce (readStart - read.oldDelay, length),
                                             read.oldGain);
        if (read.newGain > 0.0f)
            ombrel::dsp::accumulateFromRing (newSum, count, line, length, ombrel::dsp::wrapOnce (readStart - read.newDelay, length),
                                             read.newGain);
    }

    const auto fadeLength = (float) intervalFadeLength;
    auto* wet = scratch.wet.data();
    for (int n = 0; n < count; ++n)
    {
        const auto u = fadeLength > 0.0f ? (fadeLength - (float) (intervalFadeRemaining - n)) / fadeLength : 1.0f;
        wet[n] = (1.0f - u) * oldSum[n] + u * newSum[n];
    }
}

void KestrovaDelayAudioProcessor::sumStatefulTaps (int channel, const float* line, int sliceStart, int from, int count,
                                                   int readStart)
{
    const auto& b = block;
    auto& s = scratch;
    const auto& plan = channelPlans[(size_t) channel];
    const auto length = b.lineLength;
    const auto interval = b.interval;
    const auto to = from + count;
    auto* wet = s.wet.data();
    auto* offsets = s.readOffset.data();
    auto* positions = s.readPosition.data();
    auto* samples = s.padSamples.data();

    for (int n = from; n < to; ++n)
        offsets[n] = b.readOffsetsOn ? modulationReadOffset (channel, n) : 0.0;

    // Plain taps share the channel's offsets: split once, then each tap reads the run.
    if (b.readOffsetsOn)
        s.splitReadOffset.split (offsets + from, count);

    // Position within the current slice of one interval on the timeline, for reversed reads.
    auto phaseStart = (b.blockStart + sliceStart + from) % interval;
    if (phaseStart < 0)
        phaseStart += interval;

    for (int r = 0; r < plan.numReads; ++r)
    {
        const auto& read = plan.reads[(size_t) r];
        if (! read.pitched && ! read.reversed)
        {
            if (b.readOffsetsOn)
                ombrel::dsp::accumulateModulatedTap (wet + from, s.splitReadOffset, line, length, readStart, read.delay,
                                                     read.gain);
            continue;
        }

        const auto ratio = ombrel::dsp::limitPitchRatio (read.ratio);
        auto wp = readStart;

        if (read.reversed)
        {
            // Slice n plays slice n - 1 backwards, delayed by the tap's earlier intervals and the
            // pre-delay, with 2 ms fades at the slice edges.
            const auto nearest = (double) read.tap * interval + b.preDelay;
            const auto farthest = nearest + 2.0 * interval;
            auto phase = (int) phaseStart;

            for (int n = from; n < to; ++n)
            {
                const auto back = juce::jlimit (nearest, farthest, nearest + 2.0 * phase - offsets[n]);
                const auto y = back < (double) (length - 2)
                                   ? ombrel::dsp::readRingHermiteFast (line, length, (double) (length + wp) - back)
                                   : 0.0f;
                samples[n] = y * (float) juce::jmin (juce::jlimit (0.0, 1.0, phase / b.sliceEdgeFadeSamples),
                                                     juce::jlimit (0.0, 1.0, (interval - phase) / b.sliceEdgeFadeSamples));
                if (++wp == length)
                    wp = 0;
                if (++phase == interval)
                    phase = 0;
            }
        }
        else if (pitchedPadsReadPositions())
        {
            // A modulated read never comes closer than one sample to the write head.
            for (int n = from; n < to; ++n)
            {
                positions[n] = (double) (length + wp) - juce::jmax ((double) read.delay - offsets[n], 1.0);
                if (++wp == length)
                    wp = 0;
            }
        }

        // Shifters keep state, so they only see the samples in which the wet path runs.
        for (int n = from; n < to;)
        {
            if (! s.wetActive[(size_t) n])
            {
                ++n;
                continue;
            }

            auto runEnd = s.allWet ? to : n + 1;
            while (runEnd < to && s.wetActive[(size_t) runEnd])
                ++runEnd;
            const auto run = runEnd - n;

            if (read.reversed)
            {
                if (read.pitched)
                    pitchReversedPad (channel, read.tap, samples + n, run, ratio);
            }
            else
            {
                readPitchedPad (channel, read.tap, line, length, positions + n, run, ratio, read.delay,
                                ombrel::dsp::wrapOnce (readStart + (n - from), length), samples + n);
            }

            for (int k = n; k < runEnd; ++k)
                wet[k] += read.gain * samples[k];
            n = runEnd;
        }
    }
}
