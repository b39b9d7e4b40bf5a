#pragma once

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace ombrel::bench
{
/** Reports seconds of audio processed per second of CPU time as the counter "rtf". */
inline void reportRealTimeFactor (benchmark::State& state, double sampleRate, int samplesPerIteration)
{
    state.counters["rtf"] = benchmark::Counter ((double) state.iterations() * samplesPerIteration / sampleRate,
                                                benchmark::Counter::kIsRate);
}
}
