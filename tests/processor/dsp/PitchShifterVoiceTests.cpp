/*
 * Unit tests for the vocoder voice and the vector maths under it. Each test builds a fresh
 * VoiceRig, feeds it one sample at a time through processFft, and then checks what the voice
 * exposes: its current ratio, its transient hold-off, or its output. The rig's block stays fixed
 * unless a test calls nextBlock. That is how a test makes the voice see an ordinary next block or
 * an idle one.
 */
#include <gtest/gtest.h>

#include "processor/dsp/PitchShifterVoice.h"
#include "processor/dsp/PitchVectorMath.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace ombrel
{
using namespace ombrel::dsp;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

float sine (double frequency, int n)
{
    // Half-amplitude sine at the given frequency for sample n at 48 kHz.
    return 0.5f * (float) std::sin (2.0 * std::numbers::pi * frequency * n / sampleRate);
}

/** One voice and its engine, with the block it runs in. */
struct VoiceRig
{
    // The engine is declared before the voice, so it exists before the voice is prepared.
    explicit VoiceRig (PitchQuality quality) : engine (quality) { voice.prepare (sampleRate); }

    // The default ratio of 1.5 makes tests that do not care about the interval still run a real
    // shift.
    float process (float x, double ratio = 1.5) { return voice.processFft (x, ratio, engine, block); }

    // Two calls in a row, with no samples between them, make the voice sit out a whole block.
    void nextBlock() { block = PitchBlockInfo::next (block, sampleRate); }

    PitchFftEngine engine;
    PitchShifterVoice voice;
    PitchBlockInfo block = PitchBlockInfo::next ({}, sampleRate);
};
}

TEST (PitchFft, FramesRunOnTheWidestInstructionsAsked)
{
    // With default instructions the high-quality engine uses AVX2 exactly when the processor has
    // it. The baseline choice never does.
    EXPECT_EQ (PitchFftEngine (PitchQuality::high).usesAvx2(), vocoder::cpuHasAvx2());
    EXPECT_FALSE (PitchFftEngine (PitchQuality::mid, PitchFftEngine::Instructions::baseline).usesAvx2());
}

TEST (PitchVectorMath, Atan2AndSinCosMatchTheLibraryToFloatPrecision)
{
    using pitchmath::Float4;

    auto worstAtan = 0.0;
    for (int i = -200; i <= 200; ++i)
    {
        for (int j = -200; j <= 200; j += 4)
        {
            const auto y = (float) i * 0.37f;
            // j steps by 4 and fills four lanes, so x covers j = −200…203 times 0.29, including x
            // = 0. Together with the 401 values of y, that is about 162,000 angles.
            alignas (16) float xs[4] = { (float) j * 0.29f, (float) (j + 1) * 0.29f, (float) (j + 2) * 0.29f, (float) (j + 3) * 0.29f };
            alignas (16) float out[4];
            pitchmath::atan2 (Float4::fill (y), Float4::load (xs)).store (out);
            for (int k = 0; k < 4; ++k)
                worstAtan = std::max (worstAtan, std::abs ((double) out[k] - std::atan2 ((double) y, (double) xs[k])));
        }
    }
    EXPECT_LT (worstAtan, 4.0e-7);

    // Signed zeros land in std::atan2's quadrants.
    alignas (16) const float ys[4] = { 0.0f, 0.0f, -0.0f, -0.0f };
    // std::atan2 gives 0, π, −0 and −π for these four pairs. The vector version must therefore
    // choose the same half-plane when x is −0.
    alignas (16) const float xs[4] = { 0.0f, -0.0f, 0.0f, -0.0f };
    alignas (16) float angles[4];
    pitchmath::atan2 (Float4::load (ys), Float4::load (xs)).store (angles);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (angles[k], (float) std::atan2 (ys[k], xs[k])) << k;

    auto worstSinCos = 0.0;
    for (int i = -40000; i < 40000; i += 4)
    {
        alignas (16) float x[4], s[4], c[4];
        for (int k = 0; k < 4; ++k)
            x[k] = (float) (i + k) * 0.00025f * std::numbers::pi_v<float>;
        Float4 sv, cv;
        pitchmath::sinCos (Float4::load (x), sv, cv);
        sv.store (s);
        cv.store (c);
        for (int k = 0; k < 4; ++k)
        {
            worstSinCos = std::max (worstSinCos, std::abs ((double) s[k] - std::sin ((double) x[k])));
            worstSinCos = std::max (worstSinCos, std::abs ((double) c[k] - std::cos ((double) x[k])));
        }
    }
    EXPECT_LT (worstSinCos, 4.0e-7);
}

