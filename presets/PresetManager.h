#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "base/AliveToken.h"
#include "platform/ExternalLauncher.h"
#include "platform/FileChoosers.h"
#include "platform/MessageBoxes.h"
#include "presets/GuiSizeEditor.h"
#include "presets/LockGroups.h"

#include <array>
#include <functional>
#include <memory>

class KestrovaDelayAudioProcessor;

namespace ombrel
{
/** Everything the editor keeps outside the audio engine: the preset folder tree and its files,
    the lock groups, the A/B and copy slots, the per-user settings with the GUI size, the default
    preset and the contents of the preset and gear menus.

    The editor creates one and destroys it with itself. What must outlive it lives in the state
    tree: "currentPresetName", "uiGuiSizePercent" and the children "locks" and "abSlots". Its
    file dialog is its own, one at a time, and closes with it. Message thread only. */
class PresetManager
{
public:
    /** The platform services the manager talks through; any left empty gets the system's own. */
    struct Services
    {
        std::shared_ptr<ombrel::MessageBoxes> messageBoxes;
        std::shared_ptr<ombrel::FileChoosers> fileChoosers;
        std::shared_ptr<ombrel::ExternalLauncher> launcher;
        /** The open editor whose size the gear menu shows and sets, or null. Left empty, it is the
            processor's active editor when that is the plug-in's own. */
        std::function<ombrel::GuiSizeEditor*()> findActiveEditor;
    };

    explicit PresetManager (KestrovaDelayAudioProcessor& processor, Services services = {});
    ~PresetManager();

    /** The services in use, the system's own in place of any left empty: the editor's other
        parts talk through the same ones. */
    const Services& getServices() const noexcept { return services; }

    /** Called after matrix data were applied from a preset, the copy slot or an A/B recall. */
    std::function<void()> onMatrixDataApplied;
    /** Called with the preset's name after a preset file was loaded or saved. */
    std::function<void (const juce::String&)> onPresetLoaded;

    //==============================================================================================
    // Folders, the preset list, settings and GUI size.

    void createPresetFolders();
    /** shared plug-in folder/"Presets", or "Factory Presets" beside it when only that exists. */
    juce::File getPresetsRoot() const;
    juce::File getUserPresetsFolder() const { return userPresetsFolder; }
    juce::File getSettingsFolder() const;
    juce::File getDocumentationFolder() const;
    juce::File getUserManualFile() const;
    /** "DefaultPreset.ombrel" in the per-user plug-in folder, which is created. */
    juce::File getDefaultPresetFile() const;

    void rescanPresets();
    /** Appends the folder's presets, then those of its sub-folders, depth first. */
    static void scanPresetFolder (const juce::File& folder, juce::Array<juce::File>& files, juce::StringArray& names);
    static bool isPresetFile (const juce::File& file);

    const juce::StringArray& getPresetNames() const noexcept { return presetNames; }
    const juce::Array<juce::File>& getPresetFiles() const noexcept { return presetFiles; }
    int getCurrentPresetIndex() const noexcept { return currentPresetIndex; }

    /** The per-user settings file: "Ombrel Delay.settings" in the per-user plug-in folder, XML,
        saved 250 ms after a change. */
    juce::PropertiesFile::Options getSettingsFileOptions() const;
    void createSettingsFile();
    juce::PropertiesFile* getSettings() const noexcept { return settings.get(); }

    /** Stores the size (clamped to 50..250) in the state tree and as the user's default. */
    void setGuiSizePercent (double percent);
    /** The state tree's size, else the user's default, else 100; always within 50..250. */
    double getGuiSizePercent() const;

    juce::String getCurrentPresetName() const;
    void openUserManual();

    //==============================================================================================
    // Preset files.

    /** The processor's state as the host would store it; invalid when it cannot be read back. */
    juce::ValueTree captureStateTree();
    void savePresetToFile (const juce::File& file);
    void loadPresetFromFile (const juce::File& file);
    void loadPresetFromFileAndName (const juce::File& file);
    /** Each opens the file dialog, closing one still open; the answer is saved to or loaded. */
    void savePresetAsInteractive();
    void loadPresetFromDiskInteractive();
    void loadNextPreset();
    void loadPreviousPreset();
    void saveDefaultPreset();

    //==============================================================================================
    // Applying a stored state, and the lock groups.

    void applyPresetTree (const juce::ValueTree& tree);
    void applyMatrixData (const juce::ValueTree& tree);
    static bool isChannelStripParameter (const juce::String& parameterId);

