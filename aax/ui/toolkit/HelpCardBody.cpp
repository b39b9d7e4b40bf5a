#include "ui/toolkit/HelpModeOverlay.h"

// The card's body, which never scrolls: the lines that fit whole are drawn, the rest stays hidden,
// and the wheel goes to the editor beneath as for any component.

namespace kesui
{
void HelpModeOverlay::forgetCardScroll()
{
}

void HelpModeOverlay::paintCardBody (juce::Graphics& g, const juce::StringArray& lines, const juce::Font& font,
                                     juce::Rectangle<int> bodyArea, int lineHeight)
{
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (bodyArea);
    g.setColour (juce::Colours::white);
    g.setFont (font);

    for (int i = 0, y = bodyArea.getY(); i < lines.size(); ++i, y += lineHeight)
    {
        if (y + lineHeight > bodyArea.getBottom())
            break;

        if (lines[i].isNotEmpty())
            g.drawText (lines[i], bodyArea.getX(), y, bodyArea.getWidth(), lineHeight, juce::Justification::topLeft,
                        true);
    }
}
} // namespace kesui
