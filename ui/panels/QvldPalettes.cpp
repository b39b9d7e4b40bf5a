/*
 * Draws the two pop-up pickers and gives the channel-group colours and their label colours. Both
 * palettes share the dark rounded background and the cell fill, outline and label helpers. Each
 * palette's cellFor fixes every cell's rectangle for both paint and indexAt, so a hit always lands
 * on what is drawn. setSelected clamps the index and repaints only on a change. Groups beyond
 * groupCount are drawn dimmed and never hit.
 */
#include "ui/panels/QvldPalettes.h"
#include "ui/toolkit/EmbeddedTypefaces.h"

#include <cmath>

namespace kesui
{
namespace
{
    // Entry g - 1 holds group g's colour.
    constexpr juce::uint32 groupColours[16] = {
        0xffffffff, 0xffffff00, 0xff00bbf8, 0xffff0000, 0xff00ff24, 0xff480070, 0xffff00ae, 0xffff6c00,
        0xff0d00ff, 0xffffbd00, 0xffff89ff, 0xff00f9ff, 0xff6900ff, 0xffb4ff43, 0xffffcd64, 0xff00fb92,
    };

    // Used for the "NA" cell and for any group outside 1..16.
    const juce::Colour noGroupGrey { 0xff828282u };

    // Cells step 20 across and 34 down from a 6-pixel margin, leaving 4-pixel gaps: 6 + 20 x 8 +
    // 16 + 6 = 188 wide and 6 + 34 + 30 + 6 = 76 high.
    constexpr int groupsPerRow = 9;
    constexpr int cellMargin = 6;
    constexpr int groupCellWidth = 16, groupCellHeight = 30;
    constexpr int groupColumnStep = 20, groupRowStep = 34;
    // Four preset cells leave the same 4-pixel gaps: 6 + 32 x 3 + 28 + 6 = 136 wide and 6 + 30 + 6
    // = 42 high.
    constexpr int presetCellWidth = 28, presetCellHeight = 30, presetColumnStep = 32;

    constexpr float groupLabelHeight = 10.5f;
    constexpr float presetLabelHeight = 10.0f;

    // Fractions of full alpha, rounded as 0.22 -> 56, 0.35 -> 89, 0.95 -> 242.
    constexpr juce::uint8 dimmedCellAlpha = 56;
    constexpr juce::uint8 dimmedLabelAlpha = 89;
    constexpr juce::uint8 labelAlpha = 242;

    struct PresetCell
    {
        const char* label;
        juce::uint32 cell;
        // Black text for the light cells, white for the dark ones.
        bool blackLabel;
    };

    constexpr PresetCell presetCells[4] = {
        { "C", 0xff828282, false },
        { "LR", 0xffffffff, true },
        { "FB", 0xffffff00, true },
        { "DU", 0xff0d49ff, false },
    };

    void paintBackground (juce::Graphics& g, const juce::Component& palette)
    {
        const auto w = (float) palette.getWidth(), h = (float) palette.getHeight();
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0xe0));
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, 5.0f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x59));
        // The outline is inset half a pixel so its one-pixel line falls on whole pixels, and jmax
        // keeps its size from going negative on an empty palette.
        g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 5.0f, 1.0f);
    }

    /** The highlight of the selected cell, grown by a pixel, or the plain outline of any other. */
    void outlineCell (juce::Graphics& g, juce::Rectangle<float> cell, bool highlighted)
    {
        if (highlighted)
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xe6));
            g.drawRoundedRectangle (cell.expanded (1.0f), 2.5f, 1.4f);
        }
        else
        {
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x66));
            g.drawRoundedRectangle (cell, 2.0f, 1.0f);
        }
    }

    void fillCell (juce::Graphics& g, juce::Rectangle<float> cell, juce::Colour colour)
    {
        g.setColour (colour);
        g.fillRoundedRectangle (cell, 2.0f);
    }

    void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> cell, juce::Colour colour,
                    float height)
    {
        g.setColour (colour);
        g.setFont (makeArialFont (height, true));
        g.drawText (text, cell, juce::Justification::centred, false);
    }
} // namespace

juce::Colour groupPaletteColour (int group)
{
    if (group < 1 || group > 16)
        return noGroupGrey;

    return juce::Colour (groupColours[group - 1]);
}

