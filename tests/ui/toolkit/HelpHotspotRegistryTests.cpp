/*
 * Checks that buildHelpHotspots turns a description of the editor (its size, the help button, an
 * optional pedal, matrix dock and channel strip) into the right hotspot list, and that
 * applyHelpHotspots loads that list into a HelpModeOverlay. Small helpers build HelpHotspotInputs:
 * editorAt keeps the 1651 by 630 proportion, and withMatrix and withStrip switch a panel on at a
 * given top. The tests cover the row tables, hotspot counts, scaled bounds, the order and geometry
 * of the matrix grid from MatrixGridLayout, help card coverage, and the overlay's bounds,
 * pass-through area and z-order.
 */
#include "ui/toolkit/HelpHotspotRegistry.h"
#include "ui/toolkit/MatrixGridLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesui
{
namespace
{
using Rect = juce::Rectangle<int>;

// Width 1651 gives the full 630 height; width 826 gives roundToInt (315.2) = 315. The help button
// keeps the same bounds at every width.
HelpHotspotInputs editorAt (int width)
{
    HelpHotspotInputs in;
    in.editorWidth = width;
    in.editorHeight = juce::roundToInt (630.0f * (float) width / 1651.0f);
    in.helpButtonBounds = { 322, 389, 75, 42 };
    return in;
}

// Only the fields named here change; matrixDockHeight is fixed, so a test that wants a collapsed
// dock sets it to 0 afterwards.
HelpHotspotInputs withMatrix (HelpHotspotInputs in, int top, int channels, int taps)
{
    in.matrixDockVisible = true;
    in.matrixDockHeight = 978;
    in.matrixDockY = top;
    in.matrixChannels = channels;
    in.matrixTaps = taps;
    return in;
}

HelpHotspotInputs withStrip (HelpHotspotInputs in, int top)
{
    in.channelStripVisible = true;
    in.channelStripHeight = 205;
    in.channelStripY = top;
    return in;
}

// Returns the first hotspot with that title, or null when none matches, so a test can tell a
// missing hotspot from one with wrong bounds.
const HelpHotspot* findTitled (const std::vector<HelpHotspot>& hotspots, const juce::String& title)
{
    const auto it = std::find_if (hotspots.begin(), hotspots.end(), [&] (const HelpHotspot& h) { return h.title == title; });
    return it == hotspots.end() ? nullptr : &*it;
}

// A missing title yields (-1, -1, -1, -1), which no expected rectangle equals, so the comparison
// fails rather than dereferencing null.
Rect boundsTitled (const std::vector<HelpHotspot>& hotspots, const juce::String& title)
{
    const auto* h = findTitled (hotspots, title);
    return h != nullptr ? h->bounds : Rect (-1, -1, -1, -1);
}

// The rows that only an open pedal has: the AAX revision's chorus pedal has no effect selectors,
// no wave shape and one close switch.
constexpr size_t openPedalRows = OMBREL_AAX_REVISION ? 4 : 9;

// Maps a point to the id of the hotspot the overlay finds there, or an empty string when
// findHotspotAt returns a negative index.
juce::String idAt (HelpModeOverlay& overlay, juce::Point<int> p)
{
    const int i = overlay.findHotspotAt (p);
    return i < 0 ? juce::String() : overlay.getHotspots()[(size_t) i].id;
}
} // namespace

TEST (HelpHotspotTables, HoldTheirRowsWithThePedalRowsMarked)
{
    // Pedal-only rows live in the main table, so its size includes them, while the matrix and
    // strip tables have fixed sizes.
    EXPECT_EQ (mainPanelHelpRows().size(), 92u + openPedalRows);
    EXPECT_EQ (matrixPanelHelpRows().size(), 14u);
    EXPECT_EQ (channelStripHelpRows().size(), 37u);

    const auto pedalRows = std::count_if (mainPanelHelpRows().begin(), mainPanelHelpRows().end(),
                                          [] (const HelpHotspotRow& r) { return r.onlyWithPedal; });
    EXPECT_EQ ((size_t) pedalRows, openPedalRows);

    // No matrix or channel strip row may depend on the pedal; a failure prints the offending row
    // id.
    for (const auto& rows : { matrixPanelHelpRows(), channelStripHelpRows() })
        for (const auto& r : rows)
            EXPECT_FALSE (r.onlyWithPedal) << r.id;
}

TEST (HelpHotspotRegistry, CountsFollowThePedalAndThePanels)
{
    struct Case
    {
        const char* name;
        HelpHotspotInputs inputs;
        size_t expected;
    };

    auto pedal = editorAt (1651);
    pedal.fxPedalShown = true;

    // A dock with zero height and a strip marked invisible must add nothing, even though their
    // other fields are filled in.
    auto collapsedDock = withMatrix (editorAt (1651), 612, 16, 24);
    collapsedDock.matrixDockHeight = 0;
    auto hiddenStrip = withStrip (editorAt (1651), 630);
    hiddenStrip.channelStripVisible = false;

    // The matrix adds 14 fixed rows, channels times taps pads, four controls per tap and per
    // channel (gain, gain LED, pitch, pitch LED), a display per tap and a nametag per channel.
    // With 16 channels and 24 taps that is 92 + 14 + 384 + 96 + 64 + 24 + 16, plus 37 strip rows,
    // = 727. Counts are clamped to 1..16 channels and 1..24 taps, so 40 by 0 becomes 16 by 1.
    const Case cases[] = {
        { "main panel only", editorAt (1651), 92 },
        { "pedal shown", pedal, 92 + openPedalRows },
        { "default matrix", withMatrix (editorAt (1651), 612, 8, 8), 92 + 14 + 64 + 8 * 4 + 8 * 4 + 8 + 8 },
        { "largest matrix, strip and pedal", withStrip (withMatrix (pedal, 612, 16, 24), 1590), 727 + openPedalRows },
        { "counts clamped", withMatrix (editorAt (1651), 612, 40, 0), 92 + 14 + 16 * 1 + 4 * 1 + 4 * 16 + 1 + 16 },
        { "collapsed dock", collapsedDock, 92 },
        { "hidden strip", hiddenStrip, 92 },
        { "strip", withStrip (editorAt (1651), 630), 92 + 37 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (buildHelpHotspots (c.inputs).size(), c.expected) << c.name;
}

// Each design rectangle is scaled by width / 1651, and its x, y, width and height are rounded one
// by one rather than from its edges. At 826 the scale is about 0.5003, so Input Gain's y of 69
// becomes 34.52 and rounds to 35, while its size 164 rounds to 82.
TEST (HelpHotspotRegistry, ScalesDesignRectanglesWithSeparateRounding)
{
    const auto full = buildHelpHotspots (editorAt (1651));
    EXPECT_EQ (boundsTitled (full, "Input Gain"), Rect (90, 69, 164, 164));
    EXPECT_EQ (boundsTitled (full, "Cloud LED: Top Rear Right"), Rect (864, 283, 32, 32));

    const auto half = buildHelpHotspots (editorAt (826));
    EXPECT_EQ (boundsTitled (half, "Input Gain"), Rect (45, 35, 82, 82));
    // Crossfeed and Wet/Dry Mix share one rectangle; their zones, not their bounds, tell them
    // apart.
    EXPECT_EQ (boundsTitled (half, "Crossfeed"), Rect (48, 145, 79, 79));
    EXPECT_EQ (boundsTitled (half, "Wet/Dry Mix"), Rect (48, 145, 79, 79));

    // Strip rows are placed relative to the strip's top, so Gate Meter's y is the strip top 1260
    // plus 50.
    const auto large = buildHelpHotspots (withStrip (editorAt (3302), 1260));
    EXPECT_EQ (boundsTitled (large, "Output Gain"), Rect (2792, 138, 328, 328));
    EXPECT_EQ (boundsTitled (large, "Gate Meter"), Rect (728, 1260 + 50, 64, 304));

    const auto oneAndHalf = buildHelpHotspots (editorAt (2476));   // s = 1.4997: 326.93, 92.98, 74.98
    EXPECT_EQ (boundsTitled (oneAndHalf, "Undo"), Rect (327, 0, 93, 75));
}

TEST (HelpHotspotRegistry, MatrixGridAtFullScale)
{
    const int top = 612;
    const auto hotspots = buildHelpHotspots (withMatrix (editorAt (1651), top, 8, 8));

    struct Case
    {
        const char* title;
        Rect expected;
    };

    // Pads are adjacent cells of 39 pixels, with taps running across and channels down from (669,
    // top + 333). Tap 01 Gain sits 12 above the grid at 333 - 12 - 39 = 282, its LED 20 above that
    // at 262, centred so that 669 + (39 - 20) / 2 gives 678, and the 35-pixel display above the
    // LED at 227. Channel 1 Gain is at 669 - 12 - 39 = 618, its LED at 598 and the 82-wide nametag
    // at 516. The pitch knobs sit 12 past the grid's far edge: 669 + 8 * 39 + 12 = 993.
    const Case cases[] = {
        { "Tap 01 / Channel 1 Pad", { 669, top + 333, 39, 39 } },
        { "Tap 08 / Channel 8 Pad", { 669 + 7 * 39, top + 333 + 7 * 39, 39, 39 } },
        { "Tap 01 Gain", { 669, top + 282, 39, 39 } },
        { "Tap 01 Gain LED", { 678, top + 262, 20, 20 } },
        { "Tap 01 Display", { 671, top + 227, 35, 35 } },
        { "Channel 1 Gain", { 618, top + 333, 39, 39 } },
        { "Channel 1 Gain LED", { 598, top + 342, 20, 20 } },
        { "Channel 1 Pitch", { 993, top + 333, 39, 39 } },
        { "Channel 1 Pitch LED", { 1032, top + 342, 20, 20 } },
        { "Channel 1 Nametag", { 516, top + 334, 82, 36 } },
        { "Tap 01 Pitch", { 669, top + 657, 39, 39 } },
        { "Tap 01 Pitch LED", { 678, top + 696, 20, 20 } },
        { "Delay Power", { 390, top + 8, 48, 48 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (boundsTitled (hotspots, c.title), c.expected) << c.title;

    // With the dock at y = 0 and the largest grid, the pad origin moves to (357, 177), and the
    // last pad, display and nametag still exist.
    const auto largest = buildHelpHotspots (withMatrix (editorAt (1651), 0, 16, 24));
    EXPECT_EQ (boundsTitled (largest, "Tap 01 / Channel 1 Pad"), Rect (357, 177, 39, 39));
    EXPECT_EQ (boundsTitled (largest, "Channel 1 Nametag"), Rect (204, 178, 82, 36));
    EXPECT_NE (findTitled (largest, "Tap 24 / Channel 16 Pad"), nullptr);
    EXPECT_NE (findTitled (largest, "Tap 24 Display"), nullptr);
    EXPECT_NE (findTitled (largest, "Channel 16 Nametag"), nullptr);
}

TEST (HelpHotspotRegistry, GridIsAddedInRowOrderAfterTheFixedMatrixControls)
{
    const auto hotspots = buildHelpHotspots (withMatrix (editorAt (1651), 612, 2, 3));
    // Grid rows follow the 92 main and 14 fixed matrix rows, in the order pads (a channel's row of
    // taps at a time), tap gain pairs, channel gain pairs, channel pitch pairs, tap pitch pairs,
    // tap displays and nametags.
    const size_t first = 92 + 14;
    ASSERT_EQ (hotspots.size(), first + 6 + 3 * 2 + 2 * 2 + 2 * 2 + 3 * 2 + 3 + 2);

    const char* expectedTitles[] = {
        "Tap 01 / Channel 1 Pad", "Tap 02 / Channel 1 Pad", "Tap 03 / Channel 1 Pad",
        "Tap 01 / Channel 2 Pad", "Tap 02 / Channel 2 Pad", "Tap 03 / Channel 2 Pad",
        "Tap 01 Gain", "Tap 01 Gain LED", "Tap 02 Gain", "Tap 02 Gain LED", "Tap 03 Gain", "Tap 03 Gain LED",
        "Channel 1 Gain", "Channel 1 Gain LED", "Channel 2 Gain", "Channel 2 Gain LED",
        "Channel 1 Pitch", "Channel 1 Pitch LED", "Channel 2 Pitch", "Channel 2 Pitch LED",
        "Tap 01 Pitch", "Tap 01 Pitch LED", "Tap 02 Pitch", "Tap 02 Pitch LED", "Tap 03 Pitch", "Tap 03 Pitch LED",
        "Tap 01 Display", "Tap 02 Display", "Tap 03 Display",
        "Channel 1 Nametag", "Channel 2 Nametag",
    };

    for (size_t i = 0; i < std::size (expectedTitles); ++i)
        EXPECT_EQ (hotspots[first + i].title, expectedTitles[i]) << i;

    // Each checked index is the first of its kind in the list above: 7 is Tap 01 Gain LED, 16
    // Channel 1 Pitch, 26 Tap 01 Display and 29 Channel 1 Nametag.
    EXPECT_EQ (hotspots[first].id, "MATRIX_PAD");
    EXPECT_EQ (hotspots[first + 7].id, "MATRIX_KNOB_LED");
    EXPECT_EQ (hotspots[first + 16].id, "MATRIX_PITCH_KNOB");
    EXPECT_EQ (hotspots[first + 26].id, "MATRIX_TAP_DISPLAY");
    EXPECT_EQ (hotspots[first + 29].id, "MATRIX_CHANNEL_DISPLAY");
}

TEST (MatrixGridLayout, SizesFollowTheRoundedCell)
{
    struct Case
    {
        int width, height, channels, taps;
        int cell, gap, knob, led, knobGap, display, tagW, tagH, gridX, gridY;
    };

    const Case cases[] = {
        { 1651, 978, 8, 8, 39, 13, 39, 20, 12, 35, 82, 36, 669, 333 },
        { 1651, 978, 16, 24, 39, 13, 39, 20, 12, 35, 82, 36, 357, 177 },
        // s = 826/1651: cell 20 (19.51), gap 7 (6.50); k = 20/39 gives knob 20, LED 10, gap 6,
        // display 18, nametag 42 x 18; the grid starts 43 + (794 - 214) / 2 across and
        // 43 + (457 - 214) / 2 down.
        { 826, 489, 8, 8, 20, 7, 20, 10, 6, 18, 42, 18, 333, 164 },
    };

    for (const auto& c : cases)
    {
        // The scale passed in is the width over 1651, the same proportion editorAt uses.
        const auto g = kesui::MatrixGridLayout::compute (c.width, c.height, (float) c.width / 1651.0f, c.channels, c.taps);
        SCOPED_TRACE (c.width);
        EXPECT_EQ (g.cell, c.cell);
        EXPECT_EQ (g.gap, c.gap);
        EXPECT_EQ (g.knobSize, c.knob);
        EXPECT_EQ (g.ledSize, c.led);
        EXPECT_EQ (g.knobGap, c.knobGap);
        EXPECT_EQ (g.tapDisplaySize, c.display);
        EXPECT_EQ (g.nametagWidth, c.tagW);
        EXPECT_EQ (g.nametagHeight, c.tagH);
        EXPECT_EQ (g.gridX, c.gridX);
        EXPECT_EQ (g.gridY, c.gridY);
    }
}

TEST (MatrixGridLayout, ClampsCountsAndNeverShrinksBelowOnePixel)
{
    // With a tiny scale the cell is held at 1 pixel while the gap reaches 0, and 0 channels and 99
    // taps clamp to 1 and 24.
    const auto g = kesui::MatrixGridLayout::compute (10, 10, 0.001f, 0, 99);
    EXPECT_EQ (g.numChannels, 1);
    EXPECT_EQ (g.numTaps, 24);
    EXPECT_EQ (g.cell, 1);
    EXPECT_EQ (g.gap, 0);

    // Knobs and labels surround the grid without overlapping the pads.
    const auto m = kesui::MatrixGridLayout::compute (1651, 978, 1.0f, 8, 8);
    // The union of the first and last pads is the whole 8 by 8 pad area; every tap and channel
    // control must lie outside it.
    const auto grid = m.pad (0, 0).getUnion (m.pad (7, 7));
    for (int i = 0; i < 8; ++i)
    {
        for (const auto r : { m.tapGainKnob (i), m.tapGainLed (i), m.tapPitchKnob (i), m.tapPitchLed (i),
                              m.channelGainKnob (i), m.channelGainLed (i), m.channelPitchKnob (i), m.channelPitchLed (i),
                              m.tapDisplay (i), m.channelNametag (i) })
            EXPECT_FALSE (r.intersects (grid)) << r.toString();
    }
}

TEST (HelpHotspotRegistry, EveryHotspotOpensACard)
{
    auto everything = withStrip (withMatrix (editorAt (1651), 612, 16, 24), 1590);
    everything.fxPedalShown = true;

    // With every panel and the pedal shown, each hotspot id must have a help entry, except the one
    // noted below.
    for (const auto& h : buildHelpHotspots (everything))
    {
        // The AAX revision's pedal close switch has a hotspot but no card.
        if (! (OMBREL_AAX_REVISION && h.id == "CHORUS_PEDAL_CLOSE"))
        {
            EXPECT_NE (findHelpEntry (h.id), nullptr) << h.id;
        }

        // No hotspot may carry the help button's id; the button is reached through the
        // pass-through area instead.
        EXPECT_NE (h.id, "HELP_MODE");
        EXPECT_TRUE (h.title.isNotEmpty()) << h.id;
    }
}

TEST (HelpHotspotRegistry, AppliedToTheOverlay)
{
    juce::Component editor;
    HelpModeOverlay overlay;
    juce::Component control;
    editor.addChildComponent (overlay);
    editor.addAndMakeVisible (control);

    auto in = editorAt (1651);
    in.helpModeOn = true;
    overlay.setActive (true);
    // The overlay is activated first; applyHelpHotspots then sizes it, sets its pass-through area
    // and hotspots, and brings it to the front.
    applyHelpHotspots (overlay, in);

    // The bounds come from the editor size in the inputs, not from the parent component, which was
    // never given a size here.
    EXPECT_EQ (overlay.getBounds(), Rect (0, 0, 1651, 630));
    // The pass-through area is the help button grown by 6 pixels on each side: 322 - 6 = 316 and
    // 75 + 12 = 87.
    EXPECT_EQ (overlay.getPassThroughArea(), Rect (316, 383, 87, 54));
    EXPECT_EQ (overlay.getHotspots().size(), 92u);
    // The overlay must be the last child, so it sits over the control that was added after it.
    EXPECT_EQ (editor.getIndexOfChildComponent (&overlay), editor.getNumChildComponents() - 1);

    // The knob pairs: the centre is the inner knob, the rim the outer ring.
    EXPECT_EQ (idAt (overlay, { 95 + 79, 289 + 79 }), "WET_DRY_MIX");
    // A point near the corner of the shared square lies outside the inner disc and so reaches the
    // outer ring.
    EXPECT_EQ (idAt (overlay, { 96, 290 }), "CROSSFEED");
    EXPECT_EQ (idAt (overlay, { 1183 + 79, 74 + 79 }), "HPF");
    EXPECT_EQ (idAt (overlay, { 1184, 75 }), "LPF");

#if ! OMBREL_AAX_REVISION // the AAX revision's pedal sits elsewhere (tests/aax)
    // The pedal's controls sit above the main panel's while it is shown.
    EXPECT_EQ (idAt (overlay, { 1010, 440 }), "METER_WINDOW");
    // Before the pedal is shown this point has no hotspot, so idAt returns an empty string.
    EXPECT_EQ (idAt (overlay, { 930, 280 }), "");
    in.fxPedalShown = true;
    applyHelpHotspots (overlay, in);
    EXPECT_EQ (idAt (overlay, { 1010, 440 }), "PEDAL_CLOSE");
    EXPECT_EQ (idAt (overlay, { 930, 280 }), "PEDAL_FX_CHORUS");
#else
    in.fxPedalShown = true;
    applyHelpHotspots (overlay, in);
#endif

    // Rebuilding replaces the list rather than adding to it.
    applyHelpHotspots (overlay, in);
    // The count is 92 main rows plus the pedal rows, not twice that, after two applications with
    // the pedal shown, and the hovered index is reset to -1.
    EXPECT_EQ (overlay.getHotspots().size(), 92u + openPedalRows);
    EXPECT_EQ (overlay.getHoveredIndex(), -1);
}

TEST (HelpHotspotRegistry, PassThroughAreaNeverHasANegativeSize)
{
    HelpModeOverlay overlay;
    auto in = editorAt (1651);
    in.helpButtonBounds = { 40, 50, -30, -20 };
    applyHelpHotspots (overlay, in);
    // Negative width and height still give an area moved out by 6 to (34, 44), but its size is
    // held at zero.
    EXPECT_EQ (overlay.getPassThroughArea(), Rect (34, 44, 0, 0));
}
} // namespace kesui
