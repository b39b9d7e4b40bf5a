#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** What the preset manager keeps in the state tree so that it outlives the editor. */
namespace ombrel::presetkeys
{
inline const juce::Identifier currentPresetName { "currentPresetName" };
inline const juce::Identifier guiSizePercent { "uiGuiSizePercent" };
inline const juce::Identifier locks { "locks" };
inline const juce::Identifier abSlots { "abSlots" };
inline const juce::Identifier abIsA { "abIsA" };
inline const juce::Identifier slotA { "slotA" };
inline const juce::Identifier slotB { "slotB" };
}
