/*
 * Times the whole processor on stereo noise at its default parameters, 48 kHz in 512-sample
 * blocks, reporting cost against real time as the other benchmarks do.
 */
#include "benchmarks/BenchmarkSupport.h"
#include "processor/PluginProcessor.h"

namespace
{
void processorStereoDefaults (benchmark::State& state)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    KestrovaDelayAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (1);

    for (auto _ : state)
    {
        // The buffer is refilled on every iteration because processBlock writes its output over
        // it, and the running generator gives each block fresh noise.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, random.nextFloat() * 0.5f - 0.25f);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    ombrel::bench::reportRealTimeFactor (state, sampleRate, blockSize);
}
}

BENCHMARK (processorStereoDefaults)->Name (ombrel::bench::caseName ("processor_stereo_defaults"));
