#include "processor/PluginProcessor.h"

// Analog colouration: drive into the delay, drive in the feedback loop, colour and hiss on the
// echoes. The hooks hand over to AnalogColouration, which holds the per-channel filters and hiss
// generators; the parameters are read once per block through pointers cached at construction.
//
// Contract (audio thread; allocation only in prepareAnalogStage):
// - prepareAnalogStage (numChannels): from prepareToPlay; one colouration state for each of the
//   16 channels a block may bring, filters reset, remembered design inputs forgotten.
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

void KestrovaDelayAudioProcessor::prepareAnalogStage (int)
{
    // Every channel a later block may bring, so a wider bus without a new prepare is still coloured.
    analogColouration.prepare (sampleRate, maxChannels);
}

void KestrovaDelayAudioProcessor::beginAnalogBlock()
{
    analogColouration.beginBlock (analogParams.read());
    block.analogOn = analogColouration.isActive();
    block.analogFeedbackDriveOn = analogColouration.isFeedbackDriveOn();
}

float KestrovaDelayAudioProcessor::analogDrive (int, float sample)
{
    return analogColouration.drive (sample);
}

float KestrovaDelayAudioProcessor::analogFeedbackDrive (int, float sample)
{
    return analogColouration.feedbackDrive (sample);
}

float KestrovaDelayAudioProcessor::analogColour (int channel, float wet, float gateGain)
{
    return analogColouration.colour (channel, wet, gateGain);
}
