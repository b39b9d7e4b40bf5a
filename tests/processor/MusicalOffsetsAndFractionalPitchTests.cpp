/*
 * Builds processors with pad offsets in steps and in milliseconds and with fractional channel and
 * tap pitches, then checks them from several sides. It checks the comma lists the saved state
 * holds and a byte-equal round trip, and what restore does when the step list is gone or holds
 * junk. It checks how a stored step count turns into milliseconds as tempo and time mode change,
 * and where the engine puts the echo. It also checks that a pad written from another thread
 * reaches the audio thread as one whole offset. makeMusical gives the state tests one shared
 * starting point.
 */
#include <gtest/gtest.h>

#include "tests/processor/EngineTestHarness.h"
#include "tests/processor/StateTestSupport.h"
#include "tests/support/PublishedTiming.h"

#include <atomic>
#include <cmath>
#include <thread>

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
        // Set to musical time at 120 BPM before any offset is written; at that tempo one step is
        // 31.25 ms, so the -3 steps below are stored as -93.75 ms.
        p.prepareToPlay (48000.0, 512);
        setParameter (p, ids::TIME_MODE, 1.0f);
        ombrel::test::publishTempo (p, 120.0f);
        // The arguments run tap, channel, value: this writes padOffsets[0][5], channel 0 and tap
        // 5, which is how RoundTripAndStoredFormats reads it back.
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
    // Each list is written with two decimals and runs channel by channel, with a channel's taps in
    // order. So tap 5 of channel 0 is the sixth entry of the mode and step lists; tap-major order
    // would have put it at entry 80.
    EXPECT_TRUE (state["mx_chPitchSemis"].toString().startsWith ("0.00,7.25,0.00"));
    EXPECT_TRUE (state["mx_tapPitchSemis"].toString().startsWith ("0.00,0.00,0.00,0.00,-12.50,"));
    EXPECT_TRUE (state["mx_padOffsetModes"].toString().startsWith ("0,0,0,0,0,1,0"));
    EXPECT_TRUE (state["mx_padOffsetMusicalSteps"].toString().startsWith ("0,0,0,0,0,-3,0"));

    KestrovaDelayAudioProcessor target;
    restoreState (target, saved);

    EXPECT_FLOAT_EQ (target.getChannelPitchSemis (1), 7.25f);
    EXPECT_FLOAT_EQ (target.getTapPitchSemis (4), -12.5f);
    // The ratio is 2^(semitones/12); for -12.5 semitones that is about 0.486.
    EXPECT_FLOAT_EQ (target.tapPitches[4].load().ratio, std::exp2 (-12.5f / 12.0f));
    EXPECT_TRUE (target.padOffsets[0][5].load().musical);
    EXPECT_EQ ((int) target.padOffsets[0][5].load().steps, -3);
    EXPECT_TRUE (target.padOffsets[1][0].load().musical);
    EXPECT_FALSE (target.padOffsets[1][2].load().musical);
    EXPECT_FLOAT_EQ (target.padOffsets[1][2].load().ms, 12.5f);
    // Saving the restored processor gives back the same bytes, so nothing is lost or reformatted
    // on the way through.
    EXPECT_EQ (saveState (target), saved);
}

TEST (MusicalOffsets, ModesNeedTheirStepListAndHostileStepsAreHeld)
{
    KestrovaDelayAudioProcessor source;
    makeMusical (source);
    auto tree = treeOf (saveState (source));
    // Without the step list, the mode list alone must not switch any pad to steps.
    tree.removeProperty ("mx_padOffsetMusicalSteps", nullptr);

    KestrovaDelayAudioProcessor target;
    // A pad put into steps before the restore. Afterwards it is in milliseconds with zero steps,
    // so restore resets it rather than leaving it as it was.
    target.padOffsets[3][3] = ombrel::PadOffset::inSteps (2, 0.0f);
    restoreState (target, bytesOf (tree));

    for (int channel = 0; channel < KestrovaDelayAudioProcessor::maxChannels; ++channel)
        for (int tap = 0; tap < KestrovaDelayAudioProcessor::maxTaps; ++tap)
            ASSERT_FALSE (target.padOffsets[channel][tap].load().musical) << channel << "/" << tap;
    EXPECT_EQ ((int) target.padOffsets[3][3].load().steps, 0);

    // Three pads of channel 0. The first step count does not fit an int and is held at 30000, and
    // the second is taken as is. The third has an unreadable mode, so it stays in milliseconds and
    // its 7 is dropped.
    tree.setProperty ("mx_padOffsetModes", "1,1,abc", nullptr);
    tree.setProperty ("mx_padOffsetMusicalSteps", "99999999999,-4,7", nullptr);
    restoreState (target, bytesOf (tree));

    EXPECT_TRUE (target.padOffsets[0][0].load().musical);
    EXPECT_EQ ((int) target.padOffsets[0][0].load().steps, 30000);
    EXPECT_TRUE (target.padOffsets[0][1].load().musical);
    EXPECT_EQ ((int) target.padOffsets[0][1].load().steps, -4);
    EXPECT_FALSE (target.padOffsets[0][2].load().musical);
    EXPECT_EQ ((int) target.padOffsets[0][2].load().steps, 0);
}

