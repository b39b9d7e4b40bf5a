#include "processor/PluginProcessor.h"

#include "processor/dsp/DelayRing.h"
#include "processor/dsp/EngineMath.h"

#include <cmath>
#include <limits>

// The sample loop of the matrix delay. It runs in slices: first the per-sample work that all
// channels share (WETKILL fade, modulation and sequencer clocks, pre-delay, crossfeed estimate,
// gate detector) for the whole slice, then each output channel through the slice. Channels
// share no state within a sample beyond what the first pass computes, so the result is the same
// as running every channel inside every sample, while each channel's delay memory is walked in
// long contiguous runs.

namespace
{
constexpr float fadeSilence = 0.0001f;
}

void KestrovaDelayAudioProcessor::renderDelay (juce::AudioBuffer<float>& buffer)
{
    const auto numSamples = block.numSamples;

    for (int start = 0; start < numSamples;)
    {
        const auto end = runSharedSlice (buffer, start, juce::jmin (numSamples, start + block.sliceCap));

        for (int c = 0; c < block.numOutputs; ++c)
            renderChannelSlice (buffer, c, start, end);

        intervalFadeRemaining = juce::jmax (0, intervalFadeRemaining - (end - start));
        start = end;
    }
}

void KestrovaDelayAudioProcessor::stepWetFade()
{
    if (wetFadeRemaining > 0)
    {
        const auto progress = wetFadeLength > 0
                                  ? juce::jlimit (0.0f, 1.0f, (float) (wetFadeLength - wetFadeRemaining + 1) / (float) wetFadeLength)
                                  : 1.0f;
        wetFadeGain = wetFadeStart + (wetFadeTarget - wetFadeStart) * progress;
        if (--wetFadeRemaining == 0)
            wetFadeGain = wetFadeTarget;
    }

    wetFadeGain = juce::jlimit (0.0f, 1.0f, wetFadeGain);
}

int KestrovaDelayAudioProcessor::runSharedSlice (const juce::AudioBuffer<float>& buffer, int start, int end)
{
    auto& b = block;
    auto& s = scratch;

    // Clocks first, each through the slice; the wet fade may end it early.
    end = runWetFade (start, end);
    const auto count = end - start;

    if (b.modulationPerSample)
        for (int n = 0; n < count; ++n)
            advanceModulation (n);

    if (b.orbelleGroups > 0)
        for (int n = 0; n < count; ++n)
        {
            float gains[maxChannels];
            advanceOrbelle (gains, b.numOutputs);
            for (int c = 0; c < b.numOutputs; ++c)
                s.groupGain[(size_t) c][(size_t) n] = gains[c];
        }

    // Read once per block like every other parameter: a switch mid-block takes effect at the
    // next block, where the bypass path's pitch state is reset with it.
    std::fill (s.delayBypass.begin(), s.delayBypass.begin() + count, (std::uint8_t) b.delayBypass);
    s.anyDelayBypass = b.delayBypass;

    const auto inputs = juce::jmin (b.numInputs, maxChannels);
    for (int j = 0; j < inputs; ++j)
        s.preDelayedSignal[(size_t) j] = preDelayInput (j, buffer, start, count);
    preDelayFadeRemaining = juce::jmax (0, preDelayFadeRemaining - count);

    const auto* const* preDelayed = s.preDelayedSignal.data();

    if (b.crossfeed > 0.0f)
        ombrel::dsp::monoEstimate (preDelayed, inputs, count, s.mono.data());
    else
        std::fill (s.mono.begin(), s.mono.begin() + count, 0.0f);

    if (b.gateOn || b.channelStripOn)
    {
        // One gate detector for all channels, on what would enter their delay lines; the strip
        // treats all channels of a sample together and sees the write signal whether it then
        // enters the delay line or, under DELAY_BP, goes past it.
        for (int n = 0; n < count; ++n)
        {
            float frame[maxChannels];
            auto level = 0.0f;
            for (int c = 0; c < b.numOutputs; ++c)
            {
                frame[c] = b.dryKill ? 0.0f
                                     : (1.0f - b.crossfeed) * preDelayed[b.inputOfChannel[(size_t) c]][n]
                                           + b.crossfeed * s.mono[(size_t) n];
                level = juce::jmax (level, std::abs (frame[c]));
            }

            const auto gain = b.gateOn ? gateGainForLevel (level) : 1.0f;
            s.gateGain[(size_t) n] = gain;

            if (b.channelStripOn)
            {
                for (int c = 0; c < b.numOutputs; ++c)
                    frame[c] *= gain;
                processChannelStrip (frame, b.numOutputs);
                for (int c = 0; c < b.numOutputs; ++c)
                    s.stripped[(size_t) c][(size_t) n] = frame[c];
            }
        }
    }
    else
    {
        std::fill (s.gateGain.begin(), s.gateGain.begin() + count, 1.0f);
    }

    return end;
}

