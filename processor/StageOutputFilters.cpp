#include "processor/PluginProcessor.h"

// Output high-pass and low-pass filters with selectable slopes. The same filters, through a
// state of their own, key the compressor in its "Internal (HPF)" side-chain mode; in that mode
// (with the compressor on) they leave the output alone.
//
// Contract (audio thread; nothing here allocates: the cascades hold all 16 channels):
// - resizeOutputFilters (numChannels): from prepareToPlay and whenever the channel count changes:
//   the output cascades restart from silence and the next block designs both filters afresh.
//   (prepareDynamics prepares the filters for a new rate, side-chain cascades included.)
// - updateOutputFilterDesign(): per block before the sample loop; redesign what moved.
// - applyOutputFilters (buffer, numChannels, numSamples): per block on the whole output after the
//   sample loop and before the dynamics.

void KestrovaDelayAudioProcessor::resizeOutputFilters (int)
{
    passFilters.resetOutputCascades();
}

void KestrovaDelayAudioProcessor::updateOutputFilterDesign()
{
    passFilters.update (hpfHzParam.read (0.0f), lpfHzParam.read (24000.0f),
                        hpfSlopeParam.read (1), lpfSlopeParam.read (1));
}

void KestrovaDelayAudioProcessor::applyOutputFilters (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    const bool idle = filtersKeyCompressor;
    if (! idle)
    {
        // Back on the output after keying the compressor: start from silence rather than ring
        // out whatever the cascades held when they stopped.
        if (outputFiltersIdle)
            passFilters.resetOutputCascades();

        passFilters.processOutput (buffer.getArrayOfWritePointers(), numChannels, numSamples);
    }
    outputFiltersIdle = idle;
}
