/*
 * Settles once per block everything timed: the host transport, the tap interval, the pre-delay and
 * the start of the WETKILL fade. updateHostTempo has to run first, because resolveBpm and the
 * block start read blockTiming.host. setUpTiming then turns the parameters and block.bpm into the
 * interval, the pre-delay and the fades. startIntervalCrossfadeOnChange compares the new
 * block.interval with the active one.
 */
#include "processor/PluginProcessor.h"

#include "processor/dsp/EngineMath.h"
#include "processor/dsp/NoteTables.h"

#include <cmath>

// Host transport and tempo, the tap interval with its editor hold and crossfade, the pre-delay
// and the WETKILL fade start: everything about time that the engine settles once per block.

void KestrovaDelayAudioProcessor::updateHostTempo()
{
    // Worked out whole before anything reads it; the editor sees it only once the block publishes
    // it, so it never meets a transport half cleared.
    ombrel::HostTransport transport;
    // Starts from the previous block's tempo and position, so they stay put when the host leaves
    // them out.
    transport.bpm = blockTiming.host.bpm;
    transport.positionSamples = blockTiming.host.positionSamples;

    if (auto* head = getPlayHead())
    {
        if (const auto position = head->getPosition(); position.hasValue())
        {
            transport.playing = position->getIsPlaying();

            if (const auto samples = position->getTimeInSamples(); samples.hasValue())
            {
                transport.positionSamples = *samples;
                transport.positionValid = true;
            }

            // A non-finite tempo, or one of 1 bpm or less, is ignored, and the previous tempo
            // remains.
            if (const auto bpm = position->getBpm(); bpm.hasValue() && std::isfinite (*bpm) && *bpm > 1.0)
            {
                transport.bpm = (float) *bpm;
                transport.bpmValid = true;
            }
        }
    }

    blockTiming.host = transport;
}

double KestrovaDelayAudioProcessor::resolveBpm (bool followHost, double bpm) const
{
    // The host tempo is used only when following it is asked for and the host gave a usable one.
    return followHost && blockTiming.host.bpmValid ? (double) blockTiming.host.bpm : bpm;
}

double KestrovaDelayAudioProcessor::getEffectiveBpm (double bpm) const
{
    const auto host = getBlockTiming().host;
    // Reads the published block timing, so the host tempo wins whenever the host gave one,
    // whatever the follow setting.
    return host.bpmValid ? (double) host.bpm : bpm;
}

bool KestrovaDelayAudioProcessor::isHostPlaying() const
{
    return getBlockTiming().host.playing;
}

