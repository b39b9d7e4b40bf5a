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
// - readPitchedPad(): a run of consecutive samples of one forward pad whose ratio differs from 1,
//   only samples in which the wet path is active (a run ends where it stops). positions[n] is
//   the pad's (modulated) read position in `ring` at sample n of the run, not yet wrapped;
//   `ratio` is already limited to 0.1..8 and holds for the block; `padDelay` is the pad's delay
//   in samples, for limiting grains that would overtake the write head. Writes count samples
//   to out.
// - pitchReversedPad(): a run of a reversed pad (reverse-slice mode) whose ratio differs from 1:
//   the reversed samples through the pad's voice, in place.
// - pitchBypassChannel(): per sample and channel while DELAY_BP is on and the wet path is active,
//   between the mod line and the vibrato line of the delay-bypass path.

void KestrovaDelayAudioProcessor::preparePitchStage (int) {}

void KestrovaDelayAudioProcessor::resetPadPitchState() {}

void KestrovaDelayAudioProcessor::resetChannelPitchState (int) {}

void KestrovaDelayAudioProcessor::beginPitchBlock() {}

void KestrovaDelayAudioProcessor::readPitchedPad (int, int, const float* ring, int ringLength, const double* positions,
                                                  int count, double, int, float* out)
{
    for (int n = 0; n < count; ++n)
        out[n] = ombrel::dsp::readRingLinear (ring, ringLength, positions[n]);
}

void KestrovaDelayAudioProcessor::pitchReversedPad (int, int, float*, int, double) {}

float KestrovaDelayAudioProcessor::pitchBypassChannel (int, float sample)
{
    return sample;
}
