#include "processor/PluginProcessor.h"

// Pass-through block driver: the matrix engine replaces it.

void KestrovaDelayAudioProcessor::prepareToPlay (double newSampleRate, int /*samplesPerBlock*/)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;

    const juce::ScopedLock lock (matrixLock);
    const auto rows = (size_t) juce::jmax (1, getMainOutputChannelCount());
    if (matrixRows.size() < rows)
        matrixRows.resize (rows, MatrixRow {});
}

void KestrovaDelayAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    midi.clear();

    const auto mainInputs = getBus (true, 0) != nullptr ? getBus (true, 0)->getNumberOfChannels() : 0;
    for (int channel = mainInputs; channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}
