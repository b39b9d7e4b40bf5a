/*
 * Checks the modulation stage (mod, vibrato and tremolo LFOs and their bypass lines) and the
 * chorus stage by driving them frame by frame at 48 kHz and measuring the series they produce. LFO
 * rates are measured from upward crossings of the mid-range, swings and centres from min and max
 * after a settling skip, and channel spreads from the offsets between channels' first crossings.
 * Stages owns one processor whose parameter tree both stages read. Its start overloads keep the
 * order prepare, ensureLines, beginBlock that every per-sample call here relies on. Line delays
 * are read by feeding a ramp, so input minus output is the delay in samples.
 */
#include <gtest/gtest.h>

#include "processor/ModulationChorus.h"
#include "processor/ModulationStage.h"
#include "processor/PluginProcessor.h"
#include "tests/processor/ModulationTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <numbers>
#include <vector>

namespace ombrel
{
namespace
{
// Every expected delay below is in samples at this rate, for example 10 ms is 0.01 x 48000 = 480
// samples.
constexpr double fs = 48000.0;
constexpr double twoPi = 2.0 * std::numbers::pi;

// Gives fractional results without rounding, for example 0.5 ms is 24.0 and 200 ms is 9600.0.
double msToSamples (double ms) { return ms * 0.001 * fs; }

/** The stages read their parameters from a processor's tree; the tests mostly hand them plain
    controls instead. */
struct Stages
{
    // Declared before the two stages so that it is constructed first, since members are
    // initialised in declaration order and both stages take its parameterTree in their
    // initialisers.
    KestrovaDelayAudioProcessor processor;
    ModulationStage modulation { processor.parameterTree };
    ChorusStage chorus { processor.parameterTree };

    // Controls go both to prepare and to beginBlock; the tempo only matters where a tremolo or
    // vibrato rate is synced to a division.
    void start (const ModulationControls& controls, int channels, double bpm = 120.0)
    {
        modulation.prepare (fs, controls);
        modulation.ensureLines (channels);
        modulation.beginBlock (controls, channels, bpm);
    }

