#include "presets/PresetManager.h"

juce::ValueTree PresetManager::readCopySlot() const
{
    return clipboard;
}

void PresetManager::storeInCopySlot (const juce::ValueTree& copiedState)
{
    clipboard = copiedState;
}
