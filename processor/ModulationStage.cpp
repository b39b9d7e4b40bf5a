#include "processor/ModulationStage.h"

#include "processor/ParameterIds.h"
#include "processor/dsp/NoteTables.h"

// Kept whole in one file: the AAX build compiles its own version of this stage in place of it.

namespace ombrel
{
namespace
{
    double unitFromPercent (float percent) noexcept
    {
        return juce::jlimit (0.0, 1.0, (double) percent / 100.0);
    }

    double samplesFromCentreMs (float ms, double sampleRate) noexcept
    {
        return juce::jlimit (0.0, 30.0, (double) ms) * 0.001 * sampleRate;
    }

    // Below this distance the smoothed mod amount takes its target exactly (a read offset change
    // under a millionth of a sample), so that a switched-off mod stops costing per-sample reads.
    constexpr double amountSnap = 1.0e-9;
}

ModulationStage::Parameters::Parameters (juce::AudioProcessorValueTreeState& tree)
    : timeMode (tree, ids::TIME_MODE),
      modDepth (tree, ids::MOD_DEPTH_PC),
      modFxDepth (tree, ids::MOD_FX_DEPTH_PC),
      modSpread (tree, ids::MOD_SPREAD_PC),
      modCentreDelay (tree, ids::MOD_CENTRE_DELAY_MS),
      modWave (tree, ids::MOD_WAVE),
      modRate (tree, ids::MOD_RATE_HZ),
      tremDepth (tree, ids::TREM_DEPTH_PC),
      tremFxDepth (tree, ids::TREM_FX_DEPTH_PC),
      tremSpread (tree, ids::TREM_SPREAD_PC),
      tremFloor (tree, ids::TREM_FLOOR_PC),
      tremWave (tree, ids::TREM_WAVE),
      tremRate (tree, ids::TREM_RATE_HZ),
      tremDivision (tree, ids::TREM_DIV),
      tremAltClock (tree, ids::TREM_ALT_CLOCK),
      vibDepth (tree, ids::VIB_DEPTH_PC),
      vibFxDepth (tree, ids::VIB_FX_DEPTH_PC),
      vibSpread (tree, ids::VIB_SPREAD_PC),
      vibCentreDelay (tree, ids::VIB_CENTRE_DELAY_MS),
      vibWave (tree, ids::VIB_WAVE),
      vibRate (tree, ids::VIB_RATE_HZ),
      vibDivision (tree, ids::VIB_DIV),
      vibAltClock (tree, ids::VIB_ALT_CLOCK)
{
}

ModulationStage::ModulationStage (juce::AudioProcessorValueTreeState& parameterTree)
    : parameters (parameterTree)
{
}

ModulationControls ModulationStage::readControls() const noexcept
{
    const auto& p = parameters;
    ModulationControls c;

    c.musicalTimeMode = p.timeMode.read (1) == 1;

    c.modDepthPc = p.modDepth.read (c.modDepthPc);
    c.modFxDepthPc = p.modFxDepth.read (c.modFxDepthPc);
    c.modSpreadPc = p.modSpread.read (c.modSpreadPc);
    c.modCentreDelayMs = p.modCentreDelay.read (c.modCentreDelayMs);
    c.modWave = p.modWave.read (c.modWave);
    c.modRate = p.modRate.read (c.modRate);

    c.tremDepthPc = p.tremDepth.read (c.tremDepthPc);
    c.tremFxDepthPc = p.tremFxDepth.read (c.tremFxDepthPc);
    c.tremSpreadPc = p.tremSpread.read (c.tremSpreadPc);
    c.tremFloorPc = p.tremFloor.read (c.tremFloorPc);
    c.tremWave = p.tremWave.read (c.tremWave);
    c.tremRate = p.tremRate.read (c.tremRate);
    c.tremDivision = p.tremDivision.read (c.tremDivision);
    c.tremAltClock = p.tremAltClock.read (c.tremAltClock);

    c.vibDepthPc = p.vibDepth.read (c.vibDepthPc);
    c.vibFxDepthPc = p.vibFxDepth.read (c.vibFxDepthPc);
    c.vibSpreadPc = p.vibSpread.read (c.vibSpreadPc);
    c.vibCentreDelayMs = p.vibCentreDelay.read (c.vibCentreDelayMs);
    c.vibWave = p.vibWave.read (c.vibWave);
    c.vibRate = p.vibRate.read (c.vibRate);
    c.vibDivision = p.vibDivision.read (c.vibDivision);
    c.vibAltClock = p.vibAltClock.read (c.vibAltClock);

    return c;
}

//==================================================================================================
void ModulationStage::prepare (double newSampleRate)
{
    prepare (newSampleRate, readControls());
}

void ModulationStage::prepare (double newSampleRate, const ModulationControls& controls)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    modPhase = 0.0;
    modExcursionBase = sampleRate * 0.01;
    modAmount = unitFromPercent (controls.modDepthPc);
}

