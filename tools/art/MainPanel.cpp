/*
 * Paints the main panel's background for a theme in fixed design units. `mainBackground` fetches
 * the palette and draws the layers in this order: ground, section plates, top bar, the listener
 * map, the meter screen, control outlines and captions. Later layers cover earlier ones, so the
 * outlines sit on top of the plates and screen. The plate rectangles, the control table and the
 * map and meter geometry are constants written in the same design units.
 */
#include "PanelCaptions.h"
#include "Painters.h"

namespace art::paint
{
using namespace art::draw;
using namespace art::panel;
using juce::Point;

namespace
{
// Section plates of the main panel (design units).
constexpr Plate mainPlates[] = {
    { 66, 56, 218, 552 },   // input, crossfeed / mix, kill pads
    { 288, 56, 176, 552 },  // time and selectors
    { 468, 56, 198, 340 },  // decay and channel-group controls
    { 670, 56, 302, 340 },  // channel-group LED cloud
    { 976, 56, 200, 340 },  // compressor
    { 1180, 56, 232, 196 }, // filters
    { 1416, 56, 230, 196 }, // output
    { 1180, 256, 466, 352 },// modulation and tempo
    { 490, 398, 658, 212 }, // meters
};

// Every control of the main panel at its layout rectangle.
std::vector<Control> mainControls()
{
    // Each entry is an outline kind followed by an x, y, width and height in design units.
    std::vector<Control> c = {
        { Outline::gainKnob, 90, 69, 164, 164 },
        { Outline::gainKnob, 1396, 69, 164, 164 },
        { Outline::ringKnob, 95, 289, 158, 158 },
        { Outline::ringKnob, 313, 74, 158, 158 },
        { Outline::innerKnob, 489, 78, 158, 158 },
        { Outline::ringKnob, 1183, 74, 158, 158 },
        { Outline::ringKnob, 1183, 256, 158, 158 },
        { Outline::ringKnob, 1183, 429, 158, 158 },
        { Outline::smallKnob, 475, 253, 39, 39 },
        { Outline::smallKnob, 475, 302, 39, 39 },
        { Outline::smallKnob, 475, 351, 39, 39 },
        { Outline::smallKnob, 1018, 97, 39, 39 },
        { Outline::smallKnob, 1096, 97, 39, 39 },
        { Outline::smallKnob, 1018, 175, 39, 39 },
        { Outline::smallKnob, 1096, 175, 39, 39 },
        { Outline::smallKnob, 1018, 253, 39, 39 },
        { Outline::smallKnob, 1096, 253, 39, 39 },
        { Outline::smallKnob, 1057, 323, 39, 39 },
        { Outline::smallKnob, 1527, 454, 39, 39 },
        { Outline::display, 525, 258, 86, 31 },
        { Outline::display, 523, 208, 89, 33 },
        { Outline::display, 1311, 381, 259, 66 },
        { Outline::display, 414, 7, 816, 36 },
        { Outline::display, 1449, 6, 46, 38 },
        { Outline::led, 619, 253, 33, 33 },
        { Outline::roundButton, 807, 324, 32, 32 },
        { Outline::led, 738, 578, 32, 32 },
        { Outline::led, 894, 578, 32, 32 },
        { Outline::led, 1048, 577, 33, 33 },
        { Outline::led, 623, 577, 33, 33 },
        { Outline::led, 408, 254, 32, 32 },
        { Outline::led, 408, 324, 32, 32 },
        { Outline::led, 408, 394, 32, 32 },
        { Outline::led, 1458, 285, 32, 32 },
        { Outline::led, 1458, 341, 32, 32 },
        { Outline::led, 1458, 453, 32, 32 },
        { Outline::led, 1458, 510, 32, 32 },
        { Outline::led, 1006, 340, 20, 20 },
        { Outline::led, 1135, 106, 20, 20 },
        { Outline::led, 1215, 212, 20, 20 },
        { Outline::led, 1135, 262, 20, 20 },
        { Outline::led, 329, 195, 20, 20 },
        { Outline::led, 1209, 556, 20, 20 },
        { Outline::led, 1297, 556, 20, 20 },
        { Outline::button, 501, 576, 38, 36 },
        { Outline::button, 112, 565, 38, 36 },
        { Outline::button, 1101, 576, 38, 36 },
        { Outline::button, 985, 352, 38, 36 },
        { Outline::roundButton, 300, 194, 28, 28 },
        { Outline::roundButton, 1184, 555, 28, 28 },
        { Outline::roundButton, 1321, 555, 28, 28 },
        { Outline::roundButton, 1497, 288, 35, 35 },
        { Outline::selector, 322, 249, 75, 42 },
        { Outline::selector, 322, 319, 75, 42 },
        { Outline::selector, 322, 389, 75, 42 },
        { Outline::selector, 1372, 310, 75, 42 },
        { Outline::selector, 1370, 477, 75, 42 },
        { Outline::pad, 97, 474, 150, 50 },
        { Outline::pad, 308, 474, 150, 50 },
        { Outline::roundButton, 1507, 531, 75, 75 },
    };

    repeat (c, { Outline::roundButton, 1339, 92, 24, 24 }, 5, 0, 24);
    repeat (c, { Outline::roundButton, 1381, 92, 24, 24 }, 5, 0, 24);

    // The channel-group LED cloud, one socket per speaker position.
    constexpr Point<float> cloud[] = { { 721, 92 }, { 892, 92 }, { 806, 68 }, { 806, 113 }, { 680, 216 }, { 930, 216 },
                                       { 721, 347 }, { 891, 347 }, { 680, 140 }, { 931, 140 }, { 747, 158 }, { 864, 158 },
                                       { 747, 220 }, { 864, 220 }, { 747, 283 }, { 864, 283 } };
    // Each point becomes the x and y of a 32 x 32 LED entry, the same as the first two numbers of
    // the entries above.
    for (const auto p : cloud)
        c.push_back ({ Outline::led, p.x, p.y, 32, 32 });

    return c;
}

/** The listening position with its floor and height rings, under the cloud LEDs. */
void cloudMap (Graphics& g, const Palette& palette)
{
    // The head sits at this fixed point. Both rings are centred a few units above it.
    const Point<float> listener (822.0f, 236.0f);
    g.setColour (palette.outline.withAlpha (0.55f));
    g.drawEllipse (Area (260.0f, 290.0f).withCentre (listener.translated (0.0f, -8.0f)), 1.2f);
    const float dashes[] = { 4.0f, 4.0f };
    juce::Path height, dashed;
    height.addRoundedRectangle (Area (134.0f, 150.0f).withCentre (listener.translated (0.0f, -6.0f)), 22.0f);
    // The rounded rectangle is turned into 4-on, 4-off dashes 1 unit wide. The result is a path,
    // so it is filled rather than stroked.
    juce::PathStrokeType (1.0f).createDashedStroke (dashed, height, dashes, 2);
    g.fillPath (dashed);

    g.setColour (palette.accentA.withAlpha (0.25f));
    g.drawEllipse (Area (40.0f, 40.0f).withCentre (listener), 1.0f);
    g.setColour (palette.label.withAlpha (0.7f));
    g.fillEllipse (Area (20.0f, 22.0f).withCentre (listener));
    juce::Path nose;
    // The triangle points up from the top of the head, between 9 and 16 units above its centre, so
    // the listener faces the top of the panel.
    nose.addTriangle (listener.x - 5.0f, listener.y - 9.0f, listener.x + 5.0f, listener.y - 9.0f, listener.x, listener.y - 16.0f);
    g.fillPath (nose);
}

/** The meter screen: sixteen columns behind the segments. */
void meterScreen (Graphics& g, const Palette& palette)
{
    // The glass spans 499 to 1130 across and 403 to 569 down, inside the meters plate at 490 to
    // 1148 by 398 to 610.
    const Area screen (499.0f, 403.0f, 631.0f, 166.0f);
    juce::Path frame;
    frame.addRoundedRectangle (screen.expanded (4.0f), 10.0f);
    g.setColour (juce::Colour (0xff101113));
    g.fillPath (frame);
    g.setColour (palette.highlight.withAlpha (0.35f));
    g.drawRoundedRectangle (screen.expanded (4.5f).translated (0.0f, 0.6f), 10.5f, 0.8f);

    juce::Path glass;
    glass.addRoundedRectangle (screen, 7.0f);
    verticalGradient (g, glass, screen, juce::Colour (0xff07090a), juce::Colour (0xff15181b));

    for (int column = 0; column < 16; ++column)
    {
        // The columns are 36 wide at a 39 pitch, so the last one ends at 503 + 39 * 15 + 36 =
        // 1124, inside the glass edge at 1130.
        const Area slot (503.0f + 39.0f * (float) column, 407.0f, 36.0f, 160.0f);
        g.setColour (juce::Colours::white.withAlpha (0.035f));
        g.fillRect (slot);
    }

    // dB marks at every eighth segment.
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    for (int segment = 0; segment <= 32; segment += 8)
        g.drawHorizontalLine (juce::roundToInt (567.0f - 5.0f * (float) segment), 501.0f, 1128.0f);

    // The inner shadow is drawn last so it darkens the edge over the columns and marks.
    innerShadow (g, glass, juce::Colours::black, 4.0f);
}

/** The dark strip of the top bar with the product's name between the power switch and undo. */
void topBar (Graphics& g, const Palette& palette, const ArtFonts& fonts)
{
    const Area bar (0.0f, 0.0f, 1651.0f, 50.0f);
    verticalGradient (g, bar, palette.barTop, palette.barBottom);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawHorizontalLine (0, 0.0f, 1651.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // The bottom row at 49 is darkened and the row at 48 gets a faint accent line, which together
    // separate the bar from the panel below.
    g.fillRect (bar.withTop (49.0f));
    g.setColour (palette.accentA.withAlpha (0.35f));
    g.fillRect (bar.withTop (48.0f).withHeight (1.0f));

    // The name and the line under it share one 140-unit column starting at x 72, so both are
    // centred on the same axis.
    label (g, fonts.displayFont (23.0f), "OMBREL", Area (72.0f, 3.0f, 140.0f, 28.0f), juce::Colour (0xfff2f3f5),
           juce::Justification::centred, 0.12f);
    label (g, fonts.boldFont (10.0f), "DELAY", Area (72.0f, 30.0f, 140.0f, 12.0f), palette.accentA.withAlpha (0.9f),
           juce::Justification::centred, 0.6f);
}
} // namespace

void mainBackground (Graphics& g, Area area, Theme theme, const ArtFonts& fonts)
{
    const auto& palette = paletteFor (theme);
    ground (g, area, palette, theme);
    plates (g, mainPlates, palette);
    topBar (g, palette, fonts);
    cloudMap (g, palette);
    meterScreen (g, palette);

    // The control table is rebuilt on every call, and the outlines are painted after the screens
    // so they stay visible.
    const auto controls = mainControls();
    outlines (g, controls, palette);
    captions (g, mainPanelCaptions(), palette, fonts);
}
} // namespace art::paint
