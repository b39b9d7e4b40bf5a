// What the audio thread and the message thread hand each other: every value crosses whole, and
// the audio thread never waits for the message thread. Each case runs the two sides on two real
// threads, as a host does.

#include "tests/processor/EngineTestHarness.h"

#include "processor/MatrixPads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace ombrel::test
{
namespace
{
    /** Runs body on a thread of its own and says whether it returned within a long while: it
        should return at once. If it has not, release() lets go of what the test holds and the
        body may be waiting for, so that the test fails instead of hanging; should the body still
        not return, the run ends here, as joining it would hang. */
    template <typename Body, typename Release>
    bool returnsWithoutWaiting (Body&& body, Release&& release)
    {
        constexpr int limitMs = 20000;
        juce::WaitableEvent done;
        std::thread runner ([&] { body(); done.signal(); });
        const auto returned = done.wait (limitMs);

        if (! returned)
        {
            release();
            if (! done.wait (limitMs))
            {
                ADD_FAILURE() << "still waiting after everything the test held was let go";
                std::fflush (stdout);
                std::_Exit (1);
            }
        }

        runner.join();
        return returned;
    }

    void setNormalised (KestrovaDelayAudioProcessor& processor, const juce::String& id, float plain)
    {
        auto* parameter = processor.parameterTree.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }
}

TEST (ThreadHandOff, WhileTheHostPlaysTheEditorNeverSeesItStoppedOrWithoutItsTempo)
{
    EngineHarness h (juce::AudioChannelSet::stereo(), 48000.0, 32);
    FakePlayHead head;
    head.info.setIsPlaying (true);
    head.info.setBpm (133.0);
    h.attachPlayHead (head, 0);

    juce::AudioBuffer<float> buffer (2, 32);
    juce::MidiBuffer midi;
    h.processor.processBlock (buffer, midi);

    // The audio thread plays on, the host's tempo moving every few blocks; this thread reads what
    // the editor's refresh reads, as often as it can.
    std::atomic<bool> playing { true };
    std::thread audio ([&]
    {
        for (int block = 0; block < 20000; ++block)
        {
            head.info.setBpm (block / 4 % 2 == 0 ? 133.0 : 134.0);
            h.processor.processBlock (buffer, midi);
        }
        playing = false;
    });

    int reads = 0, seenStopped = 0, seenOtherTempo = 0;
    while (playing)
    {
        ++reads;
        seenStopped += h.processor.isHostPlaying() ? 0 : 1;
        const auto bpm = h.processor.getEffectiveBpm (90.0);
        seenOtherTempo += juce::exactlyEqual (bpm, 133.0) || juce::exactlyEqual (bpm, 134.0) ? 0 : 1;

        const auto timing = h.processor.getBlockTiming();
        seenStopped += timing.host.playing && timing.host.bpmValid ? 0 : 1;
    }
    audio.join();

    EXPECT_GT (reads, 0);
    EXPECT_EQ (seenStopped, 0);
    EXPECT_EQ (seenOtherTempo, 0);

    head.info.setIsPlaying (false);
    h.processor.processBlock (buffer, midi);
    EXPECT_FALSE (h.processor.isHostPlaying()) << "a stop arrives with the next block";
}

TEST (ThreadHandOff, APitchIsOneValueWhicheverThreadSetItLast)
{
    KestrovaDelayAudioProcessor p;
    constexpr int channel = 3, tap = 5, rounds = 20000;

    const auto consistent = [] (PitchValue pitch)
    { return juce::exactlyEqual (pitch.ratio, PitchValue::of (pitch.semitones).ratio); };

    // Host automation on one thread, the editor's drags on this one, a reader checking every word
    // in between.
    std::atomic<bool> writing { true };
    std::atomic<int> torn { 0 };
    std::thread reader ([&]
    {
        while (writing)
            if (! consistent (p.channelPitches[channel].load()) || ! consistent (p.tapPitches[tap].load()))
                ++torn;
    });
    std::thread automation ([&]
    {
        for (int i = 0; i < rounds; ++i)
        {
            setNormalised (p, ids::channelPitch (channel), i % 2 == 0 ? 7.0f : -5.0f);
            setNormalised (p, ids::tapPitch (tap), i % 2 == 0 ? -19.0f : 2.0f);
        }
    });
    for (int i = 0; i < rounds; ++i)
    {
        p.setChannelPitchSemis (channel, i % 2 == 0 ? 12 : -12);
        p.setTapPitchSemis (tap, i % 2 == 0 ? 24 : 3);
    }
    automation.join();
    writing = false;
    reader.join();

    EXPECT_EQ (torn.load(), 0);

    // What the editor shows is what the engine plays.
    const auto shownChannel = (float) p.getChannelPitchSemis (channel);
    const auto shownTap = (float) p.getTapPitchSemis (tap);
    EXPECT_DOUBLE_EQ (p.getPadPitchRatio (channel, tap),
                      (double) PitchValue::of (shownChannel).ratio * (double) PitchValue::of (shownTap).ratio);
}

TEST (ThreadHandOff, AHeldMatrixEditNeverHoldsTheAudioThreadAndArrivesOnceReleased)
{
    EngineHarness h (juce::AudioChannelSet::stereo(), 48000.0, 64);
    auto& p = h.processor;
    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    const auto block = [&] { p.processBlock (buffer, midi); };

    block();
    ASSERT_EQ (p.block.matrix[0][5], 0.0f);
    ASSERT_EQ (p.block.matrix[1][7], 0.0f);

    // The message thread's side of an edit, held half-way through as if the thread were
    // preempted there.
    juce::WaitableEvent editStarted, letGo;
    std::thread editor ([&]
    {
        p.editMatrix ([&] (MatrixRows& rows)
        {
            rows[0][5] = 0.5f;
            editStarted.signal();
            letGo.wait (-1);
        });
    });
    editStarted.wait (-1);

    // Blocks return at once and keep the last copy; a pad the host automates meanwhile, on the
    // audio thread, returns at once as well.
    EXPECT_TRUE (returnsWithoutWaiting (
        [&]
        {
            block();
            setNormalised (p, ids::pad (7, 1), (float) padNormal);
            block();
        },
        [&] { letGo.signal(); }));
    EXPECT_EQ (p.block.matrix[0][5], 0.0f) << "a block never sees half an edit";
    EXPECT_EQ (p.block.matrix[1][7], 0.0f);

    letGo.signal();
    editor.join();

    block();
    EXPECT_EQ (p.block.matrix[0][5], 0.5f) << "the edit arrives with the next block";
    EXPECT_EQ (p.block.matrix[1][7], 1.0f) << "and so does the automated pad";

    std::vector<MatrixRow> rows;
    int usable = 0, taps = 0;
    p.getMatrixSnapshot (rows, usable, taps);
    ASSERT_GE (rows.size(), 2u);
    EXPECT_EQ (rows[1][7], 1.0f) << "the editor sees the automated pad too";
}

TEST (ThreadHandOff, PadChangesFromAnyThreadLandInTheMatrixInTheOrderTheyCame)
{
    EngineHarness h (juce::AudioChannelSet::stereo(), 48000.0, 64);
    auto& p = h.processor;
    p.ensureMatrixRows (2);

    // A level the editor set, then the pad switched off and on again by the host: the pad's
    // change is the later one and wins; a level set after it wins in turn.
    p.setMatrixCell (4, 1, true, 0.25f);
    std::thread ([&] { setNormalised (p, ids::pad (4, 1), (float) padOff); }).join();
    std::thread ([&] { setNormalised (p, ids::pad (4, 1), (float) padReversed); }).join();
    std::vector<MatrixRow> rows;
    int usable = 0, taps = 0;
    p.getMatrixSnapshot (rows, usable, taps);
    EXPECT_EQ (rows[1][4], 1.0f);

    p.setMatrixCell (4, 1, true, 0.25f);
    p.getMatrixSnapshot (rows, usable, taps);
    EXPECT_EQ (rows[1][4], 0.25f);

    // A pad of a row the matrix does not have yet takes its cell when the row comes.
    std::thread ([&] { setNormalised (p, ids::pad (2, 9), (float) padNormal); }).join();
    p.ensureMatrixRows (10);
    p.getMatrixSnapshot (rows, usable, taps);
    ASSERT_EQ (rows.size(), 10u);
    EXPECT_EQ (rows[9][2], 1.0f);
}
} // namespace ombrel::test
