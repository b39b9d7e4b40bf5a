#include "processor/ModulationStage.h"

// How the AAX revision shapes the mod, vibrato and tremolo and where they act: sine waves only,
// one amount per effect, every channel modulated alike. The mod, vibrato and tremolo values are
// taken once per sample from the phases before they move on; the mod and vibrato lines share a
// 20 ms ring, whose centre the mod swings about.

namespace ombrel
{
void ModulationStage::ensureLines (int channelCount)
{
    modRings.ensure (juce::jmax (channelCount, 1), juce::jmax (1, (int) std::ceil (sampleRate * 0.02)));
}

//==================================================================================================
void ModulationStage::beginBlock (const ModulationControls& c, int, double bpm) noexcept
{
    const auto fs = sampleRate;

    // The tremolo's clock runs only while it sounds.
    tremDepth = unitFromPercent (c.tremDepthPc);
    beginClocks (c, bpm, tremDepth > 0.0);
    tremOn = tremDepth > 0.0 && tremIncrement > 0.0;

    modTarget = unitFromPercent (c.modDepthPc);
    if (! std::isfinite (modAmount))
        modAmount = modTarget;

    vibAmount = unitFromPercent (c.vibDepthPc);
    vibExcursion = 0.008 * fs * vibAmount;
    vibLineBase = (double) std::llround (fs * 0.008);

    // The smoothed mod amount moves between its current value and the target within the block.
    const auto largestModAmount = juce::jmax (modAmount, modTarget);
    offsetsOn = largestModAmount > 0.0 || vibExcursion > 0.0;
    offsetBack = largestModAmount * modExcursionBase + vibExcursion;

    perSample = offsetsOn || tremOn || ! juce::exactlyEqual (modAmount, modTarget);
    if (! perSample && ! framesQuiet)
    {
        // The bypass path's mod line still runs and reads the frames, which may hold values from
        // whatever runs last filled them.
        frames.fill ({});
        framesQuiet = true;
    }
}

//==================================================================================================
void ModulationStage::advance (int frameIndex) noexcept
{
    jassert (frameIndex >= 0 && frameIndex < maxFrames);
    auto& frame = frames[(size_t) frameIndex];
    framesQuiet = false;

    glideModAmount();
    frame.modAmount = modAmount;
    frame.modOffset = modAmount > 0.0 ? std::sin (modPhase) * modAmount * modExcursionBase : 0.0;
    modPhase = dsp::advancePhase (modPhase, modIncrement);

    frame.vibOffset = vibAmount > 0.0 ? std::sin (vibPhase) * vibExcursion : 0.0;
    vibPhase = dsp::advancePhase (vibPhase, vibIncrement);
    frame.vibLineWave = vibAmount > 0.0 ? std::sin (vibPhase) : 0.0;

    frame.tremGain = 1.0f;
    if (tremOn)
    {
        frame.tremGain = (float) ((std::sin (tremPhase) + 1.0) * 0.5 * tremDepth + (1.0 - tremDepth));
        tremPhase += tremIncrement;
        if (tremPhase >= dsp::twoPi)
            tremPhase -= dsp::twoPi;
    }
}

double ModulationStage::readOffset (int, int frameIndex) const noexcept
{
    const auto& frame = frames[(size_t) frameIndex];
    return frame.modOffset + frame.vibOffset;
}

float ModulationStage::modLine (int channel, int frameIndex, float sample) noexcept
{
    const auto length = modRings.getLength();
    if (length <= 1 || ! modRings.hasChannel (channel))
        return sample;

    // The read swings about the ring's centre, by up to 10 ms either side at full depth.
    const auto& frame = frames[(size_t) frameIndex];
    const auto delay = 0.5 * (double) length + frame.modOffset;
    return dsp::processModLine (modRings.ring (channel), length, modRings.writeIndex (channel), sample, delay,
                                frame.modAmount);
}

float ModulationStage::vibratoLine (int channel, int frameIndex, float sample) noexcept
{
    const auto length = modRings.getLength();
    if (vibAmount <= 0.0 || length <= 1 || ! modRings.hasChannel (channel))
        return sample;

    const auto delay = vibLineBase + 0.004 * sampleRate * vibAmount * frames[(size_t) frameIndex].vibLineWave;
    return dsp::readVibratoLine (modRings.ring (channel), length, modRings.writeIndex (channel), delay);
}

float ModulationStage::tremoloGain (int, int frameIndex) const noexcept
{
    return tremOn ? frames[(size_t) frameIndex].tremGain : 1.0f;
}
}
