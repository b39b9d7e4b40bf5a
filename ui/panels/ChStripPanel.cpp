/*
 * Draws the channel strip from theme images placed on a 1651-unit design canvas and scaled to the
 * panel's width. It holds nine image switches (eight with an LED), eighteen bound knobs and two
 * six-LED gain-reduction meters. The knobs are three gate knobs plus five concentric stacks of
 * outer ring, inner ring and sticker. bindKnobs attaches knobs and cached switch values to the
 * processor's tree. Knobs then write their parameters in drag gestures, and switches flip their
 * own cached state and write bool parameters. refreshFromParameters, called repeatedly by the
 * owner, reads everything back and updates LEDs and meters. reloadThemeImages swaps every picture
 * for the current colour theme.
 */
#include "ui/panels/ChStripPanel.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "processor/SectionResets.h"
#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <cmath>

namespace kesui
{
namespace
{
    namespace ids = ombrel::ids;

    // clang-format off
    enum Switch { power, gateOn, expander, fastAttack, eqOn, band1Shelf, band4Shelf, deessOn, deessShelf };
    // Switch values index switchSpecs, buttons, buttonRects and switchOn; LedKind values index
    // ledNames and ledImages.
    enum LedKind { greenLed, whiteLed, goldLed, cyanLed };
    enum ButtonFace { powerFace, sectionFace, optionFace };
    // clang-format on

    struct SwitchSpec
    {
        const char* parameterId;
        bool onBelowHalf; // a bypass parameter: the switch is on while it is below 0.5
        int section;      // the section switch the LED also waits for, or -1
        LedKind led;      // unused for the power switch, which has no LED
        ButtonFace face;
    };

    // One entry per Switch, in Switch order. Options name their section, so an option's LED stays
    // dark while its section is off.
    constexpr SwitchSpec switchSpecs[ChStripPanel::numSwitches] = {
        { ids::CHSTRIP_BYPASS, true, -1, greenLed, powerFace },
        { ids::GATE_BYPASS, true, -1, greenLed, sectionFace },
        { ids::EXPANDER, false, gateOn, goldLed, optionFace },
        { ids::GATE_FASTATTK, false, gateOn, whiteLed, optionFace },
        { ids::EQ_BYPASS, true, -1, greenLed, sectionFace },
        { ids::EQ_B1_SHELF, false, eqOn, goldLed, optionFace },
        { ids::EQ_B4_SHELF, false, eqOn, goldLed, optionFace },
        { ids::DEESS_BYPASS, true, -1, greenLed, sectionFace },
        { ids::DEESS_SHELF, false, deessOn, cyanLed, optionFace },
    };

    // clang-format off
    /** The knobs in binding order: the three gate knobs, then per band and for the de-esser the
        outer ring, the inner ring and the sticker. */
    constexpr const char* knobParameterIds[ChStripPanel::numKnobs] = {
        ids::GATE_RANGE, ids::GATE_THRESHOLD, ids::GATE_RELEASE,
        ids::EQ_B1_FREQ, ids::EQ_B1_GAIN, ids::EQ_B1_Q,
        ids::EQ_B2_FREQ, ids::EQ_B2_GAIN, ids::EQ_B2_Q,
        ids::EQ_B3_FREQ, ids::EQ_B3_GAIN, ids::EQ_B3_Q,
        ids::EQ_B4_FREQ, ids::EQ_B4_GAIN, ids::EQ_B4_Q,
        ids::DEESS_FREQ, ids::DEESS_AMOUNT, ids::DEESS_Q,
    };

