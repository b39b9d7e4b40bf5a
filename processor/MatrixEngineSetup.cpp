#include "processor/PluginProcessor.h"

#include "processor/dsp/EngineMath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

// Per-block set-up of the matrix delay: the block's parameters, gains, tap normalisation and
// decay law, the copy of the matrix and, once the timing is settled, one table of reads
// per channel so that the sample loop touches nothing but plain numbers.

namespace
{
// A pad offset is stored without a range limit; an offset beyond an hour means nothing to a
// 30-second memory and would only overflow the conversion to samples.
constexpr float longestMeaningfulOffsetMs = 3.6e6f;
}

void KestrovaDelayAudioProcessor::readBlockParameters (int numOutputs, int numInputs, int numSamples)
{
    const auto& p = engineParams;
    auto& b = block;

    b.numOutputs = numOutputs;
    b.numInputs = numInputs;
    b.numSamples = numSamples;
    for (int c = 0; c < maxChannels; ++c)
        b.inputOfChannel[(size_t) c] = juce::jmin (c % juce::jmax (numInputs, 1), maxChannels - 1);

    b.inputGain = ombrel::dsp::decibelsToGain (p.inGainDb.read (0.0f));
    b.outputGain = ombrel::dsp::decibelsToGain (p.outGainDb.read (0.0f));

    b.feedback = p.feedback.read (0.0f);
    b.mix = juce::jlimit (0.0f, 1.0f, p.mix.read (100.0f) * 0.01f);
    b.crossfeed = juce::jlimit (0.0f, 1.0f, p.crossfeed.read (100.0f) * 0.01f);
    b.wetKill = p.wetKill.read (false);
    b.dryKill = p.dryKill.read (false);
    b.delayBypass = delayBypassParam.read (false);

    // The delay time and the synced modulation rates share one tempo.
    b.bpm = resolveBpm (p.syncToHost.read (true), (double) p.bpmManual.read (120.0f));

    b.taps = juce::jlimit (1, maxTaps, p.numTaps.read (2));
    b.repeats = juce::jlimit (1, ombrel::maxRepeats, p.repeater.read (2));
    b.echoes = juce::jlimit (1, maxTaps * ombrel::maxRepeats, b.taps * b.repeats);

    b.autoFlipPending = autoFlipPending;
}

void KestrovaDelayAudioProcessor::setUpMatrixBlock()
{
    auto& b = block;

    // Forty powers a block would cost more than the rest of the set-up: only a level that has
    // moved is worked out again.
    const auto updateGain = [] (float decibels, float& lastDecibels, float& gain)
    {
        if (std::bit_cast<std::uint32_t> (decibels) != std::bit_cast<std::uint32_t> (lastDecibels))
        {
            lastDecibels = decibels;
            gain = ombrel::dsp::decibelsToGain (decibels);
        }
    };
    for (int c = 0; c < maxChannels; ++c)
        updateGain (channelGainDb[c], b.channelGainDb[(size_t) c], b.channelGain[(size_t) c]);
    for (int t = 0; t < maxTaps; ++t)
        updateGain (tapGainDb[t], b.tapGainDb[(size_t) t], b.tapGain[(size_t) t]);

    copyMatrixForBlock (b.numOutputs);

    const auto outputs = juce::jmin (b.numOutputs, maxChannels);
    for (int c = 0; c < maxChannels; ++c)
    {
        auto active = false;
        if (c < outputs && c < b.matrixRowCount)
            for (int t = 0; t < b.taps && ! active; ++t)
                active = ! juce::exactlyEqual (b.matrix[(size_t) c][(size_t) t], 0.0f);
        b.channelActive[(size_t) c] = active;
    }

    // A tap's level is shared among the channels it sounds on; a single tap under channel-group
    // sequencing is divided per step by that stage instead.
    const auto usableRows = juce::jmin (outputs, b.matrixRowCount);
    for (int t = 0; t < maxTaps; ++t)
    {
        auto sounding = 0;
        if (t < b.taps)
            for (int c = 0; c < usableRows; ++c)
                if (b.matrix[(size_t) c][(size_t) t] > 0.0f)
                    ++sounding;

        if (sounding == 0)
            b.tapNormalisation[(size_t) t] = 0.0f;
        else if (b.taps == 1 && b.orbelleGroups > 0)
            b.tapNormalisation[(size_t) t] = 1.0f;
        else
            b.tapNormalisation[(size_t) t] = 1.0f / (float) sounding;
    }

    // Three powers as well: only when the decay, the pattern or its direction has changed.
    const auto decayDb = engineParams.decayEndDb.read (-24.0f);
    const auto reversed = engineParams.reverse.read (false);
    if (! b.echoLawKnown || std::bit_cast<std::uint32_t> (decayDb) != b.echoLawDecayBits || b.echoes != b.echoLawEchoes
        || b.taps != b.echoLawTaps || reversed != b.echoLawReversed)
    {
        b.echoLawKnown = true;
        b.echoLawDecayBits = std::bit_cast<std::uint32_t> (decayDb);
        b.echoLawEchoes = b.echoes;
        b.echoLawTaps = b.taps;
        b.echoLawReversed = reversed;

        b.echoLaw = ombrel::dsp::makeEchoLaw (decayDb, b.echoes, b.taps, reversed);
        auto echoGain = b.echoLaw.startGain;
        for (auto& gain : b.echoGain)
        {
            gain = echoGain;
            echoGain *= b.echoLaw.echoRatio;
        }
    }
}

