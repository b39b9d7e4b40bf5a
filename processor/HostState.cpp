#include "processor/PluginProcessor.h"

// Plain parameter-tree state; the full state tree with matrix data replaces it.

void KestrovaDelayAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::MemoryOutputStream stream (destData, false);
    parameterTree.copyState().writeToStream (stream);
}

void KestrovaDelayAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto tree = juce::ValueTree::readFromData (data, (size_t) juce::jmax (0, sizeInBytes));
    if (tree.isValid() && tree.hasType (parameterTree.state.getType()))
        parameterTree.replaceState (tree);
}
