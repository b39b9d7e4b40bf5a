/*
 * Turns mouse events on the panel's child controls into edits. locate maps the event's component
 * to a control kind and its indices. The press, drag and release handlers share per-gesture state
 * between calls: padPress, each row's drag, wheelDrag, repeatDrag and faderDragging. Changes go
 * out through optional callbacks, with gesture start and end calls around knob, wheel, repeat,
 * fader and swell edits. Pads cycle through three states in tapturn mode and otherwise switch
 * between 0 and 2.
 */
#include "ui/panels/MatrixPanel.h"
#include "ui/panels/MatrixPanelDetail.h"
#include "ui/toolkit/CallIfSet.h"
#include "ui/toolkit/MouseState.h"

#include "processor/ChannelMappingState.h"

#include <cmath>
#include <utility>

namespace kesui
{
using namespace matrixpanel;

namespace
{
    // The jog wheel: one tap per 1/0.046 pixels (about 21.7), and 11.5 taps per turn.
    constexpr double wheelTapsPerPixel = 0.046;
    constexpr double wheelRadiansPerTap = 0.5463639397547466;
    // A limit of 23 taps still lets a drag from any count in 1..24 reach either end, such as 24
    // down to 1.
    constexpr double wheelMaxTravel = 23.0;

    // The repeat knob: one count per 33.3 pixels.
    constexpr double repeatPixelsPerCount = 33.333333333333336;
} // namespace

//==================================================================================================
// Hover, release and double-click.

void MatrixPanel::mouseMove (const juce::MouseEvent& e)
{
    const auto control = locate (e.eventComponent);

    // Only knob images show an overlay on hover.
    if (control.kind == Control::Kind::knobImage && showOverlayAt != nullptr)
        showOverlayAt (knobId (control.family, control.index), e.eventComponent->getScreenBounds());
}

void MatrixPanel::mouseExit (const juce::MouseEvent& e)
{
    // The overlay stays while any button is held, so a drag that leaves the control keeps it.
    if (hideOverlay != nullptr && ! isAnyMouseButtonDown())
        hideOverlay (e);
}

void MatrixPanel::mouseUp (const juce::MouseEvent& e)
{
    using Kind = Control::Kind;
    const auto control = locate (e.eventComponent);

    // Pad releases and Shift releases on an LED return before the overlay is hidden.
    if (control.kind == Kind::pad)
    {
        padReleased (e, control.tap, control.channel);
        return;
    }

    if (control.kind == Kind::knobLed && e.mods.isShiftDown())
    {
        resetKnobFromLed (control.family, control.index);
        return;
    }

    // The second release of a double-click leaves the overlay to the typed entry it opened.
    if (hideOverlay != nullptr && e.getNumberOfClicks() < 2)
        hideOverlay (e);

    switch (control.kind)
    {
        case Kind::knobImage:
            knobReleased (e, control.family, control.index);
            break;
        case Kind::jogWheel:
            wheelReleased();
            break;
        case Kind::repeatKnob:
            repeatReleased();
            break;
        case Kind::fader:
            faderReleased();
            break;
        case Kind::pad:
        case Kind::knobLed:
        case Kind::tapturnSelector:
        case Kind::none:
            break;
    }
}

void MatrixPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto control = locate (e.eventComponent);

    // Without editOverlayAt a double-click does nothing; a pad opens typed offset entry only with
    // Shift and outside tapturn mode.
    if (editOverlayAt == nullptr)
        return;

    if (control.kind == Control::Kind::knobImage)
        editOverlayAt (knobId (control.family, control.index), e.eventComponent->getScreenBounds());
    else if (control.kind == Control::Kind::pad && e.mods.isShiftDown() && ! tapturnFromOwner())
        editOverlayAt (padOffsetId (control.tap, control.channel), e.eventComponent->getScreenBounds());
}

//==================================================================================================
// Pads.

