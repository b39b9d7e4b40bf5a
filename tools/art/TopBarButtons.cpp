/*
 * Paints the editor's top bar buttons and its power switch as vector art. Each public painter
 * first calls buttonPlate, which draws the dark rounded key and returns its rectangle. The icon is
 * then sized from that plate's height and centred on it. Stroked and filled icons go through
 * strokeIcon and fillIcon, which lay a half-black copy one pixel lower before the light icon, so
 * every path icon carries the same drop shadow. The arrow helpers only build paths and leave the
 * drawing to the caller.
 */
#include "Draw.h"
#include "Painters.h"

namespace art::paint
{
using namespace art::draw;
using juce::Point;

namespace
{
// Light grey shared by the path icons and the A|B text; the VU face and the power switch use their
// own colours.
const juce::Colour iconColour { 0xffe3e6ea };

/** The plate every top bar button sits on: a dark key over the bar, so it reads as pressable on
    any theme's bar. */
Area buttonPlate (Graphics& g, Area area)
{
    // Insets 3 px at the sides and 7 px at top and bottom, so a 40 px tall area gives a 26 px
    // plate; every icon size below scales from this height.
    const auto plate = area.reduced (3.0f, 7.0f);
    juce::Path shape;
    shape.addRoundedRectangle (plate, 7.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4e55), 0.0f, plate.getY(), juce::Colour (0xff202226), 0.0f,
                                             plate.getBottom(), false));
    g.fillPath (shape);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    // The highlight outlines only the upper half of the plate, one pixel inside its edge, which
    // gives the lit top rim.
    g.drawRoundedRectangle (plate.reduced (1.0f).withTrimmedBottom (plate.getHeight() * 0.5f), 6.0f, 0.8f);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.strokePath (shape, juce::PathStrokeType (1.0f));
    return plate;
}

