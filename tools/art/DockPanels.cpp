/*
 * Paints the fixed background art for the matrix dock, the channel strip, a plain backdrop, the
 * effect pedal body and the maker's badge. Each background entry point follows the same order: the
 * theme's ground, then plates, then control outlines, then captions. Each later layer paints over
 * the earlier ones, so captions always end up on top. The dock and strip layouts are in design
 * units and are kept as constant tables in the anonymous namespace. The pedal and badge hard-code
 * their geometry inline and take their colours from the effect or from fixed values rather than
 * from a theme palette.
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
// ---------------------------------------------------------------------------------------------
// Matrix dock (1651 x 978 design units).

constexpr Plate matrixPlates[] = {
    { 40, 26, 254, 118 },    // repeat
    { 30, 300, 176, 360 },   // pitch quality
    { 1352, 118, 250, 740 }, // tap tempo, tap count, tapturn and swell
};

// Each entry is an outline kind plus four design-unit numbers, which outlines() reads to place a
// control's seat.
std::vector<Control> matrixControls()
{
    // A new vector is built on every call; matrixBackground keeps it only as a local for the one
    // paint.
    return {
        { Outline::roundButton, 390, 8, 48, 48 },
        { Outline::ringKnob, 118, 42, 100, 100 },
        { Outline::display, 225, 87, 66, 27 },
        { Outline::pad, 1402, 147, 150, 170 },
        { Outline::roundButton, 1368, 370, 210, 210 },
        { Outline::display, 1415, 594, 116, 50 },
        { Outline::selector, 1433, 713, 75, 42 },
        { Outline::led, 1519, 719, 32, 32 },
        { Outline::selector, 1434, 790, 75, 42 },
        { Outline::led, 1519, 796, 32, 32 },
        { Outline::fader, 73, 350, 69, 276 },
        { Outline::roundButton, 1045, 25, 35, 35 },
        { Outline::roundButton, 1084, 25, 35, 35 },
        { Outline::roundButton, 1122, 25, 36, 36 },
    };
}

/** The recessed bay the matrix grid floats in; its top left steps around the repeat display. */
void matrixBay (Graphics& g, const Palette& palette)
{
    // Builds the bay outline pulled in by `inset` on every edge, with the corner radius shrunk by
    // the same amount so nested outlines stay parallel. The path runs from (300,64) around to
    // (198,880) and up to (198,150), then steps right to (300,150). That leaves a 102 x 86 notch
    // at the top left, where the repeat plate ends at x 294, y 144.
    const auto shape = [] (float inset) {
        juce::Path corners;
        corners.startNewSubPath (300.0f + inset, 64.0f + inset);
        corners.lineTo (1364.0f - inset, 64.0f + inset);
        corners.lineTo (1364.0f - inset, 880.0f - inset);
        corners.lineTo (198.0f + inset, 880.0f - inset);
        corners.lineTo (198.0f + inset, 150.0f + inset);
        corners.lineTo (300.0f + inset, 150.0f + inset);
        corners.closeSubPath();
        return corners.createPathWithRoundedCorners (12.0f - inset);
    };
    // The zero-inset outline is used for the fill, the dots, the shadow and the stroke; only the
    // stitching uses a smaller copy.
    const auto bay = shape (0.0f);

    // At 70 % alpha, some of the ground shows through the well fill.
    g.setColour (palette.wellFill.withAlpha (0.7f));
    g.fillPath (bay);
    {
        // A fine dot screen, like perforated metal behind the grid.
        const juce::Graphics::ScopedSaveState save (g);
        // Clipping to the bay keeps the dot grid out of the notch. Dots start at (204,70) on a
        // 13-unit pitch, and any that land above y 150 left of x 300 are clipped away.
        g.reduceClipRegion (bay);
        g.setColour (palette.highlight.withAlpha (0.10f));
        for (float y = 70.0f; y < 880.0f; y += 13.0f)
            for (float x = 204.0f; x < 1364.0f; x += 13.0f)
                g.fillEllipse (x, y, 2.2f, 2.2f);
    }
    // The inner shadow goes on before the stroke so the outline stays crisp on top of it.
    innerShadow (g, bay, juce::Colours::black.withAlpha (0.55f), 4.0f);
    g.setColour (palette.outline);
    g.strokePath (bay, juce::PathStrokeType (1.0f));

    // For stitched palettes, shape (6) puts the dashes 6 units inside the edge, with corners of
    // radius 6.
    if (palette.stitched)
        stitching (g, shape (6.0f), palette.stitch.withAlpha (0.7f));
}