void MatrixPanel::padPressed (const juce::MouseEvent& e, int tap, int channel)
{
    // The whole record is reset first, so moved never carries over. Shift or Ctrl outside tapturn
    // mode arms an offset drag instead of a toggle, and Ctrl also makes it musical.
    padPress = {};
    padPress.tap = tap;
    padPress.channel = channel;
    padPress.startScreenY = screenYOf (e);
    padPress.startOffsetMs = getPadOffsetMs != nullptr ? getPadOffsetMs (tap, channel) : 0.0f;
    padPress.musical = e.mods.isCtrlDown();
    padPress.armed = ! tapturnFromOwner() && (e.mods.isShiftDown() || e.mods.isCtrlDown());

    if (padPress.armed && showOverlayAt != nullptr)
        showOverlayAt (padOffsetId (tap, channel), e.eventComponent->getScreenBounds());
}

void MatrixPanel::padReleased (const juce::MouseEvent& e, int tap, int channel)
{
    // A release over a different pad than the pressed one is ignored and leaves padPress intact.
    if (padPress.tap != tap || padPress.channel != channel)
        return;

    // The record is cleared even when the release does not step the pad.
    const auto press = std::exchange (padPress, {});

    // A double-click's second release has a count of 2, so it does not step the pad again.
    if (press.moved || press.armed || e.getNumberOfClicks() != 1)
        return;

    const int state = padStateAt (tap, channel);
    // Tapturn mode cycles 0, 1, 2, 0; otherwise 0 goes to 2 and any other state to 0, so a pad
    // left at 1 turns off.
    const int next = tapturnFromOwner() ? (state + 1) % 3 : (state == 0 ? 2 : 0);
    setPadState (tap, channel, next);
    refreshWidgets();
}

void MatrixPanel::reportPadState (int tap, int channel, int state)
{
    // A three-state listener wins; without one only on or off is reported, with states 1 and 2
    // both counting as on.
    if (onPadStateChange != nullptr)
        onPadStateChange (tap, channel, state);
    else
        callIfSet (onPadOnChange, tap, channel, state != 0);
}

void MatrixPanel::setPadState (int tap, int channel, int state)
{
    if (! juce::isPositiveAndBelow (tap, 24) || ! juce::isPositiveAndBelow (channel, 16))
        return;

    // Out-of-range states are clamped, so 5 becomes 2, and the toggle shows on for both 1 and 2.
    state = std::clamp (state, 0, 2);
    pads[(size_t) tap][(size_t) channel]->setToggleState (state != 0, juce::dontSendNotification);
    reportPadState (tap, channel, state);
}

void MatrixPanel::setLineOfPads (bool isTapRow, int index)
{
    const bool tapturn = tapturnFromOwner();
    // A tap row runs across the active channels and a channel column down the active taps; the
    // whole line takes one new state.
    const int length = isTapRow ? numChannels : numTaps;
    const auto padAt = [&] (int k) { return isTapRow ? std::pair (index, k) : std::pair (k, index); };

    bool anyOn = false, allReversed = length > 0;

    for (int k = 0; k < length; ++k)
    {
        const auto [t, c] = padAt (k);
        const int state = padStateAt (t, c);
        anyOn = anyOn || state != 0;
        allReversed = allReversed && state == 1;
    }

    int newState = anyOn ? 0 : 2;

    // In tapturn mode a line with no pad on goes to 1, a line all at 1 goes to 2, and anything
    // else goes to 0: states {1, 1, 0} give 0, and {1, 1, 1} give 2.
    if (tapturn)
        newState = ! anyOn ? 1 : (allReversed ? 2 : 0);

    for (int k = 0; k < length; ++k)
    {
        const auto [t, c] = padAt (k);
        pads[(size_t) t][(size_t) c]->setToggleState (newState != 0, juce::dontSendNotification);
        reportPadState (t, c, newState);
    }

    refreshWidgets();
}

void MatrixPanel::toggleTapRow (int tap)
{
    if (juce::isPositiveAndBelow (tap, 24))
        setLineOfPads (true, tap);
}

void MatrixPanel::toggleChannelColumn (int channel)
{
    if (juce::isPositiveAndBelow (channel, 16))
        setLineOfPads (false, channel);
}

