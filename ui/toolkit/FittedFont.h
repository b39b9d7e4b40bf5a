#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <span>

namespace kesui
{
/** The font at the largest height, up to its own, at which each of the texts fits the area's width
    and the font the area's height. A read-out fitted to its longest texts keeps one size whatever
    it shows, and never needs squeezing. */
juce::Font fitFontToArea (const juce::Font& font, std::span<const char* const> texts, juce::Rectangle<int> area);

/** Gives a label the font fitted, inside its border, to its longest texts. */
void fitLabelFont (juce::Label& label, const juce::Font& designFont, std::span<const char* const> longestTexts);

/** An LCD read-out: its text keeps off the sides of the glass by a tenth of the box's height (and
    off the plate's bezel, this fraction of the box's width, where the box holds a plate image),
    and its font is fitted to its longest texts inside that. Call it once the label has its size;
    the label's top and bottom border stay as they are. */
void fitLcdLabel (juce::Label& label, const juce::Font& designFont, std::span<const char* const> longestTexts,
                  float bezelFraction = 0.0f);
} // namespace kesui
