#include "processor/ModulationStage.h"

#include "processor/ParameterIds.h"
#include "processor/dsp/NoteTables.h"

// The AAX revision of the mod, vibrato and tremolo: sine waves only, one percentage per effect,
// and every channel modulated alike. Mod, vibrato and tremolo values are taken once per sample
// from the phases before they move on; the mod and vibrato lines share a 20 ms ring whose centre
// the mod swings about.

namespace ombrel
{
namespace
{
    double unitFromPercent (float percent) noexcept
    {
        return juce::jlimit (0.0, 1.0, (double) percent / 100.0);
    }

    /** The ring the mod and vibrato lines share: 20 ms, at least one sample. */
    int lineLength (double sampleRate) noexcept
    {
        return juce::jmax (1, (int) std::ceil (sampleRate * 0.02));
    }

    // Below this distance the smoothed mod amount takes its target exactly (a read offset change
    // under a millionth of a sample), so that a switched-off mod stops costing per-sample reads.
    constexpr double amountSnap = 1.0e-9;
}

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
    c.modRate = p.modRate.read (c.modRate);

    c.tremDepthPc = p.tremDepth.read (c.tremDepthPc);
    c.tremRate = p.tremRate.read (c.tremRate);
    c.tremDivision = p.tremDivision.read (c.tremDivision);
    c.tremAltClock = p.tremAltClock.read (c.tremAltClock);

    c.vibDepthPc = p.vibDepth.read (c.vibDepthPc);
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

void ModulationStage::ensureLines (int channels)
{
    modRings.ensure (juce::jmax (channels, 1), lineLength (sampleRate));
}

void ModulationStage::clearLines() noexcept
{
    modRings.clear();
}

//==================================================================================================
void ModulationStage::beginBlock (int channels, double bpm) noexcept
{
    beginBlock (readControls(), channels, bpm);
}

void ModulationStage::beginBlock (const ModulationControls& c, int, double bpm) noexcept
{
    const auto fs = sampleRate;

    // Mod.
    modIncrement = dsp::phaseIncrement (dsp::modRateHz (c.modRate), fs);
    modTarget = unitFromPercent (c.modDepthPc);
    modSmoothing = 1.0 - std::exp (-1.0 / (0.01 * juce::jmax (1.0, fs)));
    if (! std::isfinite (modAmount))
        modAmount = modTarget;

    // Tremolo: its clock runs only while it sounds.
    tremDepth = unitFromPercent (c.tremDepthPc);
    tremIncrement = 0.0;
    if (tremDepth > 0.0)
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
    vibAmount = unitFromPercent (c.vibDepthPc);
    vibExcursion = 0.008 * fs * vibAmount;
    vibLineBase = (double) std::llround (fs * 0.008);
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

void ModulationStage::skipBlock (int numSamples) noexcept
{
    modPhase = std::fmod (modPhase + (double) numSamples * modIncrement, dsp::twoPi);
    vibPhase = std::fmod (vibPhase + (double) numSamples * vibIncrement, dsp::twoPi);
}

//==================================================================================================
void ModulationStage::advance (int frameIndex) noexcept
{
    jassert (frameIndex >= 0 && frameIndex < maxFrames);
    auto& frame = frames[(size_t) frameIndex];
    framesQuiet = false;

    modAmount = juce::jlimit (0.0, 1.0, modAmount + (modTarget - modAmount) * modSmoothing);
    if (std::abs (modTarget - modAmount) < amountSnap)
        modAmount = modTarget;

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
