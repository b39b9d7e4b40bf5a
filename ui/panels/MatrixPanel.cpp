/*
 * Builds the matrix panel's controls and keeps them in step with the colour theme. The constructor
 * creates the tap-tempo pad, the repeat knob, the selectors, the power button, the fader, the
 * reset buttons and the jog wheel. It also creates a 24 by 16 grid of pads and four knob rows
 * sized by the families table, each knob made of an image, an LED and an invisible value-holding
 * SmallKnob, followed by the LCD plates and labels. Clickable parts register in the controls map,
 * so locate can turn a mouse event's component into its role, family, index, tap or channel.
 * reloadThemeImages swaps the art and keeps the old image wherever a themed file is missing, and
 * the gesture methods list or close drags still in progress.
 */
#include "ui/panels/MatrixPanel.h"
#include "ui/panels/MatrixPanelDetail.h"
#include "ui/toolkit/CallIfSet.h"
#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/EmbeddedTypefaces.h"
#include "ui/toolkit/PressAnimation.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <algorithm>

namespace kesui
{
namespace matrixpanel
{
    namespace
    {
        // spec indexes this table by KnobFamily's numeric value, so the rows must stay in that
        // enum's order. Each row gives the parameter ID prefix, the knob count, whether it is a
        // gain row, the knob, LED-off and LED-on images, and the value getter and setter.
        const FamilySpec families[] = {
            { "TAP_GAIN_", 24, true, "1_KnobSticker_Gold.png", "MatrixLEDCyan_Off.png", "MatrixLEDCyan_On.png",
              &MatrixPanel::getTapGainDb, &MatrixPanel::setTapGainDb },
            { "CH_GAIN_", 16, true, "1_KnobSticker_Gold.png", "MatrixLEDCyan_Off.png", "MatrixLEDCyan_On.png",
              &MatrixPanel::getChannelGainDb, &MatrixPanel::setChannelGainDb },
            { "CH_PITCH_", 16, false, "1_KnobSticker_Cyan.png", "MatrixLEDGold_Off.png", "MatrixLEDGold_On.png",
              &MatrixPanel::getChannelPitch, &MatrixPanel::setChannelPitch },
            { "TAP_PITCH_", 24, false, "1_KnobSticker_Cyan.png", "MatrixLEDGold_Off.png", "MatrixLEDGold_On.png",
              &MatrixPanel::getTapPitch, &MatrixPanel::setTapPitch },
        };
    } // namespace

    const FamilySpec& spec (KnobFamily family)
    {
        // There is no range check here: family must be one of the four values.
        return families[(size_t) family];
    }

    juce::Point<int> screenPositionOf (const juce::MouseEvent& e)
    {
        // Without an event component the event's own screen position is used; otherwise its
        // position is mapped out of that component's local space and rounded.
        if (e.eventComponent == nullptr)
            return e.getScreenPosition();

        return e.eventComponent->localPointToGlobal (e.position).roundToInt();
    }

    int screenYOf (const juce::MouseEvent& e)
    {
        return screenPositionOf (e).y;
    }
} // namespace matrixpanel

using namespace matrixpanel;

namespace
{
    PressAnimMatrix& pressAnimation()
    {
        // One press-animation listener, made on first use, serves the buttons, pads and knob
        // images of every matrix panel.
        static PressAnimMatrix animation;
        return animation;
    }

    /** One face for every state, scaled into the button. */
    void setButtonImage (juce::ImageButton& button, const juce::Image& image, float hitTestAlpha = 0.0f)
    {
        const auto none = juce::Colours::transparentBlack;
        // The same image serves normal, hover and down, with no tint overlays. The button is never
        // resized to the image; the image scales with the button and keeps its proportions. With
        // hitTestAlpha 0, every point in the button takes clicks.
        button.setImages (false, true, true, image, 1.0f, none, image, 1.0f, none, image, 1.0f, none, hitTestAlpha);
    }

    void setButtonImageIfValid (juce::ImageButton& button, const juce::Image& image, float hitTestAlpha = 0.0f)
    {
        if (image.isValid())
            setButtonImage (button, image, hitTestAlpha);
    }

    void setImageIfValid (juce::ImageComponent& component, const juce::Image& image)
    {
        if (image.isValid())
            component.setImage (image, juce::RectanglePlacement::centred);
    }

