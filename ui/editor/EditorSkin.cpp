/*
 * Reloads every themed image the editor shows from the image cache for the current colour theme
 * and hands it to the widgets that draw it. reloadSkinImages is the entry point: it walks the
 * panel group by group, re-shows each LED from its current state (read from a parameter, the
 * processor or an editor flag) and ends with one repaintAll. The anonymous helpers pick image
 * names by theme, mostly dark against every other theme, and apply the three-layer knob stacks.
 * reloadThemedButtonImages and refreshChannelStripButtonImage can also run on their own.
 */
#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/EditorImages.h"
#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/ThemedImageCache.h"

namespace ids = ombrel::ids;

namespace
{
using kesui::getThemedImage;

// True only for the dark theme, so every other theme, orangeDenim included, gets the non-dark
// image names.
bool isDarkTheme()
{
    return kesui::getColourTheme() == kesui::ColourTheme::dark;
}

/** The image names of one knob stack: outer ring, inner knob, cap. */
struct StackImages
{
    const char* outer;
    const char* inner;
    const char* cap;
};

// Two colour pairings of the same stack, used by several knob groups below; they differ only in
// which layer is gold and which is cyan.
constexpr StackImages goldRingCyanKnob { "1_OuterKnob_Gold.png", "2_InnerKnob_Cyan.png", "3_KnobCap_STATIC_Cyan.png" };
constexpr StackImages cyanRingGoldKnob { "1_OuterKnob_Cyan.png", "2_InnerKnob_Gold.png", "3_KnobCap_STATIC_Gold.png" };

// The outer ring may be null for a stack that has none, and then only the inner knob and the cap
// change; the cap is an ImageComponent, so it takes its image through setLedImage.
void applyStack (const StackImages& images, kesui::RotatingImageLayer* outer, kesui::RotatingImageLayer& inner,
                 juce::ImageComponent& cap)
{
    if (outer != nullptr)
        kesui::setLayerImage (*outer, getThemedImage (images.outer));

    kesui::setLayerImage (inner, getThemedImage (images.inner));
    kesui::setLedImage (cap, getThemedImage (images.cap));
}

// Three-way pick: dark, orangeDenim, and any other theme falling to the default name.
const char* lpfSlopeImageName()
{
    switch (kesui::getColourTheme())
    {
        case kesui::ColourTheme::dark:
            return "ResetButton_Green.png";
        case kesui::ColourTheme::orangeDenim:
            return "ResetButton_Cyan_OrangeDenim.png";
        default:
            return "MeterSource_Button_Cyan.png";
    }
}
} // namespace

