/*
 * Builds and tears down the manager and handles its folders, preset list, settings file and GUI
 * size. The constructor fills empty services with system ones and creates the preset folders
 * before scanning them. It then opens the per-user settings file and reads the locks and A/B slots
 * from the state tree; the destructor writes the A/B slots back and releases the settings file.
 * The preset list is rebuilt by a depth-first walk of presetsRoot. The GUI size is kept both in
 * the state tree, for this instance, and in the settings file, as the user's default; reading
 * prefers the tree.
 */
#include "presets/PresetManager.h"

#include "base/StateKeys.h"
#include "platform/PluginFolders.h"
#include "presets/PresetFolders.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace ombrel
{
namespace
{
    constexpr const char* defaultGuiSizeKey = "defaultGuiSizePercent";

    constexpr double minGuiSize = 50.0;
    constexpr double maxGuiSize = 250.0;
    constexpr double fallbackGuiSize = 100.0;

    /** A stored size as a clamped percent. Text that is no number reads as 0 and so as the
        smallest size; a number that is not finite counts as the fallback. */
    double clampGuiSize (double percent)
    {
        // For example, 300 gives 250, 20 gives 50 and NaN gives 100.
        return std::isfinite (percent) ? juce::jlimit (minGuiSize, maxGuiSize, percent) : fallbackGuiSize;
    }

    /** A child of a folder that may be unknown; never a path at the file-system root. */
    juce::File childOf (const juce::File& folder, const char* name)
    {
        return folder.getFullPathName().isEmpty() ? juce::File() : folder.getChildFile (name);
    }

    // A service that was supplied passes through unchanged, and a null one is replaced by a new
    // SystemService.
    template <typename Service, typename SystemService>
    std::shared_ptr<Service> orSystem (std::shared_ptr<Service> service)
    {
        return service != nullptr ? std::move (service) : std::make_shared<SystemService>();
    }
}

PresetManager::PresetManager (KestrovaDelayAudioProcessor& p, Services s)
    : processor (p), parameters (p.parameterTree), services (std::move (s))
{
    services.messageBoxes = orSystem<ombrel::MessageBoxes, ombrel::SystemMessageBoxes> (std::move (services.messageBoxes));
    services.fileChoosers = orSystem<ombrel::FileChoosers, ombrel::SystemFileChoosers> (std::move (services.fileChoosers));
    services.launcher = orSystem<ombrel::ExternalLauncher, ombrel::ArgvLauncher> (std::move (services.launcher));

    // The order matters: rescanPresets scans the presetsRoot that createPresetFolders sets, and
    // loadLocks may write back through saveLocks.
    createPresetFolders();
    rescanPresets();
    createSettingsFile();
    loadLocks();
    loadAbSlots();
}

PresetManager::~PresetManager()
{
    // The slots are written back while the processor and every member are still there.
    saveAbSlots();
    settings.reset();   // the property file writes a pending change as it goes
}

juce::ValueTree PresetManager::stateTree() const
{
    return processor.readStateTree ([] (const juce::ValueTree& state) { return state; });
}

void PresetManager::setCurrentPresetName (const juce::String& name)
{
    processor.editStateTree ([&name] (juce::ValueTree& state) { state.setProperty (ombrel::statekeys::currentPresetName, name, nullptr); });
}

//==================================================================================================
void PresetManager::createPresetFolders()
{
    // With no shared plug-in folder the root has an empty path, so User Presets is empty too and
    // no folder is created.
    presetsRoot = getPresetsRoot();
    userPresetsFolder = childOf (presetsRoot, "User Presets");

    if (presetsRoot.getFullPathName().isNotEmpty())
    {
        (void) presetsRoot.createDirectory();
        (void) userPresetsFolder.createDirectory();
    }
}

juce::File PresetManager::getPresetsRoot() const
{
    const auto& shared = processor.getPluginFolders().sharedPluginFolder;
    const auto presets = childOf (shared, "Presets");
    const auto factory = childOf (shared, "Factory Presets");

    // When only "Factory Presets" exists it is used. When neither exists, "Presets" is returned so
    // that createPresetFolders creates it.
    if (presets.getFullPathName().isNotEmpty() && presets.exists())
        return presets;

    if (factory.getFullPathName().isNotEmpty() && factory.exists())
        return factory;

    return presets;
}

juce::File PresetManager::getSettingsFolder() const { return processor.getPluginFolders().userPluginFolder; }

juce::File PresetManager::getDocumentationFolder() const
{
    return childOf (processor.getPluginFolders().sharedPluginFolder, "Documentation");
}

juce::File PresetManager::getUserManualFile() const
{
    return childOf (getDocumentationFolder(), "Ombrel Delay User Manual.pdf");
}

juce::File PresetManager::getDefaultPresetFile() const
{
    // One path for both sides: the processor loads what this writes.
    return processor.getDefaultPresetFile();
}

//==================================================================================================
void PresetManager::rescanPresets()
{
    // Both lists are emptied before the scan, so a missing root leaves an empty list and index -1.
    presetNames.clear();
    presetFiles.clear();

    if (presetsRoot.isDirectory())
        scanPresetFolder (presetsRoot, presetFiles, presetNames);

    // Index 0 is the first preset of the root folder itself, because a folder's own presets come
    // before its sub-folders.
    currentPresetIndex = presetFiles.isEmpty() ? -1 : 0;
}

void PresetManager::scanPresetFolder (const juce::File& folder, juce::Array<juce::File>& files, juce::StringArray& names)
{
    using namespace ombrel::presetfolders;

    // Each scan has a fresh walk, so folders entered in an earlier scan can be entered again.
    FolderWalk walk;

    // The lambda passes itself as a parameter to recurse, since a lambda cannot name itself.
    auto scan = [&] (auto& self, const juce::File& current, int depth) -> void
    {
        if (! walk.enter (current, depth))
            return;

        const auto contents = listFolder (current);

        for (const auto& preset : contents.presets)
        {
            files.add (preset);
            names.add (presetNameOf (preset));
        }

        for (const auto& sub : contents.folders)
            self (self, sub, depth + 1);
    };

    scan (scan, folder, 0);
}

bool PresetManager::isPresetFile (const juce::File& file)
{
    return ombrel::presetfolders::isPresetFile (file);
}

//==================================================================================================
juce::PropertiesFile::Options PresetManager::getSettingsFileOptions() const
{
    juce::PropertiesFile::Options options;
    options.applicationName = ombrel::productFolderName;
    options.filenameSuffix = "settings";
    options.folderName = getSettingsFolder().getFullPathName();
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 250;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

void PresetManager::createSettingsFile()
{
    auto options = getSettingsFileOptions();
    // Releasing the old file first lets it write a pending change before a new one opens the same
    // path.
    settings.reset();

    // Without a per-user folder the framework would fall back to a folder in the home directory;
    // the settings then live in memory only.
    if (options.folderName.isEmpty())
    {
        options.doNotSave = true;
        // With saving switched off and an empty file path, values set this session are kept but
        // never written.
        settings = std::make_unique<juce::PropertiesFile> (juce::File(), options);
        return;
    }

    settings = std::make_unique<juce::PropertiesFile> (options);
}

void PresetManager::setGuiSizePercent (double percent)
{
    const auto clamped = clampGuiSize (percent);

    processor.editStateTree ([clamped] (juce::ValueTree& state)
    {
        // With no valid tree the edit is skipped, but the size is still stored as the user's
        // default below.
        if (state.isValid())
            state.setProperty (ombrel::statekeys::guiSizePercent, clamped, nullptr);
    });

    // Tells the host that non-parameter state changed, so it can mark the session as modified.
    processor.updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withNonParameterStateChanged (true));

    if (settings == nullptr)
        createSettingsFile();

    settings->setValue (defaultGuiSizeKey, clamped);
    // Writes now instead of waiting for the save delay.
    settings->saveIfNeeded();
}

double PresetManager::getGuiSizePercent() const
{
    // A tree holding 300 reads as 250. A tree without the property falls back to the settings
    // value, so a stored 125 reads as 125.
    if (const auto state = stateTree(); state.hasProperty (ombrel::statekeys::guiSizePercent))
        return clampGuiSize ((double) state[ombrel::statekeys::guiSizePercent]);

    if (settings != nullptr)
        return clampGuiSize (settings->getDoubleValue (defaultGuiSizeKey, fallbackGuiSize));

    return fallbackGuiSize;
}

juce::String PresetManager::getCurrentPresetName() const
{
    // A stored name wins, even when it differs from the list entry at the current index.
    const auto stored = stateTree()[ombrel::statekeys::currentPresetName].toString();
    if (stored.isNotEmpty())
        return stored;

    // An index of -1, or one past the end of the list, gives an empty name.
    return juce::isPositiveAndBelow (currentPresetIndex, presetNames.size()) ? presetNames[currentPresetIndex] : juce::String();
}

void PresetManager::openUserManual()
{
    const auto manual = getUserManualFile();

    // A missing shared folder gives an empty path, which shows the warning with an empty location.
    if (manual.getFullPathName().isEmpty() || ! manual.existsAsFile())
    {
        services.messageBoxes->showWarning ("Ombrel Delay User Manual",
                                            "The Ombrel Delay User Manual could not be found.\n\nExpected location:\n"
                                                + manual.getFullPathName());
        return;
    }

    // When the file cannot be opened directly, it is opened again as a file URL without
    // parameters.
    if (! services.launcher->openFile (manual))
        services.launcher->openLink (juce::URL (manual).toString (false));
}
} // namespace ombrel
