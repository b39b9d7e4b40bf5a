#include "ui/toolkit/LongPressTimer.h"

namespace kesui
{
LongPressTimer::LongPressTimer (ombrel::MillisecondClock c, juce::uint32 hold) : clock (std::move (c)), holdMs (hold) {}

LongPressTimer::~LongPressTimer()
{
    stopTimer();
}

void LongPressTimer::arm (std::function<void()> newAction)
{
    armedAt = clock();
    action = std::move (newAction);
    startTimer (pollIntervalMs);
}

void LongPressTimer::cancel()
{
    stopTimer();
    action = nullptr;
}

void LongPressTimer::poll()
{
    // The unsigned difference survives the counter's wrap.
    if (action == nullptr || clock() - armedAt < holdMs)
        return;

    // Disarmed first: the action may arm a new hold.
    auto due = std::move (action);
    cancel();
    due();
}
} // namespace kesui
