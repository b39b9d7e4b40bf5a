#include "ui/editor/TopBar.h"

#include "base/ParameterIds.h"
#include "presets/PresetManager.h"
#include "processor/PluginProcessor.h"
#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/EmbeddedTypefaces.h"
#include "ui/toolkit/PressAnimation.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <algorithm>
#include <cmath>

namespace kesui
{
namespace
{
    struct ButtonSpec
    {
        const char* image;
        int designX;
        bool setsHeight; // the preset-menu and save art is left out of the bar's height
    };

    // In ButtonId order. Every button sits at design y 0 and carries the press feedback.
    constexpr std::array<ButtonSpec, TopBar::numButtons> buttonSpecs { {
        { "UndoButton.png", 218, true },
        { "RedoButton.png", 280, true },
        { "PrevPresetButton.png", 342, true },
        { "NextPresetButton.png", 378, true },
        { "SelectPresetButton.png", 1230, false },
        { "SavePresetButton.png", 1265, false },
        { "LockMenuButton.png", 1325, true },
        { "ABSelectButton.png", 1385, true },
        { "AnalogProfileButton.png", 1496, true },
        { "MainMenuButton.png", 1571, true },
    } };

    // The buttons that come before the name display in the child order; the rest come after it.
    constexpr int buttonsBeforeDisplay = 4;

    constexpr int nameDesignX = 415, nameDesignY = 8, nameDesignW = 814, nameDesignH = 34;
    constexpr int abDesignX = 1451, abDesignW = 42;

    /** One listener for every top bar there is; the bars only borrow it. */
    PressAnim& topBarPressAnimation()
    {
        static PressAnim animation;
        return animation;
    }

    /** The same image in every button state, scaled to the button with its proportions kept. */
    void showImage (juce::ImageButton& button, const juce::Image& image)
    {
        button.setImages (false, true, true, image, 1.0f, juce::Colours::transparentBlack, image, 1.0f,
                          juce::Colours::transparentBlack, image, 1.0f, juce::Colours::transparentBlack, 0.0f);
    }

