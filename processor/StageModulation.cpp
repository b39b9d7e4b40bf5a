#include "processor/PluginProcessor.h"

// Modulation stage: mod and vibrato on the tap read positions and the delay-bypass lines,
// chorus and tremolo on the wet signal. Neutral until the effects arrive: no offsets, no lines,
// unity tremolo.
//
// Contract (audio thread unless stated; no allocation outside ensureModulationLines):
// - prepareModulationStage(): from prepareToPlay; phases, excursion base and smoothed amount.
// - ensureModulationLines (numChannels): every block, from ensureChannelCount; (re)size the mod
//   and chorus rings when the channel count or the sample rate changed, otherwise return at once.
// - clearModulationLines(): zero both ring sets and their write positions (memory clear).
// - beginModulationBlock(): per block, before the sample loop. Set block.modulationPerSample
//   when anything needs the per-sample clock this block, block.readOffsetsOn when
//   modulationReadOffset can be non-zero this block, block.longestReadOffsetBack to the most
//   samples an offset may move a read away from the present (for the slice planning),
//   block.chorusOn and block.tremoloOn. A flag left false costs no call per sample.
// - advanceModulation (sliceIndex): per sample before the channels while
//   block.modulationPerSample is set: smooth the amount, advance the phases and keep whatever the
//   per-channel calls of this sample need at sliceIndex (the channels of a slice run after the
//   shared pass over the whole slice). With the flag clear, beginModulationBlock advances the
//   free-running phases by block.numSamples itself.
// - modulationReadOffset (channel, sliceIndex): samples added to every forward tap read position
//   of the channel (toward the present) and subtracted from every reversed read delay.
// - modulateBypassLine / vibratoBypassLine (channel, sliceIndex, sample): the delay-bypass path's
//   mod line (before the channel pitch) and vibrato line (after it); called while DELAY_BP is on.
// - applyChorus (channel, sliceIndex, wet): when block.chorusOn, on the wet signal after the
//   repeater and the delay-bypass path.
// - tremoloGain (channel, sliceIndex): when block.tremoloOn, the factor on the wet signal in the
//   output mix.

void KestrovaDelayAudioProcessor::prepareModulationStage() {}

void KestrovaDelayAudioProcessor::ensureModulationLines (int) {}

void KestrovaDelayAudioProcessor::clearModulationLines() {}

void KestrovaDelayAudioProcessor::beginModulationBlock()
{
    block.modulationPerSample = false;
    block.readOffsetsOn = false;
    block.longestReadOffsetBack = 0.0;
    block.chorusOn = false;
    block.tremoloOn = false;
}

void KestrovaDelayAudioProcessor::advanceModulation (int) {}

double KestrovaDelayAudioProcessor::modulationReadOffset (int, int)
{
    return 0.0;
}

float KestrovaDelayAudioProcessor::modulateBypassLine (int, int, float sample)
{
    return sample;
}

float KestrovaDelayAudioProcessor::vibratoBypassLine (int, int, float sample)
{
    return sample;
}

float KestrovaDelayAudioProcessor::applyChorus (int, int, float wet)
{
    return wet;
}

float KestrovaDelayAudioProcessor::tremoloGain (int, int)
{
    return 1.0f;
}
