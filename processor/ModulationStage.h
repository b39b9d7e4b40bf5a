#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/LiveParameter.h"
#include "processor/dsp/ModulationLfo.h"
#include "processor/dsp/ModulationLines.h"

#include <array>
#include <bit>
#include <cstdint>

namespace ombrel
{
/** One block's plain values of the mod, vibrato and tremolo controls, named after their
    parameters; the defaults are the parameters' defaults. */
struct ModulationControls
{
    bool musicalTimeMode = true;   // TIME_MODE "Musical"

    float modDepthPc = 0.0f;       // the mod's mix (in the AAX revision its only amount)
    float modRate = 0.36f;

    float tremDepthPc = 0.0f;      // the tremolo's mix (in the AAX revision its only amount)
    float tremRate = 0.925062239f;
    int tremDivision = 7;
    bool tremAltClock = false;

    float vibDepthPc = 0.0f;       // the vibrato's mix (in the AAX revision its only amount)
    float vibRate = 0.925062239f;
    int vibDivision = 4;
    bool vibAltClock = false;

#if ! OMBREL_AAX_REVISION
    // The four-effect pedal's own controls; the AAX revision has none of them.
    float modFxDepthPc = 100.0f;
    float modSpreadPc = 0.0f;
    float modCentreDelayMs = 0.0f;
    int modWave = dsp::lfoSine;

    float tremFxDepthPc = 100.0f;
    float tremSpreadPc = 0.0f;
    float tremFloorPc = 0.0f;
    int tremWave = dsp::lfoSine;

    float vibFxDepthPc = 100.0f;
    float vibSpreadPc = 0.0f;
    float vibCentreDelayMs = 0.0f;
    int vibWave = dsp::lfoSine;
#endif
};

/** Mod, vibrato and tremolo as one unit: the LFOs and their block amounts, the offset that mod
    and vibrato add to the delay's tap reads, the mod and vibrato lines of the delay-bypass path
    and the tremolo gain on the wet signal.

    Calls, all on the audio thread except construction:
    - prepare (sample rate) from prepareToPlay; ensureLines (channels) every block (allocates
      only when the channel count or the sample rate changed); clearLines with the delay memory.
    - beginBlock (channels, tempo) once per block before the sample loop; it reads the
      parameters once, through values found at construction.
    - advance (frame) once per sample before the channels, for frame 0.. up to maxFrames - 1:
      the shared per-sample values of that sample are kept at that frame index, so a caller may
      advance a run of samples first and then take each channel through the same run.
    - per channel and frame: readOffset, modLine, vibratoLine, tremoloGain.
    In a block where needsPerSampleClock is false, skipBlock (samples) replaces the calls of
    advance: nothing moves within the block but the free-running phases. */
class ModulationStage
{
public:
    static constexpr int maxChannels = 16;
    static constexpr int maxFrames = 256;

    explicit ModulationStage (juce::AudioProcessorValueTreeState& parameterTree);

    /** Mod phase to 0, the excursion base to 10 ms and the smoothed mod amount to the mod's mix. */
    void prepare (double sampleRate);
    void prepare (double sampleRate, const ModulationControls& controls);

    void ensureLines (int channelCount);
    void clearLines() noexcept;

    ModulationControls readControls() const noexcept;
    void beginBlock (int channelCount, double bpm) noexcept;
    void beginBlock (const ModulationControls& controls, int channelCount, double bpm) noexcept;

    void advance (int frame) noexcept;
    /** Whether any value changes from sample to sample in this block: an LFO that sounds, a
        centre delay or a mod amount still gliding. */
    bool needsPerSampleClock() const noexcept { return perSample; }
    void skipBlock (int numSamples) noexcept;

    /** Samples added to each forward tap read position of the channel (toward the present) and
        subtracted from each reversed read delay. */
    double readOffset (int channel, int frame) const noexcept;
    /** The delay-bypass path's mod line, before the channel pitch. */
    float modLine (int channel, int frame, float sample) noexcept;
    /** The delay-bypass path's vibrato line, after the channel pitch: while the vibrato sounds,
        its read of the mod ring replaces the signal. */
    float vibratoLine (int channel, int frame, float sample) noexcept;
    float tremoloGain (int channel, int frame) const noexcept;

    /** Whether readOffset can be other than 0 in this block; when not, the taps need no
        per-sample read. */
    bool readOffsetsOn() const noexcept { return offsetsOn; }
    /** The most samples readOffset can move a read away from the present in this block. */
    double longestReadOffsetBack() const noexcept { return offsetBack; }
    bool tremoloOn() const noexcept { return tremOn; }