void MatrixPanel::clearAllPads()
{
    for (int t = 0; t < 24; ++t)
    {
        for (int c = 0; c < 16; ++c)
        {
            auto& pad = *pads[(size_t) t][(size_t) c];

            // Pads the model reports on are cleared even if their toggle is off, and only pads
            // that change are reported; hidden pads beyond the counts are included.
            if (pad.getToggleState() || (isPadOn != nullptr && isPadOn (t, c)))
            {
                pad.setToggleState (false, juce::dontSendNotification);
                pad.updateImages();
                reportPadState (t, c, 0);
            }
        }
    }

    callIfSet (onEditFinished);
}

//==================================================================================================
// Small knobs.

void MatrixPanel::knobPressed (const juce::MouseEvent& e, KnobFamily family, int index)
{
    auto& drag = row (family).drag;
    drag.index = index;
    drag.startScreenY = screenYOf (e);
    drag.moved = false;
    // The start value and height are kept so a drag moves relative to the press, not to where the
    // pointer is.
    drag.startValue = row (family).valueKnobs[index]->getValue();

    const auto id = knobId (family, index);
    callIfSet (onKnobGestureStart, id);

    if (showOverlayAt != nullptr)
        showOverlayAt (id, e.eventComponent->getScreenBounds());
}

void MatrixPanel::knobReleased (const juce::MouseEvent& e, KnobFamily family, int index)
{
    auto& drag = row (family).drag;

    // A release that doesn't match the pressed knob is ignored.
    if (drag.index != index)
        return;

    // A Shift click on a gain knob switches its whole row or column of pads.
    if (! drag.moved && e.mods.isShiftDown())
    {
        if (family == KnobFamily::tapGain)
            toggleTapRow (index);
        else if (family == KnobFamily::channelGain)
            toggleChannelColumn (index);
    }

    // With the index at -1, knobDragged ignores further drags on this row until the next press.
    drag.index = -1;
    callIfSet (onKnobGestureEnd, knobId (family, index));
}

void MatrixPanel::knobValueChanged (KnobFamily family, int index, double value)
{
    auto& r = row (family);
    // The dot lights strictly above litThreshold, so 1e-7 leaves it dark. The value then reaches
    // the family's setter through the member pointer in its spec.
    r.dots[index]->setOn (std::abs (value) > litThreshold);
    turnKnob (family, index, value);
    showKnobLed (family, index, value);
    callIfSet (this->*(spec (family).set), index, value);
}

void MatrixPanel::resetKnobFromLed (KnobFamily family, int index)
{
    auto& knob = *row (family).valueKnobs[index];

    // A knob already at zero is left alone, so no empty gesture is reported.
    if (std::abs (knob.getValue()) <= litThreshold)
        return;

    const auto id = knobId (family, index);
    callIfSet (onKnobGestureStart, id);
    knob.setValue (0.0, true);
    callIfSet (onKnobGestureEnd, id);
}

void MatrixPanel::resetFamilies (KnobFamily first, KnobFamily second)
{
    for (const auto family : { first, second })
    {
        auto& r = row (family);
        const auto& setter = this->*(spec (family).set);

        for (int i = 0; i < r.valueKnobs.size(); ++i)
        {
            const auto id = knobId (family, i);
            callIfSet (onKnobGestureStart, id);
            // Each knob gets its own gesture pair, with the setter called directly beside
            // setValue; hidden knobs beyond the counts are reset too.
            r.valueKnobs[i]->setValue (0.0, false);
            callIfSet (setter, i, 0.0);
            refreshWidgets();
            callIfSet (onKnobGestureEnd, id);
        }
    }
}

void MatrixPanel::resetAllPitchKnobs()
{
    resetFamilies (KnobFamily::channelPitch, KnobFamily::tapPitch);
}

void MatrixPanel::resetAllGainKnobs()
{
    resetFamilies (KnobFamily::channelGain, KnobFamily::tapGain);
}

//==================================================================================================
// Jog wheel, repeat knob and fader.

void MatrixPanel::wheelPressed (const juce::MouseEvent& e)
{
    wheelDrag.startScreen = screenPositionOf (e);
    wheelDrag.startCount = numTaps;
    wheelDrag.startAngle = wheelAngle;
    wheelDrag.dragging = true;
    callIfSet (onTapCountGestureStart);
}