    // The chorus takes no controls at prepare and has no tempo; its controls arrive only through
    // beginBlock.
    void start (const ChorusControls& controls, int channels)
    {
        chorus.prepare (fs);
        chorus.ensureLines (channels);
        chorus.beginBlock (controls, channels);
    }
};

// Truncates the duration to whole frames, so 0.25 s gives 12000 frames and 0.013 s gives 624, and
// returns one value per frame from perFrame.
template <typename Stage>
std::vector<double> render (Stage& stage, double seconds, const std::function<double (int frame)>& perFrame)
{
    return test::renderFrames (stage, (int) (seconds * fs), perFrame);
}

// Per-frame tap read offset for one channel, with the clock advanced by the shared render loop.
std::vector<double> readOffsets (ModulationStage& stage, int channel, double seconds)
{
    return render (stage, seconds, [&] (int n) { return stage.readOffset (channel, n); });
}

// Widens the float gain to double so the same range and crossing helpers work on every series.
std::vector<double> tremoloGains (ModulationStage& stage, int channel, double seconds)
{
    return render (stage, seconds, [&] (int n) { return (double) stage.tremoloGain (channel, n); });
}

/** The chorus line's delay in samples at each sample, from a ramp: a linear read of a ramp gives
    back the ramp's value at exactly the delayed position. */
std::vector<double> chorusDelays (ChorusStage& stage, int channel, double seconds)
{
    // The ramp starts at 0 and rises by 1 per frame, so after n frames t equals n and t - y is the
    // delay; before the line has filled, the output is silence and the delay reads as t itself,
    // which is why callers skip the first samples.
    auto t = 0.0f;
    return render (stage, seconds, [&] (int n)
    {
        const auto y = stage.process (channel, n, t);
        const auto delay = (double) t - (double) y;
        t += 1.0f;
        return delay;
    });
}

// Low and high ends of a series, or of an expected delay range in samples.
struct Range
{
    double low, high;
};

// The skip drops settling samples from the front; it must leave at least one element, because both
// iterators dereferenced below would be end on an empty range.
Range rangeOf (const std::vector<double>& v, size_t skip = 0)
{
    const auto [lo, hi] = std::minmax_element (v.begin() + (std::ptrdiff_t) skip, v.end());
    return { *lo, *hi };
}

/** Times (in samples) where the series rises through the middle of its range. */
std::vector<double> upwardCrossings (const std::vector<double>& v)
{
    // The middle is taken from the whole series, settling samples included.
    const auto range = rangeOf (v);
    const auto mid = 0.5 * (range.low + range.high);
    std::vector<double> times;
    for (size_t i = 1; i < v.size(); ++i)
        if (v[i - 1] < mid && v[i] >= mid)
            times.push_back ((double) (i - 1) + (mid - v[i - 1]) / (v[i] - v[i - 1]));
    return times;
}

double measuredHz (const std::vector<double>& v)
{
    const auto times = upwardCrossings (v);
    // Fewer than two crossings give 0 Hz, which then fails any expectation above zero.
    if (times.size() < 2)
        return 0.0;
    // Counts whole cycles between the first and last crossing: crossings at 0, 48000 and 96000
    // span 2 cycles in 96000 samples, giving 1 Hz.
    return (double) (times.size() - 1) * fs / (times.back() - times.front());
}

/** How far (radians, 0..2 pi) the series leads the reference, at the reference's rate. */
double phaseLead (const std::vector<double>& series, const std::vector<double>& reference)
{
    const auto period = fs / measuredHz (reference);
    // Positive when the series crosses before the reference, so an earlier series leads.
    const auto lag = upwardCrossings (reference).front() - upwardCrossings (series).front();
    // fmod keeps the sign of its argument, so adding ten periods first keeps lags down to minus
    // ten periods positive: with a period of 80000 and a lag of -20000, fmod(780000, 80000) =
    // 60000, which gives 0.75 x 2 pi.
    return twoPi * (std::fmod (lag + 10.0 * period, period) / period);
}

double angleDistance (double a, double b)
{
    // Shortest way round the circle: 0.1 and 2 pi - 0.1 are 0.2 apart, not 2 pi - 0.2.
    const auto d = std::fmod (std::abs (a - b), twoPi);
    return std::min (d, twoPi - d);
}
}

//==================================================================================================
TEST (ModulationStage, ControlsComeFromTheirOwnParameters)
{
    // Every control gets a distinct value so that a field read from the wrong parameter shows up
    // as a mismatch.
    Stages stages;
    auto& tree = stages.processor.parameterTree;

    struct Case { const char* id; float value; std::function<float (const ModulationControls&)> field; };
    const Case cases[] = {
        { ids::MOD_DEPTH_PC, 12.0f, [] (auto& c) { return c.modDepthPc; } },
        { ids::MOD_FX_DEPTH_PC, 34.0f, [] (auto& c) { return c.modFxDepthPc; } },
        { ids::MOD_SPREAD_PC, 56.0f, [] (auto& c) { return c.modSpreadPc; } },
        { ids::MOD_CENTRE_DELAY_MS, 7.0f, [] (auto& c) { return c.modCentreDelayMs; } },
        { ids::MOD_WAVE, 1.0f, [] (auto& c) { return (float) c.modWave; } },
        { ids::MOD_RATE_HZ, 0.25f, [] (auto& c) { return c.modRate; } },
        { ids::TREM_DEPTH_PC, 21.0f, [] (auto& c) { return c.tremDepthPc; } },
        { ids::TREM_FX_DEPTH_PC, 43.0f, [] (auto& c) { return c.tremFxDepthPc; } },
        { ids::TREM_SPREAD_PC, 65.0f, [] (auto& c) { return c.tremSpreadPc; } },
        { ids::TREM_FLOOR_PC, 87.0f, [] (auto& c) { return c.tremFloorPc; } },
        { ids::TREM_WAVE, 1.0f, [] (auto& c) { return (float) c.tremWave; } },
        { ids::TREM_RATE_HZ, 0.125f, [] (auto& c) { return c.tremRate; } },
        { ids::TREM_DIV, 17.0f, [] (auto& c) { return (float) c.tremDivision; } },
        { ids::TREM_ALT_CLOCK, 1.0f, [] (auto& c) { return c.tremAltClock ? 1.0f : 0.0f; } },
        { ids::VIB_DEPTH_PC, 13.0f, [] (auto& c) { return c.vibDepthPc; } },
        { ids::VIB_FX_DEPTH_PC, 24.0f, [] (auto& c) { return c.vibFxDepthPc; } },
        { ids::VIB_SPREAD_PC, 35.0f, [] (auto& c) { return c.vibSpreadPc; } },
        { ids::VIB_CENTRE_DELAY_MS, 4.0f, [] (auto& c) { return c.vibCentreDelayMs; } },
        { ids::VIB_WAVE, 1.0f, [] (auto& c) { return (float) c.vibWave; } },
        { ids::VIB_RATE_HZ, 0.75f, [] (auto& c) { return c.vibRate; } },
        { ids::VIB_DIV, 11.0f, [] (auto& c) { return (float) c.vibDivision; } },
        { ids::VIB_ALT_CLOCK, 1.0f, [] (auto& c) { return c.vibAltClock ? 1.0f : 0.0f; } },
        { ids::TIME_MODE, 0.0f, [] (auto& c) { return c.musicalTimeMode ? 1.0f : 0.0f; } },
    };

    for (const auto& c : cases)
    {
        auto* parameter = tree.getParameter (c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        // Plain values go through convertTo0to1, and the 1e-4 tolerance below absorbs the
        // normalised round trip.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (c.value));
    }

    // readControls reads from the tree, not from any controls passed to start.
    const auto controls = stages.modulation.readControls();
    for (const auto& c : cases)
        EXPECT_NEAR (c.field (controls), c.value, 1e-4f) << c.id;

    struct ChorusCase { const char* id; float value; std::function<float (const ChorusControls&)> field; };
    const ChorusCase chorusCases[] = {
        { ids::CHORUS_DEPTH_PC, 31.0f, [] (auto& c) { return c.depthPc; } },
        { ids::CHORUS_RATE_HZ, 0.2f, [] (auto& c) { return c.rate; } },
        { ids::CHORUS_MOD_DEPTH_PC, 42.0f, [] (auto& c) { return c.modDepthPc; } },
        { ids::CHORUS_SPREAD_PC, 53.0f, [] (auto& c) { return c.spreadPc; } },
        { ids::CHORUS_DELAY_MS, 22.0f, [] (auto& c) { return c.delayMs; } },
        { ids::CHORUS_WAVE, 1.0f, [] (auto& c) { return (float) c.wave; } },
    };

    for (const auto& c : chorusCases)
    {
        auto* parameter = tree.getParameter (c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (c.value));
    }

    // The chorus reads the same tree, so its parameters must not collide with the modulation
    // stage's.
    const auto chorusControls = stages.chorus.readControls();
    for (const auto& c : chorusCases)
        EXPECT_NEAR (c.field (chorusControls), c.value, 1e-4f) << c.id;
}

//==================================================================================================
TEST (ModulationStage, LfoRatesFollowTheirLaws)
{
    enum Effect { mod, vibrato, tremolo };
    struct Case
    {
        Effect effect;
        float rate;
        double seconds;
        double expectedHz;
    };

    // A rate control of 0 gives 0.1 Hz for every effect, and 1 gives 20 Hz for vibrato and tremolo
    // but 6500 Hz for mod; vibrato at 0.5 gives the geometric mean of 0.1 and 20, sqrt(2).
    // Durations are chosen to hold at least two upward crossings, for example 21 s at 0.1 Hz spans
    // 2.1 cycles.
    const Case cases[] = {
        { mod, 0.0f, 21.0, 0.1 },
        { mod, 0.36f, 7.0, 0.3224628 },
        { mod, 1.0f, 0.5, 6500.0 },
        { vibrato, 0.0f, 21.0, 0.1 },
        { vibrato, 0.5f, 3.0, 1.4142136 },
        { vibrato, 1.0f, 1.0, 20.0 },
        { tremolo, 0.0f, 21.0, 0.1 },
        { tremolo, 0.5f, 5.0, 0.4579282 },
        { tremolo, 0.925062239f, 1.0, 10.0 },
        { tremolo, 1.0f, 1.0, 20.0 },
    };

    // Each case on a stage of its own, then all on one stage, forth and back: a rate is worked
    // out again only when its control moves, and every move must reach the clock.
    auto shared = std::make_unique<Stages>();
    // The shared run plays the cases forward and then backward, so each rate is reached from a
    // different previous one; the last case appears twice in a row, which checks that an unchanged
    // control keeps its rate.
    std::vector<Case> order (std::begin (cases), std::end (cases));
    order.insert (order.end(), std::rbegin (cases), std::rend (cases));
    // The first ten passes use cases on fresh stages, and the next twenty use order on the shared
    // stage.
    for (size_t i = 0; i < order.size() + std::size (cases); ++i)
    {
        const auto ownStage = i < std::size (cases);
        const auto& c = ownStage ? cases[i] : order[i - std::size (cases)];

        // Free-running rates: millisecond time mode with the ALT clocks off.
        ModulationControls controls;
        // Millisecond mode leaves the rates free-running, so no tempo enters them.
        controls.musicalTimeMode = false;
        if (c.effect == mod)
        {
            controls.modDepthPc = 1.0f;   // a small swing keeps the audio-rate case smooth
            controls.modRate = c.rate;
        }
        else if (c.effect == vibrato)
        {
            controls.vibDepthPc = 100.0f;
            controls.vibRate = c.rate;
        }
        else
        {
            controls.tremDepthPc = 100.0f;
            controls.tremRate = c.rate;
        }

        // Null on shared passes; on own passes the fresh stage lives only for this iteration.
        const auto own = ownStage ? std::make_unique<Stages>() : nullptr;
        auto& stages = ownStage ? *own : *shared;
        stages.start (controls, 2);
        const auto series = c.effect == tremolo ? tremoloGains (stages.modulation, 0, c.seconds)
                                                : readOffsets (stages.modulation, 0, c.seconds);
        // Allows 0.2 percent, for example 0.02 Hz at 10 Hz.
        EXPECT_NEAR (measuredHz (series), c.expectedHz, c.expectedHz * 0.002)
            << "effect " << c.effect << ", rate " << c.rate << (ownStage ? "" : ", shared stage");
    }
}

TEST (ModulationStage, SyncedRatesFollowTheTempoDivision)
{
    struct Case
    {
        bool vibrato;
        bool musical;
        bool altClock;
        int division;
        double bpm;
        double expectedHz;
    };

    // Synced rates follow the tempo, for example a quarter note at 120 BPM lasts 0.5 s and so
    // gives 2 Hz. Where a case says free rate, the rate control is left at its default.
    const Case cases[] = {
        { false, true, false, 13, 120.0, 2.0 },       // "1/4"
        { false, true, false, 17, 120.0, 0.75 },      // "1 BarT"
        { false, true, false, 0, 60.0, 24.0 },        // "1/64T"
        { false, false, true, 18, 120.0, 2.0 / 3.0 }, // "1/2D" through the ALT clock
        { false, true, true, 13, 120.0, 10.0 },       // ALT clock in musical mode: free rate
        { false, false, false, 13, 120.0, 10.0 },     // milliseconds mode: free rate
        { true, false, true, 10, 120.0, 4.0 },        // "1/8" through the ALT clock
        { true, true, false, 19, 90.0, 0.375 },       // "1 Bar"
        { true, true, true, 19, 90.0, 13.446088 },    // free rate
    };

    for (const auto& c : cases)
    {
        ModulationControls controls;
        controls.musicalTimeMode = c.musical;
        if (c.vibrato)
        {
            controls.vibDepthPc = 100.0f;
            controls.vibDivision = c.division;
            controls.vibAltClock = c.altClock;
        }
        else
        {
            controls.tremDepthPc = 100.0f;
            controls.tremDivision = c.division;
            controls.tremAltClock = c.altClock;
        }

        Stages stages;
        stages.start (controls, 2, c.bpm);
        // At least one second and three periods, for example 8 s at 0.375 Hz.
        const auto seconds = std::max (1.0, 3.0 / c.expectedHz);
        const auto series = c.vibrato ? readOffsets (stages.modulation, 0, seconds) : tremoloGains (stages.modulation, 0, seconds);
        EXPECT_NEAR (measuredHz (series), c.expectedHz, c.expectedHz * 0.002)
            << (c.vibrato ? "vibrato" : "tremolo") << ", division " << c.division << ", alt " << c.altClock;
    }
}

//==================================================================================================
TEST (ModulationStage, TremoloGainSwingsBetweenItsFloorAndUnity)
{
    struct Case
    {
        float mix, depth, floor;
        double low, high;
    };

    // The low end follows 1 - mix x depth x (1 - floor) in fractions, for example 100, 50 and 20
    // percent give 1 - 1 x 0.5 x 0.8 = 0.6, and the high end stays at unity.
    const Case cases[] = {
        { 100.0f, 100.0f, 0.0f, 0.0, 1.0 },
        { 50.0f, 100.0f, 0.0f, 0.5, 1.0 },
        { 100.0f, 50.0f, 20.0f, 0.6, 1.0 },
        { 100.0f, 100.0f, 75.0f, 0.75, 1.0 },
        { 100.0f, 100.0f, 100.0f, 1.0, 1.0 },
        { 0.0f, 100.0f, 0.0f, 1.0, 1.0 },
    };

    // Both waves must reach the same extremes, so neither may overshoot or fall short of the
    // floor.
    for (const auto wave : { dsp::lfoSine, dsp::lfoTriangle })
        for (const auto& c : cases)
        {
            ModulationControls controls;
            controls.tremDepthPc = c.mix;
            controls.tremFxDepthPc = c.depth;
            controls.tremFloorPc = c.floor;
            controls.tremWave = wave;
            controls.musicalTimeMode = false;

            Stages stages;
            stages.start (controls, 1);
            const auto range = rangeOf (tremoloGains (stages.modulation, 0, 0.25));
            EXPECT_NEAR (range.low, c.low, 5e-4) << "mix " << c.mix << ", depth " << c.depth << ", floor " << c.floor;
            EXPECT_NEAR (range.high, c.high, 5e-4) << "mix " << c.mix << ", depth " << c.depth << ", floor " << c.floor;
        }
}

TEST (ModulationStage, TremoloWithoutDepthHoldsItsPhaseAndResumesFromIt)
{
    ModulationControls controls;
    controls.tremDepthPc = 100.0f;
    controls.musicalTimeMode = false;

    Stages stages;
    stages.start (controls, 1);
    // Running 624 frames moves the tremolo phase away from zero, so that holding it can be told
    // apart from a reset.
    render (stages.modulation, 0.013, [] (int) { return 0.0; });
    const auto held = stages.modulation.getTremoloPhase();
    ASSERT_GT (held, 0.0);

    // Zero depth turns the tremolo off: gains stay at exactly 1, and the phase must stay where it
    // was.
    controls.tremFxDepthPc = 0.0f;
    stages.modulation.beginBlock (controls, 1, 120.0);
    EXPECT_FALSE (stages.modulation.tremoloOn());
    const auto gains = tremoloGains (stages.modulation, 0, 0.1);
    EXPECT_EQ (rangeOf (gains).low, 1.0);
    EXPECT_EQ (stages.modulation.getTremoloPhase(), held);

    controls.tremFxDepthPc = 100.0f;
    stages.modulation.beginBlock (controls, 1, 120.0);
    // One advance on resuming must add exactly one step at the default free rate, 2 pi x 10 /
    // 48000, about 0.0013 rad, from the held phase, not from zero.
    stages.modulation.advance (0);
    const auto tenHzStep = twoPi * 10.0 / fs;
    EXPECT_NEAR (stages.modulation.getTremoloPhase(), held + tenHzStep, 1e-9);
}

//==================================================================================================
TEST (ModulationStage, ReadOffsetSwingsAndCentresTheEcho)
{
    // Offsets move a tap read toward the present: the LFOs swing the echo by up to 10 ms x mod
    // amount and 8 ms x vibrato amount, and each centre shortens it.
    struct Case
    {
        float modMix, modDepth, modCentreMs;
        float vibMix, vibDepth, vibCentreMs;
        double swingMs, centreMs;
    };

    // Mix and depth multiply, so 40 percent of a 10 ms swing is 4 ms, or 192 samples. Centres add
    // even at zero mix, as the last case shows with 3 + 30 = 33 ms.
    const Case cases[] = {
        { 100.0f, 100.0f, 0.0f, 0.0f, 100.0f, 0.0f, 10.0, 0.0 },
        { 100.0f, 50.0f, 0.0f, 0.0f, 100.0f, 0.0f, 5.0, 0.0 },
        { 40.0f, 100.0f, 12.0f, 0.0f, 100.0f, 0.0f, 4.0, 12.0 },
        { 0.0f, 100.0f, 0.0f, 100.0f, 100.0f, 0.0f, 8.0, 0.0 },
        { 0.0f, 100.0f, 0.0f, 50.0f, 100.0f, 0.0f, 4.0, 0.0 },
        { 0.0f, 100.0f, 0.0f, 100.0f, 25.0f, 5.0f, 2.0, 5.0 },
        { 0.0f, 100.0f, 3.0f, 0.0f, 100.0f, 30.0f, 0.0, 33.0 },
    };

    for (const auto wave : { dsp::lfoSine, dsp::lfoTriangle })
        for (const auto& c : cases)
        {
            ModulationControls controls;
            controls.modDepthPc = c.modMix;
            controls.modFxDepthPc = c.modDepth;
            controls.modCentreDelayMs = c.modCentreMs;
            controls.modRate = 0.5f;
            controls.modWave = wave;
            controls.vibDepthPc = c.vibMix;
            controls.vibFxDepthPc = c.vibDepth;
            controls.vibCentreDelayMs = c.vibCentreMs;
            controls.vibRate = 0.5f;
            controls.vibWave = wave;
            controls.musicalTimeMode = false;

            Stages stages;
            stages.start (controls, 1);
            const auto offsets = readOffsets (stages.modulation, 0, 2.0);
            // The mod amount starts from the mix and glides to mix x depth within a few 10 ms.
            const auto range = rangeOf (offsets, (size_t) msToSamples (200.0));
            // Half the peak-to-peak distance is the swing and the midpoint is the centre, both
            // checked to within half a sample.
            const auto swing = 0.5 * (range.high - range.low);
            const auto centre = 0.5 * (range.high + range.low);

            EXPECT_NEAR (swing, msToSamples (c.swingMs), 0.5) << "case " << (&c - cases) << ", wave " << wave;
            EXPECT_NEAR (centre, msToSamples (c.centreMs), 0.5) << "case " << (&c - cases) << ", wave " << wave;
            EXPECT_TRUE (stages.modulation.readOffsetsOn());
            // The deepest offset reached must never go further back than the stage reports, so
            // that longestReadOffsetBack can bound how far back a read may go.
            EXPECT_GE (range.low, -stages.modulation.longestReadOffsetBack() - 1e-9);
        }
}

TEST (ModulationStage, ReadOffsetsAreOffAtTheDefaultsAndAfterTheModGlidesOut)
{
    Stages stages;
    ModulationControls controls;
    stages.start (controls, 2);
    EXPECT_FALSE (stages.modulation.readOffsetsOn());
    // At default controls the stage reports no read offsets and needs no room behind a tap.
    EXPECT_EQ (stages.modulation.longestReadOffsetBack(), 0.0);

    controls.modDepthPc = 100.0f;
    stages.modulation.beginBlock (controls, 2, 120.0);
    render (stages.modulation, 0.1, [] (int) { return 0.0; });
    EXPECT_TRUE (stages.modulation.readOffsetsOn());
    // After 0.1 s, ten time constants, the reported depth equals the full 10 ms swing of 480
    // samples.
    EXPECT_DOUBLE_EQ (stages.modulation.longestReadOffsetBack(), msToSamples (10.0));

    controls.modDepthPc = 0.0f;
    stages.modulation.beginBlock (controls, 2, 120.0);
    EXPECT_TRUE (stages.modulation.readOffsetsOn());   // still gliding out
    render (stages.modulation, 0.5, [] (int) { return 0.0; });
    // The state is looked at again only at a block start, so a new beginBlock is needed after the
    // glide has ended.
    stages.modulation.beginBlock (controls, 2, 120.0);
    EXPECT_FALSE (stages.modulation.readOffsetsOn());
    EXPECT_EQ (stages.modulation.readOffset (1, 0), 0.0);
}

TEST (ModulationStage, ModAmountGlidesWithATenMillisecondTimeConstant)
{
    ModulationControls controls;
    Stages stages;
    stages.start (controls, 1);
    ASSERT_EQ (stages.modulation.getModAmount(), 0.0);

    controls.modDepthPc = 100.0f;
    stages.modulation.beginBlock (controls, 1, 120.0);
    render (stages.modulation, 0.01, [] (int) { return 0.0; });
    // 480 samples is one 10 ms time constant, so the amount rises from 0 to 1 - e^-1, about 0.632
    // of the way to 1.
    EXPECT_NEAR (stages.modulation.getModAmount(), 1.0 - std::exp (-1.0), 1e-3);
}

TEST (ModulationStage, IdleBlocksSkipTheSampleClockWithoutLosingTheLfoPhases)
{
    ModulationControls idle;
    idle.musicalTimeMode = false;
    idle.modRate = 0.8f;
    auto active = idle;
    active.modDepthPc = 100.0f;
    active.vibDepthPc = 100.0f;

    Stages sampled, skipped;
    sampled.start (active, 1);
    skipped.start (active, 1);

    // Both glide the mod out in short runs, so the later frames still hold full amounts.
    for (auto* stages : { &sampled, &skipped })
    {
        render (stages->modulation, 0.05, [] (int) { return 0.0; });
        stages->modulation.beginBlock (idle, 1, 120.0);
        // 2400 runs of ten frames give 24000 frames, or 0.5 s, fifty time constants of glide.
        for (int run = 0; run < 2400; ++run)
            for (int n = 0; n < 10; ++n)
                stages->modulation.advance (n);
    }

    // Twenty blocks of 512 frames each: one stage clocks every sample, and the other skips whole
    // blocks, which must leave it in the same state.
    for (int block = 0; block < 20; ++block)
    {
        sampled.modulation.beginBlock (idle, 1, 120.0);
        render (sampled.modulation, 512.0 / fs, [] (int) { return 0.0; });

        skipped.modulation.beginBlock (idle, 1, 120.0);
        ASSERT_FALSE (skipped.modulation.needsPerSampleClock());
        skipped.modulation.skipBlock (512);
        // While idle, the mod line must return every input unchanged across all frames of a block,
        // checked here with a small ramp.
        for (int n = 0; n < ModulationStage::maxFrames; ++n)
            ASSERT_EQ (skipped.modulation.modLine (0, n, 0.01f * (float) n), 0.01f * (float) n);
    }

    sampled.modulation.beginBlock (active, 1, 120.0);
    skipped.modulation.beginBlock (active, 1, 120.0);
    EXPECT_TRUE (skipped.modulation.needsPerSampleClock());
    const auto expected = readOffsets (sampled.modulation, 0, 0.5);
    const auto actual = readOffsets (skipped.modulation, 0, 0.5);
    // Every 97th sample of the 24000 compared checks that the phases of both LFOs came through the
    // skipped blocks in step.
    for (size_t i = 0; i < expected.size(); i += 97)
        ASSERT_NEAR (actual[i], expected[i], 1e-6) << i;
}

//==================================================================================================
TEST (ModulationStage, SpreadSpacesTheChannelsAroundTheCycle)
{
    enum Effect { mod, vibrato, tremolo, chorusEffect };
    struct Case
    {
        Effect effect;
        int channels;
        float spreadPc;
    };

    // The expected lead of a channel is spread / 100 x 2 pi x channel / channels, for example
    // channel 2 of 6 at full spread leads by 2 pi / 3, and channel 1 of 4 at 50 percent by pi / 4;
    // zero spread keeps all channels in phase.
    const Case cases[] = {
        { mod, 2, 100.0f }, { mod, 6, 100.0f }, { vibrato, 2, 100.0f }, { vibrato, 6, 100.0f },
        { tremolo, 2, 100.0f }, { tremolo, 6, 100.0f }, { tremolo, 4, 50.0f }, { chorusEffect, 2, 100.0f },
        { chorusEffect, 6, 100.0f }, { mod, 3, 0.0f },
    };

    for (const auto& c : cases)
    {
        Stages stages;
        std::vector<std::vector<double>> series ((size_t) c.channels);

        if (c.effect == chorusEffect)
        {
            ChorusControls controls;
            controls.depthPc = 100.0f;
            controls.rate = 0.6f;
            controls.spreadPc = c.spreadPc;
            stages.start (controls, c.channels);

            auto t = 0.0f;
            render (stages.chorus, 4.0, [&] (int n)
            {
                // Until the lines have filled, a read returns silence rather than the ramp.
                const auto filled = t >= (float) msToSamples (100.0);
                for (int channel = 0; channel < c.channels; ++channel)
                {
                    // Every channel gets the same ramp, so any difference between their delays
                    // comes from the LFO phase alone.
                    const auto delay = (double) t - (double) stages.chorus.process (channel, n, t);
                    if (filled)
                        series[(size_t) channel].push_back (delay);
                }
                t += 1.0f;
                return 0.0;
            });
        }
        else
        {
            ModulationControls controls;
            controls.musicalTimeMode = false;
            // Only the effect under test gets a mix, and each effect runs at its own rate, so a
            // series taken from the wrong LFO would show the wrong period.
            controls.modDepthPc = c.effect == mod ? 100.0f : 0.0f;
            controls.modSpreadPc = c.spreadPc;
            controls.modRate = 0.6f;
            controls.vibDepthPc = c.effect == vibrato ? 100.0f : 0.0f;
            controls.vibSpreadPc = c.spreadPc;
            controls.vibRate = 0.4f;
            controls.tremDepthPc = c.effect == tremolo ? 100.0f : 0.0f;
            controls.tremSpreadPc = c.spreadPc;
            controls.tremRate = 0.7f;
            stages.start (controls, c.channels);

            auto& stage = stages.modulation;
            render (stage, 2.5, [&] (int n)
            {
                for (int channel = 0; channel < c.channels; ++channel)
                    series[(size_t) channel].push_back (c.effect == tremolo ? (double) stage.tremoloGain (channel, n)
                                                                            : stage.readOffset (channel, n));
                return 0.0;
            });
        }

        for (int channel = 1; channel < c.channels; ++channel)
        {
            const auto expected = c.spreadPc / 100.0 * twoPi * channel / std::max (2, c.channels);
            // A tolerance of 0.005 rad, with leads compared around the circle so that values near
            // 0 and 2 pi match.
            EXPECT_LT (angleDistance (phaseLead (series[(size_t) channel], series[0]), expected), 0.005)
                << "effect " << c.effect << ", " << c.channels << " channels, channel " << channel;
        }
    }
}

//==================================================================================================
TEST (ModulationStage, BypassLinesDelayByTheirOwnLaws)
{
    // A ramp shows each line's delay directly: a linear read of a ramp returns the ramp at the
    // read position. Mod line: 10 ms + centre, swung by 10 ms x amount, clamped to one sample.
    // The mod line's output is blended in by its amount. Vibrato line: 8 ms + centre, swung by
    // 4 ms x amount, read one sample closer because the mod line has already moved past the
    // sample it wrote.
    struct Case
    {
        float modMix, modCentreMs, vibMix, vibCentreMs;
        Range expected;   // samples
    };

    // Worked through the laws above: 10 ms is 480 samples, swung by 480 to 0..960 and clamped to
    // 1. Adding a 6 ms centre gives 768 plus or minus 480. At 50 percent that swing halves to
    // 528..1008 and is then blended in by half, giving 264..504. The vibrato's 384 plus or minus
    // 192 samples, one closer, gives 191..575.
    const Case cases[] = {
        { 100.0f, 0.0f, 0.0f, 0.0f, { 1.0, 960.0 } },
        { 100.0f, 6.0f, 0.0f, 0.0f, { 288.0, 1248.0 } },
        { 50.0f, 6.0f, 0.0f, 0.0f, { 264.0, 504.0 } },      // blended in by the amount
        { 0.0f, 0.0f, 100.0f, 0.0f, { 191.0, 575.0 } },
        { 0.0f, 0.0f, 50.0f, 10.0f, { 767.0, 959.0 } },
        { 100.0f, 0.0f, 100.0f, 0.0f, { 191.0, 575.0 } },   // the vibrato reads what entered the mod line
    };

    for (const auto& c : cases)
    {
        ModulationControls controls;
        controls.musicalTimeMode = false;
        controls.modDepthPc = c.modMix;
        controls.modCentreDelayMs = c.modCentreMs;
        controls.modRate = 0.6f;
        controls.vibDepthPc = c.vibMix;
        controls.vibCentreDelayMs = c.vibCentreMs;
        controls.vibRate = 0.4f;

        Stages stages;
        stages.start (controls, 1);
        auto& stage = stages.modulation;
        auto t = 0.0f;
        const auto delays = render (stage, 3.0, [&] (int n)
        {
            // The mod line runs first on each frame, and the vibrato line reads from its output.
            const auto y = stage.vibratoLine (0, n, stage.modLine (0, n, t));
            const auto delay = (double) t - (double) y;
            t += 1.0f;
            return delay;
        });

        // Skips 200 ms, 9600 samples, so the mod amount has finished gliding before the range is
        // taken.
        const auto range = rangeOf (delays, (size_t) msToSamples (200.0));
        EXPECT_NEAR (range.low, c.expected.low, 0.2) << "case " << (&c - cases);
        EXPECT_NEAR (range.high, c.expected.high, 0.2) << "case " << (&c - cases);
    }
}

TEST (ModulationStage, BypassLinesWithoutAmountOrRingPassTheSignalThrough)
{
    ModulationControls controls;
    // Centres alone must not delay a line whose mix is zero, so these 20 ms values must leave the
    // input exact.
    controls.modCentreDelayMs = 20.0f;
    controls.vibCentreDelayMs = 20.0f;

    Stages stages;
    stages.start (controls, 1);
    auto& stage = stages.modulation;
    // A fixed seed makes the noise input the same on every run.
    juce::Random random (7);
    render (stage, 0.1, [&] (int n)
    {
        const auto x = random.nextFloat() * 2.0f - 1.0f;
        EXPECT_EQ (stage.vibratoLine (0, n, stage.modLine (0, n, x)), x);
        EXPECT_EQ (stage.modLine (1, n, x), x);   // no ring for a second channel
        return 0.0;
    });
}

//==================================================================================================
TEST (ChorusStage, DelaySwingsAroundItsBaseByTheModulationDepth)
{
    struct Case
    {
        float delayMs, depthPc;
        Range expected;   // samples
    };

    // The delay swings plus or minus 12 ms x depth around its base, for example 15 ms at 50
    // percent gives 9..21 ms. The base is held between 5 and 30 ms, which is why 1 ms reads as 5
    // and 40 ms as 30. A swing below one sample is clamped to 1, as with 5 ms at full depth.
    const Case cases[] = {
        { 15.0f, 100.0f, { msToSamples (3.0), msToSamples (27.0) } },
        { 30.0f, 100.0f, { msToSamples (18.0), msToSamples (42.0) } },
        { 15.0f, 50.0f, { msToSamples (9.0), msToSamples (21.0) } },
        { 5.0f, 100.0f, { 1.0, msToSamples (17.0) } },
        { 40.0f, 0.0f, { msToSamples (30.0), msToSamples (30.0) } },
        { 1.0f, 0.0f, { msToSamples (5.0), msToSamples (5.0) } },
    };

    for (const auto wave : { dsp::lfoSine, dsp::lfoTriangle })
        for (const auto& c : cases)
        {
            ChorusControls controls;
            controls.depthPc = 100.0f;
            controls.delayMs = c.delayMs;
            controls.modDepthPc = c.depthPc;
            controls.rate = 0.5f;
            controls.wave = wave;

            Stages stages;
            stages.start (controls, 1);
            // Skips 50 ms, 2400 samples, so the line has filled past the longest 30 ms base before
            // the range is taken.
            const auto range = rangeOf (chorusDelays (stages.chorus, 0, 2.5), (size_t) msToSamples (50.0));
            EXPECT_NEAR (range.low, c.expected.low, 0.2) << c.delayMs << " ms, depth " << c.depthPc << ", wave " << wave;
            EXPECT_NEAR (range.high, c.expected.high, 0.2) << c.delayMs << " ms, depth " << c.depthPc << ", wave " << wave;
        }
}

TEST (ChorusStage, MixBlendsTheDelayedSignalAndZeroMixLeavesItUntouched)
{
    ChorusControls controls;
    controls.depthPc = 25.0f;
    controls.modDepthPc = 0.0f;
    controls.delayMs = 10.0f;

    Stages stages;
    stages.start (controls, 1);
    // A quarter of a 10 ms delay blended into a ramp lags it by a quarter of 10 ms.
    EXPECT_NEAR (chorusDelays (stages.chorus, 0, 0.1).back(), 0.25 * msToSamples (10.0), 0.1);

    controls.depthPc = 0.0f;
    stages.chorus.beginBlock (controls, 1);
    // A zero mix turns the chorus off and must return each input exactly.
    EXPECT_FALSE (stages.chorus.isOn());
    juce::Random random (3);
    render (stages.chorus, 0.05, [&] (int n)
    {
        const auto x = random.nextFloat() - 0.5f;
        EXPECT_EQ (stages.chorus.process (0, n, x), x);
        return 0.0;
    });
}

TEST (ChorusStage, SwitchedOnAgainItNeverReplaysStaleAudio)
{
    ChorusControls controls;
    controls.depthPc = 100.0f;

    Stages stages;
    stages.start (controls, 2);
    // Fills both lines with a constant 1.0 so that any of it played back later shows up as
    // non-zero output.
    render (stages.chorus, 0.1, [&] (int n)
    {
        stages.chorus.process (0, n, 1.0f);
        return (double) stages.chorus.process (1, n, 1.0f);
    });

    controls.depthPc = 0.0f;
    stages.chorus.beginBlock (controls, 2);
    render (stages.chorus, 0.01, [] (int) { return 0.0; });

    controls.depthPc = 100.0f;
    stages.chorus.beginBlock (controls, 2);
    // 60 ms of zero input spans more than the longest 30 ms delay, so every read position that
    // held the earlier ones is covered and all outputs must be exactly zero.
    const auto outputs = render (stages.chorus, 0.06, [&] (int n) { return (double) stages.chorus.process (1, n, 0.0f); });
    EXPECT_EQ (rangeOf (outputs).low, 0.0);
    EXPECT_EQ (rangeOf (outputs).high, 0.0);
}
} // namespace ombrel
