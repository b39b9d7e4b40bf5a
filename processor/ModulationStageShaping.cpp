#include "processor/ModulationStage.h"

// How the VST3 build shapes the mod, vibrato and tremolo waves and where they act: each wave its
// own shape, each channel its own spread around the cycle, centre delays on the reads, a floor
// under the tremolo. The AAX build compiles its own version of this file in place of it.

namespace ombrel
{
namespace
{
    double samplesFromCentreMs (float ms, double sampleRate) noexcept
    {
        return juce::jlimit (0.0, 30.0, (double) ms) * 0.001 * sampleRate;
    }
}

void ModulationStage::ensureLines (int channelCount)
{
    modRings.ensure (juce::jmax (channelCount, 1), dsp::modulationLineLength (sampleRate));
}

//==================================================================================================
void ModulationStage::beginBlock (const ModulationControls& c, int channelCount, double bpm) noexcept
{
    const auto fs = sampleRate;

    // The tremolo's clock runs while its own depth is above 0, even with its mix at 0.
    const auto tremFxDepth = unitFromPercent (c.tremFxDepthPc);
    beginClocks (c, bpm, tremFxDepth > 0.0);

    // Mod.
    modTarget = unitFromPercent (c.modFxDepthPc) * unitFromPercent (c.modDepthPc);
    modCentre = samplesFromCentreMs (c.modCentreDelayMs, fs);
    modWave = c.modWave;
    if (! std::isfinite (modAmount))
        modAmount = modTarget;

    // Tremolo.
    tremDepth = unitFromPercent (c.tremDepthPc) * tremFxDepth;
    tremFloor = unitFromPercent (c.tremFloorPc);
    tremWave = c.tremWave;
    tremOn = tremDepth > 0.0 && tremIncrement > 0.0;

    // Vibrato.
    vibAmount = unitFromPercent (c.vibFxDepthPc) * unitFromPercent (c.vibDepthPc);
    vibCentre = samplesFromCentreMs (c.vibCentreDelayMs, fs);
    vibExcursion = 0.008 * fs * vibAmount;
    vibWave = c.vibWave;

    // Spread offsets of this block's channels.
    const auto modSpreadAmount = unitFromPercent (c.modSpreadPc);
    const auto vibSpreadAmount = unitFromPercent (c.vibSpreadPc);
    const auto tremSpreadAmount = unitFromPercent (c.tremSpreadPc);
    modSpread.update (modSpreadAmount, channelCount);
    vibSpread.update (vibSpreadAmount, channelCount);
    tremSpread.update (tremSpreadAmount, channelCount);

    // The smoothed mod amount moves between its current value and the target within the block.
    const auto largestModAmount = juce::jmax (modAmount, modTarget);
    offsetsOn = largestModAmount > 0.0 || vibExcursion > 0.0 || modCentre > 0.0 || vibCentre > 0.0;
    offsetBack = juce::jmax (0.0, largestModAmount * modExcursionBase + vibExcursion - modCentre - vibCentre);

    perSample = offsetsOn || tremOn || vibAmount > 0.0 || ! juce::exactlyEqual (modAmount, modTarget);
    if (! perSample && ! framesQuiet)
    {
        // The bypass path's mod line still runs and reads the frames, which may hold amounts
        // from whatever runs last filled them.
        for (auto& frame : frames)
            frame.modAmount = 0.0;
        framesQuiet = true;
    }
}

//==================================================================================================
void ModulationStage::advance (int frameIndex) noexcept
{
    glideModAmount();

    modPhase = dsp::advancePhase (modPhase, modIncrement);
    vibPhase = dsp::advancePhase (vibPhase, vibIncrement);

    if (tremOn)
    {
        tremPhase += tremIncrement;
        if (tremPhase >= dsp::twoPi)
            tremPhase -= dsp::twoPi;
    }

    // Only the waves that reach the output this sample are taken apart.
    jassert (frameIndex >= 0 && frameIndex < maxFrames);
    auto& frame = frames[(size_t) frameIndex];
    frame.modAmount = modAmount;
    framesQuiet = false;
    if (modAmount > 0.0)
        frame.mod = dsp::LfoPoint::at (modPhase);
    if (vibAmount > 0.0)
        frame.vib = dsp::LfoPoint::at (vibPhase);
    if (tremOn)
        frame.trem = dsp::LfoPoint::at (tremPhase);
}

double ModulationStage::readOffset (int channel, int frameIndex) const noexcept
{
    const auto c = (size_t) channelIndex (channel);
    const auto& frame = frames[(size_t) frameIndex];
    const auto modLfo = frame.modAmount > 0.0 ? dsp::lfoValue (modSpread[c], frame.mod, modWave) : 0.0;
    const auto vibLfo = vibAmount > 0.0 ? dsp::lfoValue (vibSpread[c], frame.vib, vibWave) : 0.0;
    return dsp::tapReadOffset (modLfo, frame.modAmount, modExcursionBase, vibLfo, vibExcursion, modCentre, vibCentre);
}

float ModulationStage::modLine (int channel, int frameIndex, float sample) noexcept
{
    if (! modRings.hasChannel (channel))
        return sample;

    const auto& frame = frames[(size_t) frameIndex];
    const auto lfo = frame.modAmount > 0.0 ? dsp::lfoValue (modSpread[(size_t) channelIndex (channel)], frame.mod, modWave) : 0.0;
    const auto length = modRings.getLength();
    const auto delay = dsp::modLineDelay (lfo, frame.modAmount, modExcursionBase, modCentre, length);
    return dsp::processModLine (modRings.ring (channel), length, modRings.writeIndex (channel), sample, delay,
                                frame.modAmount);
}

float ModulationStage::vibratoLine (int channel, int frameIndex, float sample) noexcept
{
    if (vibAmount <= 0.0 || ! modRings.hasChannel (channel))
        return sample;

    const auto lfo = dsp::lfoValue (vibSpread[(size_t) channelIndex (channel)], frames[(size_t) frameIndex].vib, vibWave);
    const auto length = modRings.getLength();
    const auto delay = dsp::vibratoLineDelay (lfo, vibAmount, sampleRate, vibCentre, length);
    return dsp::readVibratoLine (modRings.ring (channel), length, modRings.writeIndex (channel), delay);
}

float ModulationStage::tremoloGain (int channel, int frameIndex) const noexcept
{
    if (! tremOn)
        return 1.0f;

    const auto wave = dsp::lfoValue (tremSpread[(size_t) channelIndex (channel)], frames[(size_t) frameIndex].trem, tremWave);
    return dsp::tremoloGain (wave, tremDepth, tremFloor);
}
}
