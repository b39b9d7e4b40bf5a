#include <gtest/gtest.h>

#include "processor/ModulationStage.h"
#include "processor/PluginProcessor.h"
#include "tests/processor/EngineTestHarness.h"
#include "tests/processor/ModulationTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

// The AAX revision's engine: mod, vibrato and tremolo from one amount each, sine waves taken once
// per sample for every channel alike, a 20 ms ring for the mod and vibrato lines, and pad offsets
// in milliseconds only.

namespace ombrel
{
namespace
{
struct Stage
{
    explicit Stage (double rate, const ModulationControls& controls, int channels = 2)
        : sampleRate (rate)
    {
        modulation.prepare (rate, controls);
        modulation.ensureLines (channels);
        modulation.beginBlock (controls, channels, 120.0);
    }

    std::vector<double> render (int frames, const std::function<double (int frame)>& perFrame)
    {
        return test::renderFrames (modulation, frames, perFrame);
    }

    /** The mod line's delay at each sample, read back from a ramp (a linear read of a ramp gives
        the ramp's value at the delayed position). */
    std::vector<double> modLineDelays (int frames)
    {
        auto t = 0.0f;
        return render (frames, [&] (int n)
        {
            const auto y = modulation.modLine (0, n, t);
            return (double) (t++ - y);
        });
    }

