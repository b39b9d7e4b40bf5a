#include "processor/PluginProcessor.h"

// Analog colouration: drive into the delay, drive in the feedback loop, colour and hiss on the
// echoes. Neutral until it arrives: inactive.
//
// Contract (audio thread; allocation only in prepareAnalogStage):
// - prepareAnalogStage (numChannels): from prepareToPlay; one colouration state per channel,
//   filters reset, remembered design inputs forgotten.
// - beginAnalogBlock(): per block before the sample loop: set block.analogOn (profile or
//   developer mode) and block.analogFeedbackDriveOn (feedback drive not exactly 0 dB), design
//   the filters.
// - analogDrive (channel, sample): per sample and channel, when block.analogOn, on the write
//   signal after the channel strip.
// - analogFeedbackDrive (channel, sample): when block.analogFeedbackDriveOn, on the feedback
//   signal after the feedback gain.
// - analogColour (channel, wet, gateGain): when block.analogOn, on the wet signal after the
//   chorus (also while the wet path is silent, for the hiss); gateGain is this sample's gate
//   gain, 1 when the gate is off.

void KestrovaDelayAudioProcessor::prepareAnalogStage (int) {}

void KestrovaDelayAudioProcessor::beginAnalogBlock()
{
    block.analogOn = false;
    block.analogFeedbackDriveOn = false;
}

float KestrovaDelayAudioProcessor::analogDrive (int, float sample)
{
    return sample;
}

float KestrovaDelayAudioProcessor::analogFeedbackDrive (int, float sample)
{
    return sample;
}

float KestrovaDelayAudioProcessor::analogColour (int, float wet, float)
{
    return wet;
}
