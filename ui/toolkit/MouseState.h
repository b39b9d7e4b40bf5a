#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kesui
{
/** The two questions about the physical mouse that a widget cannot answer from the event it is
    handling: whether a button is held right now, and whether the pointer is over a component.
    The product asks JUCE; tests install their own answers, since a headless run has no pointer. */
struct MouseStateProbe
{
    std::function<bool()> anyButtonDown;
    std::function<bool (const juce::Component&)> isOver;   // the component or one of its children
};

/** True while the left, right or middle button is held (JUCE does not track the side buttons). */
bool isAnyMouseButtonDown();

/** True while the pointer is over the component or one of its children. */
bool isMouseOver (const juce::Component& component);

/** Installs a probe for its lifetime; a probe member left empty falls back to JUCE's answer.
    Scopes nest: the previous probe returns when this one ends. */
class ScopedMouseStateProbe
{
public:
    explicit ScopedMouseStateProbe (MouseStateProbe probe);
    ~ScopedMouseStateProbe();

private:
    MouseStateProbe previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedMouseStateProbe)
};
} // namespace kesui
