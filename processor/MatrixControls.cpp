#include "processor/MatrixPads.h"

#include "base/ParameterIds.h"
#include "base/StateLists.h"
#include "processor/PluginProcessor.h"

#include <bit>
#include <cmath>

int ombrel::padChoiceOf (float parameterValue) noexcept
{
    return juce::jlimit (0, 2, juce::roundToInt (statelists::finiteOr (parameterValue, 0.0f)));
}

float ombrel::padCellLevel (int choice) noexcept
{
    return choice != padOff ? 1.0f : 0.0f;
}

float ombrel::clampCellLevel (float level) noexcept
{
    return std::isfinite (level) && level > 0.0f ? juce::jmin (level, 1.0f) : 0.0f;
}

void ombrel::cachePadChoices (KestrovaDelayAudioProcessor& processor)
{
    for (int channel = 0; channel < numChannels; ++channel)
        for (int tap = 0; tap < numTaps; ++tap)
            if (const auto* value = processor.parameterTree.getRawParameterValue (ids::pad (tap, channel)))
                processor.padStates[channel][tap] = (std::uint8_t) padChoiceOf (value->load());
}

void KestrovaDelayAudioProcessor::writePendingPadCells()
{
    // A pad's choice is stored before its bit is raised, so the choice read here is the one the
    // bit stands for, or a later one whose bit is raised again. Every bit is taken, those of rows
    // the matrix does not have yet included: such a row takes its pads' choices when it comes,
    // and a bit left behind would later overwrite whatever was written into the row since.
    for (size_t row = 0; row < padCellsPending.size(); ++row)
        for (auto pending = padCellsPending[row].exchange (0, std::memory_order_acq_rel); pending != 0;
             pending &= pending - 1)
        {
            const auto tap = (size_t) std::countr_zero (pending);
            if (row < matrixRows.size())
                matrixRows[row][tap] = ombrel::padCellLevel (padStates[row][tap]);
        }
}

void KestrovaDelayAudioProcessor::growMatrixRows (int rowCount)
{
    // The engine has one row per output channel and never more than 16 of them.
    const auto wanted = (size_t) juce::jlimit (1, (int) maxChannels, rowCount);

    // A new row sounds where its pads are on, as each pad's change handler would have set it: the
    // host shows the pad parameters, and a row that ignored them would play something else.
    while (matrixRows.size() < wanted)
    {
        const auto channel = (int) matrixRows.size();
        MatrixRow row {};
        for (int tap = 0; tap < maxTaps; ++tap)
            row[(size_t) tap] = ombrel::padCellLevel (padStates[channel][tap]);
        matrixRows.push_back (row);
    }
}

void KestrovaDelayAudioProcessor::copyMatrixForBlock (int rowCount)
{
    // An edit that holds the matrix leaves this block with the last one's copy; the next block
    // takes the edit.
    const juce::ScopedTryLock lock (matrixLock);
    if (! lock.isLocked())
        return;

    growMatrixRows (rowCount);
    writePendingPadCells();

    block.matrixRowCount = juce::jmin ((int) matrixRows.size(), maxChannels);
    std::copy (matrixRows.begin(), matrixRows.end(), block.matrix.begin());
}

void KestrovaDelayAudioProcessor::getMatrixSnapshot (std::vector<MatrixRow>& rows, int& usableRowCount, int& tapCount)
{
    tapCount = juce::jlimit (1, maxTaps, engineParams.numTaps.read (1));

    const auto outputChannels = getMainOutputChannelCount();
    rows.reserve ((size_t) maxChannels);   // so the copy under the lock does not allocate

    editMatrix ([&] (const ombrel::MatrixRows& matrix) { rows.assign (matrix.begin(), matrix.end()); });
    usableRowCount = juce::jmin (outputChannels, (int) rows.size());
}

void KestrovaDelayAudioProcessor::ensureMatrixRows (int rowCount)
{
    editMatrix ([&] (ombrel::MatrixRows&) { growMatrixRows (rowCount); });
}

void KestrovaDelayAudioProcessor::setMatrixCell (int tap, int channel, bool on, float level)
{
    if (tap < 0 || tap >= maxTaps || channel < 0)
        return;

    const auto value = on ? ombrel::clampCellLevel (level) : 0.0f;

    editMatrix ([&] (ombrel::MatrixRows& matrix)
    {
        if ((size_t) channel < matrix.size())
            matrix[(size_t) channel][(size_t) tap] = value;
    });

    requestUndoCapture();
}

void KestrovaDelayAudioProcessor::setPadChoice (int tap, int channel, int choice)
{
    if (! juce::isPositiveAndBelow (tap, maxTaps) || ! juce::isPositiveAndBelow (channel, maxChannels))
        return;

    // Host automation may change a pad on the audio thread, which must not wait for the matrix:
    // the cell is left to whoever holds the matrix next, and everything that reads the matrix
    // holds it first (the next block at the latest).
    padStates[channel][tap] = (std::uint8_t) choice;
    padCellsPending[(size_t) channel].fetch_or (1u << tap, std::memory_order_release);

    requestUndoCapture();
}
