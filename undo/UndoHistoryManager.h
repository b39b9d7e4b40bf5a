#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "base/AliveToken.h"

#include <atomic>
#include <functional>
#include <vector>

namespace ombrel
{
/** Undo and redo over whole states. A while after the last change it stores the processor's
    complete state as one snapshot; undo and redo put an earlier or later snapshot back.

    Threads: capture requests may come from any thread (parameter listeners run on the audio
    thread under host automation) and only store atomics. Everything else - taking snapshots, the
    stacks, undo and redo steps - runs on the message thread, driven by a timer that polls the
    atomics: slowly while idle, every 10 ms while work is pending. */
class UndoHistoryManager : private juce::Timer,
                           private juce::AudioProcessorValueTreeState::Listener
{
public:
    /** Milliseconds of a free-running 32-bit counter; deadlines survive its wrap-around. */
    using Clock = std::function<juce::uint32()>;

    struct Snapshot
    {
        juce::MemoryBlock data;
    };

    /** Takes the processor's current state as the first entry and listens to its parameter tree.
        Construct on the message thread. */
    UndoHistoryManager (juce::AudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters,
                        int maxHistory, int debounceMs, Clock clock = {});
    ~UndoHistoryManager() override;

    /** Asks for a snapshot debounceMs after the last request. Any thread. */
    void requestCapture();

    /** One step back or forward, carried out 180 ms after the last step request. Message thread. */
    void requestUndo();
    void requestRedo();

    bool canUndo() const noexcept { return undoStack.size() > 1; }
    bool canRedo() const noexcept { return ! redoStack.empty(); }

    /** True while a snapshot is being put back; captures are not requested meanwhile. */
    bool isApplying() const noexcept { return applying.load(); }

    /** What the timer does on each tick: takes a due capture and carries out due steps. Message
        thread; public so that a test can drive the history with its own clock. */
    void processPendingWork();

    int getMaxSnapshots() const noexcept { return maxHistory; }
    int getDebounceMs() const noexcept { return debounceMs; }
    int getNumUndoEntries() const noexcept { return (int) undoStack.size(); }
    int getNumRedoEntries() const noexcept { return (int) redoStack.size(); }
    const juce::StringArray& getWatchedIds() const noexcept { return watchedIds; }

    static constexpr int stepDelayMs = 180;
    static constexpr int activePollMs = 10;
    static constexpr int idlePollMs = 50;

private:
    void timerCallback() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    Snapshot takeSnapshot() const;
    void pushSnapshot (Snapshot snapshot);
    void undoOnce();
    void redoOnce();
    void applySnapshot (const Snapshot& snapshot);
    void pollAt (int intervalMs);
    bool isDue (juce::uint32 deadline) const;

    juce::AudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::vector<Snapshot> undoStack;   // oldest first; the newest is the live state
    std::vector<Snapshot> redoStack;   // the last one is the next to redo
    const int maxHistory;
    const int debounceMs;
    const Clock clock;

    std::atomic<bool> capturePending { false };
    std::atomic<juce::uint32> captureDeadlineMs { 0 };
    std::atomic<int> pendingSteps { 0 };
    std::atomic<juce::uint32> stepDeadlineMs { 0 };
    bool stepping = false;
    std::atomic<bool> pushing { false };
    std::atomic<bool> applying { false };
    juce::StringArray watchedIds;

    ombrel::AliveToken aliveToken;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoHistoryManager)
};
} // namespace ombrel
