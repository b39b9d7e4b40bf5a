#pragma once

#include <gtest/gtest.h>

#include "presets/PresetManager.h"
#include "tests/processor/StateTestSupport.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

/** A preset manager on a processor whose plug-in folders lie below a temporary root, talking to
    recording stand-ins of the platform services. */
namespace ombrel::presettest
{
using namespace statetest;

struct RecordingMessageBoxes final : ombrel::MessageBoxes
{
    struct Shown
    {
        juce::String title, message;
    };

    std::vector<Shown> shown;

    void showWarning (const juce::String& title, const juce::String& message) override { shown.push_back ({ title, message }); }
};

/** Keeps every request; the test answers it as the user would. A dialog stays open until it is
    answered or its owner drops the handle, and then takes no answer, as the system's does. */
struct ScriptedFileChoosers final : ombrel::FileChoosers
{
    struct Dialog
    {
        std::function<void (const juce::File&)> onResult; // empty once answered or closed
        bool handleHeld = true;
    };

    struct Request
    {
        ombrel::FileChooserRequest request;
        std::shared_ptr<Dialog> dialog;

        /** Shown and unanswered, with its owner still holding it. */
        bool isOpen() const { return dialog->handleHeld && dialog->onResult != nullptr; }
        /** Whether the owner still holds the handle, answered or not. */
        bool isHeld() const { return dialog->handleHeld; }
    };

    std::vector<Request> requests;

    std::unique_ptr<ombrel::PendingFileChoice> chooseFile (const ombrel::FileChooserRequest& request,
                                                           std::function<void (const juce::File&)> onResult) override
    {
        struct Handle final : ombrel::PendingFileChoice
        {
            explicit Handle (std::shared_ptr<Dialog> d) : dialog (std::move (d)) {}

            ~Handle() override
            {
                dialog->handleHeld = false;
                dialog->onResult = nullptr;
            }

            std::shared_ptr<Dialog> dialog;
        };

        auto dialog = std::make_shared<Dialog> (Dialog { std::move (onResult) });
        requests.push_back ({ request, dialog });
        return std::make_unique<Handle> (dialog);
    }

    /** Answers the latest dialog (the empty File: cancelled), which closes it. False, and nothing
        called, when it was closed already. */
    bool answerLast (const juce::File& chosen)
    {
        EXPECT_FALSE (requests.empty());
        if (requests.empty())
            return false;

        auto call = std::exchange (requests.back().dialog->onResult, nullptr);
        if (call == nullptr)
            return false;

        call (chosen);
        return true;
    }
};

struct RecordingLauncher final : ombrel::ExternalLauncher
{
    juce::StringArray files, links;
    bool filesOpen = true;

    bool openFile (const juce::File& file) override
    {
        files.add (file.getFullPathName());
        return filesOpen;
    }

    bool openLink (const juce::String& link) override
    {
        links.add (link);
        return true;
    }
};

struct FakeEditor final : ombrel::GuiSizeEditor
{
    double percent = 100.0;
    std::vector<double> resizes;

    double getCurrentGuiSizePercent() const override { return percent; }

    void setUiScalePercent (double newPercent) override
    {
        resizes.push_back (newPercent);
        percent = newPercent;
    }
};

struct PresetFixture : ::testing::Test
{
    TemporaryFolder root;
    KestrovaDelayAudioProcessor processor;
    std::shared_ptr<RecordingMessageBoxes> messageBoxes = std::make_shared<RecordingMessageBoxes>();
    std::shared_ptr<ScriptedFileChoosers> choosers = std::make_shared<ScriptedFileChoosers>();
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    FakeEditor editor;
    bool editorOpen = false;
    std::unique_ptr<PresetManager> openedManager;

    PresetFixture()
    {
        processor.setPluginFolders (ombrel::PluginFolders::under (root.folder));
        processor.prepareToPlay (48000.0, 512);
    }

    juce::File sharedFolder() const { return processor.getPluginFolders().sharedPluginFolder; }
    juce::File presetsFolder() const { return sharedFolder().getChildFile ("Presets"); }

    PresetManager& openManager()
    {
        openedManager.reset();
        openedManager = std::make_unique<PresetManager> (processor, PresetManager::Services {
            messageBoxes, choosers, launcher,
            [this]() -> ombrel::GuiSizeEditor* { return editorOpen ? &editor : nullptr; } });
        return *openedManager;
    }

