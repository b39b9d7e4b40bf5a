#include "processor/PluginProcessor.h"

#include "processor/dsp/DelayRing.h"

#include <cmath>

// Pitch stage: pad pitch shifters in the tap loop and channel shifters on the delay-bypass path.
//
// Contract (audio thread unless stated; no allocation outside preparePitchStage):
// - preparePitchStage (numChannels): from prepareToPlay. Prepare every pad and channel voice and
//   grain state for `sampleRate`; clear the delay-bypass channel rings.
// - resetPadPitchState(): the reverse-slice mode switched on or off this block.
// - resetChannelPitchState (numChannels): DELAY_BP changed (also the first block after prepare):
//   reset the channel rings of the first numChannels channels, channel voices, grain states and
//   smoothed channel ratios.
// - beginPitchBlock(): once per block before the sample loop, after the matrix set-up;
//   block.numSamples, block.pitchQuality and block.tapturn are current. Smoothing coefficients and
//   the glide of the delay-bypass channel ratios belong here.
// - readPitchedPad(): a run of consecutive samples of one forward pad whose ratio differs from 1,
//   only samples in which the wet path is active (a run ends where it stops). positions[n] is
//   the pad's (modulated) read position in `ring` at sample n of the run, not yet wrapped, and
//   is only filled while pitchedPadsReadPositions() says the pads read it;
//   `ratio` is already limited to 0.1..8 and holds for the block; `padDelay` is the pad's delay
//   in samples, for limiting grains that would overtake the write head; writeIndex is the ring
//   index written at the run's first sample. Writes count samples to out.
// - pitchReversedPad(): a run of a reversed pad (reverse-slice mode) whose ratio differs from 1:
//   the reversed samples through the pad's voice, in place.
// - pitchBypassChannel(): per sample and channel while DELAY_BP is on and the wet path is active,
//   between the mod line and the vibrato line of the delay-bypass path.
//
// Voices are reset lazily: a reset only flags them, and each starts clean the first time it is
// used again, so that switching the reverse-slice mode does not clear every voice's memory in one
// callback. A voice that sat out a whole block starts clean too, rather than replaying what it
// held from before.

using namespace ombrel::dsp;

namespace
{
/** A channel's delay line as the pad shifters read it. */
struct DelayLineSource
{
    const float* ring;
    int length;

    int ringLength() const noexcept { return length; }
    double wrap (double position) const noexcept { return wrapPosition (position, length); }

    CubicTaps tapsAt (int index, float t) const noexcept
    {
        return { ring[index > 0 ? index - 1 : length - 1], ring[index], ring[wrapOnce (index + 1, length)],
                 ring[wrapOnce (index + 2, length)], t };
    }

    const float* contiguousTaps (int index) const noexcept
    {
        return index >= 1 && index + 2 < length ? ring + index - 1 : nullptr;
    }

    float linear (double position) const noexcept { return readRingLinear (ring, length, position); }
    float cubic (double position) const noexcept { return readRingHermiteFast (ring, length, position); }
};

PitchQuality qualityOf (int choice)
{
    return static_cast<PitchQuality> (juce::jlimit (0, 2, choice));
}

PitchShifterSet padShifters (KestrovaDelayAudioProcessor& p, int channel, int tap)
{
    const auto pad = (size_t) (juce::jlimit (0, p.maxChannels - 1, channel) * p.maxTaps + juce::jlimit (0, p.maxTaps - 1, tap));
    return { p.padGrainStates[pad], p.padVoicesMid[pad], p.padVoicesHigh[pad] };
}

PitchShifterSet channelShifters (KestrovaDelayAudioProcessor& p, int channel)
{
    const auto c = (size_t) channel;
    return { p.channelGrainStates[c], p.channelVoicesMid[c], p.channelVoicesHigh[c] };
}

template <typename Bank>
void requestResets (Bank& voices)
{
    for (auto& voice : voices)
        voice.requestReset();
}
}

void KestrovaDelayAudioProcessor::preparePitchStage (int)
{
    for (int c = 0; c < maxChannels; ++c)
        for (int t = 0; t < maxTaps; ++t)
            padGrainStates[(size_t) (c * maxTaps + t)].prepare (sampleRate, GrainSeeds::forPad (c, t));

    for (int c = 0; c < maxChannels; ++c)
        channelGrainStates[(size_t) c].prepare (sampleRate, GrainSeeds::forChannel (c));

    requestResets (padVoicesMid);
    requestResets (padVoicesHigh);
    resetChannelPitchState (maxChannels);
}

void KestrovaDelayAudioProcessor::resetPadPitchState()
{
    requestResets (padVoicesMid);
    requestResets (padVoicesHigh);
    for (auto& grains : padGrainStates)
        grains.started = false;
}

void KestrovaDelayAudioProcessor::resetChannelPitchState (int numChannels)
{
    for (int c = 0; c < juce::jlimit (0, maxChannels, numChannels); ++c)
        channelPitchRings[(size_t) c].clear();

    for (int c = 0; c < maxChannels; ++c)
        channelGrainStates[(size_t) c].reset (GrainSeeds::forChannel (c));

    requestResets (channelVoicesMid);
    requestResets (channelVoicesHigh);
    smoothedChannelRatios.fill (1.0);
    targetChannelRatios.fill (1.0);
    planChannelPitch();
}