    void saveLocks();
    void loadLocks();
    const ombrel::LockState& getLocks() const noexcept { return locks; }
    void setAllLocks (bool locked);
    void setLocks (const ombrel::LockState& newLocks);
    void toggleAllLocks();
    void toggleLock_ioGain();
    void toggleLock_mixCrossfeed();
    void toggleLock_time();
    void toggleLock_fadeSwell();
    void toggleLock_orbelle();
    void toggleLock_matrix();
    void toggleLock_dynamics();
    void toggleLock_channelStrip();
    void toggleLock_hpfLpf();
    void toggleLock_fx();
    void toggleLock_analog();
    void toggleLock_bypasses();

    void setAnalogProfile (int choiceIndex);

    //==============================================================================================
    // A/B slots, copy and paste.

    /** Stores the live state in the active slot and switches to the other one. */
    void storeCurrentInAbSlot();
    /** Puts the slot's state back in one restore that already holds the live tempo, channel
        mapping and locked groups, so none of those takes the slot's value even for a moment. */
    void recallAbSlot (const juce::ValueTree& slotState);
    void copyToClipboard();
    void pasteClipboard();
    void loadAbSlots();
    void saveAbSlots();

    bool getAbIsA() const noexcept { return abIsA; }
    const juce::ValueTree& getSlotA() const noexcept { return slotA; }
    const juce::ValueTree& getSlotB() const noexcept { return slotB; }

    /** The copy slot: what the last copy stored, invalid before the first one. In the AAX
        revision every manager of every instance in the process shares one slot. */
    juce::ValueTree readCopySlot() const;
    void storeInCopySlot (const juce::ValueTree& state);

    //==============================================================================================
    // Menu contents.

    static constexpr std::array<double, 11> guiSizes { 50.0, 62.5, 75.0, 87.5, 100.0, 112.5, 125.0, 150.0, 175.0, 200.0, 250.0 };

    void populatePresetMenu (juce::PopupMenu& menu, std::function<void (const juce::File&)> onChosen);
    void populateGearMenu (juce::PopupMenu& menu);

private:
    /** The live state tree as it is now, for reading (a restore on a host's thread may replace it
        meanwhile); edits go through the processor's editStateTree. */
    juce::ValueTree stateTree() const;
    void setCurrentPresetName (const juce::String& name);

    /** The live state for a slot: without its own "abSlots" child, so slots never nest. */
    juce::ValueTree captureSlotState();
    bool writeStateFile (const juce::File& file, const juce::ValueTree& tree);
    /** Reads and applies a preset file and names the preset after it; false when unreadable. */
    bool readAndApplyPreset (const juce::File& file);
    void announcePreset (const juce::String& name);

    void applyParameterFromTree (juce::RangedAudioParameter& parameter, const juce::var& storedValue);
    float normalisedFeedbackFromPreset (const juce::RangedAudioParameter& parameter, double storedValue) const;
    /** The matrix step with the cells of taps 0 .. tapLimit - 1. */
    void applyMatrixDataUpToTap (const juce::ValueTree& tree, int tapLimit);
    /** The pad offsets and the per-tap and per-channel gains and pitches of a state tree. */
    void applyMatrixOffsetsAndPitches (const juce::ValueTree& tree);
    /** The pads whose offsets the tree holds in musical steps. */
    void applyMusicalPadOffsets (const juce::ValueTree& tree);
    /** Before a preset switches the reverse-slice mode on, so the engine keeps the preset's pads. */
    void keepPadsOnReverseSliceSwitch (const juce::RangedAudioParameter& parameter, float newNormalised);

    void toggleLock (bool ombrel::LockState::* flag);

    ombrel::GuiSizeEditor* findActiveEditor() const;
    void applyGuiSize (double percent);

    /** Shows the file dialog in place of the one open before, if any. */
    void askForFile (const ombrel::FileChooserRequest& request, std::function<void (const juce::File&)> onChosen);

    KestrovaDelayAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    juce::File presetsRoot;
    juce::File userPresetsFolder;
    juce::StringArray presetNames;
    juce::Array<juce::File> presetFiles;
    int currentPresetIndex = -1;
#if ! OMBREL_AAX_REVISION
    juce::ValueTree clipboard;   // the AAX revision has one copy slot for the whole process
#endif
    juce::ValueTree slotA, slotB;
    bool abIsA = true;
    ombrel::LockState locks;
    std::unique_ptr<juce::PropertiesFile> settings;

    Services services;
    ombrel::AliveToken aliveToken;

    // Last, so the dialog closes before anything its answer would use is gone.
    std::unique_ptr<ombrel::PendingFileChoice> pendingChoice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};

/** Fills the menu with the folder's presets, then one submenu per sub-folder that holds a preset
    somewhere below it. Each item calls onChosen with its file. */
void addFolderToMenu (juce::PopupMenu& menu, const juce::File& folder, const std::function<void (const juce::File&)>& onChosen);
} // namespace ombrel
