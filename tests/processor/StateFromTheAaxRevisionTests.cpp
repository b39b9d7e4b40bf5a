#include <gtest/gtest.h>

#include "tests/processor/StateTestSupport.h"

namespace ombrel
{
using namespace statetest;

// tests/data/aax-state.bin was saved by the AAX revision: delay 640 ms, feedback 0.5, mix 75 %,
// six taps, mod 40 %, vibrato 20 %; pad T3 Ch2 reversed, T6 Ch1 at 0.4; channel 2 at -7.5 dB,
// tap 4 at +2.25 dB; channel 3 at +7 and tap 5 at -12 semitones; pad T3 Ch2 offset 12.5 ms;
// channel order convention 3. Both builds read it alike.
TEST (StateFromTheAaxRevision, LoadsInEitherBuild)
{
    juce::MemoryBlock bytes;
    const auto file = juce::File (OMBREL_TEST_DATA_DIR).getChildFile ("aax-state.bin");
    ASSERT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
    EXPECT_FALSE (treeOf (bytes).hasProperty ("mx_padOffsetModes"));

    KestrovaDelayAudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    restoreState (p, bytes);

    EXPECT_FLOAT_EQ (parameterValue (p, ids::DELAY_MS), 640.0f);
    EXPECT_FLOAT_EQ (parameterValue (p, ids::FEEDBACK), 0.5f);
    EXPECT_FLOAT_EQ (parameterValue (p, ids::MIX), 75.0f);
    EXPECT_FLOAT_EQ (parameterValue (p, ids::NUM_TAPS), 6.0f);
    EXPECT_FLOAT_EQ (parameterValue (p, ids::MOD_DEPTH_PC), 40.0f);
    EXPECT_FLOAT_EQ (parameterValue (p, ids::VIB_DEPTH_PC), 20.0f);
    EXPECT_FLOAT_EQ (parameterValue (p, ids::channelPitch (2)), 7.0f);
    EXPECT_FLOAT_EQ (parameterValue (p, ids::tapPitch (4)), -12.0f);
    EXPECT_EQ ((int) p.padStates[1][2], padReversed);
    EXPECT_FLOAT_EQ (matrixCell (p, 0, 5), 0.4f);
    EXPECT_FLOAT_EQ (p.channelGainDb[1], -7.5f);
    EXPECT_FLOAT_EQ (p.tapGainDb[3], 2.25f);
    EXPECT_FLOAT_EQ ((float) p.channelPitchSemis[2], 7.0f);
    EXPECT_FLOAT_EQ ((float) p.tapPitchSemis[4], -12.0f);
    EXPECT_FLOAT_EQ (p.tapPitchRatioAtomic[4], 0.5f);
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (2, 1), 12.5f);
    EXPECT_EQ (p.getChannelOrderStandard(), 3);
}
} // namespace ombrel