TEST (PitchShifterVoice, RatioRequestsAreHeldInsideTheRange)
{
    struct Case
    {
        double requested;
        double expected;
    };
    // Requests above 8 clamp to 8 and requests below 0.1 clamp to 0.1. Zero, negative and
    // non-finite requests fall back to 1.0. On a fresh voice the first call takes the target at
    // once, with no glide.
    const Case cases[] = {
        { 1.5, 1.5 }, { 8.0, 8.0 }, { 20.0, 8.0 }, { 0.1, 0.1 }, { 0.01, 0.1 },
        { 0.0, 1.0 }, { -2.0, 1.0 }, { (double) notANumber, 1.0 }, { (double) infinity, 1.0 }, { (double) -infinity, 1.0 },
    };

    for (const auto& c : cases)
    {
        VoiceRig rig (PitchQuality::mid);
        rig.process (0.1f, c.requested);
        EXPECT_EQ (rig.voice.getCurrentRatio(), c.expected) << c.requested;
    }
}

TEST (PitchShifterVoice, RatioGlidesWithATwentyMillisecondTimeConstant)
{
    VoiceRig rig (PitchQuality::mid);
    // The first call sets the ratio to exactly 1.0. The next 960 samples are 20 ms at 48 kHz, one
    // time constant. The ratio therefore covers 1 − e⁻¹ of the step: 1 + (1 − 0.368) ≈ 1.632.
    rig.process (0.0f, 1.0);
    for (int n = 0; n < 960; ++n)
        rig.process (0.0f, 2.0);

    EXPECT_NEAR (rig.voice.getCurrentRatio(), 2.0 - std::exp (-1.0), 1.0e-9);
}

TEST (PitchShifterVoice, FirstOutputAppearsOnlyOnceAFrameIsComplete)
{
    VoiceRig rig (PitchQuality::high);
    for (int n = 0; n < vocoder::hopSize; ++n)
        ASSERT_EQ (rig.process (sine (1000.0, n)), 0.0f) << n;

    // The first frame, completed by the 256th sample, is emitted from the next call on.
    auto heard = false;
    for (int n = vocoder::hopSize; n < 2 * vocoder::hopSize; ++n)
        heard = heard || std::abs (rig.process (sine (1000.0, n))) > 0.0f;
    EXPECT_TRUE (heard);
}

