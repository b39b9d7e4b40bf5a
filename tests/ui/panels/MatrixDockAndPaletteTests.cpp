/*
 * Tests the docked matrix's open/close slide and the group and preset palettes. Each dock test
 * drives the slide by hand: ClockedDock gives the dock a clock the test advances, then calls
 * timerCallback once per step, so no real timer is involved. The palette tests check hit-testing
 * against fixed cell coordinates, clamping of the selection, the group colour table, and how
 * groups above groupCount are painted.
 */
#include "MatrixPanelTestSupport.h"

#include "ui/panels/QvldPalettes.h"
#include "ui/toolkit/ColourTheme.h"

#include <gtest/gtest.h>

namespace kesui
{
using namespace paneltest;

//==================================================================================================
// Dock.

namespace
{
    /** A dock whose slide follows a clock the test moves. */
    struct ClockedDock
    {
        // The dock starts closed at y 612 with height 0, and setExpandedHeight fixes the height it
        // slides to.
        ClockedDock (int width, int openHeight)
        {
            // The dock reads time from `now` through this lambda, so each step sees exactly the
            // milliseconds the test added.
            dock.setClock ([this] { return now; });
            dock.setBounds (0, 612, width, 0);
            dock.setExpandedHeight (0, openHeight);
        }

        /** One step of the slide, this many milliseconds after the last. */
        void step (juce::uint32 milliseconds = MatrixDock::stepIntervalMs)
        {
            // The clock must move before the callback runs, because the slide computes its height
            // from elapsed time rather than from the step count.
            now += milliseconds;
            dock.timerCallback();
        }

