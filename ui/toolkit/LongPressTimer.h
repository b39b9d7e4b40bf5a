#pragma once

#include "platform/MillisecondClock.h"

#include <juce_events/juce_events.h>

#include <functional>

namespace kesui
{
/** Runs an action once a press has been held for a while, timed on an injectable millisecond
    clock: arm() starts the hold, cancel() (the release) drops it. While armed, a short timer
    looks at the clock; poll() looks once by hand, so that a test with a clock of its own, or an
    owner's own timer, need not wait for it. Message thread only. */
class LongPressTimer : private juce::Timer
{
public:
    LongPressTimer (ombrel::MillisecondClock clock, juce::uint32 holdMs);
    ~LongPressTimer() override;

    /** Starts a new hold from now; an earlier one that has not fired is dropped. */
    void arm (std::function<void()> action);
    void cancel();
    bool isArmed() const noexcept { return action != nullptr; }

    /** Runs the action, once, when the hold has lasted long enough. */
    void poll();

    static constexpr int pollIntervalMs = 10;

private:
    void timerCallback() override { poll(); }

    const ombrel::MillisecondClock clock;
    const juce::uint32 holdMs;
    juce::uint32 armedAt = 0;
    std::function<void()> action;

    JUCE_DECLARE_NON_COPYABLE (LongPressTimer)
};
} // namespace kesui