    // JUCE rounds this to an alpha threshold of 3 out of 255, so only the tap pad's almost fully
    // transparent pixels miss the hit test.
    constexpr float tapTempoHitAlpha = 0.01f;
} // namespace

MatrixPanel::MatrixPanel()
{
    constTimeToggle.setVisible (false);
    // Added hidden: the toggle exists as a child but is not shown.
    addChildComponent (constTimeToggle);

    // Every themed image arrives with reloadThemeImages at the end; only the art without theme
    // variants is set here.

    // Tap-tempo pad.
    tapTempoPad.setClickingTogglesState (false);
    tapTempoPad.addMouseListener (&pressAnimation(), false);
    tapTempoPad.setTooltip ("Tap-Tempo");
    // A tap does nothing while onTapTempo is unset.
    tapTempoPad.onClick = [this] { callIfSet (onTapTempo); };
    addAndMakeVisible (tapTempoPad);

    // Repeat knob and its display.
    repeatKnob.addMouseListener (this, false);
    addAndMakeVisible (repeatKnob);
    repeatDisplay.setJustificationType (juce::Justification::centred);
    repeatDisplay.setColour (juce::Label::textColourId, juce::Colours::black);
    repeatDisplay.setText ("X 01", juce::dontSendNotification);
    addAndMakeVisible (repeatDisplay);
    refreshRepeatDisplay();

    // TAPTURN and SWELL DECAY selectors with their LEDs. TAPTURN's state follows the owner, so
    // clicking it does not toggle it.
    const auto selector = getThemedImage ("SelectorButton.png");

    // The table holds references, so the loop below sets up the real members.
    const struct
    {
        juce::ImageButton& button;
        juce::ImageComponent& led;
        bool toggles;
        std::function<void()> click;
    } selectors[] = {
        { tapturnSelector, tapturnLed, false, [this] { tapturnClicked(); } },
        { swellButton, swellLed, true, [this] { swellClicked(); } },
    };

    for (const auto& s : selectors)
    {
        setButtonImageIfValid (s.button, selector);
        s.button.setClickingTogglesState (s.toggles);
        s.button.addMouseListener (&pressAnimation(), false);
        s.button.onClick = s.click;
        addAndMakeVisible (s.button);
        // The LED lets clicks fall through to its selector, and it is raised above the selector
        // that was added just before it.
        s.led.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (s.led);
        s.led.toFront (false);
    }

    // Only the TAPTURN selector tells the panel of its presses (Shift at the press).
    tapturnSelector.addMouseListener (this, false);

    // Power button: its face shows the bypass state.
    powerButton.setClickingTogglesState (true);
    powerButton.addMouseListener (&pressAnimation(), false);
    // onStateChange also fires on hover and press, so the face is reapplied each time; the toggle
    // state picks which face is shown.
    powerButton.onStateChange = [this] { showPowerImages(); };
    addAndMakeVisible (powerButton);

    // Pitch-quality fader.
    fader.setInterceptsMouseClicks (true, false);
    fader.setTooltip ("Pitch Quality: LoQ / MidQ / HiQ");
    fader.addMouseListener (this, false);
    addAndMakeVisible (fader);

    // Reset buttons.
    const struct
    {
        juce::ImageButton& button;
        const char* tooltip;
        void (MatrixPanel::*action)();
    } resets[] = {
        { resetPitchButton, "Reset all matrix pitch knobs", &MatrixPanel::resetAllPitchKnobs },
        { resetGainButton, "Reset all matrix gain knobs", &MatrixPanel::resetAllGainKnobs },
        { clearPadsButton, "Clear all matrix pads", &MatrixPanel::clearAllPads },
    };

    for (const auto& r : resets)
    {
        r.button.setClickingTogglesState (false);
        r.button.setTooltip (r.tooltip);
        r.button.addMouseListener (&pressAnimation(), false);
        // The member-function pointer is copied into the lambda, because the table dies with the
        // constructor.
        r.button.onClick = [this, action = r.action] { (this->*action)(); };
        addAndMakeVisible (r.button);
    }

    // Jog wheel and the tap count it drives.
    setImageIfValid (jogWheel, getThemedImage ("JogWheel.png"));
    // Only the wheel itself takes the mouse; the panel hears its events as a listener.
    jogWheel.setInterceptsMouseClicks (true, false);
    jogWheel.addMouseListener (this, false);
    addAndMakeVisible (jogWheel);
    // The tap count label lets clicks pass through to whatever lies below it.
    tapCountDisplay.setInterceptsMouseClicks (false, false);
    tapCountDisplay.setJustificationType (juce::Justification::centred);
    tapCountDisplay.setColour (juce::Label::textColourId, juce::Colours::black);
    tapCountDisplay.setFont (juce::FontOptions (10.0f));
    tapCountDisplay.setText ("8", juce::dontSendNotification);
    addAndMakeVisible (tapCountDisplay);

    // Children stack in the order they are added, so the pads go in first and lie under the knob
    // rows.
    buildPads();
    buildKnobRows();

    // Knob images and their LEDs are raised above the invisible value knobs and dots added after
    // them. The fader and the reset buttons are then raised above those.
    for (auto& r : knobRows)
    {
        for (auto* image : r.knobImages)
            image->toFront (false);
        for (auto* image : r.ledImages)
            image->toFront (false);
    }

    fader.toFront (false);
    resetPitchButton.toFront (false);
    resetGainButton.toFront (false);
    clearPadsButton.toFront (false);

    if (auto arcade = getArcadeTypeface())
        arcadeFont = juce::Font (juce::FontOptions (arcade));
    else
        arcadeFont =
            juce::Font (juce::FontOptions (juce::Font::getDefaultSansSerifFontName(), 16.0f, juce::Font::plain));

    // The LCDs come after the raising, so their plates and labels stack above everything else.
    buildLcds();
    // This must follow buildPads and buildKnobRows, because the map is keyed by the components
    // those create.
    registerControls();

    themeVersionSeen = getColourThemeVersion();
    reloadThemeImages();

    setNumChannels (8);
    setNumTaps (8);
    refreshWidgets();
}

MatrixPanel::~MatrixPanel() = default;

void MatrixPanel::buildPads()
{
    for (auto& column : pads)
    {
        for (auto& pad : column)
        {
            pad = std::make_unique<ImagePad>();
            pad->setClickingTogglesState (false);
            // The pad holds pointers to the panel's images. A theme reload that replaces these
            // members therefore reaches every pad at its next updateImages.
            pad->imageOff = &padBase;
            pad->imageOn = &padCyan;
            pad->imageAlt1 = &padGold;
            pad->imageAlt2 = &padRed;
            pad->imageAlt3 = &padPurple;
            pad->addMouseListener (&pressAnimation(), false);
            pad->addMouseListener (this, false);
            // The pad does nothing through onClick; the panel hears its presses as a mouse
            // listener.
            pad->onClick = [] {};
            addAndMakeVisible (*pad);
        }
    }
}

void MatrixPanel::buildKnobRows()
{
    for (const auto family : allKnobFamilies)
    {
        auto& r = row (family);

        for (int i = 0; i < spec (family).count; ++i)
        {
            // The knob image and its LED are made in the same turn, so both lists keep the same
            // index for each knob.
            for (auto* image :
                 { r.knobImages.add (new juce::ImageComponent()), r.ledImages.add (new juce::ImageComponent()) })
            {
                image->setInterceptsMouseClicks (true, false);
                image->addMouseListener (&pressAnimation(), false);
                image->addMouseListener (this, false);
                addAndMakeVisible (image);
            }
        }
    }

    // The invisible value holders: channels first, then taps, each gain before its pitch.
    const auto addValueKnobs = [this] (KnobFamily gainFamily, KnobFamily pitchFamily, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            for (const auto family : { gainFamily, pitchFamily })
            {
                const bool gain = spec (family).gain;
                auto& r = row (family);
                auto* knob = r.valueKnobs.add (new SmallKnob (gain ? 0 : 1, gain ? "G" : "P"));
                auto* dot = r.dots.add (new LedDot());

                for (juce::Component* c : { (juce::Component*) knob, (juce::Component*) dot })
                {
                    // Transparent and deaf to the mouse, yet attached and visible, so they keep
                    // and report values while the images take the clicks.
                    c->setAlpha (0.0f);
                    c->setInterceptsMouseClicks (false, false);
                    addAndMakeVisible (c);
                }

                // Gain knobs span gainMinimum to gainMaximum and pitch knobs span -pitchSpan to
                // +pitchSpan; every knob's default is 0.
                knob->setRange (gain ? gainMinimum : -pitchSpan, gain ? gainMaximum : pitchSpan);
                knob->defaultValue = 0.0;
                // Family and index are copied in, so each knob reports its own place in its row.
                knob->onValueChange = [this, family, i] (double v) { knobValueChanged (family, i, v); };
            }
        }
    };

