/*
 * Helpers drive a KestrovaDelayAudioProcessor the way a host does: parameters are set in plain
 * units and read back, state is saved and restored through the processor's own calls, and the
 * saved ValueTree can be edited in between. A test usually saves, changes the tree with treeOf,
 * bytesOf and removeParameterEntry, and then restores. TemporaryFolder gives a test its own folder
 * for the lifetime of one object.
 */
#pragma once

#include "processor/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Small helpers shared by the state and control tests. */
namespace ombrel::statetest
{
inline void setParameter (KestrovaDelayAudioProcessor& processor, const juce::String& id, float plainValue)
{
    /* The id must exist in the tree; the assertion catches a misspelt id in debug builds. */
    auto* parameter = processor.parameterTree.getParameter (id);
    jassert (parameter != nullptr);
    /* Converts the plain value through the parameter's own range and notifies the host, as host
       automation does. */
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

inline float parameterValue (const KestrovaDelayAudioProcessor& processor, const juce::String& id)
{
    return processor.parameterTree.getRawParameterValue (id)->load();
}

inline juce::MemoryBlock saveState (KestrovaDelayAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline void restoreState (KestrovaDelayAudioProcessor& processor, const juce::MemoryBlock& block)
{
    /* setStateInformation takes an int size, hence the cast. */
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

inline juce::ValueTree treeOf (const juce::MemoryBlock& block)
{
    /* Uses the framework's reader rather than readStateTree, so tests see the saved bytes without
       the processor's checks. */
    return juce::ValueTree::readFromData (block.getData(), block.getSize());
}

inline juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    tree.writeToStream (out);
    return block;
}

inline void removeParameterEntry (juce::ValueTree& state, const juce::String& id)
{
    state.removeChild (state.getChildWithProperty ("id", id), nullptr);
}

inline float matrixCell (KestrovaDelayAudioProcessor& processor, int channel, int tap)
{
    /* -1 stays when the processor has no row for the channel; no real level can be negative, so a
       test can tell the two apart. */
    auto level = -1.0f;
    processor.editMatrix ([&] (const ombrel::MatrixRows& rows)
    {
        if ((size_t) channel < rows.size())
            level = rows[(size_t) channel][(size_t) tap];
    });
    return level;
}

/** A temporary folder that is removed again, for the plug-in folders of one test. */
struct TemporaryFolder
{
    TemporaryFolder() { folder.createDirectory(); }
    ~TemporaryFolder() { folder.deleteRecursively(); }

    /* Initialised before the constructor body runs: createTempFile yields a unique path, the
       constructor makes it a directory, and the destructor deletes it along with its contents. */
    const juce::File folder = juce::File::createTempFile ("ombrel-test");
};
}