    /** The order in which the host's automation highlight learns the controls. */
    constexpr const char* visitOrder[] = {
        ids::CHSTRIP_BYPASS, ids::GATE_BYPASS, ids::EXPANDER, ids::GATE_FASTATTK,
        ids::GATE_RANGE, ids::GATE_THRESHOLD, ids::GATE_RELEASE,
        ids::EQ_BYPASS, ids::EQ_B1_FREQ, ids::EQ_B1_GAIN, ids::EQ_B1_Q, ids::EQ_B1_SHELF,
        ids::EQ_B2_FREQ, ids::EQ_B2_GAIN, ids::EQ_B2_Q,
        ids::EQ_B3_FREQ, ids::EQ_B3_GAIN, ids::EQ_B3_Q,
        ids::EQ_B4_FREQ, ids::EQ_B4_GAIN, ids::EQ_B4_Q, ids::EQ_B4_SHELF,
        ids::DEESS_BYPASS, ids::DEESS_FREQ, ids::DEESS_AMOUNT, ids::DEESS_Q, ids::DEESS_SHELF,
    };
    // clang-format on

    //==============================================================================================
    // Layout, in design units of the 1651-wide canvas.

    struct DesignRect
    {
        // A rectangle in design units; at a 1651-pixel width one unit is one pixel.
        int x, y, w, h;
    };

    // Indexed by Switch; the power button is the largest at 48 units.
    constexpr DesignRect buttonRects[ChStripPanel::numSwitches] = {
        { 64, 75, 48, 48 },   { 134, 39, 38, 36 },   { 136, 129, 35, 35 }, { 281, 137, 35, 35 },  { 568, 25, 38, 36 },
        { 577, 130, 35, 35 }, { 1222, 130, 35, 35 }, { 1280, 27, 38, 36 }, { 1319, 121, 35, 35 },
    };

    // The power switch has no LED, so entry i - 1 belongs to switch i.
    constexpr DesignRect ledRects[ChStripPanel::numSwitches - 1] = {
        { 133, 66, 32, 32 },  { 133, 158, 32, 32 },  { 310, 132, 33, 33 }, { 568, 52, 32, 32 },
        { 575, 159, 32, 32 }, { 1222, 159, 32, 32 }, { 1280, 54, 32, 32 }, { 1316, 150, 32, 32 },
    };

    // In binding order: range, threshold, release.
    constexpr DesignRect gateKnobRects[3] = { { 207, 33, 39, 39 }, { 289, 82, 39, 39 }, { 207, 131, 39, 39 } };

    // The knob area is shared by all three rings and the cap; only the sticker has its own place.
    struct StackRects
    {
        DesignRect knob, sticker;
    };

    // The bands alternate between a high and a low knob, their stickers between lower and upper right.
    constexpr StackRects bandRects[4] = {
        { { 598, 44, 158, 158 }, { 698, 19, 39, 39 } },
        { { 756, 2, 158, 158 }, { 856, 146, 39, 39 } },
        { { 914, 44, 158, 158 }, { 1014, 19, 39, 39 } },
        { { 1072, 2, 158, 158 }, { 1172, 146, 39, 39 } },
    };

    constexpr StackRects deesserRects { { 1368, 44, 158, 158 }, { 1327, 33, 39, 39 } };

    // Meter columns' left edges; each meter's LEDs run down from meterTop.
    constexpr int gateMeterX = 364, deessMeterX = 1527;
    constexpr int meterTop = 25, meterPitch = 24, meterLedSize = 32;

    /** Design units to pixels: single precision, rounded to the nearest, halves to even. */
    int scaled (int designValue, float scale)
    {
        // Relies on the default rounding mode: 75 at scale 0.5 is 37.5 and gives 38, while 45 at
        // 0.5 is 22.5 and gives 22.
        return (int) std::nearbyint ((float) designValue * scale);
    }

    juce::Rectangle<int> scaled (DesignRect r, float scale)
    {
        // Each edge is scaled on its own, so neighbouring rectangles may gain or lose a pixel
        // against each other.
        return { scaled (r.x, scale), scaled (r.y, scale), scaled (r.w, scale), scaled (r.h, scale) };
    }

    //==============================================================================================
    // Images. Dark has its own set; Light and Orange Denim ask for the same names and leave any
    // difference to the image cache's theme substitution.

