// The press dispatch.

#include "ui/panels/MatrixPanel.h"

namespace kesui
{
// Sends a press to the handler for the control under it; each handler records the start state that
// the matching drag and release handlers rely on. LEDs do nothing on press, since a Shift reset
// waits for the release.
void MatrixPanel::mouseDown (const juce::MouseEvent& e)
{
    using Kind = Control::Kind;
    const auto control = locate (e.eventComponent);

    switch (control.kind)
    {
        case Kind::tapturnSelector:
            tapturnPressed (e);
            break;
        case Kind::pad:
            padPressed (e, control.tap, control.channel);
            break;
        case Kind::knobImage:
            knobPressed (e, control.family, control.index);
            break;
        case Kind::fader:
            faderPressed (e);
            break;
        case Kind::jogWheel:
            wheelPressed (e);
            break;
        case Kind::repeatKnob:
            repeatPressed (e);
            break;
        case Kind::knobLed:
        case Kind::none:
            break;
    }
}
} // namespace kesui