    double sampleRate;
    KestrovaDelayAudioProcessor processor;
    ModulationStage modulation { processor.parameterTree };
};

ModulationControls controlsWith (float modPc, float vibPc, float tremPc)
{
    ModulationControls c;
    c.musicalTimeMode = false;
    c.modDepthPc = modPc;
    c.modRate = 0.7f;   // about 15.6 Hz
    c.vibDepthPc = vibPc;
    c.tremDepthPc = tremPc;
    return c;
}
}

TEST (AaxModulation, TheModLineSwingsAboutTheCentreOfItsTwentyMillisecondRing)
{
    // At full depth the read moves fs x 0.01 samples either side of half the ring: from the newest
    // sample to the oldest.
    for (const auto rate : { 44100.0, 48000.0 })
    {
        Stage stage (rate, controlsWith (100.0f, 0.0f, 0.0f));
        const auto delays = stage.modLineDelays (9000);
        const auto [lowest, highest] = std::minmax_element (delays.begin() + 1000, delays.end());
        const auto ring = std::ceil (rate * 0.02);

        EXPECT_LT (*lowest, 1.0) << rate;
        EXPECT_GT (*highest, ring - 2.0) << rate;
        EXPECT_LT (*highest, ring) << rate;
    }
}

TEST (AaxModulation, TheVibratoLineReadsItsWholeEightMillisecondsBack)
{
    // llround (fs x 0.008) behind the write position, which the mod line has already moved past
    // the sample it wrote: 353 and 384 samples, an echo one sample earlier.
    const struct { double rate; int echoAt; } cases[] = { { 44100.0, 352 }, { 48000.0, 383 } };

    for (const auto& c : cases)
    {
        Stage stage (c.rate, controlsWith (0.0f, 1.0e-4f, 0.0f));
        auto n0 = 0;
        const auto out = stage.render (600, [&] (int n)
        {
            const auto x = stage.modulation.modLine (0, n, n0++ == 0 ? 1.0f : 0.0f);
            return (double) stage.modulation.vibratoLine (0, n, x);
        });

        EXPECT_NEAR (out[(size_t) c.echoAt], 1.0, 1.0e-3) << c.rate;
        EXPECT_NEAR (std::accumulate (out.begin(), out.end(), 0.0), 1.0, 1.0e-3) << c.rate;
    }
}

TEST (AaxModulation, EffectsAtZeroPassTheSignalAndMoveNoRead)
{
    Stage stage (48000.0, controlsWith (0.0f, 0.0f, 0.0f));
    auto x = 0.25f;
    const auto passed = stage.render (1000, [&] (int n)
    {
        x = -x;
        const auto line = stage.modulation.vibratoLine (0, n, stage.modulation.modLine (0, n, x));
        return (double) (line - x) + stage.modulation.readOffset (0, n);
    });

    EXPECT_TRUE (std::all_of (passed.begin(), passed.end(), [] (double d) { return juce::exactlyEqual (d, 0.0); }));
    EXPECT_FALSE (stage.modulation.needsPerSampleClock());
    EXPECT_FALSE (stage.modulation.tremoloOn());

    const auto phase = stage.modulation.getTremoloPhase();
    stage.modulation.skipBlock (4800);
    EXPECT_DOUBLE_EQ (stage.modulation.getTremoloPhase(), phase) << "the tremolo clock stands while it is off";
}

TEST (AaxModulation, EveryChannelIsModulatedAlike)
{
    Stage stage (48000.0, controlsWith (100.0f, 100.0f, 100.0f), 8);
    const auto differences = stage.render (4000, [&] (int n)
    {
        auto d = 0.0;
        for (int c = 1; c < 8; ++c)
            d += std::abs (stage.modulation.readOffset (c, n) - stage.modulation.readOffset (0, n))
               + std::abs (stage.modulation.tremoloGain (c, n) - stage.modulation.tremoloGain (0, n));
        return d;
    });

    EXPECT_TRUE (std::all_of (differences.begin(), differences.end(),
                              [] (double d) { return juce::exactlyEqual (d, 0.0); }));
}

TEST (AaxModulation, FullTremoloFallsToSilenceAndRisesToUnityEachPeriod)
{
    auto controls = controlsWith (0.0f, 0.0f, 100.0f);
    controls.tremRate = 1.0f;   // 20 Hz: 2400 samples a period
    Stage stage (48000.0, controls);
    const auto gains = stage.render (2400, [&] (int n) { return (double) stage.modulation.tremoloGain (0, n); });

    EXPECT_NEAR (gains.front(), 0.5, 1.0e-6) << "the first gain comes from the phase before it moves";
    EXPECT_NEAR (*std::min_element (gains.begin(), gains.end()), 0.0, 1.0e-4);
    EXPECT_NEAR (*std::max_element (gains.begin(), gains.end()), 1.0, 1.0e-4);
    EXPECT_NEAR (gains[600], 1.0, 1.0e-4) << "a quarter period on";
    EXPECT_NEAR (gains[1800], 0.0, 1.0e-4) << "three quarters on";
}

TEST (AaxModulation, AtFiftyHertzTheRingIsOneSampleAndTheLinesPassTheSignal)
{
    Stage stage (50.0, controlsWith (100.0f, 100.0f, 0.0f));
    auto x = 0.5f;
    const auto passed = stage.render (200, [&] (int n)
    {
        x = -x * 0.9f;
        return (double) (stage.modulation.vibratoLine (0, n, stage.modulation.modLine (0, n, x)) - x);
    });

    EXPECT_TRUE (std::all_of (passed.begin(), passed.end(), [] (double d) { return juce::exactlyEqual (d, 0.0); }));
}

//==================================================================================================
TEST (AaxEngine, PadOffsetsStayInMillisecondsAtAnyTempo)
{
    using ombrel::test::EngineHarness;

    // 12.5 ms at 48 kHz is 600 samples after the tap's own delay, in millisecond time and in
    // musical time at any tempo. Two taps, so that the first one's late echo stays inside the
    // pattern.
    const struct { float timeMode; float bpm; int tapDelay; } cases[] = {
        { 0.0f, 120.0f, 4800 },    // DELAY_MS 100
        { 1.0f, 120.0f, 6000 },    // "1/16" at 120 BPM: 125 ms
        { 1.0f, 60.0f, 12000 },    // "1/16" at 60 BPM: 250 ms
    };

    for (const auto& c : cases)
    {
        EngineHarness h (juce::AudioChannelSet::mono(), 48000.0, 512);
        h.set (ids::DELAY_MS, 100.0f);
        h.set (ids::NOTE_DIVISION, 4.0f);
        h.useManualTempo (c.bpm);
        h.set (ids::TIME_MODE, c.timeMode);
        h.set (ids::NUM_TAPS, 2.0f);
        h.setPad (0, 0);
        h.processor.setPadOffsetMs (0, 0, 12.5f);
        h.runMono (EngineHarness::impulse (1024, 1023, 0.0f));   // past the start-up crossfades

        const auto out = h.runMono (EngineHarness::impulse (c.tapDelay + 1200));
        const auto peak = std::max_element (out.begin(), out.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); });
        EXPECT_EQ ((int) std::distance (out.begin(), peak), c.tapDelay + 600) << "time mode " << c.timeMode << ", " << c.bpm << " BPM";
        EXPECT_NEAR (*peak, 1.0f, 1.0e-3f);
    }
}

TEST (AaxEngine, ModulatedEchoesAreTheSameOnEveryChannel)
{
    using ombrel::test::EngineHarness;

    EngineHarness h (juce::AudioChannelSet::stereo(), 48000.0, 256);
    h.set (ids::DELAY_MS, 50.0f);
    h.setPad (0, 0);
    h.setPad (0, 1);
    h.set (ids::MOD_DEPTH_PC, 100.0f);
    h.set (ids::VIB_DEPTH_PC, 60.0f);
    h.set (ids::TREM_DEPTH_PC, 50.0f);

    ombrel::test::Signal noise (9600);
    juce::Random random (7);
    for (auto& s : noise)
        s = random.nextFloat() - 0.5f;

    const auto out = h.runAll (noise);
    EXPECT_EQ (out[0], out[1]);
    EXPECT_GT (std::abs (out[0][5000]), 0.0f);
}
} // namespace ombrel
