#pragma once

#include "ArtStyle.h"

/** Drawing primitives shared by the painters. Coordinates are the image's own pixels; the renderer
    draws at twice the size and filters down, so fractional coordinates are fine. Lighting comes
    from the top left on static art; anything that rotates is lit symmetrically so that it does
    not appear to turn its shadows with it. */
namespace art::draw
{
using juce::Colour;
using juce::Graphics;
using juce::Point;
using juce::Rectangle;

Colour mix (Colour a, Colour b, float amountOfB);

void verticalGradient (Graphics& g, Rectangle<float> area, Colour top, Colour bottom);
void verticalGradient (Graphics& g, const juce::Path& shape, Rectangle<float> span, Colour top, Colour bottom);
void radialFill (Graphics& g, Point<float> centre, float radius, Colour inner, Colour outer, Point<float> focus);

/** A soft light or shadow that fades out to nothing at the radius. */
void glow (Graphics& g, Point<float> centre, float radius, Colour colour);

void dropShadow (Graphics& g, const juce::Path& shape, Colour colour, int radius, Point<int> offset);
void innerShadow (Graphics& g, const juce::Path& shape, Colour colour, float depth);

/** A polished metal ring, lit from the top left. */
void bezel (Graphics& g, Point<float> centre, float outerRadius, float innerRadius, Colour base);

/** Grip ribs around a knob's rim, evenly spaced so the knob looks the same at every angle. */
void knurl (Graphics& g, Point<float> centre, float innerRadius, float outerRadius, int count, Colour dark, Colour light);

/** Fine concentric rings of a spun-metal face. */
void spunMetal (Graphics& g, Point<float> centre, float radius, Colour base);

/** A recessed rounded well with its rim catching the light. */
void well (Graphics& g, Rectangle<float> area, float corner, const Palette& palette);

/** A backlit display window: dark bezel, bright glass. Its text is drawn by the editor. */
void lcdWindow (Graphics& g, Rectangle<float> area, const Palette& palette, float corner = 4.0f);

/** Text with a little extra tracking, the way hardware panels are lettered. */
void label (Graphics& g, const juce::Font& font, const juce::String& text, Rectangle<float> area, Colour colour,
            juce::Justification justification = juce::Justification::centred, float tracking = 0.08f);

/** Text that sits on the panel like screen print: a faint highlight under it. */
void engraved (Graphics& g, const juce::Font& font, const juce::String& text, Rectangle<float> area, Colour colour,
               Colour highlight, juce::Justification justification = juce::Justification::centred, float tracking = 0.08f);

/** A knob scale: ticks from -sweep to +sweep degrees about the top, longer at the ends and centre. */
void scale (Graphics& g, Point<float> centre, float innerRadius, float outerRadius, float sweepDegrees, int ticks,
            Colour colour, float thickness);

/** Dashed stitching along a rounded rectangle. */
void stitching (Graphics& g, Rectangle<float> area, float corner, Colour colour);
void stitching (Graphics& g, const juce::Path& outline, Colour colour);

/** A point at a distance and an angle in degrees, clockwise from twelve o'clock. */
Point<float> polar (Point<float> centre, float radius, float degrees);
} // namespace art::draw
