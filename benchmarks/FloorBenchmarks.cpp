#include "benchmarks/BenchmarkSupport.h"
#include "benchmarks/EngineCases.h"
#include "processor/dsp/DelayRing.h"
#include "processor/dsp/PitchShifterVoice.h"

#include <fftw3.h>

#include <array>
#include <memory>
#include <vector>

// Floors: the least work that a real case cannot avoid, each measured in the same run as the
// cases read against it (see floorOfCase), so that a case's cost reads as a ratio that holds on
// a busy machine too. This file is built first, so the floors run before the cases.

namespace
{
using namespace ombrel::bench;

/** The delays, gains and slices that the engine plans for a case. */
struct EnginePlan
{
    int lineLength = 1;
    int interval = 1;
    int sliceCap = 1;
    float feedback = 0.0f;
    float mix = 1.0f;
    // Channel 0's taps (every channel of these cases reads alike) and the repeats of the tap sums.
    std::vector<int> tapDelays, repeatDelays;
    std::vector<float> tapGains, repeatGains;
};

EnginePlan planOf (const EngineCase& engineCase)
{
    const auto processor = makeEngine (engineCase);
    auto buffer = makeNoiseBlock (engineCase.channels);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);

    const auto& block = processor->block;
    const auto& channel = processor->channelPlans[0];
    EnginePlan plan { block.lineLength, block.interval, block.sliceCap, block.feedback, block.mix, {}, {}, {}, {} };
    for (int r = 0; r < channel.numReads; ++r)
    {
        plan.tapDelays.push_back (channel.reads[(size_t) r].delay);
        plan.tapGains.push_back (channel.reads[(size_t) r].gain);
    }
    for (int r = 0; r < block.repeatCount; ++r)
    {
        plan.repeatDelays.push_back (block.repeatDelay[(size_t) r]);
        plan.repeatGains.push_back (block.repeatGain[(size_t) r]);
    }
    return plan;
}

/** The 1024-point forward and inverse transforms that each vocoder voice runs once per hop, for
    the 384 voices of a 16 x 24 matrix through one block, planned as well as FFTW can (out of
    place on aligned buffers, measured patiently), and nothing else. */
void fftFloor (benchmark::State& state)
{
    using namespace ombrel::dsp::vocoder;
    constexpr int framesPerBlock = 384 * blockSize / hopSize;

    struct Buffers
    {
        alignas (64) std::array<float, frameSize> frame {};
        alignas (64) std::array<float, 2 * paddedBins> spectrum {};
        alignas (64) std::array<float, frameSize> resynthesis {};
    };
    const auto buffers = std::make_unique<Buffers>();
    const auto noise = makeNoiseBlock (1);
    for (int n = 0; n < frameSize; ++n)
        buffers->frame[(size_t) n] = noise.getSample (0, n % blockSize);

    // Measured afresh: the plug-in's shipped wisdom, left behind by its own plans, would
    // otherwise answer instead. The frame is kept, so every transform sees the same signal.
    fftwf_forget_wisdom();
    auto* bins = reinterpret_cast<fftwf_complex*> (buffers->spectrum.data());
    auto* forward = fftwf_plan_dft_r2c_1d (frameSize, buffers->frame.data(), bins, FFTW_PATIENT);
    auto* inverse = fftwf_plan_dft_c2r_1d (frameSize, bins, buffers->resynthesis.data(), FFTW_PATIENT);

    for (auto _ : state)
    {
        for (int frame = 0; frame < framesPerBlock; ++frame)
        {
            fftwf_execute (forward);
            fftwf_execute (inverse);
        }
        benchmark::DoNotOptimize (buffers->resynthesis.data());
    }

    fftwf_destroy_plan (forward);
    fftwf_destroy_plan (inverse);
    reportRealTimeFactor (state, sampleRate, blockSize);
}

/** Exactly the memory traffic of engine_16ch_24tap_full and nothing else: per channel, at the
    engine's delays and in its slices, the input recorded in the pre-delay memory (which keeps it
    for a later pre-delay change even at none), the delay line written with its feedback read,
    every tap read, the tap sum written and its repeats read, the output written. */