    // The order runs channel gain 0, channel pitch 0, channel gain 1 and so on. Each row still
    // fills its own indices from 0, and these counts match the families table: 16 for channel rows
    // and 24 for tap rows.
    addValueKnobs (KnobFamily::channelGain, KnobFamily::channelPitch, 16);
    addValueKnobs (KnobFamily::tapGain, KnobFamily::tapPitch, 24);
}

void MatrixPanel::buildLcds()
{
    const auto addLcd =
        [this] (juce::OwnedArray<juce::ImageComponent>& backgrounds, juce::OwnedArray<juce::Label>& labels)
    {
        auto* background = backgrounds.add (new juce::ImageComponent());
        background->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (background);

        auto* label = labels.add (new juce::Label());
        label->setInterceptsMouseClicks (false, false);
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::textColourId, juce::Colours::black);
        label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (label);
        return label;
    };

    for (int t = 0; t < 24; ++t)
        addLcd (tapLcdBackgrounds, tapLcdLabels);

    for (int c = 0; c < 16; ++c)
    {
        auto* label = addLcd (channelLcdBackgrounds, channelLcdLabels);
        // Unlike the tap labels, channel labels take the mouse, their editor included.
        label->setInterceptsMouseClicks (true, true);
        // Editing opens on a double-click, not a single one, and losing focus keeps the typed
        // text.
        label->setEditable (false, true, false);
        label->toFront (false);
        label->onEditorShow = [label]
        {
            // Everything is selected on focus, so typing replaces the whole name.
            if (auto* editor = label->getCurrentTextEditor())
                editor->setSelectAllWhenFocused (true);
        };
        label->onTextChange = [this, c] { commitChannelLabelEdit (c); };
    }
}

