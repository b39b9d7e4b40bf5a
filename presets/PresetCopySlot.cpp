/*
 * Reads and replaces the manager's own copy slot; each store replaces whatever the previous copy
 * held.
 */
#include "presets/PresetManager.h"

namespace ombrel
{
juce::ValueTree PresetManager::readCopySlot() const
{
    return clipboard;
}

void PresetManager::storeInCopySlot (const juce::ValueTree& copiedState)
{
    clipboard = copiedState;
}
} // namespace ombrel
