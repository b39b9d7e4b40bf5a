/*
 * Checks a per-channel peak limiter at 48 kHz. A full-scale sine comes out at -1 dBFS. A single
 * spike holds the gain for 3 ms, and the gain then recovers with a 90 ms time constant. Each
 * channel gets its own gain, and a new limiter rises from silence. warmedUp feeds two seconds of a
 * steady 0.01 level to every channel, so the tests start from a settled gain.
 */
#include <gtest/gtest.h>

#include "processor/dsp/SalvineLimiter.h"
#include "tests/processor/dsp/ToneMeasure.h"

namespace ombrel
{
using ombrel::dsp::SalvineLimiter;
using namespace ombrel::test;

namespace
{
constexpr double rate = 48000.0;

// Wraps one vector as the one-channel pointer array that process expects.
void limit (SalvineLimiter& l, std::vector<float>& x)
{
    auto* channel = x.data();
    l.process (&channel, 1, (int) x.size());
}

/** A limiter that has run long enough to have recovered from its start at silence. */
SalvineLimiter warmedUp()
{
    SalvineLimiter l;
    l.prepare (rate);
    // Two seconds is about 22 of the 90 ms recovery time constants, which is long enough for the
    // gain to settle near its end value.
    std::vector<std::vector<float>> quiet (ombrel::dsp::maxDspChannels, std::vector<float> ((size_t) rate * 2, 0.01f));
    std::vector<float*> channels;

    for (auto& q : quiet)
        channels.push_back (q.data());

    l.process (channels.data(), (int) channels.size(), (int) quiet[0].size());
    return l;
}
}

TEST (SalvineLimiter, HoldsAFullScaleSineAtTheCeiling)
{
    auto l = warmedUp();
    auto x = makeSine (1000.0, rate, (int) rate);
    limit (l, x);

    // The peak is measured over the second half only, after the limiter has settled, and -1 dB is
    // the ceiling.
    EXPECT_NEAR (toDb (peakOf (x, (int) rate / 2)), -1.0, 0.02);
    EXPECT_NEAR (l.getBlockReductionDb (0), 1.0f, 0.05f);
}

TEST (SalvineLimiter, HoldsASpikeFor3msThenRecoversWith90ms)
{
    auto l = warmedUp();
    // ceil(0.003 × 48000) = 144 samples of hold.
    const auto hold = (int) std::ceil (0.003 * rate);

    // A quiet probe makes the gain visible; one full-scale sample triggers the limiter.
    std::vector<float> x ((size_t) rate, 0.01f);
    x[0] = 1.0f;
    limit (l, x);

    const auto gainAt = [&] (int i) { return x[(size_t) i] / 0.01f; };
    const auto held = SalvineLimiter::ceiling;

    EXPECT_NEAR (x[0], held, 0.001f);
    // At sample 143 the gain is still held, and 480 samples (10 ms) after the hold it must already
    // be rising.
    EXPECT_NEAR (gainAt (hold - 1), held, 0.005f);
    EXPECT_GT (gainAt (hold + 480), held + 0.005f);

    const auto tau = (int) (0.09 * rate);
    // One time constant (4320 samples) after the hold, the gain has closed all but 1/e of the gap
    // to 1. With a ceiling of about 0.891, that gives about 0.960.
    EXPECT_NEAR (gainAt (hold + tau), 1.0f - (1.0f - held) / (float) M_E, 0.003f);
    EXPECT_NEAR (l.getBlockReductionDb (0), 1.0f, 0.02f);
}

TEST (SalvineLimiter, ChannelsAreLimitedIndependently)
{
    auto l = warmedUp();
    std::vector<float> loud ((size_t) 4800, 2.0f), quiet ((size_t) 4800, 0.5f);
    float* channels[] = { loud.data(), quiet.data() };
    l.process (channels, 2, 4800);

    EXPECT_NEAR (loud.back(), SalvineLimiter::ceiling, 0.002f);
    EXPECT_NEAR (quiet.back(), 0.5f, 1.0e-6f);
    // A level of 2.0 brought down to the ceiling of about 0.891 is 6.02 + 1 ≈ 7.0 dB of reduction.
    EXPECT_NEAR (l.getBlockReductionDb (0), 7.0f, 0.05f);
    EXPECT_EQ (l.getBlockReductionDb (1), 0.0f);
}

TEST (SalvineLimiter, ANewLimiterRisesFromSilence)
{
    SalvineLimiter l;
    l.prepare (rate);
    std::vector<float> x ((size_t) (0.09 * rate), 0.5f);
    limit (l, x);

    // The gain starts near zero and, after 4320 samples (one 90 ms time constant), reaches about 1
    // - 1/e ≈ 0.632.
    EXPECT_LT (x.front(), 0.001f);
    EXPECT_NEAR (x.back() / 0.5f, 1.0f - 1.0f / (float) M_E, 0.01f);
}
} // namespace ombrel