void KestrovaDelayAudioProcessor::beginPitchBlock()
{
    pitchBlock = PitchBlockInfo::next (pitchBlock, sampleRate);

    for (size_t c = 0; c < (size_t) maxChannels; ++c)
    {
        // The AAX revision aims each channel's shifter at the ratio of its whole semitones worked
        // out in double precision.
        if constexpr (OMBREL_AAX_REVISION)
            targetChannelRatios[c] = limitPitchRatio (std::exp2 ((double) channelPitches[c].load().semitones / 12.0));
        else
            targetChannelRatios[c] = limitPitchRatio (channelPitches[c].load().ratio);
        smoothedChannelRatios[c] = glideChannelRatio (smoothedChannelRatios[c], targetChannelRatios[c], block.numSamples,
                                                      sampleRate);
    }

    planChannelPitch();
}

void KestrovaDelayAudioProcessor::planChannelPitch()
{
    // Only the delay-bypass path reads the plans; it resets them when it comes on.
    if (! block.delayBypass)
        return;

    const auto quality = qualityOf (block.pitchQuality);
    for (size_t c = 0; c < (size_t) maxChannels; ++c)
        channelPitchPlans[c] = PitchReadPlan::forChannel (quality, smoothedChannelRatios[c], sampleRate);
}

void KestrovaDelayAudioProcessor::readPitchedPad (int channel, int tap, const float* ring, int ringLength,
                                                  const double* positions, int count, double ratio, int padDelay,
                                                  int writeIndex, float* out)
{
    PitchEngines engines { pitchFftMid, pitchFftHigh, pitchBlock };
    const auto plan = PitchReadPlan::forPad (qualityOf (block.pitchQuality), ratio, (double) padDelay, sampleRate);

    // This slice has already written up to sliceCap samples past the head, over the oldest ones.
    const PadReadWindow window { positions, writeIndex, ringLength,
                                 juce::jmax (1.0, (double) (ringLength - block.sliceCap - 3)) };

    const auto pad = padShifters (*this, channel, tap);
    const auto positionAt = [positions] (int n) { return positions[n]; };
    const DelayLineSource line { ring, ringLength };

    if (plan.shifted && ! pitchedPadsReadPositions())
    {
        // An unmodulated pad reads whole samples, where the cubic read is the sample itself: the
        // voice takes them straight from the line, unless they wrap around its end.
        auto& voice = pad.voiceFor (plan.quality);
        auto& engine = engines.engineFor (plan.quality);
        const auto first = wrapOnce (writeIndex - padDelay, ringLength);
        const auto beforeEnd = juce::jmin (count, ringLength - first);
        if (beforeEnd == count)
        {
            voice.processFftRun (ring + first, out, count, plan.ratio, engine, pitchBlock);
            return;
        }

        std::copy (ring + first, ring + first + beforeEnd, out);
        std::copy (ring, ring + (count - beforeEnd), out + beforeEnd);
        voice.processFftRun (out, out, count, plan.ratio, engine, pitchBlock);
        return;
    }

    // Only short delays, or long ones near the end of the memory, ever need the per-read check.
    // An unmodulated pad reads exactly its delay behind the head.
    const auto padBacks = block.readOffsetsOn ? window.padBackRange (count) : std::pair { (double) padDelay, (double) padDelay };
    if (plan.quality != PitchQuality::low || window.holdsRun (pad.grains, count, plan.ratio, sampleRate, padBacks))
        readPitchedPadRun (plan, pad, engines, count, positionAt, line, out);
    else
        readPitchedPadRun (plan, pad, engines, count, positionAt, line, out, window);
}

bool KestrovaDelayAudioProcessor::pitchedPadsReadPositions() const
{
    // The vocoders read an unmodulated pad's whole samples straight from the line.
    return block.readOffsetsOn || qualityOf (block.pitchQuality) == PitchQuality::low;
}

void KestrovaDelayAudioProcessor::pitchReversedPad (int channel, int tap, float* samples, int count, double ratio)
{
    if (! needsPitchShift (ratio))
        return;

    // A reversed slice has no line position for grains to read, so LoQ uses the MidQ voice.
    const auto quality = qualityOf (block.pitchQuality) == PitchQuality::high ? PitchQuality::high : PitchQuality::mid;
    PitchEngines engines { pitchFftMid, pitchFftHigh, pitchBlock };
    padShifters (*this, channel, tap)
        .voiceFor (quality)
        .processFftRun (samples, samples, count, ratio, engines.engineFor (quality), pitchBlock);
}

float KestrovaDelayAudioProcessor::pitchBypassChannel (int channel, float sample)
{
    if (! juce::isPositiveAndBelow (channel, maxChannels))
        return sample;

    // What enters the ring stays there for a while: nothing that is not a number may.
    const auto x = std::isfinite (sample) ? sample : 0.0f;
    PitchEngines engines { pitchFftMid, pitchFftHigh, pitchBlock };
    return pitchChannelSample (channelPitchPlans[(size_t) channel], channelShifters (*this, channel),
                               channelPitchRings[(size_t) channel], engines, x);
}
