/*
 * Computes the matrix panel's geometry once from the panel size, the scale and the counts, then
 * derives each rectangle from the grid origin and the cell. Pads sit on the grid, gain knobs above
 * the taps and left of the channels, and pitch knobs below and right. Each LED sits on its knob's
 * outer side, and the labels sit beyond the gain LEDs.
 */
#include "ui/toolkit/MatrixGridLayout.h"

namespace kesui
{

MatrixGridLayout MatrixGridLayout::compute (int width, int height, float scale, int channels, int taps)
{
    MatrixGridLayout l;
    l.numChannels = juce::jlimit (1, 16, channels);
    l.numTaps = juce::jlimit (1, 24, taps);
    // jmax keeps the cell at least one pixel wide and the gap non-negative at tiny or zero scales.
    l.cell = juce::jmax (1, juce::roundToInt (39.0f * scale));
    l.gap = juce::jmax (0, juce::roundToInt (13.0f * scale));

    // The grid is centred in the panel less a 16-pixel border, with one cell and one gap of room
    // on every side for the knobs.
    const int margin = l.cell + l.gap;
    // With width 1651, scale 1 and 8 taps, the cell is 39 and the margin 52, and (1619 - 416) / 2
    // = 601, so gridX = 669. A panel too small for the grid makes the bracket negative, which
    // moves the grid left.
    l.gridX = margin + 16 + (juce::jmax (0, width - 32) - (l.numTaps * l.cell + 2 * margin)) / 2;
    l.gridY = margin + 16 + (juce::jmax (0, height - 32) - (l.numChannels * l.cell + 2 * margin)) / 2;

    // Every size derives from the rounded cell: scale 0.6 gives a cell of 23, a knob of 23, an LED
    // of 12 and a knob gap of 7. Because 39 * k comes back to the cell, a knob is one cell wide.
    const float k = (float) l.cell / 39.0f;
    l.knobSize = juce::roundToInt (39.0f * k);
    l.ledSize = juce::roundToInt (20.0f * k);
    l.knobGap = juce::roundToInt (12.0f * k);
    l.tapDisplaySize = juce::roundToInt (35.0f * k);
    l.nametagWidth = juce::roundToInt (82.0f * k);
    l.nametagHeight = juce::roundToInt (36.0f * k);
    return l;
}

juce::Rectangle<int> MatrixGridLayout::pad (int tap, int channel) const
{
    // No index is range-checked: tap picks the column and channel picks the row.
    return { gridX + tap * cell, gridY + channel * cell, cell, cell };
}

juce::Rectangle<int> MatrixGridLayout::tapGainKnob (int tap) const
{
    return { gridX + tap * cell + (cell - knobSize) / 2, gridY - knobGap - knobSize, knobSize, knobSize };
}

juce::Rectangle<int> MatrixGridLayout::tapGainLed (int tap) const
{
    const auto knob = tapGainKnob (tap);
    // Each LED is placed against its knob's outer edge and centred across it.
    return { knob.getX() + (knobSize - ledSize) / 2, knob.getY() - ledSize, ledSize, ledSize };
}

juce::Rectangle<int> MatrixGridLayout::tapPitchKnob (int tap) const
{
    return { gridX + tap * cell + (cell - knobSize) / 2, gridY + numChannels * cell + knobGap, knobSize, knobSize };
}

juce::Rectangle<int> MatrixGridLayout::tapPitchLed (int tap) const
{
    const auto knob = tapPitchKnob (tap);
    return { knob.getX() + (knobSize - ledSize) / 2, knob.getBottom(), ledSize, ledSize };
}

juce::Rectangle<int> MatrixGridLayout::channelGainKnob (int channel) const
{
    return { gridX - knobGap - knobSize, gridY + channel * cell + (cell - knobSize) / 2, knobSize, knobSize };
}

juce::Rectangle<int> MatrixGridLayout::channelGainLed (int channel) const
{
    const auto knob = channelGainKnob (channel);
    return { knob.getX() - ledSize, knob.getY() + (knobSize - ledSize) / 2, ledSize, ledSize };
}

juce::Rectangle<int> MatrixGridLayout::channelPitchKnob (int channel) const
{
    return { gridX + numTaps * cell + knobGap, gridY + channel * cell + (cell - knobSize) / 2, knobSize, knobSize };
}

juce::Rectangle<int> MatrixGridLayout::channelPitchLed (int channel) const
{
    const auto knob = channelPitchKnob (channel);
    return { knob.getRight(), knob.getY() + (knobSize - ledSize) / 2, ledSize, ledSize };
}

juce::Rectangle<int> MatrixGridLayout::tapDisplay (int tap) const
{
    const auto led = tapGainLed (tap);
    return { led.getX() + led.getWidth() / 2 - tapDisplaySize / 2, led.getY() - tapDisplaySize,
             tapDisplaySize, tapDisplaySize };
}

juce::Rectangle<int> MatrixGridLayout::channelNametag (int channel) const
{
    const auto led = channelGainLed (channel);
    return { led.getX() - nametagWidth, led.getY() + led.getHeight() / 2 - nametagHeight / 2,
             nametagWidth, nametagHeight };
}

} // namespace kesui
