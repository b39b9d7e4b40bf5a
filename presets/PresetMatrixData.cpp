#include "presets/PresetManager.h"

#include "base/StateKeys.h"
#include "base/StateLists.h"
#include "processor/MatrixPads.h"
#include "processor/PluginProcessor.h"

namespace ombrel
{
void PresetManager::applyMatrixData (const juce::ValueTree& tree)
{
    // NUM_TAPS as the preset just set it: taps beyond it keep their cells.
    const auto* numTapsValue = parameters.getRawParameterValue (ids::NUM_TAPS);
    const auto tapCount = numTapsValue != nullptr ? (int) ombrel::statelists::finiteOr (numTapsValue->load(), 0.0f) : 0;

    applyMatrixDataUpToTap (tree, tapCount);
}

void PresetManager::applyMatrixDataUpToTap (const juce::ValueTree& tree, int tapLimit)
{
    namespace keys = ombrel::statekeys;
    namespace lists = ombrel::statelists;

    constexpr int maxRows = ombrel::numChannels;
    const auto tapCount = juce::jlimit (0, numTaps, tapLimit);

    if (const auto data = tree[keys::matrixData].toString(); data.isNotEmpty())
    {
        // A stored row count of 0 or less stands for every channel; more rows than channels never
        // come from this program.
        auto rows = lists::readIntProperty (tree, keys::matrixRows, processor.getMainOutputChannelCount());
        rows = rows <= 0 ? maxRows : juce::jmin (rows, maxRows);

        const auto levels = lists::parseFloats (data, rows * numTaps);

        // One edit, so that no block plays half of the preset's matrix.
        processor.editMatrix ([&] (ombrel::MatrixRows& matrix)
        {
            for (size_t row = 0; row < juce::jmin ((size_t) rows, matrix.size()); ++row)
                for (size_t tap = 0; tap < (size_t) tapCount; ++tap)
                {
                    const auto cell = row * (size_t) numTaps + tap;
                    matrix[row][tap] = cell < levels.size() ? ombrel::clampCellLevel (levels[cell]) : 0.0f;
                }
        });
        processor.requestUndoCapture();
    }

    applyMatrixOffsetsAndPitches (tree);

    if (onMatrixDataApplied != nullptr)
        onMatrixDataApplied();
}
} // namespace ombrel
