/*
 * Paints knobs, a jog wheel and the parts of a stacked knob into a given area with JUCE
 * `Graphics`. Each painter layers its strokes from the area's centre in the same order: a dark
 * shadow disc or ring, then shaded bands and fills, then outline ellipses, then a pointer or mark,
 * so later strokes sit on top. Every size is a fraction of `radiusOf`, half the area's shorter
 * side. `outerKnobRing`, `innerKnob` and `knobCap` are sized so that, drawn into the same square,
 * they nest. In a 158 px square they have a hole of about 51.9, a knob radius of about 49.8 and a
 * cap radius of about 26.9.
 */
#include "Draw.h"
#include "Painters.h"

namespace art::paint
{
using namespace art::draw;
using juce::Point;

namespace
{
float radiusOf (Area area)
{
    // Uses the shorter side so the circle always fits. For example, a 164 x 120 area gives a
    // radius of 60.
    return juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
}

juce::Path disc (Point<float> centre, float radius)
{
    juce::Path p;
    // `Area (w, h)` starts at the origin, so `withCentre` is what moves the ellipse's bounds onto
    // the centre.
    p.addEllipse (Area (radius * 2.0f, radius * 2.0f).withCentre (centre));
    return p;
}

juce::Path ring (Point<float> centre, float outerRadius, float innerRadius)
{
    auto p = disc (centre, outerRadius);
    p.addEllipse (Area (innerRadius * 2.0f, innerRadius * 2.0f).withCentre (centre));
    // Both ellipses wind the same way, so non-zero winding would fill the inner one too. Even-odd
    // winding turns it into a hole.
    p.setUsingNonZeroWinding (false);
    return p;
}

void radialBand (Graphics& g, Point<float> centre, float outerRadius, float innerRadius, Colour edge, Colour middle)
{
    // This is a radial gradient whose 0 is the centre and whose 1 is the outer radius, so stops
    // are fractions of `outerRadius`.
    juce::ColourGradient shade (middle, centre, edge, centre + Point<float> (outerRadius, 0.0f), true);
    // This is where the band starts, as a gradient fraction. For example, with an inner radius of
    // 67 and an outer radius of 100 it is 0.67. Only the ring is filled, so the stops inside it
    // never show.
    const auto inner = innerRadius / outerRadius;
    shade.addColour (inner, edge);
    // The band's brightest point lies 45% of the way out across the band. With an inner fraction
    // of 0.67 it is at 0.67 + 0.33 * 0.45 ≈ 0.82, so the band shades edge, middle, edge.
    shade.addColour (inner + (1.0 - inner) * 0.45, middle);
    g.setGradientFill (shade);
    g.fillPath (ring (centre, outerRadius, innerRadius));
}

/** A pointer stripe from one radius to another at twelve o'clock, with a dark keyline. */
void pointer (Graphics& g, Point<float> centre, float from, float to, float width, Colour colour)
{
    // Negative y is up on screen, so `from` and `to` are distances above the centre.
    const juce::Line<float> line (centre.translated (0.0f, -from), centre.translated (0.0f, -to));
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    // The dark line is 1.6 wider and drawn first, so after the coloured stroke it leaves a 0.8 px
    // keyline on each side.
    g.drawLine (line, width + 1.6f);
    g.setColour (colour);
    g.drawLine (line, width);
}
} // namespace

void outerKnobRing (Graphics& g, Area area, Colour ringColour)
{
    // The middle stays fully transparent out to ~0.32 of the size so clicks reach the inner knob.
    const auto c = area.getCentre();
    // The 1.5 margin keeps the shadow ring at r + 1 and its strokes inside the area.
    const auto r = radiusOf (area) - 1.5f;
    const auto hole = r * 0.67f;

    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The shadow is filled before the band covers it out to r, so only a 1 px dark rim shows
    // outside the band.
    g.fillPath (ring (c, r + 1.0f, hole));

    radialBand (g, c, r, hole, ringColour.darker (0.75f), ringColour.darker (0.05f));
    knurl (g, c, r * 0.86f, r - 0.5f, 72, ringColour.darker (0.9f).withAlpha (0.55f), ringColour.brighter (0.6f).withAlpha (0.35f));
    g.setColour (ringColour.darker (0.6f).withAlpha (0.8f));
    // This is a radius of 0.86r, the same as the knurl's inner radius, so the line edges the
    // knurling.
    g.drawEllipse (Area (r * 1.72f, r * 1.72f).withCentre (c), 0.8f);

    // A polished chamfer where the ring meets the inner knob.
    g.setColour (ringColour.brighter (0.7f).withAlpha (0.8f));
    // The bright stroke sits at radius hole + 1.5, just outside the dark line drawn at the hole's
    // edge next, which gives the chamfer two tones.
    g.drawEllipse (Area (hole * 2.0f + 3.0f, hole * 2.0f + 3.0f).withCentre (c), 1.4f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (Area (hole * 2.0f, hole * 2.0f).withCentre (c), 1.0f);
    g.drawEllipse (Area (r * 2.0f, r * 2.0f).withCentre (c), 1.0f);

    // The pointer starts 4 px outside the hole, clear of the chamfer strokes, which reach about
    // hole + 2.2. It ends at 0.8r, before the knurl that begins at 0.86r.
    pointer (g, c, hole + 4.0f, r * 0.8f, 3.6f, juce::Colours::white);
}

void innerKnob (Graphics& g, Area area, Colour accentColour)
{
    // About 100 px across in a 158 px square; the static cap covers the middle.
    const auto c = area.getCentre();
    // In a 158 px square, 79 * 0.63 ≈ 49.8. The shadow disc at r + 1.2 ≈ 51 then stays inside the
    // outer ring's hole of about 51.9.
    const auto r = radiusOf (area) * 0.63f;

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillPath (disc (c, r + 1.2f));
    radialFill (g, c, r, juce::Colour (0xff34373c), juce::Colour (0xff17181b), c);
    spunMetal (g, c, r * 0.8f, juce::Colour (0xff2a2d31));

    g.setColour (accentColour.darker (0.2f));
    // A 2.6 px stroke centred at r - 2.5 covers about r - 3.8 to r - 1.2, inside the black rim
    // stroked at r.
    g.drawEllipse (Area ((r - 2.5f) * 2.0f, (r - 2.5f) * 2.0f).withCentre (c), 2.6f);
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawEllipse (Area (r * 2.0f, r * 2.0f).withCentre (c), 1.0f);

    // The glow sits 0.72r above the centre, at the pointer's outer end.
    glow (g, c.translated (0.0f, -r * 0.72f), r * 0.32f, accentColour.withAlpha (0.35f));
    // The cap's radius is 0.34 / 0.63 ≈ 0.54 of this knob's radius, so starting at 0.58r keeps the
    // pointer just outside the cap.
    pointer (g, c, r * 0.58f, r - 4.5f, 4.4f, accentColour.brighter (0.25f));
}

void knobCap (Graphics& g, Area area, Colour accentColour)
{
    // A mostly clear dome that never turns, so it carries the directional light.
    const auto c = area.getCentre();
    const auto r = radiusOf (area) * 0.34f;

    g.setColour (juce::Colours::black.withAlpha (0.3f));
    // The shadow ring is shifted 1.2 px down and spans r - 1 to r + 2, so it shows mostly below
    // the dome's edge.
    g.fillPath (ring (c.translated (0.0f, 1.2f), r + 2.0f, r - 1.0f));

    // The gradient's centre is up and left of the middle and it runs towards (r, r) at the lower
    // right, which lights the dome from the upper left.
    juce::ColourGradient dome (accentColour.withAlpha (0.22f), c.translated (-r * 0.3f, -r * 0.4f),
                               juce::Colours::black.withAlpha (0.28f), c.translated (r, r), true);
    g.setGradientFill (dome);
    g.fillPath (disc (c, r));

    g.setColour (accentColour.withAlpha (0.75f));
    g.drawEllipse (Area (r * 2.0f, r * 2.0f).withCentre (c), 1.2f);

    juce::Path specular;
    specular.addEllipse (Area (r * 1.2f, r * 0.7f).withCentre (c.translated (-r * 0.22f, -r * 0.45f)));
    // This is a linear gradient, not a radial one: it fades from half-white 0.8r above the centre
    // to clear just above the centre, so only the top of the highlight ellipse shows.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.5f), c.translated (0.0f, -r * 0.8f),
                                             juce::Colours::white.withAlpha (0.0f), c.translated (0.0f, -r * 0.05f), false));
    g.fillPath (specular);

