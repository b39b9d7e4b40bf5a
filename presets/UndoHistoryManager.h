/*
 * Holds the processor reference together with a snapshot cap and a debounce time, both fixed at
 * construction and read back through getters.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class KestrovaDelayAudioProcessor;

/** Whole-state snapshots of the processor for undo and redo. */
class UndoHistoryManager
{
public:
    UndoHistoryManager (KestrovaDelayAudioProcessor& processor, int maxSnapshots, int debounceMs);

    int getMaxSnapshots() const noexcept { return maxSnapshots; }
    int getDebounceMs() const noexcept { return debounceMs; }

private:
    KestrovaDelayAudioProcessor& processor;
    int maxSnapshots;
    int debounceMs;

    JUCE_DECLARE_NON_COPYABLE (UndoHistoryManager)
};
