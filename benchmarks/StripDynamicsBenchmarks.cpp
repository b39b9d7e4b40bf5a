/*
 * Times the channel strip's tone and dynamics stages on sixteen channels of noise, apart from the
 * engine. One benchmark runs every stage in engine order: gate, EQ and de-esser sample by sample
 * on a frame holding every channel, then the output filters, compressor and limiter over the whole
 * block. Another runs the compressor alone in several link modes and channel counts, at a
 * threshold that compresses and at one that rests. Each iteration first restores the same noise,
 * because the stages work in place.
 */
#include "benchmarks/BenchmarkSupport.h"
#include "processor/dsp/DeEsser.h"
#include "processor/dsp/FourBandEq.h"
#include "processor/dsp/GateExpander.h"
#include "processor/dsp/HighLowPassFilters.h"
#include "processor/dsp/QuorvexCompressor.h"
#include "processor/dsp/SalvineLimiter.h"

namespace
{
using namespace ombrel::dsp;

// Seeded afresh on each call, so every call returns the same noise, spread over -0.5 to just under
// 0.5.
juce::AudioBuffer<float> makeNoise (int channels, int blockSize)
{
    juce::AudioBuffer<float> noise (channels, blockSize);
    juce::Random random (1);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < blockSize; ++i)
            noise.setSample (c, i, random.nextFloat() - 0.5f);

    return noise;
}

/** Every tone and dynamics stage on 16 channels without the engine around them, in engine order:
    gate, EQ and de-esser per sample and channel, then both output filters at 96 dB/oct, the
    compressor and the limiter. */
void stripDynamics16 (benchmark::State& state)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int channels = 16;

    GateExpander gate;
    FourBandEq eq;
    DeEsser deEsser;
    HighLowPassFilters filters;
    QuorvexCompressor compressor;
    SalvineLimiter limiter;

    gate.prepare (sampleRate);
    eq.prepare (sampleRate);
    deEsser.prepare (sampleRate);
    filters.prepare (sampleRate);
    compressor.prepare (sampleRate, blockSize);
    limiter.prepare (sampleRate);

    GateSettings gateSettings;
    gateSettings.enabled = true;
    gateSettings.thresholdDb = -30.0f;

    EqSettings eqSettings;
    eqSettings.enabled = true;
    eqSettings.gainDb = { 4.0f, -3.0f, 2.0f, 5.0f };

    DeEsserSettings deEsserSettings;
    deEsserSettings.enabled = true;
    deEsserSettings.split = true;

    CompressorSettings compressorSettings;
    compressorSettings.thresholdDb = -24.0f;
    compressorSettings.link = CompressorLink::groupLink;
    // Four channels to a group: channel 9 gives 9 / 4 + 1 = 3, so channels 0 to 3 form group 1 and
    // channels 12 to 15 form group 4.
    for (int c = 0; c < channels; ++c)
        compressorSettings.channelGroups[(size_t) c] = c / 4 + 1;

    const auto noise = makeNoise (channels, blockSize);
    juce::AudioBuffer<float> buffer (channels, blockSize);

    // Kept across iterations: each block hands the previous value to advanceFade, so the fade
    // moves on from block to block rather than starting again.
    float fade = 0.0f;
    juce::ScopedNoDenormals noDenormals;

    for (auto _ : state)
    {
        // Restored on every iteration because each stage overwrites the buffer, so every block
        // starts from the same noise while the stages' own state carries on.
        buffer.makeCopyOf (noise, true);

        gate.beginBlock (gateSettings);
        eq.beginBlock (eqSettings);
        deEsser.beginBlock (deEsserSettings);
        filters.update (80.0f, 12000.0f, 4, 4);
        fade = QuorvexCompressor::advanceFade (fade, true, blockSize, sampleRate);
        compressor.beginBlock (compressorSettings);

        auto* const* data = buffer.getArrayOfWritePointers();

        for (int i = 0; i < blockSize; ++i)
        {
            // One sample from every channel, gathered so that the EQ and de-esser can work on a
            // whole frame at once.
            float frame[channels];
            // The loudest channel sets the level, so one gate gain serves every channel: samples
            // of 0.1 and -0.4 give a level of 0.4.
            auto level = 0.0f;

            for (int c = 0; c < channels; ++c)
            {
                frame[c] = data[c][i];
                level = std::max (level, std::abs (frame[c]));
            }

            const auto gain = gate.processSample (level);

            for (auto& s : frame)
                s *= gain;

            eq.processFrame (frame, channels);
            deEsser.processFrame (frame, channels);

            for (int c = 0; c < channels; ++c)
                data[c][i] = frame[c];
        }

        filters.processOutput (data, channels, blockSize);
        // Runs after the output filters, and takes the fade and the filters along with the block.
        compressor.process (data, channels, blockSize, fade, {}, filters);
        limiter.process (data, channels, blockSize);
        benchmark::DoNotOptimize (data[0]);
    }

    ombrel::bench::reportRealTimeFactor (state, sampleRate, blockSize);
}

/** The compressor alone on noise, at each link mode: compressing at -24 dB, resting below 0 dB. */
void compressorAlone (benchmark::State& state, int channels, CompressorLink link, float thresholdDb)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    QuorvexCompressor compressor;
    HighLowPassFilters filters;
    compressor.prepare (sampleRate, blockSize);
    filters.prepare (sampleRate);

    CompressorSettings settings;
    settings.thresholdDb = thresholdDb;
    settings.link = link;
    // Grouped as in the strip; with two channels, both fall in group 1.
    for (int c = 0; c < channels; ++c)
        settings.channelGroups[(size_t) c] = c / 4 + 1;

    const auto noise = makeNoise (channels, blockSize);
    juce::AudioBuffer<float> buffer (channels, blockSize);

    juce::ScopedNoDenormals noDenormals;

    for (auto _ : state)
    {
        buffer.makeCopyOf (noise, true);
        compressor.beginBlock (settings);
        // Passes a fade of zero, where the strip passes its carried fade.
        compressor.process (buffer.getArrayOfWritePointers(), channels, blockSize, 0.0f, {}, filters);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    ombrel::bench::reportRealTimeFactor (state, sampleRate, blockSize);
}
}

BENCHMARK (stripDynamics16)->Name ("strip_dyn_16ch_dsp");
BENCHMARK_CAPTURE (compressorAlone, linkAll2, 2, CompressorLink::linkAll, -24.0f)->Name ("compressor_link_all_2ch");
BENCHMARK_CAPTURE (compressorAlone, linkAll2Resting, 2, CompressorLink::linkAll, 0.0f)
    ->Name ("compressor_link_all_2ch_resting");
BENCHMARK_CAPTURE (compressorAlone, linkAll16, 16, CompressorLink::linkAll, -24.0f)->Name ("compressor_link_all_16ch");
BENCHMARK_CAPTURE (compressorAlone, groupLink16, 16, CompressorLink::groupLink, -24.0f)->Name ("compressor_group_link_16ch");
BENCHMARK_CAPTURE (compressorAlone, multiMono16, 16, CompressorLink::multiMono, -24.0f)->Name ("compressor_multi_mono_16ch");
BENCHMARK_CAPTURE (compressorAlone, multiMono16Resting, 16, CompressorLink::multiMono, 0.0f)
    ->Name ("compressor_multi_mono_16ch_resting");