TEST (MusicalOffsets, OffsetsInStepsFollowTheTempo)
{
    KestrovaDelayAudioProcessor p;
    setParameter (p, ids::TIME_MODE, 1.0f);
    ombrel::test::publishTempo (p, 120.0f);

    // At 120 BPM a step is 31.25 ms, so 3 steps read 93.75 ms; at 60 BPM the step doubles and the
    // same 3 steps read 187.5 ms.
    p.setPadOffsetSteps (0, 0, 3);
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (0, 0), 93.75f);

    ombrel::test::publishTempo (p, 60.0f);
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (0, 0), 187.5f);

    // In milliseconds time the step count is not used; the value stored when the steps were set at
    // 120 BPM comes back.
    setParameter (p, ids::TIME_MODE, 0.0f);
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (0, 0), 93.75f) << "the stored milliseconds";

    p.setPadOffsetMs (0, 0, 4.0f);
    EXPECT_FALSE (p.padOffsets[0][0].load().musical) << "a millisecond offset replaces the steps";
}

TEST (MusicalOffsets, EchoesFollowTheTempoOnlyInMusicalTime)
{
    // One step back at 120 BPM is stored as -31.25 ms. Later, at 60 BPM in musical time, the step
    // is 62.5 ms (500 samples); in milliseconds time the stored value counts (250 samples).
    using ombrel::test::EngineHarness;
    using ombrel::test::Signal;

    // echoAt counts samples at 8 per millisecond. In musical time a 1/4 at 60 BPM is 1000 ms,
    // which is 8000 samples, less 500. In milliseconds time 50 ms is 400 samples, less 250.
    struct Row { float timeMode; int echoAt; };
    for (const auto& row : { Row { 1.0f, 8000 - 500 }, Row { 0.0f, 400 - 250 } })
    {
        EngineHarness h;
        h.set (ids::TIME_MODE, 1.0f);
        h.set (ids::NOTE_DIVISION, 10.0f);   // "1/4"
        h.useManualTempo (120.0f);
        h.set (ids::NUM_TAPS, 1.0f);
        h.setPad (0, 0);
        // One block at 120 BPM first, so the engine holds that tempo when the step offset is set
        // and -31.25 ms is what gets stored.
        h.runMono (Signal (256, 0.0f));
        h.processor.setPadOffsetSteps (0, 0, -1);

        h.set (ids::TIME_MODE, row.timeMode);
        h.set (ids::DELAY_MS, 50.0f);
        h.useManualTempo (60.0f);
        h.runMono (Signal (512, 0.0f));   // past the interval crossfade

        // The impulse run is longer than 7500 samples, so either row's echo falls inside it; every
        // other sample must stay silent.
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
    EXPECT_FLOAT_EQ (p.getChannelPitchSemis (15), 7.5f);
    EXPECT_FLOAT_EQ (p.channelPitches[15].load().ratio, std::exp2 (7.5f / 12.0f));
}

TEST (MusicalOffsets, APadOffsetReachesTheEngineWholeWhileTheEditorSwitchesItsKind)
{
    // The editor (another thread here) switches one pad between four sixteenths back and 10 ms
    // back; every block of the audio thread reads the pad at one of the two, never at a mix of
    // one's flag and the other's steps.
    using ombrel::test::EngineHarness;

    // 32-sample blocks give many processBlock calls while the editor thread makes its 20000
    // writes.
    EngineHarness h (juce::AudioChannelSet::mono(), 48000.0, 32);
    h.set (ids::TIME_MODE, 1.0f);
    h.set (ids::NOTE_DIVISION, 10.0f);   // "1/4": 500 ms at 120 BPM
    h.useManualTempo (120.0f);
    h.setPad (0, 0);

    auto& p = h.processor;
    juce::AudioBuffer<float> buffer (1, 32);
    juce::MidiBuffer midi;
    p.setPadOffsetMs (0, 0, -10.0f);
    p.processBlock (buffer, midi);
    // One block first so the tempo is published; at 120 BPM a step is 31.25 ms.
    ASSERT_FLOAT_EQ (p.getMusicalStepMs(), 31.25f);

    // The only two read delays allowed: the interval less 125 ms (four steps) or the interval less
    // 10 ms.
    const auto interval = p.block.interval;
    const auto inSteps = interval - h.samples (4 * 31.25);
    const auto inMilliseconds = interval - h.samples (10.0);

    std::atomic<bool> editing { true };
    // Alternates the two kinds as fast as it can, writing steps on even i and milliseconds on odd
    // i.
    std::thread editor ([&]
    {
        for (int i = 0; i < 20000; ++i)
        {
            if (i % 2 == 0)
                p.setPadOffsetSteps (0, 0, -4);
            else
                p.setPadOffsetMs (0, 0, -10.0f);
        }
        editing = false;
    });

    int blocks = 0, elsewhere = 0;
    while (editing)
    {
        p.processBlock (buffer, midi);
        ++blocks;
        const auto& plan = p.channelPlans[0];
        // A block counts as elsewhere if the channel has anything other than one read, or if its
        // delay matches neither whole offset. That is what a torn read of one kind's flag with the
        // other's steps would produce.
        if (plan.numReads != 1 || (plan.reads[0].delay != inSteps && plan.reads[0].delay != inMilliseconds))
            ++elsewhere;
    }
    editor.join();

    // At least one block must have run during the editing, or the zero count proves nothing.
    EXPECT_GT (blocks, 0);
    EXPECT_EQ (elsewhere, 0);
}
} // namespace ombrel
