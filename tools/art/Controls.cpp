/*
 * Paints the control images: LEDs and sockets, meter segments, various buttons, pads, LCD plates,
 * fader caps, the waveform screen and the meter glass. Each painter works only inside the area it
 * is given, taking centres and radii from that area's shorter side, so the same function scales to
 * any canvas size. They build on shared helpers such as bezel, glow, dropShadow, verticalGradient,
 * radialFill, label and stitching, plus a local keyFace for rectangular keys. Within each painter,
 * order matters: shadows and glows come first, then the body fill and highlights, and dark
 * outlines last so they sit on top. Painters that depend on the theme read stitching and accent
 * colours from paletteFor.
 */
#include "Draw.h"
#include "Painters.h"

namespace art::paint
{
using namespace art::draw;
using juce::Point;

namespace
{
// Returns a Path so one shape can be shadowed, filled and stroked without being rebuilt.
juce::Path roundedRect (Area area, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (area, corner);
    return p;
}

/** A rubber or plastic key face lit from above. */
void keyFace (Graphics& g, Area area, float corner, Colour face, float shadowAlpha = 0.5f)
{
    // The shadow is painted first so the face covers it, leaving only the part pushed 2 px down by
    // the offset visible below the key.
    const auto shape = roundedRect (area, corner);
    dropShadow (g, shape, juce::Colours::black.withAlpha (shadowAlpha), 4, { 0, 2 });
    verticalGradient (g, shape, area, face.brighter (0.22f), face.darker (0.28f));
    g.setColour (juce::Colours::white.withAlpha (0.28f));
    // Trimming half the height keeps only the upper part of the inner outline, giving a top rim
    // highlight. The corner is reduced by 1 to match the 1 px inset.
    g.drawRoundedRectangle (area.reduced (1.0f).withTrimmedBottom (area.getHeight() * 0.5f), corner - 1.0f, 0.9f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawRoundedRectangle (area, corner, 1.0f);
}
} // namespace

// Every size comes from r, half the shorter side. On a 30x29 canvas, r is 14.5, the bezel radius
// 9.57 and the lens radius 7.25, leaving the band out to r for the glow.
void led (Graphics& g, Area area, Colour colour, bool lit)
{
    const auto c = area.getCentre();
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
    const auto bezelR = r * 0.66f;
    const auto lensR = r * 0.5f;

    // The glow is drawn before the bezel so the bezel and lens are painted over its centre.
    if (lit)
        glow (g, c, r, colour.withAlpha (0.55f));

    bezel (g, c, bezelR, lensR, juce::Colour (0xff8a9098));

    if (lit)
    {
        // A radial gradient with a white hot spot just above centre, reaching the full colour at
        // the lens edge. The 0.45 stop adds a brightened band in between.
        juce::ColourGradient lens (juce::Colours::white, c.translated (0.0f, -lensR * 0.15f), colour, c + Point<float> (lensR, 0.0f), true);
        lens.addColour (0.45, colour.brighter (0.5f));
        g.setGradientFill (lens);
    }
    else
    {
        // An unlit lens keeps a desaturated, darkened form of its colour, so off images still show
        // their hue.
        const auto dim = colour.withMultipliedSaturation (0.55f).withMultipliedBrightness (0.3f);
        g.setGradientFill (juce::ColourGradient (dim.brighter (0.25f), c, dim.darker (0.6f), c + Point<float> (lensR, 0.0f), true));
    }

    g.fillEllipse (Area (lensR * 2.0f, lensR * 2.0f).withCentre (c));

    // Glass reflection, the same lit or not.
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.55f : 0.3f));
    // The reflection ellipse is offset up and to the left of centre, and drawn in both states.
    g.fillEllipse (Area (lensR * 0.8f, lensR * 0.5f).withCentre (c.translated (-lensR * 0.25f, -lensR * 0.45f)));
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // The outline is drawn after the lens and reflection so it stays crisp on top of both.
    g.drawEllipse (Area (lensR * 2.0f, lensR * 2.0f).withCentre (c), 0.6f);
}

// Uses the same bezel and lens proportions as led, so a socket matches an LED of the same canvas
// size, such as the 20x20 matrix images.
void ledSocket (Graphics& g, Area area)
{
    const auto c = area.getCentre();
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
    // The dark hole fill's gradient focus is shifted 0.2r below the centre.
    bezel (g, c, r * 0.66f, r * 0.5f, juce::Colour (0xff5c6168));
    radialFill (g, c, r * 0.5f, juce::Colour (0xff050506), juce::Colour (0xff202226), c.translated (0.0f, r * 0.2f));
}

