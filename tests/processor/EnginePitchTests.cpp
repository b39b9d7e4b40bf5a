#include <gtest/gtest.h>

#include "tests/processor/EngineTestHarness.h"
#include "tests/processor/dsp/PitchTestSignals.h"

#include <complex>
#include <functional>
#include <limits>
#include <map>
#include <numbers>

namespace ombrel
{
using ombrel::test::EngineHarness;
using ombrel::test::Signal;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int padDelay = 4800;   // one tap at 100 ms
constexpr int loq = 0, midq = 1, hiq = 2;

const char* qualityName (int quality)
{
    static const char* names[] { "LoQ", "MidQ", "HiQ" };
    return names[juce::jlimit (0, 2, quality)];
}

/** A mono engine at 48 kHz with the wet signal alone at the output and the compressor off. */
struct PitchRig
{
    explicit PitchRig (int quality) : h (juce::AudioChannelSet::mono(), rate, blockSize)
    {
        h.set (ids::DYN_POWER, 0.0f);
        h.set (ids::MIX, 100.0f);
        h.set (ids::DELAY_MS, 100.0f);
        h.set (ids::PITCH_QUALITY, (float) quality);
    }

    /** Tap 0 on channel 0, sounding at tap x channel semitones. */
    void pitchedPad (float tapSemitones, float channelSemitones = 0.0f)
    {
        h.set (ids::tapPitch (0), tapSemitones);
        h.set (ids::channelPitch (0), channelSemitones);
        h.setPad (0, 0);
    }

    /** Runs the input in whole blocks, calling between (block index) before each block. */
    Signal runBlocks (const Signal& input, const std::function<void (int)>& between = {})
    {
        Signal output;
        for (size_t start = 0; start < input.size(); start += blockSize)
        {
            if (between)
                between ((int) (start / blockSize));
            const Signal chunk (input.begin() + (long) start,
                                input.begin() + (long) std::min (input.size(), start + (size_t) blockSize));
            const auto out = h.runMono (chunk);
            output.insert (output.end(), out.begin(), out.end());
        }
        return output;
    }

    /** What the eager reset would do to pad (0, 0): both voices and the grains start clean. */
    void prepareFirstPad()
    {
        auto& p = h.processor;
        p.padVoicesMid[0].prepare (rate);
        p.padVoicesHigh[0].prepare (rate);
        p.padGrainStates[0].started = false;
    }

    EngineHarness h;
};

Signal sine (double hz, int length, float amplitude = 0.5f)
{
    Signal s ((size_t) length);
    for (size_t n = 0; n < s.size(); ++n)
        s[n] = amplitude * (float) std::sin (2.0 * std::numbers::pi * hz * (double) n / rate);
    return s;
}

Signal noise (int length, int seed = 7)
{
    juce::Random random (seed);
    Signal s ((size_t) length);
    for (auto& v : s)
        v = random.nextFloat() - 0.5f;
    return s;
}

/** The centre of x[from..]'s power within a semitone of `near`, on a one-cent grid. The grains
    restart with random phase jumps, which smear a single LoQ echo's spectrum over the width of
    a grain's and make any mean-frequency measure wander; the centre of that smear stays put. */
double spectralCentre (const Signal& x, size_t from, double near)
{
    auto weighted = 0.0, total = 0.0;
    const auto length = (double) (x.size() - from);
    for (int cents = -100; cents <= 100; ++cents)
    {
        const auto hz = near * std::exp2 (cents / 1200.0);
        const auto step = std::polar (1.0, -2.0 * std::numbers::pi * hz / rate);
        std::complex<double> phasor (1.0, 0.0), sum;
        for (auto n = from; n < x.size(); ++n)
        {
            const auto window = 0.5 - 0.5 * std::cos (2.0 * std::numbers::pi * (double) (n - from) / length);
            sum += window * (double) x[n] * phasor;
            phasor *= step;
        }
        weighted += hz * std::norm (sum);
        total += std::norm (sum);
    }
    return weighted / total;
}

/** Cents between x's pitch after `from` and `expected`. */
double centsOff (const Signal& x, size_t from, double expected, int quality)
{
    const auto measured = quality == loq ? spectralCentre (x, from, expected)
                                         : ombrel::pitchtest::measureFrequency (x, from, x.size(), rate);
    return ombrel::pitchtest::cents (measured, expected);
}

void expectIdentical (const Signal& a, const Signal& b)
{
    ASSERT_EQ (a.size(), b.size());
    size_t differing = 0;
    for (size_t n = 0; n < a.size(); ++n)
        differing += juce::exactlyEqual (a[n], b[n]) ? 0u : 1u;
    EXPECT_EQ (differing, 0u);
}
}