void ModulationStage::ensureLines (int channelCount)
{
    modRings.ensure (juce::jmax (channelCount, 1), dsp::modulationLineLength (sampleRate));
}

void ModulationStage::clearLines() noexcept
{
    modRings.clear();
}

//==================================================================================================
void ModulationStage::beginBlock (int channelCount, double bpm) noexcept
{
    beginBlock (readControls(), channelCount, bpm);
}

void ModulationStage::beginBlock (const ModulationControls& c, int channelCount, double bpm) noexcept
{
    const auto fs = sampleRate;

    // Mod.
    modIncrement = dsp::phaseIncrement (dsp::modRateHz (c.modRate), fs);
    modTarget = unitFromPercent (c.modFxDepthPc) * unitFromPercent (c.modDepthPc);
    modCentre = samplesFromCentreMs (c.modCentreDelayMs, fs);
    modWave = c.modWave;
    modSmoothing = 1.0 - std::exp (-1.0 / (0.01 * juce::jmax (1.0, fs)));
    if (! std::isfinite (modAmount))
        modAmount = modTarget;

    // Tremolo.
    const auto tremFxDepth = unitFromPercent (c.tremFxDepthPc);
    tremDepth = unitFromPercent (c.tremDepthPc) * tremFxDepth;
    tremFloor = unitFromPercent (c.tremFloorPc);
    tremWave = c.tremWave;
    tremIncrement = 0.0;
    if (tremFxDepth > 0.0)
    {
        if (dsp::followsTempo (c.musicalTimeMode, c.tremAltClock))
        {
            const auto cycle = dsp::modDivisionSeconds (c.tremDivision, bpm);
            tremIncrement = cycle > 0.0001 ? dsp::phaseIncrement (1.0 / cycle, fs) : 0.0;
        }
        else
        {
            tremIncrement = dsp::phaseIncrement (dsp::tremoloRateHz (c.tremRate), fs);
        }
    }
    tremOn = tremDepth > 0.0 && tremIncrement > 0.0;

    // Vibrato.
    vibAmount = unitFromPercent (c.vibFxDepthPc) * unitFromPercent (c.vibDepthPc);
    vibCentre = samplesFromCentreMs (c.vibCentreDelayMs, fs);
    vibExcursion = 0.008 * fs * vibAmount;
    vibWave = c.vibWave;
    auto vibHz = 0.0;
    if (dsp::followsTempo (c.musicalTimeMode, c.vibAltClock))
    {
        const auto cycle = dsp::modDivisionSeconds (c.vibDivision, bpm);
        vibHz = cycle > 1.0e-9 ? 1.0 / cycle : 1.0;
    }
    else
    {
        vibHz = dsp::vibratoRateHz (c.vibRate);
    }
    vibIncrement = dsp::phaseIncrement (vibHz, fs);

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

void ModulationStage::skipBlock (int numSamples) noexcept
{
    modPhase = std::fmod (modPhase + (double) numSamples * modIncrement, dsp::twoPi);
    vibPhase = std::fmod (vibPhase + (double) numSamples * vibIncrement, dsp::twoPi);
}

//==================================================================================================
void ModulationStage::advance (int frameIndex) noexcept
{
    modAmount = juce::jlimit (0.0, 1.0, modAmount + (modTarget - modAmount) * modSmoothing);
    if (std::abs (modTarget - modAmount) < amountSnap)
        modAmount = modTarget;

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
