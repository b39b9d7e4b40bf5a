/*
 * Paints the generated panel backgrounds. ground lays the base finish, plates the raised sections,
 * outlines the wells, seats and scales that controls stand in, and captions the lettering.
 * Controls and captions arrive as spans of design rectangles, and repeat builds evenly spaced rows
 * of controls. A knob's scale is drawn knowing every other control in the same list, so ticks that
 * would run under a neighbour are dropped.
 */
#include "PanelKit.h"
#include "PanelCaptions.h"

namespace art::panel
{
using namespace art::draw;
using juce::Point;
using Area = juce::Rectangle<float>;

namespace
{
// True if p falls within 2 of any control other than self. Self is told apart by address, so it
// must be an element of all; a copy would match its own bounds and hide its own inner ticks.
bool hitsOtherControl (Point<float> p, const Control& self, std::span<const Control> all)
{
    for (const auto& other : all)
        if (&other != &self && other.bounds().expanded (2.0f).contains (p))
            return true;

    return false;
}

/** A knob scale whose ticks step aside wherever another control sits. */
void scaleAround (juce::Graphics& g, const Control& self, std::span<const Control> all, float innerRadius, float outerRadius,
                  float sweep, int ticks, Colour colour)
{
    const auto c = self.bounds().getCentre();

    for (int i = 0; i < ticks; ++i)
    {
        // Ticks spread evenly from -sweep to +sweep degrees, which needs at least two ticks. With
        // 11 ticks over 150 the step is 30: -150, -120, and so on up to 150.
        const auto t = (float) i / (float) (ticks - 1);
        const auto degrees = -sweep + 2.0f * sweep * t;
        // The two ends and the middle are major ticks: for 11 ticks these are i 0, 5 and 10, at
        // -150, 0 and 150; for 13 ticks over 135 they are at -135, 0 and 135.
        const bool major = i == 0 || i == ticks - 1 || i == ticks / 2;
        // Minor ticks start 45 percent of the way from the inner to the outer radius, so they are
        // shorter than major ones.
        const auto from = polar (c, major ? innerRadius : innerRadius + (outerRadius - innerRadius) * 0.45f, degrees);
        const auto to = polar (c, outerRadius, degrees);

        // A tick whose end touches a neighbour is skipped whole, not clipped.
        if (hitsOtherControl (to, self, all) || hitsOtherControl (from, self, all))
            continue;

        g.setColour (colour);
        g.drawLine (juce::Line<float> (from, to), major ? 2.0f : 1.2f);
    }
}

void seat (juce::Graphics& g, Point<float> c, float radius, const Palette& palette)
{
    // The shadowed circle a knob stands in.
    juce::Path hole;
    hole.addEllipse (Area (radius * 2.0f, radius * 2.0f).withCentre (c));
    g.setColour (palette.wellFill.withAlpha (0.55f));
    g.fillPath (hole);
    innerShadow (g, hole, juce::Colours::black.withAlpha (0.5f), 3.0f);
    g.setColour (palette.highlight.withAlpha (0.4f));
    // A slightly larger highlight ring shifted 0.7 down shows just outside the dark outline drawn
    // next.
    g.drawEllipse (Area (radius * 2.0f + 2.0f, radius * 2.0f + 2.0f).withCentre (c.translated (0.0f, 0.7f)), 0.9f);
    g.setColour (palette.outline);
    g.drawEllipse (Area (radius * 2.0f, radius * 2.0f).withCentre (c), 1.0f);
}

// Sizes each backing from half the shorter side, so a box that is not square still gets a round
// seat fitting inside it.
void drawOutline (juce::Graphics& g, const Control& control, std::span<const Control> all, const Palette& palette)
{
    const auto r = control.bounds();
    const auto c = r.getCentre();
    const auto half = juce::jmin (r.getWidth(), r.getHeight()) * 0.5f;

    switch (control.outline)
    {
        // For a 158 box, half is 79: the seat has radius 80 and the ticks run from 83 to 88,
        // outside the knob.
        case Outline::ringKnob:
            seat (g, c, half + 1.0f, palette);
            scaleAround (g, control, all, half + 4.0f, half + 9.0f, 150.0f, 11, palette.tick);
            break;
        // The seat is at 66 percent of half and the scale at 70 percent, inside the control's own
        // box. This is why hitsOtherControl must exclude the control itself.
        case Outline::innerKnob:
            seat (g, c, half * 0.66f, palette);
            scaleAround (g, control, all, half * 0.7f, half * 0.7f + 6.0f, 150.0f, 11, palette.tick);
            break;
        case Outline::gainKnob:
            seat (g, c, half + 0.5f, palette);
            scaleAround (g, control, all, half + 4.0f, half + 10.0f, 135.0f, 13, palette.tick);
            break;
        case Outline::smallKnob:
            seat (g, c, half + 1.5f, palette);
            scaleAround (g, control, all, half + 3.5f, half + 6.5f, 150.0f, 7, palette.tick.withAlpha (0.8f));
            break;
        case Outline::led:
        {
            // The socket is 72 percent of half, so a 32 box gives a socket about 23 wide.
            const auto socket = half * 0.72f;
            g.setColour (palette.wellFill.withAlpha (0.6f));
            g.fillEllipse (Area (socket * 2.0f, socket * 2.0f).withCentre (c));
            g.setColour (palette.outline.withAlpha (0.8f));
            g.drawEllipse (Area (socket * 2.0f, socket * 2.0f).withCentre (c), 0.8f);
            break;
        }
        case Outline::button:
        case Outline::selector:
        case Outline::pad:
            well (g, r.reduced (1.0f), control.outline == Outline::pad ? 9.0f : 6.0f, palette);
            break;
        case Outline::roundButton:
            seat (g, c, half, palette);
            break;
        case Outline::display:
            lcdWindow (g, r, palette);
            break;
        case Outline::meterSlot:
            well (g, r, 3.0f, palette);
            break;
        case Outline::fader:
        {
            // The fader gets a narrow slot 8 wide down its full height, with a darker groove inset
            // 2.5 by 3.
            const auto slot = Area (8.0f, r.getHeight()).withCentre (c);
            well (g, slot, 4.0f, palette);
            g.setColour (juce::Colours::black.withAlpha (0.8f));
            g.fillRoundedRectangle (slot.reduced (2.5f, 3.0f), 2.0f);
            break;
        }
    }
}
} // namespace

// Gradient, theme texture and vignette are drawn in that order, so the vignette darkens the
// texture too.
void ground (juce::Graphics& g, Area area, const Palette& palette, Theme theme)
{
    verticalGradient (g, area, palette.panelTop, palette.panelBottom);

    if (theme == Theme::orangeDenim)
    {
        // Twill: fine diagonal threads, light and dark, over the blue.
        const juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (area.toNearestInt());
        // Threads rise at 45 degrees across the area's height. Starting one height left of the
        // area makes the first thread end at the top-left corner, and the clip trims the overshoot
        // on the right.
        for (float x = area.getX() - area.getHeight(); x < area.getRight(); x += 3.0f)
        {
            // For x 10, 3.7 leaves 0.7, which gives a light thread at alpha 0.049.
            const auto shade = std::fmod (x * 0.37f, 1.0f);
            g.setColour ((shade > 0.5f ? juce::Colours::white : juce::Colours::black).withAlpha (0.035f + 0.02f * shade));
            g.drawLine (x, area.getBottom(), x + area.getHeight(), area.getY(), 1.1f);
        }
    }
    else
    {
        // A faint horizontal brush.
        for (float y = area.getY(); y < area.getBottom(); y += 2.0f)
        {
            // The sine of y times a large factor scatters shade between 0 and 1 from line to line
            // without a random source, so the brush comes out the same on every render.
            const auto shade = std::sin (y * 12.9898f) * 0.5f + 0.5f;
            g.setColour ((shade > 0.5f ? juce::Colours::white : juce::Colours::black).withAlpha (0.012f + 0.012f * shade));
            g.drawHorizontalLine (juce::roundToInt (y), area.getX(), area.getRight());
        }
    }

    // Vignette towards the edges.
    juce::ColourGradient vignette (juce::Colours::transparentBlack, area.getCentre(), juce::Colours::black.withAlpha (0.18f),
                                   area.getTopLeft(), true);
    // The gradient reaches full strength at the distance from the centre to the top-left corner,
    // so only the corners get the full 0.18 black.
    g.setGradientFill (vignette);
    g.fillRect (area);
}

// Plates are drawn in list order, so later plates overlap earlier ones; stitching is inset 5 and
// drawn only when the palette asks for it.
void plates (juce::Graphics& g, std::span<const Plate> list, const Palette& palette)
{
    for (const auto& plate : list)
    {
        const Area r { plate.x, plate.y, plate.w, plate.h };
        juce::Path shape;
        shape.addRoundedRectangle (r, 8.0f);
        dropShadow (g, shape, juce::Colours::black.withAlpha (0.25f), 6, { 0, 2 });
        verticalGradient (g, shape, r, palette.sectionFill.brighter (0.04f), palette.sectionFill.darker (0.06f));
        g.setColour (palette.highlight.withAlpha (0.35f));
        g.drawRoundedRectangle (r.reduced (1.0f), 7.0f, 0.8f);
        g.setColour (palette.sectionEdge);
        g.strokePath (shape, juce::PathStrokeType (1.0f));

        if (palette.stitched)
            stitching (g, r.reduced (5.0f), 5.0f, palette.stitch);
    }
}

// Each control gets the whole list so its scale can avoid every other control.
void outlines (juce::Graphics& g, std::span<const Control> list, const Palette& palette)
{
    for (const auto& control : list)
        drawOutline (g, control, list, palette);
}

// Letters each caption in captionFont's font, the one captionInk measures with, and passes its
// tracking on separately. Headers and small captions are engraved, tiny ones drawn flat; a style
// outside these three draws nothing.
void captions (juce::Graphics& g, std::span<const Text> list, const Palette& palette, const ArtFonts& fonts)
{
    for (const auto& text : list)
    {
        const Area r { text.x, text.y, text.w, text.h };
        const auto words = juce::String::fromUTF8 (text.text);
        const auto font = captionFont (text, fonts);
        const auto tracking = font.getExtraKerningFactor();

        switch (text.style)
        {
            case Caption::header:
                engraved (g, font, words, r, palette.label, palette.highlight.withAlpha (0.35f), text.justification,
                          tracking);
                break;
            case Caption::small:
                engraved (g, font, words, r, palette.labelDim, palette.highlight.withAlpha (0.25f), text.justification,
                          tracking);
                break;
            case Caption::tiny:
                label (g, font, words, r, palette.labelDim, text.justification, tracking);
                break;
        }
    }
}

// Appends count controls, the first at first's own position and each next one dx and dy further
// on; a count of 0 or less appends nothing. For x 100, dx 39 and count 3 this gives 100, 139 and
// 178. Only the outline and box are carried over.
void repeat (std::vector<Control>& into, Control first, int count, float dx, float dy)
{
    for (int i = 0; i < count; ++i)
        into.push_back ({ first.outline, first.x + dx * (float) i, first.y + dy * (float) i, first.w, first.h });
}
} // namespace art::panel
