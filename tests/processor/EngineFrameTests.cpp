/*
 * Checks the processor's frame around the echoes: the one-off default-preset request, the pad flip
 * requested when the reverse-slice mode switches on, and how memory, clock and output behave when
 * channels, buses or block sizes change. The audio thread raises requests as atomic flags and the
 * message thread takes them; the harness runs the message thread on demand. Tests read these flags
 * directly and sometimes clear them by hand. Host state saved from one processor and loaded into
 * another stands for a host restoring a project.
 */
#include <gtest/gtest.h>

#include "tests/processor/EngineTestHarness.h"

namespace ombrel
{
using ombrel::test::EngineHarness;
using ombrel::test::Signal;

namespace
{
// A buffer of zero samples with the given channel count exercises the empty-block path.
void processEmptyBlock (KestrovaDelayAudioProcessor& processor, int channels)
{
    juce::AudioBuffer<float> empty (channels, 0);
    juce::MidiBuffer midi;
    processor.processBlock (empty, midi);
}

// The state of a freshly built processor, loaded into another, stands for a host restoring a
// project.
void restoreHostState (KestrovaDelayAudioProcessor& processor)
{
    KestrovaDelayAudioProcessor saved;
    juce::MemoryBlock state;
    saved.getStateInformation (state);
    processor.setStateInformation (state.getData(), (int) state.getSize());
}
}

TEST (EngineFrame, DefaultPresetIsRequestedAtTheSecondBlockOnce)
{
    EngineHarness h;
    // The first block alone raises no request. The second raises it.
    h.runMono (Signal (256, 0.0f));
    EXPECT_FALSE (h.processor.defaultLoadRequested.load());
    h.runMono (Signal (256, 0.0f));
    EXPECT_TRUE (h.processor.defaultLoadRequested.load());

    // The message thread takes the request; later prepares never arm the countdown again.
    h.runMessageThread();
    EXPECT_FALSE (h.processor.defaultLoadRequested.load());
    // Preparing again, even at a new rate, must not restart the countdown that led to the first
    // request.
    h.processor.prepareToPlay (48000.0, 256);
    h.runMono (Signal (1024, 0.0f));
    EXPECT_FALSE (h.processor.defaultLoadRequested.load());
    EXPECT_FALSE (h.processor.defaultLoadPending.load());
}

TEST (EngineFrame, HostStateRestoreCancelsTheDefaultPreset)
{
    // Restored before the first prepare, or between the first and the second block.
    for (const auto restoreBeforePrepare : { true, false })
    {
        KestrovaDelayAudioProcessor processor;
        if (restoreBeforePrepare)
            restoreHostState (processor);
        // The request would fall by the second of the three blocks below, so it staying false
        // shows the restore cancelled it in both orders.
        processor.prepareToPlay (8000.0, 64);

        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        buffer.clear();
        processor.processBlock (buffer, midi);
        restoreHostState (processor);
        processor.processBlock (buffer, midi);
        processor.processBlock (buffer, midi);

        EXPECT_FALSE (processor.defaultLoadRequested.load()) << restoreBeforePrepare;
    }
}

TEST (EngineFrame, ReverseSliceSwitchOnRequestsOnePadFlip)
{
    EngineHarness h;
    // Per the test name, 0 here switches the reverse-slice mode on, and 1 below switches it off.
    h.set (ids::PITCH_CONST_TIME, 0.0f);
    h.runMono (Signal (256, 0.0f));
    EXPECT_TRUE (h.processor.padFlipRequested.load());
    EXPECT_TRUE (h.processor.autoFlipPending.load());

    // Still on: no further request.
    h.processor.padFlipRequested = false;
    h.runMono (Signal (256, 0.0f));
    EXPECT_FALSE (h.processor.padFlipRequested.load());

    // Switched off and on again, the message thread flips the sounding pads once and ends the
    // pending state; pads that are off stay off.
    h.set (ids::PITCH_CONST_TIME, 1.0f);
    h.runMono (Signal (256, 0.0f));
    // Switching the mode off ends the pending state without a flip.
    EXPECT_FALSE (h.processor.autoFlipPending.load());

    // Pad 3 normal, pad 4 already reversed and pad 5 off cover each mode the flip meets.
    h.setPad (3, 0, ombrel::padNormal);
    h.setPad (4, 0, ombrel::padReversed);
    h.setPad (5, 0, ombrel::padOff);
    h.set (ids::PITCH_CONST_TIME, 0.0f);
    h.runMono (Signal (256, 0.0f));
    EXPECT_TRUE (h.processor.padFlipRequested.load());
    h.runMessageThread();
    EXPECT_FALSE (h.processor.padFlipRequested.load());
    EXPECT_FALSE (h.processor.autoFlipPending.load());
    // The flip turns a normal pad reversed and leaves reversed and off pads as they were.
    EXPECT_EQ (h.processor.getPadMode (3, 0), ombrel::padReversed);
    EXPECT_EQ (h.processor.getPadMode (4, 0), ombrel::padReversed);
    EXPECT_EQ (h.processor.getPadMode (5, 0), ombrel::padOff);
}

TEST (EngineFrame, NoPadFlipWhenSuppressedOrWhenAPrepareFindsTheModeOn)
{
    EngineHarness h;
    // The suppression is used up by the next switch-on, which also clears skipNextAutoFlip.
    h.processor.suppressNextPadFlip();
    h.set (ids::PITCH_CONST_TIME, 0.0f);
    h.runMono (Signal (256, 0.0f));
    EXPECT_FALSE (h.processor.padFlipRequested.load());
    EXPECT_FALSE (h.processor.skipNextAutoFlip.load());

    // A new sample rate while the mode is on is no switch-on.
    EngineHarness prepared;
    prepared.set (ids::PITCH_CONST_TIME, 0.0f);
    // The mode is already on when this prepare comes, so the next block sees no change from off to
    // on.
    prepared.processor.prepareToPlay (16000.0, 256);
    prepared.runMono (Signal (256, 0.0f));
    EXPECT_FALSE (prepared.processor.padFlipRequested.load());

    // Nor is a host restoring a project saved in the mode: its pads stay as they were saved.
    EngineHarness saved;
    saved.setPad (0, 0, ombrel::padNormal);
    saved.set (ids::PITCH_CONST_TIME, 0.0f);
    juce::MemoryBlock state;
    saved.processor.getStateInformation (state);

    EngineHarness restored;
    // Loading state saved with the mode on, into a processor that has not yet run, must not count
    // as a switch-on.
    restored.processor.setStateInformation (state.getData(), (int) state.getSize());
    restored.runMono (Signal (256, 0.0f));
    EXPECT_FALSE (restored.processor.padFlipRequested.load());
    EXPECT_FALSE (restored.processor.autoFlipPending.load());
    EXPECT_EQ (restored.processor.getPadMode (0, 0), ombrel::padNormal);
}

TEST (EngineFrame, ChannelCountChangeStartsWithEmptyMemory)
{
    for (const auto changeLayout : { false, true })
    {
        EngineHarness h (juce::AudioChannelSet::stereo());
        // 100 ms is 800 samples. The impulse goes in during the first 256-sample run, so its echo
        // would fall at 800 - 256 = 544 in the second run.
        h.set (ids::DELAY_MS, 100.0f);
        h.setPad (0, 0);
        h.runAll (EngineHarness::impulse (256));

        if (changeLayout)
            h.setLayout (juce::AudioChannelSet::mono());

        const auto out = h.runAll (Signal (1000, 0.0f));
        EXPECT_EQ (ombrel::test::peaksAbove (out[0]), changeLayout ? std::vector<int> {} : std::vector<int> { 544 });
    }
}

TEST (EngineFrame, EmptyBlocksAndMissingInputs)
{
    EngineHarness h (juce::AudioChannelSet::stereo());
    h.runAll (Signal (256, 0.25f));
    // This is the internal clock after 256 samples; a zero-sample block must leave it unchanged.
    const auto clock = h.processor.internalSampleClock;

    processEmptyBlock (h.processor, 2);
    EXPECT_EQ (h.processor.internalSampleClock, clock);

    // Without an input bus the output is silence.
    auto layout = h.processor.getBusesLayout();
    // This disables the only input bus. The buffer is filled with 0.7 first so that any leftover
    // input would show.
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::disabled();
    ASSERT_TRUE (h.processor.setBusesLayout (layout));
    juce::AudioBuffer<float> buffer (2, 128);
    juce::MidiBuffer midi;
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.7f, 128);
    h.processor.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (0, 128), 0.0f);
    EXPECT_EQ (buffer.getMagnitude (1, 128), 0.0f);
}