void MatrixPanel::wheelDragged (const juce::MouseEvent& e)
{
    if (! wheelDrag.dragging)
        return;

    // Dragging up gives positive travel. 100 px up is 4.6 taps, so from a count of 8 it reports
    // 12.6 rounded to 13, clamped to 1..24. The count is reported on every drag event, changed or
    // not.
    const double travel =
        std::clamp ((wheelDrag.startScreen.y - screenYOf (e)) * wheelTapsPerPixel, -wheelMaxTravel, wheelMaxTravel);
    setWheelAngle (wheelDrag.startAngle + travel * wheelRadiansPerTap);
    callIfSet (onTapCountChange, (int) std::clamp (std::llround (wheelDrag.startCount + travel), 1LL, 24LL));
}

void MatrixPanel::wheelReleased()
{
    if (std::exchange (wheelDrag.dragging, false))
        callIfSet (onTapCountGestureEnd);
}

void MatrixPanel::repeatPressed (const juce::MouseEvent& e)
{
    repeatDrag.dragging = true;
    repeatDrag.startScreenY = screenYOf (e);
    repeatDrag.startCount = repeatCount;
    setRepeatCount (repeatCount);
    callIfSet (onRepeatGestureStart);
}

void MatrixPanel::repeatDragged (const juce::MouseEvent& e)
{
    if (! repeatDrag.dragging)
        return;

    // Starting at 4, a drag 50 px up gives 5.5. Rising, that rounds down to 5; falling back
    // through the same point, it rounds up to 6.
    const double v = std::clamp (
        (repeatDrag.startScreenY - screenYOf (e)) / repeatPixelsPerCount + repeatDrag.startCount, 1.0, 16.0);
    setRepeatKnobAngle (v);

    // Rounded toward where the knob came from, so the count does not flicker at a boundary.
    const double r = v >= repeatDrag.lastValue ? std::floor (v) : std::ceil (v);
    repeatDrag.lastValue = v;
    const int count = std::clamp ((int) r, 1, 16);

    if (count != repeatDrag.shown)
    {
        repeatDrag.shown = count;
        repeatDisplay.setText (repeatCountText (count), juce::dontSendNotification);
        callIfSet (onRepeatChange, count);
    }
}

void MatrixPanel::repeatReleased()
{
    if (! std::exchange (repeatDrag.dragging, false))
        return;

    // On release the last shown count is committed if it differs from repeatCount; then the knob
    // and display are resynced to the stored count.
    if (const int count = std::clamp (repeatDrag.shown, 1, 16); count != repeatCount)
    {
        repeatCount = count;
        callIfSet (onRepeatChange, count);
    }

    setRepeatCount (repeatCount);
    refreshRepeatDisplay();
    callIfSet (onRepeatGestureEnd);
}

void MatrixPanel::faderPressed (const juce::MouseEvent& e)
{
    faderDragging = true;
    // The gesture starts before the first zone is applied, so that change falls inside it.
    callIfSet (onPitchQualityGestureStart);
    setPitchQuality (faderZoneAt (e), true);
}

void MatrixPanel::faderDragged (const juce::MouseEvent& e)
{
    if (faderDragging)
        setPitchQuality (faderZoneAt (e), true);
}

void MatrixPanel::faderReleased()
{
    if (std::exchange (faderDragging, false))
        callIfSet (onPitchQualityGestureEnd);
}

//==================================================================================================
// Buttons and the channel names.

void MatrixPanel::swellClicked()
{
    // The button's current toggle state becomes the new reverse state, reported inside one
    // gesture.
    callIfSet (onReverseGestureStart);
    const bool on = swellButton.getToggleState();
    setReverseState (on);
    callIfSet (onReverseChange, on);
    callIfSet (onReverseGestureEnd);
}

void MatrixPanel::commitChannelLabelEdit (int channel)
{
    if (! juce::isPositiveAndBelow (channel, 16))
        return;

    auto& label = *channelLcdLabels[channel];
    // The trimmed text goes through makeStoredLabel and is written back, so the label shows
    // exactly the stored name.
    const auto name = ombrel::makeStoredLabel (label.getText().trim());
    label.setText (name, juce::dontSendNotification);
    callIfSet (setChannelLabel, channel, name);
}
} // namespace kesui
