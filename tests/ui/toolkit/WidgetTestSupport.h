#pragma once

#include "ui/toolkit/MouseState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <typeinfo>
#include <vector>

// Headless helpers for widget tests: synthesized mouse events sent straight to a component, a
// stand-in for the physical mouse, and painting into images.
namespace widgettest
{
inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys ctrlLeftButton { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier };

/** An event at a position in the component's own coordinates; dragged tells whether the mouse
    moved since the press. */
inline juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> position,
                                 juce::ModifierKeys mods = {}, juce::Point<float> downPosition = {},
                                 int clicks = 1, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &target, &target, now, downPosition, now, clicks, dragged };
}

inline juce::MouseEvent mouseAt (juce::Component& target, float x, float y, juce::ModifierKeys mods = {})
{
    return mouseAt (target, { x, y }, mods);
}

/** The physical mouse as the test declares it: a button held or not, the pointer over a given
    component (children included) or nowhere. */
struct FakeMouse
{
    bool buttonDown = false;
    const juce::Component* over = nullptr;

    kesui::ScopedMouseStateProbe probe { {
        [this] { return buttonDown; },
        [this] (const juce::Component& c) { return over != nullptr && (over == &c || c.isParentOf (over)); } } };
};

inline juce::Image paintOf (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

/** Runs posted messages, such as a text editor's key handling. */
inline void runPostedMessages()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

template <typename ComponentType>
ComponentType* findChild (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* found = dynamic_cast<ComponentType*> (child))
            return found;

    return nullptr;
}

/** Hears every repaint asked for anywhere in a component: each one reaches the top component,
    whose cached image is told before the window is. */
struct RepaintRecorder final : juce::CachedComponentImage
{
    explicit RepaintRecorder (juce::Component& c) : owner (c) {}

    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
    bool invalidateAll() override { return invalidate (owner.getLocalBounds()); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return true;
    }
    void releaseResources() override {}

    /** Where each area lies, by the component at its centre. */
    juce::String describe() const
    {
        juce::StringArray lines;

        for (const auto& area : areas)
        {
            auto* c = owner.getComponentAt (area.getCentre());
            lines.add (area.toString() + " over "
                       + (c != nullptr ? juce::String (typeid (*c).name()) + " " + c->getBounds().toString() : "nothing"));
        }

        return lines.joinIntoString ("\n");
    }

    juce::Component& owner;
    std::vector<juce::Rectangle<int>> areas;
};
} // namespace widgettest