void KestrovaDelayAudioProcessor::planChannelReads()
{
    auto& b = block;
    const auto lineLength = (long long) b.lineLength;
    const auto interval = (long long) b.interval;
    const auto oldInterval = (long long) juce::jlimit (1, juce::jmax (b.lineLength - 1, 1), previousIntervalSamples);
    const auto pattern = (long long) b.taps * interval;
    const auto oldPattern = (long long) b.taps * oldInterval;
    const auto crossfading = intervalFadeRemaining > 0 && previousIntervalSamples > 0 && ! b.tapturn;
    const auto samplesPerMs = sampleRate * 0.001;
    const auto stepMs = musicalStepMsAt ((float) b.bpm);
    long long longestRead = 0;

    auto inMemory = [lineLength] (long long delay, long long patternLength)
    {
        return delay < lineLength - 1 && delay <= patternLength;
    };

    for (int c = 0; c < b.numOutputs; ++c)
    {
        auto& plan = channelPlans[(size_t) c];
        plan.numReads = 0;
        plan.numCrossfadeReads = 0;
        plan.anyStatefulRead = false;

        if (c >= b.matrixRowCount)
            continue;

        for (int t = 0; t < b.taps; ++t)
        {
            const auto level = b.matrix[(size_t) c][(size_t) t];
            if (juce::exactlyEqual (level, 0.0f))
                continue;

            const auto k = (long long) t + 1;
            const auto gain = level * b.channelGain[(size_t) c] * b.tapGain[(size_t) t] * b.echoGain[(size_t) t]
                            * b.tapNormalisation[(size_t) t];

            auto offsetMs = padOffsets[c][t].load().msAt (stepMs);
            offsetMs = std::isfinite (offsetMs) ? juce::jlimit (-longestMeaningfulOffsetMs, longestMeaningfulOffsetMs, offsetMs)
                                                : 0.0f;
            const auto offset =
                juce::exactlyEqual (offsetMs, 0.0f) ? 0LL : std::llround ((double) offsetMs * samplesPerMs);

            const auto delay = juce::jmax ((b.tapturn ? 0 : offset) + k * interval, 1LL);
            // A pad at zero gain costs nothing, least of all a pitch shifter.
            if (inMemory (delay, pattern) && ! juce::exactlyEqual (gain, 0.0f))
            {
                auto& read = plan.reads[(size_t) plan.numReads++];
                read.tap = t;
                read.delay = (int) delay;
                read.gain = gain;
                read.ratio = getPadPitchRatio (c, t);
                read.pitched = ombrel::dsp::needsPitchShift (read.ratio);
                read.reversed = b.tapturn && (b.autoFlipPending || getPadMode (t, c) == ombrel::padReversed);
                plan.anyStatefulRead = plan.anyStatefulRead || read.pitched || read.reversed;

                const auto reach = read.reversed ? juce::jmin ((k + 1) * interval + b.preDelay, lineLength - 3) : delay;
                longestRead = juce::jmax (longestRead, reach);
            }

            if (crossfading)
            {
                const auto oldDelay = juce::jmax (offset + k * oldInterval, 1LL);
                const auto newDelay = juce::jmax (offset + k * interval, 1LL);
                const auto oldValid = inMemory (oldDelay, oldPattern);
                const auto newValid = inMemory (newDelay, pattern);
                if (oldValid || newValid)
                {
                    auto& read = plan.crossfadeReads[(size_t) plan.numCrossfadeReads++];
                    read.oldDelay = oldValid ? (int) oldDelay : 1;
                    read.newDelay = newValid ? (int) newDelay : 1;
                    read.oldGain = oldValid ? gain : 0.0f;
                    read.newGain = newValid ? gain : 0.0f;
                    longestRead = std::max ({ longestRead, oldValid ? oldDelay : 0LL, newValid ? newDelay : 0LL });
                }
            }
        }
    }

    // The repeater replays whole passes of the pattern from the tap-sum memory.
    b.repeatCount = 0;
    if (b.repeats > 1 && pattern > 0)
    {
        auto gain = 1.0f;
        for (int r = 1; r < b.repeats; ++r)
        {
            gain *= b.echoLaw.cycleRatio;
            const auto delay = (long long) r * pattern;
            if (delay >= lineLength - 1)
                break;

            b.repeatDelay[(size_t) b.repeatCount] = (int) delay;
            b.repeatGain[(size_t) b.repeatCount] = gain;
            ++b.repeatCount;
            longestRead = juce::jmax (longestRead, delay);
        }
    }

    // The delay line of a slice is written before its taps are read. A read reaching back almost
    // the whole memory would otherwise see samples written later in the same slice, so the
    // slices shrink for such reads.
    const auto margin = (long long) std::ceil (b.longestReadOffsetBack) + 4;
    b.sliceCap = (int) juce::jlimit (1LL, (long long) ombrel::sliceLength, lineLength - longestRead - margin);
    b.sliceEdgeFadeSamples = juce::jmax (sampleRate * 0.002, 1.0);
}

int KestrovaDelayAudioProcessor::getPadMode (int tap, int channel) const
{
    if (! juce::isPositiveAndBelow (tap, maxTaps) || ! juce::isPositiveAndBelow (channel, maxChannels))
        return ombrel::padOff;
    return padStates[channel][tap];
}

double KestrovaDelayAudioProcessor::getPadPitchRatio (int channel, int tap) const
{
    return (double) channelPitches[juce::jlimit (0, maxChannels - 1, channel)].load().ratio
         * (double) tapPitches[juce::jlimit (0, maxTaps - 1, tap)].load().ratio;
}