int KestrovaDelayAudioProcessor::runWetFade (int start, int end)
{
    auto& b = block;
    auto& s = scratch;

    // Nothing moves: one value for the whole slice.
    if (! wetFadeCarried && wetFadeRemaining <= 0 && ! wetKillClearing)
    {
        const auto count = (size_t) (end - start);
        s.allWet = ! (b.wetKill && wetFadeGain <= fadeSilence);
        s.wetAtUnity = juce::exactlyEqual (wetFadeGain, 1.0f);
        std::fill (s.wetGain.begin(), s.wetGain.begin() + count, wetFadeGain);
        std::fill (s.wetActive.begin(), s.wetActive.begin() + count, (std::uint8_t) s.allWet);
        return end;
    }

    // The fade may clear the memory, which must happen before any channel or pre-delay touches
    // that sample, so it ends the slice early when it falls inside.
    s.allWet = true;
    s.wetAtUnity = false;

    for (int i = start; i < end; ++i)
    {
        const auto n = (size_t) (i - start);

        if (wetFadeCarried)
            wetFadeCarried = false;
        else if (wetFadeRemaining > 0)
            stepWetFade();

        if (wetKillClearing && wetFadeGain <= fadeSilence)
        {
            if (i > start)
            {
                wetFadeCarried = true;
                return i;
            }

            clearDelayState();
            wetKillClearing = false;
            wetFadeGain = 0.0f;
            if (! b.wetKill)
                startWetFade (1.0f);
        }

        s.wetGain[n] = wetFadeGain;
        s.wetActive[n] = ! (b.wetKill && ! wetKillClearing && wetFadeGain <= fadeSilence);
        s.allWet = s.allWet && s.wetActive[n];
    }

    return end;
}

const float* KestrovaDelayAudioProcessor::preDelayInput (int input, const juce::AudioBuffer<float>& buffer, int start,
                                                       int count)
{
    auto* out = scratch.preDelayed[(size_t) input].data();
    const auto gain = block.inputGain;
    const auto length = preDelayLines.empty() ? 0 : preDelayLines.front().getNumSamples();
    const auto usable = input < (int) preDelayLines.size() && input < (int) preDelayWritePositions.size() && length > 1
                        && preDelayLines[(size_t) input].getNumSamples() == length;

    // The block's dry copy of an output channel is its input already made finite.
    const auto* x = input < block.numOutputs ? dryCopy.getReadPointer (input, start) : nullptr;
    if (x == nullptr)
    {
        const auto* samples = buffer.getReadPointer (input, start);
        for (int n = 0; n < count; ++n)
            out[n] = std::abs (samples[n]) <= std::numeric_limits<float>::max() ? samples[n] : 0.0f;
        x = out;
    }

    const auto delay = activePreDelaySamples;
    const auto previous = previousPreDelaySamples;
    const auto fading = preDelayFadeRemaining > 0 && preDelayFadeLength > 0 && previous >= 0 && previous != delay;

    if (! usable || (! fading && (block.tapturn || delay < 1)))
    {
        // The input passes undelayed; the ring still records it for later pre-delay changes.
        if (usable)
        {
            auto& w = preDelayWritePositions[(size_t) input];
            if (w >= length)
                w = 0;
            ombrel::dsp::writeToRing (preDelayLines[(size_t) input].getWritePointer (0), length, w, x, count);
            w = ombrel::dsp::wrapOnce (w + count, length);
        }

        // At unity (as mostly) the gain would change nothing: the input itself is the signal.
        if (juce::exactlyEqual (gain, 1.0f))
            return x;

        juce::FloatVectorOperations::multiply (out, x, gain, count);
        return out;
    }

    auto* ring = preDelayLines[(size_t) input].getWritePointer (0);
    auto& w = preDelayWritePositions[(size_t) input];
    if (w >= length)
        w = 0;

    for (int n = 0; n < count; ++n)
    {
        const auto current = x[n];
        auto pre = block.tapturn ? current : ombrel::dsp::readDelayedSample (ring, length, w, delay, current);

        if (const auto remaining = preDelayFadeRemaining - n; fading && remaining > 0)
        {
            const auto old = ombrel::dsp::readDelayedSample (ring, length, w, previous, current);
            const auto u = juce::jlimit (0.0f, 1.0f, (float) (preDelayFadeLength - remaining) / (float) preDelayFadeLength);
            pre = old + (pre - old) * u;
        }

        ring[w] = current;
        if (++w == length)
            w = 0;
        out[n] = pre;
    }

    if (! juce::exactlyEqual (gain, 1.0f))
        juce::FloatVectorOperations::multiply (out, gain, count);
    return out;
}

