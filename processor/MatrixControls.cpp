#include "processor/MatrixPads.h"

#include "base/ParameterIds.h"
#include "base/StateLists.h"
#include "processor/PluginProcessor.h"

#include <cmath>

int ombrel::padChoiceOf (float parameterValue) noexcept
{
    return juce::jlimit (0, 2, juce::roundToInt (statelists::finiteOr (parameterValue, 0.0f)));
}

float ombrel::padCellLevel (int choice) noexcept
{
    return choice != padOff ? 1.0f : 0.0f;
}

void ombrel::cachePadChoices (KestrovaDelayAudioProcessor& processor)
{
    for (int channel = 0; channel < numChannels; ++channel)
        for (int tap = 0; tap < numTaps; ++tap)
            if (const auto* value = processor.parameterTree.getRawParameterValue (ids::pad (tap, channel)))
                processor.padStates[channel][tap] = (std::uint8_t) padChoiceOf (value->load());
}

void KestrovaDelayAudioProcessor::getMatrixSnapshot (std::vector<MatrixRow>& rows, int& usableRowCount, int& tapCount)
{
    tapCount = juce::jlimit (1, maxTaps, engineParams.numTaps.read (1));

    const auto outputChannels = getMainOutputChannelCount();
    rows.reserve ((size_t) maxChannels);   // so the copy under the lock does not allocate

    const juce::ScopedLock lock (matrixLock);
    rows = matrixRows;
    usableRowCount = juce::jmin (outputChannels, (int) rows.size());
}

void KestrovaDelayAudioProcessor::ensureMatrixRows (int rowCount)
{
    // The engine has one row per output channel and never more than 16 of them.
    const auto wanted = (size_t) juce::jlimit (1, (int) maxChannels, rowCount);

    const juce::ScopedLock lock (matrixLock);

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

void KestrovaDelayAudioProcessor::setMatrixCell (int tap, int channel, bool on, float level)
{
    if (tap < 0 || tap >= maxTaps || channel < 0)
        return;

    const auto value = (! on || ! std::isfinite (level) || level < 0.0f) ? 0.0f : juce::jmin (level, 1.0f);

    const juce::ScopedLock lock (matrixLock);
    if ((size_t) channel < matrixRows.size())
        matrixRows[(size_t) channel][(size_t) tap] = value;

    requestUndoCapture();
}