    struct ThemedName
    {
        const char* dark;
        const char* other;
    };

    struct StackNames
    {
        ThemedName outer, inner, cap, sticker;
    };

    struct LedNames
    {
        ThemedName lit, unlit;
    };

    // The first name is used in the Dark theme, the second in every other theme.
    constexpr ThemedName backgroundName { "ChStripUI_BG_Dark.png", "ChStripUI_BG.png" };
    constexpr ThemedName powerOffName { "PowerPurple_Off.png", "PowerCyan_Off.png" };
    constexpr ThemedName powerOnName { "PowerPurple_On.png", "PowerCyan_On.png" };
    constexpr ThemedName sectionButtonName { "Reset_Button_Dark.png", "Reset_Button.png" };
    constexpr ThemedName optionButtonName { "ResetButton_Purple.png", "MeterSource_Button_Cyan.png" };
    constexpr ThemedName gateKnobName { "1_KnobSticker_Green.png", "1_KnobSticker_Gold.png" };

    constexpr StackNames bandNames {
        { "1_OuterKnob_Green.png", "1_OuterKnob_Gold.png" },
        { "2_InnerKnob_Purple.png", "2_InnerKnob_Cyan.png" },
        { "3_KnobCap_STATIC_Purple.png", "3_KnobCap_STATIC_Cyan.png" },
        { "1_KnobSticker_Purple.png", "1_KnobSticker_Cyan.png" },
    };

    constexpr StackNames deesserNames {
        { "1_OuterKnob_Purple.png", "1_OuterKnob_Cyan.png" },
        { "2_InnerKnob_Green.png", "2_InnerKnob_Gold.png" },
        { "3_KnobCap_STATIC_Green.png", "3_KnobCap_STATIC_Gold.png" },
        { "1_KnobSticker_Green.png", "1_KnobSticker_Gold.png" },
    };

    // Indexed by LedKind; the green and white LEDs use the same images in every theme.
    constexpr LedNames ledNames[] = {
        { { "2_LED_On_Green.png", "2_LED_On_Green.png" }, { "1_LED_Off_Green.png", "1_LED_Off_Green.png" } },
        { { "2_LED_White_On.png", "2_LED_White_On.png" }, { "2_LED_White_Off.png", "2_LED_White_Off.png" } },
        { { "2_LED_On_Purple.png", "MatrixLEDGold_On.png" }, { "1_LED_Off_Purple.png", "MatrixLEDGold_Off.png" } },
        { { "2_LED_On_Purple.png", "2_LED_On_Cyan.png" }, { "1_LED_Off_Purple.png", "1_LED_Off_Cyan.png" } },
    };

    // The theme is read at each call, so a theme change shows only after reloadThemeImages runs
    // again.
    juce::Image themedImage (ThemedName name)
    {
        return getThemedImage (getColourTheme() == ColourTheme::dark ? name.dark : name.other);
    }

    /** One face for every state, scaled into the button with its proportions kept; a missing
        image leaves the button's previous face. The power switch gets its face on every refresh,
        so an unchanged face is left alone rather than repainted. */
    void setButtonImage (juce::ImageButton& button, const juce::Image& image)
    {
        if (! image.isValid() || image == button.getNormalImage())
            return;

        const juce::Colour none = juce::Colours::transparentBlack;
        // No resize to the image, rescaling with proportions kept, the same image for normal,
        // hover and down. A hit-test alpha threshold of 0 makes the whole button clickable,
        // transparent corners included.
        button.setImages (false, true, true, image, 1.0f, none, image, 1.0f, none, image, 1.0f, none, 0.0f);
    }

    void setLedImage (juce::ImageComponent& led, const juce::Image& image)
    {
        // The image is fitted into the LED's bounds with its proportions kept and centred.
        led.setImage (image, juce::RectanglePlacement::centred);
    }