void KestrovaDelayAudioProcessorEditor::reloadSkinImages()
{
    applyRendererChoice();

    mainBackgroundImage = getThemedImage ("MainUI_BG.png");

    // Strip images first, then its opener button, which picks its own image by theme.
    reloadChannelStripImages();
    refreshChannelStripButtonImage();

    const std::array<juce::Image, 3> bars { getThemedImage ("2_MeterBar_On_Cyan.png"),
                                            getThemedImage ("2_MeterBar_On_Gold.png"),
                                            getThemedImage ("2_MeterBar_On_Red.png") };
    // The bars are swapped only as a complete set: if any of the three is missing, the previous
    // images stay and the colour scheme is not re-applied, so the meter never mixes themes.
    if (std::all_of (bars.begin(), bars.end(), [] (const juce::Image& image) { return image.isValid(); }))
    {
        meterBarImages = bars;
        // Re-colours the segments with the new bars while keeping the current mode (level or gain
        // reduction).
        setMeterColourScheme (meterGainReductionMode);
    }

    // The image lives in the look-and-feel, so each knob is repainted after its look-and-feel
    // changes.
    inGainLookAndFeel.setKnobImage (getThemedImage ("InputGainKnob_Gold.png"));
    inGainKnob.repaint();
    outGainLookAndFeel.setKnobImage (getThemedImage ("OutputGainKnob_Cyan.png"));
    outGainKnob.repaint();

    // The inner knob of each stack is paired with another control's knob as its outer ring:
    // crossfeed around mix, predelay around time, lpf around hpf, and decay alone without a ring.
    applyStack (goldRingCyanKnob, &crossfeedKnob, mixKnob, mixCap);
    applyStack (goldRingCyanKnob, &predelayKnob, timeKnob, timeCap);
    applyStack (goldRingCyanKnob, nullptr, decayKnob, decayCap);
    applyStack (cyanRingGoldKnob, &lpfKnob, hpfKnob, hpfCap);

    lpfSlopeImage = getThemedImage (lpfSlopeImageName());
    hpfSlopeImage = getThemedImage (isDarkTheme() ? "ResetButton_Purple.png" : "ResetButton_Gold.png");
    // One index drives both rows; the two arrays are declared with the same size of five.
    for (size_t k = 0; k < lpfSlopeButtons.size(); ++k)
    {
        lpfSlopeButtons[k].setStickyButtonImages (lpfSlopeImage);
        hpfSlopeButtons[k].setStickyButtonImages (hpfSlopeImage);
    }

    kesui::setButtonFace (analogDevButton, getThemedImage ("AnalogDev_Button.png"));

    // The pedal's images are reloaded between the two FX stacks.
    applyStack (cyanRingGoldKnob, &fx1RateKnob, fx1DepthKnob, fx1Cap);
    reloadPedalImages();
    applyStack (cyanRingGoldKnob, &fx2RateKnob, fx2DepthKnob, fx2Cap);

    for (auto* pad : { &dryKillPad, &wetKillPad })
    {
        kesui::setButtonFace (*pad, getThemedImage ("KillPad.png"));
        pad->repaint();
    }

    kesui::setButtonFace (meterSourceButton, getThemedImage ("MeterSource_Button_Cyan.png"));

    // One sticker image shared by the glide, gate-count and feedback knobs.
    stickerImage = getThemedImage (isDarkTheme() ? "1_KnobSticker_Purple.png" : "1_KnobSticker_Cyan.png");
    for (auto* knob : { &glideKnob, &gateCountKnob, &feedbackKnob })
        kesui::setStickerImage (*knob, stickerImage);

    // Indexed by gate mode in the order Custom, LR, FB, DU, so index 0 is the white off LED.
    gateModeImages = { getThemedImage ("2_LED_White_Off.png"), getThemedImage ("2_LED_White_On.png"),
                       getThemedImage ("2_LED_On_Gold.png"), getThemedImage ("2_LED_On_Cyan.png") };

    for (auto* button : { &meterResetButton, &dynPowerButton })
        kesui::setButtonFace (*button, getThemedImage ("Reset_Button.png"));

    meterOutputLedOffImage = getThemedImage ("1_LED_Off_Gold.png");
    meterOutputLedOnImage = getThemedImage ("2_LED_On_Gold.png");
    meterCompLedOffImage = getThemedImage ("1_LED_Off_Cyan.png");
    meterCompLedOnImage = getThemedImage ("2_LED_On_Cyan.png");
    meterLimiterLedOffImage = getThemedImage ("1_LED_Red_Off.png");
    meterLimiterLedOnImage = getThemedImage ("2_LED_Red_On.png");
    meterInputLedOffImage = getThemedImage ("2_LED_White_Off.png");
    meterInputLedOnImage = getThemedImage ("2_LED_White_On.png");

    // Only the drawn image changes: each knob keeps the hit-test image it was built with.
    dynamicsStickerImage = getThemedImage ("1_KnobSticker_Gold.png");
    for (auto* knob : { &quorvexRatioKnob, &quorvexLinkKnob, &quorvexAttackKnob, &quorvexReleaseKnob,
                        &quorvexSidechainKnob, &quorvexThreshKnob, &quorvexMakeupKnob, &bpmKnob })
        kesui::setLayerImage (*knob, dynamicsStickerImage);

    // The feedback-gate preset LED as the timer would show it.
    shownGateMode = 0;
    // Falls back to mode 0 when the parameter is missing; the stored float is rounded to the
    // nearest mode.
    if (auto* mode = audioProcessor.parameterTree.getRawParameterValue (ids::fb_gate_mode))
        shownGateMode = juce::roundToInt (mode->load());
    setQvldPresetLabel (shownGateMode);
    qvldPresetLed.repaint();
    refreshQvldPresetLeds();

    // The meter source comes from the processor, not the parameter tree.
    shownMeterSource = audioProcessor.getMeterSource();
    showMeterSourceLeds (shownMeterSource);

    loadCloudLedImages (false);
    refreshCloudLeds();

    // The earlier revision re-picks the retrace LED with every skin, not only on a theme change.
    if constexpr (OMBREL_AAX_REVISION)
        refreshRetraceLed();

    // Time-mode and help LEDs reuse the gold pair, so these must be loaded before those copies are
    // taken.
    goldLedOffImage = getThemedImage ("1_LED_Off_Gold.png");
    goldLedOnImage = getThemedImage ("2_LED_On_Gold.png");
    cyanLedOffImage = getThemedImage ("1_LED_Off_Cyan.png");
    cyanLedOnImage = getThemedImage ("2_LED_On_Cyan.png");
    timeModeLedOffImage = goldLedOffImage;
    timeModeLedOnImage = goldLedOnImage;
    helpButtonImage = getThemedImage ("SelectorButton.png");
    helpExitImage = getThemedImage ("Exit_SelectorButton.png");
    helpLedOffImage = goldLedOffImage;
    helpLedOnImage = goldLedOnImage;

    // Most LEDs are re-shown from the editor's stored flags; only the time mode is re-read, with
    // TIME_MODE value 1 meaning musical.
    kesui::showLed (syncLed, syncLedOn, goldLedOffImage, goldLedOnImage);
    if (auto* mode = audioProcessor.parameterTree.getRawParameterValue (ids::TIME_MODE))
        timeModeMusical = (int) mode->load() == 1;
    kesui::showLed (timeModeLed, timeModeMusical, timeModeLedOffImage, timeModeLedOnImage);
    refreshHelpButtonText();
    // In each FX pair exactly one LED is lit: mod when chorus is not selected, tremolo when
    // vibrato is not.
    kesui::showLed (fx1ModLed, ! fx1ChorusSelected, cyanLedOffImage, cyanLedOnImage);
    kesui::showLed (fx1ChorusLed, fx1ChorusSelected, goldLedOffImage, goldLedOnImage);
    kesui::showLed (fx2TremLed, ! fx2VibratoSelected, cyanLedOffImage, cyanLedOnImage);
    kesui::showLed (fx2VibLed, fx2VibratoSelected, goldLedOffImage, goldLedOnImage);

    reloadThemedButtonImages();

    cyanMatrixLedOffImage = getThemedImage ("MatrixLEDCyan_Off.png");
    cyanMatrixLedOnImage = getThemedImage ("MatrixLEDCyan_On.png");
    goldMatrixLedOffImage = getThemedImage ("MatrixLEDGold_Off.png");
    goldMatrixLedOnImage = getThemedImage ("MatrixLEDGold_On.png");
    redMatrixLedOffImage = getThemedImage ("MatrixLEDRed_Off.png");
    redMatrixLedOnImage = getThemedImage ("MatrixLEDRed_On.png");
    // Needs the cyan matrix images loaded just above, so it must come after them.
    kesui::showLed (dynPowerLed, dynPowerOn, cyanMatrixLedOffImage, cyanMatrixLedOnImage);
    showDynamicsLeds();

    refreshTopBarImages();
    reloadMatrixDockImages();

    // One repaint of everything at the end, after every image has been replaced.
    repaintAll();
}

