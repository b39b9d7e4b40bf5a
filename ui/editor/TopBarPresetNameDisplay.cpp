/*
 * Draws the preset name and runs its hover marquee. setName resets the scroll, and resized
 * rebuilds the font from the height. paint chooses centred, clipped or scrolling text depending on
 * whether the name fits and whether the mouse is over it. The timer is started on mouseEnter and
 * stopped on mouseExit, and it advances the scroll offset.
 */
#include "ui/editor/TopBar.h"

#include "ui/toolkit/EmbeddedTypefaces.h"

#include <cmath>

namespace kesui
{
namespace
{
    constexpr int maxCopiesDrawn = 4;
    // A name fits when it leaves this many pixels of the display free.
    constexpr float fitMargin = 4.0f;
} // namespace

TopBar::PresetNameDisplay::PresetNameDisplay() = default;

TopBar::PresetNameDisplay::~PresetNameDisplay()
{
    stopTimer();
}

void TopBar::PresetNameDisplay::setName (const juce::String& name)
{
    juce::Component::setName (name);
    displayName = name;
    // Restarting at offset 0 makes a new name appear from its start, even while the marquee is
    // running.
    scrollText = name + "  ";
    scrollOffset = 0.0f;
    layoutText();
    repaint();
}

float TopBar::PresetNameDisplay::textWidth (const juce::String& text) const
{
    // Trailing spaces count: they are the marquee's gap, which a text layout's bounds leave out.
    return juce::GlyphArrangement::getStringWidth (displayFont, text);
}

bool TopBar::PresetNameDisplay::nameFits() const
{
    // For example, in a 200-pixel display a name fits if it is at most 196 pixels wide.
    return textWidth (displayName) <= (float) getWidth() - fitMargin;
}

void TopBar::PresetNameDisplay::layoutText()
{
    // The font height is 90% of the component height, at least 10: a 34-pixel display gets 30.6.
    const auto height = juce::jlimit (0.1f, 10000.0f, std::max (0.9f * (float) getHeight(), 10.0f));

    displayFont = makeArcadeFont (height);
}

void TopBar::PresetNameDisplay::resized()
{
    layoutText();
}

void TopBar::PresetNameDisplay::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const juce::Rectangle<float> area (0.0f, 0.0f, w, h);

    g.setColour (juce::Colour (0xff000000));
    g.setFont (displayFont);

    if (nameFits())
    {
        g.drawText (displayName, area, juce::Justification::centred, false);
        return;
    }

    const auto unitWidth = textWidth (scrollText);

    if (! hovered || unitWidth <= 1.0f)
    {
        g.drawText (displayName, area, juce::Justification::centredLeft, false);
        return;
    }

    // Centres the font's line box vertically and turns it into the baseline that
    // drawSingleLineText needs.
    const auto baseline = (int) std::round ((h - displayFont.getHeight()) * 0.5f + displayFont.getAscent());
    auto x = -scrollOffset;

    // Each copy starts one unit after the last, until a copy would start past the right edge or
    // maxCopiesDrawn copies are drawn.
    for (int copy = 0; copy < maxCopiesDrawn && x <= w; ++copy)
    {
        g.drawSingleLineText (scrollText, (int) std::round (x), baseline, juce::Justification::left);
        x += unitWidth;
    }
}

void TopBar::PresetNameDisplay::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;

    if (! nameFits())
        startTimer (scrollIntervalMs);
}

void TopBar::PresetNameDisplay::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    stopTimer();
    scrollOffset = 0.0f;
    repaint();
}

void TopBar::PresetNameDisplay::timerCallback()
{
    const auto unitWidth = textWidth (scrollText);

    if (unitWidth <= 1.0f)
    {
        stopTimer();
        return;
    }

    scrollOffset += scrollStep;
    // Wrapping at one unit width is seamless, because the next copy then sits where the first one
    // started; an 80-pixel unit loops every 40 steps, which is one second at 25 ms.
    if (scrollOffset >= unitWidth)
        scrollOffset = 0.0f;

    repaint();
}

void TopBar::PresetNameDisplay::mouseUp (const juce::MouseEvent& e)
{
    // A press that turned into a drag opens nothing.
    if (e.mouseWasDraggedSinceMouseDown() || onClickAt == nullptr)
        return;

    onClickAt (e.getScreenPosition());
}
} // namespace kesui