    int scaled (int designValue, float scale)
    {
        return (int) std::lround ((float) designValue * scale);
    }
} // namespace

TopBar::TopBar (KestrovaDelayAudioProcessor& p, ombrel::PresetManager& manager, Popups popupsToUse)
    : processor (p),
      presetManager (manager),
      popups (std::move (popupsToUse))
{
    addChildComponent (popupAnchor);
    popupAnchor.setSize (1, 1);

    addAndMakeVisible (powerSwitch);
    loadSwitchImages();
    powerSwitch.setClickingTogglesState (true);
    powerSwitch.onStateChange = [this] { showSwitchImageForState(); };

    bypassBinding = bindPolled (processor.parameterTree, ombrel::ids::bypass_main, powerSwitch);
    showSwitchImageForState();

    const auto addButton = [this] (int index)
    {
        auto& button = buttons[(size_t) index].button;
        addAndMakeVisible (button);
        loadButtonImage ((ButtonId) index);
        button.addMouseListener (&topBarPressAnimation(), false);
    };

    for (int i = 0; i < buttonsBeforeDisplay; ++i)
        addButton (i);

    addAndMakeVisible (presetDisplay);
    presetDisplay.setInterceptsMouseClicks (true, false);
    presetDisplay.onClickAt = [this] (juce::Point<int> screenPosition)
    { showPresetPopupAtScreenPoint (screenPosition); };

    for (int i = buttonsBeforeDisplay; i < numButtons; ++i)
        addButton (i);

    installButtonCallbacks();

    addAndMakeVisible (abLabel);
    abLabel.setJustificationType (juce::Justification::centred);
    abLabel.setText ("A", juce::dontSendNotification);
    abLabel.setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    abLabel.setInterceptsMouseClicks (false, false);

    // Spans the bar but never takes a click: what lies below it gets them.
    presetTextButton.setButtonText ("Preset");
    addAndMakeVisible (presetTextButton);
    presetTextButton.setClickingTogglesState (false);
    presetTextButton.setAlpha (0.0f);
    presetTextButton.setInterceptsMouseClicks (false, false);
    presetTextButton.onClick = [this] { showPresetPopup (&presetTextButton); };

    themeVersionSeen = getColourThemeVersion();
    refreshAbDisplay (presetManager.getAbIsA());
}

TopBar::~TopBar()
{
    // Before anything the callouts' contents point at (the preset manager, the parameters) goes.
    closeCallouts();
}

void TopBar::refreshPowerSwitch()
{
    if (bypassBinding != nullptr)
        bypassBinding->refresh();
}

void TopBar::installButtonCallbacks()
{
    const auto on = [this] (ButtonId id, std::function<void()> action) { getButton (id).onClick = std::move (action); };

    // Previous, next and save do not name the preset here: the name comes back from the editor
    // once the preset manager reports a load or save that succeeded.
    on (ButtonId::undo, [this] { processor.requestUndo(); });
    on (ButtonId::redo, [this] { processor.requestRedo(); });
    on (ButtonId::previousPreset, [this] { presetManager.loadPreviousPreset(); });
    on (ButtonId::nextPreset, [this] { presetManager.loadNextPreset(); });
    on (ButtonId::presetMenu, [this] { showPresetPopupAtScreenPoint (juce::Desktop::getMousePosition()); });
    on (ButtonId::savePreset, [this] { presetManager.savePresetAsInteractive(); });
    on (ButtonId::locks, [this] { showLocksCallout(); });
    on (ButtonId::abSwitch, [this] { switchAbSlot(); });
    on (ButtonId::analogProfile, [this] { showAnalogProfileCallout(); });
    on (ButtonId::gear, [this] { showGearPopup(); });
}

//==================================================================================================
// Images.

void TopBar::loadSwitchImages()
{
    switchOffImage = getThemedImage ("Switch_Off.png");
    switchOnImage = getThemedImage ("Switch_On.png");
}

void TopBar::showSwitchImageForState()
{
    // Inverted on purpose: the switch is toggled on while bypass_main is on, and a bypassed
    // plug-in shows its switch off.
    showImage (powerSwitch, powerSwitch.getToggleState() ? switchOffImage : switchOnImage);
}

void TopBar::loadButtonImage (ButtonId id)
{
    auto& slot = buttons[(size_t) id];
    slot.image = getThemedImage (buttonSpecs[(size_t) id].image);
    showImage (slot.button, slot.image);
}

void TopBar::refreshImages()
{
    loadSwitchImages();
    showSwitchImageForState();

    for (int i = 0; i < numButtons; ++i)
        loadButtonImage ((ButtonId) i);

    resized();
    repaint();

    if (auto* parent = getParentComponent())
        parent->repaint();
}

void TopBar::paint (juce::Graphics&)
{
    // Nothing is drawn; the paint only notices a theme change made elsewhere and reloads the art
    // once, after the paint, when the bar still exists.
    const auto version = getColourThemeVersion();
    if (version == themeVersionSeen)
        return;

    themeVersionSeen = version;
    juce::MessageManager::callAsync (
        [bar = juce::Component::SafePointer<TopBar> (this)]
        {
        if (bar != nullptr)
            bar->refreshImages();
    });
}

//==================================================================================================
// Layout.

void TopBar::resized()
{
    const auto x = (float) getWidth() / (float) designWidth;

    const auto place = [x] (juce::ImageButton& button, int designX, const juce::Image& image)
    { button.setBounds (scaled (designX, x), 0, scaled (image.getWidth(), x), scaled (image.getHeight(), x)); };

    place (powerSwitch, 0, switchOffImage);

    for (size_t i = 0; i < buttons.size(); ++i)
        place (buttons[i].button, buttonSpecs[i].designX, buttons[i].image);

    presetDisplay.setBounds (scaled (nameDesignX, x), scaled (nameDesignY, x), scaled (nameDesignW, x),
                             scaled (nameDesignH, x));
    presetDisplay.setTransform ({});
    presetDisplay.toFront (false);

    abLabel.setBounds (scaled (abDesignX, x), scaled (nameDesignY, x), scaled (abDesignW, x), scaled (nameDesignH, x));
    const auto letterHeight = juce::jlimit (0.1f, 10000.0f, (float) presetDisplay.getHeight());
    abLabel.setFont (makeArcadeFont (letterHeight));

    const auto w = getWidth(), h = getHeight();
    presetTextButton.setBounds (14, 4, std::max (0, std::max (0, std::max (0, w - 12) - 8) - 8), std::max (0, h - 8));
}

int TopBar::getPreferredHeight (int editorWidth) const
{
    auto tallest = std::max (minimumDesignHeight, switchOffImage.getHeight());

    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttonSpecs[i].setsHeight)
            tallest = std::max (tallest, buttons[i].image.getHeight());

    if (editorWidth < 1)
        return tallest;

    return (int) std::ceil ((double) tallest * (double) editorWidth / (double) designWidth);
}

//==================================================================================================
// What the editor feeds in, and the A/B switch.

void TopBar::setPresetName (const juce::String& name)
{
    shownPresetName = name.isEmpty() ? juce::String ("Preset") : name;
    presetTextButton.setButtonText (shownPresetName);
    presetDisplay.setName (shownPresetName);
}

void TopBar::refreshAbDisplay (bool isA)
{
    abLabel.setText (isA ? "A" : "B", juce::dontSendNotification);
}

void TopBar::switchAbSlot()
{
    presetManager.storeCurrentInAbSlot();
    refreshAbDisplay (presetManager.getAbIsA());
}
} // namespace kesui
