/*
 * Drives the matrix panel with synthetic mouse events and checks what it reports to a fake owner
 * and how its widgets change. Each test wires a Rig whose owner records every callback as one log
 * entry, and take() returns the entries joined with " | " and then empties the log. Covered are
 * pad clicks and offset drags, small-knob drags, resets and row or column switches, hover
 * overlays, the reset and clear buttons, the jog wheel, repeat knob and fader, the toggle buttons,
 * channel-name entry, and gestures left open. Several expectations depend on OMBREL_AAX_REVISION
 * and are compiled only when it is not set.
 */
#include "MatrixPanelTestSupport.h"

#include "ui/toolkit/KnobLaws.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <gtest/gtest.h>

namespace kesui
{
using namespace paneltest;

namespace
{
    // Builds the log a row switch is expected to produce: one "pad tap channel state" entry per
    // listed state, with channels counted from 0 and entries joined as take() joins them.
    juce::String padLog (int tap, std::initializer_list<int> states)
    {
        juce::StringArray entries;
        int c = 0;
        for (const int s : states)
            entries.add ("pad " + juce::String (tap) + " " + juce::String (c++) + " " + juce::String (s));
        return entries.joinIntoString (" | ");
    }
} // namespace

//==================================================================================================
// Pads.

TEST (MatrixPanelMouse, PadClicksStepThroughTheStatesOfTheMode)
{
    // Each case gives the mode, the state a pad starts in and the state one click must report.
    const struct
    {
        bool tapturn;
        int from, to;
    } cases[] = {
        { false, 0, 2 }, { false, 2, 0 }, { false, 1, 0 }, // off <-> normal
        { true, 0, 1 },  { true, 1, 2 },  { true, 2, 0 },  // off, reversed, normal, off
    };

    for (const auto& c : cases)
    {
        Rig rig;
        auto& p = rig.panel();
        // The owner's tapturn flag selects the cycle: without it a click goes between 0 and 2, and
        // any non-zero state returns to 0; with it a click goes 0 to 1 to 2 and back to 0.
        rig.owner.tapturn = c.tapturn;
        rig.owner.padStates[2][3] = c.from;
        // The starting state is only set on the owner, so the panel needs a refresh to show it
        // before the click.
        p.refreshWidgets();

        click (p, p.getPad (2, 3));
        // The click reports the next state; the pad's toggle is on for every non-zero state.
        EXPECT_EQ (rig.owner.take(), "pad 2 3 " + juce::String (c.to)) << c.tapturn << c.from;
        EXPECT_EQ (p.getPad (2, 3).getToggleState(), c.to != 0);
    }
}

TEST (MatrixPanelMouse, WithoutAStateCallbackThePanelReportsOnOff)
{
    Rig rig;
    auto& p = rig.panel();
    // With no state getter and no state callback, the panel falls back to the padOn report of
    // plain on and off.
    p.onPadStateChange = nullptr;
    p.getPadState = nullptr;

    click (p, p.getPad (1, 1));
    click (p, p.getPad (1, 1));
    // Two clicks on pad 1, 1 toggle it on and then off again.
    EXPECT_EQ (rig.owner.take(), "padOn 1 1 1 | padOn 1 1 0");
}

TEST (MatrixPanelMouse, TheSecondReleaseOfADoubleClickLeavesThePad)
{
    Rig rig;
    auto& p = rig.panel();
    click (p, p.getPad (0, 0), {}, 1);
    click (p, p.getPad (0, 0), {}, 2);
    // Only the first click of the pair reports a state, so a double click does not step the pad
    // twice.
    EXPECT_EQ (rig.owner.take(), "pad 0 0 2");
}

TEST (MatrixPanelMouse, ShiftOrCtrlArmsAnOffsetDragInsteadOfAClick)
{
    for (const auto mods : { shift, ctrl })
    {
        Rig rig;
        auto& p = rig.panel();
        click (p, p.getPad (2, 3), mods);
        // A modified press only opens the offset overlay; the pad's state on the owner stays 0.
        EXPECT_EQ (rig.owner.take(), "show PAD_OFFSET_T2_C3");
        EXPECT_EQ (rig.owner.padStates[2][3], 0);
    }

    // While TAPTURN is on there are no offsets: the same press is a click.
    Rig rig;
    auto& p = rig.panel();
    rig.owner.tapturn = true;
    click (p, p.getPad (2, 3), shift);
    // With tapturn on, the Shift press is an ordinary click and steps the pad from 0 to 1.
    EXPECT_EQ (rig.owner.take(), "pad 2 3 1");
}

TEST (MatrixPanelMouse, OffsetDragsMoveOneMillisecondPerPixelAndSnapWithCtrl)
{
    Rig rig;
    auto& p = rig.panel();
    rig.owner.offsets[4][1] = 10.0f;

    // Neither step of this drag sends an offset, so a two-pixel jiggle is expected to leave the
    // offset alone.
    pressDragRelease (p, p.getPad (4, 1), { 2, -2 }, shift);
    EXPECT_EQ (rig.owner.take(), "show PAD_OFFSET_T4_C1");

    pressDragRelease (p, p.getPad (4, 1), { 3 }, shift);
    // Three pixels add 3 ms to the stored 10, giving 13, and the overlay is shown again after the
    // value.
    EXPECT_EQ (rig.owner.take(), "show PAD_OFFSET_T4_C1 | offset 4 1 13.000 | show PAD_OFFSET_T4_C1");
    EXPECT_EQ (rig.owner.padStates[4][1], 0); // a drag is not a click

    // 60000 / 120 / 16: a 1/64 note at 120 BPM.
    rig.owner.musicalStep = 31.25f;
    rig.owner.offsets[4][1] = 0.0f;
    // The AAX revision's offsets are milliseconds only: it is not told that Ctrl was held.
    const juce::String musical = OMBREL_AAX_REVISION ? "" : " musical";
    // Positions are measured from the press: 47 ms is 1.504 steps of 31.25 and snaps to 2 steps,
    // 62.5; then -20 ms snaps to -1 step, -31.25.
    pressDragRelease (p, p.getPad (4, 1), { 47, -20 }, ctrl);
    EXPECT_EQ (rig.owner.take(), "show PAD_OFFSET_T4_C1 | offset 4 1 62.500" + musical + " | show PAD_OFFSET_T4_C1"
                                 " | offset 4 1 -31.250" + musical + " | show PAD_OFFSET_T4_C1");

    // No step (milliseconds mode): Ctrl still marks the drag, nothing snaps. The drag starts
    // from where the last one left the offset.
    rig.owner.musicalStep = 0.0f;
    pressDragRelease (p, p.getPad (4, 1), { 47 }, ctrl);
    // The drag begins at the -31.25 left by the last drag: -31.25 + 47 = 15.75, unsnapped.
    EXPECT_EQ (rig.owner.take(), "show PAD_OFFSET_T4_C1 | offset 4 1 15.750" + musical + " | show PAD_OFFSET_T4_C1");
}

TEST (MatrixPanelMouse, ShiftDoubleClickOnAPadOpensTypedOffsetEntry)
{
    Rig rig;
    auto& p = rig.panel();
    auto& pad = p.getPad (6, 2);
    const auto centre = pad.getScreenBounds().getCentre();

    p.mouseDoubleClick (eventAt (pad, centre, shift));
    p.mouseDoubleClick (eventAt (pad, centre));
    rig.owner.tapturn = true;
    p.mouseDoubleClick (eventAt (pad, centre, shift));
    // Only the first double click opens typed entry: the one without Shift and the one with
    // tapturn on log nothing.
    EXPECT_EQ (rig.owner.take(), "edit PAD_OFFSET_T6_C2");
}

//==================================================================================================
// Small knobs.

// Shift's fine mode and the rounding drag; the AAX revision's drags are in tests/aax.
#if ! OMBREL_AAX_REVISION
TEST (MatrixPanelMouse, KnobDragsFollowTheSensitivityTable)
{
    // Shift and Ctrl held together, used below to show that Shift decides the mode.
    const auto shiftCtrl = shift.withFlags (juce::ModifierKeys::ctrlModifier);

    const struct
    {
        KnobFamily family;
        juce::ModifierKeys mods;
        int pixels;
        // The value the knob must hold after the drag; gain cases use knobDbForAngle to name a
        // knob position in dB.
        double expected;
    } cases[] = {
        { KnobFamily::tapGain, {}, 120, 12.0 },
        { KnobFamily::tapGain, shift, 120, knobDbForAngle (0.525) },
        { KnobFamily::tapGain, ctrl, 120, knobDbForAngle (0.75) },
        { KnobFamily::channelGain, shift, 120, 12.0 }, // no fine mode on channel gains
        { KnobFamily::channelGain, {}, -60, knobDbForAngle (0.25) },
        { KnobFamily::channelPitch, {}, 5, 1.0 }, // 5 / 240 * 48 = 1 semitone
        { KnobFamily::tapPitch, {}, 7, 1.0 },     // 1.4 rounds to 1
        { KnobFamily::tapPitch, ctrl, 5, 1.0 },   // 0.5 rounds away from zero
        { KnobFamily::tapPitch, ctrl, -5, -1.0 },
        { KnobFamily::tapPitch, shift, 10, 0.05 },         // 10 / 9600 * 48
        { KnobFamily::channelPitch, shiftCtrl, 10, 0.05 }, // Shift wins over Ctrl
    };

    // Each row uses a fresh Rig so every drag starts from a knob at 0, and knob index 1 of its
    // family.
    for (const auto& c : cases)
    {
        Rig rig;
        auto& p = rig.panel();
        // A single step of c.pixels, with the modifiers held from the press.
        pressDragRelease (p, p.getKnobImage (c.family, 1), { c.pixels }, c.mods);
        // Pitch drags use 240 px per 48 semitones and 9600 px with Shift, so 10 px with Shift is
        // 10 / 9600 * 48 = 0.05.
        EXPECT_NEAR (p.getValueKnob (c.family, 1).getValue(), c.expected, 1e-9) << (int) c.family << " " << c.pixels;
    }
}
#endif


#if ! OMBREL_AAX_REVISION
TEST (MatrixPanelMouse, AKnobDragIsOneGestureWithAValuePerStep)
{
    Rig rig;
    auto& p = rig.panel();
    // Three steps at 5, 6 and 10 px from the press give 1, 1.2 and 2 semitones before rounding.
    pressDragRelease (p, p.getKnobImage (KnobFamily::tapPitch, 3), { 5, 6, 10 });

    // The second step rounds to the same semitone and sends nothing.
    EXPECT_EQ (rig.owner.take(),
               "begin TAP_PITCH_3 | show TAP_PITCH_3"
               " | tapPitch 3 1.000 | show TAP_PITCH_3 | show TAP_PITCH_3"
               " | tapPitch 3 2.000 | show TAP_PITCH_3"
               " | hideOverlay | end TAP_PITCH_3");

    // The knob's image, LED and hidden dot follow the value.
    EXPECT_NEAR (rotationOf (p.getKnobImage (KnobFamily::tapPitch, 3)) / degrees, 26.0 / 48.0 * 300.0 - 150.0, 1e-3);
    // The changed LED lights because the knob is no longer at 0.
    EXPECT_TRUE (p.getValueKnob (KnobFamily::tapPitch, 3).changedLed.isOn());

    // A drag starts from the value the knob shows, not from the pointer.
    pressDragRelease (p, p.getKnobImage (KnobFamily::tapPitch, 3), { -15 });
    // Starting from the shown 2, -15 px is -15 / 240 * 48 = -3 semitones, so the knob ends at -1.
    EXPECT_NEAR (p.getValueKnob (KnobFamily::tapPitch, 3).getValue(), -1.0, 1e-9);
}
#endif

TEST (MatrixPanelMouse, ANewPanelKeepsNothingOfAnotherPanelsKnobs)
{
    // Panels of other plug-in instances live in the same process: a value set on one never shows
    // on the next. Each starts at 0 until its owner's refresh brings its values.
    FakeMatrixOwner owner;
    {
        MatrixDock dock;
        dock.setBounds (0, 0, 1651, 978);
        owner.wire (dock.getPanel());
        pressDragRelease (dock.getPanel(), dock.getPanel().getKnobImage (KnobFamily::channelGain, 5), { 120 });
        // 120 px takes the channel gain to its top of 12 dB on the owner.
        ASSERT_EQ (owner.channelGain[5], 12.0);
    }

    MatrixPanel next;
    // A panel built after the first one is gone starts at 0 and has not received the earlier 12
    // dB.
    EXPECT_EQ (next.getValueKnob (KnobFamily::channelGain, 5).getValue(), 0.0);

    // A refresh shows the owner's values, and does not write them.
    owner.channelGain[5] = -5.0;
    owner.wire (next);
    next.refreshWidgets();
    // Refresh reads the owner's -5 into the knob without reporting it back, so the owner's value
    // is unchanged.
    EXPECT_EQ (next.getValueKnob (KnobFamily::channelGain, 5).getValue(), -5.0);
    EXPECT_EQ (owner.channelGain[5], -5.0);
}

TEST (MatrixPanelMouse, AShiftReleaseOnAnLedResetsItsKnob)
{
    Rig rig;
    auto& p = rig.panel();
    rig.owner.channelGain[1] = -6.0;
    p.refreshWidgets();

    click (p, p.getKnobLed (KnobFamily::channelGain, 1)); // without Shift: only the overlay
    click (p, p.getKnobLed (KnobFamily::channelGain, 1), shift);
    // The plain click only hides the overlay; the Shift release resets -6 dB to 0 inside its own
    // begin and end.
    EXPECT_EQ (rig.owner.take(), "hideOverlay | begin CH_GAIN_1 | channelGain 1 0.000 | end CH_GAIN_1");

    click (p, p.getKnobLed (KnobFamily::channelGain, 1), shift); // already at 0
    // A knob already at 0 sends no gesture at all, not even the overlay hide.
    EXPECT_EQ (rig.owner.take(), "");
}

TEST (MatrixPanelMouse, AShiftClickOnAGainKnobSwitchesItsRowOrColumn)
{
    const struct
    {
        bool tapturn;
        // States of channels 0 to 3 on tap 2, set on the owner before the refresh.
        std::initializer_list<int> before; // tap 2 over channels 0..3
        std::initializer_list<int> after;
    } rows[] = {
        { false, { 0, 0, 0, 0 }, { 2, 2, 2, 2 } }, { false, { 0, 1, 0, 0 }, { 0, 0, 0, 0 } },
        { true, { 0, 0, 0, 0 }, { 1, 1, 1, 1 } },  { true, { 1, 1, 1, 1 }, { 2, 2, 2, 2 } },
        { true, { 1, 2, 1, 1 }, { 0, 0, 0, 0 } },
    };

    for (const auto& r : rows)
    {
        Rig rig;
        auto& p = rig.panel();
        p.setNumChannels (4);
        rig.owner.tapturn = r.tapturn;
        int c = 0;
        for (const int s : r.before)
            rig.owner.padStates[2][(size_t) c++] = s;
        rig.owner.padStates[2][5] = 2; // beyond the active channels: untouched
        p.refreshWidgets();

        // A Shift click on tap 2's gain knob switches the row; the switch entries sit between
        // hideOverlay and the gesture's end.
        click (p, p.getKnobImage (KnobFamily::tapGain, 2), shift);
        EXPECT_EQ (rig.owner.take(),
                   "begin TAP_GAIN_2 | show TAP_GAIN_2 | hideOverlay | " + padLog (2, r.after) + " | end TAP_GAIN_2");
        // Channel 5 lies beyond the four active channels, so its state 2 survives the switch.
        EXPECT_EQ (rig.owner.padStates[2][5], 2);
    }

    // A channel gain knob switches the column over the active taps; pitch knobs switch nothing.
    Rig rig;
    auto& p = rig.panel();
    p.setNumTaps (2);
    // With two active taps, channel 1's column turns on for taps 0 and 1 only.
    click (p, p.getKnobImage (KnobFamily::channelGain, 1), shift);
    EXPECT_EQ (rig.owner.take(),
               "begin CH_GAIN_1 | show CH_GAIN_1 | hideOverlay | pad 0 1 2 | pad 1 1 2 | end CH_GAIN_1");

    click (p, p.getKnobImage (KnobFamily::tapPitch, 0), shift);
    click (p, p.getKnobImage (KnobFamily::tapGain, 0)); // no Shift: no switch
    EXPECT_EQ (rig.owner.take(),
               "begin TAP_PITCH_0 | show TAP_PITCH_0 | hideOverlay | end TAP_PITCH_0"
               " | begin TAP_GAIN_0 | show TAP_GAIN_0 | hideOverlay | end TAP_GAIN_0");
}

TEST (MatrixPanelMouse, HoverShowsAndLeavingHidesUnlessAButtonIsHeld)
{
    Rig rig;
    auto& p = rig.panel();
    auto& knob = p.getKnobImage (KnobFamily::channelPitch, 2);
    // FakeMouse stands in for the real mouse's button state, which mouseExit consults.
    widgettest::FakeMouse mouse;

    p.mouseMove (eventAt (knob, knob.getScreenBounds().getCentre()));
    p.mouseMove (eventAt (p.getPad (0, 0), p.getPad (0, 0).getScreenBounds().getCentre()));
    // Moving from the knob onto a pad logs only the knob's show; the pad adds no entry.
    EXPECT_EQ (rig.owner.take(), "show CH_PITCH_2");

    mouse.buttonDown = true;
    p.mouseExit (eventAt (knob, {}));
    // Leaving while a button is held keeps the overlay, so a drag that strays off the knob still
    // shows its value.
    EXPECT_EQ (rig.owner.take(), "");

    mouse.buttonDown = false;
    p.mouseExit (eventAt (knob, {}));
    EXPECT_EQ (rig.owner.take(), "hideOverlay");

    p.mouseDoubleClick (eventAt (knob, knob.getScreenBounds().getCentre()));
    // A plain double click on a knob opens typed entry for that knob's parameter.
    EXPECT_EQ (rig.owner.take(), "edit CH_PITCH_2");
}

//==================================================================================================
// Reset and clear buttons.

TEST (MatrixPanelMouse, ResetButtonsSendEveryKnobToZeroInItsOwnGesture)
{
    Rig rig;
    auto& p = rig.panel();
    rig.owner.tapPitch[23] = 5.0;
    p.refreshWidgets();

    // Every pitch knob, 16 channels then 24 taps, gets its own begin, value and end, even those
    // already at 0.
    p.resetAllPitchKnobs();
    const auto entries = rig.owner.log;
    // 40 knobs with three entries each make 120 entries.
    ASSERT_EQ (entries.size(), 3 * 40);
    EXPECT_EQ (entries[0] + " | " + entries[1] + " | " + entries[2],
               "begin CH_PITCH_0 | channelPitch 0 0.000 | end CH_PITCH_0");
    EXPECT_EQ (entries[45] + " | " + entries[46] + " | " + entries[47],
               "begin CH_PITCH_15 | channelPitch 15 0.000 | end CH_PITCH_15");
    // Entry 48 is the first after the 16 channel knobs' 48 entries.
    EXPECT_EQ (entries[48], "begin TAP_PITCH_0");
    EXPECT_EQ (entries[119], "end TAP_PITCH_23");
    EXPECT_EQ (p.getValueKnob (KnobFamily::tapPitch, 23).getValue(), 0.0);
    rig.owner.log.clear();

    p.resetAllGainKnobs();
    // Gains follow the same order: channel gains first, so channelGain 0's value is entry 1.
    EXPECT_EQ (rig.owner.log[1], "channelGain 0 0.000");
    // Tap gain 0's value follows the 16 channel gains' 48 entries, at index 49.
    EXPECT_EQ (rig.owner.log[16 * 3 + 1], "tapGain 0 0.000");
}

TEST (MatrixPanelMouse, ClearingPadsReportsEveryPadThatWasOnThenFinishes)
{
    Rig rig;
    auto& p = rig.panel();
    rig.owner.padStates[1][1] = 2;
    rig.owner.padStates[20][15] = 1; // beyond the active counts, still cleared
    p.refreshWidgets();
    p.getPad (0, 3).setToggleState (true, juce::dontSendNotification); // on by its own state only
    rig.owner.padStates[0][3] = 0;

    // onClick is called directly, so nothing waits on the message loop.
    p.getClearPadsButton().onClick();
    // Pads are reported in tap-then-channel order: 0 3 is on by its toggle alone, 20 15 lies
    // outside the active counts, and editFinished closes the list.
    EXPECT_EQ (rig.owner.take(), "pad 0 3 0 | pad 1 1 0 | pad 20 15 0 | editFinished");
    EXPECT_FALSE (p.getPad (1, 1).getToggleState());
    // The cleared pad goes back to the base face, not only to an off toggle.
    EXPECT_EQ (p.getPad (1, 1).getNormalImage(), getThemedImage ("Pad_Base.png"));
}

//==================================================================================================
// Jog wheel, repeat knob, fader.

TEST (MatrixPanelMouse, TheJogWheelTurnsTheTapCount)
{
    Rig rig;
    auto& p = rig.panel();
    // The first step reports 8 and the second jumps to the 24-tap ceiling.
    pressDragRelease (p, p.getJogWheel(), { 10, 500 });
    EXPECT_EQ (rig.owner.take(), "tapCount begin | tapCount 8 | tapCount 24 | hideOverlay | tapCount end");
    // The wheel's angle tracks the tap count, here 23 taps past the first.
    EXPECT_NEAR (p.getWheelAngle(), 23.0 * 0.5463639397547466, 1e-9);

    // The panel's own count follows only when the owner sets it.
    EXPECT_EQ (p.getNumTaps(), 8);
    p.setWheelAngle (0.0);
    // With the wheel reset to 0, a small turn back from 8 reports 7.
    pressDragRelease (p, p.getJogWheel(), { -22 });
    EXPECT_EQ (rig.owner.take(), "tapCount begin | tapCount 7 | hideOverlay | tapCount end");
    EXPECT_NEAR (p.getWheelAngle(), -1.012 * 0.5463639397547466, 1e-9);
}

TEST (MatrixPanelMouse, TheRepeatKnobCountsTowardWhereItCameFrom)
{
    Rig rig;
    auto& p = rig.panel();
    auto& knob = p.getRepeatKnob();
    const auto start = knob.getScreenBounds().getCentre();
    const auto held = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    // Events carry the press point as the mouse-down position, so the knob measures the drag from
    // there.
    p.mouseDown (eventAt (knob, start, held, start));
    p.mouseDrag (eventAt (knob, start.translated (0, -35), held, start)); // 2.05
    EXPECT_EQ (p.getRepeatDisplay().getText(), "X 02");
    // The count is rounded toward the side the drag comes from: rising rounds down, falling rounds
    // up, so 1.75 still shows 2.
    p.mouseDrag (eventAt (knob, start.translated (0, -25), held, start)); // 1.75, falling: ceil
    EXPECT_EQ (p.getRepeatDisplay().getText(), "X 02");
    EXPECT_TRUE (p.isRepeatDragging());
    p.mouseUp (eventAt (knob, start.translated (0, -25), {}, start));

    // Only the step into 2 is reported during the drag; the release sends the final count again
    // before the end.
    EXPECT_EQ (rig.owner.take(), "repeat begin | repeat 2 | hideOverlay | repeat 2 | repeat end");
    EXPECT_EQ (p.getRepeatCount(), 2);
    EXPECT_FALSE (p.isRepeatDragging());

    // Far beyond the top it stops at 16.
    pressDragRelease (p, knob, { 2000 });
    // A 2000 px drag is clamped at the 16-repeat top.
    EXPECT_EQ (rig.owner.take(), "repeat begin | repeat 16 | hideOverlay | repeat 16 | repeat end");
    EXPECT_EQ (p.getRepeatDisplay().getText(), "X 16");
}

TEST (MatrixPanelMouse, TheFaderPicksTheZoneUnderThePointer)
{
    // Zone edges at 430 and 545 design units, rounded to pixels at each scale.
    const struct
    {
        // y is the press position inside the fader; zone is the pitch quality expected under it.
        int width, y, zone;
    } cases[] = {
        { 1651, 429, 2 },  { 1651, 430, 1 },  { 1651, 440, 1 },  { 1651, 544, 1 }, { 1651, 545, 0 },
        { 826, 214, 2 },   { 826, 215, 1 },   { 826, 272, 1 },   { 826, 273, 0 },  { 4128, 1074, 2 },
        { 4128, 1075, 1 }, { 4128, 1362, 1 }, { 4128, 1363, 0 },
    };

    const auto held = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    for (const auto& c : cases)
    {
        Rig rig (c.width);
        auto& p = rig.panel();
        auto& fader = p.getFader();
        // The quality starts one zone away from the expected one so a press that changed nothing
        // would fail.
        p.setPitchQuality ((c.zone + 1) % 3, false);
        p.mouseDown (eventAt (fader, { 10, c.y }, held));
        EXPECT_EQ (p.getPitchQuality(), c.zone) << c.width << " " << c.y;
        p.mouseUp (eventAt (fader, { 10, c.y }));
    }

    Rig rig;
    auto& p = rig.panel();
    auto& fader = p.getFader();
    p.mouseDown (eventAt (fader, { 10, 440 }, held));
    p.mouseDrag (eventAt (fader, { 10, 429 }, held));
    p.mouseDrag (eventAt (fader, { 10, 420 }, held));
    p.mouseDrag (eventAt (fader, { 10, 600 }, held));
    p.mouseUp (eventAt (fader, { 10, 600 }));
    // Every press or move lays the panel out, but quality is reported only on a change: 440 gives
    // 1, 429 gives 2, 420 stays at 2 and 600 gives 0.
    EXPECT_EQ (rig.owner.take(),
               "quality begin | layout | quality 1 | layout | quality 2 | layout | layout | quality 0"
               " | hideOverlay | quality end");
    EXPECT_FALSE (p.isFaderDragging());
    // After the drag ends at quality 0, the fader rests at that stop's top of 580.
    EXPECT_EQ (fader.getY(), 580);
}

//==================================================================================================
// Buttons and names.

TEST (MatrixPanelMouse, TapturnAndSwellDecayAndTapTempoButtons)
{
    Rig rig;
    auto& p = rig.panel();

    p.getTapturnSelector().onClick();
    EXPECT_TRUE (p.isTapturnShown());
    p.getTapturnSelector().onClick();
    // The first click turns tapturn on and reports constTime 0, the second turns it off.
    EXPECT_EQ (rig.owner.take(), "constTime 0 shift 0 | constTime 1 shift 0");

#if ! OMBREL_AAX_REVISION // the AAX revision reads Shift at the click alone
    // Shift at the press counts even when it is gone by the click, but only when turning on.
    auto& selector = p.getTapturnSelector();
    // Shift held at the press is remembered for the click that follows, even though the click
    // carries no modifiers.
    p.mouseDown (eventAt (selector, selector.getScreenBounds().getCentre(), shift));
    selector.onClick();
    p.mouseDown (eventAt (selector, selector.getScreenBounds().getCentre(), shift));
    selector.onClick();
    selector.onClick();
    // The press before turning off does not count, so only the first of the three clicks reports
    // shift 1.
    EXPECT_EQ (rig.owner.take(), "constTime 0 shift 1 | constTime 1 shift 0 | constTime 0 shift 0");
#endif

    p.getSwellButton().triggerClick();
    // The swell and tap tempo clicks are handled through posted messages, so they must be run
    // before the log is read.
    widgettest::runPostedMessages();
    EXPECT_EQ (rig.owner.take(), "reverse begin | reverse 1 | reverse end");
    EXPECT_TRUE (p.getReverseState());
    EXPECT_EQ (p.getSwellLed().getImage(), getThemedImage ("2_LED_On_Cyan.png"));

    p.getTapTempoPad().triggerClick();
    widgettest::runPostedMessages();
    EXPECT_EQ (rig.owner.take(), "tapTempo");
}

TEST (MatrixPanelMouse, ChannelNamesAreCommittedInTheirStoredForm)
{
    const struct
    {
        // typed is what the user enters and stored is what the label must show and report after
        // commit.
        const char* typed;
        const char* stored;
    } cases[] = {
        { "left ", "LEF" },
        { "ab", "AB" },
        { "  x,yz", "X Y" },
        { ",,,,", "   " },
        { "\xe2\x86\x92\xe2\x86\x92\xe2\x86\x92\xe2\x86\x92",
          "\xe2\x86\x92\xe2\x86\x92\xe2\x86\x92" }, // characters, not bytes
    };

    for (const auto& c : cases)
    {
        Rig rig;
        auto& p = rig.panel();
        auto& label = p.getChannelLabel (1);
        // The stored form is trimmed at the front, commas become spaces, letters go upper case and
        // only three characters are kept: "  x,yz" gives "x,yz", then "x yz", then "X YZ", then "X
        // Y".
        label.setText (juce::String::fromUTF8 (c.typed), juce::sendNotification);
        EXPECT_EQ (label.getText(), juce::String::fromUTF8 (c.stored)) << c.typed;
        // The owner receives the stored form, the same text the label shows.
        EXPECT_EQ (rig.owner.take(), "label 1 " + juce::String::fromUTF8 (c.stored)) << c.typed;
    }
}

//==================================================================================================
// Gestures still open when the owner goes.

TEST (MatrixPanelMouse, OpenGesturesAreListedAndEndedOnRequestOnly)
{
    FakeMatrixOwner owner;
    {
        MatrixDock dock;
        dock.setBounds (0, 0, 1651, 978);
        auto& p = dock.getPanel();
        owner.wire (p);
        const auto held = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

        // Presses on a pitch knob, the jog wheel, the repeat knob and the fader, with no releases,
        // leave four gestures open.
        for (juce::Component* c :
             { (juce::Component*) &p.getKnobImage (KnobFamily::tapPitch, 4), (juce::Component*) &p.getJogWheel(),
               (juce::Component*) &p.getRepeatKnob(), (juce::Component*) &p.getFader() })
            p.mouseDown (eventAt (*c, c->getScreenBounds().getCentre(), held));

        const auto open = p.getOpenGestures();
        EXPECT_EQ (open.knobIds, juce::StringArray ("TAP_PITCH_4"));
        EXPECT_TRUE (open.tapCount && open.repeat && open.pitchQuality);
        owner.log.clear();

        // endOpenGestures closes each open gesture once, in knob, tap count, repeat, quality
        // order.
        p.endOpenGestures();
        EXPECT_EQ (owner.take(), "end TAP_PITCH_4 | tapCount end | repeat end | quality end");
        // A second call finds nothing open and logs nothing.
        p.endOpenGestures();
        EXPECT_EQ (owner.take(), "");
        EXPECT_TRUE (p.getOpenGestures().knobIds.isEmpty());

        // A press still open when the panel goes is left alone by its destructor.
        p.mouseDown (eventAt (p.getJogWheel(), p.getJogWheel().getScreenBounds().getCentre(), held));
        owner.log.clear();
    }
    // Once the dock is destroyed the log is still empty, so the jog wheel press opened inside the
    // scope was never closed for it.
    EXPECT_EQ (owner.take(), "");
}
} // namespace kesui
