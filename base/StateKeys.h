#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

/** The property and child names of the state tree that the host state, preset files, A/B slots and
    undo snapshots all carry. The channel mapping's properties stay with their codec
    (processor/ChannelMappingState.h), the one place that reads and writes them. */
namespace ombrel::statekeys
{
// The matrix data.
inline const juce::Identifier matrixRows { "mx_rows" };
inline const juce::Identifier matrixCols { "mx_cols" };
inline const juce::Identifier matrixData { "mx_data" };
inline const juce::Identifier channelGainDb { "mx_chGainDb" };
inline const juce::Identifier tapGainDb { "mx_tapGainDb" };
inline const juce::Identifier channelPitchSemis { "mx_chPitchSemis" };
inline const juce::Identifier tapPitchSemis { "mx_tapPitchSemis" };
inline const juce::Identifier padOffsetsMs { "mx_padOffsetsMs" };
inline const juce::Identifier padOffsetModes { "mx_padOffsetModes" };
inline const juce::Identifier padOffsetMusicalSteps { "mx_padOffsetMusicalSteps" };
inline const juce::Identifier initApplied { "mx_init_applied" };

// What the preset manager keeps in the tree so that it outlives the editor.
inline const juce::Identifier currentPresetName { "currentPresetName" };
inline const juce::Identifier guiSizePercent { "uiGuiSizePercent" };
inline const juce::Identifier locks { "locks" };
inline const juce::Identifier abSlots { "abSlots" };
inline const juce::Identifier abIsA { "abIsA" };
inline const juce::Identifier slotA { "slotA" };
inline const juce::Identifier slotB { "slotB" };
}
