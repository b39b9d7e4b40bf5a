#include <gtest/gtest.h>

#include "tests/processor/EngineTestHarness.h"
#include "tests/processor/StateTestSupport.h"

#include <cmath>

// Musical pad offsets and fractional pitches: what the VST3 build stores and plays and the AAX
// revision does not have (its cases are in tests/aax).

namespace ombrel
{
using namespace statetest;

namespace
{
    /** A processor with musical offsets on two pads, a millisecond one on a third and fractional
        pitches. */
    void makeMusical (KestrovaDelayAudioProcessor& p)
    {
        p.prepareToPlay (48000.0, 512);
        setParameter (p, ids::TIME_MODE, 1.0f);
        p.publishedBpm = 120.0f;
        p.setPadOffsetSteps (5, 0, -3);
        p.setPadOffsetSteps (0, 1, 2);
        p.setPadOffsetMs (2, 1, 12.5f);
        setParameter (p, ids::channelPitch (1), 7.25f);
        setParameter (p, ids::tapPitch (4), -12.5f);
    }
}

TEST (MusicalOffsets, RoundTripAndStoredFormats)
{
    KestrovaDelayAudioProcessor source;
    makeMusical (source);
    const auto saved = saveState (source);

    const auto state = treeOf (saved);
    EXPECT_TRUE (state["mx_chPitchSemis"].toString().startsWith ("0.00,7.25,0.00"));
    EXPECT_TRUE (state["mx_tapPitchSemis"].toString().startsWith ("0.00,0.00,0.00,0.00,-12.50,"));
    EXPECT_TRUE (state["mx_padOffsetModes"].toString().startsWith ("0,0,0,0,0,1,0"));
    EXPECT_TRUE (state["mx_padOffsetMusicalSteps"].toString().startsWith ("0,0,0,0,0,-3,0"));

    KestrovaDelayAudioProcessor target;
    restoreState (target, saved);

    EXPECT_FLOAT_EQ (target.channelPitchSemis[1], 7.25f);
    EXPECT_FLOAT_EQ (target.tapPitchSemis[4], -12.5f);
    EXPECT_FLOAT_EQ (target.tapPitchRatioAtomic[4], std::exp2 (-12.5f / 12.0f));
    EXPECT_TRUE (target.padOffsetMusical[0][5]);
    EXPECT_EQ ((int) target.padOffsetSteps[0][5], -3);
    EXPECT_TRUE (target.padOffsetMusical[1][0]);
    EXPECT_FALSE (target.padOffsetMusical[1][2]);
    EXPECT_FLOAT_EQ (target.padOffsetMs[1][2], 12.5f);
    EXPECT_EQ (saveState (target), saved);
}

TEST (MusicalOffsets, ModesNeedTheirStepListAndHostileStepsAreHeld)
{
    KestrovaDelayAudioProcessor source;
    makeMusical (source);
    auto tree = treeOf (saveState (source));
    tree.removeProperty ("mx_padOffsetMusicalSteps", nullptr);

    KestrovaDelayAudioProcessor target;
    target.padOffsetMusical[3][3] = true;
    target.padOffsetSteps[3][3] = 2;
    restoreState (target, bytesOf (tree));

    for (int channel = 0; channel < KestrovaDelayAudioProcessor::maxChannels; ++channel)
        for (int tap = 0; tap < KestrovaDelayAudioProcessor::maxTaps; ++tap)
            ASSERT_FALSE (target.padOffsetMusical[channel][tap]) << channel << "/" << tap;
    EXPECT_EQ ((int) target.padOffsetSteps[3][3], 0);

    tree.setProperty ("mx_padOffsetModes", "1,1,abc", nullptr);
    tree.setProperty ("mx_padOffsetMusicalSteps", "99999999999,-4,7", nullptr);
    restoreState (target, bytesOf (tree));

    EXPECT_TRUE (target.padOffsetMusical[0][0]);
    EXPECT_EQ ((int) target.padOffsetSteps[0][0], 30000);
    EXPECT_TRUE (target.padOffsetMusical[0][1]);
    EXPECT_EQ ((int) target.padOffsetSteps[0][1], -4);
    EXPECT_FALSE (target.padOffsetMusical[0][2]);
    EXPECT_EQ ((int) target.padOffsetSteps[0][2], 0);
}

TEST (MusicalOffsets, OffsetsInStepsFollowTheTempo)
{
    KestrovaDelayAudioProcessor p;
    setParameter (p, ids::TIME_MODE, 1.0f);
    p.publishedBpm = 120.0f;

    p.setPadOffsetSteps (0, 0, 3);
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (0, 0), 93.75f);

    p.publishedBpm = 60.0f;
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (0, 0), 187.5f);

    setParameter (p, ids::TIME_MODE, 0.0f);
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (0, 0), 93.75f) << "the stored milliseconds";

    p.setPadOffsetMs (0, 0, 4.0f);
    EXPECT_FALSE (p.padOffsetMusical[0][0]) << "a millisecond offset replaces the steps";
}

TEST (MusicalOffsets, EchoesFollowTheTempoOnlyInMusicalTime)
{
    // One step back at 120 BPM is stored as -31.25 ms. Later, at 60 BPM in musical time, the step
    // is 62.5 ms (500 samples); in milliseconds time the stored value counts (250 samples).
    using ombrel::test::EngineHarness;
    using ombrel::test::Signal;

    struct Row { float timeMode; int echoAt; };
    for (const auto& row : { Row { 1.0f, 8000 - 500 }, Row { 0.0f, 400 - 250 } })
    {
        EngineHarness h;
        h.set (ids::TIME_MODE, 1.0f);
        h.set (ids::NOTE_DIVISION, 10.0f);   // "1/4"
        h.useManualTempo (120.0f);
        h.set (ids::NUM_TAPS, 1.0f);
        h.setPad (0, 0);
        h.runMono (Signal (256, 0.0f));
        h.processor.setPadOffsetSteps (0, 0, -1);

        h.set (ids::TIME_MODE, row.timeMode);
        h.set (ids::DELAY_MS, 50.0f);
        h.useManualTempo (60.0f);
        h.runMono (Signal (512, 0.0f));   // past the interval crossfade

        const auto out = h.runMono (EngineHarness::impulse (8200));
        for (int i = 0; i < (int) out.size(); ++i)
        {
            if (i == row.echoAt)
                continue;
            ASSERT_LT (std::abs (out[(size_t) i]), 1.0e-5f) << "sample " << i << ", time mode " << row.timeMode;
        }
        EXPECT_NEAR (out[(size_t) row.echoAt], 1.0f, 1.0e-3f) << "time mode " << row.timeMode;
    }
}

TEST (FractionalPitch, ListenerKeepsTheFraction)
{
    KestrovaDelayAudioProcessor p;
    p.parameterChanged (ids::channelPitch (15), 7.5f);
    EXPECT_FLOAT_EQ (p.channelPitchSemis[15], 7.5f);
    EXPECT_FLOAT_EQ (p.channelPitchRatioAtomic[15], std::exp2 (7.5f / 12.0f));
}
} // namespace ombrel