void memoryFloor (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    const auto engineCase = full16Channel24Tap();
    const auto plan = planOf (engineCase);
    const auto channels = engineCase.channels;
    const auto length = plan.lineLength;

    std::vector<std::vector<float>> lines ((size_t) channels, std::vector<float> ((size_t) length));
    auto tapSums = lines, preDelays = lines;
    std::vector<int> positions ((size_t) channels, 0);
    const auto input = makeNoiseBlock (channels);
    juce::AudioBuffer<float> output (channels, blockSize);
    std::array<float, ombrel::sliceLength> wet {};
    std::array<int, ombrel::numTaps + ombrel::maxRepeats> starts {};

    using namespace ombrel::dsp;
    for (auto _ : state)
    {
        for (int start = 0; start < blockSize; start += plan.sliceCap)
        {
            const auto count = std::min (plan.sliceCap, blockSize - start);
            for (int c = 0; c < channels; ++c)
            {
                auto* line = lines[(size_t) c].data();
                auto* sums = tapSums[(size_t) c].data();
                const auto* dry = input.getReadPointer (c, start);
                const auto write = positions[(size_t) c];

                writeToRing (preDelays[(size_t) c].data(), length, write, dry, count);
                writeWithFeedback (line, length, write, count, plan.interval, plan.feedback, dry);
                for (size_t r = 0; r < plan.tapDelays.size(); ++r)
                    starts[r] = wrapOnce (write - plan.tapDelays[r], length);
                sumReadsFromRing (wet.data(), count, line, length, starts.data(), plan.tapGains.data(),
                                  (int) plan.tapDelays.size());
                writeToRing (sums, length, write, wet.data(), count);
                for (size_t r = 0; r < plan.repeatDelays.size(); ++r)
                    starts[r] = wrapOnce (write - plan.repeatDelays[r], length);
                accumulateReadsFromRing (wet.data(), count, sums, length, starts.data(), plan.repeatGains.data(),
                                         (int) plan.repeatDelays.size());

                auto* out = output.getWritePointer (c, start);
                for (int n = 0; n < count; ++n)
                    out[n] = (1.0f - plan.mix) * dry[n] + plan.mix * wet[(size_t) n];

                positions[(size_t) c] = wrapOnce (write + count, length);
            }
        }
        benchmark::DoNotOptimize (output.getReadPointer (0));
    }

    reportRealTimeFactor (state, sampleRate, blockSize);
}

/** A stereo eight-tap delay written the plain way: sample by sample on a circular buffer, every
    tap and the feedback read at a wrapped index, at the delays of engine_stereo_8tap. */
void plainDelayFloor (benchmark::State& state)
{
    juce::ScopedNoDenormals noDenormals;
    const auto engineCase = stereo8Tap();
    const auto plan = planOf (engineCase);
    const auto channels = engineCase.channels;
    const auto length = (int) juce::nextPowerOfTwo (plan.lineLength);
    const auto mask = length - 1;

    std::vector<std::vector<float>> lines ((size_t) channels, std::vector<float> ((size_t) length));
    std::vector<int> positions ((size_t) channels, 0);
    const auto input = makeNoiseBlock (channels);
    juce::AudioBuffer<float> output (channels, blockSize);

    for (auto _ : state)
    {
        for (int c = 0; c < channels; ++c)
        {
            auto* line = lines[(size_t) c].data();
            const auto* in = input.getReadPointer (c);
            auto* out = output.getWritePointer (c);
            auto w = positions[(size_t) c];

            for (int n = 0; n < blockSize; ++n)
            {
                auto wet = 0.0f;
                for (size_t r = 0; r < plan.tapDelays.size(); ++r)
                    wet += plan.tapGains[r] * line[(w - plan.tapDelays[r]) & mask];
                line[w] = in[n] + plan.feedback * line[(w - plan.interval) & mask];
                out[n] = (1.0f - plan.mix) * in[n] + plan.mix * wet;
                w = (w + 1) & mask;
            }

            positions[(size_t) c] = w;
        }
        benchmark::DoNotOptimize (output.getReadPointer (0));
    }

    reportRealTimeFactor (state, sampleRate, blockSize);
}
}

BENCHMARK (fftFloor)->Name ("floor_fft_384")->Unit (benchmark::kMillisecond);
BENCHMARK (memoryFloor)->Name ("floor_memory_16ch_24tap")->Unit (benchmark::kMicrosecond);
BENCHMARK (plainDelayFloor)->Name ("floor_plain_delay_stereo_8tap")->Unit (benchmark::kMicrosecond);