void strokeIcon (Graphics& g, const juce::Path& path, float thickness)
{
    const juce::PathStrokeType stroke (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // The shadow copy goes first, one pixel down, so the icon drawn over it covers all of it but
    // its lower edge.
    g.strokePath (path, stroke, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (iconColour);
    g.strokePath (path, stroke);
}

void fillIcon (Graphics& g, const juce::Path& path, juce::Colour colour = iconColour)
{
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillPath (path, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (colour);
    g.fillPath (path);
}

juce::Path curvedArrow (Point<float> c, float size, bool clockwise)
{
    const auto dir = clockwise ? 1.0f : -1.0f;
    juce::Path p;
    // Angles run clockwise from twelve o'clock: with clockwise set, the arc spans from 80° left of
    // the top to 100° right of it; otherwise it is mirrored. Its centre lies 0.15 size below c.
    p.addCentredArc (c.x, c.y + size * 0.15f, size * 0.5f, size * 0.42f, 0.0f, -dir * juce::degreesToRadians (80.0f),
                     dir * juce::degreesToRadians (100.0f), true);
    return p;
}

juce::Path arrowHead (Point<float> tip, float size, float degrees)
{
    juce::Path head;
    // The triangle is built pointing up with the origin inside it, so after rotation the origin,
    // not the tip, lands on the given point.
    head.addTriangle (0.0f, -size * 0.6f, size * 0.55f, size * 0.4f, -size * 0.55f, size * 0.4f);
    head.applyTransform (juce::AffineTransform::rotation (juce::degreesToRadians (degrees)).translated (tip));
    return head;
}
} // namespace

void topBarButton (Graphics& g, Area area, TopIcon icon, const ArtFonts& fonts)
{
    const auto plate = buttonPlate (g, area);
    const auto c = plate.getCentre();
    // Icon size is 55 % of the plate height, e.g. 14.3 px for a 26 px plate.
    const auto s = plate.getHeight() * 0.55f;

    switch (icon)
    {
        case TopIcon::undo:
        case TopIcon::redo:
        {
            // The head sits at the end the arrow turns towards: left for undo, right for redo.
            const bool redo = icon == TopIcon::redo;
            strokeIcon (g, curvedArrow (c, s, ! redo), 2.4f);
            const auto dir = redo ? -1.0f : 1.0f;
            // tipAngle and the point below repeat curvedArrow's centre and radii, so the head
            // lands on the arc's starting end: -80° for undo, +80° for redo.
            const auto tipAngle = juce::degreesToRadians (-dir * 80.0f);
            const Point<float> tip (c.x + s * 0.5f * std::sin (tipAngle), c.y + s * 0.15f - s * 0.42f * std::cos (tipAngle));
            fillIcon (g, arrowHead (tip, s * 0.42f, redo ? 160.0f : 200.0f));
            break;
        }
        case TopIcon::previous:
        case TopIcon::next:
        {
            const auto dir = icon == TopIcon::next ? 1.0f : -1.0f;
            juce::Path chevron;
            // The chevron is 0.44 s wide and 0.8 s tall; dir flips the side its point faces.
            chevron.startNewSubPath (c.x - dir * s * 0.22f, c.y - s * 0.4f);
            chevron.lineTo (c.x + dir * s * 0.22f, c.y);
            chevron.lineTo (c.x - dir * s * 0.22f, c.y + s * 0.4f);
            strokeIcon (g, chevron, 3.0f);
            break;
        }
        case TopIcon::presetList:
        {
            juce::Path lines;
            for (int i = -1; i <= 1; ++i)
            {
                const auto y = c.y + (float) i * s * 0.3f;
                // Bars are 2.2 px thick with 1.1 px corners, half the thickness, so their ends are
                // fully round; they sit 0.3 s apart.
                lines.addRoundedRectangle (c.x - s * 0.28f, y - 1.1f, s * 0.56f, 2.2f, 1.1f);
            }
            fillIcon (g, lines);
            break;
        }
        case TopIcon::save:
        {
            const auto body = Area (s * 0.9f, s * 0.9f).withCentre (c);
            juce::Path disk;
            disk.addRoundedRectangle (body, 2.0f);
            strokeIcon (g, disk, 2.0f);
            juce::Path parts;
            // A filled shutter along the top and a label in the lower half, both inside the
            // stroked outline.
            parts.addRectangle (body.getX() + body.getWidth() * 0.25f, body.getY() + 1.5f, body.getWidth() * 0.5f, body.getHeight() * 0.28f);
            parts.addRoundedRectangle (body.getX() + body.getWidth() * 0.2f, body.getCentreY() + 1.5f, body.getWidth() * 0.6f,
                                       body.getHeight() * 0.36f, 1.0f);
            fillIcon (g, parts);
            break;
        }
        case TopIcon::lock:
        {
            const auto body = Area (s * 0.8f, s * 0.55f).withCentre (c.translated (0.0f, s * 0.16f));
            juce::Path shackle;
            // The shackle is the upper half of an ellipse centred on the body's top edge, so both
            // of its ends meet the body.
            shackle.addCentredArc (c.x, body.getY(), s * 0.24f, s * 0.3f, 0.0f, -juce::MathConstants<float>::halfPi,
                                   juce::MathConstants<float>::halfPi, true);
            strokeIcon (g, shackle, 2.4f);
            juce::Path lockBody;
            lockBody.addRoundedRectangle (body, 2.5f);
            fillIcon (g, lockBody);
            // The keyhole dot is drawn after the body fill so it shows dark on top of it.
            g.setColour (juce::Colour (0xff2a2d31));
            g.fillEllipse (Area (3.6f, 3.6f).withCentre (body.getCentre()));
            break;
        }
        case TopIcon::abSwitch:
        {
            // The text is drawn twice, with a half-black copy one pixel lower first, to match the
            // shadow that the path icons get.
            label (g, fonts.boldFont (s * 0.78f), "A|B", plate.translated (0.0f, 1.0f), juce::Colours::black.withAlpha (0.5f),
                   juce::Justification::centred, 0.05f);
            label (g, fonts.boldFont (s * 0.78f), "A|B", plate, iconColour, juce::Justification::centred, 0.05f);
            break;
        }
        case TopIcon::analogProfile:
        {
            // A small VU meter: scale arc and needle.
            const auto meter = Area (s * 1.25f, s * 0.85f).withCentre (c);
            juce::Path face;
            face.addRoundedRectangle (meter, 2.5f);
            g.setColour (juce::Colour (0xfff2d48a));
            g.fillPath (face);
            juce::Path arc;
            const Point<float> pivot (meter.getCentreX(), meter.getBottom() - 1.5f);
            arc.addCentredArc (pivot.x, pivot.y, meter.getWidth() * 0.42f, meter.getHeight() * 0.7f, 0.0f, -0.9f, 0.9f, true);
            g.setColour (juce::Colour (0xff2a2a2a));
            g.strokePath (arc, juce::PathStrokeType (1.2f));
            g.setColour (accent::red);
            g.drawLine (juce::Line<float> (pivot, polar (pivot, meter.getHeight() * 0.8f, 28.0f)), 1.6f);
            g.setColour (juce::Colours::black.withAlpha (0.7f));
            // The outline goes last so it lies over the face's edge, after the arc and the needle.
            g.strokePath (face, juce::PathStrokeType (1.0f));
            break;
        }
        case TopIcon::gear:
        {
            juce::Path gear;
            const auto outer = s * 0.46f, inner = s * 0.34f;
            for (int i = 0; i < 16; ++i)
            {
                // Sixteen 22.5° segments alternate between the outer and inner radius, giving
                // eight teeth. Each segment is trimmed 2.5° at both ends, so the line to the next
                // segment's first point crosses a 5° gap and slopes.
                const auto a0 = (float) i * 22.5f;
                const auto r = (i % 2 == 0) ? outer : inner;
                const auto p0 = polar (c, r, a0 - 11.25f + 2.5f);
                const auto p1 = polar (c, r, a0 + 11.25f - 2.5f);
                if (i == 0)
                    gear.startNewSubPath (p0);
                else
                    gear.lineTo (p0);
                gear.lineTo (p1);
            }
            gear.closeSubPath();
            gear.addEllipse (Area (s * 0.3f, s * 0.3f).withCentre (c));
            // Even-odd filling turns the centre circle into a hole instead of filling it.
            gear.setUsingNonZeroWinding (false);
            fillIcon (g, gear);
            break;
        }
    }
}

void powerSwitch (Graphics& g, Area area, bool on, const ArtFonts& fonts)
{
    // On means the plug-in is active: the switch glows.
    const auto plate = buttonPlate (g, area);
    // The symbol sits 17 % of the width left of centre, leaving the right 52 % of the plate for
    // the ON/OFF text.
    const auto c = plate.getCentre().translated (-plate.getWidth() * 0.17f, 0.0f);
    const auto r = plate.getHeight() * 0.3f;
    const auto lit = accent::cyan;

    if (on)
        glow (g, c, r * 2.2f, lit.withAlpha (0.45f));

    juce::Path symbol;
    // The ring runs from 35° to 325°, which leaves a 70° gap at the top for the stem. The stem
    // starts 2 px above the ring's top and stops 1 px above c.
    symbol.addCentredArc (c.x, c.y + 0.5f, r, r, 0.0f, juce::degreesToRadians (35.0f), juce::degreesToRadians (325.0f), true);
    symbol.startNewSubPath (c.x, c.y - r - 1.5f);
    symbol.lineTo (c.x, c.y - 1.0f);
    g.setColour (on ? lit.brighter (0.5f) : juce::Colour (0xff6d7278));
    g.strokePath (symbol, juce::PathStrokeType (2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto text = plate.withTrimmedLeft (plate.getWidth() * 0.48f);
    label (g, fonts.boldFont (plate.getHeight() * 0.38f), on ? "ON" : "OFF", text, on ? lit.brighter (0.4f) : juce::Colour (0xff81868d),
           juce::Justification::centred, 0.05f);
}
} // namespace art::paint
