/*
 * Holds the shared part of the mod, vibrato and tremolo unit. It reads every parameter into one
 * ModulationControls per block and turns the rate controls and tempo divisions into per-sample
 * phase steps. It also keeps the smoothed mod amount gliding toward its target. prepare sets the
 * sample rate that beginClocks, skipBlock and glideModAmount all depend on. beginClocks runs
 * within each block's beginBlock. After that, either glideModAmount runs once per sample or
 * skipBlock moves the free-running phases over the whole block at once.
 */
#include "processor/ModulationStage.h"

#include "base/ParameterIds.h"
#include "processor/dsp/NoteTables.h"

// What both revisions of the stage share: the parameters it reads, the clocks of its LFOs and the
// glide of the mod amount. How the waves are shaped and where they act is each revision's own
// (ModulationStageShaping.cpp, and the AAX build's in aax/).

namespace ombrel
{
ModulationStage::Parameters::Parameters (juce::AudioProcessorValueTreeState& tree)
    : timeMode (tree, ids::TIME_MODE),
      modDepth (tree, ids::MOD_DEPTH_PC),
      modRate (tree, ids::MOD_RATE_HZ),
      tremDepth (tree, ids::TREM_DEPTH_PC),
      tremRate (tree, ids::TREM_RATE_HZ),
      tremDivision (tree, ids::TREM_DIV),
      tremAltClock (tree, ids::TREM_ALT_CLOCK),
      vibDepth (tree, ids::VIB_DEPTH_PC),
      vibRate (tree, ids::VIB_RATE_HZ),
      vibDivision (tree, ids::VIB_DIV),
      vibAltClock (tree, ids::VIB_ALT_CLOCK)
{
#if ! OMBREL_AAX_REVISION
    modFxDepth = { tree, ids::MOD_FX_DEPTH_PC };
    modSpread = { tree, ids::MOD_SPREAD_PC };
    modCentreDelay = { tree, ids::MOD_CENTRE_DELAY_MS };
    modWave = { tree, ids::MOD_WAVE };
    tremFxDepth = { tree, ids::TREM_FX_DEPTH_PC };
    tremSpread = { tree, ids::TREM_SPREAD_PC };
    tremFloor = { tree, ids::TREM_FLOOR_PC };
    tremWave = { tree, ids::TREM_WAVE };
    vibFxDepth = { tree, ids::VIB_FX_DEPTH_PC };
    vibSpread = { tree, ids::VIB_SPREAD_PC };
    vibCentreDelay = { tree, ids::VIB_CENTRE_DELAY_MS };
    vibWave = { tree, ids::VIB_WAVE };
#endif
}

ModulationStage::ModulationStage (juce::AudioProcessorValueTreeState& parameterTree)
    : parameters (parameterTree)
{
}

ModulationControls ModulationStage::readControls() const noexcept
{
    const auto& p = parameters;
    ModulationControls c;

    // A time-mode index of 1 means musical time; 1 is also the default passed to the read.
    c.musicalTimeMode = p.timeMode.read (1) == 1;

    c.modDepthPc = p.modDepth.read (c.modDepthPc);
    c.modRate = p.modRate.read (c.modRate);

    c.tremDepthPc = p.tremDepth.read (c.tremDepthPc);
    c.tremRate = p.tremRate.read (c.tremRate);
    c.tremDivision = p.tremDivision.read (c.tremDivision);
    c.tremAltClock = p.tremAltClock.read (c.tremAltClock);

    c.vibDepthPc = p.vibDepth.read (c.vibDepthPc);
    c.vibRate = p.vibRate.read (c.vibRate);
    c.vibDivision = p.vibDivision.read (c.vibDivision);
    c.vibAltClock = p.vibAltClock.read (c.vibAltClock);

#if ! OMBREL_AAX_REVISION
    c.modFxDepthPc = p.modFxDepth.read (c.modFxDepthPc);
    c.modSpreadPc = p.modSpread.read (c.modSpreadPc);
    c.modCentreDelayMs = p.modCentreDelay.read (c.modCentreDelayMs);
    c.modWave = p.modWave.read (c.modWave);

    c.tremFxDepthPc = p.tremFxDepth.read (c.tremFxDepthPc);
    c.tremSpreadPc = p.tremSpread.read (c.tremSpreadPc);
    c.tremFloorPc = p.tremFloor.read (c.tremFloorPc);
    c.tremWave = p.tremWave.read (c.tremWave);

    c.vibFxDepthPc = p.vibFxDepth.read (c.vibFxDepthPc);
    c.vibSpreadPc = p.vibSpread.read (c.vibSpreadPc);
    c.vibCentreDelayMs = p.vibCentreDelay.read (c.vibCentreDelayMs);
    c.vibWave = p.vibWave.read (c.vibWave);
#endif

    return c;
}

//==================================================================================================
void ModulationStage::prepare (double newSampleRate)
{
    prepare (newSampleRate, readControls());
}

void ModulationStage::prepare (double newSampleRate, const ModulationControls& controls)
{
    // A zero or negative rate falls back to 44100 Hz, so the increments and the smoothing stay
    // finite.
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    modPhase = 0.0;
    // The mod's full swing is 10 ms in samples: for example, 441 samples at 44100 Hz or 480 at
    // 48000 Hz.
    modExcursionBase = sampleRate * 0.01;
    // The smoothed amount starts at the mod depth's fraction instead of gliding in from 0.
    modAmount = unitFromPercent (controls.modDepthPc);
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

void ModulationStage::beginClocks (const ModulationControls& c, double bpm, bool tremoloRuns) noexcept
{
    const auto fs = sampleRate;

    // The rate curve is cached per control. It is worked out again only when the position's bits
    // change.
    modIncrement = dsp::phaseIncrement (modRateToHz (c.modRate, dsp::modRateHz), fs);
    // The coefficient is one pole with a 10 ms time constant, worked out again only when the rate
    // changes. At 48000 Hz it is 1 − e^(−1/480) ≈ 0.00208 per sample.
    if (! juce::exactlyEqual (modSmoothingRate, fs))
    {
        modSmoothingRate = fs;
        modSmoothing = 1.0 - std::exp (-1.0 / (0.01 * juce::jmax (1.0, fs)));
    }

    // When the tremolo is not running its step stays at 0, and beginBlock then treats the tremolo
    // as off.
    tremIncrement = 0.0;
    if (tremoloRuns)
    {
        if (dsp::followsTempo (c.musicalTimeMode, c.tremAltClock))
        {
            const auto cycle = dsp::modDivisionSeconds (c.tremDivision, bpm);
            // A tempo cycle of 0.1 ms or less stops the tremolo clock rather than giving it an
            // enormous step.
            tremIncrement = cycle > 0.0001 ? dsp::phaseIncrement (1.0 / cycle, fs) : 0.0;
        }
        else
        {
            tremIncrement = dsp::phaseIncrement (tremRateToHz (c.tremRate, dsp::tremoloRateHz), fs);
        }
    }

    auto vibHz = 0.0;
    if (dsp::followsTempo (c.musicalTimeMode, c.vibAltClock))
    {
        const auto cycle = dsp::modDivisionSeconds (c.vibDivision, bpm);
        // A degenerate tempo cycle makes the vibrato fall back to 1 Hz, where the tremolo would
        // stop.
        vibHz = cycle > 1.0e-9 ? 1.0 / cycle : 1.0;
    }
    else
    {
        vibHz = vibRateToHz (c.vibRate, dsp::vibratoRateHz);
    }
    vibIncrement = dsp::phaseIncrement (vibHz, fs);
}

void ModulationStage::skipBlock (int numSamples) noexcept
{
    // The mod and vibrato phases move on by the whole block and are wrapped into one cycle. This
    // keeps them where per-sample stepping would have left them. The tremolo phase is not moved
    // here.
    modPhase = std::fmod (modPhase + (double) numSamples * modIncrement, dsp::twoPi);
    vibPhase = std::fmod (vibPhase + (double) numSamples * vibIncrement, dsp::twoPi);
}

void ModulationStage::glideModAmount() noexcept
{
    // Below a billionth from its target the amount takes the target exactly (a read offset change
    // under a millionth of a sample), so that a switched-off mod stops costing per-sample reads.
    modAmount = juce::jlimit (0.0, 1.0, modAmount + (modTarget - modAmount) * modSmoothing);
    // Snaps to the exact target once within a billionth of it, so the exactlyEqual test in
    // beginBlock can see that the glide is over.
    if (std::abs (modTarget - modAmount) < 1.0e-9)
        modAmount = modTarget;
}
}