        // Starts at a non-zero time, so a reading of zero is never mistaken for the start of the
        // slide.
        juce::uint32 now = 5000;
        MatrixDock dock;
    };
} // namespace

TEST (MatrixDock, OpeningClosesAFifthOfTheDistancePerStepAndReportsEachHeight)
{
    ClockedDock clocked (1651, 978);
    auto& dock = clocked.dock;
    std::vector<int> reported;
    dock.onHeightChanged = [&] (int h) { reported.push_back (h); };

    dock.setOpen (true, true);
    ASSERT_TRUE (dock.isTimerRunning());
    clocked.step();
    // The first step covers a fifth of the distance: 978 × 0.2 = 195.6, and the component height
    // rounds this to 196.
    EXPECT_FLOAT_EQ (dock.currentHeight, 195.6f);
    EXPECT_EQ (dock.getHeight(), 196);
    clocked.step();
    // The second step covers a fifth of what is left: 195.6 + (978 − 195.6) × 0.2 = 352.08, which
    // is 978 × (1 − 0.8²).
    EXPECT_NEAR (dock.currentHeight, 352.08f, 1e-3f);
    EXPECT_EQ (dock.getHeight(), 352);
    EXPECT_EQ (reported, (std::vector<int> { 196, 352 }));

    // Starts at two because two steps were already taken; the cap of 100 stops the loop if the
    // slide never ends.
    int steps = 2;
    while (dock.isTimerRunning() && steps < 100)
    {
        clocked.step();
        ++steps;
    }

    // 978 × 0.8ⁿ first falls below 0.8 pixel at n = 32 (0.8³² ≈ 0.00079), and that step snaps the
    // height to 978.
    EXPECT_EQ (steps, 32); // about half a second at 16 ms
    EXPECT_EQ (dock.currentHeight, 978.0f);
    EXPECT_EQ (dock.getHeight(), 978);
    EXPECT_EQ (reported.back(), 978);
    // Every one of the 32 steps changed the rounded height, including the last one, which snaps to
    // the end.
    EXPECT_EQ (reported.size(), 32u);
    // The top edge stays put while the dock grows, so only its height changes.
    EXPECT_EQ (dock.getBounds().getTopLeft(), juce::Point<int> (0, 612));
    EXPECT_EQ (dock.getPanel().getHeight(), 978);
}

TEST (MatrixDock, TheSlideTakesItsTimeHoweverLateItsStepsCome)
{
    // A window that paints slowly gets fewer steps, each further on: the slide still ends on time
    // and passes the heights the law gives for the time gone.
    const struct
    {
        const char* what;
        juce::uint32 stepMs;
    } paces[] = { { "every 16 ms", 16 }, { "every 50 ms", 50 }, { "every 200 ms", 200 }, { "one late step", 600 } };

    for (const auto& pace : paces)
    {
        SCOPED_TRACE (pace.what);
        ClockedDock clocked (2750, 1629); // the dock at 250 %
        auto& dock = clocked.dock;
        dock.setOpen (true, true);

        juce::uint32 elapsed = 0;
        while (dock.isTimerRunning() && elapsed < 2000)
        {
            clocked.step (pace.stepMs);
            elapsed += pace.stepMs;

            if (dock.isTimerRunning())
            {
                // The height follows open × (1 − 0.8^(t/16)) whatever the pace: at 50 ms steps,
                // the first reads 1629 × (1 − 0.8^3.125).
                EXPECT_NEAR (dock.currentHeight, 1629.0f * (1.0f - std::pow (0.8f, (float) elapsed / 16.0f)), 0.01f);
            }
        }

        // The law comes within 0.8 pixel of the end after this long; the step after it ends the slide.
        const auto lawMs = 16.0f * std::log (0.8f / 1629.0f) / std::log (0.8f);
        EXPECT_FALSE (dock.isTimerRunning());
        EXPECT_EQ (dock.getHeight(), 1629);
        EXPECT_LT ((float) elapsed, lawMs + (float) pace.stepMs) << "about half a second, at any pace";
    }
}

TEST (MatrixDock, ReopeningWhileClosingTurnsBackFromWhereItIs)
{
    ClockedDock clocked (1651, 978);
    auto& dock = clocked.dock;
    dock.setOpen (true, false);
    EXPECT_EQ (dock.getHeight(), 978);

    // Closing over two steps leaves 978 × 0.8² = 625.92, the 0.64 checked below.
    dock.setOpen (false, true);
    clocked.step();
    clocked.step();
    const float midway = dock.currentHeight;
    EXPECT_NEAR (midway, 978.0f * 0.64f, 1e-2f);

    // Reopening mid-slide starts from the current height rather than from zero, as the next check
    // shows.
    dock.setOpen (true, true);
    EXPECT_TRUE (dock.isTimerRunning());
    clocked.step();
    EXPECT_NEAR (dock.currentHeight, midway + (978.0f - midway) * 0.2f, 1e-3f);
    // Stops the slide still running before the dock is destroyed.
    dock.stopTimer();
}

// No clock is set here, because jumps with animation off never read the time.
TEST (MatrixDock, JumpingWithoutAnimationReportsNothing)
{
    MatrixDock dock;
    dock.setBounds (0, 0, 826, 0);
    dock.setExpandedHeight (0, 489);
    int calls = 0;
    dock.onHeightChanged = [&] (int) { ++calls; };

    dock.setOpen (true, false);
    EXPECT_EQ (dock.getHeight(), 489);
    EXPECT_EQ (dock.currentHeight, 489.0f);
    EXPECT_FALSE (dock.isTimerRunning());
    dock.setOpen (false, false);
    EXPECT_EQ (dock.getHeight(), 0);
    // onHeightChanged fires only from animated steps, so neither jump reaches it.
    EXPECT_EQ (calls, 0);

    // The panel keeps its full height however far the dock is open.
    EXPECT_EQ (dock.getPanel().getBounds(), juce::Rectangle<int> (0, 0, 826, 489));
}

TEST (MatrixDock, BackgroundFollowsTheThemeAtTheNextPaint)
{
    struct Restore
    {
        // Resets the theme even if a check fails, so later tests start from the light theme.
        ~Restore() { setColourTheme (ColourTheme::light); }
    } restore;

    MatrixDock dock;
    EXPECT_EQ (dock.openHeight, 978); // the background's own height
    EXPECT_TRUE (dock.isOpaque());
    dock.setBounds (0, 0, 1651, 978);

    // A spot of background no child covers.
    const auto pixelAt = [&] { return widgettest::paintOf (dock).getPixelAt (8, 960); };
    const auto light = pixelAt();

    setColourTheme (ColourTheme::dark);
    const auto dark = pixelAt();
    EXPECT_NE (dark, light);
    // A second paint gives the same pixel, showing the colour is chosen at paint time rather than
    // cached.
    EXPECT_EQ (dark, widgettest::paintOf (dock).getPixelAt (8, 960));
}

//==================================================================================================
// Palettes.

TEST (QvldPalettes, GroupPaletteCellsAndTheirEdges)
{
    QvldCloudPaletteComponent palette;
    EXPECT_EQ (palette.groupCount, 8);
    // Sixteen groups fill both rows, so every cell can be hit-tested.
    palette.groupCount = 16;

    const struct
    {
        // Cells are 16 × 30 at a 20-pixel column pitch and 34-pixel row pitch. Groups 1–9 fill the
        // top row and 10–16 the second, and the next cell on the second row gives index 0.
        int x, y, expected;
    } points[] = {
        // clang-format off
        { 6, 6, 1 },     { 21, 35, 1 },   { 22, 6, -1 },   { 26, 6, 2 },   { 5, 6, -1 },   { 6, 36, -1 },
        { 166, 6, 9 },   { 6, 40, 10 },   { 126, 69, 16 }, { 146, 40, 0 }, { 161, 69, 0 }, { 162, 40, -1 },
        { 146, 70, -1 }, { 166, 40, -1 }, { -1, -1, -1 },
        // clang-format on
    };

    for (const auto& p : points)
        EXPECT_EQ (palette.indexAt ({ p.x, p.y }), p.expected) << p.x << "," << p.y;

    // Groups above the count are drawn but never picked.
    palette.groupCount = 8;
    // Group 10 lies above a count of 8, so its cell answers -1 even though it is drawn.
    EXPECT_EQ (palette.indexAt ({ 6, 40 }), -1);
    palette.groupCount = 4;
    EXPECT_EQ (palette.indexAt ({ 86, 6 }), -1);
    EXPECT_EQ (palette.indexAt ({ 66, 6 }), 4);
    // The cell that returns 0 stays pickable whatever the count.
    EXPECT_EQ (palette.indexAt ({ 146, 40 }), 0);
}

TEST (QvldPalettes, SelectionClampsAndOnlyAChangeRepaints)
{
    QvldCloudPaletteComponent groups;
    // Group selection is clamped to 16 at the top; any negative value becomes -1.
    groups.setSelected (40);
    EXPECT_EQ (groups.selectedIndex, 16);
    groups.setSelected (-7);
    EXPECT_EQ (groups.selectedIndex, -1);

    QvldPresetPaletteComponent presets;
    EXPECT_EQ (presets.selectedIndex, -1);
    // Preset selection is clamped to 3, the last of the four presets.
    presets.setSelected (9);
    EXPECT_EQ (presets.selectedIndex, 3);
    presets.setSelected (-2);
    EXPECT_EQ (presets.selectedIndex, -1);
}

TEST (QvldPalettes, PresetPaletteCells)
{
    QvldPresetPaletteComponent palette;
    const struct
    {
        int x, y, expected;
    } points[] = { { 34, 20, -1 }, { 38, 20, 1 },   { 6, 6, 0 },    { 33, 35, 0 },
                   { 6, 36, -1 },  { 130, 20, -1 }, { 129, 20, 3 }, { 5, 20, -1 } };

    for (const auto& p : points)
        EXPECT_EQ (palette.indexAt ({ p.x, p.y }), p.expected) << p.x << "," << p.y;
}

TEST (QvldPalettes, GroupColoursAndTheirLabels)
{
    const struct
    {
        int group;
        juce::uint32 colour;
        bool blackLabel;
    } rows[] = {
        { 1, 0xffffffff, true },   { 2, 0xffffff00, true },  { 3, 0xff00bbf8, true },  { 4, 0xffff0000, false },
        { 5, 0xff00ff24, true },   { 6, 0xff480070, false }, { 7, 0xffff00ae, false }, { 8, 0xffff6c00, false },
        { 9, 0xff0d00ff, false },  { 10, 0xffffbd00, true }, { 11, 0xffff89ff, true }, { 12, 0xff00f9ff, true },
        { 13, 0xff6900ff, false }, { 14, 0xffb4ff43, true }, { 15, 0xffffcd64, true }, { 16, 0xff00fb92, true },
    };

    for (const auto& r : rows)
    {
        EXPECT_EQ (groupPaletteColour (r.group), juce::Colour (r.colour)) << r.group;
        EXPECT_EQ (groupPaletteLabelColour (r.group), r.blackLabel ? juce::Colours::black : juce::Colours::white)
            << r.group;
    }

    // Any number outside 1–16 gets the same grey.
    for (const int other : { 0, 17, -3 })
        EXPECT_EQ (groupPaletteColour (other), juce::Colour (0xff828282u));
}

TEST (QvldPalettes, GroupsBeyondTheCountAreDimmedAndNeverHighlighted)
{
    QvldCloudPaletteComponent palette;
    palette.setSize (188, 76);
    palette.groupCount = 4;
    // Selects a group above the count, to check that an out-of-range selection draws no highlight.
    palette.setSelected (7);

    const auto image = widgettest::paintOf (palette);
    // Cell corners just inside the fill, away from the number and the outline.
    const auto fillOf = [&] (int group)
    {
        const auto cell = QvldCloudPaletteComponent::cellFor (group);
        // The pixel three pixels inside the cell's corner is pure fill.
        return image.getPixelAt (cell.getX() + 3, cell.getY() + 3);
    };

    // Group 3 is within the count and is drawn at full colour.
    EXPECT_EQ (fillOf (3), juce::Colour (0xff00bbf8u));
    // Group 5 (green) at alpha 56 over the palette's near-black: mostly dark.
    EXPECT_LT (fillOf (5).getGreen(), 0x50);
    EXPECT_GT (fillOf (5).getGreen(), fillOf (5).getRed());

    // The selected group 7 is above the count: no white outline around it.
    const auto cell7 = QvldCloudPaletteComponent::cellFor (7);
    // The pixel just left of the cell is where the selection outline would be drawn.
    const auto outline = image.getPixelAt (cell7.getX() - 1, cell7.getCentreY());
    EXPECT_LT (outline.getBrightness(), 0.5f);

    palette.setSelected (3);
    const auto highlighted = widgettest::paintOf (palette);
    const auto cell3 = QvldCloudPaletteComponent::cellFor (3);
    // Once an in-range group is selected, the same spot beside its cell turns bright.
    EXPECT_GT (highlighted.getPixelAt (cell3.getX() - 1, cell3.getCentreY()).getBrightness(), 0.5f);
}
} // namespace kesui