// A pad's ratio is its tap's times its channel's; every quality moves the echo's pitch there.
TEST (EnginePitch, PitchedEchoSoundsAtTheShiftedFrequency)
{
    struct Row
    {
        int quality;
        float tapSemitones, channelSemitones;
        double toleranceCents;
    };
    const Row rows[] { { loq, 7.0f, 0.0f, 2.0 },  { loq, -12.0f, 0.0f, 2.0 }, { midq, 12.0f, 0.0f, 1.0 },
                       { midq, 5.0f, -10.0f, 1.0 }, { hiq, -7.0f, 0.0f, 1.0 },  { hiq, 3.5f, 0.5f, 1.0 } };
    constexpr double inputHz = 1500.0;
    constexpr int length = 96000;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << qualityName (row.quality) << " tap " << row.tapSemitones << " channel "
                                         << row.channelSemitones);
        PitchRig rig (row.quality);
        rig.pitchedPad (row.tapSemitones, row.channelSemitones);
        const auto out = rig.h.runMono (sine (inputHz, length));

        const auto expected = inputHz * std::exp2 ((row.tapSemitones + row.channelSemitones) / 12.0);
        EXPECT_NEAR (centsOff (out, padDelay + 4096, expected, row.quality), 0.0, row.toleranceCents);
    }
}

// The vocoders emit a frame 1024 samples after it is complete, so a MidQ or HiQ echo comes one
// frame later than the pad's delay; the grains read the line where the pad does.
TEST (EnginePitch, VocoderPadsAddOneFrameOfLatency)
{
    constexpr double carrierHz = 1000.0;
    constexpr double modulationHz = 10.0;
    constexpr size_t from = 24000;
    constexpr size_t to = from + 32 * 4800;   // whole modulation periods

    struct Row
    {
        int quality;
        float semitones;
        double latency, tolerance;
    };
    const Row rows[] { { loq, 0.01f, 0.0, 6.0 }, { midq, 7.0f, 1024.0, 2.0 }, { hiq, -5.0f, 1024.0, 2.0 } };

    Signal input (to), plain (to);
    for (size_t n = 0; n < to; ++n)
    {
        const auto t = (double) n / rate;
        input[n] = (float) ((1.0 + 0.5 * std::sin (2.0 * std::numbers::pi * modulationHz * t))
                            * 0.4 * std::sin (2.0 * std::numbers::pi * carrierHz * t));
        plain[n] = n >= (size_t) padDelay ? input[n - (size_t) padDelay] : 0.0f;
    }

    for (const auto& row : rows)
    {
        SCOPED_TRACE (qualityName (row.quality));
        PitchRig rig (row.quality);
        rig.pitchedPad (row.semitones);
        const auto out = rig.h.runMono (input);
        EXPECT_NEAR (ombrel::pitchtest::envelopeDelay (plain, out, from, to, modulationHz, rate), row.latency, row.tolerance);
    }
}

// Pitches that cancel to a ratio within a millionth of 1, and ratios that mean nothing, read the
// line exactly as an unpitched pad does, in every quality; ratios beyond 0.1..8 are held there.
TEST (EnginePitch, RatioOneIsTheUnpitchedReadAndWildRatiosAreTamed)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();
    struct Row
    {
        float ratio;     // set straight into the tap's ratio
        float sameAs;    // the ratio it must sound exactly like
    };
    const Row rows[] { { std::exp2 (7.0f / 12.0f) * std::exp2 (-7.0f / 12.0f), 1.0f },
                       { nan, 1.0f }, { inf, 1.0f }, { 0.0f, 1.0f }, { -2.0f, 1.0f },
                       { 100.0f, 8.0f }, { 0.001f, 0.05f } };   // 0.1 itself is no float
    const auto input = noise (padDelay + 6 * blockSize);

    const auto render = [&] (int quality, float ratio)
    {
        PitchRig rig (quality);
        rig.h.setPad (0, 0);
        rig.h.processor.tapPitches[0] = ombrel::PitchValue { 0.0f, ratio };
        return rig.h.runMono (input);
    };

    for (const auto quality : { loq, midq, hiq })
    {
        std::map<float, Signal> references;
        for (const auto& row : rows)
        {
            SCOPED_TRACE (testing::Message() << qualityName (quality) << " ratio " << row.ratio);
            if (references.count (row.sameAs) == 0)
                references[row.sameAs] = render (quality, row.sameAs);
            expectIdentical (render (quality, row.ratio), references[row.sameAs]);
        }

        // The smallest step of the pitch controls already goes through the shifter.
        const auto& plain = references[1.0f];
        const auto nudged = render (quality, std::exp2 (0.01f / 12.0f));
        EXPECT_NE (Signal (plain.begin() + padDelay, plain.end()), Signal (nudged.begin() + padDelay, nudged.end()));
    }
}

