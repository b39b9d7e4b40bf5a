#include "tests/ui/panels/MatrixPanelTestSupport.h"

#include "ui/toolkit/KnobLaws.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <gtest/gtest.h>

// The AAX revision's matrix panel: knob drags without a Shift fine mode and without rounding,
// offsets handed on as plain milliseconds, Shift read when the TAPTURN selector is clicked, and a
// mode set from outside that recolours the pads at the next repaint.

namespace kesui
{
using namespace paneltest;

TEST (AaxMatrixPanel, KnobDragsIgnoreShiftAndDoNotRound)
{
    const auto shiftCtrl = shift.withFlags (juce::ModifierKeys::ctrlModifier);

    const struct
    {
        KnobFamily family;
        juce::ModifierKeys mods;
        int pixels;
        double expected;
    } cases[] = {
        { KnobFamily::tapGain, {}, 120, 12.0 },
        { KnobFamily::tapGain, shift, 120, 12.0 }, // 240 px for the whole range, Shift or not
        { KnobFamily::tapGain, ctrl, 120, knobDbForAngle (0.75) },
        { KnobFamily::channelGain, shift, -60, knobDbForAngle (0.25) },
        { KnobFamily::tapPitch, {}, 29, 5.8 },       // 29 / 240 * 48, unrounded
        { KnobFamily::tapPitch, {}, -4, -0.8 },
        { KnobFamily::channelPitch, {}, 7, 1.4 },
        { KnobFamily::tapPitch, ctrl, 5, 0.5 },      // 480 px with Ctrl
        { KnobFamily::tapPitch, shift, 10, 2.0 },    // no cents with Shift
        { KnobFamily::channelPitch, shiftCtrl, 10, 1.0 },
    };

    for (const auto& c : cases)
    {
        Rig rig;
        auto& p = rig.panel();
        pressDragRelease (p, p.getKnobImage (c.family, 1), { c.pixels }, c.mods);
        EXPECT_NEAR (p.getValueKnob (c.family, 1).getValue(), c.expected, 1e-9) << (int) c.family << " " << c.pixels;
    }
}

TEST (AaxMatrixPanel, EveryPixelOfAPitchDragReachesTheEditor)
{
    Rig rig;
    auto& p = rig.panel();
    pressDragRelease (p, p.getKnobImage (KnobFamily::tapPitch, 3), { 5, 6, 10 });

    EXPECT_EQ (rig.owner.take(), "begin TAP_PITCH_3 | show TAP_PITCH_3"
                                 " | tapPitch 3 1.000 | show TAP_PITCH_3"
                                 " | tapPitch 3 1.200 | show TAP_PITCH_3"
                                 " | tapPitch 3 2.000 | show TAP_PITCH_3"
                                 " | hideOverlay | end TAP_PITCH_3");
}

TEST (AaxMatrixPanel, TapturnTakesShiftAtTheClick)
{
    Rig rig;
    auto& p = rig.panel();
    auto& selector = p.getTapturnSelector();

    // Shift at the press and gone by the click does not count.
    p.mouseDown (eventAt (selector, selector.getScreenBounds().getCentre(), shift));
    selector.onClick();
    selector.onClick();
    EXPECT_EQ (rig.owner.take(), "constTime 0 shift 0 | constTime 1 shift 0");

    // Held at the click, it counts when the mode turns on.
    juce::ModifierKeys::currentModifiers = shift;
    selector.onClick();
    selector.onClick();
    juce::ModifierKeys::currentModifiers = {};
    EXPECT_EQ (rig.owner.take(), "constTime 0 shift 1 | constTime 1 shift 0");
}

TEST (AaxMatrixPanel, AModeFromOutsideRecoloursThePadsAtTheNextRepaint)
{
    Rig rig;
    auto& p = rig.panel();
    rig.owner.padStates[0][0] = 1;
    rig.owner.zones[0][0] = 1;
    p.refreshWidgets();

    rig.owner.tapturn = true;
    p.setConstTimePitch (false);
    EXPECT_TRUE (p.isTapturnShown());
    EXPECT_EQ (p.getTapturnLed().getImage(), getThemedImage ("2_LED_On_Gold.png")) << "the LED at once";
    EXPECT_EQ (p.getPad (0, 0).getNormalImage(), getThemedImage ("Pad_Gold.png")) << "the pads not yet";

    juce::Image canvas (juce::Image::ARGB, 8, 8, true);
    juce::Graphics g (canvas);
    p.paint (g);
    EXPECT_EQ (p.getPad (0, 0).getNormalImage(), getThemedImage ("Pad_Purple.png"));
}

TEST (AaxMatrixPanel, OffsetDragsHandOnMillisecondsOnly)
{
    Rig rig;
    auto& p = rig.panel();

    // Ctrl snaps to the step the editor names; what goes out is plain milliseconds.
    rig.owner.musicalStep = 31.25f;
    pressDragRelease (p, p.getPad (4, 1), { 47 }, ctrl);
    EXPECT_EQ (rig.owner.take(), "show PAD_OFFSET_T4_C1 | offset 4 1 62.500 | show PAD_OFFSET_T4_C1");
}
} // namespace kesui
