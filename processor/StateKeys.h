/*
 * Names the ValueTree properties that hold the matrix size and cells, the channel and tap gains
 * and pitches, the pad offset lists and one more key. Stored states hold these texts, so renaming
 * one leaves values saved under the old name unread.
 */
#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

/** Property names of the matrix data in the state tree; the channel mapping keeps its own. */
namespace ombrel::statekeys
{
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
}