void MatrixPanel::registerControls()
{
    using Kind = Control::Kind;

    for (int t = 0; t < 24; ++t)
        for (int c = 0; c < 16; ++c)
            controls[pads[(size_t) t][(size_t) c].get()] = { Kind::pad, KnobFamily::tapGain, -1, t, c };

    for (const auto family : allKnobFamilies)
    {
        auto& r = row (family);

        for (int i = 0; i < r.knobImages.size(); ++i)
        {
            controls[r.knobImages[i]] = { Kind::knobImage, family, i };
            controls[r.ledImages[i]] = { Kind::knobLed, family, i };
        }
    }

    controls[&jogWheel] = { Kind::jogWheel };
    controls[&repeatKnob] = { Kind::repeatKnob };
    controls[&fader] = { Kind::fader };
    controls[&tapturnSelector] = { Kind::tapturnSelector };
}

MatrixPanel::Control MatrixPanel::locate (const juce::Component* component) const
{
    const auto found = controls.find (component);
    // A component missing from the map gives a default-constructed Control.
    return found != controls.end() ? found->second : Control {};
}

//==================================================================================================
void MatrixPanel::setRepeatCallbacks (std::function<void()> gestureStart, std::function<void (int)> change,
                                      std::function<void()> gestureEnd)
{
    onRepeatGestureStart = std::move (gestureStart);
    onRepeatChange = std::move (change);
    onRepeatGestureEnd = std::move (gestureEnd);
}

void MatrixPanel::setPitchQualityCallbacks (std::function<void()> gestureStart, std::function<void (int)> change,
                                            std::function<void()> gestureEnd)
{
    onPitchQualityGestureStart = std::move (gestureStart);
    onPitchQualityChange = std::move (change);
    onPitchQualityGestureEnd = std::move (gestureEnd);
}

void MatrixPanel::setOnLayoutChanged (std::function<void()> callback)
{
    onLayoutChanged = std::move (callback);
}

