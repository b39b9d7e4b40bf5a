#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/LiveParameter.h"
#include "processor/dsp/ModulationLfo.h"
#include "processor/dsp/ModulationLines.h"

#include <array>

namespace ombrel
{
/** One block's plain values of the chorus controls; the defaults are the parameters' defaults. */
struct ChorusControls
{
    float depthPc = 0.0f;      // CHORUS_DEPTH_PC, the chorus's mix
    float rate = 0.5f;
    float modDepthPc = 100.0f;
    float spreadPc = 100.0f;
    float delayMs = 15.0f;
    int wave = dsp::lfoSine;
};

/** The chorus: a short modulated delay line per channel on the wet signal, blended in by its
    mix. Calls follow ModulationStage: prepare, ensureLines and clearLines outside the sample
    loop, beginBlock once per block, advance (frame) once per sample before the channels, then
    process (channel, frame, wet) for each channel. */
class ChorusStage
{
public:
    static constexpr int maxChannels = 16;
    static constexpr int maxFrames = 256;

    explicit ChorusStage (juce::AudioProcessorValueTreeState& parameterTree);

    void prepare (double sampleRate) noexcept;
    void ensureLines (int channelCount);
    void clearLines() noexcept;

    ChorusControls readControls() const noexcept;
    void beginBlock (int channelCount) noexcept;
    void beginBlock (const ChorusControls& controls, int channelCount) noexcept;

    void advance (int frame) noexcept;
    float process (int channel, int frame, float wet) noexcept;

    /** Mix above 0; when off the chorus leaves the wet signal and its line untouched. */
    bool isOn() const noexcept { return on; }

private:
    struct Parameters
    {
        explicit Parameters (juce::AudioProcessorValueTreeState& tree);

        LiveParameter<float> depth;
        LiveParameter<float> rate;
        LiveParameter<float> modDepth;
        LiveParameter<float> spread;
        LiveParameter<float> delay;
        LiveParameter<int> wave;
    };

    Parameters parameters;
    double sampleRate = 44100.0;
    double phase = 0.0;
    dsp::ModulationRings rings;
    bool wasOn = false;

    // Block values.
    bool on = false;
    double mix = 0.0;
    double increment = 0.0;
    double excursion = 0.0;
    double baseDelay = 0.0;
    int wave = dsp::lfoSine;
    dsp::SpreadOffsets<maxChannels> spread;

    std::array<dsp::LfoPoint, maxFrames> frames {};
};
}
