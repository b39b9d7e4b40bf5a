/*
 * Runs a chorus on the wet signal through one short modulated delay line per channel. Once per
 * block, the controls are read from the parameters and turned into that block's values: mix, base
 * delay in samples, LFO step and swing. After that, advance stores one shared LFO point per frame.
 * process then reads that frame's point, shifts it by the channel's spread offset, and reads and
 * writes that channel's ring. Call ensureLines before process, because an unsized ring makes
 * process pass the signal through unchanged.
 */
#include "processor/ModulationChorus.h"

#include "base/ParameterIds.h"

namespace ombrel
{
ChorusStage::Parameters::Parameters (juce::AudioProcessorValueTreeState& tree)
    : depth (tree, ids::CHORUS_DEPTH_PC),
      rate (tree, ids::CHORUS_RATE_HZ),
      modDepth (tree, ids::CHORUS_MOD_DEPTH_PC),
      spread (tree, ids::CHORUS_SPREAD_PC),
      delay (tree, ids::CHORUS_DELAY_MS)
{
    // The AAX revision has no chorus wave: left unbound, its chorus plays the sine.
#if ! OMBREL_AAX_REVISION
    wave = { tree, ids::CHORUS_WAVE };
#endif
}

ChorusStage::ChorusStage (juce::AudioProcessorValueTreeState& parameterTree)
    : parameters (parameterTree)
{
}

ChorusControls ChorusStage::readControls() const noexcept
{
    ChorusControls c;
    // The default already held in c is handed to each read, so every control starts from the
    // parameter's default.
    c.depthPc = parameters.depth.read (c.depthPc);
    c.rate = parameters.rate.read (c.rate);
    c.modDepthPc = parameters.modDepth.read (c.modDepthPc);
    c.spreadPc = parameters.spread.read (c.spreadPc);
    c.delayMs = parameters.delay.read (c.delayMs);
    // Read once per block like every other wave, not per sample.
    c.wave = parameters.wave.read (c.wave);
    return c;
}

void ChorusStage::prepare (double newSampleRate) noexcept
{
    // A zero or negative rate falls back to 44100 Hz, so the delays worked out in samples stay
    // finite.
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
}

void ChorusStage::ensureLines (int channelCount)
{
    // At least one line is kept even when a channel count of 0 is passed.
    rings.ensure (juce::jmax (channelCount, 1), dsp::modulationLineLength (sampleRate));
}

void ChorusStage::clearLines() noexcept
{
    rings.clear();
}

void ChorusStage::beginBlock (int channelCount) noexcept
{
    beginBlock (readControls(), channelCount);
}

void ChorusStage::beginBlock (const ChorusControls& c, int channelCount) noexcept
{
    auto unit = [] (float percent) { return juce::jlimit (0.0, 1.0, (double) percent / 100.0); };

    mix = unit (c.depthPc);
    const auto modDepth = unit (c.modDepthPc);
    // The centre delay is clamped to 5–30 ms before it is turned into samples: for example, 15 ms
    // at 48000 Hz gives 720 samples.
    baseDelay = juce::jlimit (5.0, 30.0, (double) c.delayMs) * 0.001 * sampleRate;
    wave = c.wave;

    on = mix > 0.0;
    increment = on ? dsp::phaseIncrement (dsp::chorusRateHz (c.rate), sampleRate) : 0.0;
    // Full mod depth swings the read by 12 ms. At 48000 Hz that is 576 samples, or 288 samples at
    // 50% mod depth.
    excursion = on ? 0.012 * sampleRate * modDepth : 0.0;

    // What the line held when the chorus was last on is long stale: start it silent.
    if (on && ! wasOn)
        rings.clear();
    wasOn = on;

    const auto spreadAmount = unit (c.spreadPc);
    spread.update (spreadAmount, channelCount);
}

void ChorusStage::advance (int frame) noexcept
{
    if (! on)
        return;

    // Only an assertion guards the index. frame must lie within maxFrames, the same index that
    // process reads back.
    jassert (frame >= 0 && frame < maxFrames);
    // A zero step leaves the phase where it is, while the frame still records it.
    if (increment > 0.0)
        phase = dsp::advancePhase (phase, increment);
    frames[(size_t) frame] = dsp::LfoPoint::at (phase);
}

float ChorusStage::process (int channel, int frame, float wet) noexcept
{
    const auto length = rings.getLength();
    // If the line is shorter than 4 samples, the chorus is off, or the channel has no ring, the
    // wet sample passes through as it is.
    if (! on || length < 4 || ! rings.hasChannel (channel))
        return wet;

    // Channels from maxChannels upward all take the last spread offset.
    const auto lfo = dsp::lfoValue (spread[(size_t) juce::jmin (channel, maxChannels - 1)], frames[(size_t) frame], wave);
    const auto delay = dsp::chorusLineDelay (lfo, excursion, baseDelay, length);
    return dsp::processChorusLine (rings.ring (channel), length, rings.writeIndex (channel), wet, delay, mix);
}
}
