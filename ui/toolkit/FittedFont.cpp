/*
 * Shrinks a font until the widest of several texts fits in an area, and applies it to labels,
 * measuring within their bounds less their border. The height first drops to the area's height,
 * then scales by width in one step, then trims in small steps. fitLcdLabel widens the side borders
 * for a bezel before fitting.
 */
#include "ui/toolkit/FittedFont.h"

#include <algorithm>

namespace kesui
{
juce::Font fitFontToArea (const juce::Font& font, std::span<const char* const> texts, juce::Rectangle<int> area)
{
    const auto widest = [&texts] (const juce::Font& f)
    {
        float width = 0.0f;

        for (const auto* text : texts)
            width = std::max (width, juce::GlyphArrangement::getStringWidth (f, text));

        return width;
    };

    // An empty area counts as 1 pixel, so the height stays positive.
    const auto available = (float) std::max (area.getWidth(), 1);
    auto height = std::min (font.getHeight(), (float) std::max (area.getHeight(), 1));
    auto fitted = font.withHeight (height);

    // Widths follow the height nearly in proportion; hinting and rounding may leave a little over,
    // which the next few steps take off.
    if (const auto width = widest (fitted); width > available)
        fitted = font.withHeight (height *= available / width);

    // At most 20 steps of 3 percent, stopping at 1 pixel: a 12-pixel font still over becomes
    // 11.64.
    for (int step = 0; step < 20 && widest (fitted) > available && height > 1.0f; ++step)
        fitted = font.withHeight (height *= 0.97f);

    return fitted;
}

void fitLabelFont (juce::Label& label, const juce::Font& designFont, std::span<const char* const> longestTexts)
{
    label.setFont (
        fitFontToArea (designFont, longestTexts, label.getBorderSize().subtractedFrom (label.getLocalBounds())));
}

void fitLcdLabel (juce::Label& label, const juce::Font& designFont, std::span<const char* const> longestTexts,
                  float bezelFraction)
{
    const auto border = label.getBorderSize();
    // 100 x 20 pixels with fraction 0.05 gives 5 + 2 = 7 pixels on each side; top and bottom are
    // kept.
    const auto side = juce::roundToInt (bezelFraction * (float) label.getWidth() + 0.1f * (float) label.getHeight());
    label.setBorderSize ({ border.getTop(), side, border.getBottom(), side });
    fitLabelFont (label, designFont, longestTexts);
}
} // namespace kesui
