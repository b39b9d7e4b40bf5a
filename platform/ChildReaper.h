#pragma once

#include <juce_events/juce_events.h>

#include <memory>
#include <vector>

namespace ombrel
{
/** Collects the exit status of programs the plug-in started and does not wait for (a viewer for
    the manual, a mail program), so that none stays a zombie for the rest of the host's life.

    It runs on the message thread: a slow timer polls the children it holds, only while it holds
    any. Never a thread of its own, which could still be running this module's code after the
    host unloaded it. Children still running when the reaper goes are let go unreaped: nothing of
    the module is left to collect them, and waiting for them would hang the host.

    Message thread only. */
class ChildReaper : private juce::Timer
{
public:
    static constexpr int defaultPollIntervalMs = 1000;

    explicit ChildReaper (int pollIntervalMs = defaultPollIntervalMs) : interval (pollIntervalMs) {}
    ~ChildReaper() override;

    /** The module's own, deleted with the framework's other singletons when it shuts down. */
    static ChildReaper& forModule();

    /** Takes a started child; it is collected once it has ended. */
    void adopt (std::unique_ptr<juce::ChildProcess> child);

    /** Collects the children that have ended; the timer calls this. */
    void reapFinished();

    int getNumChildren() const noexcept { return (int) children.size(); }
    bool isPolling() const noexcept { return isTimerRunning(); }

private:
    void timerCallback() override { reapFinished(); }

    const int interval;
    std::vector<std::unique_ptr<juce::ChildProcess>> children;

    JUCE_DECLARE_NON_COPYABLE (ChildReaper)
};
}