// Silence, then a click: the click's first frame is a transient, the three frames after it
// cannot be one, and a louder click in the fourth is one again. MidQ never looks for them.
TEST (PitchShifterVoice, HighQualityDeclaresTransientsWithAThreeFrameHoldOff)
{
    constexpr int hop = vocoder::hopSize;
    constexpr int clickFrame = 8;   // frames complete after hop (k + 1) samples

    for (const auto quality : { PitchQuality::high, PitchQuality::mid })
    {
        VoiceRig rig (quality);
        std::vector<int> holdOffAfterFrame;
        for (int frame = 0; frame < clickFrame + 6; ++frame)
        {
            for (int i = 0; i < hop; ++i)
            {
                auto x = 0.0f;
                // This click lands 10 samples before frame 8 completes, so frame 8 is the first
                // frame to contain it.
                if (frame == clickFrame && i == hop - 10)
                    x = 0.1f;
                if (frame >= clickFrame + 1 && frame <= clickFrame + 3 && i == 100)
                    x = 0.1f;   // more clicks inside the hold-off change nothing
                if (frame == clickFrame + 4 && i == 32)
                    x = 1.0f;
                rig.process (x);
            }
            // Read once per hop, right after the frame that hop completes has run.
            holdOffAfterFrame.push_back (rig.voice.getTransientHoldOff());
        }

        // In high quality the click sets the hold-off to 4. It then counts down 3, 2, 1 while the
        // weaker clicks are ignored. At frame 12 it reaches 0 before the check, and the tenfold
        // louder click sets it back to 4.
        const auto expected = quality == PitchQuality::high ? std::vector<int> { 4, 3, 2, 1, 4 } : std::vector<int> { 0, 0, 0, 0, 0 };
        for (int i = 0; i < clickFrame; ++i)
            EXPECT_EQ (holdOffAfterFrame[(size_t) i], 0) << "silent frame " << i;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ (holdOffAfterFrame[(size_t) clickFrame + i], expected[i]) << "frame " << i << " after the click";
    }
}

// A voice keeps its tail while it runs every block, but one that sat out a block, or was asked
// to reset, starts clean instead of replaying up to a frame of old audio.
TEST (PitchShifterVoice, StartsCleanAfterAnIdleBlockOrAResetRequest)
{
    enum class Gap { none, idleBlock, resetRequest };

    for (const auto gap : { Gap::none, Gap::idleBlock, Gap::resetRequest })
    {
        VoiceRig rig (PitchQuality::high);
        for (int n = 0; n < 4096; ++n)
            rig.process (sine (700.0, n));

        // One call is the normal next block. A second call with nothing processed between them is
        // the idle block.
        rig.nextBlock();
        if (gap == Gap::idleBlock)
            rig.nextBlock();
        if (gap == Gap::resetRequest)
            rig.voice.requestReset();

        auto tail = 0.0f;
        // With no gap, 2048 silent samples still carry the overlap-add tail above 0.1. After a gap
        // or a reset, every sample must be exactly zero.
        for (int n = 0; n < 2048; ++n)
            tail = std::max (tail, std::abs (rig.process (0.0f)));

        if (gap == Gap::none)
            EXPECT_GT (tail, 0.1f);
        else
            EXPECT_EQ (tail, 0.0f);
    }
}

TEST (PitchShifterVoice, NonFiniteInputOrRatioNeverReachesTheState)
{
    for (const auto quality : { PitchQuality::mid, PitchQuality::high })
    {
        VoiceRig rig (quality);
        // 1e30 is finite, but its square overflows float.
        const float poison[] = { notANumber, infinity, -infinity, 1.0e30f };
        for (int n = 0; n < 4096; ++n)
        {
            // Every 97th sample is poisoned, cycling through the four values. Every 300th sample
            // asks for a NaN ratio, which the clamp test shows falls back to 1.0.
            const auto x = n % 97 == 0 ? poison[(n / 97) % 4] : sine (500.0, n);
            ASSERT_TRUE (std::isfinite (rig.process (x, n % 300 == 0 ? (double) notANumber : 1.3))) << n;
        }

        // Once the poison has left the frame, the voice plays the tone again.
        auto peak = 0.0f;
        for (int n = 0; n < 8192; ++n)
        {
            const auto y = rig.process (sine (500.0, n), 1.3);
            ASSERT_TRUE (std::isfinite (y));
            // Only the last 2047 samples count, by which point the poisoned frames have long
            // passed. The bounds allow for the vocoder's gain on a 0.5-amplitude tone.
            if (n > 6144)
                peak = std::max (peak, std::abs (y));
        }
        EXPECT_GT (peak, 0.3f);
        EXPECT_LT (peak, 1.5f);
    }
}
} // namespace ombrel