    void closeManager() { openedManager.reset(); }
};

inline juce::ValueTree parameterEntry (const juce::String& id, const juce::var& value)
{
    juce::ValueTree entry ("PARAM");
    entry.setProperty ("id", id, nullptr);
    if (! value.isVoid())
        entry.setProperty ("value", value, nullptr);
    return entry;
}

/** A stored state holding only these parameter entries (a void value: an entry without one). */
inline juce::ValueTree stateWith (std::initializer_list<std::pair<const char*, juce::var>> entries)
{
    juce::ValueTree tree ("PARAMS");
    for (const auto& [id, value] : entries)
        tree.appendChild (parameterEntry (id, value), nullptr);
    return tree;
}

inline std::vector<juce::RangedAudioParameter*> rangedParameters (KestrovaDelayAudioProcessor& p)
{
    std::vector<juce::RangedAudioParameter*> result;
    for (auto* parameter : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            result.push_back (ranged);
    return result;
}

/** Every parameter's normalised value by its ID. */
inline std::map<juce::String, float> parameterValuesById (KestrovaDelayAudioProcessor& p)
{
    std::map<juce::String, float> values;
    for (auto* parameter : rangedParameters (p))
        values[parameter->getParameterID()] = parameter->getValue();
    return values;
}

struct StoredState
{
    juce::ValueTree tree;
    std::map<juce::String, float> values;
};

/** A stored state in which every parameter sits at the end of its range that the target's
    value is furthest from, so every one of them differs. */
inline StoredState everythingDifferentFrom (KestrovaDelayAudioProcessor& target)
{
    KestrovaDelayAudioProcessor source;
    source.prepareToPlay (48000.0, 512);

    for (auto* parameter : rangedParameters (source))
    {
        const auto current = target.parameterTree.getParameter (parameter->getParameterID())->getValue();
        parameter->setValueNotifyingHost (current < 0.5f ? 1.0f : 0.0f);
    }

    return { treeOf (saveState (source)), parameterValuesById (source) };
}

/** Writes the bytes, creating the folders on the way; no bytes make an empty file. */
inline juce::File writeBytes (const juce::File& file, const void* data, size_t size)
{
    file.getParentDirectory().createDirectory();
    [&]
    {
        ASSERT_TRUE (file.deleteFile() && file.create()) << file.getFullPathName();
        ASSERT_TRUE (size == 0 || file.appendData (data, size)) << file.getFullPathName();
    }();
    return file;
}

inline juce::File writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    return writeBytes (file, bytes.getData(), bytes.getSize());
}

/** A preset file holding the processor's current state. */
inline juce::File writePresetOf (KestrovaDelayAudioProcessor& source, const juce::File& file)
{
    return writeBytes (file, saveState (source));
}

/** A preset file for the menu and scan fixtures, whose content does not matter. */
inline juce::File touchPreset (const juce::File& file)
{
    return writeBytes (file, "x", 1);
}

//==================================================================================================
// Menus, walked with the framework's item iterator.

struct MenuEntry
{
    juce::String text;
    int itemId = 0;
    bool enabled = false, ticked = false, separator = false, hasAction = false;
    bool isSubMenu = false;
    std::vector<MenuEntry> subMenu;
};

inline std::vector<MenuEntry> walkMenu (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        MenuEntry entry { item.text, item.itemID, item.isEnabled, item.isTicked, item.isSeparator, item.action != nullptr,
                          item.subMenu != nullptr, item.subMenu != nullptr ? walkMenu (*item.subMenu) : std::vector<MenuEntry>() };

        entries.push_back (std::move (entry));
    }

    return entries;
}

/** One line per entry, sub-menus as "name/" with their entries indented below. */
inline juce::StringArray outline (const std::vector<MenuEntry>& entries, const juce::String& indent = {})
{
    juce::StringArray lines;

    for (const auto& entry : entries)
    {
        lines.add (indent + entry.text + (entry.isSubMenu ? "/" : ""));
        lines.addArray (outline (entry.subMenu, indent + "  "));
    }

    return lines;
}

/** Runs the action of the first item with the text, searching sub-menus too. */
inline bool triggerItem (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        if (const auto& item = it.getItem(); item.text == text && item.action != nullptr)
        {
            item.action();
            return true;
        }
    }

    return false;
}
}