    double getTremoloPhase() const noexcept { return tremPhase; }
    double getModAmount() const noexcept { return modAmount; }

private:
    struct Parameters
    {
        explicit Parameters (juce::AudioProcessorValueTreeState& tree);

        LiveParameter<int> timeMode;
        LiveParameter<float> modDepth;
        LiveParameter<float> modRate;
        LiveParameter<float> tremDepth;
        LiveParameter<float> tremRate;
        LiveParameter<int> tremDivision;
        LiveParameter<bool> tremAltClock;
        LiveParameter<float> vibDepth;
        LiveParameter<float> vibRate;
        LiveParameter<int> vibDivision;
        LiveParameter<bool> vibAltClock;
#if ! OMBREL_AAX_REVISION
        LiveParameter<float> modFxDepth;
        LiveParameter<float> modSpread;
        LiveParameter<float> modCentreDelay;
        LiveParameter<int> modWave;
        LiveParameter<float> tremFxDepth;
        LiveParameter<float> tremSpread;
        LiveParameter<float> tremFloor;
        LiveParameter<int> tremWave;
        LiveParameter<float> vibFxDepth;
        LiveParameter<float> vibSpread;
        LiveParameter<float> vibCentreDelay;
        LiveParameter<int> vibWave;
#endif
    };

    static double unitFromPercent (float percent) noexcept { return juce::jlimit (0.0, 1.0, (double) percent / 100.0); }

    /** The LFO steps of the block: the mod's, the vibrato's, and the tremolo's while it runs. */
    void beginClocks (const ModulationControls& controls, double bpm, bool tremoloRuns) noexcept;
    /** One sample's step of the smoothed mod amount toward its target. */
    void glideModAmount() noexcept;

    /** A rate in Hz from its control's position, worked out again only when the position moves:
        the powers behind it would cost more per block than the rest of the clocks. */
    struct RateFromPosition
    {
        bool known = false;
        float position = 0.0f;
        double hz = 0.0;

        template <typename Curve>
        double operator() (float newPosition, Curve curve) noexcept
        {
            if (! known || std::bit_cast<std::uint32_t> (newPosition) != std::bit_cast<std::uint32_t> (position))
            {
                known = true;
                position = newPosition;
                hz = curve ((double) newPosition);
            }
            return hz;
        }
    };

    Parameters parameters;
    double sampleRate = 44100.0;

    // Running state: phases in radians, free running from block to block.
    double modPhase = 0.0;
    double vibPhase = 0.0;
    double tremPhase = 0.0;
    double modAmount = 0.0;
    double modExcursionBase = 441.0;   // samples of the mod's full swing (10 ms)
    dsp::ModulationRings modRings;

    // Block values.
    double modIncrement = 0.0;
    double modTarget = 0.0;
    double modSmoothing = 0.0;
    double modSmoothingRate = 0.0;   // the sample rate modSmoothing was worked out for
    RateFromPosition modRateToHz, tremRateToHz, vibRateToHz;
    double vibIncrement = 0.0;
    double vibAmount = 0.0;
    double vibExcursion = 0.0;
    double tremIncrement = 0.0;
    double tremDepth = 0.0;
    bool tremOn = false;
    bool perSample = false;
    bool framesQuiet = false;   // every frame holds a mod amount of 0
    bool offsetsOn = false;
    double offsetBack = 0.0;

#if ! OMBREL_AAX_REVISION
    /** The shared values of one sample: each channel shapes the waves with its own spread. */
    struct Frame
    {
        double modAmount = 0.0;
        dsp::LfoPoint mod, vib, trem;
    };

    int channelIndex (int channel) const noexcept { return juce::jlimit (0, maxChannels - 1, channel); }

    double modCentre = 0.0;
    int modWave = dsp::lfoSine;
    double vibCentre = 0.0;
    int vibWave = dsp::lfoSine;
    double tremFloor = 0.0;
    int tremWave = dsp::lfoSine;
    dsp::SpreadOffsets<maxChannels> modSpread, vibSpread, tremSpread;
#else
    /** The values of one sample, the same for every channel: the smoothed mod amount, the mod and
        vibrato offsets of the tap reads, the tremolo gain, and the vibrato wave after the phase
        moved on, which the vibrato line reads. */
    struct Frame
    {
        double modAmount = 0.0;
        double modOffset = 0.0;
        double vibOffset = 0.0;
        float tremGain = 1.0f;
        double vibLineWave = 0.0;
    };

    double vibLineBase = 0.0;   // whole samples of the vibrato line's 8 ms
#endif

    std::array<Frame, maxFrames> frames {};
};
}
