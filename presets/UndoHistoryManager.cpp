#include "presets/UndoHistoryManager.h"

UndoHistoryManager::UndoHistoryManager (KestrovaDelayAudioProcessor& p, int maxSnapshotsToKeep, int debounce)
    : processor (p), maxSnapshots (maxSnapshotsToKeep), debounceMs (debounce)
{
    juce::ignoreUnused (processor);
}
