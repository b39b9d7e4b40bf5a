/*
 * Loads an Ombrel Delay preset into a hosted plug-in by rewriting its host state. It saves the
 * host state, decodes the IComponent bytes and splits them into the processor's ValueTree and the
 * bytes the wrapper appends. A local processor with a scratch folder is given that tree,
 * PresetManager applies the preset to it, and its new tree is joined to the original tail. The
 * result is re-encoded and passed through restoreState, which applies the same checks as to any
 * state read from outside.
 */
#include "PresetLoad.h"

#include "HostSession.h"
#include "platform/PluginFolders.h"
#include "presets/PresetManager.h"
#include "processor/PluginProcessor.h"
#include "processor/StateReader.h"

namespace ombrel::host
{
namespace
{
    /** A folder for the preset manager's own files, removed again with this object. */
    struct ScratchFolder
    {
        ScratchFolder() { folder.createDirectory(); }
        ~ScratchFolder() { folder.deleteRecursively(); }

        // createTempFile yields a new path; the constructor makes it a directory and the
        // destructor deletes it, so the folder lasts exactly as long as the object.
        const juce::File folder = juce::File::createTempFile ("ombrel-host");
    };

    /** The plug-in's own bytes in a host state: the processor's tree, then what the VST3 wrapper
        appends after it. */
    struct ComponentState
    {
        juce::MemoryBlock tree, wrapperTail;
    };

    // The tree ends wherever readFromStream stops reading; everything after it is kept as the
    // wrapper's tail, untouched.
    ComponentState splitComponentState (const juce::MemoryBlock& bytes)
    {
        juce::MemoryInputStream stream (bytes, false);
        juce::ValueTree::readFromStream (stream);
        const auto treeSize = (size_t) stream.getPosition();
        return { juce::MemoryBlock (bytes.getData(), treeSize),
                 juce::MemoryBlock (static_cast<const char*> (bytes.getData()) + treeSize, bytes.getSize() - treeSize) };
    }
}

bool loadPreset (juce::AudioPluginInstance& plugin, const juce::File& presetFile, juce::String& error)
{
    // A file that is not a preset is refused before the plug-in's state is read or changed.
    if (! ombrel::readStateTreeFromFile (presetFile).isValid())
    {
        error = presetFile.getFullPathName() + " is not an Ombrel Delay preset";
        return false;
    }

    const auto hostState = saveState (plugin);
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;
    juce::MemoryBlock componentBytes;
    if (component == nullptr || ! componentBytes.fromBase64Encoding (component->getAllSubText()))
    {
        error = "the plug-in's state could not be read";
        return false;
    }

    auto parts = splitComponentState (componentBytes);
    {
        // The scope ends the processor, the manager and the scratch folder before the state is
        // written back; folders and bus layout are set before the state so it is applied to a
        // processor configured like the hosted one.
        const ScratchFolder scratch;
        KestrovaDelayAudioProcessor processor;
        processor.setPluginFolders (ombrel::PluginFolders::under (scratch.folder));
        processor.setBusesLayout (plugin.getBusesLayout());
        processor.setStateInformation (parts.tree.getData(), (int) parts.tree.getSize());

        ombrel::PresetManager manager (processor);
        manager.loadPresetFromFileAndName (presetFile);

        // Emptied so the block holds only the processor's new tree.
        parts.tree.reset();
        processor.getStateInformation (parts.tree);
    }

    // New tree first, then the original tail, the same order splitComponentState separated.
    parts.tree.append (parts.wrapperTail.getData(), parts.wrapperTail.getSize());
    // Only the IComponent text is replaced; the rest of the XML stays as saveState wrote it.
    component->deleteAllTextElements();
    component->addTextElement (parts.tree.toBase64Encoding());

    juce::MemoryBlock newState;
    juce::AudioProcessor::copyXmlToBinary (*xml, newState);
    return restoreState (plugin, newState, error);
}
}
