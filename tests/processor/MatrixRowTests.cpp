#include <gtest/gtest.h>

#include "tests/processor/StateFixtures.h"

#include <juce_audio_formats/juce_audio_formats.h>

// The matrix as the pad parameters describe it: a fresh instance sounds where the host shows pads
// on, rows made later take their pads' values, and stored matrix data still restores as it was.

namespace ombrel
{
using namespace statetest;

namespace
{
    constexpr double rate = 8000.0;
    constexpr int blockSize = 256;

    // pads-and-levels-state.bin was saved by the VST3 build before new matrix rows followed their
    // pads: 100 ms in milliseconds, four taps, no repeats, no feedback, on a prepared stereo
    // instance; its two rows are all 0 but for pad T3 Ch2 set to Reversed through its parameter
    // (1.0) and T4 Ch1 at 0.5 with its pad Off, while the default pads T1 Ch1 and T2 Ch2 stay
    // Normal with empty cells. pads-and-levels-render.wav is what that build made of it: a unit
    // impulse through renderImpulse below, restored before preparing as a host opens a project.
    constexpr const char* storedState = "pads-and-levels-state.bin";
    constexpr const char* storedRender = "pads-and-levels-render.wav";

    /** What a host does: a new instance, a state restored (when given), the track's layout,
        prepared, then a unit impulse on every input at the start. */
    juce::AudioBuffer<float> renderImpulse (const juce::AudioChannelSet& layout, int numSamples,
                                            const juce::MemoryBlock* state = nullptr)
    {
        TemporaryFolder root;
        KestrovaDelayAudioProcessor processor;
        processor.setPluginFolders (PluginFolders::under (root.folder));

        if (state != nullptr)
            restoreState (processor, *state);

        auto buses = processor.getBusesLayout();
        buses.inputBuses.getReference (0) = layout;
        buses.outputBuses.getReference (0) = layout;
        EXPECT_TRUE (processor.setBusesLayout (buses));
        processor.prepareToPlay (rate, blockSize);

        juce::AudioBuffer<float> output (layout.size(), numSamples);
        output.clear();
        for (int c = 0; c < layout.size(); ++c)
            output.setSample (c, 0, 1.0f);

        juce::MidiBuffer midi;
        for (int start = 0; start < numSamples; start += blockSize)
        {
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), layout.size(), start,
                                            juce::jmin (blockSize, numSamples - start));
            processor.processBlock (block, midi);
        }

        processor.releaseResources();
        return output;
    }

    /** The first sample at or above the level (in dBFS) from start on, or -1. */
    int firstSampleAbove (const juce::AudioBuffer<float>& buffer, int channel, float decibels, int start = 0)
    {
        const auto gain = juce::Decibels::decibelsToGain (decibels);
        for (int i = start; i < buffer.getNumSamples(); ++i)
            if (std::abs (buffer.getSample (channel, i)) >= gain)
                return i;
        return -1;
    }
}

TEST (MatrixRows, AFreshInstancePlaysTapOneOnChannelOneAndTapTwoOnChannelTwo)
{
    // Its defaults: a dotted eighth at 120 BPM (no host tempo here), pads T1 Ch1 and T2 Ch2
    // Normal, fully wet. Each channel's first echo comes at its tap's time, and nothing before it.
    const auto interval = juce::roundToInt (rate * 0.375);
    const auto output = renderImpulse (juce::AudioChannelSet::stereo(), 5 * interval / 2);

    for (int channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE (channel);
        const auto echo = firstSampleAbove (output, channel, -60.0f, 1);
        EXPECT_NEAR (echo, (channel + 1) * interval, 2);
        EXPECT_GT (output.getMagnitude (channel, echo, 8), juce::Decibels::decibelsToGain (-12.0f));
    }
}

TEST (MatrixRows, AStoredMatrixRendersTheSameSamplesAsTheBuildThatSavedIt)
{
    const auto state = stateFixture (storedState);
    juce::WavAudioFormat wav;
    const std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (
        juce::File (OMBREL_TEST_DATA_DIR).getChildFile (storedRender).createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);

    juce::AudioBuffer<float> expected ((int) reader->numChannels, (int) reader->lengthInSamples);
    ASSERT_TRUE (reader->read (&expected, 0, expected.getNumSamples(), 0, true, true));

    const auto output = renderImpulse (juce::AudioChannelSet::stereo(), expected.getNumSamples(), &state);
    ASSERT_EQ (output.getNumChannels(), expected.getNumChannels());

    for (int c = 0; c < output.getNumChannels(); ++c)
    {
        int differing = 0, first = -1;
        for (int i = 0; i < output.getNumSamples(); ++i)
            if (std::abs (output.getSample (c, i) - expected.getSample (c, i)) > 1.0e-6f)
                if (differing++ == 0)
                    first = i;
        EXPECT_EQ (differing, 0) << "channel " << c << ", first at sample " << first;
    }

    // What the stored cells make of the impulse: tap 3 on channel 2, tap 4 on channel 1, and
    // nothing from the Normal default pads whose cells are empty.
    const auto interval = juce::roundToInt (rate * 0.1);
    EXPECT_EQ (firstSampleAbove (expected, 1, -60.0f), 3 * interval);
    EXPECT_EQ (firstSampleAbove (expected, 0, -60.0f), 4 * interval);
}
TEST (MatrixRows, RowsMadeForMoreChannelsTakeTheirPadsValues)
{
    // Two rows, pads set for channels that have none yet and a cell at a level of its own; then six
    // channels by each route that makes rows. The state route restores the same into an instance
    // that has no rows, as a host opens a project, and is prepared for six channels after it.
    const auto toSixChannels = [] (KestrovaDelayAudioProcessor& p)
    {
        const auto six = juce::AudioChannelSet::create5point1();
        ASSERT_TRUE (p.setBusesLayout ({ { six, juce::AudioChannelSet::disabled() }, { six } }));
    };
    const auto setPadsAndALevel = [] (KestrovaDelayAudioProcessor& p)
    {
        p.prepareToPlay (rate, blockSize);
        setParameter (p, ids::pad (4, 5), (float) padReversed);
        setParameter (p, ids::pad (0, 3), (float) padNormal);
        p.setMatrixCell (6, 1, true, 0.25f);
    };

    KestrovaDelayAudioProcessor stored;
    setPadsAndALevel (stored);
    const auto state = saveState (stored);

    enum Route
    {
        prepare,
        process,
        restore
    };
    for (const auto route : { prepare, process, restore })
    {
        SCOPED_TRACE (route);
        KestrovaDelayAudioProcessor p;

        if (route == restore)
            restoreState (p, state);
        else
            setPadsAndALevel (p);

        toSixChannels (p);
        if (route == process)
        {
            // A host that hands a running instance more channels than it was prepared for.
            juce::AudioBuffer<float> buffer (6, blockSize);
            buffer.clear();
            juce::MidiBuffer midi;
            p.processBlock (buffer, midi);
        }
        else
        {
            p.prepareToPlay (rate, blockSize);
        }

        ASSERT_EQ (p.matrixRows.size(), 6u);
        for (int channel = 0; channel < 6; ++channel)
            for (int tap = 0; tap < numTaps; ++tap)
            {
                const auto on = (channel == tap && tap < 2) || (channel == 5 && tap == 4) || (channel == 3 && tap == 0);
                const auto expected = channel == 1 && tap == 6 ? 0.25f : on ? 1.0f : 0.0f;
                EXPECT_EQ (matrixCell (p, channel, tap), expected) << "channel " << channel << ", tap " << tap;
            }
    }
}
}
