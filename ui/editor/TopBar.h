#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

#include "ui/toolkit/DesignCanvas.h"
#include "ui/toolkit/OwnedCallout.h"
#include "ui/toolkit/PolledParameterBinding.h"

class KestrovaDelayAudioProcessor;

namespace ombrel
{
class PresetManager;
}

namespace kesui
{
/** The strip across the top of the editor: power switch, undo and redo, previous and next preset,
    the scrolling preset name, the preset menu, save, the lock-group callout, the A/B switch with
    its slot letter, the analog profile callout and the gear menu.

    How the editor uses it:
    - Create it after the editor's PresetManager, from the processor and that manager (both must
      outlive the bar; declare the bar after the manager), and add it visibly.
    - Lay it out at (0, 0, editor width, min (editor height, getPreferredHeight (editor width))).
      Every element sits on a 1651-unit-wide design bar, scaled by width / 1651: the buttons span
      design y 0..50 (their art is 50 units tall) at design x 0 (power), 218 (undo), 280 (redo),
      342 (previous), 378 (next), 1230 (preset menu), 1265 (save), 1325 (locks), 1385 (A/B),
      1496 (analog profile) and 1571 (gear); the name display takes (415, 8, 814, 34) and the slot
      letter (1451, 8, 42, 34).
    - Feed it the preset name with setPresetName: once after construction (the manager's
      getCurrentPresetName), from the manager's onPresetLoaded, and from the refresh timer when the
      state's "currentPresetName" changes. The bar never names a preset itself, except "Default"
      after "Set As Default Preset".
    - After a colour-theme change call refreshImages (the bar also notices the change itself on its
      next paint). The bar paints nothing: the editor's background shows through.
    - The GUI-size items of the gear menu reach the editor through the preset manager, which asks
      the processor's active editor for its ombrel::GuiSizeEditor side. Menus and callouts attach to
      the first ancestor that is a juce::AudioProcessorEditor.
    - bypass_main is the only parameter the bar writes itself, a click on the power switch being one
      gesture; the switch shows the parameter as the bar is made and at each refreshPowerSwitch,
      which the editor's refresh timer calls. The editor binds the host's automation highlight of
      bypass_main to getPowerSwitch().

    Message thread only. */
class TopBar : public juce::Component
{
public:
    /** How menus and callouts are shown. Left empty, through the framework: an asynchronous popup
        menu, and a modal callout box that the bar owns and deletes with itself. Tests record them
        instead. */
    struct Popups
    {
        std::function<void (const juce::PopupMenu&, const juce::PopupMenu::Options&)> showMenu;
        OwnedCallout::Launcher launchCallout;
    };

    /** The preset name in the middle of the bar. A name that fits is centred; a longer one is
        drawn from the left and clipped, and scrolls as an endless marquee while the mouse is over
        it. A click reports its screen position through onClickAt. */
    class PresetNameDisplay : public juce::Component, public juce::Timer
    {
    public:
        static constexpr int scrollIntervalMs = 25;
        static constexpr float scrollStep = 2.0f;

        PresetNameDisplay();
        ~PresetNameDisplay() override;

        std::function<void (juce::Point<int>)> onClickAt;

        /** Shows the name, from its start. Also the component's own name, so whoever names this
            component through juce::Component names the display. It leaves the marquee's timer as
            it is: mouseEnter decides whether a name scrolls. */
        void setName (const juce::String& name) override;

        const juce::String& getDisplayName() const noexcept { return displayName; }
        const juce::Font& getDisplayFont() const noexcept { return displayFont; }
        float getScrollOffset() const noexcept { return scrollOffset; }
        bool isHovered() const noexcept { return hovered; }

        /** Width of a text in the display's font, in pixels. */
        float textWidth (const juce::String& text) const;

        void mouseEnter (const juce::MouseEvent& e) override;
        void mouseExit (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;
        void resized() override;
        void timerCallback() override;

    private:
        void layoutText();
        bool nameFits() const;

        juce::String displayName;
        juce::String scrollText; // the name and two spaces: the unit the marquee repeats
        juce::Font displayFont { juce::FontOptions {} };
        float scrollOffset = 0.0f;
        bool hovered = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetNameDisplay)
    };

    /** The image buttons besides the power switch, in the order they are built and reloaded. */
    enum class ButtonId
    {
        undo,
        redo,
        previousPreset,
        nextPreset,
        presetMenu,
        savePreset,
        locks,
        abSwitch,
        analogProfile,
        gear
    };