// Under DELAY_BP the input goes past the delay lines, through its channel's own shifter.
TEST (EnginePitch, DelayBypassPathIsShiftedByTheChannelPitch)
{
    struct Row
    {
        int quality;
        float semitones;
        double toleranceCents;
    };
    const Row rows[] { { loq, 12.0f, 2.0 }, { loq, -12.0f, 2.0 }, { midq, 7.0f, 1.0 }, { hiq, -5.0f, 1.0 } };
    constexpr double inputHz = 1500.0;
    constexpr int length = 72000;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << qualityName (row.quality) << " " << row.semitones);
        PitchRig rig (row.quality);
        rig.h.set (ids::DELAY_BP, 1.0f);
        rig.h.set (ids::channelPitch (0), row.semitones);
        const auto out = rig.h.runMono (sine (inputHz, length));

        EXPECT_NEAR (centsOff (out, 24000, inputHz * std::exp2 (row.semitones / 12.0), row.quality), 0.0,
                     row.toleranceCents);
    }
}

// Switching DELAY_BP off and on again starts the channel shifters from scratch: from then on the
// engine sounds exactly like one whose delay-bypass path is switched on for the first time.
TEST (EnginePitch, DelayBypassToggleStartsTheChannelShiftersAfresh)
{
    constexpr int toggleBlock = 60;
    const auto input = sine (250.0, 90 * blockSize);

    for (const auto quality : { loq, midq, hiq })
    {
        SCOPED_TRACE (qualityName (quality));
        const auto render = [&] (bool onBefore)
        {
            PitchRig rig (quality);
            rig.h.set (ids::channelPitch (0), 7.0f);
            rig.h.set (ids::DELAY_BP, onBefore ? 1.0f : 0.0f);
            const auto out = rig.runBlocks (input, [&] (int block)
            {
                if (block == toggleBlock - 1)
                    rig.h.set (ids::DELAY_BP, 0.0f);
                if (block == toggleBlock)
                    rig.h.set (ids::DELAY_BP, 1.0f);
            });
            return Signal (out.begin() + toggleBlock * blockSize, out.end());
        };

        expectIdentical (render (true), render (false));
    }
}

// Entering or leaving the reverse-slice mode starts every pad voice and grain reader afresh. The
// engine only flags them and resets each when it is next used; that must sound exactly like
// resetting them all at the switch.
TEST (EnginePitch, ReverseSliceSwitchResetsThePadShiftersLazily)
{
    constexpr int onBlock = 30, offBlock = 60;
    const auto input = noise (90 * blockSize);

    for (const auto quality : { loq, midq, hiq })
    {
        SCOPED_TRACE (qualityName (quality));
        const auto render = [&] (bool eager)
        {
            PitchRig rig (quality);
            rig.h.set (ids::DELAY_MS, 20.0f);
            rig.pitchedPad (7.0f);
            return rig.runBlocks (input, [&] (int block)
            {
                if (block != onBlock && block != offBlock)
                    return;
                rig.h.set (ids::PITCH_CONST_TIME, block == onBlock ? 0.0f : 1.0f);
                if (eager)
                    rig.prepareFirstPad();
            });
        };

        expectIdentical (render (false), render (true));
    }
}

// A pad that sat out a whole block (here: switched off for one) starts clean when it sounds
// again, rather than replaying what its shifter held from before.
TEST (EnginePitch, PadShifterRestartsAfterAnIdleBlock)
{
    constexpr int offBlock = 40;
    const auto input = noise (70 * blockSize);

    for (const auto quality : { loq, midq, hiq })
    {
        SCOPED_TRACE (qualityName (quality));
        const auto render = [&] (bool prepareOnReturn)
        {
            PitchRig rig (quality);
            rig.pitchedPad (-5.0f);
            return rig.runBlocks (input, [&] (int block)
            {
                if (block == offBlock)
                    rig.h.setPad (0, 0, ombrel::padOff);
                if (block == offBlock + 1)
                {
                    rig.h.setPad (0, 0);
                    if (prepareOnReturn)
                        rig.prepareFirstPad();
                }
            });
        };

        expectIdentical (render (false), render (true));
    }
}

// Grains faster than the pad would overtake a short delay's write head and read what the slice
// has just written ahead of it: the echo of a click would sound before the click. Every read
// stays at least one sample behind the head, modulated or not.
TEST (EnginePitch, ShortPitchedUpEchoesNeverSoundBeforeTheirInput)
{
    struct Row
    {
        float semitones;
        float modDepth;
    };
    const Row rows[] { { 36.0f, 0.0f }, { 12.0f, 0.0f }, { 24.0f, 60.0f } };
    constexpr int click = 40 * blockSize + 250;   // late in a slice

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << row.semitones << " semitones, mod " << row.modDepth);
        PitchRig rig (loq);
        rig.h.set (ids::DELAY_MS, 1.0f);
        rig.h.set (ids::MOD_DEPTH_PC, row.modDepth);
        rig.pitchedPad (row.semitones / 2.0f, row.semitones / 2.0f);
        const auto out = rig.h.runMono (EngineHarness::impulse (click + 4 * blockSize, click));

        EXPECT_EQ (ombrel::test::peaksAbove (Signal (out.begin(), out.begin() + click + 1), 0.0f).size(), 0u);
        EXPECT_GT (ombrel::pitchtest::rms (out, (size_t) click, out.size()), 0.0);
    }
}
} // namespace ombrel
