#pragma once

#include "tests/processor/StateTestSupport.h"

#include <gtest/gtest.h>

// States saved by each revision, committed under tests/data, for reading a state from the other
// revision. Both hold: delay 640 ms, feedback 0.5, mix 75 %, six taps, mod 40 %, vibrato 20 %;
// pad T3 Ch2 reversed, T6 Ch1 at 0.4; channel 2 at -7.5 dB, tap 4 at +2.25 dB; channel 3 at +7 and
// tap 5 at -12 semitones; pad T3 Ch2 offset 12.5 ms; channel order convention 3.
//
// vst3-state.bin was saved by the VST3 build and holds besides: the pedal's mod depth at 50 %,
// trem floor 30 %, chorus on the triangle; channel pitches 3.5 and -2.75 on channels 1 and 2; pad
// T1 Ch1 four musical steps (125 ms at 120 BPM). aax-state.bin was saved by the AAX revision.
namespace ombrel::statetest
{
inline juce::MemoryBlock stateFixture (const char* name)
{
    juce::MemoryBlock bytes;
    const auto file = juce::File (OMBREL_TEST_DATA_DIR).getChildFile (name);
    EXPECT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
    return bytes;
}

/** What both fixtures hold, restored in either build. */
inline void expectTheFixturesSharedSettings (KestrovaDelayAudioProcessor& p)
{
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
    EXPECT_FLOAT_EQ ((float) p.getChannelPitchSemis (2), 7.0f);
    EXPECT_FLOAT_EQ ((float) p.getTapPitchSemis (4), -12.0f);
    EXPECT_FLOAT_EQ (p.tapPitches[4].load().ratio, 0.5f);
    EXPECT_FLOAT_EQ (p.getPadOffsetMs (2, 1), 12.5f);
    EXPECT_EQ (p.getChannelOrderStandard(), 3);
}
}