    //==============================================================================================
    // Meters.

    /** Gate gain reduction: the first LED at anything above 0.05 dB, all six at 80 dB. */
    int gateMeterLitCount (float reductionDb)
    {
        if (! (reductionDb > 0.05f)) // not-a-number lights nothing either
            return 0;

        // The level above 80 dB is capped, then rounded up to sixths of 80 dB: 0.1 dB lights 1
        // LED, 20 dB gives 1.5 and so 2 LEDs, 80 dB or more lights 6.
        const auto x = std::min (80.0, (double) reductionDb);
        return juce::jlimit (1, ChStripPanel::numMeterLeds, (int) std::ceil (x / 80.0 * ChStripPanel::numMeterLeds));
    }

    /** De-esser gain reduction: one LED per threshold reached. */
    int deessMeterLitCount (float reductionDb)
    {
        // 10 dB reaches 1, 3, 6 and 9 and lights four LEDs; a negative or not-a-number value
        // lights none.
        constexpr float thresholds[ChStripPanel::numMeterLeds] = { 1.0f, 3.0f, 6.0f, 9.0f, 12.0f, 18.0f };
        const auto d = std::isnan (reductionDb) ? 0.0f : std::min (24.0f, reductionDb);

        int lit = 0;
        for (const auto threshold : thresholds)
            if (d >= threshold)
                ++lit;

        return lit;
    }
} // namespace

//==================================================================================================
void ImageKnobStack::setBounds (juce::Rectangle<int> knobArea, juce::Rectangle<int> stickerArea)
{
    // All three rings and the cap share one area, so they stay centred on each other.
    outer.setBounds (knobArea);
    inner.setBounds (knobArea);
    cap.setBounds (knobArea);
    sticker.setBounds (stickerArea);
}

//==================================================================================================
ChStripPanel::ChStripPanel()
{
    // Provisional: reloadThemeImages sets opacity again from whether the background image loaded.
    setOpaque (true);

    for (auto& button : buttons)
        addButtonWithPressAnim (button);

    // Pictures only: they let clicks through to whatever lies beneath.
    const auto addPictures = [this] (auto& pictures)
    {
        for (auto& picture : pictures)
        {
            addAndMakeVisible (picture);
            picture.setInterceptsMouseClicks (false, false);
        }
    };

    addPictures (leds);
    addPictures (gateMeter);
    addPictures (deessMeter);

    // Knobs in binding order, each concentric knob's layers from the bottom up.
    size_t k = 0;
    for (auto& knob : gateKnobs)
    {
        addAndMakeVisible (knob);
        knobBindings[k++].knob = &knob;
    }

    for (auto* stack : { &bands[0], &bands[1], &bands[2], &bands[3], &deesser })
    {
        addKnobStack (*stack);

        // Against the id table this makes the outer ring each band's frequency, the inner ring its
        // gain and the sticker its Q. On the de-esser they are frequency, amount and Q.
        for (auto* layer : { &stack->outer, &stack->inner, &stack->sticker })
            knobBindings[k++].knob = layer;
    }

    for (size_t i = 0; i < knobBindings.size(); ++i)
    {
        knobBindings[i].parameterId = knobParameterIds[i];
        knobBindings[i].knob->setDragSensitivity (500.0f, 1000.0f);
    }

    // i is captured by value so each button reports its own switch.
    for (int i = 0; i < numSwitches; ++i)
        buttons[(size_t) i].onClick = [this, i] { onSwitchClicked (i); };

    // Loaded before any binding, so the switches start with unlit LEDs and the power face for
    // switchOn's initial state.
    reloadThemeImages();
}

ChStripPanel::~ChStripPanel() = default;

void ChStripPanel::addButtonWithPressAnim (juce::ImageButton& button)
{
    addAndMakeVisible (button);
    // Clicks do not toggle the button; the on/off state lives in switchOn and is set in
    // onSwitchClicked.
    button.setClickingTogglesState (false);
    button.addMouseListener (&pressAnim, false); // the framework ignores a listener added twice
}

void ChStripPanel::addKnobStack (ImageKnobStack& stack)
{
    // Added bottom-up, so the sticker is drawn on top, the cap under it and the outer ring at the
    // bottom.
    addAndMakeVisible (stack.outer);
    addAndMakeVisible (stack.inner);
    addAndMakeVisible (stack.cap);
    addAndMakeVisible (stack.sticker);

    // A picture, like the LEDs: a click on the cap reaches the ring beneath it.
    stack.cap.setInterceptsMouseClicks (false, false);
}

//==================================================================================================
// Knobs.

void ChStripPanel::bindKnobs (KestrovaDelayAudioProcessor& processorToUse)
{
    // Until this runs, refreshFromParameters does nothing and switch clicks write no parameters.
    processor = &processorToUse;

    for (int i = 0; i < numSwitches; ++i)
        switchValues[(size_t) i] = processor->parameterTree.getRawParameterValue (switchSpecs[i].parameterId);

    for (auto& binding : knobBindings)
        bindFloatKnob (binding);

    refreshFromParameters();
}

void ChStripPanel::bindFloatKnob (KnobBinding& binding)
{
    // Without a parameter the knob gets no callbacks, so dragging it writes nothing, and
    // syncKnobFromParameter skips it.
    auto* parameter = binding.parameter = processor->parameterTree.getParameter (binding.parameterId);

    if (parameter != nullptr)
    {
        binding.knob->setOnDragStart ([parameter] { parameter->beginChangeGesture(); });
        // The drag position is clamped to 0..1 before it reaches the parameter and the host.
        binding.knob->setOnValueChange ([parameter] (double, float position)
                                        { parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, position)); });
        binding.knob->setOnDragEnd ([parameter] { parameter->endChangeGesture(); });
    }

    syncKnobFromParameter (binding);
}

