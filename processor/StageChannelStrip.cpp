#include "processor/PluginProcessor.h"

// Channel strip: the gate/expander, four-band EQ and de-esser on the signal entering the delay.
//
// Contract (audio thread, no allocation):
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

void KestrovaDelayAudioProcessor::prepareChannelStrip()
{
    gate.prepare (sampleRate);
    eq.prepare (sampleRate);
    deEsser.prepare (sampleRate);
    gateGainReductionDb = 0.0f;
    deEsserGainReductionDb = 0.0f;
}

void KestrovaDelayAudioProcessor::beginChannelStripBlock()
{
    // The strip's own switch overrides the sections' switches.
    const auto stripOn = ! chStripBypassParam.read (false);

    ombrel::dsp::GateSettings gateSettings;
    gateSettings.enabled = stripOn && ! gateBypassParam.read (false);
    gateSettings.rangeDb = gateRangeParam.read (gateSettings.rangeDb);
    gateSettings.thresholdDb = gateThresholdParam.read (gateSettings.thresholdDb);
    gateSettings.releaseMs = gateReleaseParam.read (gateSettings.releaseMs);
    gateSettings.fastAttack = gateFastAttackParam.read (gateSettings.fastAttack);
    gateSettings.expander = expanderParam.read (gateSettings.expander);
    gate.beginBlock (gateSettings);

    ombrel::dsp::EqSettings eqSettings;
    eqSettings.enabled = stripOn && ! eqBypassParam.read (false);
    if (eqSettings.enabled)
    {
        for (size_t band = 0; band < eqFreqParams.size(); ++band)
        {
            eqSettings.frequencyHz[band] = eqFreqParams[band].read (eqSettings.frequencyHz[band]);
            eqSettings.gainDb[band] = eqGainParams[band].read (eqSettings.gainDb[band]);
            eqSettings.q[band] = eqQParams[band].read (eqSettings.q[band]);
        }
        eqSettings.band1Bell = eqB1ShelfParam.read (false);
        eqSettings.band4Bell = eqB4ShelfParam.read (false);
    }
    eq.beginBlock (eqSettings);

    ombrel::dsp::DeEsserSettings deEsserSettings;
    deEsserSettings.enabled = stripOn && ! deessBypassParam.read (false);
    deEsserSettings.frequencyHz = deessFreqParam.read (deEsserSettings.frequencyHz);
    deEsserSettings.amountDb = deessAmountParam.read (deEsserSettings.amountDb);
    deEsserSettings.q = deessQParam.read (deEsserSettings.q);
    deEsserSettings.split = deessShelfParam.read (deEsserSettings.split);
    deEsser.beginBlock (deEsserSettings);

    block.gateOn = gateSettings.enabled;
    block.channelStripOn = eqSettings.enabled || deEsserSettings.enabled;
}

float KestrovaDelayAudioProcessor::gateGainForLevel (float detectorLevel)
{
    return gate.processSample (detectorLevel);
}

void KestrovaDelayAudioProcessor::processChannelStrip (float* frame, int numChannels)
{
    eq.processFrame (frame, numChannels);
    deEsser.processFrame (frame, numChannels);
}

void KestrovaDelayAudioProcessor::endChannelStripBlock()
{
    // Both read 0 while their section is off.
    gateGainReductionDb = gate.getBlockReductionDb();
    deEsserGainReductionDb = deEsser.getBlockReductionDb();
}