// ---------------------------------------------------------------------------------------------
// Channel strip (1651 x 205 design units).

constexpr Plate stripPlates[] = {
    { 44, 8, 80, 189 },     // master power
    { 128, 8, 276, 189 },   // gate
    { 562, 0, 708, 205 },   // equaliser
    { 1274, 8, 294, 189 },  // de-esser
};

// Control seats for the channel strip, in the same form as matrixControls and laid out left to
// right across the strip's plates.
std::vector<Control> stripControls()
{
    std::vector<Control> c = {
        { Outline::roundButton, 64, 75, 48, 48 },
        { Outline::button, 134, 39, 38, 36 },
        { Outline::led, 133, 66, 32, 32 },
        { Outline::smallKnob, 207, 33, 39, 39 },
        { Outline::smallKnob, 289, 82, 39, 39 },
        { Outline::smallKnob, 207, 131, 39, 39 },
        { Outline::roundButton, 136, 129, 35, 35 },
        { Outline::led, 133, 158, 32, 32 },
        { Outline::roundButton, 281, 137, 35, 35 },
        { Outline::led, 310, 132, 33, 33 },
        { Outline::meterSlot, 364, 25, 32, 152 },
        { Outline::button, 568, 25, 38, 36 },
        { Outline::led, 568, 52, 32, 32 },
        { Outline::roundButton, 577, 130, 35, 35 },
        { Outline::led, 575, 159, 32, 32 },
        { Outline::ringKnob, 598, 44, 158, 158 },
        { Outline::smallKnob, 698, 19, 39, 39 },
        { Outline::ringKnob, 756, 2, 158, 158 },
        { Outline::smallKnob, 856, 146, 39, 39 },
        { Outline::ringKnob, 914, 44, 158, 158 },
        { Outline::smallKnob, 1014, 19, 39, 39 },
        { Outline::ringKnob, 1072, 2, 158, 158 },
        { Outline::smallKnob, 1172, 146, 39, 39 },
        { Outline::roundButton, 1222, 130, 35, 35 },
        { Outline::led, 1222, 159, 32, 32 },
        { Outline::button, 1280, 27, 38, 36 },
        { Outline::led, 1280, 54, 32, 32 },
        { Outline::ringKnob, 1368, 44, 158, 158 },
        { Outline::smallKnob, 1327, 33, 39, 39 },
        { Outline::roundButton, 1319, 121, 35, 35 },
        { Outline::led, 1316, 150, 32, 32 },
        { Outline::meterSlot, 1527, 25, 32, 152 },
    };
    // Returned by value, so each call gets its own vector.
    return c;
}

} // namespace

// The order matters: ground, seam, plates, the bay, outlines, then captions. Each step paints over
// the previous ones.
void matrixBackground (Graphics& g, Area area, Theme theme, const ArtFonts& fonts)
{
    // The palette is looked up once and passed down, so every layer uses the same theme colours.
    const auto& palette = paletteFor (theme);
    ground (g, area, palette, theme);

    // The seam where the dock slides out from under the main panel.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // A 3-unit dark band along the top edge reads as the dock's shadow under the main panel.
    g.fillRect (area.withHeight (3.0f));
    g.setColour (palette.highlight.withAlpha (0.3f));
    // A 1-unit highlight row at y = 3 sits just under the dark band and catches the light on the
    // dock's lip.
    g.fillRect (area.withY (3.0f).withHeight (1.0f));

    // Plates come before the bay, so the bay's dot screen and shadow lie above any plate they
    // overlap.
    plates (g, matrixPlates, palette);
    matrixBay (g, palette);

    const auto controls = matrixControls();
    outlines (g, controls, palette);
    captions (g, matrixDockCaptions(), palette, fonts);
}

