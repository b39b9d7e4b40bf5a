#include "processor/PluginProcessor.h"

// Modulation stage: mod and vibrato on the tap read positions and the delay-bypass lines,
// chorus and tremolo on the wet signal. The hooks hand over to the two replaceable units,
// ModulationStage (mod, vibrato, tremolo) and ChorusStage, which read their parameters once per
// block through pointers they cached at construction.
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

void KestrovaDelayAudioProcessor::prepareModulationStage()
{
    modulation.prepare (sampleRate);
    chorus.prepare (sampleRate);
}

void KestrovaDelayAudioProcessor::ensureModulationLines (int numChannels)
{
    modulation.ensureLines (numChannels);
    chorus.ensureLines (numChannels);
}

void KestrovaDelayAudioProcessor::clearModulationLines()
{
    modulation.clearLines();
    chorus.clearLines();
}

void KestrovaDelayAudioProcessor::beginModulationBlock()
{
    auto& b = block;
    modulation.beginBlock (b.numOutputs, b.bpm);
    chorus.beginBlock (b.numOutputs);

    modulationClockPerSample = modulation.needsPerSampleClock();
    if (! modulationClockPerSample)
        modulation.skipBlock (b.numSamples);

    b.chorusOn = chorus.isOn();
    b.modulationPerSample = modulationClockPerSample || b.chorusOn;
    b.readOffsetsOn = modulation.readOffsetsOn();
    b.longestReadOffsetBack = modulation.longestReadOffsetBack();
    b.tremoloOn = modulation.tremoloOn();
}

void KestrovaDelayAudioProcessor::advanceModulation (int sliceIndex)
{
    if (modulationClockPerSample)
        modulation.advance (sliceIndex);
    if (block.chorusOn)
        chorus.advance (sliceIndex);
}

double KestrovaDelayAudioProcessor::modulationReadOffset (int channel, int sliceIndex)
{
    return modulation.readOffset (channel, sliceIndex);
}

float KestrovaDelayAudioProcessor::modulateBypassLine (int channel, int sliceIndex, float sample)
{
    return modulation.modLine (channel, sliceIndex, sample);
}

float KestrovaDelayAudioProcessor::vibratoBypassLine (int channel, int sliceIndex, float sample)
{
    return modulation.vibratoLine (channel, sliceIndex, sample);
}

float KestrovaDelayAudioProcessor::applyChorus (int channel, int sliceIndex, float wet)
{
    return chorus.process (channel, sliceIndex, wet);
}

float KestrovaDelayAudioProcessor::tremoloGain (int channel, int sliceIndex)
{
    return modulation.tremoloGain (channel, sliceIndex);
}
