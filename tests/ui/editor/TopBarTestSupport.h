#pragma once

#include "tests/presets/PresetTestSupport.h"
#include "tests/ui/toolkit/WidgetTestSupport.h"
#include "ui/editor/TopBar.h"
#include "ui/toolkit/ColourTheme.h"

#include <memory>
#include <vector>

/** A top bar on its own: a preset manager on a processor with temporary folders and recording
    platform services, and a stand-in editor that holds the bar, lays it out as the real one
    does and takes the GUI size. Menus and callouts are recorded, never shown. */
namespace kesui::topbartest
{
using namespace ombrel::presettest;

/** What the bar asked to show: menus with their options, callouts as non-modal boxes. */
struct RecordingPopups
{
    struct Menu
    {
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
    };

    struct Callout
    {
        std::unique_ptr<juce::Component> content;
        std::unique_ptr<juce::CallOutBox> box; // after the content: goes first
        juce::Rectangle<int> area;
        juce::Component* parent = nullptr;
    };

    std::vector<Menu> menus;
    std::vector<Callout> callouts;

    TopBar::Popups make()
    {
        return { [this] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options) {
                    menus.push_back ({ menu, options });
                },
                 [this] (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area,
                         juce::Component* parent) -> juce::CallOutBox&
                 {
            auto box = std::make_unique<juce::CallOutBox> (*content, area, parent);
            auto& shown = *box;
            callouts.push_back ({ std::move (content), std::move (box), area, parent });
            return shown;
                } };
    }
};

/** The editor as far as the bar sees it: an AudioProcessorEditor that owns nothing of the bar's,
    lays it out across its width and resizes for the GUI size. */
struct HostEditor final : juce::AudioProcessorEditor, ombrel::GuiSizeEditor
{
    explicit HostEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) {}

    TopBar* bar = nullptr;
    double percent = 100.0;

    double getCurrentGuiSizePercent() const override { return percent; }

    void setUiScalePercent (double newPercent) override
    {
        percent = newPercent;
        const auto width = juce::roundToInt (1100.0 * percent / 100.0);
        setSize (width, juce::roundToInt (width * 630.0 / 1651.0));
    }

    void resized() override
    {
        if (bar != nullptr)
            bar->setBounds (0, 0, getWidth(), std::min (getHeight(), bar->getPreferredHeight (getWidth())));
    }
};

struct TopBarFixture : PresetFixture
{
    RecordingPopups popups;
    std::unique_ptr<HostEditor> host;
    std::unique_ptr<ombrel::PresetManager> manager;
    std::unique_ptr<TopBar> bar;

    TopBarFixture() { openBar(); }

    ~TopBarFixture() override
    {
        closeBar();
        setColourTheme (ColourTheme::light);
    }

    /** A new editor: a new manager reading what the last one left in the state, and a new bar
        fed as the editor feeds it. */
    TopBar& openBar (int width = 1651)
    {
        closeBar();
        host = std::make_unique<HostEditor> (processor);
        manager = std::make_unique<ombrel::PresetManager> (
            processor,
            ombrel::PresetManager::Services { messageBoxes, choosers, launcher,
                                              [this]() -> ombrel::GuiSizeEditor* { return host.get(); } });
        bar = std::make_unique<TopBar> (processor, *manager, popups.make());
        manager->onPresetLoaded = [b = bar.get()] (const juce::String& name) { b->setPresetName (name); };
        bar->setPresetName (manager->getCurrentPresetName());
        host->bar = bar.get();
        host->addAndMakeVisible (*bar);
        host->setSize (width, juce::roundToInt (width * 630.0 / 1651.0));
        host->resized();
        return *bar;
    }

    void closeBar()
    {
        popups.callouts.clear();
        popups.menus.clear();
        bar.reset();
        if (host != nullptr)
            host->bar = nullptr;
        manager.reset();
        host.reset();
    }

    juce::ImageButton& button (TopBar::ButtonId id) { return bar->getButton (id); }

    /** A click as the button's own click handling runs it (toggling, listeners, onClick). */
    static void click (juce::Button& b)
    {
        b.triggerClick();
        widgettest::runPostedMessages();
    }

    float value (const juce::String& id) const { return processor.parameterTree.getRawParameterValue (id)->load(); }
    void set (const juce::String& id, float plain) { ombrel::statetest::setParameter (processor, id, plain); }
};

/** Records the change gestures that reach the host. */
struct GestureRecorder final : juce::AudioProcessorListener
{
    explicit GestureRecorder (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~GestureRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.add ("begin " + idOf (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.add ("end " + idOf (index));
    }

    juce::String idOf (int index) const
    {
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]))
            return withId->paramID;
        return juce::String (index);
    }

    juce::StringArray eventsOf (const juce::String& id) const
    {
        juce::StringArray matching;
        for (const auto& event : events)
            if (event.fromFirstOccurrenceOf (" ", false, false) == id)
                matching.add (event);
        return matching;
    }

    juce::AudioProcessor& processor;
    juce::StringArray events;
};

/** The items of a menu level by text, skipping separators. */
inline const MenuEntry* findEntry (const std::vector<MenuEntry>& entries, const juce::String& text)
{
    for (const auto& entry : entries)
        if (! entry.separator && entry.text == text)
            return &entry;
    return nullptr;
}

inline juce::StringArray tickedTexts (const std::vector<MenuEntry>& entries)
{
    juce::StringArray ticked;
    for (const auto& entry : entries)
        if (entry.ticked)
            ticked.add (entry.text);
    return ticked;
}

template <typename ComponentType>
std::vector<ComponentType*> childrenOf (juce::Component& parent)
{
    std::vector<ComponentType*> found;
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<ComponentType*> (child))
            found.push_back (typed);
    return found;
}
}