// Draws a flat segment rather than a round light. Both states share the shape and the final dark
// outline.
void meterBar (Graphics& g, Area area, Colour colour, bool lit)
{
    // The small inset keeps the outline stroke inside the canvas: a 39x5 area becomes a 38x4.2
    // bar.
    const auto bar = area.reduced (0.5f, 0.4f);
    const auto shape = roundedRect (bar, 1.2f);

    if (lit)
    {
        juce::ColourGradient fill (colour.brighter (0.35f), 0.0f, bar.getY(), colour.darker (0.25f), 0.0f, bar.getBottom(), false);
        g.setGradientFill (fill);
        g.fillPath (shape);
        g.setColour (juce::Colours::white.withAlpha (0.55f));
        // A 1 px highlight one pixel below the top edge, stopping 2 px short of each end.
        g.drawHorizontalLine (juce::roundToInt (bar.getY() + 1.0f), bar.getX() + 2.0f, bar.getRight() - 2.0f);
    }
    else
    {
        // The off state is a desaturated colour at 22% brightness, with no gradient or highlight.
        g.setColour (colour.withMultipliedSaturation (0.5f).withMultipliedBrightness (0.22f));
        g.fillPath (shape);
    }

    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.strokePath (shape, juce::PathStrokeType (0.5f));
}

// r is half the shorter side minus 0.5, so on a 35x35 canvas r is 17 and the cap radius 13.26. The
// dome gradient's focus lies up and to the left of centre.
void roundButton (Graphics& g, Area area, Colour cap, RoundMark mark)
{
    const auto c = area.getCentre();
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f - 0.5f;
    bezel (g, c, r, r * 0.78f, juce::Colour (0xff7d838b));
    const auto capR = r * 0.78f;
    juce::ColourGradient dome (cap.brighter (0.55f), c.translated (-capR * 0.35f, -capR * 0.45f), cap.darker (0.55f),
                               c.translated (capR * 0.6f, capR * 0.8f), true);
    g.setGradientFill (dome);
    g.fillEllipse (Area (capR * 2.0f, capR * 2.0f).withCentre (c));
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawEllipse (Area (capR * 2.0f, capR * 2.0f).withCentre (c), 0.8f);

    // The ring mark is an extra ellipse of radius capR/2, drawn dark and then light 0.6 px lower,
    // which gives it a groove.
    if (mark == RoundMark::ring)
    {
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.drawEllipse (Area (capR, capR).withCentre (c), 1.6f);
        g.setColour (juce::Colours::white.withAlpha (0.35f));
        g.drawEllipse (Area (capR, capR).withCentre (c.translated (0.0f, 0.6f)), 0.6f);
    }

    // The highlight is painted after any ring so it stays on top.
    g.setColour (juce::Colours::white.withAlpha (0.45f));
    g.fillEllipse (Area (capR * 0.8f, capR * 0.45f).withCentre (c.translated (-capR * 0.2f, -capR * 0.45f)));
}

void pushButton (Graphics& g, Area area, Colour face)
{
    // The 2.5 px inset and 0.5 px lift leave room inside the canvas for keyFace's drop shadow. A
    // 38x36 canvas gives a 33x31 key.
    keyFace (g, area.reduced (2.5f, 2.5f).translated (0.0f, -0.5f), 5.0f, face);
}

void selectorButton (Graphics& g, Area area, const ArtFonts& fonts, bool exit)
{
    const auto face = area.reduced (3.0f, 3.0f).translated (0.0f, -0.5f);
    keyFace (g, face, 6.0f, exit ? juce::Colour (0xffc62828) : juce::Colour (0xff4a4e55));

    // The EXIT label is drawn twice: first a translucent black copy 0.8 px lower as a shadow, then
    // the white text over it.
    if (exit)
    {
        label (g, fonts.boldFont (16.0f), "EXIT", face.translated (0.0f, 0.8f), juce::Colours::black.withAlpha (0.4f), juce::Justification::centred, 0.15f);
        label (g, fonts.boldFont (16.0f), "EXIT", face, juce::Colours::white, juce::Justification::centred, 0.15f);
    }
    else
    {
        // A short light bar, like the marking on a hardware selector key.
        g.setColour (juce::Colours::white.withAlpha (0.22f));
        g.fillRoundedRectangle (Area (face.getWidth() * 0.42f, 3.0f).withCentre (face.getCentre()), 1.5f);
    }
}