juce::Colour groupPaletteLabelColour (int group)
{
    const auto colour = groupPaletteColour (group);
    const float r = colour.getFloatRed(), g = colour.getFloatGreen(), b = colour.getFloatBlue();
    // Weighted brightness above 0.62 gives black. Pure yellow (1, 1, 0) gives sqrt(0.932) = 0.965,
    // so black; pure red (1, 0, 0) gives sqrt(0.241) = 0.49, so white.
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b) > 0.62f ? juce::Colours::black
                                                                                : juce::Colours::white;
}

//==================================================================================================
juce::Rectangle<int> QvldCloudPaletteComponent::cellFor (int index)
{
    // "NA" takes the eighth place of the second row.
    const int position = index == 0 ? groupsPerRow + 7 : index - 1;
    // Group 12 is position 11: column 2, row 1, at x = 46, y = 40. "NA" is position 16: column 7,
    // row 1, at x = 146.
    return { cellMargin + groupColumnStep * (position % groupsPerRow),
             cellMargin + groupRowStep * (position / groupsPerRow), groupCellWidth, groupCellHeight };
}

void QvldCloudPaletteComponent::setSelected (int index)
{
    // -1 highlights nothing; 20 becomes 16.
    index = juce::jlimit (-1, 16, index);

    if (index != selectedIndex)
    {
        selectedIndex = index;
        repaint();
    }
}

int QvldCloudPaletteComponent::indexAt (juce::Point<int> point) const
{
    // A dimmed group is never returned, so a point on it gives -1 rather than its number.
    for (int group = 1; group <= 16; ++group)
        if (group <= groupCount && cellFor (group).contains (point))
            return group;

    return cellFor (0).contains (point) ? 0 : -1;
}

void QvldCloudPaletteComponent::paint (juce::Graphics& g)
{
    paintBackground (g, *this);

    for (int group = 1; group <= 16; ++group)
    {
        const auto cell = cellFor (group).toFloat();
        const bool selectable = group <= groupCount;
        const auto colour = groupPaletteColour (group);

        fillCell (g, cell, selectable ? colour : colour.withAlpha (dimmedCellAlpha));
        // A dimmed group is not outlined as selected even when selectedIndex names it.
        outlineCell (g, cell, selectable && group == selectedIndex);
        drawLabel (g, juce::String (group), cell,
                   groupPaletteLabelColour (group).withAlpha (selectable ? labelAlpha : dimmedLabelAlpha),
                   groupLabelHeight);
    }

    const auto na = cellFor (0).toFloat();
    // "NA" is always drawn at full strength; only the numbered groups dim.
    fillCell (g, na, noGroupGrey);
    outlineCell (g, na, selectedIndex == 0);
    drawLabel (g, "NA", na, juce::Colours::white.withAlpha (labelAlpha), groupLabelHeight);
}

//==================================================================================================
juce::Rectangle<int> QvldPresetPaletteComponent::cellFor (int preset)
{
    // Preset p starts at x = 6 + 32p, so preset 3 spans 102 to 130.
    return { cellMargin + presetColumnStep * preset, cellMargin, presetCellWidth, presetCellHeight };
}

void QvldPresetPaletteComponent::setSelected (int index)
{
    // 9 becomes 3 and -5 becomes -1.
    index = juce::jlimit (-1, 3, index);

    if (index != selectedIndex)
    {
        selectedIndex = index;
        repaint();
    }
}

int QvldPresetPaletteComponent::indexAt (juce::Point<int> point) const
{
    for (int preset = 0; preset < 4; ++preset)
        if (cellFor (preset).contains (point))
            return preset;

    return -1;
}

void QvldPresetPaletteComponent::paint (juce::Graphics& g)
{
    paintBackground (g, *this);

    for (int preset = 0; preset < 4; ++preset)
    {
        const auto& spec = presetCells[preset];
        const auto cell = cellFor (preset).toFloat();
        fillCell (g, cell, juce::Colour (spec.cell));
        outlineCell (g, cell, preset == selectedIndex);
        drawLabel (g, spec.label, cell, spec.blackLabel ? juce::Colours::black : juce::Colours::white,
                   presetLabelHeight);
    }
}
} // namespace kesui
