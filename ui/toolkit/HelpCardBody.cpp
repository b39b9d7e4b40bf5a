#include "ui/toolkit/HelpModeOverlay.h"

#include <cmath>

// The card's body and its scrolling. The AAX build swaps this file: its card never scrolls.

namespace kesui
{
void HelpModeOverlay::forgetCardScroll()
{
    cardScroll = 0;
    cardMaxScroll = 0;
}

void HelpModeOverlay::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Not passed on to the parent even when unused: the editor beneath must not scroll while
    // help mode covers it.
    if (! active || openId.isEmpty() || ! cardBounds.contains (e.getPosition()) || cardMaxScroll <= 0)
        return;

    const int step = juce::roundToInt (-wheel.deltaY * 96.0f);

    if (step == 0)
        return;

    const int newScroll = juce::jlimit (0, cardMaxScroll, cardScroll + step);

    if (newScroll != cardScroll)
    {
        cardScroll = newScroll;
        repaint (cardBounds);
    }
}

void HelpModeOverlay::paintCardBody (juce::Graphics& g, const juce::StringArray& lines, const juce::Font& font,
                                     juce::Rectangle<int> bodyArea, int lineHeight)
{
    const int bodyHeight = lines.size() * lineHeight;
    const int visibleHeight = bodyArea.getHeight();

    // A resize may have left the offset beyond the new end of the text.
    cardMaxScroll = juce::jmax (bodyHeight - visibleHeight, 0);
    cardScroll = juce::jlimit (0, cardMaxScroll, cardScroll);

    const bool scrolls = cardMaxScroll > 0;
    const int lineWidth = scrolls ? bodyArea.getWidth() - 12 : bodyArea.getWidth();   // room for the scroll bar

    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (bodyArea);
        g.setColour (juce::Colours::white);
        g.setFont (font);

        for (int i = 0; i < lines.size(); ++i)
        {
            const int y = bodyArea.getY() - cardScroll + i * lineHeight;

            if (y + lineHeight >= bodyArea.getY() && y < bodyArea.getBottom() && lines[i].isNotEmpty())
                g.drawText (lines[i], bodyArea.getX(), y, lineWidth, lineHeight, juce::Justification::topLeft, true);
        }
    }

    if (! scrolls)
        return;

    const int barX = bodyArea.getRight() - 7;
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
    g.fillRoundedRectangle ((float) barX, (float) bodyArea.getY(), 4.0f, (float) visibleHeight, 2.0f);

    const int thumbHeight = juce::jmax (18, (int) std::lround ((double) visibleHeight * visibleHeight / bodyHeight));
    const int thumbY = bodyArea.getY()
                       + (int) std::lround ((double) (visibleHeight - thumbHeight) * cardScroll / cardMaxScroll);

    g.setColour (juce::Colour (0xfff7c419u).withAlpha ((juce::uint8) 0xd9));
    g.fillRoundedRectangle ((float) barX, (float) thumbY, 4.0f, (float) thumbHeight, 2.0f);
}
} // namespace kesui
