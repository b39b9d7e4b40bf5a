#pragma once

#include "processor/PluginProcessor.h"
#include "tests/processor/StateTestSupport.h"
#include "tests/support/IgnoredXErrors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// Helpers shared by the panel tests: what the host sees of parameter edits, the posted work of the
// message thread, and real mouse input delivered through a window's peer.
namespace paneltest
{
using ombrel::statetest::parameterValue;
using ombrel::statetest::setParameter;

/** What the host hears: parameter changes and gesture edges, in order. */
struct HostRecorder : juce::AudioProcessorListener
{
    struct Event
    {
        char kind; // 'b'egin, 'c'hange, 'e'nd
        int index;
        float value;
    };

    explicit HostRecorder (KestrovaDelayAudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        events.push_back ({ 'c', index, value });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ 'b', index, 0.0f });
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ({ 'e', index, 0.0f });
    }

    /** The events as text, one "kind:parameter ID=value" token each, for readable comparisons. */
    juce::StringArray describe() const
    {
        juce::StringArray out;
        const auto& parameters = processor.getParameters();

        for (const auto& e : events)
        {
            const auto id = static_cast<juce::RangedAudioParameter*> (parameters[e.index])->getParameterID();
            out.add (juce::String::charToString ((juce::juce_wchar) e.kind) + ":" + id
                     + (e.kind == 'c' ? "=" + juce::String (e.value, 2) : juce::String()));
        }

        return out;
    }

    KestrovaDelayAudioProcessor& processor;
    std::vector<Event> events;
};

/** Runs posted messages until the condition holds; false if it never does. */
inline bool runMessagesUntil (const std::function<bool()>& condition)
{
    for (int i = 0; i < 100 && ! condition(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    return condition();
}

using ombrel::test::ignoreXErrors;

/** A component on the desktop, driven by mouse events injected through its peer, so that the
    framework's own mouse state (which component holds the button) is what the code sees. */
struct DesktopWindow
{
    explicit DesktopWindow (juce::Component& c) : component (c)
    {
        ignoreXErrors();
        component.addToDesktop (0);
        component.setVisible (true);
    }

    ~DesktopWindow()
    {
        juce::ModifierKeys::currentModifiers = {};
        component.removeFromDesktop();
    }

    static bool available() { return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr; }

    void move (juce::Point<int> p) { send (p, {}); }
    void press (juce::Point<int> p) { send (p, juce::ModifierKeys::leftButtonModifier); }
    void drag (juce::Point<int> p) { send (p, juce::ModifierKeys::leftButtonModifier); }
    void release (juce::Point<int> p) { send (p, {}); }

    /** One event, millisecondsLater than the last. Like the window system, it records the keys
        and buttons first: the framework takes an event's keys from there. */
    void send (juce::Point<int> p, juce::ModifierKeys mods, int millisecondsLater = 50)
    {
        time += millisecondsLater;
        juce::ModifierKeys::currentModifiers = mods;
        component.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p.toFloat(), mods,
                                               juce::MouseInputSource::defaultPressure,
                                               juce::MouseInputSource::defaultOrientation, time);
    }

    /** The centre of a child, in the window's coordinates. */
    juce::Point<int> centreOf (const juce::Component& child) const
    {
        return component.getLocalPoint (&child, child.getLocalBounds().getCentre());
    }

    juce::Component& component;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace paneltest