    g.setColour (accentColour.withAlpha (0.55f));
    g.fillEllipse (Area (r * 0.28f, r * 0.28f).withCentre (c));
}

void gainKnob (Graphics& g, Area area, Colour accentColour, Colour metal)
{
    const auto c = area.getCentre();
    // In a 164 px square this gives r = 80. The shadow disc at r + 1.5 stays 0.5 px inside the
    // area.
    const auto r = radiusOf (area) - 2.0f;

    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillPath (disc (c, r + 1.5f));

    // Knurled skirt, accent band, spun top.
    radialBand (g, c, r, r * 0.84f, juce::Colour (0xff141518), juce::Colour (0xff3a3d42));
    knurl (g, c, r * 0.86f, r - 0.5f, 72, juce::Colours::black.withAlpha (0.6f), juce::Colours::white.withAlpha (0.12f));
    g.setColour (accentColour);
    // The accent ring is at radius 0.83r with a width that scales with r, for example 4 px at r =
    // 80. It spans about 0.805r to 0.855r, so the spun top at 0.78r does not cover it.
    g.drawEllipse (Area (r * 1.66f, r * 1.66f).withCentre (c), r * 0.05f);
    spunMetal (g, c, r * 0.78f, metal);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (Area (r * 1.56f, r * 1.56f).withCentre (c), 1.0f);
    g.drawEllipse (Area (r * 2.0f, r * 2.0f).withCentre (c), 1.0f);

    pointer (g, c, r * 0.18f, r * 0.74f, 5.0f, accentColour);
    g.setColour (accentColour.brighter (0.6f));
    // The 6 px dot sits at 0.92r, out in the knurled skirt, beyond the pointer's end at 0.74r.
    g.fillEllipse (Area (6.0f, 6.0f).withCentre (c.translated (0.0f, -r * 0.92f)));
}

