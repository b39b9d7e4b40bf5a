#include "processor/PluginProcessor.h"

#include <cmath>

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
    if (matrixRows.size() < wanted)
        matrixRows.resize (wanted, MatrixRow {});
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
