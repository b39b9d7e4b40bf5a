#include "presets/PresetManager.h"

namespace ombrel
{
namespace
{
    // One copy slot for the whole process: a copy made in any instance pastes in every other, and
    // the slot outlives the instance that filled it. It comes into being at its first use, after
    // the framework has made value trees of its own, so it is released before the framework's leak
    // checks run when the module unloads (a slot made at load would outlive them and be reported).
    juce::ValueTree& sharedCopySlot()
    {
        static juce::ValueTree slot;
        return slot;
    }
}

juce::ValueTree PresetManager::readCopySlot() const
{
    return sharedCopySlot();
}

void PresetManager::storeInCopySlot (const juce::ValueTree& copiedState)
{
    sharedCopySlot() = copiedState;
}
} // namespace ombrel
