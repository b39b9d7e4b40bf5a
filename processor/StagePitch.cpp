#include "processor/PluginProcessor.h"

#include "processor/dsp/DelayRing.h"

// Pitch stage: pad pitch shifters in the tap loop and channel shifters on the delay-bypass path.
// Neutral until the shifters arrive: every read is the plain, unshifted one.
//
// Contract (audio thread unless stated; no allocation outside preparePitchStage):
// - preparePitchStage (numChannels): from prepareToPlay. Prepare every pad and channel voice and
//   grain state for `sampleRate`; size the delay-bypass channel rings for numChannels channels.
// - resetPadPitchState(): the reverse-slice mode switched on or off this block.
// - resetChannelPitchState (numChannels): DELAY_BP changed (also the first block after prepare):
//   reset the channel rings of the first numChannels channels, channel voices, grain states and
//   smoothed channel ratios.
// - beginPitchBlock(): once per block before the sample loop, after the matrix set-up;
//   block.numSamples, block.pitchQuality and block.tapturn are current. Smoothing coefficients and
//   the glide of the delay-bypass channel ratios belong here.
// - readPitchedPad(): per sample for a forward pad whose ratio differs from 1, only while the
//   wet path is active. `position` is the pad's (modulated) read position in `ring`, not yet
//   wrapped; `ratio` is already limited to 0.1..8; `padDelay` is the pad's delay in samples, for
//   limiting grains that would overtake the write head. Returns the pad's sample.
// - pitchReversedPad(): per sample for a reversed pad (reverse-slice mode) whose ratio differs
//   from 1: the reversed sample through the pad's voice.
// - pitchBypassChannel(): per sample and channel while DELAY_BP is on and the wet path is active,
//   between the mod line and the vibrato line of the delay-bypass path.

void KestrovaDelayAudioProcessor::preparePitchStage (int) {}

void KestrovaDelayAudioProcessor::resetPadPitchState() {}

void KestrovaDelayAudioProcessor::resetChannelPitchState (int) {}

void KestrovaDelayAudioProcessor::beginPitchBlock() {}

float KestrovaDelayAudioProcessor::readPitchedPad (int, int, const float* ring, int ringLength, double position, double, int)
{
    return ombrel::dsp::readRingLinear (ring, ringLength, position);
}

float KestrovaDelayAudioProcessor::pitchReversedPad (int, int, float sample, double)
{
    return sample;
}

float KestrovaDelayAudioProcessor::pitchBypassChannel (int, float sample)
{
    return sample;
}
