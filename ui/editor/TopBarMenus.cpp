/*
 * Builds the preset and gear popup menus and shows them. Each build function returns a fresh
 * juce::PopupMenu whose ticks and enabled states reflect the moment it is built. showMenu then
 * hands the menu to the Popups test hook, or shows it asynchronously, attached to findPopupParent.
 * Every item's action holds a SafePointer to the bar, so an item chosen after the bar is gone does
 * nothing. Actions reach the processor and the preset manager through the bar they receive, never
 * through a captured this.
 */
#include "ui/editor/TopBar.h"

#include "presets/PresetManager.h"
#include "processor/ChannelMapping.h"
#include "processor/PluginProcessor.h"
#include "ui/toolkit/ColourTheme.h"

namespace kesui
{
namespace
{
    using BarPointer = juce::Component::SafePointer<TopBar>;

    struct ThemeItem
    {
        int theme;
        const char* text;
    };

    constexpr ThemeItem themeItems[] = {
        { ColourTheme::light, "Light" },
        { ColourTheme::dark, "Dark" },
        { ColourTheme::orangeDenim, "Orange Denim" },
    };

    // Listed in this order; an item is ticked only when getCrossfadeMs equals its value exactly.
    constexpr int crossfadeChoicesMs[] = { 50, 20 };