// Follows the same layer order as matrixBackground, but with a 2-unit seam, no highlight row and
// no bay.
void channelStripBackground (Graphics& g, Area area, Theme theme, const ArtFonts& fonts)
{
    const auto& palette = paletteFor (theme);
    ground (g, area, palette, theme);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillRect (area.withHeight (2.0f));
    plates (g, stripPlates, palette);

    const auto controls = stripControls();
    outlines (g, controls, palette);
    captions (g, channelStripCaptions(), palette, fonts);
}

// One plate inset 18 units from each edge, with a title line along the bottom.
void backdrop (Graphics& g, Area area, Theme theme, const ArtFonts& fonts)
{
    const auto& palette = paletteFor (theme);
    ground (g, area, palette, theme);
    const auto inner = area.reduced (18.0f);
    const Plate plate { inner.getX(), inner.getY(), inner.getWidth(), inner.getHeight() };
    // std::span over the single local Plate lets it reuse the same plates() call that takes the
    // constant tables.
    plates (g, std::span (&plate, 1), palette);
    // Trimming the top to leave 17 units and then trimming 3 from the bottom gives a 14-unit band
    // ending 3 units above the bottom edge.
    label (g, fonts.boldFont (12.0f), "OMBREL DELAY", area.withTrimmedTop (area.getHeight() - 17.0f).withTrimmedBottom (3.0f),
           palette.labelDim.withAlpha (0.7f), juce::Justification::centred, 0.5f);
}

// ---------------------------------------------------------------------------------------------
// FX pedal: drawn at 662 x 1056 and shown at about 45 % over the main panel.