void ChStripPanel::syncKnobFromParameter (const KnobBinding& binding)
{
    // The user's hand wins over the host while the knob is held; it follows after the release.
    if (binding.parameter == nullptr || binding.knob->isMouseButtonDown())
        return;

    auto& knob = *binding.knob;
    const auto value = binding.parameter->getValue();
    // Compares the angle the value would give with the knob's current angle: a value of 0.25 lands
    // a quarter of the way from the minimum angle to the maximum.
    const auto angle =
        knob.getMinAngle() + (knob.getMaxAngle() - knob.getMinAngle()) * juce::jlimit (0.0, 1.0, (double) value);

    // Refreshed 30 times a second: repaint only what moved.
    if (! juce::approximatelyEqual (angle, knob.getAngle()))
        knob.setNormalisedValue (value);
}

//==================================================================================================
// Switches.

void ChStripPanel::onSwitchClicked (int which)
{
    const auto& spec = switchSpecs[which];
    auto& on = switchOn[(size_t) which];
    // The cached state flips first, and the parameter is written from it. Bypass parameters are
    // stored inverted, so switching the gate on writes GATE_BYPASS as false.
    on = ! on;

    setBoolParameter (spec.parameterId, spec.onBelowHalf ? ! on : on);

    // Only the power switch changes the power face. Turning a section on also powers the strip,
    // while turning a section off or changing an option leaves power as it is.
    if (which == power)
        applyPowerButtonImage();
    else if (spec.onBelowHalf && on)
        ensureStripEnabled(); // switching a section on powers the whole strip

    updateLeds();
}

void ChStripPanel::setBoolParameter (const char* parameterId, bool value)
{
    if (processor != nullptr)
        ombrel::setBoolParameter (processor->parameterTree, parameterId, value);
}

void ChStripPanel::ensureStripEnabled()
{
    // Writing CHSTRIP_BYPASS as false is what powers the strip.
    if (switchOn[power])
        return;

    switchOn[power] = true;
    setBoolParameter (switchSpecs[power].parameterId, false);
    applyPowerButtonImage();
}

