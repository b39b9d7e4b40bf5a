/*
 * Paints a filled circle in the on or off colour, with a thin dark outline.
 */
#include "ui/toolkit/LedDot.h"

namespace kesui
{
void LedDot::setOn (bool shouldBeLit)
{
    lit = shouldBeLit;
    repaint();
}

void LedDot::paint (juce::Graphics& g)
{
    // The circle is inset by a pixel so the outline stays inside the bounds, and jmax stops a tiny
    // component from giving a negative size.
    const juce::Rectangle<float> dot { 1.0f, 1.0f, (float) juce::jmax (getWidth() - 2, 0), (float) juce::jmax (getHeight() - 2, 0) };

    g.setColour (lit ? onColour : offColour);
    g.fillEllipse (dot);
    g.setColour (juce::Colour (0x8c000000u));
    g.drawEllipse (dot, 1.0f);
}
} // namespace kesui