void pedalBody (Graphics& g, Area area, PedalEffect effect, const ArtFonts& fonts)
{
    // Per-effect look: the enamel colour, the name set on the plate, and the caption of the second
    // knob seat.
    struct Finish
    {
        juce::Colour enamel;
        const char* name;
        const char* middleKnob;
    };

    // Invoked at once to pick the finish for `effect`. PedalEffect::none breaks out of the switch
    // and gets the grey default.
    const auto finish = [effect]() -> Finish {
        switch (effect)
        {
            case PedalEffect::chorus: return { juce::Colour (0xff1aa7c4), "CHORUS", "DELAY" };
            case PedalEffect::mod: return { juce::Colour (0xff7a55d6), "MOD", "DELAY" };
            case PedalEffect::tremolo: return { juce::Colour (0xffe29a1c), "TREMOLO", "FLOOR" };
            case PedalEffect::vibrato: return { juce::Colour (0xff3fae5a), "VIBRATO", "DELAY" };
            case PedalEffect::none: break;
        }
        return { juce::Colour (0xff9aa1aa), "FX PEDAL", "DELAY" };
    }();

    // The 6-unit inset leaves room around the body for the drop shadow, which is offset 4 units
    // down.
    const auto body = area.reduced (6.0f);
    juce::Path shape;
    shape.addRoundedRectangle (body, 34.0f);
    dropShadow (g, shape, juce::Colours::black.withAlpha (0.6f), 8, { 0, 4 });

    // Hammered enamel: base gradient with a soft mottled sheen.
    g.setGradientFill (juce::ColourGradient (finish.enamel.brighter (0.35f), body.getX(), body.getY(),
                                             finish.enamel.darker (0.45f), body.getRight(), body.getBottom(), false));
    // The diagonal gradient runs brighter at the top left and darker at the bottom right, matching
    // top-left lighting.
    g.fillPath (shape);
    {
        const juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (shape);
        // The fixed seed makes the 260 mottling spots land in the same places on every render, so
        // the art is reproducible.
        juce::Random random (4711);
        for (int i = 0; i < 260; ++i)
        {
            const Point<float> p (body.getX() + random.nextFloat() * body.getWidth(), body.getY() + random.nextFloat() * body.getHeight());
            // Spot radii fall between 8 and 26. Each spot is white or black at 6 % alpha, so
            // overlaps build up only a gentle sheen.
            const auto radius = 8.0f + random.nextFloat() * 18.0f;
            glow (g, p, radius, (random.nextBool() ? juce::Colours::white : juce::Colours::black).withAlpha (0.06f));
        }
    }

    g.setColour (juce::Colours::white.withAlpha (0.35f));
    // Inset by 3 with a corner of 31 (34 - 3), this highlight line follows the outer curve
    // exactly.
    g.drawRoundedRectangle (body.reduced (3.0f), 31.0f, 2.0f);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.strokePath (shape, juce::PathStrokeType (2.5f));

    // Knob seats and their names, at the pedal knobs' places.
    const juce::Colour ink (0xff141414);
    // Three 148-unit knob seats. The second takes its caption from the finish, so it changes with
    // the effect.
    const struct
    {
        Area knob;
        const char* name;
    } knobs[] = { { { 72, 229, 148, 148 }, "SPREAD" }, { { 443, 229, 148, 148 }, finish.middleKnob }, { { 257, 330, 148, 148 }, "DEPTH" } };

    for (const auto& knob : knobs)
    {
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        // A dark disc 6 units wider than the knob and 3 units lower gives each knob a seat and a
        // shadow.
        g.fillEllipse (knob.knob.expanded (6.0f).translated (0.0f, 3.0f));
        // With radii 82 to 94, the ticks sit outside the 74-unit knob. Eleven ticks sweep -150 to
        // +150 degrees in 30-degree steps, and the ends and 0 degrees are drawn long.
        scale (g, knob.knob.getCentre(), 82.0f, 94.0f, 150.0f, 11, ink.withAlpha (0.75f), 2.5f);
        // The caption box starts 10 units below the knob and reaches 40 units past each side, so
        // long names fit on one line.
        label (g, fonts.boldFont (26.0f), knob.name, Area (knob.knob.getX() - 40.0f, knob.knob.getBottom() + 10.0f, knob.knob.getWidth() + 80.0f, 30.0f),
               ink, juce::Justification::centred, 0.15f);
    }

    // Wave window and its switch.
    const Area wave (240.0f, 186.0f, 177.0f, 82.0f);
    g.setColour (juce::Colour (0xff0b0d0e));
    g.fillRoundedRectangle (wave, 10.0f);
    g.setColour (juce::Colours::white.withAlpha (0.4f));
    g.drawRoundedRectangle (wave.expanded (2.0f), 11.0f, 2.0f);
    // The caption band runs from y 150 to 178, just above the window, which starts at 186.
    label (g, fonts.boldFont (20.0f), "WAVE", Area (240.0f, 150.0f, 177.0f, 28.0f), ink, juce::Justification::centred, 0.2f);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The switch seat overlaps the window's lower right corner, since the window ends at y 268.
    g.fillRoundedRectangle (Area (350.0f, 264.0f, 57.0f, 50.0f), 10.0f);

    // Effect selector row: four button seats with their names.
    const char* effects[] = { "CHO", "MOD", "TREM", "VIB" };
    // Two seats on the left and two on the right, each pair 78 units apart, keeping the centre
    // clear for the depth knob.
    const float effectX[] = { 65.0f, 143.0f, 465.0f, 543.0f };
    for (int i = 0; i < 4; ++i)
    {
        const Area seat (effectX[i], 487.0f, 78.0f, 78.0f);
        g.setColour (juce::Colours::black.withAlpha (0.3f));
        g.fillEllipse (seat.expanded (4.0f).translated (0.0f, 2.0f));
        label (g, fonts.boldFont (22.0f), effects[i], Area (seat.getX() - 10.0f, seat.getBottom() + 8.0f, seat.getWidth() + 20.0f, 26.0f),
               ink, juce::Justification::centred, 0.1f);
    }

    // Name plate.
    const Area plate (90.0f, 640.0f, 482.0f, 150.0f);
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    g.fillRoundedRectangle (plate, 16.0f);
    g.setColour (finish.enamel.brighter (0.6f));
    // The inner border is 8 units in, in a brighter enamel tint, framing the name.
    g.drawRoundedRectangle (plate.reduced (8.0f), 10.0f, 2.0f);
    // The name is fitted into a 442 x 90 box, which is the plate minus 20 units on each side and
    // 30 on top and bottom.
    label (g, fonts.displayFont (72.0f), finish.name, plate.reduced (20.0f, 30.0f), finish.enamel.brighter (0.7f), juce::Justification::centred, 0.1f);
    // The brand line sits 10 units below the plate, which ends at y 790.
    label (g, fonts.boldFont (20.0f), "OMBREL", Area (90.0f, 800.0f, 482.0f, 28.0f), ink.withAlpha (0.8f), juce::Justification::centred, 0.8f);

    // Footswitch seat and the brand line.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // A shadow seat for the footswitch, 10 units wider on each side and 4 units lower.
    g.fillEllipse (Area (268.0f, 874.0f, 118.0f, 114.0f).expanded (10.0f).translated (0.0f, 4.0f));
    // The maker line fills y 1000 to 1024, inside the 1056-unit height.
    label (g, fonts.sansFont (18.0f), "KESTROVA STUDIOS", Area (90.0f, 1000.0f, 482.0f, 24.0f), ink.withAlpha (0.7f),
           juce::Justification::centred, 0.3f);
}

