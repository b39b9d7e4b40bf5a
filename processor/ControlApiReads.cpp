#include "processor/PluginProcessor.h"

// The control operations the engine reads each block. The control API owns them; these are the
// minimal forms the engine needs, allocation-free because processBlock calls them.

void KestrovaDelayAudioProcessor::ensureMatrixRows (int numRows)
{
    const auto rows = (size_t) juce::jmax (1, numRows);
    const juce::ScopedLock lock (matrixLock);
    if (matrixRows.size() < rows)
        matrixRows.resize (rows, MatrixRow {});
}

float KestrovaDelayAudioProcessor::getPadOffsetMs (int tap, int channel) const
{
    if (! juce::isPositiveAndBelow (tap, maxTaps) || ! juce::isPositiveAndBelow (channel, maxChannels))
        return 0.0f;

    const auto stepMs = ombrel::engine::musicalStepMs (ombrel::engine::readSwitch (engineParams.timeMode, true),
                                                       publishedBpm);
    return ombrel::engine::padOffsetMs (padOffsetMusical[channel][tap], padOffsetSteps[channel][tap],
                                        padOffsetMs[channel][tap], stepMs);
}

int KestrovaDelayAudioProcessor::getCrossfadeMs() const
{
    return crossfadeMs;
}

int KestrovaDelayAudioProcessor::getMeterSource() const
{
    if (meterSrcParam == nullptr)
        return 0;

    return juce::jlimit (0, 3, juce::roundToInt (meterSrcParam->load (std::memory_order_relaxed)));
}
