// Drags on the pads and the small knobs. In the earlier revision the knobs have no Shift fine mode
// and do not round pitches (its editor makes whole semitones of them), and offset drags carry no
// musical flag.

#include "ui/panels/MatrixPanel.h"
#include "ui/panels/MatrixPanelDetail.h"
#include "ui/toolkit/CallIfSet.h"

#include <cmath>

namespace kesui
{
using namespace matrixpanel;

namespace
{
    // An offset drag starts once the mouse has moved this far; one pixel is then one millisecond.
    constexpr int offsetDragThreshold = 3;

    /** Pixels of vertical drag for a knob's whole range. Shift is the fine mode (none on the channel
        gains) and wins over Ctrl. */
    double pixelsPerRange (KnobFamily family, juce::ModifierKeys mods)
    {
        if (! OMBREL_AAX_REVISION && mods.isShiftDown())
        {
            switch (family)
            {
                case KnobFamily::tapGain:
                    return 4800.0;
                case KnobFamily::channelGain:
                    return 240.0;
                case KnobFamily::channelPitch:
                case KnobFamily::tapPitch:
                    return 9600.0;
            }
        }

        return mods.isCtrlDown() ? 480.0 : 240.0;
    }
} // namespace

void MatrixPanel::mouseDrag (const juce::MouseEvent& e)
{
    using Kind = Control::Kind;
    const auto control = locate (e.eventComponent);

    switch (control.kind)
    {
        case Kind::pad:
            padDragged (e, control.tap, control.channel);
            break;
        case Kind::knobImage:
            knobDragged (e, control.family, control.index);
            break;
        case Kind::jogWheel:
            wheelDragged (e);
            break;
        case Kind::repeatKnob:
            repeatDragged (e);
            break;
        case Kind::fader:
            faderDragged (e);
            break;
        case Kind::knobLed:
        case Kind::tapturnSelector:
        case Kind::none:
            break;
    }
}

void MatrixPanel::padDragged (const juce::MouseEvent& e, int tap, int channel)
{
    if (! padPress.armed || padPress.tap != tap || padPress.channel != channel)
        return;

    const int dy = padPress.startScreenY - screenYOf (e);

    if (std::abs (dy) < offsetDragThreshold)
        return;

    padPress.moved = true;
    double ms = (double) padPress.startOffsetMs + dy;

    if (padPress.musical && getMusicalStepMs != nullptr)
        if (const double step = getMusicalStepMs(); step > 0.0)
            ms = std::round (ms / step) * step;

    if constexpr (OMBREL_AAX_REVISION)
        callIfSet (setPadOffset, tap, channel, (float) ms);
    else
        callIfSet (setPadOffset, tap, channel, (float) ms, padPress.musical);
    refreshWidgets();

    if (showOverlayAt != nullptr)
        showOverlayAt (padOffsetId (tap, channel), pads[(size_t) tap][(size_t) channel]->getScreenBounds());
}

void MatrixPanel::knobDragged (const juce::MouseEvent& e, KnobFamily family, int index)
{
    auto& r = row (family);
    auto& drag = r.drag;

    if (drag.index != index)
        return;

    drag.moved = true;
    auto& knob = *r.valueKnobs[index];
    const double dy = drag.startScreenY - screenYOf (e);
    const double position =
        std::clamp (knob.valueToPosition (drag.startValue) + dy / pixelsPerRange (family, e.mods), 0.0, 1.0);
    double value = knob.positionToValue (position);

    // Pitches move in whole semitones, or in cents with Shift.
    if (! OMBREL_AAX_REVISION && ! spec (family).gain)
        value = e.mods.isShiftDown() ? std::round (value * 100.0) * 0.01 : std::round (value);

    knob.setValue (value, true);

    if (showOverlayAt != nullptr)
        showOverlayAt (knobId (family, index), r.knobImages[index]->getScreenBounds());
}
} // namespace kesui