    static constexpr int numButtons = 10;
    static constexpr int designWidth = designCanvasWidth;
    /** The preferred height never drops below this many design units. */
    static constexpr int minimumDesignHeight = 42;

    TopBar (KestrovaDelayAudioProcessor& processor, ombrel::PresetManager& presetManager, Popups popups = {});
    ~TopBar() override;

    /** Shows a preset name; an empty one shows as "Preset". */
    void setPresetName (const juce::String& name);
    const juce::String& getShownPresetName() const noexcept { return shownPresetName; }

    /** Fetches every image again under the current colour theme and lays the bar out again. */
    void refreshImages();
    void refreshAbDisplay (bool isA);

    /** Shows bypass_main's current value on the power switch. */
    void refreshPowerSwitch();

    /** The height the editor gives the bar at that editor width, in pixels. */
    int getPreferredHeight (int editorWidth) const;

    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================================
    // Menus (TopBarMenus.cpp). Each is built afresh by its build function and shown by another,
    // so what it offers can be read and chosen without a popup.

    juce::PopupMenu buildPresetMenu();
    juce::PopupMenu buildGearMenu();

    /** The preset menu at a screen position (a click on the name, the mouse for the menu button). */
    void showPresetPopupAtScreenPoint (juce::Point<int> screenPosition);
    /** The preset menu at the invisible text button that spans the bar; the argument is unused. */
    void showPresetPopup (juce::Component* unused);
    void showGearPopup();
    juce::PopupMenu::Options makePopupOptions (juce::Component* target);

    //==============================================================================================
    // Callouts (TopBarCallouts.cpp). The contents are plain components, built by their own
    // functions; the show functions open them in a callout box, or close the open one.

    std::unique_ptr<juce::Component> createLocksCallout();
    std::unique_ptr<juce::Component> createAnalogProfileCallout();
    void showLocksCallout();
    void showAnalogProfileCallout();
    bool isLocksCalloutOpen() const noexcept { return locksCallout.isOpen(); }
    bool isAnalogCalloutOpen() const noexcept { return analogCallout.isOpen(); }
    /** Deletes both callouts and their contents now: the window closing takes them with it. */
    void closeCallouts();

    /** The component's bounds in the coordinates of parent, one of its ancestors. */
    static juce::Rectangle<int> screenAreaOf (const juce::Component& component, const juce::Component& parent);

    //==============================================================================================
    juce::ImageButton& getPowerSwitch() noexcept { return powerSwitch; }
    juce::ImageButton& getButton (ButtonId id) noexcept { return buttons[(size_t) id].button; }
    PresetNameDisplay& getPresetDisplay() noexcept { return presetDisplay; }
    juce::Label& getAbLabel() noexcept { return abLabel; }
    juce::TextButton& getPresetTextButton() noexcept { return presetTextButton; }
    juce::Component& getPopupAnchor() noexcept { return popupAnchor; }

private:
    struct ImageButtonSlot
    {
        juce::ImageButton button;
        juce::Image image;
    };

    void loadSwitchImages();
    void showSwitchImageForState();
    void loadButtonImage (ButtonId id);
    void installButtonCallbacks();
    void switchAbSlot();
    /** Where menus and callouts attach: the editor, else the top-most ancestor, else the bar. */
    juce::Component& findPopupParent();
    void showMenu (const juce::PopupMenu& menu, juce::Component* target);
    void toggleCallout (OwnedCallout& callout, juce::Component& button,
                        std::unique_ptr<juce::Component> (TopBar::*createContent)());

    PresetNameDisplay presetDisplay;
    KestrovaDelayAudioProcessor& processor;
    ombrel::PresetManager& presetManager;
    const Popups popups;

    juce::ImageButton powerSwitch;
    juce::Image switchOffImage, switchOnImage;
    // After the switch, so that it lets go of the switch first.
    std::unique_ptr<PolledParameterBinding> bypassBinding;

    std::array<ImageButtonSlot, numButtons> buttons;
    OwnedCallout locksCallout, analogCallout;

    int themeVersionSeen = 0;
    juce::TextButton presetTextButton;
    juce::Label abLabel;
    juce::String shownPresetName;
    juce::Component popupAnchor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBar)
};
} // namespace kesui