//==================================================================================================
void KestrovaDelayAudioProcessor::renderChannelSlice (juce::AudioBuffer<float>& buffer, int channel, int start, int end)
{
    auto& position = delayWritePositions[(size_t) channel];
    const auto lineLength = delayLines[(size_t) channel].getNumSamples();
    if (position >= lineLength)
        position = 0;

    const auto writeStart = position;
    writeChannelSlice (channel, start, end, writeStart);
    sumChannelTaps (channel, start, end, writeStart);
    finishChannelSlice (buffer, channel, start, end, writeStart);
    position = ombrel::dsp::wrapOnce (writeStart + (end - start), lineLength);
}

void KestrovaDelayAudioProcessor::writeChannelSlice (int channel, int start, int end, int writeStart)
{
    const auto& b = block;
    auto& s = scratch;
    auto* line = delayLines[(size_t) channel].getWritePointer (0);
    const auto length = delayLines[(size_t) channel].getNumSamples();
    auto* tapSums = (size_t) channel < tapSumLines.size() && tapSumLines[(size_t) channel].getNumSamples() == length
                        ? tapSumLines[(size_t) channel].getWritePointer (0)
                        : nullptr;

    const auto* pre = s.preDelayedSignal[(size_t) b.inputOfChannel[(size_t) channel]];
    const auto crossfeed = b.crossfeed;
    const auto active = b.channelActive[(size_t) channel];
    const auto interval = b.interval;
    const auto oldInterval = juce::jlimit (1, juce::jmax (length - 1, 1), previousIntervalSamples);
    const auto fadeRemaining = previousIntervalSamples > 0 ? intervalFadeRemaining : 0;
    const auto fadeLength = (float) intervalFadeLength;

    const auto count = end - start;
    s.anySkip = false;

    const auto* groupGain = s.groupGain[(size_t) channel].data();

    if (active && ! s.anyDelayBypass && fadeRemaining <= 0 && ! b.gateOn && ! b.channelStripOn && ! b.analogOn
        && ! b.analogFeedbackDriveOn)
    {
        // Nothing but input, crossfeed, the channel-group gain and feedback: whole runs at a time,
        // the input worked out as it is written unless the group gain scales it first.
        const auto* mono = s.mono.data();
        const auto crossfed = [pre, mono, crossfeed] (int n) { return (1.0f - crossfeed) * pre[n] + crossfeed * mono[n]; };

        if (b.orbelleGroups > 0 && count > 0)
        {
            auto* w = s.writeSignal.data();
            for (int n = 0; n < count; ++n)
                w[n] = (b.dryKill ? 0.0f : crossfed (n)) * groupGain[n];
            groupGains[channel] = groupGain[count - 1];
            ombrel::dsp::writeWithFeedback (line, length, writeStart, count, interval, b.feedback, w);
        }
        else if (b.dryKill)
        {
            ombrel::dsp::writeWithFeedbackOf (line, length, writeStart, count, interval, b.feedback, [] (int) { return 0.0f; });
        }
        else
        {
            ombrel::dsp::writeWithFeedbackOf (line, length, writeStart, count, interval, b.feedback, crossfed);
        }
        return;
    }

    auto wp = writeStart;
    auto lastGroupGain = -1.0f;
    for (int i = start; i < end; ++i)
    {
        const auto n = (size_t) (i - start);
        auto w = b.channelStripOn ? s.stripped[(size_t) channel][n]
                                  : (b.dryKill ? 0.0f : (1.0f - crossfeed) * pre[n] + crossfeed * s.mono[n]) * s.gateGain[n];

        if (s.delayBypass[n])
        {
            // The input skips the delay and reaches the wet path directly.
            s.bypassSignal[n] = w;
            w = 0.0f;
        }
        else
        {
            if (! active)
            {
                // A channel without pads keeps only its dry signal; its memory empties.
                line[wp] = 0.0f;
                if (tapSums != nullptr)
                    tapSums[wp] = 0.0f;
                s.skip[n] = 1;
                s.anySkip = true;
                if (++wp == length)
                    wp = 0;
                continue;
            }
        }

        s.skip[n] = 0;

        if (b.analogOn)
            w = analogDrive (channel, w);

        auto fb = line[ombrel::dsp::wrapOnce (wp - interval, length)];
        if (const auto remaining = fadeRemaining - (int) n; remaining > 0)
        {
            const auto old = line[ombrel::dsp::wrapOnce (wp - oldInterval, length)];
            const auto u = fadeLength > 0.0f ? juce::jlimit (0.0f, 1.0f, (fadeLength - (float) remaining) / fadeLength) : 1.0f;
            fb = old + (fb - old) * u;
        }
        fb *= b.feedback;
        if (b.analogFeedbackDriveOn)
            fb = analogFeedbackDrive (channel, fb);

        if (b.orbelleGroups > 0)
        {
            lastGroupGain = groupGain[n];
            w *= lastGroupGain;
        }

        line[wp] = fb + w;
        if (++wp == length)
            wp = 0;
    }

    // The editor sees the gain of the last sample that entered the line.
    if (lastGroupGain >= 0.0f)
        groupGains[channel] = lastGroupGain;
}