void stickerKnob (Graphics& g, Area area, Colour accentColour, bool master)
{
    const auto c = area.getCentre();
    const auto r = radiusOf (area) - 1.0f;

    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillPath (disc (c, r + 0.6f));
    radialFill (g, c, r, accentColour.brighter (0.15f), accentColour.darker (0.55f), c);

    // Only the master version gets the white ring at radius 0.86r. Everything else is the same for
    // both.
    if (master)
    {
        g.setColour (juce::Colours::white.withAlpha (0.9f));
        g.drawEllipse (Area (r * 1.72f, r * 1.72f).withCentre (c), 1.6f);
    }

    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawEllipse (Area (r * 2.0f, r * 2.0f).withCentre (c), 0.9f);
    g.setColour (juce::Colours::white.withAlpha (0.2f));
    g.drawEllipse (Area (r * 1.2f, r * 1.2f).withCentre (c), 0.8f);
    pointer (g, c, r * 0.25f, r * 0.82f, 2.6f, juce::Colours::white);
}

void knobShell (Graphics& g, Area area)
{
    const auto c = area.getCentre();
    const auto r = radiusOf (area) - 1.0f;
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillPath (disc (c, r + 0.6f));
    radialFill (g, c, r, juce::Colour (0xffd7dade), juce::Colour (0xff6f747b), c);
    // This knurl, from 0.78r to the rim, is the only texture. Unlike the other knobs, the shell
    // has no pointer.
    knurl (g, c, r * 0.78f, r - 0.3f, 24, juce::Colours::black.withAlpha (0.35f), juce::Colours::white.withAlpha (0.3f));
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawEllipse (Area (r * 2.0f, r * 2.0f).withCentre (c), 0.9f);
    g.drawEllipse (Area (r * 1.5f, r * 1.5f).withCentre (c), 0.8f);
}

