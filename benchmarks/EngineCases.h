#pragma once

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"

#include <memory>
#include <utility>
#include <vector>

// The engine as the benchmarks drive it: a processor with a bus layout, parameters and a matrix
// set up before prepare, at 48 kHz in 512-sample blocks.

namespace ombrel::bench
{
inline constexpr double sampleRate = 48000.0;
inline constexpr int blockSize = 512;

struct EngineCase
{
    int channels;
    int taps;
    int padsPerTap;
    std::vector<std::pair<juce::String, float>> parameters;
    float tapSemitones = 0.0f;      // every tap's pitch
    double warmUpSeconds = 10.0;    // enough to fill every tap and repeat with sound
    std::vector<std::pair<const char*, float>> pedalParameters = {}; // set only where the layout has them
};

/** Two channels, eight taps, both channels on every tap; everything else as it starts. */
EngineCase stereo8Tap();

/** stereo8Tap with the dynamics switched off (the channel strip and the modulation start off). */
EngineCase stereo8TapPlain();

/** 16 channels, every channel on all 24 taps, 16 repeats, feedback. */
EngineCase full16Channel24Tap();

/** A prepared processor for a case, with its matrix filled. */
std::unique_ptr<KestrovaDelayAudioProcessor> makeEngine (const EngineCase& engineCase);

/** The same noise on every channel's block, so that runs are alike. */
juce::AudioBuffer<float> makeNoiseBlock (int channels);
}
