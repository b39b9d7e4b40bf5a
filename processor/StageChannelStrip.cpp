#include "processor/PluginProcessor.h"

// Channel strip: the gate/expander, four-band EQ and de-esser on the signal entering the delay.
// Neutral until the strip arrives: gate open, no filtering, no reduction.
//
// Contract (audio thread):
// - prepareChannelStrip(): from prepareToPlay; gate, EQ and de-esser state and design memory.
// - beginChannelStripBlock(): per block before the sample loop: read the strip's parameters,
//   design what moved, set block.gateOn and block.channelStripOn (EQ or de-esser running).
// - gateGainForLevel (detectorLevel): per sample before the channels, only when block.gateOn.
//   The engine passes the largest magnitude over the output channels of what would enter their
//   delay lines (0 while DRYKILL is on); returns the gate gain that multiplies every channel's
//   write signal and the delay-bypass signal of this sample.
// - processChannelStrip (frame, numChannels): per sample before the channels, when
//   block.channelStripOn: EQ then de-esser, in place, on the frame of every output channel's
//   write signal (gate gain applied). Each channel's result enters its delay line, or goes past
//   it on the delay-bypass path while DELAY_BP is on.
// - endChannelStripBlock(): after the sample loop: publish gateGainReductionDb and
//   deEsserGainReductionDb.

void KestrovaDelayAudioProcessor::prepareChannelStrip() {}

void KestrovaDelayAudioProcessor::beginChannelStripBlock()
{
    block.gateOn = false;
    block.channelStripOn = false;
}

float KestrovaDelayAudioProcessor::gateGainForLevel (float)
{
    return 1.0f;
}

void KestrovaDelayAudioProcessor::processChannelStrip (float*, int) {}

void KestrovaDelayAudioProcessor::endChannelStripBlock()
{
    gateGainReductionDb = 0.0f;
    deEsserGainReductionDb = 0.0f;
}