//==================================================================================================
void KestrovaDelayAudioProcessor::setUpTiming()
{
    const auto& p = engineParams;
    const auto timeMode = p.timeMode.read (1);
    const auto bpm = block.bpm;

    auto seconds = timeMode == 1 ? ombrel::dsp::noteDivisionSeconds (p.noteDivision.read (8), bpm)
                                 : (double) p.delayMs.read (500.0f) / 1000.0;
    // Held between 1 ms and 30 s whatever the note table or the parameter gives.
    seconds = juce::jlimit (0.001, 30.0, seconds);

    const auto lineLength = delayLines.empty() ? 1 : delayLines.front().getNumSamples();
    // Rounded to samples and held below the line length: 0.5 s at 48 kHz gives 24000 when the line
    // is longer than that. At least 1 sample.
    auto interval = (int) juce::jmin ((long long) juce::jmax (lineLength - 1, 1), std::llround (seconds * sampleRate));
    interval = juce::jmax (interval, 1);

    // While the user drags the time, the echoes keep the interval that was in force when the drag
    // began; they move once, with one crossfade, when it ends.
    if (timeDragHold)
    {
        if (! heldIntervalLatched)
        {
            // Latched once per drag. When no interval is active yet, the new one is held instead.
            heldIntervalSamples = activeIntervalSamples > 0 ? activeIntervalSamples : interval;
            heldIntervalLatched = true;
        }
        interval = juce::jmax (heldIntervalSamples, 1);
    }
    else
    {
        // On release the latch clears, so the next differing interval starts a single crossfade in
        // startIntervalCrossfadeOnChange.
        heldIntervalLatched = false;
        heldIntervalSamples = -1;
    }

    blockTiming.intervalSamples = interval;
    blockTiming.tapCount = p.numTaps.read (2);
    blockTiming.bpm = (float) bpm;

    block.interval = interval;
    block.lineLength = lineLength;

    const auto& host = blockTiming.host;
    // The internal sample clock is used unless the host is playing and reported a position.
    block.blockStartFromInternalClock = ! (host.playing && host.positionValid);
    block.blockStart = block.blockStartFromInternalClock ? internalSampleClock : host.positionSamples;

    // Pre-delay: musical when its clock differs from the delay's by the ALT switch.
    const auto altClock = p.preDelayAltClock.read (false);
    // ALT flips the clock: with ALT off the pre-delay is musical in time mode 1, and with ALT on
    // it is musical in time mode 0.
    const auto musicalPreDelay = altClock ? timeMode == 0 : timeMode == 1;
    double preSeconds = 0.0;
    if (musicalPreDelay)
    {
        const auto division = p.preDelayDivision.read (0);
        // Division 0 means no pre-delay; any other value is shifted down by one to index the note
        // table.
        if (division > 0)
            preSeconds = juce::jlimit (0.0, 30.0, ombrel::dsp::noteDivisionSeconds (division - 1, bpm));
    }
    else
    {
        preSeconds = juce::jlimit (0.0, 30.0, (double) p.preDelayMs.read (0.0f) / 1000.0);
    }

    const auto preDelayLength = preDelayLines.empty() ? 1 : preDelayLines.front().getNumSamples();
    // Held to 0..line length - 1, so a 30 s pre-delay on a shorter line stops at the line's end.
    const auto preDelay = (int) juce::jlimit (0LL, (long long) juce::jmax (preDelayLength - 1, 0),
                                              std::llround (preSeconds * sampleRate));
    block.preDelay = preDelay;

    if (preDelay != activePreDelaySamples)
    {
        // On the first block no pre-delay is active yet, so it jumps to the new value without a
        // fade.
        if (activePreDelaySamples < 0)
        {
            previousPreDelaySamples = preDelay;
            preDelayFadeRemaining = 0;
            preDelayFadeLength = 0;
        }
        else
        {
            previousPreDelaySamples = activePreDelaySamples;
            // Later changes fade over 5 ms from the old pre-delay to the new one.
            preDelayFadeRemaining = preDelayFadeLength = ombrel::dsp::fadeLengthSamples (sampleRate, 5.0);
        }
        activePreDelaySamples = preDelay;
    }

    // Turning WETKILL on fades the wet signal to 0 and marks it clearing. Turning it off fades
    // back to 1 only once clearing has ended; wetKillClearing and wetKillLast are updated
    // elsewhere.
    if (block.wetKill && ! wetKillLast)
    {
        wetKillClearing = true;
        startWetFade (0.0f);
    }
    else if (! block.wetKill && ! wetKillClearing && wetKillLast)
    {
        startWetFade (1.0f);
    }
}

void KestrovaDelayAudioProcessor::startWetFade (float target)
{
    // Starts from the current gain, so a fade interrupted midway carries on from where it is,
    // without a jump.
    wetFadeStart = juce::jlimit (0.0f, 1.0f, wetFadeGain);
    wetFadeTarget = juce::jlimit (0.0f, 1.0f, target);
    wetFadeLength = wetFadeRemaining = ombrel::dsp::fadeLengthSamples (sampleRate, 5.0);
}

void KestrovaDelayAudioProcessor::startIntervalCrossfadeOnChange()
{
    if (block.interval == activeIntervalSamples)
        return;

    // With no interval active yet, the crossfade runs from the new interval to itself.
    previousIntervalSamples = activeIntervalSamples > 0 ? activeIntervalSamples : block.interval;
    intervalFadeLength = intervalFadeRemaining
        = ombrel::dsp::fadeLengthSamples (sampleRate, getCrossfadeMs() == 20 ? 20.0 : 50.0);
    activeIntervalSamples = block.interval;
    // The Orbelle sequence restarts on every interval change.
    resetOrbelleSequence();
}
