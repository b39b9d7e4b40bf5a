#include "processor/PluginProcessor.h"

#include "processor/dsp/DelayRing.h"
#include "processor/dsp/EngineMath.h"

#include <cmath>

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
        delayMemoryDirty = true;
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
    const auto inputs = juce::jmin (b.numInputs, maxChannels);
    const auto outputs = b.numOutputs;

    const float* in[maxChannels] {};
    for (int j = 0; j < inputs; ++j)
        in[j] = buffer.getReadPointer (j);

    const auto preDelayLength = preDelayLines.empty() ? 0 : preDelayLines.front().getNumSamples();
    const auto preDelayUsable = (int) preDelayLines.size() >= inputs && (int) preDelayWritePositions.size() >= inputs
                                && preDelayLength > 1;
    const auto preDelay = activePreDelaySamples;

    for (int i = start; i < end; ++i)
    {
        const auto n = i - start;

        if (wetFadeCarried)
            wetFadeCarried = false;
        else
            stepWetFade();

        if (wetKillClearing && wetFadeGain <= fadeSilence)
        {
            // The memory is cleared before any channel touches this sample; a slice that has
            // already run some channels ends here and the next one starts with the clear.
            if (i > start)
            {
                wetFadeCarried = true;
                return i;
            }

            clearDelayState();
            delayMemoryDirty = true;
            wetKillClearing = false;
            wetFadeGain = 0.0f;
            if (! b.wetKill)
                startWetFade (1.0f);
        }

        s.wetGain[(size_t) n] = wetFadeGain;
        s.wetActive[(size_t) n] = ! (b.wetKill && ! wetKillClearing && wetFadeGain <= fadeSilence);

        advanceModulation (n);
        if (b.orbelleGroups > 0)
            advanceOrbelle (n);

        s.delayBypass[(size_t) n] = delayBypassParam != nullptr && delayBypassParam->load() > 0.5f;

        float gained[maxChannels];
        for (int j = 0; j < inputs; ++j)
        {
            const auto x = std::isfinite (in[j][i]) ? in[j][i] : 0.0f;
            auto pre = x;

            if (preDelayUsable)
            {
                auto* ring = preDelayLines[(size_t) j].getWritePointer (0);
                auto& w = preDelayWritePositions[(size_t) j];
                if (w >= preDelayLength)
                    w = 0;

                pre = b.tapturn ? x : ombrel::dsp::readDelayedSample (ring, preDelayLength, w, preDelay, x);

                if (preDelayFadeRemaining > 0 && preDelayFadeLength > 0 && previousPreDelaySamples >= 0
                    && previousPreDelaySamples != preDelay)
                {
                    const auto old = ombrel::dsp::readDelayedSample (ring, preDelayLength, w, previousPreDelaySamples, x);
                    const auto u = juce::jlimit (0.0f, 1.0f, (float) (preDelayFadeLength - preDelayFadeRemaining)
                                                                 / (float) preDelayFadeLength);
                    pre = old + (pre - old) * u;
                }

                ring[w] = x;
                if (++w == preDelayLength)
                    w = 0;
            }

            gained[j] = pre * b.inputGain;
            s.preDelayed[(size_t) j][(size_t) n] = gained[j];
        }

        if (preDelayFadeRemaining > 0)
            --preDelayFadeRemaining;

        s.mono[(size_t) n] = b.crossfeed > 0.0f ? ombrel::dsp::monoEstimate (gained, inputs) : 0.0f;

        if (b.gateOn)
        {
            // One detector for all channels, on what would enter their delay lines.
            auto level = 0.0f;
            if (! b.dryKill)
                for (int c = 0; c < outputs; ++c)
                    level = juce::jmax (level, std::abs ((1.0f - b.crossfeed) * gained[b.inputOfChannel[(size_t) c]]
                                                         + b.crossfeed * s.mono[(size_t) n]));
            s.gateGain[(size_t) n] = gateGainForLevel (level);
        }
        else
        {
            s.gateGain[(size_t) n] = 1.0f;
        }
    }

    return end;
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

    const auto* pre = s.preDelayed[(size_t) b.inputOfChannel[(size_t) channel]].data();
    const auto crossfeed = b.crossfeed;
    const auto active = b.channelActive[(size_t) channel];
    const auto interval = b.interval;
    const auto oldInterval = juce::jlimit (1, juce::jmax (length - 1, 1), previousIntervalSamples);
    const auto fadeRemaining = previousIntervalSamples > 0 ? intervalFadeRemaining : 0;
    const auto fadeLength = (float) intervalFadeLength;

    auto wp = writeStart;
    for (int i = start; i < end; ++i)
    {
        const auto n = (size_t) (i - start);
        auto w = b.dryKill ? 0.0f : (1.0f - crossfeed) * pre[n] + crossfeed * s.mono[n];
        if (b.gateOn)
            w *= s.gateGain[n];

        if (s.delayBypass[n])
        {
            // The input skips the delay: it reaches the wet path directly, treated by the strip.
            s.bypassSignal[n] = b.channelStripOn ? processChannelStrip (channel, w) : w;
            w = 0.0f;
        }
        else
        {
            if (b.channelStripOn)
                w = processChannelStrip (channel, w);

            if (! active)
            {
                // A channel without pads keeps only its dry signal; its memory empties.
                line[wp] = 0.0f;
                if (tapSums != nullptr)
                    tapSums[wp] = 0.0f;
                s.skip[n] = 1;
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
            w *= orbelleWriteGain (channel, (int) n);

        line[wp] = fb + w;
        if (++wp == length)
            wp = 0;
    }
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
        auto wp = writeStart;
        for (int n = 0; n < count; ++n)
        {
            if (! s.skip[(size_t) n] && s.wetActive[(size_t) n])
                tapSums[wp] = wet[n];
            if (++wp == length)
                wp = 0;
        }

        for (int r = 0; r < b.repeatCount; ++r)
            ombrel::dsp::accumulateFromRing (wet, count, tapSums, length,
                                             ombrel::dsp::wrapOnce (writeStart - b.repeatDelay[(size_t) r], length),
                                             b.repeatGain[(size_t) r]);
    }

    auto* out = buffer.getWritePointer (channel, start);
    const auto* dry = dryCopy.getReadPointer (channel, start);
    const auto dryGain = b.dryKill ? 0.0f : b.inputGain;
    const auto dryMix = 1.0f - b.mix;

    for (int n = 0; n < count; ++n)
    {
        const auto index = (size_t) n;
        const auto drySample = dryGain * dry[n];

        if (s.skip[index])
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
