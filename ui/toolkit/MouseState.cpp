/*
 * Answers the mouse questions through an installed probe, falling back to JUCE for each member the
 * probe leaves empty.
 */
#include "ui/toolkit/MouseState.h"

#include <utility>

namespace kesui
{
namespace
{
// Message thread only, like every widget that asks.
MouseStateProbe& installedProbe()
{
    // Starts empty, so JUCE answers until a scope installs a probe.
    static MouseStateProbe probe;
    return probe;
}
} // namespace

bool isAnyMouseButtonDown()
{
    if (const auto& probe = installedProbe(); probe.anyButtonDown)
        return probe.anyButtonDown();

    return juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
}

bool isMouseOver (const juce::Component& component)
{
    if (const auto& probe = installedProbe(); probe.isOver)
        return probe.isOver (component);

    return component.isMouseOver (true);
}

// The constructor swaps the new probe in and keeps the old one, and the destructor puts it back,
// so scopes must end in reverse order.
ScopedMouseStateProbe::ScopedMouseStateProbe (MouseStateProbe probe)
    : previous (std::exchange (installedProbe(), std::move (probe)))
{
}

ScopedMouseStateProbe::~ScopedMouseStateProbe()
{
    installedProbe() = std::move (previous);
}
} // namespace kesui
