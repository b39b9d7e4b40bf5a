/*
 * Builds the plugin's popup menus: a preset tree read from disk on each call, and a gear menu of
 * GUI sizes and help links. Folder contents become nested submenus through a recursive walk that
 * shares one FolderWalk, and each preset item hands its file to the supplied callback. Gear items
 * that call back into the manager first check its alive token, so a menu still open after the
 * manager is gone does nothing.
 */
#include "presets/PresetManager.h"

#include "platform/MakerContact.h"
#include "presets/PresetFolders.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace ombrel
{
namespace
{
    using ombrel::presetfolders::FolderWalk;

    bool hasItemBesidesSeparators (const juce::PopupMenu& menu)
    {
        // Any item that is not a separator counts, so a submenu holding only separators reads as
        // empty.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (! it.getItem().isSeparator)
                return true;

        return false;
    }

    void addFolderContents (juce::PopupMenu& menu, const juce::File& folder,
                            const std::function<void (const juce::File&)>& onChosen, FolderWalk& walk, int depth)
    {
        // When the walk refuses a folder at this depth, nothing at all is added for it.
        if (! walk.enter (folder, depth))
            return;

        const auto contents = ombrel::presetfolders::listFolder (folder);

        for (const auto& preset : contents.presets)
        {
            // Each item keeps its own copy of the callback and the file, since it runs after this
            // call has returned.
            menu.addItem (ombrel::presetfolders::presetNameOf (preset), true, false, [onChosen, preset]
            {
                if (onChosen != nullptr)
                    onChosen (preset);
            });
        }

        for (const auto& sub : contents.folders)
        {
            juce::PopupMenu subMenu;
            // The recursion shares the one walk and passes depth + 1.
            addFolderContents (subMenu, sub, onChosen, walk, depth + 1);

            // A folder with no preset anywhere below it would only be a dead end.
            if (hasItemBesidesSeparators (subMenu))
                menu.addSubMenu (sub.getFileName(), subMenu, true);
        }
    }

    juce::String guiSizeText (double percent)
    {
        // Rounded to tenths: 125.0 gives 1250 and prints "125%", while 112.5 gives 1125 and prints
        // "112.5%".
        const auto tenths = juce::roundToInt (percent * 10.0);
        return (tenths % 10 == 0 ? juce::String (tenths / 10) : juce::String (percent, 1)) + "%";
    }
}

void addFolderToMenu (juce::PopupMenu& menu, const juce::File& folder, const std::function<void (const juce::File&)>& onChosen)
{
    FolderWalk walk;
    addFolderContents (menu, folder, onChosen, walk, 0);
}

void PresetManager::populatePresetMenu (juce::PopupMenu& menu, std::function<void (const juce::File&)> onChosen)
{
    // Read from disk each time, so the menu shows files added while the editor is open.
    juce::PopupMenu presets;

    if (presetsRoot.isDirectory())
        addFolderToMenu (presets, presetsRoot, onChosen);
    else
        presets.addItem (-1, "No Presets folder found", false, false);

    menu.addSubMenu ("Presets", presets, true);
}

ombrel::GuiSizeEditor* PresetManager::findActiveEditor() const
{
    // An injected lookup takes precedence; otherwise the processor's editor is used, and the cast
    // gives null when it is not a GuiSizeEditor.
    if (services.findActiveEditor != nullptr)
        return services.findActiveEditor();

    return dynamic_cast<ombrel::GuiSizeEditor*> (processor.getActiveEditor());
}

void PresetManager::applyGuiSize (double percent)
{
    if (auto* editor = findActiveEditor())
        editor->setUiScalePercent (percent);

    // The size is stored whether or not an editor is open.
    setGuiSizePercent (percent);
}

void PresetManager::populateGearMenu (juce::PopupMenu& menu)
{
    auto current = getGuiSizePercent();
    // The open editor's own size, when there is one, beats the stored value in choosing the tick.
    if (const auto* editor = findActiveEditor())
        current = editor->getCurrentGuiSizePercent();

    juce::PopupMenu sizes;

    for (const auto size : guiSizes)
    {
        // The tick goes to the size within 0.01 of the current one.
        sizes.addItem (guiSizeText (size), true, std::abs (current - size) < 0.01, [this, alive = aliveToken.watch(), size]
        {
            if (! alive.expired())
                applyGuiSize (size);
        });
    }

    menu.addSubMenu ("GUI Size", sizes, true);

    menu.addItem ("Ombrel Delay User Manual", true, false, [this, alive = aliveToken.watch()]
    {
        if (! alive.expired())
            openUserManual();
    });

    // These two items capture only the launcher, not the manager, so they make no alive check.
    menu.addItem (ombrel::maker::webDomain, true, false, [launcher = services.launcher]
    {
        launcher->openLink (ombrel::maker::webUrl);
    });

    menu.addItem (ombrel::maker::supportEmail, true, false, [launcher = services.launcher]
    {
        launcher->openLink (juce::String ("mailto:") + ombrel::maker::supportEmail);
    });
}
} // namespace ombrel
