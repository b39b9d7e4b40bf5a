/*
 * Checks where the matrix panel places its widgets and which ones it shows, by comparing component
 * bounds and visibility with hand-worked tables. Each case builds a Rig at one editor width, sets
 * the counts or pitch quality it needs, then reads back bounds through the panel's getters. The
 * tables cover the fixed controls at three widths, the pad grid with its knobs, LEDs and LCDs at
 * two channel-by-tap counts, the hiding of widgets beyond the active counts, the fader's three
 * stops, and the panel's fixed height inside a dock of any height.
 */
#include "MatrixPanelTestSupport.h"

#include <gtest/gtest.h>

namespace kesui
{
using namespace paneltest;

namespace
{
    using Rect = juce::Rectangle<int>;

    // Expected places at the three editor widths of 50, 100 and 250 %, worked out by hand from the
    // design rectangles (rounded halves away from zero) and the grid rules (cell and gaps rounded
    // halves to even).
    struct ScaleCase
    {
        int editorWidth;
        int panelHeight;
        // Rectangles are x, y, width, height in panel pixels; faderMid is the fader at pitch
        // quality 1, which the test sets before reading.
        Rect jogWheel, power, tapTempo, repeatKnob, clearPads, faderMid, tapCount, swell;
    };

    // clang-format off
const ScaleCase scaleCases[] = {
    { 826, 489, { 684, 185, 105, 105 }, { 195, 4, 24, 24 }, { 701, 74, 75, 85 }, { 59, 21, 50, 50 },
      { 561, 13, 18, 18 }, { 37, 232, 35, 23 }, { 708, 297, 58, 25 }, { 717, 395, 38, 21 } },
    { 1651, 978, { 1368, 370, 210, 210 }, { 390, 8, 48, 48 }, { 1402, 147, 150, 170 }, { 118, 42, 100, 100 },
      { 1122, 25, 36, 36 }, { 73, 464, 69, 46 }, { 1415, 594, 116, 50 }, { 1434, 790, 75, 42 } },
    { 4128, 2445, { 3420, 925, 525, 525 }, { 975, 20, 120, 120 }, { 3505, 368, 375, 425 }, { 295, 105, 250, 250 },
      { 2805, 63, 90, 90 }, { 183, 1160, 173, 115 }, { 3538, 1485, 290, 125 }, { 3585, 1975, 188, 105 } },
};

// One pad-grid layout: the counts change the grid's extent, so each width is listed with both 8x8
// and 16x24.
struct GridCase
{
    int editorWidth, channels, taps;
    // Pads touch: at 826 wide with 8x8 the last pad is (473 - 333) / 7 = 20 px right of the first,
    // the pad's own width. The gain knobs sit one row above or one column left of pad 0 (164 - 138
    // = 26), and the pitch knobs the same distance below or right of the last pad (304 + 26 =
    // 330).
    Rect firstPad, lastPad, tapGainKnob, tapGainLed, channelGainKnob, channelGainLed, channelPitchKnob, tapPitchKnob,
        tapPitchLed, tapLcd, channelLcd;
};

const GridCase gridCases[] = {
    { 826, 8, 8, { 333, 164, 20, 20 }, { 473, 304, 20, 20 }, { 333, 138, 20, 20 }, { 338, 128, 10, 10 },
      { 307, 164, 20, 20 }, { 297, 169, 10, 10 }, { 499, 164, 20, 20 }, { 333, 330, 20, 20 }, { 338, 350, 10, 10 },
      { 334, 110, 18, 18 }, { 255, 165, 42, 18 } },
    { 826, 16, 24, { 173, 84, 20, 20 }, { 633, 384, 20, 20 }, { 173, 58, 20, 20 }, { 178, 48, 10, 10 },
      { 147, 84, 20, 20 }, { 137, 89, 10, 10 }, { 659, 84, 20, 20 }, { 173, 410, 20, 20 }, { 178, 430, 10, 10 },
      { 174, 30, 18, 18 }, { 95, 85, 42, 18 } },
    { 1651, 8, 8, { 669, 333, 39, 39 }, { 942, 606, 39, 39 }, { 669, 282, 39, 39 }, { 678, 262, 20, 20 },
      { 618, 333, 39, 39 }, { 598, 342, 20, 20 }, { 993, 333, 39, 39 }, { 669, 657, 39, 39 }, { 678, 696, 20, 20 },
      { 671, 227, 35, 35 }, { 516, 334, 82, 36 } },
    { 1651, 16, 24, { 357, 177, 39, 39 }, { 1254, 762, 39, 39 }, { 357, 126, 39, 39 }, { 366, 106, 20, 20 },
      { 306, 177, 39, 39 }, { 286, 186, 20, 20 }, { 1305, 177, 39, 39 }, { 357, 813, 39, 39 }, { 366, 852, 20, 20 },
      { 359, 71, 35, 35 }, { 204, 178, 82, 36 } },
    { 4128, 8, 8, { 1672, 830, 98, 98 }, { 2358, 1516, 98, 98 }, { 1672, 702, 98, 98 }, { 1696, 652, 50, 50 },
      { 1544, 830, 98, 98 }, { 1494, 854, 50, 50 }, { 2486, 830, 98, 98 }, { 1672, 1644, 98, 98 }, { 1696, 1742, 50, 50 },
      { 1677, 564, 88, 88 }, { 1288, 834, 206, 90 } },
    { 4128, 16, 24, { 888, 438, 98, 98 }, { 3142, 1908, 98, 98 }, { 888, 310, 98, 98 }, { 912, 260, 50, 50 },
      { 760, 438, 98, 98 }, { 710, 462, 50, 50 }, { 3270, 438, 98, 98 }, { 888, 2036, 98, 98 }, { 912, 2134, 50, 50 },
      { 893, 172, 88, 88 }, { 504, 442, 206, 90 } },
};
    // clang-format on
} // namespace

// The test passes only if every listed control matches at every width, so a change to any design
// rectangle needs its three rows updated together.
TEST (MatrixPanelLayout, FixedControlsAtFiftyHundredAndTwoHundredFiftyPercent)
{
    for (const auto& c : scaleCases)
    {
        // The panel's bounds come from the editor width alone: 826, 1651 and 4128 give heights
        // 489, 978 and 2445.
        Rig rig (c.editorWidth);
        auto& p = rig.panel();
        // Quality 1 puts the fader at its middle stop, which is the position the faderMid column
        // records.
        p.setPitchQuality (1, false);

        // Each failure message carries the editor width so a broken row can be told apart.
        EXPECT_EQ (p.getBounds(), Rect (0, 0, c.editorWidth, c.panelHeight)) << c.editorWidth;
        EXPECT_EQ (p.getJogWheel().getBounds(), c.jogWheel) << c.editorWidth;
        EXPECT_EQ (p.powerButton.getBounds(), c.power) << c.editorWidth;
        EXPECT_EQ (p.getTapTempoPad().getBounds(), c.tapTempo) << c.editorWidth;
        EXPECT_EQ (p.getRepeatKnob().getBounds(), c.repeatKnob) << c.editorWidth;
        EXPECT_EQ (p.getClearPadsButton().getBounds(), c.clearPads) << c.editorWidth;
        EXPECT_EQ (p.getFader().getBounds(), c.faderMid) << c.editorWidth;
        EXPECT_EQ (p.getTapCountDisplay().getBounds(), c.tapCount) << c.editorWidth;
        EXPECT_EQ (p.getSwellButton().getBounds(), c.swell) << c.editorWidth;
    }
}

TEST (MatrixPanelLayout, GridKnobsAndLcdsAtEveryScaleAndCount)
{
    for (const auto& c : gridCases)
    {
        Rig rig (c.editorWidth);
        auto& p = rig.panel();
        // Channels are set before taps; both counts move the first pad, so neither may be left at
        // its default.
        p.setNumChannels (c.channels);
        p.setNumTaps (c.taps);
        const auto where = juce::String (c.editorWidth) + " " + juce::String (c.channels) + "x" + juce::String (c.taps);

        // At 8x8 the first pad is further in than at 16x24 because the grid stays centred on a
        // fixed point as it grows.
        EXPECT_EQ (p.getPad (0, 0).getBounds(), c.firstPad) << where;
        // getPad takes the tap first and the channel second, so the last pad is at (taps - 1,
        // channels - 1).
        EXPECT_EQ (p.getPad (c.taps - 1, c.channels - 1).getBounds(), c.lastPad) << where;
        EXPECT_EQ (p.getKnobImage (KnobFamily::tapGain, 0).getBounds(), c.tapGainKnob) << where;
        // The LED is half the knob's size and centred on it horizontally: 333 + (20 - 10) / 2 =
        // 338.
        EXPECT_EQ (p.getKnobLed (KnobFamily::tapGain, 0).getBounds(), c.tapGainLed) << where;
        EXPECT_EQ (p.getKnobImage (KnobFamily::channelGain, 0).getBounds(), c.channelGainKnob) << where;
        EXPECT_EQ (p.getKnobLed (KnobFamily::channelGain, 0).getBounds(), c.channelGainLed) << where;
        EXPECT_EQ (p.getKnobImage (KnobFamily::channelPitch, 0).getBounds(), c.channelPitchKnob) << where;
        EXPECT_EQ (p.getKnobImage (KnobFamily::tapPitch, 0).getBounds(), c.tapPitchKnob) << where;
        EXPECT_EQ (p.getKnobLed (KnobFamily::tapPitch, 0).getBounds(), c.tapPitchLed) << where;
        // The tap LCD is narrower than the knob and inset by one pixel at 100 % (669 versus 671).
        EXPECT_EQ (p.getTapLabel (0).getBounds(), c.tapLcd) << where;
        EXPECT_EQ (p.getChannelLabel (0).getBounds(), c.channelLcd) << where;
    }
}

// Checks visibility as a function of the active counts, and that a construction-time count alone
// does not hide anything.
TEST (MatrixPanelLayout, PartsBeyondTheCountsAreHidden)
{
    // A bare MatrixPanel that is never laid out, unlike the Rig's panel.
    MatrixPanel loose;

    // Before its first layout every pad shows; the counts of 8 at construction changed nothing.
    int visible = 0;
    for (int t = 0; t < 24; ++t)
        for (int c = 0; c < 16; ++c)
            visible += loose.getPad (t, c).isVisible() ? 1 : 0;
    // All 24 taps by 16 channels, 384 pads, are visible until the first layout.
    EXPECT_EQ (visible, 384);

    Rig rig;
    auto& p = rig.panel();
    // Nine names are given, one more than the channel count reached next, so a name beyond the
    // shown range can be checked.
    p.setChannelNames ({ "L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS", "X9" });
    p.setNumChannels (9);
    // Growing to 9 and then shrinking to 4 checks that a shrink hides widgets the grow had shown;
    // taps stay at their default of 8.
    p.setNumChannels (4);

    for (int t = 0; t < 24; ++t)
    {
        for (int c = 0; c < 16; ++c)
            EXPECT_EQ (p.getPad (t, c).isVisible(), t < 8 && c < 4) << t << " " << c;

        EXPECT_EQ (p.getTapLabel (t).isVisible(), t < 8);
        EXPECT_EQ (p.getKnobImage (KnobFamily::tapPitch, t).isVisible(), t < 8);
        EXPECT_EQ (p.getKnobLed (KnobFamily::tapGain, t).isVisible(), t < 8);
        EXPECT_EQ (p.getValueKnob (KnobFamily::tapGain, t).isVisible(), t < 8);
    }

    for (int c = 0; c < 16; ++c)
    {
        EXPECT_EQ (p.getChannelLabel (c).isVisible(), c < 4);
        EXPECT_EQ (p.getKnobImage (KnobFamily::channelPitch, c).isVisible(), c < 4);
        EXPECT_EQ (p.getValueKnob (KnobFamily::channelGain, c).isVisible(), c < 4);
    }

    // A hidden channel's nametag is blank even though its name is still known.
    EXPECT_EQ (p.getChannelLabel (3).getText(), "LFE");
    // Channel 8 was shown under the count of 9 and has a stored name, yet its label is cleared
    // once hidden.
    EXPECT_EQ (p.getChannelLabel (8).getText(), "");
    EXPECT_EQ (p.getChannelNameOverride (8), "X9");
    // Tap labels show the one-based tap number in two digits, so tap 7 reads 08.
    EXPECT_EQ (p.getTapLabel (7).getText(), "08");
}

// Checks the fader's y position for each quality, including values outside 0 to 2.
TEST (MatrixPanelLayout, TheFaderSitsAtItsQualitysStop)
{
    Rig rig;
    auto& p = rig.panel();
    // Tops for qualities 0, 1 and 2 at the default 1651-wide layout; higher quality sits higher.
    const int faderTops[] = { 580, 464, 350 };

    for (int quality : { 2, 0, 1, 7, -3 })
    {
        p.setPitchQuality (quality, false);
        // Out-of-range qualities are expected to clamp: 7 gives stop 2 at y 350 and -3 gives stop
        // 0 at y 580.
        EXPECT_EQ (p.getFader().getBounds(), Rect (73, faderTops[std::clamp (quality, 0, 2)], 69, 46)) << quality;
    }
}

// A dock of zero height, a short one and the full height all leave the panel at its full 1651 by
// 978 size.
TEST (MatrixPanelLayout, ThePanelKeepsItsFullHeightInsideAnyDockHeight)
{
    for (const int dockHeight : { 0, 196, 978 })
    {
        MatrixDock dock;
        dock.setBounds (0, 0, 1651, dockHeight);
        EXPECT_EQ (dock.getPanel().getBounds(), Rect (0, 0, 1651, 978)) << dockHeight;
    }
}
} // namespace kesui
