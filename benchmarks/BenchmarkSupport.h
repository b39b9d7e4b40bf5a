#pragma once

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <string>
#include <string_view>

namespace ombrel::bench
{
/** A case's reported name: the AAX core's cases carry "aax_" in front, so that each line of the
    AAX benchmark binary stands beside its VST3 twin. */
inline std::string caseName (const char* name)
{
    return (OMBREL_AAX_REVISION ? std::string ("aax_") : std::string()) + name;
}

inline void setParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id, float plainValue)
{
    auto* parameter = tree.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

/** The four-effect pedal's controls, named by their text: the AAX core has no such parameters
    and no names for them, so its cases run without. */
inline void setPedalParameter (juce::AudioProcessorValueTreeState& tree, const char* id, float plainValue)
{
    if (tree.getParameter (id) != nullptr)
        setParameter (tree, id, plainValue);
}

/** Reports seconds of audio processed per second of CPU time as the counter "rtf". */
inline void reportRealTimeFactor (benchmark::State& state, double sampleRate, int samplesPerIteration)
{
    state.counters["rtf"] = benchmark::Counter ((double) state.iterations() * samplesPerIteration / sampleRate,
                                                benchmark::Counter::kIsRate);
}

/** A real case and the floor it is read against (FloorBenchmarks.cpp): the least work that the
    case cannot avoid. */
struct CaseFloor
{
    std::string_view realCase;
    std::string_view floor;
};

inline constexpr std::array<CaseFloor, 5> caseFloors { {
    { "engine_stereo_8tap", "floor_plain_delay_stereo_8tap" },
    { "engine_stereo_8tap_plain", "floor_plain_delay_stereo_8tap" },
    { "engine_16ch_24tap_full", "floor_memory_16ch_24tap" },
    { "pitch_midq_384", "floor_fft_384" },
    { "pitch_hiq_384", "floor_fft_384" },
} };
}
