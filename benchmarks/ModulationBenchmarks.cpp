#include "benchmarks/BenchmarkSupport.h"
#include "processor/PluginProcessor.h"

#include <vector>

// The modulation and analog stages on their own, driven the way the engine drives them: per
// block set-up, then runs of 256 samples in which the shared per-sample step comes first and
// every channel follows through the run.

namespace
{
namespace ids = ombrel::ids;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numChannels = 16;
constexpr int numTaps = 24;
constexpr int runLength = 256;
constexpr int tapInterval = 2400;      // 50 ms
constexpr int lineLength = 1 << 17;    // beyond 24 intervals plus the widest swing

struct DelayLines
{
    std::vector<std::vector<float>> lines { numChannels, std::vector<float> (lineLength) };
    std::vector<int> writePositions = std::vector<int> (numChannels, 0);
    ombrel::dsp::SplitReadOffsets split;

    /** One channel's 24 taps through a run, read at the modulated position as the engine's
        tap loop reads them: one offset split per sample, shared by every tap. */
    void tapSums (ombrel::ModulationStage& modulation, int channel, float* wet, int count)
    {
        double offsets[runLength];
        for (int n = 0; n < count; ++n)
            offsets[n] = modulation.readOffset (channel, n);
        split.split (offsets, count);

        std::fill (wet, wet + count, 0.0f);
        const auto* line = lines[(size_t) channel].data();
        const auto readStart = writePositions[(size_t) channel];
        for (int tap = 1; tap <= numTaps; ++tap)
            ombrel::dsp::accumulateModulatedTap (wet, split, line, lineLength, readStart, tap * tapInterval, 0.04f);
    }

    /** Input plus feedback from one interval back, through a run; the write position moves on
        only after the taps have read the run. */
    void writeRun (int channel, const float* input, int count)
    {
        auto& line = lines[(size_t) channel];
        auto wp = writePositions[(size_t) channel];
        for (int n = 0; n < count; ++n)
        {
            line[(size_t) wp] = input[n] + 0.3f * line[(size_t) ((wp + lineLength - tapInterval) % lineLength)];
            wp = (wp + 1) % lineLength;
        }
    }

    void advance (int channel, int count)
    {
        writePositions[(size_t) channel] = (writePositions[(size_t) channel] + count) % lineLength;
    }
};

void setParameter (KestrovaDelayAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.parameterTree.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

void modulationAllEffects (benchmark::State& state)
{
    KestrovaDelayAudioProcessor processor;
    for (auto* id : { ids::MOD_DEPTH_PC, ids::MOD_SPREAD_PC, ids::VIB_DEPTH_PC, ids::VIB_SPREAD_PC, ids::CHORUS_DEPTH_PC,
                      ids::TREM_DEPTH_PC, ids::TREM_SPREAD_PC })
        setParameter (processor, id, 60.0f);
    setParameter (processor, ids::MOD_WAVE, 1.0f);   // the triangle costs a little more than the sine

    auto& modulation = processor.modulation;
    auto& chorus = processor.chorus;
    modulation.prepare (sampleRate);
    chorus.prepare (sampleRate);
    modulation.ensureLines (numChannels);
    chorus.ensureLines (numChannels);

    DelayLines delay;
    std::vector<float> input ((size_t) runLength), wet ((size_t) runLength);
    juce::Random random (1);
    for (auto& x : input)
        x = random.nextFloat() * 0.5f - 0.25f;

    for (auto _ : state)
    {
        modulation.beginBlock (numChannels, 120.0);
        chorus.beginBlock (numChannels);

        for (int start = 0; start < blockSize; start += runLength)
        {
            for (int n = 0; n < runLength; ++n)
            {
                modulation.advance (n);
                chorus.advance (n);
            }

            for (int c = 0; c < numChannels; ++c)
            {
                delay.writeRun (c, input.data(), runLength);
                delay.tapSums (modulation, c, wet.data(), runLength);
                for (int n = 0; n < runLength; ++n)
                    wet[(size_t) n] = chorus.process (c, n, wet[(size_t) n]) * modulation.tremoloGain (c, n);
                delay.advance (c, runLength);
                benchmark::DoNotOptimize (wet.data());
            }
        }
    }

    ombrel::bench::reportRealTimeFactor (state, sampleRate, blockSize);
}

void analogColourAllChannels (benchmark::State& state)
{
    ombrel::dsp::AnalogColouration analog;
    analog.prepare (sampleRate, numChannels);

    ombrel::dsp::AnalogControls controls;
    controls.profile = 5;
    controls.developerMode = true;
    controls.driveDb = 3.0f;
    controls.bias = 1.0f;
    controls.knee = 0.75f;
    controls.transformerDb = 1.0f;
    controls.bumpDb = 2.2f;
    controls.bumpHz = 70.0f;
    controls.lowPassHz = 20000.0f;
    controls.noiseDb = -84.5f;
    controls.feedbackDriveDb = 3.0f;

    juce::Random random (2);
    std::vector<float> signal ((size_t) blockSize);
    for (auto& x : signal)
        x = random.nextFloat() * 0.5f - 0.25f;

    for (auto _ : state)
    {
        analog.beginBlock (controls);
        for (int c = 0; c < numChannels; ++c)
        {
            auto sum = 0.0f;
            for (int n = 0; n < blockSize; ++n)
            {
                const auto x = signal[(size_t) n];
                sum += analog.colour (c, analog.drive (x) + analog.feedbackDrive (x), 1.0f);
            }
            benchmark::DoNotOptimize (sum);
        }
    }

    ombrel::bench::reportRealTimeFactor (state, sampleRate, blockSize);
}
}

BENCHMARK (modulationAllEffects)->Name ("mod_block_16ch_24taps");
BENCHMARK (analogColourAllChannels)->Name ("analog_block_16ch");
