#include "benchmarks/BenchmarkSupport.h"
#include "processor/dsp/PitchShifting.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

// The pitch shifters alone: one vocoder voice per hop, and the 384 pads of a 16 x 24 matrix at
// 48 kHz in 512-sample blocks, every pad pitched up a fifth, as an estimate of what the engine
// will spend on pitch.

using namespace ombrel::dsp;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numChannels = 16;
constexpr int numTaps = 24;
constexpr double fifthUp = 1.4983070768766815;   // 2^(7/12)

std::vector<float> noise (int length)
{
    std::vector<float> x ((size_t) length);
    juce::Random random (1);
    for (auto& v : x)
        v = random.nextFloat() * 0.5f - 0.25f;
    return x;
}

/** ns_per_hop: nanoseconds of CPU time per 256-sample hop, frame processing included. */
void reportNanosecondsPerHop (benchmark::State& state, int hopsPerIteration)
{
    state.counters["ns_per_hop"] = benchmark::Counter ((double) state.iterations() * hopsPerIteration * 1.0e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void pvVoiceFrame (benchmark::State& state, PitchQuality quality)
{
    juce::ScopedNoDenormals noDenormals;
    PitchFftEngine engine (quality);
    auto voice = std::make_unique<PitchShifterVoice>();
    voice->prepare (sampleRate);
    auto block = PitchBlockInfo::next ({}, sampleRate);
    const auto input = noise (vocoder::hopSize * 64);
    size_t offset = 0;

    std::array<float, vocoder::hopSize> output {};

    for (auto _ : state)
    {
        block = PitchBlockInfo::next (block, sampleRate);
        voice->processFftRun (input.data() + offset, output.data(), vocoder::hopSize, fifthUp, engine, block);
        offset = (offset + vocoder::hopSize) % input.size();
        benchmark::DoNotOptimize (output.data());
    }

    reportNanosecondsPerHop (state, 1);
}

/** The pitch state of a 16 x 24 matrix with one delay line per channel. */
struct MatrixPitch
{
    PitchFftEngine midEngine { PitchQuality::mid };
    PitchFftEngine highEngine { PitchQuality::high };
    std::array<GrainState, numChannels * numTaps> grains {};
    PitchVoiceBank<numChannels * numTaps> midVoices, highVoices;
    std::array<ChannelPitchRing, numChannels> lines;
    PitchBlockInfo block;

    MatrixPitch()
    {
        for (int c = 0; c < numChannels; ++c)
        {
            for (int t = 0; t < numTaps; ++t)
            {
                const auto pad = (size_t) (c * numTaps + t);
                grains[pad].prepare (sampleRate, GrainSeeds::forPad (c, t));
                midVoices[pad].prepare (sampleRate);
                highVoices[pad].prepare (sampleRate);
            }
        }
    }

    /** One block: the input enters every channel's line, then every pad reads its tap (10 ms
        apart) through its shifter over the whole block, as the engine reads a channel's pads. */
    float process (PitchQuality quality, const std::vector<float>& input, size_t offset)
    {
        block = PitchBlockInfo::next (block, sampleRate);
        PitchEngines engines { midEngine, highEngine, block };
        std::array<float, blockSize> run {};
        float sum = 0.0f;

        for (int c = 0; c < numChannels; ++c)
        {
            auto& line = lines[(size_t) c];
            const auto start = line.getNewestIndex() + 1;
            for (int n = 0; n < blockSize; ++n)
                line.push (input[offset + (size_t) n]);

            for (int t = 0; t < numTaps; ++t)
            {
                const auto pad = (size_t) (c * numTaps + t);
                const PitchShifterSet shifters { grains[pad], midVoices[pad], highVoices[pad] };
                const auto delay = 480.0 * (t + 1);
                const auto plan = PitchReadPlan::forPad (quality, fifthUp, delay, sampleRate);

                readPitchedPadRun (plan, shifters, engines, blockSize, [&] (int n) { return start + n - delay; }, line, run.data());

                for (const auto y : run)
                    sum += y;
            }
        }
        return sum;
    }
};

void pitchVoices384 (benchmark::State& state, PitchQuality quality)
{
    juce::ScopedNoDenormals noDenormals;
    auto matrix = std::make_unique<MatrixPitch>();
    const auto input = noise (blockSize * 32);
    size_t offset = 0;

    for (auto _ : state)
    {
        benchmark::DoNotOptimize (matrix->process (quality, input, offset));
        offset = (offset + blockSize) % input.size();
    }

    ombrel::bench::reportRealTimeFactor (state, sampleRate, blockSize);
}
}

BENCHMARK_CAPTURE (pvVoiceFrame, hiq, PitchQuality::high)->Name ("pv_voice_frame");
BENCHMARK_CAPTURE (pvVoiceFrame, midq, PitchQuality::mid)->Name ("pv_voice_frame_midq");
BENCHMARK_CAPTURE (pitchVoices384, loq, PitchQuality::low)->Name ("pitch_voices_loq_384")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (pitchVoices384, midq, PitchQuality::mid)->Name ("pitch_voices_midq_384")->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (pitchVoices384, hiq, PitchQuality::high)->Name ("pitch_voices_hiq_384")->Unit (benchmark::kMillisecond);
