#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kesui
{
/** The colour of a channel group 1..16; any other number gives grey. */
juce::Colour groupPaletteColour (int group);

/** Black on a light group colour, white on a dark one (by perceived brightness). */
juce::Colour groupPaletteLabelColour (int group);

/** The pop-up picker of a channel's group: the 16 group cells in two rows and "NA" for no group.
    Passive: the owner places it (188 x 76 pixels), routes its drag here, and reads indexAt. */
class QvldCloudPaletteComponent : public juce::Component
{
public:
    QvldCloudPaletteComponent() = default;

    /** Clamped to -1 (none) .. 16; 0 is "NA". Repaints on a change. */
    void setSelected (int index);

    /** The selectable group (1..groupCount) whose cell holds the point, 0 for "NA", else -1. Cells
        include their left and top edges only. */
    int indexAt (juce::Point<int> point) const;

    /** The cell of group 1..16, or of "NA" for 0, in the palette's own pixels. */
    static juce::Rectangle<int> cellFor (int index);

    void paint (juce::Graphics& g) override;

    /** Groups 1..groupCount can be picked; the rest are drawn dimmed. */
    int groupCount = 8;
    int selectedIndex = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvldCloudPaletteComponent)
};

/** The pop-up picker of the channel-group preset (fb_gate_mode): "C", "LR", "FB", "DU".
    Passive like the group palette; 136 x 42 pixels. */
class QvldPresetPaletteComponent : public juce::Component
{
public:
    QvldPresetPaletteComponent() = default;

    /** Clamped to -1 (none) .. 3. Repaints on a change. */
    void setSelected (int index);

    /** The preset 0..3 whose cell holds the point, else -1. */
    int indexAt (juce::Point<int> point) const;

    static juce::Rectangle<int> cellFor (int preset);

    void paint (juce::Graphics& g) override;

    int selectedIndex = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvldPresetPaletteComponent)
};
} // namespace kesui