// Dark picks green or purple art, every other theme gold or cyan; predelay and vibrato always
// share the same names. The LEDs are refreshed last, after both image sets and the button faces
// are in place.
void KestrovaDelayAudioProcessorEditor::reloadThemedButtonImages()
{
    const bool dark = isDarkTheme();

    predelayAltClockImage = getThemedImage (dark ? "ResetButton_Green.png" : "ResetButton_Gold.png");
    tremAltClockImage = getThemedImage (dark ? "ResetButton_Purple.png" : "ResetButton_Cyan.png");
    vibAltClockImage = getThemedImage (dark ? "ResetButton_Green.png" : "ResetButton_Gold.png");

    predelayAltLedOffImage = getThemedImage (dark ? "1_MatrixLEDGreen_Off.png" : "MatrixLEDGold_Off.png");
    predelayAltLedOnImage = getThemedImage (dark ? "1_MatrixLEDGreen_On.png" : "MatrixLEDGold_On.png");
    tremAltLedOffImage = getThemedImage (dark ? "1_MatrixLEDPurple_Off.png" : "MatrixLEDCyan_Off.png");
    tremAltLedOnImage = getThemedImage (dark ? "1_MatrixLEDPurple_On.png" : "MatrixLEDCyan_On.png");
    vibAltLedOffImage = getThemedImage (dark ? "1_MatrixLEDGreen_Off.png" : "MatrixLEDGold_Off.png");
    vibAltLedOnImage = getThemedImage (dark ? "1_MatrixLEDGreen_On.png" : "MatrixLEDGold_On.png");

    predelayAltClockButton.setStickyButtonImages (predelayAltClockImage);
    tremAltClockButton.setStickyButtonImages (tremAltClockImage);
    vibAltClockButton.setStickyButtonImages (vibAltClockImage);

    // refreshAltClockLeds shows an LED only when both of its images are valid.
    refreshAltClockLeds();
}

// The purple variant in the dark theme, the plain reset button in all others; stored so it can be
// re-applied as the button face.
void KestrovaDelayAudioProcessorEditor::refreshChannelStripButtonImage()
{
    channelStripButtonImage = getThemedImage (isDarkTheme() ? "ResetButton_Purple.png" : "Reset_Button.png");
    kesui::setButtonFace (channelStripButton, channelStripButtonImage);
}