TEST (EngineFrame, InactiveChannelKeepsOnlyItsDryAndEmptiesItsMemory)
{
    EngineHarness h (juce::AudioChannelSet::stereo());
    h.set (ids::DELAY_MS, 100.0f);
    // Mix 50 makes the dry path 0.5, which the check on out[1][100] relies on.
    h.set (ids::MIX, 50.0f);
    h.set (ids::FEEDBACK, 0.5f);
    h.setPad (0, 0);
    h.setPad (0, 1);
    h.runAll (EngineHarness::impulse (256));

    // Channel 1 loses its pad before its echo is due: its line, feedback included, is
    // overwritten with silence, so nothing is left when the pad returns.
    h.setPad (0, 1, ombrel::padOff);
    // This run covers samples 256 to 1255. The first impulse's 800-sample echo would sit at 544
    // and the new impulse's at 900, so only the dry sample at 100 may remain.
    const auto out = h.runAll (EngineHarness::impulse (1000, 100));
    EXPECT_EQ (ombrel::test::peaksAbove (out[1]), std::vector<int> { 100 });
    EXPECT_NEAR (out[1][100], 0.5f, 1e-6f);

    h.setPad (0, 1);
    // Once the pad is back, neither impulse may echo, and nothing fed back from before may sound.
    const auto later = h.runAll (Signal (2000, 0.0f));
    EXPECT_TRUE (ombrel::test::peaksAbove (later[1]).empty());
}
} // namespace ombrel
