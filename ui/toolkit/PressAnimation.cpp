/*
 * Gives components a pressed look in two ways. BoundsPressAnimation shrinks the bounds about the
 * centre and records the unpressed bounds as text in a component property under its key; restore
 * reads that record back. PressAnimNoBounds reaches the same look through the component's
 * transform and leaves its bounds alone. Both dim on press and return to full opacity on release,
 * or on exit when their rule allows it.
 */
#include "ui/toolkit/PressAnimation.h"
#include "ui/toolkit/MouseState.h"

#include <cmath>

namespace
{
constexpr float pressedScale = 0.965f;
constexpr float pressedAlpha = 250.0f / 255.0f;

void dim (juce::Component& c)
{
    // Skips the call when the component is already dimmed, as on a second press.
    if (! juce::exactlyEqual (c.getAlpha(), pressedAlpha))
        c.setAlpha (pressedAlpha);
}
} // namespace

namespace kesui
{
BoundsPressAnimation::BoundsPressAnimation (const juce::Identifier& propertyKey, ExitRule exitRule)
    : key (propertyKey), rule (exitRule)
{
}

int BoundsPressAnimation::pressedLength (int length)
{
    // For example, 100 gives 96.5, which rounds to 97, and 40 gives 38.6, which rounds to 39.
    return (int) std::lround ((float) length * pressedScale);
}

void BoundsPressAnimation::mouseDown (const juce::MouseEvent& e)
{
    auto* c = e.eventComponent;

    if (c == nullptr)
        return;

    const auto bounds = c->getBounds();
    auto& properties = c->getProperties();

    // A second press before a release keeps the first record, so the release still finds home.
    if (! properties.contains (key))
        properties.set (key, bounds.toString());

    const int w = bounds.getWidth();
    const int h = bounds.getHeight();
    const int nw = pressedLength (w);
    const int nh = pressedLength (h);

    // Centres with integer halves. For example, w 100 and nw 97 give x + 50 - 48 = x + 2, leaving
    // 2 px on the left and 1 px on the right.
    c->setBounds (bounds.getX() + w / 2 - nw / 2, bounds.getY() + h / 2 - nh / 2, nw, nh);
    dim (*c);
}

void BoundsPressAnimation::restore (juce::Component& c) const
{
    auto& properties = c.getProperties();

    if (properties.contains (key))
    {
        // Parses the "x y w h" text that mouseDown stored with toString.
        const auto recorded = juce::Rectangle<int>::fromString (properties[key].toString());
        properties.remove (key);
        c.setBounds (recorded);
    }

    // Opacity is reset even when no record exists.
    c.setAlpha (1.0f);
}

void BoundsPressAnimation::mouseUp (const juce::MouseEvent& e)
{
    if (e.eventComponent != nullptr)
        restore (*e.eventComponent);
}

void BoundsPressAnimation::mouseExit (const juce::MouseEvent& e)
{
    if (e.eventComponent == nullptr || rule == ExitRule::keepUntilRelease)
        return;

    // Under this rule, an exit with a button held leaves the press in place until mouseUp.
    if (rule == ExitRule::restoreOnExitWithoutButton && isAnyMouseButtonDown())
        return;

    restore (*e.eventComponent);
}
} // namespace kesui

//==============================================================================
void PressAnimNoBounds::mouseDown (const juce::MouseEvent& e)
{
    auto* c = e.eventComponent;

    if (c == nullptr)
        return;

    const auto b = c->getBounds().toFloat();
    // Scaling about the origin moves a centre c to 0.965c; translating by 0.035c returns it to c.
    // The centre is taken from getBounds, in parent coordinates, where the transform applies.
    const float shift = 0.035f;   // 1 - pressedScale: keeps the centre where it was

    c->setTransform (juce::AffineTransform::scale (pressedScale)
                         .translated (b.getCentreX() * shift, b.getCentreY() * shift));
    c->setAlpha (pressedAlpha);
}

void PressAnimNoBounds::mouseUp (const juce::MouseEvent& e)
{
    if (auto* c = e.eventComponent)
    {
        c->setTransform ({});
        c->setAlpha (1.0f);
    }
}

void PressAnimNoBounds::mouseExit (const juce::MouseEvent& e)
{
    // An exit with a button held keeps the press; the later mouseUp undoes it.
    if (! kesui::isAnyMouseButtonDown())
        mouseUp (e);
}