juce::String MatrixPanel::knobId (KnobFamily family, int index)
{
    // The ID is the prefix plus the index: tapGain with index 3 gives "TAP_GAIN_3".
    return spec (family).idPrefix + juce::String (index);
}

juce::String MatrixPanel::padOffsetId (int tap, int channel)
{
    // Tap 2 and channel 5 give "PAD_OFFSET_T2_C5".
    return "PAD_OFFSET_T" + juce::String (tap) + "_C" + juce::String (channel);
}

//==================================================================================================
void MatrixPanel::reloadThemeImages()
{
    // LCD plates always take the new image: a missing one leaves them blank rather than stale.
    const auto tapPlate = getThemedImage ("LCD_TapNumber.png");
    const auto channelPlate = getThemedImage ("LCD_ChannelName.png");

    for (auto* background : tapLcdBackgrounds)
        background->setImage (tapPlate, juce::RectanglePlacement::stretchToFit);
    for (auto* background : channelLcdBackgrounds)
        background->setImage (channelPlate, juce::RectanglePlacement::stretchToFit);

    setButtonImageIfValid (tapTempoPad, getThemedImage ("TTPad_Rest_Cyan.png"), tapTempoHitAlpha);
    setImageIfValid (repeatKnob, getThemedImage ("RepeatKnob.png"));

    // Both images are replaced or neither is, so a pair from two themes never shows. When either
    // file is missing, the LED or button keeps its old look.
    const auto reloadPair = [] (juce::Image& on, juce::Image& off, const char* onFile, const char* offFile)
    {
        auto newOn = getThemedImage (onFile);
        auto newOff = getThemedImage (offFile);

        if (! newOn.isValid() || ! newOff.isValid())
            return false;

        on = newOn;
        off = newOff;
        return true;
    };

    // The visible face is updated only when a new pair arrived.
    if (reloadPair (tapturnLedOn, tapturnLedOff, "2_LED_On_Gold.png", "1_LED_Off_Gold.png"))
        showTapturnLed();
    if (reloadPair (swellLedOn, swellLedOff, "2_LED_On_Cyan.png", "1_LED_Off_Cyan.png"))
        showSwellLed();
    if (reloadPair (powerOn, powerOff, "PowerCyan_On.png", "PowerCyan_Off.png"))
        showPowerImages();

    setImageIfValid (fader, getThemedImage ("Fader_Cyan.png"));
    setButtonImageIfValid (resetPitchButton, getThemedImage ("ResetButton_Cyan.png"));
    setButtonImageIfValid (resetGainButton, getThemedImage ("ResetButton_Gold.png"));
    setButtonImageIfValid (clearPadsButton, getThemedImage ("Reset_Button.png"));

    const struct
    {
        juce::Image& image;
        const char* file;
    } padFaces[] = {
        { padBase, "Pad_Base.png" }, { padCyan, "Pad_Cyan.png" },     { padGold, "Pad_Gold.png" },
        { padRed, "Pad_Red.png" },   { padPurple, "Pad_Purple.png" },
    };

    for (const auto& face : padFaces)
        if (auto image = getThemedImage (face.file); image.isValid())
            face.image = image;

    // Pads read the faces through their pointers, so this makes each pad show the new ones.
    for (auto& column : pads)
        for (auto& pad : column)
            pad->updateImages();

    // LEDs go dark here; the next refreshWidgets lights the ones that should be.
    for (const auto family : allKnobFamilies)
    {
        const auto& s = spec (family);
        auto& r = row (family);

        if (auto image = getThemedImage (s.knobImageFile); image.isValid())
            for (auto* knob : r.knobImages)
                knob->setImage (image, juce::RectanglePlacement::centred);

        // The lit image is only stored here; every LED is set to the unlit one.
        if (auto image = getThemedImage (s.ledOnFile); image.isValid())
            r.ledOn = image;

        if (auto image = getThemedImage (s.ledOffFile); image.isValid())
        {
            r.ledOff = image;
            for (auto* led : r.ledImages)
                led->setImage (image, juce::RectanglePlacement::centred);
        }
    }
}