    /** An item whose action runs only while the bar it was built for still exists: a menu can
        outlive the editor that opened it. */
    template <typename Action>
    void addBarItem (juce::PopupMenu& menu, const juce::String& text, bool enabled, bool ticked, TopBar& bar,
                     Action action)
    {
        // The action is copied into the item's callback; once the bar is deleted the SafePointer
        // yields null and the choice is dropped.
        menu.addItem (text, enabled, ticked,
                      [safeBar = BarPointer (&bar), action]
                      {
            if (auto* b = safeBar.getComponent())
                action (*b);
        });
    }
} // namespace

// A bar not yet added to any parent ends up as its own popup parent.
juce::Component& TopBar::findPopupParent()
{
    if (auto* editor = findParentComponentOfClass<juce::AudioProcessorEditor>())
        return *editor;

    juce::Component* top = this;
    while (auto* parent = top->getParentComponent())
        top = parent;

    return *top;
}

juce::PopupMenu::Options TopBar::makePopupOptions (juce::Component* target)
{
    return juce::PopupMenu::Options().withTargetComponent (target).withParentComponent (&findPopupParent());
}

// With a hook set, the framework never sees the menu, so tests can read what was offered and
// choose an item without a real popup.
void TopBar::showMenu (const juce::PopupMenu& menu, juce::Component* target)
{
    const auto options = makePopupOptions (target);

    if (popups.showMenu != nullptr)
        popups.showMenu (menu, options);
    else
        juce::PopupMenu (menu).showMenuAsync (options);
}

//==================================================================================================
// The preset menu.

juce::PopupMenu TopBar::buildPresetMenu()
{
    juce::PopupMenu menu;

    // The preset manager names the preset, and through the editor this bar, only when the load
    // succeeded; a file that cannot be read leaves the shown name alone.
    presetManager.populatePresetMenu (menu,
                                      [safeBar = BarPointer (this)] (const juce::File& file)
                                      {
        if (auto* bar = safeBar.getComponent())
            bar->presetManager.loadPresetFromFile (file);
    });

    menu.addSeparator();
    addBarItem (menu, "Set As Default Preset", true, false, *this,
                [] (TopBar& bar)
                {
        bar.presetManager.saveDefaultPreset();
        bar.setPresetName ("Default");
    });
    menu.addSeparator();
    addBarItem (menu, "Load Preset...", true, false, *this,
                [] (TopBar& bar) { bar.presetManager.loadPresetFromDiskInteractive(); });
    addBarItem (menu, "Save Preset As...", true, false, *this,
                [] (TopBar& bar) { bar.presetManager.savePresetAsInteractive(); });
    menu.addSeparator();
    addBarItem (menu, "Copy", true, false, *this, [] (TopBar& bar) { bar.presetManager.copyToClipboard(); });
    addBarItem (menu, "Paste", true, false, *this, [] (TopBar& bar) { bar.presetManager.pasteClipboard(); });

    return menu;
}

void TopBar::showPresetPopupAtScreenPoint (juce::Point<int> screenPosition)
{
    // The click point becomes a 1×1 anchor in the bar's coordinates, so the menu opens at the
    // mouse rather than at a button.
    const auto local = getLocalPoint (nullptr, screenPosition);
    popupAnchor.setBounds (local.x, local.y, 1, 1);
    showMenu (buildPresetMenu(), &popupAnchor);
}

void TopBar::showPresetPopup (juce::Component*)
{
    showMenu (buildPresetMenu(), &presetTextButton);
}

//==================================================================================================
// The gear menu. Ticks and enabled states are those of the moment it is built.

juce::PopupMenu TopBar::buildGearMenu()
{
    juce::PopupMenu conventions;
    const auto standard = processor.getChannelOrderStandard();

    // Ticks the standard that the processor reports now, matched by index into
    // channelOrderStandardNames.
    for (int i = 0; i < ombrel::numChannelOrderStandards; ++i)
    {
        // A convention brings its own layouts: the override goes back to automatic.
        addBarItem (conventions, ombrel::channelOrderStandardNames[i], true, i == standard, *this,
                    [i] (TopBar& bar)
                    {
            bar.processor.setChannelOrderStandard (i);
            bar.processor.setChannelLayoutOverride (-1);
        });
    }

    juce::PopupMenu layouts;
    const auto layoutOverride = processor.getChannelLayoutOverride();
    // -1 is the automatic setting here, so Auto is ticked whenever no layout index is forced.
    addBarItem (layouts, "Auto", true, layoutOverride == -1, *this,
                [] (TopBar& bar) { bar.processor.setChannelLayoutOverride (-1); });
    layouts.addSeparator();

    // Layouts of another channel count than the output's are listed but cannot be chosen.
    const auto outputs = juce::jlimit (1, ombrel::maxLayoutChannels, processor.getTotalNumOutputChannels());
    const auto table =
        KestrovaDelayAudioProcessor::getChannelLayoutTable (processor.getEffectiveChannelOrderStandard());

    for (int j = 0; j < (int) table.size(); ++j)
    {
        const auto& entry = table[(size_t) j];
        const bool enabled = entry.channelCount == outputs;
        // A tick also needs the entry to be enabled, so an override left over from another channel
        // count shows no tick.
        addBarItem (layouts, entry.name, enabled, enabled && j == layoutOverride, *this,
                    [j] (TopBar& bar) { bar.processor.setChannelLayoutOverride (j); });
    }

    juce::PopupMenu menu;
    menu.addSubMenu ("DAW/Format", conventions, true);
    menu.addSubMenu ("Channel Layout", layouts, true);
    menu.addSeparator();

    juce::PopupMenu themes;
    for (const auto& item : themeItems)
    {
        addBarItem (themes, item.text, true, getColourTheme() == item.theme, *this,
                    [theme = item.theme] (TopBar& bar)
                    {
            setColourTheme (theme);
            // Reloads the art at once instead of waiting for the bar's next paint to notice the
            // theme change.
            bar.refreshImages();
        });
    }
    menu.addSubMenu ("Themes", themes, true);
    menu.addSeparator();

    juce::PopupMenu crossfades;
    for (const auto ms : crossfadeChoicesMs)
    {
        addBarItem (crossfades, juce::String (ms) + "ms Crossfade", true, processor.getCrossfadeMs() == ms, *this,
                    [ms] (TopBar& bar) { bar.processor.setCrossfadeMs (ms); });
    }
    menu.addSubMenu ("Warp-Safe Crossfade", crossfades, true);
    menu.addSeparator();

    // The preset manager appends its own items last, after the crossfade submenu and its
    // separator.
    presetManager.populateGearMenu (menu);
    return menu;
}

void TopBar::showGearPopup()
{
    showMenu (buildGearMenu(), &getButton (ButtonId::gear));
}
} // namespace kesui