void ChStripPanel::applyPowerButtonImage()
{
    setButtonImage (buttons[power], switchOn[power] ? powerOnImage : powerOffImage);
}

void ChStripPanel::updateLeds()
{
    // Starts at 1 because power has no LED. An LED lights only with the strip powered, its switch
    // on and its section on: EXPANDER on with the gate bypassed stays dark.
    for (int i = 1; i < numSwitches; ++i)
    {
        const auto& spec = switchSpecs[i];
        const bool lit =
            switchOn[power] && switchOn[(size_t) i] && (spec.section < 0 || switchOn[(size_t) spec.section]);
        const auto& images = ledImages[spec.led];
        setLedImage (leds[(size_t) i - 1], lit ? images.lit : images.unlit);
    }
}

//==================================================================================================
void ChStripPanel::refreshFromParameters()
{
    if (processor == nullptr)
        return;

    for (const auto& binding : knobBindings)
        syncKnobFromParameter (binding);

    // A switch whose parameter is missing reads as off, and a missing bypass as bypassed.
    for (int i = 0; i < numSwitches; ++i)
    {
        const auto* value = switchValues[(size_t) i];
        switchOn[(size_t) i] =
            value != nullptr && (switchSpecs[i].onBelowHalf ? value->load() < 0.5f : value->load() >= 0.5f);
    }

    // Switch states are read first, so the power face, the LEDs and the meters all use this
    // refresh's values.
    applyPowerButtonImage();
    updateLeds();
    refreshMeters();
}

void ChStripPanel::refreshMeters()
{
    // A powered-off strip shows dark meters whatever the engine last reported.
    const bool powered = switchOn[power];
    // Needs processor set; its only caller here returns early while it is null.
    const auto gateLit = gateMeterLitCount (powered ? processor->gateGainReductionDb.load() : 0.0f);
    const auto deessLit = deessMeterLitCount (powered ? processor->deEsserGainReductionDb.load() : 0.0f);

    const auto& gateImages = ledImages[greenLed];
    const auto& deessImages = ledImages[cyanLed];

    // The gate meter fills from the bottom, the de-esser's from the top.
    for (int i = 0; i < numMeterLeds; ++i)
    {
        // Higher indices sit lower on screen: two lit gate LEDs are indices 4 and 5 at the bottom,
        // while two lit de-esser LEDs are 0 and 1 at the top.
        setLedImage (gateMeter[(size_t) i], i >= numMeterLeds - gateLit ? gateImages.lit : gateImages.unlit);
        setLedImage (deessMeter[(size_t) i], i < deessLit ? deessImages.lit : deessImages.unlit);
    }
}

//==================================================================================================
void ChStripPanel::reloadThemeImages()
{
    background = themedImage (backgroundName);
    // Without a background image the panel is not opaque, so whatever lies behind it gets painted.
    setOpaque (background.isValid());

    powerOffImage = themedImage (powerOffName);
    powerOnImage = themedImage (powerOnName);
    applyPowerButtonImage();

    const auto sectionImage = themedImage (sectionButtonName);
    const auto optionImage = themedImage (optionButtonName);

    // Power has its own faces above, so the loop starts at switch 1.
    for (int i = 1; i < numSwitches; ++i)
        setButtonImage (buttons[(size_t) i], switchSpecs[i].face == sectionFace ? sectionImage : optionImage);

    for (size_t kind = 0; kind < ledImages.size(); ++kind)
        ledImages[kind] = { themedImage (ledNames[kind].lit), themedImage (ledNames[kind].unlit) };

    // LEDs and meters are reset to unlit with the new images. updateLeds below lights the switch
    // LEDs again, while the meters wait for the next refreshMeters.
    for (int i = 1; i < numSwitches; ++i)
        setLedImage (leds[(size_t) i - 1], ledImages[switchSpecs[i].led].unlit);

    for (auto& led : gateMeter)
        setLedImage (led, ledImages[greenLed].unlit);

    for (auto& led : deessMeter)
        setLedImage (led, ledImages[cyanLed].unlit);

    const auto gateKnobImage = themedImage (gateKnobName);
    for (auto& knob : gateKnobs)
        knob.setImageAndRepaint (gateKnobImage);

    for (size_t i = 0; i < bands.size(); ++i)
        applyKnobTheme (bands[i], (int) i);

    applyKnobTheme (deesser, (int) bands.size());

    updateLeds();
    repaint();
}

