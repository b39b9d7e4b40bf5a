/*
 * Implements the shared drawing primitives. Each one sets the colour or gradient itself and then
 * fills or strokes, so callers need not restore the colour between calls. innerShadow saves and
 * restores the graphics state around its clip. label is the single text path, and engraved and the
 * painters build on it. polar is the only angle-to-point conversion, which the ring-shaped
 * primitives such as scale and knurl share.
 */
#include "Draw.h"

namespace art::draw
{
Colour mix (Colour a, Colour b, float amountOfB)
{
    // The amount is clamped to 0..1, so out-of-range values give pure a or pure b.
    return a.interpolatedWith (b, juce::jlimit (0.0f, 1.0f, amountOfB));
}

void verticalGradient (Graphics& g, Rectangle<float> area, Colour top, Colour bottom)
{
    // Both gradient points share x = 0, which makes the gradient purely vertical, running from the
    // area's top to its bottom.
    g.setGradientFill (juce::ColourGradient (top, 0.0f, area.getY(), bottom, 0.0f, area.getBottom(), false));
    g.fillRect (area);
}

void verticalGradient (Graphics& g, const juce::Path& shape, Rectangle<float> span, Colour top, Colour bottom)
{
    // The gradient spans `span` rather than the shape's bounds, so several shapes filled with one
    // span share a single continuous gradient.
    g.setGradientFill (juce::ColourGradient (top, 0.0f, span.getY(), bottom, 0.0f, span.getBottom(), false));
    g.fillPath (shape);
}

void radialFill (Graphics& g, Point<float> centre, float radius, Colour inner, Colour outer, Point<float> focus)
{
    // The radial gradient is centred on `focus`. It reaches `outer` at the distance from `focus`
    // to the rim point right of `centre`, so an off-centre focus shifts where the highlight sits.
    g.setGradientFill (juce::ColourGradient (inner, focus, outer, centre + Point<float> (radius, 0.0f), true));
    g.fillEllipse (Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
}

void glow (Graphics& g, Point<float> centre, float radius, Colour colour)
{
    juce::ColourGradient gradient (colour, centre, colour.withAlpha (0.0f), centre + Point<float> (radius, 0.0f), true);
    // The middle stop at 35 % holds 55 % of the alpha, which keeps a brighter core before the fade
    // to transparent at the radius.
    gradient.addColour (0.35, colour.withMultipliedAlpha (0.55f));
    g.setGradientFill (gradient);
    g.fillEllipse (Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
}

void dropShadow (Graphics& g, const juce::Path& shape, Colour colour, int radius, Point<int> offset)
{
    juce::DropShadow (colour, radius, offset).drawForPath (g, shape);
}

void innerShadow (Graphics& g, const juce::Path& shape, Colour colour, float depth)
{
    const juce::Graphics::ScopedSaveState save (g);
    // The clip keeps everything inside the shape, so only the part of the shadow that falls inward
    // shows.
    g.reduceClipRegion (shape);
    const auto bounds = shape.getBounds();
    juce::Path outside;
    outside.addRectangle (bounds.expanded (depth * 4.0f));
    outside.addPath (shape);
    // With even-odd winding, the large rectangle with the shape inside it becomes a frame with a
    // hole. Its shadow spills over the shape's inner edges. For depth 4 the blur is 8 and the
    // offset 2 down, so the top edge shows the heaviest shadow.
    outside.setUsingNonZeroWinding (false);
    juce::DropShadow (colour, juce::roundToInt (depth * 2.0f), { 0, juce::roundToInt (depth * 0.6f) }).drawForPath (g, outside);
}

void bezel (Graphics& g, Point<float> centre, float outerRadius, float innerRadius, Colour base)
{
    const auto outer = Rectangle<float> (outerRadius * 2.0f, outerRadius * 2.0f).withCentre (centre);
    juce::ColourGradient metal (base.brighter (0.9f), outer.getTopLeft(), base.darker (0.8f), outer.getBottomRight(), false);
    metal.addColour (0.5, base);
    g.setGradientFill (metal);
    juce::Path ring;
    ring.addEllipse (outer);
    ring.addEllipse (Rectangle<float> (innerRadius * 2.0f, innerRadius * 2.0f).withCentre (centre));
    // Even-odd winding cuts the inner ellipse out of the outer one, leaving only the ring to fill.
    ring.setUsingNonZeroWinding (false);
    g.fillPath (ring);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawEllipse (outer.reduced (0.3f), 0.6f);
}

void knurl (Graphics& g, Point<float> centre, float innerRadius, float outerRadius, int count, Colour dark, Colour light)
{
    // Each rib is 42 % of the spacing between ribs, measured at the inner radius. For r 20 and 24
    // ribs that is 2 * pi * 20 / 24 * 0.42, about 2.2.
    const auto width = juce::MathConstants<float>::twoPi * innerRadius / (float) count * 0.42f;

    for (int i = 0; i < count; ++i)
    {
        const auto degrees = 360.0f * (float) i / (float) count;
        g.setColour (dark);
        g.drawLine (juce::Line<float> (polar (centre, innerRadius, degrees), polar (centre, outerRadius, degrees)), width);
        g.setColour (light);
        // Light ribs sit halfway between the dark ones and are 45 % as wide.
        const auto offset = degrees + 360.0f / (float) count * 0.5f;
        g.drawLine (juce::Line<float> (polar (centre, innerRadius, offset), polar (centre, outerRadius, offset)), width * 0.45f);
    }
}

void spunMetal (Graphics& g, Point<float> centre, float radius, Colour base)
{
    radialFill (g, centre, radius, base.brighter (0.25f), base.darker (0.15f), centre);

    // Rings start at radius 1.5 and repeat every 1.3 units. The sine of the radius alternates
    // light and dark bands, with alpha between 0.05 and 0.09.
    for (float r = 1.5f; r < radius; r += 1.3f)
    {
        const auto phase = std::sin (r * 1.7f) * 0.5f + 0.5f;
        g.setColour ((phase > 0.5f ? juce::Colours::white : juce::Colours::black).withAlpha (0.05f + 0.04f * phase));
        g.drawEllipse (Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre), 0.55f);
    }
}

void well (Graphics& g, Rectangle<float> area, float corner, const Palette& palette)
{
    juce::Path shape;
    shape.addRoundedRectangle (area, corner);
    g.setColour (palette.wellFill);
    g.fillPath (shape);
    innerShadow (g, shape, juce::Colours::black.withAlpha (0.55f), 2.5f);
    g.setColour (palette.highlight.withAlpha (0.35f));
    // The highlight is pushed 0.6 down and grown 0.8, so it shows mainly as a bright lower rim.
    g.drawRoundedRectangle (area.expanded (0.8f).translated (0.0f, 0.6f), corner + 0.8f, 0.8f);
    g.setColour (palette.outline);
    g.drawRoundedRectangle (area, corner, 0.9f);
}

void lcdWindow (Graphics& g, Rectangle<float> area, const Palette& palette, float corner)
{
    juce::Path frame;
    // The dark frame is 3 units wider than the glass, with the corner grown to match.
    frame.addRoundedRectangle (area.expanded (3.0f), corner + 2.0f);
    g.setColour (juce::Colour (0xff121314));
    g.fillPath (frame);
    g.setColour (palette.highlight.withAlpha (0.3f));
    g.drawRoundedRectangle (area.expanded (3.5f).translated (0.0f, 0.5f), corner + 2.5f, 0.8f);

    juce::Path glass;
    glass.addRoundedRectangle (area, corner);
    juce::ColourGradient light (palette.lcdGlass.brighter (0.12f), area.getCentreX(), area.getY(),
                                palette.lcdGlass.darker (0.18f), area.getCentreX(), area.getBottom(), false);
    g.setGradientFill (light);
    g.fillPath (glass);
    innerShadow (g, glass, juce::Colours::black.withAlpha (0.6f), 2.0f);

    // A faint sheen across the upper half of the glass.
    juce::Path sheen;
    // The sheen is 2 units inside the glass and covers 42 % of its height, from the top.
    sheen.addRoundedRectangle (area.reduced (2.0f).withHeight (area.getHeight() * 0.42f), corner * 0.7f);
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.fillPath (sheen);
    g.setColour (palette.lcdEdge);
    g.drawRoundedRectangle (area, corner, 0.8f);
}

void label (Graphics& g, const juce::Font& font, const juce::String& text, Rectangle<float> area, Colour colour,
            juce::Justification justification, float tracking)
{
    g.setColour (colour);
    g.setFont (font.withExtraKerningFactor (tracking));
    // The text is fitted on one line in the smallest integer rectangle containing the area, and
    // may be squeezed to 85 % width to fit.
    g.drawFittedText (text, area.getSmallestIntegerContainer(), justification, 1, 0.85f);
}

void engraved (Graphics& g, const juce::Font& font, const juce::String& text, Rectangle<float> area, Colour colour,
               Colour highlight, juce::Justification justification, float tracking)
{
    // The highlight copy is drawn 0.8 lower first, so the main text covers it and only its lower
    // edge shows.
    label (g, font, text, area.translated (0.0f, 0.8f), highlight, justification, tracking);
    label (g, font, text, area, colour, justification, tracking);
}

void scale (Graphics& g, Point<float> centre, float innerRadius, float outerRadius, float sweepDegrees, int ticks,
            Colour colour, float thickness)
{
    g.setColour (colour);

    for (int i = 0; i < ticks; ++i)
    {
        // t runs 0 to 1 over the ticks. With 11 ticks and a 150-degree sweep, the ticks fall every
        // 30 degrees from -150 to +150, and ticks 0, 5 and 10 are major.
        const auto t = (float) i / (float) (ticks - 1);
        const auto degrees = -sweepDegrees + 2.0f * sweepDegrees * t;
        const bool major = i == 0 || i == ticks - 1 || i == ticks / 2;
        // Minor ticks start 40 % of the way out from the inner radius, so they are shorter. Major
        // ticks are also 1.5 times as thick.
        const auto inner = major ? innerRadius : innerRadius + (outerRadius - innerRadius) * 0.4f;
        g.drawLine (juce::Line<float> (polar (centre, inner, degrees), polar (centre, outerRadius, degrees)),
                    major ? thickness * 1.5f : thickness);
    }
}

void stitching (Graphics& g, Rectangle<float> area, float corner, Colour colour)
{
    juce::Path outline;
    outline.addRoundedRectangle (area, corner);
    stitching (g, outline, colour);
}

void stitching (Graphics& g, const juce::Path& outline, Colour colour)
{
    juce::Path dashed;
    const float dashes[] = { 5.0f, 3.5f };
    // Dashes are 5 on and 3.5 off, stroked 1.4 wide and turned into a path so they can be filled
    // twice.
    juce::PathStrokeType (1.4f).createDashedStroke (dashed, outline, dashes, 2);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // A dark copy 1 unit lower is filled first and shows as the thread's shadow.
    g.fillPath (dashed, juce::AffineTransform::translation (0.0f, 1.0f));
    g.setColour (colour);
    g.fillPath (dashed);
}

Point<float> polar (Point<float> centre, float radius, float degrees)
{
    const auto radians = juce::degreesToRadians (degrees);
    // Angles run clockwise from twelve o'clock, so x uses sine and y subtracts cosine, because
    // screen y grows downward. For example, 90 degrees gives (cx + r, cy).
    return { centre.x + radius * std::sin (radians), centre.y - radius * std::cos (radians) };
}
} // namespace art::draw