void KestrovaDelayAudioProcessor::finishChannelSlice (juce::AudioBuffer<float>& buffer, int channel, int start, int end,
                                                      int writeStart)
{
    const auto& b = block;
    auto& s = scratch;
    const auto count = end - start;
    const auto length = delayLines[(size_t) channel].getNumSamples();
    auto* tapSums = (size_t) channel < tapSumLines.size() && tapSumLines[(size_t) channel].getNumSamples() == length
                        ? tapSumLines[(size_t) channel].getWritePointer (0)
                        : nullptr;
    auto* wet = s.wet.data();

    if (tapSums != nullptr)
    {
        // The repeater replays tap sums, never repeats: store this slice's sums first.
        if (s.allWet && ! s.anySkip)
        {
            ombrel::dsp::writeToRing (tapSums, length, writeStart, wet, count);
        }
        else
        {
            auto wp = writeStart;
            for (int n = 0; n < count; ++n)
            {
                if (! (s.anySkip && s.skip[(size_t) n]) && s.wetActive[(size_t) n])
                    tapSums[wp] = wet[n];
                if (++wp == length)
                    wp = 0;
            }
        }

        int starts[ombrel::maxRepeats];
        for (int r = 0; r < b.repeatCount; ++r)
            starts[r] = ombrel::dsp::wrapOnce (writeStart - b.repeatDelay[(size_t) r], length);
        ombrel::dsp::accumulateReadsFromRing (wet, count, tapSums, length, starts, b.repeatGain.data(), b.repeatCount);
    }

    auto* out = buffer.getWritePointer (channel, start);
    const auto* dry = dryCopy.getReadPointer (channel, start);
    const auto dryGain = b.dryKill ? 0.0f : b.inputGain;
    const auto dryMix = 1.0f - b.mix;

    if (s.allWet && ! s.anySkip && ! s.anyDelayBypass && ! b.chorusOn && ! b.analogOn && ! b.tremoloOn)
    {
        // A wet gain of exactly 1 leaves every product as it is.
        const auto dryLevel = dryMix * dryGain;
        if (s.wetAtUnity)
            for (int n = 0; n < count; ++n)
                out[n] = dryLevel * dry[n] + b.mix * wet[n];
        else
            for (int n = 0; n < count; ++n)
                out[n] = dryLevel * dry[n] + b.mix * wet[n] * s.wetGain[(size_t) n];
        return;
    }

    for (int n = 0; n < count; ++n)
    {
        const auto index = (size_t) n;
        const auto drySample = dryGain * dry[n];

        if (s.anySkip && s.skip[index])
        {
            out[n] = dryMix * drySample;
            continue;
        }

        auto sample = 0.0f;
        if (s.wetActive[index])
        {
            sample = wet[n];

            if (s.delayBypass[index])
            {
                auto bypassed = modulateBypassLine (channel, n, s.bypassSignal[index]);
                bypassed = pitchBypassChannel (channel, bypassed);
                sample += vibratoBypassLine (channel, n, bypassed);
            }

            if (b.chorusOn)
                sample = applyChorus (channel, n, sample);
        }

        if (b.analogOn)
            sample = analogColour (channel, sample, s.gateGain[index]);

        const auto tremolo = b.tremoloOn ? tremoloGain (channel, n) : 1.0f;
        out[n] = dryMix * drySample + b.mix * sample * tremolo * s.wetGain[index];
    }
}