// The rubber colour is chosen per theme, with orange denim taking the last branch. Stitching is
// added only when the theme's palette asks for it.
void killPad (Graphics& g, Area area, Theme theme, const ArtFonts& fonts)
{
    const auto face = area.reduced (3.0f, 3.0f).translated (0.0f, -0.5f);
    const auto& palette = paletteFor (theme);
    const auto rubber = theme == Theme::light ? juce::Colour (0xff7d838b)
                      : theme == Theme::dark  ? juce::Colour (0xff2d2f33)
                                              : juce::Colour (0xff35557f);
    keyFace (g, face, 8.0f, rubber);

    // A red kill stripe along the bottom edge.
    const auto stripe = face.reduced (10.0f, 0.0f).removeFromBottom (6.0f).translated (0.0f, -5.0f);
    // On a 150x50 canvas the face is 144x44 at y 2.5. The stripe is 124 wide and 6 tall, running
    // from y 35.5 to 41.5 after its 5 px lift.
    g.setColour (accent::red.withAlpha (0.9f));
    g.fillRoundedRectangle (stripe, 2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.3f));
    g.drawHorizontalLine (juce::roundToInt (stripe.getY() + 1.0f), stripe.getX() + 2.0f, stripe.getRight() - 2.0f);

    // Trimming 10 px from the bottom centres the text above the stripe. In the example above, the
    // text box ends at y 36.5.
    const auto text = face.withTrimmedBottom (10.0f);
    label (g, fonts.boldFont (17.0f), "KILL", text.translated (0.0f, 1.0f), juce::Colours::black.withAlpha (0.35f), juce::Justification::centred, 0.3f);
    label (g, fonts.boldFont (17.0f), "KILL", text, juce::Colours::white.withAlpha (0.8f), juce::Justification::centred, 0.3f);

    if (palette.stitched)
        stitching (g, face.reduced (4.0f), 5.0f, palette.stitch);
}

void analogDevButton (Graphics& g, Area area, Theme theme, const ArtFonts& fonts)
{
    const auto face = area.reduced (3.0f, 3.0f).translated (0.0f, -0.5f);
    const auto& palette = paletteFor (theme);
    const auto body = theme == Theme::light ? juce::Colour (0xff3b3f45)
                    : theme == Theme::dark  ? juce::Colour (0xff1f2024)
                                            : juce::Colour (0xff2a4770);
    keyFace (g, face, 8.0f, body);

    // The outline and label both use palette.accentB, so this button's accent follows the theme
    // palette rather than a fixed colour.
    auto inner = face.reduced (8.0f, 8.0f);
    g.setColour (palette.accentB.withAlpha (0.85f));
    g.drawRoundedRectangle (inner, 4.0f, 1.2f);
    label (g, fonts.displayFont (16.0f), "ANALOG DEV", inner, palette.accentB.brighter (0.3f), juce::Justification::centred, 0.05f);

    // The stitching here is inset 3 px, closer to the edge than on the kill pad.
    if (palette.stitched)
        stitching (g, face.reduced (3.0f), 6.0f, palette.stitch);
}

