/*
 * Saves, loads and steps through preset files. Saving captures the processor's state as a tree and
 * strips the channel mapping from it. It then writes the tree with replaceFileContents and brings
 * presetFiles, presetNames and currentPresetIndex in line before naming the preset and calling
 * onPresetLoaded. Loading reads a tree from the file, applies it through applyPresetTree and names
 * the preset after the file. The interactive forms go through askForFile, whose callbacks lead
 * back into savePresetToFile or loadPresetFromFileAndName. Next and previous wrap around the
 * scanned list and load through loadPresetFromFile.
 */
#include "presets/PresetManager.h"

#include "platform/SafeFileWriter.h"
#include "presets/PresetFolders.h"
#include "processor/ChannelMappingState.h"
#include "processor/PluginProcessor.h"
#include "processor/StateReader.h"

namespace ombrel
{
namespace
{
    constexpr const char* presetExtension = ".ombrel";
    constexpr const char* presetPattern = "*.ombrel";

    const juce::String savePresetFailedMessage =
        "Ombrel Delay could not save this preset.\n\n"
        "This usually happens when trying to overwrite an installed factory preset that Windows has made "
        "read-only for normal apps.\n\n"
        "Save it as a new preset in User Presets, or update the factory preset files from Explorer with "
        "administrator permission.\n\n"
        "Target file:\n";

    // A linear search that compares full paths without regard to case, so "C:\P\a.ombrel" matches
    // "c:\p\A.OMBREL"; it returns -1 when the file is not listed.
    int indexOfFile (const juce::Array<juce::File>& files, const juce::File& file)
    {
        for (int i = 0; i < files.size(); ++i)
            if (files.getReference (i).getFullPathName().equalsIgnoreCase (file.getFullPathName()))
                return i;

        return -1;
    }
}

// Goes through the host's binary form and back, so the tree is what the host would store, and it
// is invalid when readStateTree cannot parse those bytes.
juce::ValueTree PresetManager::captureStateTree()
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return ombrel::readStateTree (block.getData(), block.getSize());
}

bool PresetManager::writeStateFile (const juce::File& file, const juce::ValueTree& tree)
{
    // Nothing is written for an invalid tree, so an existing file keeps its contents and the
    // caller sees a failure.
    if (! tree.isValid())
        return false;

    // 256 is only the starting buffer size; the stream grows to fit the tree.
    juce::MemoryOutputStream bytes (256);
    tree.writeToStream (bytes);
    return ombrel::replaceFileContents (file, bytes.getData(), bytes.getDataSize());
}

void PresetManager::announcePreset (const juce::String& name)
{
    if (onPresetLoaded != nullptr)
        onPresetLoaded (name);
}

void PresetManager::savePresetToFile (const juce::File& chosen)
{
    if (chosen.getFullPathName().isEmpty())
        return;

    // "Warm" becomes "Warm.ombrel" and "Warm.txt" has its extension replaced, so every saved file
    // can be found again by the scan.
    const auto file = chosen.hasFileExtension (presetExtension) ? chosen : chosen.withFileExtension (presetExtension);

    // The channel mapping belongs to the session's speakers, not to the sound.
    auto tree = captureStateTree();
    tree.removeProperty (ombrel::channelMappingStandardProperty, nullptr);
    tree.removeProperty (ombrel::channelLayoutOverrideProperty, nullptr);

    // On failure the list, the current index and the preset name all stay as they were.
    if (! writeStateFile (file, tree))
    {
        services.messageBoxes->showWarning ("Save Preset Failed", savePresetFailedMessage + file.getFullPathName());
        return;
    }

    const auto name = ombrel::presetfolders::presetNameOf (file);
    // The match is by name and ignores case. If "warm" from another folder is listed at index 3,
    // saving "Warm" replaces entry 3 with the new file and keeps the listed spelling "warm".
    const auto existing = presetNames.indexOf (name, true);

    if (existing >= 0)
    {
        currentPresetIndex = existing;
        presetFiles.set (existing, file);
    }
    else
    {
        // A new name goes to the end of the list, not into its sorted place, until the next
        // rescanPresets.
        presetFiles.add (file);
        presetNames.add (name);
        currentPresetIndex = presetFiles.size() - 1;
    }

    // The name shown is the listed spelling, which can differ in case from the file just written.
    const auto listedName = presetNames[currentPresetIndex];
    setCurrentPresetName (listedName);
    announcePreset (listedName);
}