// Both run at every refresh of the owner: an LED draws itself again only when its image changes.
void MatrixPanel::showTapturnLed()
{
    setImageIfValid (tapturnLed, tapturnOn ? tapturnLedOn : tapturnLedOff);
    tapturnLed.toFront (false);
}

void MatrixPanel::showSwellLed()
{
    setImageIfValid (swellLed, swellOn ? swellLedOn : swellLedOff);
}

void MatrixPanel::showPowerImages()
{
    // A toggled-on button means bypass, so it shows the off face.
    setButtonImageIfValid (powerButton, powerButton.getToggleState() ? powerOff : powerOn);
}

bool MatrixPanel::tapturnFromOwner() const
{
    // Returns false when the owner gave no isTapturnOn.
    return isTapturnOn != nullptr && isTapturnOn();
}

int MatrixPanel::activeCount (KnobFamily family) const
{
    // Tap rows are bounded by numTaps and channel rows by numChannels.
    return isTapFamily (family) ? numTaps : numChannels;
}

//==================================================================================================
MatrixPanel::OpenGestures MatrixPanel::getOpenGestures() const
{
    OpenGestures open;

    for (const auto family : allKnobFamilies)
        if (const int index = row (family).drag.index; index >= 0)
            open.knobIds.add (knobId (family, index));

    open.tapCount = wheelDrag.dragging;
    open.repeat = repeatDrag.dragging;
    open.pitchQuality = faderDragging;
    return open;
}

void MatrixPanel::endOpenGestures()
{
    for (const auto family : allKnobFamilies)
    {
        auto& drag = row (family).drag;

        if (drag.index >= 0)
        {
            // The ID is taken and the index cleared before the callback, so a callback that asks
            // for open gestures no longer sees this one.
            const auto id = knobId (family, drag.index);
            drag.index = -1;
            callIfSet (onKnobGestureEnd, id);
        }
    }

    // std::exchange clears each flag and returns its old value. An end callback therefore fires
    // only for a gesture that was open, and a second call fires none.
    if (std::exchange (wheelDrag.dragging, false))
        callIfSet (onTapCountGestureEnd);

    if (std::exchange (repeatDrag.dragging, false))
        callIfSet (onRepeatGestureEnd);

    if (std::exchange (faderDragging, false))
        callIfSet (onPitchQualityGestureEnd);
}

//==================================================================================================
const juce::String& MatrixPanel::getChannelNameOverride (int channel) const
{
    // Out-of-range channels are clamped: -1 reads channel 0's override and 20 reads channel 15's.
    return channelNameOverrides[(size_t) std::clamp (channel, 0, 15)];
}

ImagePad& MatrixPanel::getPad (int tap, int channel)
{
    jassert (tap >= 0 && tap < 24 && channel >= 0 && channel < 16);
    // Debug builds assert on a bad tap or channel; other builds clamp, so tap 30 gives tap 23.
    return *pads[(size_t) std::clamp (tap, 0, 23)][(size_t) std::clamp (channel, 0, 15)];
}

SmallKnob& MatrixPanel::getValueKnob (KnobFamily family, int index)
{
    auto& knobs = row (family).valueKnobs;
    jassert (juce::isPositiveAndBelow (index, knobs.size()));
    // As with pads, a bad index asserts in debug builds and is clamped to the row's size
    // otherwise.
    return *knobs[std::clamp (index, 0, knobs.size() - 1)];
}

juce::ImageComponent& MatrixPanel::getKnobImage (KnobFamily family, int index)
{
    auto& images = row (family).knobImages;
    jassert (juce::isPositiveAndBelow (index, images.size()));
    return *images[std::clamp (index, 0, images.size() - 1)];
}

juce::ImageComponent& MatrixPanel::getKnobLed (KnobFamily family, int index)
{
    auto& images = row (family).ledImages;
    jassert (juce::isPositiveAndBelow (index, images.size()));
    return *images[std::clamp (index, 0, images.size() - 1)];
}

juce::Label& MatrixPanel::getTapLabel (int tap)
{
    // The tap is clamped to 0 through 23, with no assertion.
    return *tapLcdLabels[std::clamp (tap, 0, 23)];
}

juce::Label& MatrixPanel::getChannelLabel (int channel)
{
    return *channelLcdLabels[std::clamp (channel, 0, 15)];
}
} // namespace kesui
