/*
 * Google Benchmark cases that time the whole processor on noise. Each case is described as an
 * EngineCase, and makeEngine turns one into a processor in a fixed order: bus layout, then
 * parameters, then prepareToPlay, then the matrix. runEngine first runs the warm-up blocks for the
 * case's seconds, then times one 512-sample block per iteration and reports the real-time factor.
 * Every case registers under caseName, so the AAX build prints "aax_" in front, and the names
 * listed in caseFloors are read against their floors.
 */
#include "benchmarks/BenchmarkSupport.h"
#include "benchmarks/EngineCases.h"

namespace ids = ombrel::ids;

namespace ombrel::bench
{
namespace
{
// Lets the builders pass the processor rather than its tree; the qualified call reaches the
// support header's version instead of calling itself.
void setParameter (KestrovaDelayAudioProcessor& processor, const juce::String& id, float plainValue)
{
    ombrel::bench::setParameter (processor.parameterTree, id, plainValue);
}
}

EngineCase stereo8Tap()
{
    // In order: channels, taps, pads per tap and parameters; an empty list leaves every other
    // parameter as it starts.
    return { 2, 8, 2, {} };
}

EngineCase stereo8TapPlain()
{
    // Dynamics power off and the channel strip bypassed, leaving the delay path itself.
    return { 2, 8, 2, { { ids::DYN_POWER, 0.0f }, { ids::CHSTRIP_BYPASS, 1.0f } } };
}

EngineCase full16Channel24Tap()
{
    // Sixteen repeats with feedback at 0.5 on top of the full 16 x 24 matrix.
    return { 16, 24, 16, { { ids::REPEATER, 16.0f }, { ids::FEEDBACK, 0.5f } } };
}

std::unique_ptr<KestrovaDelayAudioProcessor> makeEngine (const EngineCase& engineCase)
{
    auto processor = std::make_unique<KestrovaDelayAudioProcessor>();
    // Two channels take the stereo set; any other count takes that many discrete channels.
    const auto channels = engineCase.channels == 2 ? juce::AudioChannelSet::stereo()
                                                   : juce::AudioChannelSet::discreteChannels (engineCase.channels);
    auto layout = processor->getBusesLayout();
    layout.inputBuses.getReference (0) = channels;
    layout.outputBuses.getReference (0) = channels;
    // The layout is set before prepareToPlay, so prepare runs with the case's channel count.
    processor->setBusesLayout (layout);

    // The tap count is given as a plain value; setParameter converts it to the 0..1 range.
    setParameter (*processor, ids::NUM_TAPS, (float) engineCase.taps);
    for (const auto& [id, value] : engineCase.parameters)
        setParameter (*processor, id, value);
    for (const auto& [id, value] : engineCase.pedalParameters)
        setPedalParameter (processor->parameterTree, id, value);
    // A zero tapSemitones leaves every tap's pitch as it starts.
    if (! juce::exactlyEqual (engineCase.tapSemitones, 0.0f))
        for (int t = 0; t < engineCase.taps; ++t)
            setParameter (*processor, ids::tapPitch (t), engineCase.tapSemitones);

    processor->prepareToPlay (sampleRate, blockSize);

    processor->editMatrix ([&] (ombrel::MatrixRows& rows)
    {
        for (int t = 0; t < engineCase.taps; ++t)
            for (int c = 0; c < engineCase.padsPerTap; ++c)
            {
                // Rows are channels and columns taps, so each of the first padsPerTap channels
                // sounds on every tap with its pad set normal; stereo8Tap turns on 2 x 8 = 16
                // pads.
                rows[(size_t) c][(size_t) t] = 1.0f;
                processor->padStates[c][t] = ombrel::padNormal;
            }
    });

    return processor;
}

juce::AudioBuffer<float> makeNoiseBlock (int channels)
{
    juce::AudioBuffer<float> noise (channels, blockSize);
    // A fixed seed gives the same noise in every run and case; samples lie in [-0.25, 0.25).
    juce::Random random (1);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < blockSize; ++i)
            noise.setSample (c, i, random.nextFloat() * 0.5f - 0.25f);
    return noise;
}
}