void ChStripPanel::applyKnobTheme (ImageKnobStack& stack, int stackIndex)
{
    // Indices below the band count get the band images; the next one gets the de-esser's.
    const auto& names = stackIndex < (int) bands.size() ? bandNames : deesserNames;

    stack.outer.setImageAndRepaint (themedImage (names.outer));
    stack.inner.setImageAndRepaint (themedImage (names.inner));
    // The cap is a plain picture, not a knob, so it takes its image directly.
    stack.cap.setImage (themedImage (names.cap), juce::RectanglePlacement::centred);
    stack.sticker.setImageAndRepaint (themedImage (names.sticker));
}

//==================================================================================================
void ChStripPanel::paint (juce::Graphics& g)
{
    // Black first, so a missing or partly transparent background shows black.
    g.fillAll (juce::Colours::black);

    prescaledBackground.draw (g, background, getLocalBounds().toFloat(), juce::Graphics::highResamplingQuality);
}

void ChStripPanel::resized()
{
    // Only the width sets the scale: a width of 1651 gives 1.0, and the height is not consulted.
    const auto scale = (float) getWidth() / (float) designWidth;

    for (int i = 0; i < numSwitches; ++i)
        buttons[(size_t) i].setBounds (scaled (buttonRects[i], scale));

    for (size_t i = 0; i < leds.size(); ++i)
        leds[i].setBounds (scaled (ledRects[i], scale));

    layoutMeterLeds (gateMeter, scale, gateMeterX);
    layoutMeterLeds (deessMeter, scale, deessMeterX);

    for (size_t i = 0; i < gateKnobs.size(); ++i)
        gateKnobs[i].setBounds (scaled (gateKnobRects[i], scale));

    for (size_t i = 0; i < bands.size(); ++i)
        bands[i].setBounds (scaled (bandRects[i].knob, scale), scaled (bandRects[i].sticker, scale));

    deesser.setBounds (scaled (deesserRects.knob, scale), scaled (deesserRects.sticker, scale));
}

void ChStripPanel::layoutMeterLeds (std::array<juce::ImageComponent, numMeterLeds>& meterLeds, float scale, int designX)
{
    // 32-unit LEDs at a 24-unit pitch: neighbours overlap by 8 units.
    for (int i = 0; i < numMeterLeds; ++i)
        meterLeds[(size_t) i].setBounds (
            scaled ({ designX, meterTop + meterPitch * i, meterLedSize, meterLedSize }, scale));
}

//==================================================================================================
juce::Component* ChStripPanel::controlFor (const juce::String& parameterId)
{
    // Switches are searched before knobs; an id matching neither gives null.
    for (int i = 0; i < numSwitches; ++i)
        if (parameterId == switchSpecs[i].parameterId)
            return &buttons[(size_t) i];

    for (auto& binding : knobBindings)
        if (parameterId == binding.parameterId)
            return binding.knob;

    return nullptr;
}

void ChStripPanel::visitParameterControls (const ControlVisitor& visitor)
{
    if (visitor == nullptr)
        return;

    // Ids with no control are skipped, so the visitor sees only controls that exist, in
    // visitOrder's order.
    for (const auto* parameterId : visitOrder)
        if (auto* control = controlFor (parameterId))
            visitor (parameterId, *control);
}
} // namespace kesui