// ---------------------------------------------------------------------------------------------
// The maker's badge: a kestrel's head in a roundel with the maker's name around it.

void makerBadge (Graphics& g, Area area, const ArtFonts& fonts)
{
    const auto c = area.getCentre();
    // Half the smaller side less 8, so the roundel stays round in any area and leaves margin for
    // its 14-pixel shadow.
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f - 8.0f;

    juce::Path roundel;
    roundel.addEllipse (Area (r * 2.0f, r * 2.0f).withCentre (c));
    dropShadow (g, roundel, juce::Colours::black.withAlpha (0.5f), 14, { 0, 6 });
    // The gradient's focus is moved up and to the left of centre, lighting the face from the top
    // left.
    radialFill (g, c, r, juce::Colour (0xff2c3036), juce::Colour (0xff111316), c.translated (-r * 0.3f, -r * 0.4f));
    bezel (g, c, r, r * 0.93f, juce::Colour (0xffb8bec6));
    g.setColour (accent::gold);
    // A gold ring of radius 0.75 r, drawn inside the bezel, which spans r to 0.93 r.
    g.drawEllipse (Area (r * 1.5f, r * 1.5f).withCentre (c), 5.0f);

    // The maker's name set around the upper rim, letter by letter.
    const juce::String name ("KESTROVA STUDIOS");
    const auto font = fonts.boldFont (r * 0.11f);
    // At 0.84 r, the lettering runs between the gold ring and the bezel.
    const auto textRadius = r * 0.84f;
    const auto span = 150.0f;

    for (int i = 0; i < name.length(); ++i)
    {
        // The letters are spread evenly over 150 degrees about twelve o'clock. For the
        // 16-character name the step is 150 / 15 = 10 degrees, from -75 to +75, and the space
        // takes a slot of its own.
        const auto degrees = -span * 0.5f + span * (float) i / (float) (name.length() - 1);
        juce::GlyphArrangement glyph;
        glyph.addLineOfText (font, juce::String::charToString (name[i]), 0.0f, 0.0f);
        // The glyph's measured width is used to centre each letter on its angle.
        const auto width = glyph.getBoundingBox (0, -1, true).getWidth();
        juce::Path letter;
        glyph.createPath (letter);
        const auto at = polar (c, textRadius, degrees);
        // The letter is first centred horizontally on the origin, with its baseline pushed down by
        // 0.35 of the ascent so the glyph straddles the text circle. It is then turned to the
        // angle and moved onto the rim point.
        letter.applyTransform (juce::AffineTransform::translation (-width * 0.5f, font.getAscent() * 0.35f)
                                   .rotated (juce::degreesToRadians (degrees))
                                   .translated (at));
        g.setColour (juce::Colour (0xffeef0f2));
        g.fillPath (letter);
    }

    // Kestrel head in profile, built from a few curves.
    const auto s = r / 300.0f;
    // The head is drawn in units where 300 equals r. The transform scales those units and puts the
    // origin 0.08 r below the badge centre.
    const auto t = juce::AffineTransform::scale (s).translated (c.x, c.y + r * 0.08f);
    juce::Path head;
    head.startNewSubPath (-150, 40);
    head.cubicTo (-160, -90, -60, -170, 40, -150);
    head.cubicTo (110, -138, 150, -90, 160, -40);
    head.lineTo (210, -20);
    head.cubicTo (190, 0, 170, 10, 150, 14);
    head.cubicTo (140, 70, 90, 120, 20, 140);
    head.cubicTo (-60, 150, -130, 120, -150, 40);
    head.closeSubPath();
    // The gradient points are in screen coordinates, so the shading runs top-left to bottom-right
    // across the badge whatever the head's scale.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd9843a), c.translated (-r * 0.3f, -r * 0.4f), juce::Colour (0xff7a3d14),
                                             c.translated (r * 0.3f, r * 0.4f), false));
    g.fillPath (head, t);

    // Cap, moustache and beak are filled after the head so they lie over it.
    juce::Path cap;
    cap.startNewSubPath (-150, 20);
    cap.cubicTo (-150, -100, -40, -170, 40, -150);
    cap.cubicTo (100, -140, 130, -105, 140, -80);
    cap.cubicTo (60, -95, -40, -60, -150, 20);
    cap.closeSubPath();
    g.setColour (juce::Colour (0xff6f8197));
    g.fillPath (cap, t);

    juce::Path moustache;
    moustache.startNewSubPath (40, -20);
    moustache.cubicTo (30, 30, 20, 70, -10, 100);
    moustache.cubicTo (30, 80, 55, 30, 60, -15);
    moustache.closeSubPath();
    g.setColour (juce::Colour (0xff2a2220));
    g.fillPath (moustache, t);

    juce::Path beak;
    beak.startNewSubPath (150, -40);
    beak.cubicTo (190, -40, 215, -25, 210, -20);
    beak.cubicTo (200, 0, 180, 10, 150, 14);
    beak.closeSubPath();
    g.setColour (juce::Colour (0xfff2c14e));
    g.fillPath (beak, t);

    // The eye is placed in head units and transformed, and its sizes scale by s: a 46-unit iris, a
    // 30-unit pupil, and a 9-unit catchlight 6 units up and left.
    const auto eye = Point<float> (85, -55).transformedBy (t);
    g.setColour (juce::Colour (0xfff7e27a));
    g.fillEllipse (Area (46.0f * s, 46.0f * s).withCentre (eye));
    g.setColour (juce::Colour (0xff101010));
    g.fillEllipse (Area (30.0f * s, 30.0f * s).withCentre (eye));
    g.setColour (juce::Colours::white);
    g.fillEllipse (Area (9.0f * s, 9.0f * s).withCentre (eye.translated (-6.0f * s, -6.0f * s)));

    g.setColour (juce::Colours::black.withAlpha (0.6f));
    // The outline is stroked last, at 4 head units wide, so it rims the head over the cap and
    // beak.
    g.strokePath (head, juce::PathStrokeType (4.0f * s), t);

    // A 1.2 r x 0.16 r line centred 0.62 r below the middle, inside the gold ring.
    label (g, fonts.displayFont (r * 0.12f), "EST. KS", Area (r * 1.2f, r * 0.16f).withCentre (c.translated (0.0f, r * 0.62f)),
           accent::gold, juce::Justification::centred, 0.2f);
}
} // namespace art::paint
