#include <gtest/gtest.h>

#include "processor/dsp/GateExpander.h"

#include <cmath>

namespace ombrel
{
using ombrel::dsp::GateExpander;
using ombrel::dsp::GateSettings;

namespace
{
constexpr double rate = 48000.0;

float dbToLevel (float db)
{
    return std::pow (10.0f, db / 20.0f);
}

GateSettings gate (float rangeDb, float thresholdDb, bool expander)
{
    GateSettings s;
    s.enabled = true;
    s.rangeDb = rangeDb;
    s.thresholdDb = thresholdDb;
    s.releaseMs = 50.0f;
    s.expander = expander;
    return s;
}

/** Feeds a steady detector level long enough for envelope and gain to settle; returns the gain. */
float settle (GateExpander& g, float levelDb, double seconds = 2.0)
{
    auto gain = 1.0f;

    for (int i = 0; i < (int) (seconds * rate); ++i)
        gain = g.processSample (dbToLevel (levelDb));

    return gain;
}

float reductionDb (float gain)
{
    return -20.0f * std::log10 (gain);
}
}

TEST (GateExpander, StaticReductionTable)
{
    struct Case
    {
        bool expander;
        float rangeDb, thresholdDb, levelDb, expectedReductionDb;
    };

    const Case cases[] = {
        { false, 80.0f, -40.0f, -30.0f, 0.0f },     // open above the threshold
        { false, 80.0f, -40.0f, -60.0f, 80.0f },    // closed: the whole range
        { false, 30.0f, -20.0f, -45.0f, 30.0f },
        { false, 0.0f, -20.0f, -70.0f, 0.0f },      // no range: the gain stays at 1 even when closed
        { true, 40.0f, -20.0f, -30.0f, 5.0f },      // 1:2 below the threshold
        { true, 40.0f, -20.0f, -50.0f, 15.0f },
        { true, 10.0f, -10.0f, -50.0f, 10.0f },     // 40 dB under: the range stops it at 10, not 20
        { true, 40.0f, -20.0f, -10.0f, 0.0f },
        { true, 80.0f, 25.0f, -180.0f, 80.0f },
    };

    for (const auto& c : cases)
    {
        GateExpander g;
        g.prepare (rate);
        const auto settings = gate (c.rangeDb, c.thresholdDb, c.expander);
        g.beginBlock (settings);
        settle (g, c.levelDb);

        // A fresh block on the settled state: its gain and its published reduction.
        g.beginBlock (settings);
        EXPECT_NEAR (reductionDb (settle (g, c.levelDb, 0.1)), c.expectedReductionDb, 0.01)
            << (c.expander ? "expander" : "gate") << " range " << c.rangeDb << " threshold " << c.thresholdDb
            << " level " << c.levelDb;
        EXPECT_NEAR (g.getBlockReductionDb(), c.expectedReductionDb, 0.01);
    }
}

TEST (GateExpander, HysteresisHoldsTheStateBetweenThresholdAndTwoDbBelow)
{
    GateExpander g;
    g.prepare (rate);
    g.beginBlock (gate (60.0f, -30.0f, false));

    EXPECT_NEAR (settle (g, -20.0f), 1.0f, 1.0e-4f);
    EXPECT_NEAR (settle (g, -31.0f), 1.0f, 1.0e-4f);    // still open inside the 2 dB window
    EXPECT_NEAR (reductionDb (settle (g, -33.0f)), 60.0f, 0.01f);
    EXPECT_NEAR (reductionDb (settle (g, -30.5f)), 60.0f, 0.01f);    // still closed inside the window
    EXPECT_NEAR (settle (g, -29.9f), 1.0f, 1.0e-4f);    // reopens once the level reaches the threshold
}

TEST (GateExpander, OpensWithTheAttackTimeAndClosesWithTheRelease)
{
    struct Case
    {
        bool fastAttack;
        float releaseMs;
        bool opening;
        double expectedMs;
    };

    const Case cases[] = {
        { true, 100.0f, true, 0.25 }, { false, 100.0f, true, 2.0 },
        { true, 100.0f, false, 100.0 }, { true, 1000.0f, false, 1000.0 }, { true, 0.1f, false, 1.0 },
    };

    for (const auto& c : cases)
    {
        GateExpander g;
        g.prepare (rate);
        auto s = gate (80.0f, -40.0f, false);
        s.fastAttack = c.fastAttack;
        s.releaseMs = c.releaseMs;
        g.beginBlock (s);

        const auto from = c.opening ? -120.0f : 0.0f;
        const auto to = c.opening ? 0.0f : -1000.0f;
        const auto start = settle (g, from, 8.0);
        const auto end = c.opening ? 1.0f : 1.0e-4f;

        // Time from the first movement of the gain until it has covered 1 - 1/e of the way.
        int moving = -1, reached = -1;

        for (int i = 0; i < (int) (rate * 8.0) && reached < 0; ++i)
        {
            const auto gain = g.processSample (to > -200.0f ? dbToLevel (to) : 0.0f);

            if (moving < 0 && std::abs (gain - start) > 1.0e-6f)
                moving = i;

            if (std::abs (gain - end) <= std::abs (start - end) / (float) M_E)
                reached = i;
        }

        EXPECT_NEAR ((reached - moving) / rate * 1000.0, c.expectedMs, c.expectedMs * 0.05 + 0.03)
            << (c.opening ? "opening" : "closing") << ", release " << c.releaseMs;
    }
}

TEST (GateExpander, OffLetsEverythingThroughAndReportsNothing)
{
    GateExpander g;
    g.prepare (rate);
    g.beginBlock (gate (80.0f, -20.0f, false));
    settle (g, -70.0f);
    EXPECT_FALSE (g.isOpen());

    auto off = gate (80.0f, -20.0f, false);
    off.enabled = false;
    g.beginBlock (off);
    EXPECT_EQ (g.processSample (0.0f), 1.0f);
    EXPECT_TRUE (g.isOpen());
    EXPECT_EQ (g.getBlockReductionDb(), 0.0f);
}
} // namespace ombrel