bool PresetManager::readAndApplyPreset (const juce::File& file)
{
    const auto tree = ombrel::readStateTreeFromFile (file);
    if (! tree.isValid())
        return false;

    applyPresetTree (tree);
    setCurrentPresetName (ombrel::presetfolders::presetNameOf (file));
    return true;
}

void PresetManager::loadPresetFromFile (const juce::File& file)
{
    // An empty path or a missing file returns before the index moves or anything is announced.
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return;

    // The index moves before the file is read, so it points at the entry even when reading then
    // fails; a file that is not listed leaves the index as it was.
    if (const auto listed = indexOfFile (presetFiles, file); listed >= 0)
        currentPresetIndex = listed;

    // onPresetLoaded fires only when the tree was read and applied.
    if (readAndApplyPreset (file))
        announcePreset (ombrel::presetfolders::presetNameOf (file));
}

void PresetManager::loadPresetFromFileAndName (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return;

    // Unlike loadPresetFromFile, nothing changes when the file cannot be read.
    if (! readAndApplyPreset (file))
        return;

    // A file chosen from disk does not mark a list entry, even when it is listed, so
    // loadNextPreset then starts again at entry 0.
    currentPresetIndex = -1;
    announcePreset (ombrel::presetfolders::presetNameOf (file));
}

void PresetManager::askForFile (const ombrel::FileChooserRequest& request,
                                std::function<void (const juce::File&)> onChosen)
{
    // The old dialog goes first, so two are never open at once.
    pendingChoice.reset();
    // The returned handle keeps the dialog open until it answers or another request replaces it.
    pendingChoice = services.fileChoosers->chooseFile (request, std::move (onChosen));
}

// The dialog's handle is a member: the answer only ever arrives while the manager is there.
void PresetManager::savePresetAsInteractive()
{
    // Opens in User Presets and shows only preset files.
    const ombrel::FileChooserRequest request { juce::String::fromUTF8 ("Save Preset As\xe2\x80\xa6"), userPresetsFolder,
                                               presetPattern, ombrel::FileChooserRequest::Mode::save };

    askForFile (request, [this] (const juce::File& chosen) { savePresetToFile (chosen); });
}

void PresetManager::loadPresetFromDiskInteractive()
{
    // Opens at the preset root so that any folder of the tree can be chosen.
    const ombrel::FileChooserRequest request { "Load Preset", presetsRoot, presetPattern,
                                               ombrel::FileChooserRequest::Mode::open };

    askForFile (request, [this] (const juce::File& chosen) { loadPresetFromFileAndName (chosen); });
}

void PresetManager::loadNextPreset()
{
    const auto count = presetFiles.size();
    if (count == 0)
        return;

    // With count 3, index 2 wraps to 0, and index -1 (no current entry) steps to 0.
    currentPresetIndex = (currentPresetIndex + 1) % count;
    loadPresetFromFile (presetFiles[currentPresetIndex]);
}

void PresetManager::loadPreviousPreset()
{
    // With count 3, index 0 steps back to 2 and index 2 to 1.
    const auto count = presetFiles.size();
    if (count == 0)
        return;

    // From no current entry (-1) this steps back from the place before the first entry.
    currentPresetIndex = (currentPresetIndex + count - 1) % count;
    loadPresetFromFile (presetFiles[currentPresetIndex]);
}

void PresetManager::saveDefaultPreset()
{
    // Unlike savePresetToFile, this keeps the channel mapping in the tree and changes neither the
    // list, the name nor onPresetLoaded.
    const auto tree = captureStateTree();
    if (! tree.isValid())
        return;

    const auto file = getDefaultPresetFile();

    // Success gives no message; only a failed write shows a warning.
    if (! writeStateFile (file, tree))
        services.messageBoxes->showWarning ("Save Default Preset Failed",
                                            "Ombrel Delay could not save the default preset.\n\nTarget file:\n"
                                                + file.getFullPathName());
}
} // namespace ombrel
