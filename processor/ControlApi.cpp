/*
 * Control operations for the editor and other callers. They cover the musical step length, where a
 * pad's offset echo lands against the taps, a setting that makes all active pads reversed, the
 * crossfade length choice, two boolean toggles and undo requests. Each undo request only passes on
 * to the history when one exists.
 */
#include "processor/PluginProcessor.h"

#include "base/StateLists.h"
#include "processor/SectionResets.h"
#include "undo/UndoHistoryManager.h"

#include <cmath>

float KestrovaDelayAudioProcessor::musicalStepMsAt (float bpm) const
{
    // Time mode 0 has no musical step, so the step length is 0.
    if (engineParams.timeMode.read (0) == 0)
        return 0.0f;

    // A sixteenth of a beat: at 120 bpm, 60000 / 120 = 500 ms per beat, and 500 × 0.0625 = 31.25
    // ms. A non-finite tempo counts as 120 bpm and one below 1 as 1 bpm.
    return 60000.0f / juce::jmax (ombrel::statelists::finiteOr (bpm, 120.0f), 1.0f) * 0.0625f;
}

float KestrovaDelayAudioProcessor::getMusicalStepMs() const
{
    return musicalStepMsAt (getBlockTiming().bpm);
}

int KestrovaDelayAudioProcessor::getPadOffsetZone (int tap, int channel) const
{
    if (! juce::isPositiveAndBelow (tap, maxTaps) || ! juce::isPositiveAndBelow (channel, maxChannels))
        return 0;

    // The tempo, interval, tap count and rate of one block, whatever block comes meanwhile.
    const auto timing = getBlockTiming();
    const auto offsetMs = padOffsets[channel][tap].load().msAt (musicalStepMsAt (timing.bpm));
    // An offset under 0.005 ms counts as none.
    if (std::abs (offsetMs) < 0.005f)
        return 0;

    const auto interval = (juce::int64) juce::jmax (timing.intervalSamples, 1);
    const auto taps = (juce::int64) juce::jlimit (1, (int) maxTaps, timing.tapCount);
    const auto offsetSamples = (juce::int64) std::llround ((double) offsetMs * timing.sampleRate * 0.001);
    // Where the offset echo lands, in samples. With an interval of 1000 and 4 taps, tap 0 with
    // -500 samples lands at 500 and gives 1; tap 3 with +200 lands at 4200, past 4000, and gives
    // 2.
    const auto echo = (tap + 1) * interval + offsetSamples;

    return echo >= 1 && echo < interval * taps ? 1 : 2;
}

void KestrovaDelayAudioProcessor::setActivePadsReversed()
{
    for (int channel = 0; channel < maxChannels; ++channel)
    {
        for (int tap = 0; tap < maxTaps; ++tap)
        {
            // Pads are found by id; a missing parameter, or one that is not a choice, is skipped.
            auto* pad = dynamic_cast<juce::AudioParameterChoice*> (parameterTree.getParameter (ombrel::ids::pad (tap, channel)));

            // Pads set to off stay off. Every other pad is set to reversed through the host, so
            // the change is reported as a parameter change.
            if (pad != nullptr && pad->getIndex() != ombrel::padOff)
                pad->setValueNotifyingHost (pad->convertTo0to1 ((float) ombrel::padReversed));
        }
    }
}

int KestrovaDelayAudioProcessor::getCrossfadeMs() const { return crossfadeMs; }

int KestrovaDelayAudioProcessor::setCrossfadeMs (int ms)
{
    // Only two lengths exist: any request up to 20 ms gives 20, anything above gives 50 (35 gives
    // 50).
    crossfadeMs = ms <= 20 ? 20 : 50;
    return crossfadeMs;
}

bool KestrovaDelayAudioProcessor::isQuorvexAutoRelease() const
{
    return quorvexAutoRelParam.read (false);
}

void KestrovaDelayAudioProcessor::toggleQuorvexAutoRelease()
{
    ombrel::setBoolParameter (parameterTree, ombrel::ids::QUORVEX_AUTO_REL, ! isQuorvexAutoRelease());
}

bool KestrovaDelayAudioProcessor::isSalvineLimiterOn() const
{
    return salvineEnableParam.read (false);
}

void KestrovaDelayAudioProcessor::toggleSalvineLimiter()
{
    ombrel::setBoolParameter (parameterTree, ombrel::ids::SALVINE_ENABLE, ! isSalvineLimiterOn());
}

void KestrovaDelayAudioProcessor::requestUndoCapture()
{
    // Skipped while the history is applying an undo or redo, so applying a step does not record a
    // new one.
    if (undoHistory != nullptr && ! undoHistory->isApplying())
        undoHistory->requestCapture();
}

void KestrovaDelayAudioProcessor::requestUndo()
{
    if (undoHistory != nullptr)
        undoHistory->requestUndo();
}

void KestrovaDelayAudioProcessor::requestRedo()
{
    if (undoHistory != nullptr)
        undoHistory->requestRedo();
}