// Draws a round cap whose look and chevron direction depend on showing.
void springButton (Graphics& g, Area area, bool showing)
{
    const auto c = area.getCentre();
    // On a 75x75 canvas r is 35.5, so the glow radius r + 2 reaches exactly half the canvas, 37.5.
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f - 2.0f;
    const auto accentColour = accent::cyan;

    if (showing)
        glow (g, c, r + 2.0f, accentColour.withAlpha (0.8f));

    bezel (g, c, r * 0.86f, r * 0.72f, juce::Colour (0xff8a9098));
    const auto capR = r * 0.72f;
    // Showing: the cap is lit from inside; hiding: a dark cap with a dim ring.
    const auto capTop = showing ? accentColour.brighter (0.3f) : juce::Colour (0xff3a3d42);
    const auto capEdge = showing ? accentColour.darker (0.9f) : juce::Colour (0xff141517);
    juce::ColourGradient cap (capTop, c.translated (-capR * 0.3f, -capR * 0.4f), capEdge, c.translated (capR * 0.6f, capR * 0.8f), true);
    g.setGradientFill (cap);
    g.fillEllipse (Area (capR * 2.0f, capR * 2.0f).withCentre (c));

    // The ring is a contrasting outline at 0.85 of the cap radius, white when showing and a dim
    // tint otherwise.
    g.setColour (showing ? juce::Colours::white.withAlpha (0.8f) : juce::Colour (0xff2a6470));
    g.drawEllipse (Area (capR * 1.7f, capR * 1.7f).withCentre (c), 2.0f);

    // Chevron: down to open the matrix, up to close it.
    juce::Path chevron;
    // With r 35.5 the cap radius is 25.56, giving a chevron 15.85 wide and 7.67 tall.
    const auto w = capR * 0.62f;
    const auto h = capR * 0.3f;
    // dir flips the vertical sign. With 1 (hiding), the middle point lies h/2 below centre and the
    // ends above it, so the tip points down; -1 points it up.
    const auto dir = showing ? -1.0f : 1.0f;
    chevron.startNewSubPath (c.x - w * 0.5f, c.y - dir * h * 0.5f);
    chevron.lineTo (c.x, c.y + dir * h * 0.5f);
    chevron.lineTo (c.x + w * 0.5f, c.y - dir * h * 0.5f);
    g.setColour (showing ? juce::Colour (0xff0b2a30) : juce::Colour (0xff8c959c));
    g.strokePath (chevron, juce::PathStrokeType (3.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// r is half the shorter side minus 1, so on 48x48 r is 23 and the glow radius r + 1 is 24, half
// the canvas.
void powerButton (Graphics& g, Area area, Colour glowColour, bool on)
{
    const auto c = area.getCentre();
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f - 1.0f;

    if (on)
        glow (g, c, r + 1.0f, glowColour.withAlpha (0.5f));

    bezel (g, c, r * 0.9f, r * 0.74f, juce::Colour (0xff9aa0a8));
    const auto capR = r * 0.74f;
    juce::ColourGradient cap (juce::Colour (0xff44474d), c.translated (-capR * 0.3f, -capR * 0.4f), juce::Colour (0xff131416),
                              c.translated (capR * 0.6f, capR * 0.8f), true);
    g.setGradientFill (cap);
    g.fillEllipse (Area (capR * 2.0f, capR * 2.0f).withCentre (c));

    // The power symbol: an open ring and a bar.
    juce::Path symbol;
    const auto sr = capR * 0.5f;
    // In JUCE, arc angles run clockwise from twelve o'clock, so 35° to 325° leaves a 70° gap at
    // the top. The arc is centred 1 px below the cap centre.
    symbol.addCentredArc (c.x, c.y + 1.0f, sr, sr, 0.0f, juce::degreesToRadians (35.0f), juce::degreesToRadians (325.0f), true);
    // The bar runs from above the ring down to 1 px above the centre, through the gap in the arc.
    symbol.startNewSubPath (c.x, c.y - sr - 1.5f);
    symbol.lineTo (c.x, c.y - 1.0f);
    const auto stroke = juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    // When on, a wide translucent stroke is drawn first as a halo, and the 3 px bright stroke goes
    // over it.
    if (on)
    {
        g.setColour (glowColour.withAlpha (0.45f));
        g.strokePath (symbol, juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (glowColour.brighter (0.6f));
    }
    else
    {
        g.setColour (juce::Colour (0xff6a6f76));
    }

    g.strokePath (symbol, stroke);
}

// The bezel ring sits from 0.82r to 0.96r, and the hole fills the inner 0.82r with a gradient
// focused below centre.
void powerHole (Graphics& g, Area area)
{
    const auto c = area.getCentre();
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f - 1.0f;
    bezel (g, c, r * 0.96f, r * 0.82f, juce::Colour (0xff6d737b));
    radialFill (g, c, r * 0.82f, juce::Colour (0xff020203), juce::Colour (0xff24262a), c.translated (0.0f, r * 0.35f));
}

// r is half the shorter side minus 2. The nut uses almost all of r, and the plunger 0.6r.
void stompButton (Graphics& g, Area area)
{
    const auto c = area.getCentre();
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f - 2.0f;

    // Hex nut.
    juce::Path nut;
    // A six-sided polygon of radius 0.98r with a start angle of π/6. Its drop shadow is drawn
    // before the fill.
    nut.addPolygon (c, 6, r * 0.98f, juce::MathConstants<float>::pi / 6.0f);
    dropShadow (g, nut, juce::Colours::black.withAlpha (0.6f), 6, { 0, 3 });
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe9ecef), c.translated (-r, -r), juce::Colour (0xff5b6067),
                                             c.translated (r, r), false));
    g.fillPath (nut);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.strokePath (nut, juce::PathStrokeType (1.0f));

    // Chrome plunger with its rings.
    const auto capR = r * 0.6f;
    radialFill (g, c, capR, juce::Colour (0xfff7f8f9), juce::Colour (0xff6c7178), c.translated (-capR * 0.35f, -capR * 0.4f));

    // The loop runs for k = 0.25, 0.5 and 0.75, which float sums hit exactly. The result is three
    // faint rings, and the outer edge gets its own darker outline below.
    for (float k = 0.25f; k < 1.0f; k += 0.25f)
    {
        g.setColour (juce::Colours::black.withAlpha (0.18f));
        g.drawEllipse (Area (capR * 2.0f * k, capR * 2.0f * k).withCentre (c), 1.0f);
    }

    // The rim outline and highlight are drawn last, over the rings.
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (Area (capR * 2.0f, capR * 2.0f).withCentre (c), 1.2f);
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    g.fillEllipse (Area (capR * 0.7f, capR * 0.35f).withCentre (c.translated (-capR * 0.25f, -capR * 0.5f)));
}

// The colour is applied to lit and inverted faces. The rubber colour comes from darkRubber.
void matrixPad (Graphics& g, Area area, PadFace face, Colour colour, bool darkRubber)
{
    // The body is inset 1.5 px, while the shadow below uses a 0.5 px inset shifted 0.6 px down, so
    // the shadow shows just outside the body's lower edge.
    const auto body = area.reduced (1.5f);
    const auto shape = roundedRect (body, 6.0f);
    const auto rubber = darkRubber ? juce::Colour (0xff2b2d31) : juce::Colour (0xff8d939b);

    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRoundedRectangle (area.reduced (0.5f).translated (0.0f, 0.6f), 6.5f);

    // A lit face is a radial gradient from a bright centre to the top-left corner, plus a soft
    // white glow of radius 0.42 of the width.
    if (face == PadFace::lit)
    {
        juce::ColourGradient lit (colour.brighter (0.7f), body.getCentre(), colour.darker (0.2f), body.getTopLeft(), true);
        g.setGradientFill (lit);
        g.fillPath (shape);
        glow (g, body.getCentre(), body.getWidth() * 0.42f, juce::Colours::white.withAlpha (0.35f));
    }
    else
    {
        verticalGradient (g, shape, body, rubber.brighter (0.2f), rubber.darker (0.2f));

        // The inverted face keeps the rubber body and adds a coloured ring, a wide translucent 4
        // px stroke under a 1.8 px bright one, and a 7 px centre dot in the bright colour.
        if (face == PadFace::inverted)
        {
            g.setColour (colour.withAlpha (0.5f));
            g.drawRoundedRectangle (body.reduced (2.5f), 4.5f, 4.0f);
            g.setColour (colour.brighter (0.4f));
            g.drawRoundedRectangle (body.reduced (2.5f), 4.5f, 1.8f);
            g.fillEllipse (Area (7.0f, 7.0f).withCentre (body.getCentre()));
        }
    }

    // The top highlight keeps the upper 45% of the inner outline and is brighter on lit pads.
    g.setColour (juce::Colours::white.withAlpha (face == PadFace::lit ? 0.5f : 0.22f));
    g.drawRoundedRectangle (body.reduced (1.0f).withTrimmedBottom (body.getHeight() * 0.55f), 5.0f, 0.8f);
    g.setColour (juce::Colours::black.withAlpha (0.65f));
    g.strokePath (shape, juce::PathStrokeType (0.9f));
}

void tapTempoPad (Graphics& g, Area area, Colour colour, bool pressed, Theme theme, const ArtFonts& fonts)
{
    // A pressed pad sits a little lower and lights up.
    const auto frame = area.reduced (2.0f);
    // On a 150x170 canvas the frame is 146x166 with 16 px corners.
    const auto frameShape = roundedRect (frame, 16.0f);
    g.setColour (juce::Colour (0xff111214));
    g.fillPath (frameShape);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.strokePath (frameShape, juce::PathStrokeType (1.0f));

    // The pad is inset by 8% of the frame width. In the example that is 11.68 px, giving
    // 122.64x142.64, or 118.64x138.64 shifted 2 px down when pressed.
    auto pad = frame.reduced (frame.getWidth() * 0.08f);
    if (pressed)
        pad = pad.reduced (2.0f).translated (0.0f, 2.0f);

    const auto padShape = roundedRect (pad, 12.0f);
    // Orange denim has its own rubber colour, and the other themes share one.
    const auto rubber = theme == Theme::orangeDenim ? juce::Colour (0xff2f4d75) : juce::Colour (0xff3a3d42);

    if (pressed)
    {
        glow (g, pad.getCentre(), pad.getWidth() * 0.75f, colour.withAlpha (0.6f));
        juce::ColourGradient lit (colour.brighter (0.8f), pad.getCentre(), colour.darker (0.3f), pad.getTopLeft(), true);
        g.setGradientFill (lit);
        g.fillPath (padShape);
    }
    else
    {
        dropShadow (g, padShape, juce::Colours::black.withAlpha (0.7f), 6, { 0, 3 });
        verticalGradient (g, padShape, pad, rubber.brighter (0.25f), rubber.darker (0.3f));
        g.setColour (colour.withAlpha (0.7f));
        g.drawRoundedRectangle (pad.reduced (3.0f), 9.0f, 1.6f);
    }

    g.setColour (juce::Colours::white.withAlpha (pressed ? 0.5f : 0.2f));
    g.drawRoundedRectangle (pad.reduced (1.0f).withTrimmedBottom (pad.getHeight() * 0.6f), 11.0f, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.strokePath (padShape, juce::PathStrokeType (1.0f));

    // The label font is 20% of the pad height, about 28.5 in the resting example. The text is dark
    // on a lit pad and coloured on a resting one.
    const auto text = pressed ? juce::Colours::black.withAlpha (0.7f) : colour.withAlpha (0.9f);
    label (g, fonts.boldFont (pad.getHeight() * 0.2f), "TAP", pad, text, juce::Justification::centred, 0.25f);

    // Stitching appears only on resting orange-denim pads, so pressed images never show it.
    if (theme == Theme::orangeDenim && ! pressed)
        stitching (g, pad.reduced (7.0f), 7.0f, paletteFor (theme).stitch);
}

void lcdPlate (Graphics& g, Area area, Theme theme)
{
    // Both LCD sizes use this painter, differing only in the area. The 3.5 px inset and 3 px
    // corner apply to both, with the colours taken from the theme palette.
    lcdWindow (g, area.reduced (3.5f), paletteFor (theme), 3.0f);
}

void faderCap (Graphics& g, Area area, Colour line, Theme theme)
{
    // On a 69x46 canvas the body is 63x38.
    const auto body = area.reduced (3.0f, 4.0f);
    const auto shape = roundedRect (body, 5.0f);
    dropShadow (g, shape, juce::Colours::black.withAlpha (0.65f), 5, { 0, 3 });
    const auto base = theme == Theme::orangeDenim ? juce::Colour (0xff8a8f96) : juce::Colour (0xff3b3e43);
    verticalGradient (g, shape, body, base.brighter (0.45f), base.darker (0.35f));

    // Grip ridges either side of the centre line.
    for (int i = -3; i <= 3; ++i)
    {
        // Skipping 0 leaves the centre free for the coloured line drawn after the loop. The six
        // ridges sit at 11% height steps, 4.18, 8.36 and 12.54 px either side in the example.
        if (i == 0)
            continue;

        const auto y = body.getCentreY() + (float) i * body.getHeight() * 0.11f;
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.drawLine (body.getX() + 6.0f, y, body.getRight() - 6.0f, y, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.18f));
        g.drawLine (body.getX() + 6.0f, y + 1.0f, body.getRight() - 6.0f, y + 1.0f, 0.6f);
    }

    // The centre line is a 5 px translucent band with a 2.4 px brighter core, both 8 px narrower
    // than the body.
    g.setColour (line.withAlpha (0.5f));
    g.fillRect (Area (body.getWidth() - 8.0f, 5.0f).withCentre (body.getCentre()));
    g.setColour (line.brighter (0.3f));
    g.fillRect (Area (body.getWidth() - 8.0f, 2.4f).withCentre (body.getCentre()));
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.strokePath (shape, juce::PathStrokeType (1.0f));
}

// The screen is inset 2 px. Grid lines, the wave and the inner shadow are all drawn inside its
// rounded shape.
void waveDisplay (Graphics& g, Area area, bool triangle)
{
    const auto screen = area.reduced (2.0f);
    const auto shape = roundedRect (screen, 6.0f);
    verticalGradient (g, shape, screen, juce::Colour (0xff0d1a1e), juce::Colour (0xff050a0c));

    g.setColour (accent::cyan.withAlpha (0.12f));
    // Seven vertical grid lines at eighths of the width, which leaves the edges clear, plus one
    // horizontal line at the centre.
    for (int i = 1; i < 8; ++i)
        g.drawVerticalLine (juce::roundToInt (screen.getX() + screen.getWidth() * (float) i / 8.0f), screen.getY() + 3.0f, screen.getBottom() - 3.0f);
    g.drawHorizontalLine (juce::roundToInt (screen.getCentreY()), screen.getX() + 3.0f, screen.getRight() - 3.0f);

    juce::Path wave;
    const auto left = screen.getX() + 10.0f, right = screen.getRight() - 10.0f;
    const auto amplitude = screen.getHeight() * 0.32f;

    // 201 points, i from 0 to 200, so t covers 0 to 1 inclusive and both ends are plotted.
    for (int i = 0; i <= 200; ++i)
    {
        const auto t = (float) i / 200.0f;
        // phase = 2t draws two full cycles. f is the fractional position in the current cycle.
        const auto phase = t * 2.0f;
        const auto f = phase - std::floor (phase);
        // The triangle rises from 0 to 1 by f = 0.25, falls to -1 by 0.75, and returns to 0 by 1.
        // It therefore matches the sine's phase, so f = 0.5 gives 0 for both.
        const auto y = triangle ? (f < 0.25f ? f * 4.0f : f < 0.75f ? 2.0f - f * 4.0f : f * 4.0f - 4.0f)
                                : std::sin (f * juce::MathConstants<float>::twoPi);
        // y is subtracted because screen y grows downward. The wave spans 10 px in from each side
        // with an amplitude of 32% of the screen height.
        const Point<float> p (left + (right - left) * t, screen.getCentreY() - y * amplitude);

        if (i == 0)
            wave.startNewSubPath (p);
        else
            wave.lineTo (p);
    }

    // A wide translucent stroke under a narrow bright one gives the trace its glow.
    g.setColour (accent::cyan.withAlpha (0.3f));
    g.strokePath (wave, juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (accent::cyan.brighter (0.4f));
    g.strokePath (wave, juce::PathStrokeType (2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The inner shadow is applied after the wave so it darkens the trace near the edges as well.
    // The border stroke goes last.
    innerShadow (g, shape, juce::Colours::black, 3.0f);
    g.setColour (juce::Colour (0xff2c3338));
    g.strokePath (shape, juce::PathStrokeType (1.5f));
}

void meterGlass (Graphics& g, Area area)
{
    // Only reflections: the meters underneath must stay readable.
    juce::Path glare;
    // The glare is a slanted four-sided shape. Its bottom-left corner lies 4% of the width left of
    // the area, so the shape reaches past the left edge.
    glare.startNewSubPath (area.getX() + area.getWidth() * 0.08f, area.getY());
    glare.lineTo (area.getX() + area.getWidth() * 0.42f, area.getY());
    glare.lineTo (area.getX() + area.getWidth() * 0.30f, area.getBottom());
    glare.lineTo (area.getX() - area.getWidth() * 0.04f, area.getBottom());
    glare.closeSubPath();
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.11f), area.getX(), area.getY(),
                                             juce::Colours::white.withAlpha (0.02f), area.getX(), area.getBottom(), false));
    g.fillPath (glare);

    // The second reflection is a band over the top 35%, fading from 14% white at the top to
    // transparent at its bottom.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.14f), 0.0f, area.getY(),
                                             juce::Colours::white.withAlpha (0.0f), 0.0f, area.getY() + area.getHeight() * 0.35f, false));
    g.fillRoundedRectangle (area.reduced (3.0f).withHeight (area.getHeight() * 0.35f), 6.0f);

    // All three layers are low-alpha white, so the image only lightens whatever lies beneath it.
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    g.drawRoundedRectangle (area.reduced (1.5f), 7.0f, 1.0f);
}
} // namespace art::paint
