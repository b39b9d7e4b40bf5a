/*
 * Renders one picture of the whole editor from theme art, stacking the main panel at the top, the
 * matrix dock below it at dockTop and the channel strip below that at stripTop. Each element is
 * fetched by file name through the caller's ImageLookup. The placement tables give fixed boxes in
 * each panel's own coordinates, and place() shifts them by that panel's top and turns them about
 * their centre. Loops add the repeated parts: meter segments, channel-group lights, the 8 by 8
 * matrix with its row and column controls, and the LED columns. lcdText letters sample readouts.
 * Draw order matters: backgrounds come first, then lights and controls, and the FX pedal comes
 * last so it covers the main panel beneath it.
 */
#include "Mockup.h"

namespace art
{
namespace
{
using Area = juce::Rectangle<float>;

// One picture at a fixed box: a file name for the lookup, a box in its panel's own coordinates (y
// counts from that panel's top, which place adds later) and an angle in degrees. Entries that give
// no angle stay unturned.
struct Placement
{
    const char* image;
    float x, y, w, h;
    float degrees = 0.0f; // a turned knob, to see that it turns about its centre
};

// A representative editor: the main panel with its knobs, buttons and lights at their layout
// rectangles, some lights on and knobs turned.
const Placement mainPanel[] = {
    { "Switch_On.png", 0, 0, 65, 50 },              { "UndoButton.png", 218, 0, 62, 50 },
    { "RedoButton.png", 280, 0, 62, 50 },           { "PrevPresetButton.png", 342, 0, 36, 50 },
    { "NextPresetButton.png", 378, 0, 36, 50 },     { "SelectPresetButton.png", 1230, 0, 35, 50 },
    { "SavePresetButton.png", 1265, 0, 60, 50 },    { "LockMenuButton.png", 1325, 0, 60, 50 },
    { "ABSelectButton.png", 1385, 0, 63, 50 },      { "AnalogProfileButton.png", 1496, 0, 75, 50 },
    { "MainMenuButton.png", 1571, 0, 75, 50 },
    { "InputGainKnob_Gold.png", 90, 69, 164, 164, -40 }, { "OutputGainKnob_Cyan.png", 1396, 69, 164, 164, 30 },
    { "1_OuterKnob_Gold.png", 95, 289, 158, 158, 60 },   { "2_InnerKnob_Cyan.png", 95, 289, 158, 158, -90 },
    { "3_KnobCap_STATIC_Cyan.png", 95, 289, 158, 158 },  { "1_OuterKnob_Gold.png", 313, 74, 158, 158, -120 },
    { "2_InnerKnob_Cyan.png", 313, 74, 158, 158, 20 },   { "3_KnobCap_STATIC_Cyan.png", 313, 74, 158, 158 },
    { "2_InnerKnob_Cyan.png", 489, 78, 158, 158, 100 },  { "3_KnobCap_STATIC_Cyan.png", 489, 78, 158, 158 },
    { "1_OuterKnob_Cyan.png", 1183, 74, 158, 158, 140 }, { "2_InnerKnob_Gold.png", 1183, 74, 158, 158, -140 },
    { "3_KnobCap_STATIC_Gold.png", 1183, 74, 158, 158 }, { "1_OuterKnob_Cyan.png", 1183, 256, 158, 158 },
    { "2_InnerKnob_Gold.png", 1183, 256, 158, 158, 45 }, { "3_KnobCap_STATIC_Gold.png", 1183, 256, 158, 158 },
    { "1_OuterKnob_Cyan.png", 1183, 429, 158, 158, -30 }, { "2_InnerKnob_Gold.png", 1183, 429, 158, 158 },
    { "3_KnobCap_STATIC_Gold.png", 1183, 429, 158, 158 },
    { "1_KnobSticker_Cyan.png", 475, 253, 39, 39, -60 }, { "1_KnobSticker_Cyan.png", 475, 302, 39, 39 },
    { "1_KnobSticker_Cyan.png", 475, 351, 39, 39, 90 },  { "1_KnobSticker_Gold.png", 1018, 97, 39, 39, 30 },
    { "1_KnobSticker_Gold.png", 1096, 97, 39, 39 },      { "1_KnobSticker_Gold.png", 1018, 175, 39, 39, -100 },
    { "1_KnobSticker_Gold.png", 1096, 175, 39, 39 },     { "1_KnobSticker_Gold.png", 1018, 253, 39, 39, 120 },
    { "1_KnobSticker_Gold.png", 1096, 253, 39, 39 },     { "1_KnobSticker_Gold.png", 1057, 323, 39, 39 },
    { "1_KnobSticker_Gold.png", 1527, 454, 39, 39 },
    { "2_LED_White_On.png", 619, 253, 33, 33 },          { "Reset_Button.png", 807, 324, 32, 32 },
    { "Reset_Button.png", 501, 576, 38, 36 },            { "Reset_Button.png", 112, 565, 38, 36 },
    { "MeterSource_Button_Cyan.png", 1101, 576, 38, 36 }, { "2_LED_On_Gold.png", 738, 578, 32, 32 },
    { "1_LED_Off_Cyan.png", 894, 578, 32, 32 },          { "1_LED_Red_Off.png", 1048, 577, 33, 33 },
    { "2_LED_White_Off.png", 623, 577, 33, 33 },         { "Reset_Button.png", 985, 352, 38, 36 },
    { "MatrixLEDCyan_On.png", 1006, 340, 20, 20 },       { "MatrixLEDRed_On.png", 1135, 106, 20, 20 },
    { "MatrixLEDGold_Off.png", 1215, 212, 20, 20 },      { "MatrixLEDGold_Off.png", 1135, 262, 20, 20 },
    { "SelectorButton.png", 322, 249, 75, 42 },          { "2_LED_On_Gold.png", 408, 254, 32, 32 },
    { "SelectorButton.png", 322, 319, 75, 42 },          { "1_LED_Off_Gold.png", 408, 324, 32, 32 },
    { "SelectorButton.png", 322, 389, 75, 42 },          { "1_LED_Off_Gold.png", 408, 394, 32, 32 },
    { "ResetButton_Gold.png", 300, 194, 28, 28 },        { "MatrixLEDGold_Off.png", 329, 195, 20, 20 },
    { "KillPad.png", 97, 474, 150, 50 },                 { "KillPad.png", 308, 474, 150, 50 },
    { "SpringButton_Hiding.png", 1507, 531, 75, 75 },    { "SelectorButton.png", 1372, 310, 75, 42 },
    { "2_LED_On_Gold.png", 1458, 285, 32, 32 },          { "1_LED_Off_Cyan.png", 1458, 341, 32, 32 },
    { "ResetButton_Gold.png", 1497, 288, 35, 35 },       { "SelectorButton.png", 1370, 477, 75, 42 },
    { "2_LED_On_Cyan.png", 1458, 453, 32, 32 },          { "1_LED_Off_Gold.png", 1458, 510, 32, 32 },
    { "ResetButton_Cyan.png", 1184, 555, 28, 28 },       { "MatrixLEDCyan_On.png", 1209, 556, 20, 20 },
    { "ResetButton_Gold.png", 1321, 555, 28, 28 },       { "MatrixLEDGold_Off.png", 1297, 556, 20, 20 },
    { "MeterGlass.png", 499, 403, 631, 166 },
};

// Channel strip parts, relative to stripTop. Each knob stack repeats one box for the outer ring,
// inner knob and static cap, so the three layers coincide and each can be turned on its own.
const Placement channelStrip[] = {
    { "PowerCyan_On.png", 64, 75, 48, 48 },              { "Reset_Button.png", 134, 39, 38, 36 },
    { "2_LED_On_Green.png", 133, 66, 32, 32 },           { "1_KnobSticker_Gold.png", 207, 33, 39, 39, 40 },
    { "1_KnobSticker_Gold.png", 289, 82, 39, 39 },       { "1_KnobSticker_Gold.png", 207, 131, 39, 39, -70 },
    { "MeterSource_Button_Cyan.png", 136, 129, 35, 35 }, { "MatrixLEDGold_Off.png", 139, 164, 20, 20 },
    { "MeterSource_Button_Cyan.png", 281, 137, 35, 35 }, { "2_LED_White_On.png", 310, 132, 33, 33 },
    { "Reset_Button.png", 568, 25, 38, 36 },             { "2_LED_On_Green.png", 568, 52, 32, 32 },
    { "MeterSource_Button_Cyan.png", 577, 130, 35, 35 }, { "MatrixLEDGold_On.png", 581, 165, 20, 20 },
    { "1_OuterKnob_Gold.png", 598, 44, 158, 158 },       { "2_InnerKnob_Cyan.png", 598, 44, 158, 158, 50 },
    { "3_KnobCap_STATIC_Cyan.png", 598, 44, 158, 158 },  { "1_KnobSticker_Cyan.png", 698, 19, 39, 39 },
    { "1_OuterKnob_Gold.png", 756, 2, 158, 158, -60 },   { "2_InnerKnob_Cyan.png", 756, 2, 158, 158 },
    { "3_KnobCap_STATIC_Cyan.png", 756, 2, 158, 158 },   { "1_KnobSticker_Cyan.png", 856, 146, 39, 39 },
    { "1_OuterKnob_Gold.png", 914, 44, 158, 158, 80 },   { "2_InnerKnob_Cyan.png", 914, 44, 158, 158, -20 },
    { "3_KnobCap_STATIC_Cyan.png", 914, 44, 158, 158 },  { "1_KnobSticker_Cyan.png", 1014, 19, 39, 39 },
    { "1_OuterKnob_Gold.png", 1072, 2, 158, 158 },       { "2_InnerKnob_Cyan.png", 1072, 2, 158, 158 },
    { "3_KnobCap_STATIC_Cyan.png", 1072, 2, 158, 158 },  { "1_KnobSticker_Cyan.png", 1172, 146, 39, 39 },
    { "MeterSource_Button_Cyan.png", 1222, 130, 35, 35 }, { "MatrixLEDGold_Off.png", 1228, 165, 20, 20 },
    { "Reset_Button.png", 1280, 27, 38, 36 },            { "1_LED_Off_Green.png", 1280, 54, 32, 32 },
    { "1_OuterKnob_Cyan.png", 1368, 44, 158, 158 },      { "2_InnerKnob_Gold.png", 1368, 44, 158, 158 },
    { "3_KnobCap_STATIC_Gold.png", 1368, 44, 158, 158 }, { "1_KnobSticker_Gold.png", 1327, 33, 39, 39 },
    { "MeterSource_Button_Cyan.png", 1319, 121, 35, 35 }, { "1_LED_Off_Cyan.png", 1316, 150, 32, 32 },
};

// Matrix dock parts that the grid loops in mockup() do not generate, relative to dockTop.
const Placement matrixFixed[] = {
    { "PowerCyan_On.png", 390, 8, 48, 48 },              { "RepeatKnob.png", 118, 42, 100, 100, 40 },
    { "TTPad_Rest_Cyan.png", 1402, 147, 150, 170 },      { "JogWheel.png", 1368, 370, 210, 210, 30 },
    { "SelectorButton.png", 1433, 713, 75, 42 },         { "2_LED_On_Gold.png", 1519, 719, 32, 32 },
    { "SelectorButton.png", 1434, 790, 75, 42 },         { "1_LED_Off_Cyan.png", 1519, 796, 32, 32 },
    { "Fader_Cyan.png", 73, 464, 69, 46 },               { "ResetButton_Cyan.png", 1045, 25, 35, 35 },
    { "ResetButton_Gold.png", 1084, 25, 35, 35 },        { "Reset_Button.png", 1122, 25, 36, 36 },
};

// Draws one placement shifted down by top, so the same tables serve any panel's position on the
// canvas. If the lookup answers with an invalid image, the entry is skipped and leaves a gap
// instead of stopping the render.
void place (juce::Graphics& g, const Placement& p, float top, const ImageLookup& lookup)
{
    const auto image = lookup (p.image);
    if (! image.isValid())
        return;

    const Area target (p.x, top + p.y, p.w, p.h);
    // The rotation pivots on the box's centre rather than the canvas origin, so a turned knob
    // stays inside its box; at 0 degrees it is the identity.
    const auto t = juce::AffineTransform::rotation (juce::degreesToRadians (p.degrees), target.getCentreX(), target.getCentreY());
    // The saved state limits the transform to this one draw; without it every later placement
    // would inherit all the rotations applied so far.
    const juce::Graphics::ScopedSaveState save (g);
    g.addTransform (t);
    // stretchToFit fills the box exactly whatever the image's own size or aspect, so one art size
    // can stand at any layout size.
    g.drawImage (image, target, juce::RectanglePlacement::stretchToFit);
}

// Letters a readout in black, centred in its box; with ellipses turned off, no ellipsis is added
// when the text is too long.
void lcdText (juce::Graphics& g, const juce::Font& font, const juce::String& text, Area area)
{
    g.setColour (juce::Colours::black);
    g.setFont (font);
    g.drawText (text, area, juce::Justification::centred, false);
}
} // namespace

// Builds the canvas from top to bottom in design pixels and returns it to the caller.
juce::Image mockup (const ImageLookup& lookup, const ArtFonts& fonts)
{
    // The dock starts 612 down, below the main panel, and the strip at 612 + 978 = 1590. The
    // canvas is therefore 1590 + 205 = 1795 tall and 1651 wide.
    constexpr float dockTop = 612.0f, stripTop = 612.0f + 978.0f;
    // RGB with clearing on, so any area that no background covers starts black.
    juce::Image canvas (juce::Image::RGB, 1651, (int) stripTop + 205, true);
    juce::Graphics g (canvas);
    // High-quality resampling is set because nearly every picture is scaled into its box and many
    // are rotated.
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    // drawImageAt paints each background at its native size. Later ones cover earlier ones where
    // they overlap, so the main background lies over any part of the matrix background that
    // reaches above dockTop.
    g.drawImageAt (lookup ("MatrixUI_BG.png"), 0, (int) dockTop);
    g.drawImageAt (lookup ("MainUI_BG.png"), 0, 0);
    g.drawImageAt (lookup ("ChStripUI_BG.png"), 0, (int) stripTop);

    // Meter segments under the glass: sixteen columns at different levels.
    const auto on = lookup ("2_MeterBar_On_Cyan.png"), off = lookup ("1_MeterBar_Off_Cyan.png"), red = lookup ("2_MeterBar_On_Red.png");
    for (int c = 0; c < 16; ++c)
    {
        // Levels run from 8 to 30. Column 0 gives 8 and column 4 gives 8 + 28 % 23 = 13. Only
        // column 13 reaches 8 + 91 % 23 = 30, the one level that lights segment 29, the first red
        // one.
        const int level = 8 + (c * 7) % 23;
        // Segment 0 sits lowest at y 562 and each next one is 5 higher, so segment 31 is at 407.
        // Columns step 39 across with 36-wide segments, leaving a 3-unit gap.
        for (int i = 0; i < 32; ++i)
            g.drawImage (i < level ? (i >= 29 ? red : on) : off, Area (503.0f + 39.0f * (float) c, 562.0f - 5.0f * (float) i, 36.0f, 5.0f));
    }

    // Channel-group lights: the first six points are lit blue, the next four orange, and the
    // remaining six are off.
    const auto cloudOn = lookup ("2_LED_Blue_On.png"), cloudOff = lookup ("2_LED_Charcoal_Off.png"), cloudGold = lookup ("2_LED_Orange_On.png");
    // Each point is a light's top-left corner; the speaker-name captions in PanelCaptions sit 33
    // below these same points, as with L at 92 and its caption at 125.
    const juce::Point<float> cloud[] = { { 721, 92 }, { 892, 92 }, { 806, 68 }, { 806, 113 }, { 680, 216 }, { 930, 216 },
                                         { 721, 347 }, { 891, 347 }, { 680, 140 }, { 931, 140 }, { 747, 158 }, { 864, 158 },
                                         { 747, 220 }, { 864, 220 }, { 747, 283 }, { 864, 283 } };
    // centred keeps each light's proportions inside its 32 square instead of stretching it. These
    // lights are drawn before the main panel table, so its parts lie over them.
    for (size_t i = 0; i < std::size (cloud); ++i)
        g.drawImage (i < 6 ? cloudOn : i < 10 ? cloudGold : cloudOff, Area (cloud[i].x, cloud[i].y, 32.0f, 32.0f), juce::RectanglePlacement::centred);

    // Main panel parts are drawn at top 0 in table order, so the meter glass, last in the table,
    // lies over the segments drawn above.
    for (const auto& p : mainPanel)
        place (g, p, 0.0f, lookup);

    // Two columns of five 24-unit buttons, at y 92, 116, 140, 164 and 188, beside the captions
    // that run from 6 to 96.
    for (int k = 0; k < 5; ++k)
    {
        place (g, { "ResetButton_Gold.png", 1339, 92.0f + 24.0f * (float) k, 24, 24 }, 0.0f, lookup);
        place (g, { "MeterSource_Button_Cyan.png", 1381, 92.0f + 24.0f * (float) k, 24, 24 }, 0.0f, lookup);
    }

    lcdText (g, fonts.displayFont (32.0f), "Wide Tape Echoes", { 415, 8, 814, 34 });
    lcdText (g, fonts.displayFont (34.0f), "A", { 1451, 8, 42, 34 });
    lcdText (g, fonts.timerFont (58.0f), "120.00", { 1311, 381, 259, 66 });
    lcdText (g, fonts.timerFont (28.0f), "-12.5", { 523, 208, 89, 33 });
    lcdText (g, fonts.timerFont (27.0f), "4", { 525, 258, 86, 31 });

    // The matrix: 8 taps by 8 channels at the panel's own layout rule.
    const auto padOff = lookup ("Pad_Base.png"), padOn = lookup ("Pad_Cyan.png"), padGold = lookup ("Pad_Gold.png");
    const auto tag = lookup ("LCD_ChannelName.png"), number = lookup ("LCD_TapNumber.png");
    // Grid origin in dock coordinates. Every matrix part below adds dockTop, either through place
    // or written out for the direct draws.
    constexpr float gx = 669.0f, gy = 333.0f;
    // For each tap t: a column of eight pads, with a sticker knob, a light and a numbered plate
    // above it, and another knob and light below it.
    for (int t = 0; t < 8; ++t)
    {
        // A pad is lit where (t + c) % 3 == 0, and among those it is gold where (t * c) % 4 == 1.
        // For t 1 and c 5 this gives 6 and 5, so gold; for t 1 and c 2 it gives 3 and 2, so cyan;
        // all other pads are unlit. Pads go down at their native size on the 39-unit pitch.
        for (int c = 0; c < 8; ++c)
            g.drawImageAt ((t + c) % 3 == 0 ? ((t * c) % 4 == 1 ? padGold : padOn) : padOff, (int) (gx + 39.0f * (float) t), (int) (dockTop + gy + 39.0f * (float) c));

        const auto kx = gx + 39.0f * (float) t;
        // The knob angle runs from -90 for tap 0 to 85 for tap 7, in 25-degree steps.
        place (g, { "1_KnobSticker_Gold.png", kx, gy - 51.0f, 39, 39, (float) (t * 25 - 90) }, dockTop, lookup);
        place (g, { t % 2 == 0 ? "MatrixLEDCyan_On.png" : "MatrixLEDCyan_Off.png", kx + 9.0f, gy - 71.0f, 20, 20 }, dockTop, lookup);
        g.drawImage (number, Area (kx + 2.0f, dockTop + gy - 106.0f, 35.0f, 35.0f));
        // Tap numbers are padded to two digits, so 1 becomes 01.
        lcdText (g, fonts.timerFont (18.0f), juce::String (t + 1).paddedLeft ('0', 2), Area (kx + 2.0f, dockTop + gy - 102.0f, 35.0f, 35.0f));
        // Eight rows of 39 end at gy + 312, so this knob sits 12 below the grid and the light 51
        // below it.
        place (g, { "1_KnobSticker_Cyan.png", kx, gy + 8.0f * 39.0f + 12.0f, 39, 39 }, dockTop, lookup);
        place (g, { "MatrixLEDGold_Off.png", kx + 9.0f, gy + 8.0f * 39.0f + 51.0f, 20, 20 }, dockTop, lookup);
    }

    const char* names[] = { "L", "R", "C", "LFE", "Ls", "Rs", "Lrs", "Rrs" };
    // For each channel row: a knob and light to the left, a name plate further left at gx - 153,
    // and a knob and lit light to the right of the grid.
    for (int c = 0; c < 8; ++c)
    {
        const auto y = gy + 39.0f * (float) c;
        place (g, { "1_KnobSticker_Gold.png", gx - 51.0f, y, 39, 39 }, dockTop, lookup);
        place (g, { "MatrixLEDCyan_Off.png", gx - 71.0f, y + 9.0f, 20, 20 }, dockTop, lookup);
        g.drawImage (tag, Area (gx - 153.0f, dockTop + y + 1.0f, 82.0f, 36.0f));
        lcdText (g, fonts.displayFont (26.0f), names[c], Area (gx - 153.0f, dockTop + y + 3.0f, 82.0f, 36.0f));
        place (g, { "1_KnobSticker_Cyan.png", gx + 8.0f * 39.0f + 12.0f, y, 39, 39 }, dockTop, lookup);
        place (g, { "MatrixLEDGold_On.png", gx + 8.0f * 39.0f + 51.0f, y + 9.0f, 20, 20 }, dockTop, lookup);
    }

    for (const auto& p : matrixFixed)
        place (g, p, dockTop, lookup);

    lcdText (g, fonts.timerFont (20.0f), "X 01", { 225, dockTop + 87, 66, 27 });
    lcdText (g, fonts.timerFont (40.0f), "8", { 1415, dockTop + 594, 116, 50 });

    for (const auto& p : channelStrip)
        place (g, p, stripTop, lookup);

    // Two columns of six lights stepping 24 down: on the left the lower three are on, on the right
    // the upper two.
    for (int i = 0; i < 6; ++i)
    {
        place (g, { i >= 3 ? "2_LED_On_Green.png" : "1_LED_Off_Green.png", 364, 25.0f + 24.0f * (float) i, 32, 32 }, stripTop, lookup);
        place (g, { i < 2 ? "2_LED_On_Cyan.png" : "1_LED_Off_Cyan.png", 1527, 25.0f + 24.0f * (float) i, 32, 32 }, stripTop, lookup);
    }

    // The FX pedal, open over the main panel at its shown size.
    place (g, { "Pedal_BG_Chorus.png", 884, 47, 296, 471 }, 0.0f, lookup);
    // The pedal's knobs, buttons and wave picture come after its body so they lie on top of it;
    // all use top 0 because the pedal stands over the main panel.
    place (g, { "Pedal_Knob.png", 916, 149, 66, 66, -45 }, 0.0f, lookup);
    place (g, { "Pedal_Knob.png", 1082, 149, 66, 66, 60 }, 0.0f, lookup);
    place (g, { "Pedal_Knob.png", 999, 194, 66, 66 }, 0.0f, lookup);
    place (g, { "ResetButton_Gold_OrangeDenim.png", 911, 262, 35, 35 }, 0.0f, lookup);
    place (g, { "ResetButton_Cyan.png", 948, 264, 35, 35 }, 0.0f, lookup);
    place (g, { "ResetButton_Cyan.png", 1092, 264, 35, 35 }, 0.0f, lookup);
    place (g, { "ResetButton_Gold_OrangeDenim.png", 1127, 264, 35, 35 }, 0.0f, lookup);
    place (g, { "Sinewave01.png", 994, 133, 74, 31 }, 0.0f, lookup);
    place (g, { "Reset_Button.png", 1043, 167, 20, 18 }, 0.0f, lookup);
    place (g, { "Stomp_Button.png", 1004, 437, 53, 51 }, 0.0f, lookup);

    return canvas;
}
} // namespace art