namespace
{
using namespace ombrel::bench;

void runEngine (benchmark::State& state, const EngineCase& engineCase)
{
    const auto processor = makeEngine (engineCase);
    const auto noise = makeNoiseBlock (engineCase.channels);
    juce::AudioBuffer<float> buffer (engineCase.channels, blockSize);
    juce::MidiBuffer midi;
    auto processNoise = [&]
    {
        // Fresh noise goes in before each block, because processBlock leaves its output in the
        // same buffer.
        for (int c = 0; c < engineCase.channels; ++c)
            buffer.copyFrom (c, 0, noise, c, 0, blockSize);
        processor->processBlock (buffer, midi);
    };

    // Fill the memory first, so every tap and repeat reads sound rather than zeros.
    for (int block = 0; block < (int) (engineCase.warmUpSeconds * sampleRate / blockSize); ++block)
        processNoise();

    // One iteration is one block; DoNotOptimize keeps the output from being treated as unused.
    for (auto _ : state)
    {
        processNoise();
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    // Seconds of audio per second of run time: 1000 iterations are 1000 * 512 / 48000, about 10.67
    // s of audio, so taking 0.1 s gives an rtf of about 107.
    reportRealTimeFactor (state, sampleRate, blockSize);
}

void engineStereo8Tap (benchmark::State& state)
{
    runEngine (state, stereo8Tap());
}

void engineStereo8TapPlain (benchmark::State& state)
{
    runEngine (state, stereo8TapPlain());
}

void engine16Channel24TapFull (benchmark::State& state)
{
    runEngine (state, full16Channel24Tap());
}

/** A plain 16-channel delay with every tone and dynamics stage in: gate, EQ and de-esser on what
    enters the delay, both output filters at 96 dB/oct, the compressor (at its default Link All)
    and the limiter. */
void stripDynamics16Channel (benchmark::State& state)
{
    // A single tap fed by all 16 channels, so the timing is mostly the strip and dynamics stages.
    runEngine (state, { 16, 1, 16,
                        { { ids::CHSTRIP_BYPASS, 0.0f }, { ids::GATE_THRESHOLD, -30.0f },
                          { ids::EQ_B1_GAIN, 4.0f }, { ids::EQ_B2_GAIN, -3.0f },
                          { ids::EQ_B3_GAIN, 2.0f }, { ids::EQ_B4_GAIN, 5.0f },
                          { ids::HPF_HZ, 80.0f }, { ids::HPF_SLOPE, 4.0f },
                          { ids::LPF_HZ, 12000.0f }, { ids::LPF_SLOPE, 4.0f },
                          { ids::QUORVEX_THRESH_DB, -24.0f }, { ids::SALVINE_ENABLE, 1.0f } } });
}

void engine16ChannelAllModulation (benchmark::State& state)
{
    // The positional fields after the parameters are no tap pitch, ten seconds of warm-up, and the
    // pedal controls by name, which makeEngine sets only where the tree has them.
    runEngine (state, { 16, 24, 16,
                        { { ids::MOD_DEPTH_PC, 60.0f }, { ids::VIB_DEPTH_PC, 60.0f }, { ids::CHORUS_DEPTH_PC, 60.0f },
                          { ids::TREM_DEPTH_PC, 60.0f } },
                        0.0f, 10.0,
                        { { "MOD_SPREAD_PC", 60.0f }, { "MOD_WAVE", 1.0f }, { "VIB_SPREAD_PC", 60.0f },
                          { "TREM_SPREAD_PC", 60.0f } } });
}

void engine16Channel8TapGroups (benchmark::State& state)
{
    // Four channel groups stepping back and forth with glide: the per-sample gain of every channel.
    EngineCase groups { 16, 8, 16, { { ids::QVLD_GATE_COUNT, 3.0f }, { ids::QVLD_RETRACE_CYCLE, 1.0f },
                                     { ids::QVLD_GLIDE, 50.0f }, { ids::FEEDBACK, 0.5f } } };
    // c % 4 + 1 deals the groups out in turn: channels 0, 4, 8 and 12 go to group 1, and 3, 7, 11
    // and 15 to group 4.
    for (int c = 0; c < 16; ++c)
        groups.parameters.emplace_back (ids::channelGroup (c), (float) (c % 4 + 1));

    runEngine (state, groups);
}

/** All 384 pads of a 16 x 24 matrix sounding a fifth up, taps 40 ms apart. */
void pitchedMatrix (benchmark::State& state, float quality)
{
    // Every tap is set 7 semitones up, and 1.5 s of warm-up replaces the default ten.
    runEngine (state, { 16, 24, 16, { { ids::TIME_MODE, 0.0f }, { ids::DELAY_MS, 40.0f }, { ids::PITCH_QUALITY, quality } },
                        7.0f, 1.5 });
}
}

// Microsecond units for the block-sized cases; the pitch cases below report in milliseconds.
BENCHMARK (engineStereo8Tap)->Name (caseName ("engine_stereo_8tap"))->Unit (benchmark::kMicrosecond);
BENCHMARK (engineStereo8TapPlain)->Name (caseName ("engine_stereo_8tap_plain"))->Unit (benchmark::kMicrosecond);
BENCHMARK (engine16Channel24TapFull)->Name (caseName ("engine_16ch_24tap_full"))->Unit (benchmark::kMicrosecond);
// BENCHMARK_CAPTURE passes pitch quality 0, 1 and 2 to pitchedMatrix, one case each.
BENCHMARK_CAPTURE (pitchedMatrix, loq, 0.0f)->Name (caseName ("pitch_loq_384"))->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (pitchedMatrix, midq, 1.0f)->Name (caseName ("pitch_midq_384"))->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (pitchedMatrix, hiq, 2.0f)->Name (caseName ("pitch_hiq_384"))->Unit (benchmark::kMillisecond);
BENCHMARK (stripDynamics16Channel)->Name (caseName ("strip_dyn_16ch"))->Unit (benchmark::kMicrosecond);
BENCHMARK (engine16ChannelAllModulation)->Name (caseName ("mod_all_16ch"))->Unit (benchmark::kMicrosecond);
BENCHMARK (engine16Channel8TapGroups)->Name (caseName ("engine_16ch_8tap_groups"))->Unit (benchmark::kMicrosecond);