void repeatKnob (Graphics& g, Area area, Colour body, Colour pointerColour)
{
    const auto c = area.getCentre();
    const auto r = radiusOf (area) - 2.0f;
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillPath (disc (c, r + 1.2f));
    radialBand (g, c, r, r * 0.8f, body.darker (0.8f), body);
    knurl (g, c, r * 0.82f, r - 0.5f, 40, juce::Colours::black.withAlpha (0.5f), juce::Colours::white.withAlpha (0.18f));
    spunMetal (g, c, r * 0.76f, body.brighter (0.1f));
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawEllipse (Area (r * 1.52f, r * 1.52f).withCentre (c), 1.0f);
    g.drawEllipse (Area (r * 2.0f, r * 2.0f).withCentre (c), 1.0f);
    // The pointer runs from 0.2r to 0.7r, inside the spun top at 0.76r.
    pointer (g, c, r * 0.2f, r * 0.7f, 4.0f, pointerColour);
}

void jogWheel (Graphics& g, Area area)
{
    const auto c = area.getCentre();
    const auto r = radiusOf (area) - 2.0f;
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillPath (disc (c, r + 1.5f));

    // Rubber grip ring, brushed platter, a finger dimple as the position mark.
    radialBand (g, c, r, r * 0.82f, juce::Colour (0xff0e0f11), juce::Colour (0xff2b2d31));
    knurl (g, c, r * 0.84f, r - 1.0f, 90, juce::Colours::black.withAlpha (0.65f), juce::Colours::white.withAlpha (0.08f));
    spunMetal (g, c, r * 0.8f, juce::Colour (0xff9fa5ad));
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (Area (r * 1.6f, r * 1.6f).withCentre (c), 1.4f);
    g.drawEllipse (Area (r * 2.0f, r * 2.0f).withCentre (c), 1.2f);

    g.setColour (juce::Colour (0xff3c4046));
    // The hub disc has a radius of 0.19r.
    g.fillEllipse (Area (r * 0.38f, r * 0.38f).withCentre (c));
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    g.drawEllipse (Area (r * 0.38f, r * 0.38f).withCentre (c), 1.0f);

    // The dimple is the jog wheel's position mark. It sits 0.6r above the centre, within the
    // platter at 0.8r.
    const auto dimple = c.translated (0.0f, -r * 0.6f);
    radialFill (g, dimple, r * 0.13f, juce::Colour (0xff5a5f66), juce::Colour (0xffc8ccd2), dimple);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (Area (r * 0.26f, r * 0.26f).withCentre (dimple), 1.0f);
    g.setColour (accent::cyan);
    g.fillEllipse (Area (5.0f, 5.0f).withCentre (dimple));
}

void pedalKnob (Graphics& g, Area area)
{
    const auto c = area.getCentre();
    const auto r = radiusOf (area) - 2.0f;
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillPath (disc (c, r + 1.5f));
    radialBand (g, c, r, r * 0.78f, juce::Colour (0xff0b0b0c), juce::Colour (0xff2a2b2e));
    knurl (g, c, r * 0.8f, r - 0.5f, 36, juce::Colours::black.withAlpha (0.7f), juce::Colours::white.withAlpha (0.1f));
    radialFill (g, c, r * 0.76f, juce::Colour (0xff303236), juce::Colour (0xff121315), c);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawEllipse (Area (r * 1.52f, r * 1.52f).withCentre (c), 1.2f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.drawEllipse (Area (r * 2.0f, r * 2.0f).withCentre (c), 1.0f);
    // The widest pointer of the set starts near the centre at 0.1r and stops at 0.72r, inside the
    // inner fill at 0.76r.
    pointer (g, c, r * 0.1f, r * 0.72f, 6.0f, juce::Colour (0xfff4f4f0));
}
} // namespace art::paint
