#include "processor/ModulationChorus.h"

namespace ombrel
{
ChorusStage::Parameters::Parameters (juce::AudioProcessorValueTreeState& tree)
{
    depth = tree.getRawParameterValue ("CHORUS_DEPTH_PC");
    rate = tree.getRawParameterValue ("CHORUS_RATE_HZ");
    modDepth = tree.getRawParameterValue ("CHORUS_MOD_DEPTH_PC");
    spread = tree.getRawParameterValue ("CHORUS_SPREAD_PC");
    delay = tree.getRawParameterValue ("CHORUS_DELAY_MS");
    wave = tree.getRawParameterValue ("CHORUS_WAVE");
}

ChorusStage::ChorusStage (juce::AudioProcessorValueTreeState& parameterTree)
    : parameters (parameterTree)
{
}

ChorusControls ChorusStage::readControls() const noexcept
{
    auto read = [] (const std::atomic<float>* value, float fallback)
    {
        return value != nullptr ? value->load (std::memory_order_relaxed) : fallback;
    };

    ChorusControls c;
    c.depthPc = read (parameters.depth, c.depthPc);
    c.rate = read (parameters.rate, c.rate);
    c.modDepthPc = read (parameters.modDepth, c.modDepthPc);
    c.spreadPc = read (parameters.spread, c.spreadPc);
    c.delayMs = read (parameters.delay, c.delayMs);
    // Read once per block like every other wave, not per sample.
    c.wave = (int) read (parameters.wave, (float) c.wave);
    return c;
}

void ChorusStage::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
}

void ChorusStage::ensureLines (int numChannels)
{
    rings.ensure (juce::jmax (numChannels, 1), dsp::modulationLineLength (sampleRate));
}

void ChorusStage::clearLines() noexcept
{
    rings.clear();
}

void ChorusStage::beginBlock (int numChannels) noexcept
{
    beginBlock (readControls(), numChannels);
}

void ChorusStage::beginBlock (const ChorusControls& c, int numChannels) noexcept
{
    auto unit = [] (float percent) { return juce::jlimit (0.0, 1.0, (double) percent / 100.0); };

    mix = unit (c.depthPc);
    const auto modDepth = unit (c.modDepthPc);
    baseDelay = juce::jlimit (5.0, 30.0, (double) c.delayMs) * 0.001 * sampleRate;
    wave = c.wave;

    on = mix > 0.0;
    increment = on ? dsp::phaseIncrement (dsp::chorusRateHz (c.rate), sampleRate) : 0.0;
    excursion = on ? 0.012 * sampleRate * modDepth : 0.0;

    // What the line held when the chorus was last on is long stale: start it silent.
    if (on && ! wasOn)
        rings.clear();
    wasOn = on;

    const auto spreadAmount = unit (c.spreadPc);
    spread.update (spreadAmount, numChannels);
}

void ChorusStage::advance (int frame) noexcept
{
    if (! on)
        return;

    jassert (frame >= 0 && frame < maxFrames);
    if (increment > 0.0)
        phase = dsp::advancePhase (phase, increment);
    frames[(size_t) frame] = dsp::LfoPoint::at (phase);
}

float ChorusStage::process (int channel, int frame, float wet) noexcept
{
    const auto length = rings.getLength();
    if (! on || length < 4 || ! rings.hasChannel (channel))
        return wet;

    const auto lfo = dsp::lfoValue (spread[(size_t) juce::jmin (channel, maxChannels - 1)], frames[(size_t) frame], wave);
    const auto delay = dsp::chorusLineDelay (lfo, excursion, baseDelay, length);
    return dsp::processChorusLine (rings.ring (channel), length, rings.writeIndex (channel), wet, delay, mix);
}
}
