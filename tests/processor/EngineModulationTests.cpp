#include <gtest/gtest.h>

#include "tests/processor/EngineTestHarness.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <utility>
#include <vector>

namespace ombrel
{
using ombrel::test::EngineHarness;
using ombrel::test::Signal;

namespace
{
using Settings = std::vector<std::pair<const char*, float>>;

/** The wet signal alone, unchanged by the output stages; a manual tempo of 120 BPM. */
void wetOnly (EngineHarness& h)
{
    h.useManualTempo (120.0f);
    h.set (ids::DYN_POWER, 0.0f);
    h.set (ids::MIX, 100.0f);
    h.set (ids::FEEDBACK, 0.0f);
}

void apply (EngineHarness& h, const Settings& settings)
{
    for (const auto& [id, value] : settings)
        h.set (id, value);
}

/** Where the signal rises through the level, interpolated between samples, from sample `from` on. */
std::vector<double> upwardCrossings (const Signal& s, double level, int from)
{
    std::vector<double> positions;
    for (auto i = (size_t) juce::jmax (from, 1); i < s.size(); ++i)
    {
        const auto a = (double) s[i - 1] - level;
        const auto b = (double) s[i] - level;
        if (a < 0.0 && b >= 0.0)
            positions.push_back ((double) (i - 1) + a / (a - b));
    }
    return positions;
}

double meanPeriod (const std::vector<double>& crossings)
{
    return (crossings.back() - crossings.front()) / (double) (crossings.size() - 1);
}

std::pair<float, float> rangeOf (const Signal& s, int from)
{
    const auto [low, high] = std::minmax_element (s.begin() + from, s.end());
    return { *low, *high };
}

Signal constant (int length, float value)
{
    return Signal ((size_t) length, value);
}

Signal sine (int length, double cyclesPerSample, float amplitude)
{
    Signal s ((size_t) length);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * (float) std::sin (2.0 * std::numbers::pi * cyclesPerSample * (double) i);
    return s;
}

/** How far behind the input an echo of a sine lies at each sample, in samples, up to a
    constant: the echo is mixed down by the sine's own frequency and its phase read over one
    cycle at a time. */
Signal echoDelayOfSine (const Signal& echo, int samplesPerCycle, int from)
{
    const auto omega = 2.0 * std::numbers::pi / (double) samplesPerCycle;
    Signal delay;
    auto previous = 0.0;
    auto unwrapped = 0.0;

    for (auto n = (size_t) from; n < echo.size(); ++n)
    {
        std::complex<double> z;
        for (auto k = n + 1 - (size_t) samplesPerCycle; k <= n; ++k)
            z += (double) echo[k] * std::polar (1.0, -omega * (double) k);

        const auto phase = std::arg (z);
        auto step = phase - previous;
        if (n > (size_t) from)
            step = std::remainder (step, 2.0 * std::numbers::pi);
        unwrapped += n > (size_t) from ? step : phase;
        previous = phase;
        delay.push_back ((float) (-unwrapped / omega));
    }

    // Mean removed, so the swing crosses zero.
    const auto mean = std::accumulate (delay.begin(), delay.end(), 0.0) / (double) delay.size();
    for (auto& d : delay)
        d -= (float) mean;
    return delay;
}
}

//==================================================================================================
// The tremolo on the delay-bypass path: a constant input becomes the tremolo gain itself.

TEST (EngineModulation, TremoloEnvelopeFollowsItsRateLawAndFloor)
{
    constexpr double rate = 8000.0;
    struct Case
    {
        const char* name;
        Settings settings;
        double hz;
        float lowest;
    };
    const Case cases[] = {
        { "free", { { ids::TREM_RATE_HZ, 0.7f } }, 0.1 * std::pow (200.0, std::pow (0.7, 1.8)), 0.0f },
        { "musical 1/4 at 120", { { ids::TIME_MODE, 1.0f }, { ids::TREM_DIV, 13.0f } }, 2.0, 0.0f },
        { "musical 1 BarT at 120", { { ids::TIME_MODE, 1.0f }, { ids::TREM_DIV, 17.0f } }, 0.75, 0.0f },
        { "milliseconds with ALT clock, 1/2", { { ids::TREM_ALT_CLOCK, 1.0f }, { ids::TREM_DIV, 16.0f } }, 1.0, 0.0f },
        { "half mix, 40 % floor",
          { { ids::TREM_RATE_HZ, 0.7f }, { ids::TREM_DEPTH_PC, 50.0f }, { ids::TREM_FLOOR_PC, 40.0f } },
          0.1 * std::pow (200.0, std::pow (0.7, 1.8)), 0.7f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EngineHarness h (juce::AudioChannelSet::mono(), rate);
        wetOnly (h);
        h.set (ids::DELAY_BP, 1.0f);
        h.set (ids::TREM_DEPTH_PC, 100.0f);
        apply (h, c.settings);

        const auto out = h.runMono (constant (32000, 1.0f));
        const auto [low, high] = rangeOf (out, 512);
        EXPECT_NEAR (high, 1.0f, 1.0e-4f);
        EXPECT_NEAR (low, c.lowest, 1.0e-3f);

        const auto crossings = upwardCrossings (out, 0.5 * (low + high), 512);
        ASSERT_GE (crossings.size(), 2u);
        EXPECT_NEAR (meanPeriod (crossings), rate / c.hz, rate / c.hz * 2.0e-3);
    }
}

TEST (EngineModulation, TremoloWithFullFloorLeavesTheSignalAlone)
{
    EngineHarness h;
    wetOnly (h);
    h.set (ids::DELAY_BP, 1.0f);
    h.set (ids::TREM_DEPTH_PC, 100.0f);
    h.set (ids::TREM_FLOOR_PC, 100.0f);

    const auto [low, high] = rangeOf (h.runMono (constant (8000, 1.0f)), 0);
    EXPECT_FLOAT_EQ (low, 1.0f);
    EXPECT_FLOAT_EQ (high, 1.0f);
}

TEST (EngineModulation, SpreadPlacesTheChannelsAroundTheTremoloCycle)
{
    constexpr double rate = 8000.0;
    const std::pair<juce::AudioChannelSet, int> layouts[] = {
        { juce::AudioChannelSet::stereo(), 2 },
        { juce::AudioChannelSet::create5point1(), 6 },
    };

    for (const auto& [layout, channels] : layouts)
    {
        SCOPED_TRACE (channels);
        EngineHarness h (layout, rate);
        wetOnly (h);
        h.set (ids::DELAY_BP, 1.0f);
        h.set (ids::TREM_DEPTH_PC, 100.0f);
        h.set (ids::TREM_SPREAD_PC, 100.0f);
        h.set (ids::TREM_RATE_HZ, 0.7f);
        ASSERT_EQ (h.numChannels, channels);

        const auto outs = h.runAll (constant (16000, 1.0f));
        const auto first = upwardCrossings (outs[0], 0.5, 512);
        ASSERT_GE (first.size(), 2u);
        const auto period = meanPeriod (first);

        for (int c = 1; c < channels; ++c)
        {
            // Channel c runs c / channels of a cycle ahead of channel 0.
            const auto crossings = upwardCrossings (outs[(size_t) c], 0.5, 512);
            ASSERT_FALSE (crossings.empty());
            const auto lead = (first.front() - crossings.front()) / period;
            EXPECT_NEAR (lead - std::floor (lead), (double) c / channels, 2.0e-3) << "channel " << c;
        }
    }
}

//==================================================================================================
// Mod and vibrato on the taps: a sine's echo is read from a swinging position.

TEST (EngineModulation, ModulatedEchoOfASineSwingsAtTheLfoRate)
{
    constexpr double rate = 8000.0;
    constexpr int samplesPerCycle = 16;   // a 500 Hz sine
    struct Case
    {
        const char* name;
        Settings settings;
        double hz;
        double swing;   // samples either side of the tap
    };
    const Case cases[] = {
        { "mod, free", { { ids::MOD_DEPTH_PC, 100.0f }, { ids::MOD_RATE_HZ, 0.5f } },
          0.1 * std::pow (65000.0, std::pow (0.5, 2.2)), 0.01 * rate },
        { "mod while the shared controls edit the chorus",
          { { ids::MOD_DEPTH_PC, 100.0f }, { ids::MOD_RATE_HZ, 0.5f }, { ids::FXSEL1, 1.0f } },
          0.1 * std::pow (65000.0, std::pow (0.5, 2.2)), 0.01 * rate },
        { "mod at half depth", { { ids::MOD_DEPTH_PC, 100.0f }, { ids::MOD_FX_DEPTH_PC, 50.0f }, { ids::MOD_RATE_HZ, 0.5f } },
          0.1 * std::pow (65000.0, std::pow (0.5, 2.2)), 0.005 * rate },
        { "vibrato, milliseconds with ALT clock, 1/2 at 120",
          { { ids::VIB_DEPTH_PC, 100.0f }, { ids::VIB_ALT_CLOCK, 1.0f }, { ids::VIB_DIV, 16.0f } }, 1.0, 0.008 * rate },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EngineHarness h (juce::AudioChannelSet::mono(), rate);
        wetOnly (h);
        h.set (ids::DELAY_MS, 100.0f);
        h.setPad (0, 0);
        apply (h, c.settings);

        const auto out = h.runMono (sine (24000, 1.0 / samplesPerCycle, 0.5f));
        const auto delay = echoDelayOfSine (out, samplesPerCycle, 2000);

        const auto [low, high] = rangeOf (delay, 0);
        EXPECT_NEAR (0.5 * (high - low), c.swing, c.swing * 0.03);

        const auto crossings = upwardCrossings (delay, 0.0, 0);
        ASSERT_GE (crossings.size(), 2u);
        EXPECT_NEAR (meanPeriod (crossings), rate / c.hz, rate / c.hz * 0.01);
    }
}

TEST (EngineModulation, CentresShortenTheEchoButNeverReachTheWriteHead)
{
    // Whole-sample centres at 8 kHz move the echo exactly. A 1 ms tap with a 30 ms centre would
    // read ahead of the input; it stays one sample behind. (The impulse comes after the first
    // block's interval crossfade, which reads unmodulated.)
    struct Case
    {
        float delayMs, modCentreMs, vibCentreMs;
        int echoAfter;
    };
    const Case cases[] = {
        { 100.0f, 5.0f, 0.0f, 760 },
        { 100.0f, 5.0f, 2.5f, 740 },
        { 1.0f, 30.0f, 0.0f, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.echoAfter);
        EngineHarness h;
        wetOnly (h);
        h.set (ids::DELAY_MS, c.delayMs);
        h.setPad (0, 0);
        h.set (ids::MOD_CENTRE_DELAY_MS, c.modCentreMs);
        h.set (ids::VIB_CENTRE_DELAY_MS, c.vibCentreMs);

        const auto out = h.runMono (EngineHarness::impulse (2000, 600));
        EXPECT_EQ (ombrel::test::peaksAbove (out), std::vector<int> { 600 + c.echoAfter });
        EXPECT_FLOAT_EQ (out[(size_t) (600 + c.echoAfter)], 1.0f);
    }
}

TEST (EngineModulation, ChorusDelaysTheWetSignalAndStartsSilentWhenSwitchedOnAgain)
{
    EngineHarness h;
    wetOnly (h);
    h.set (ids::DELAY_BP, 1.0f);
    h.set (ids::CHORUS_DEPTH_PC, 100.0f);
    h.set (ids::CHORUS_MOD_DEPTH_PC, 0.0f);
    h.set (ids::CHORUS_DELAY_MS, 10.0f);   // 80 samples

    // Full mix: the wet path carries the input 80 samples late.
    auto out = h.runMono (EngineHarness::impulse (512, 100));
    EXPECT_EQ (ombrel::test::peaksAbove (out), std::vector<int> { 180 });

    // An impulse just before the chorus goes off would still sit in its line; switched on
    // again, the line starts silent.
    out = h.runMono (EngineHarness::impulse (256, 250));
    h.set (ids::CHORUS_DEPTH_PC, 0.0f);
    out = h.runMono (Signal (256, 0.0f));
    h.set (ids::CHORUS_DEPTH_PC, 100.0f);
    out = h.runMono (Signal (256, 0.0f));
    EXPECT_TRUE (ombrel::test::peaksAbove (out, 1.0e-6f).empty());
}
} // namespace ombrel
