#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"
#include "undo/UndoHistoryManager.h"

#include <thread>

namespace ombrel
{
namespace
{
    /** A processor whose undo history runs on a clock the test moves by hand. */
    struct UndoFixture : ::testing::Test
    {
        std::atomic<juce::uint32> now { 0xfffff000u };   // close to the wrap-around on purpose
        KestrovaDelayAudioProcessor processor;
        UndoHistoryManager* history = nullptr;

        UndoFixture() { useHistory (512); }

        void useHistory (int maxHistory)
        {
            processor.undoHistory = std::make_unique<UndoHistoryManager> (processor, processor.parameterTree, maxHistory, 250, [this] { return now.load(); });
            history = processor.undoHistory.get();
        }

        /** Moves the clock in 10 ms ticks, as the timer would see it. */
        void advance (int ms)
        {
            for (int elapsed = 0; elapsed < ms; elapsed += 10)
            {
                now += 10;
                history->processPendingWork();
            }
        }

        void set (const juce::String& id, float plainValue)
        {
            auto* parameter = processor.parameterTree.getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
        }

        float get (const juce::String& id) const { return processor.parameterTree.getRawParameterValue (id)->load(); }
    };
}

TEST_F (UndoFixture, WatchesItsParametersInOrder)
{
    const auto& watched = history->getWatchedIds();
    ASSERT_EQ (watched.size(), 106);
    EXPECT_EQ (watched[0], ids::SYNC_TO_HOST);
    EXPECT_EQ (watched[89], ids::DELAY_BP);
    EXPECT_EQ (watched[90], ids::channelGroup (0));
    EXPECT_EQ (watched[105], ids::channelGroup (15));

    for (const auto& id : watched)
        EXPECT_NE (processor.parameterTree.getParameter (id), nullptr) << id;
}

TEST_F (UndoFixture, CapturesOnceTheChangesHaveSettled)
{
    EXPECT_FALSE (history->canUndo());

    // A drag: twenty changes 100 ms apart make one snapshot, 250 ms after the last.
    for (int i = 0; i < 20; ++i)
    {
        set (ids::DELAY_MS, 600.0f + (float) i);
        advance (100);
    }
    EXPECT_EQ (history->getNumUndoEntries(), 1);

    advance (140);
    EXPECT_EQ (history->getNumUndoEntries(), 1);
    advance (20);
    EXPECT_EQ (history->getNumUndoEntries(), 2);
    EXPECT_TRUE (history->canUndo());

    // Parameters outside the watched list ride along without asking for a snapshot.
    set (ids::PREDELAY_ALT_CLOCK, 1.0f);
    set (ids::METER_SRC, 2.0f);
    advance (500);
    EXPECT_EQ (history->getNumUndoEntries(), 2);

    // A move away and back still counts as a new entry.
    const auto mix = get (ids::MIX);
    set (ids::MIX, 10.0f);
    set (ids::MIX, mix);
    advance (300);
    EXPECT_EQ (history->getNumUndoEntries(), 3);
}

TEST_F (UndoFixture, UndoAndRedoStepThroughSnapshots)
{
    set (ids::DELAY_MS, 700.0f);
    advance (300);
    set (ids::DELAY_MS, 800.0f);
    advance (300);
    ASSERT_EQ (history->getNumUndoEntries(), 3);

    history->requestUndo();
    advance (170);
    EXPECT_FLOAT_EQ (get (ids::DELAY_MS), 800.0f) << "steps wait 180 ms";
    advance (20);
    EXPECT_FLOAT_EQ (get (ids::DELAY_MS), 700.0f);
    EXPECT_TRUE (history->canRedo());

    history->requestRedo();
    advance (200);
    EXPECT_FLOAT_EQ (get (ids::DELAY_MS), 800.0f);
    EXPECT_FALSE (history->canRedo());

    history->requestUndo();
    advance (200);
    EXPECT_FLOAT_EQ (get (ids::DELAY_MS), 700.0f) << "back to the state before the redo";

    // With a redo entry, an undo and a redo within the step delay cancel out.
    history->requestUndo();
    history->requestRedo();
    advance (200);
    EXPECT_FLOAT_EQ (get (ids::DELAY_MS), 700.0f);

    // Three undos with two older snapshots: the third does nothing.
    history->requestRedo();
    advance (200);
    ASSERT_FLOAT_EQ (get (ids::DELAY_MS), 800.0f);
    history->requestUndo();
    history->requestUndo();
    history->requestUndo();
    advance (200);
    EXPECT_FLOAT_EQ (get (ids::DELAY_MS), 500.0f);
    EXPECT_FALSE (history->canUndo());
    EXPECT_EQ (history->getNumRedoEntries(), 2);

    // Restoring snapshots asked for no capture, and a new edit ends the redo line.
    advance (500);
    EXPECT_EQ (history->getNumUndoEntries(), 1);
    set (ids::FEEDBACK, 0.3f);
    advance (300);
    EXPECT_EQ (history->getNumUndoEntries(), 2);
    EXPECT_FALSE (history->canRedo());
}

TEST_F (UndoFixture, RedoWithoutAnEntryIsIgnored)
{
    set (ids::DELAY_MS, 700.0f);
    advance (300);

    history->requestUndo();
    history->requestRedo();   // nothing to redo yet: ignored, so the undo is carried out
    advance (200);
    EXPECT_FLOAT_EQ (get (ids::DELAY_MS), 500.0f);
}

TEST_F (UndoFixture, KeepsOnlyTheNewestSnapshots)
{
    useHistory (4);

    for (int i = 1; i <= 6; ++i)
    {
        set (ids::DELAY_MS, 100.0f * (float) i);
        advance (300);
    }
    EXPECT_EQ (history->getNumUndoEntries(), 4);

    for (int i = 0; i < 5; ++i)
        history->requestUndo();
    advance (200);
    EXPECT_FLOAT_EQ (get (ids::DELAY_MS), 300.0f) << "the oldest kept snapshot";
}

TEST_F (UndoFixture, ConcurrentRequestsAreNeverLost)
{
    std::atomic<bool> done { false };

    std::thread automation ([this, &done]
    {
        for (int i = 0; i < 20000; ++i)
        {
            set (ids::DELAY_MS, 100.0f + (float) (i % 3000));
            set (ids::channelGain (1), -(float) (i % 90));
            history->requestCapture();
        }
        set (ids::DELAY_MS, 1234.0f);
        done = true;
    });

    // Every tick finds the requests made before it due, so snapshots are taken while the other
    // thread keeps changing parameters and asking for more.
    while (! done)
    {
        now += 300;
        history->processPendingWork();
    }
    automation.join();

    advance (300);
    const auto entries = history->getNumUndoEntries();
    ASSERT_GE (entries, 2);

    // The newest snapshot holds the last change: stepping back and forward again lands on it.
    history->requestUndo();
    advance (200);
    history->requestRedo();
    advance (200);
    EXPECT_FLOAT_EQ (get (ids::DELAY_MS), 1234.0f);
    EXPECT_EQ (history->getNumUndoEntries(), entries);
}
} // namespace ombrel
