/*
 * Supplies what the editor-driving commands share: wall time from JUCE's high-resolution
 * millisecond counter, process CPU time from getrusage, thread CPU time from
 * CLOCK_THREAD_CPUTIME_ID, timed steps on the message loop, and control centres from the layout
 * table. A ThreadCpuSpan holds its start readings in its fields until stop turns them into
 * start-to-stop differences, so both calls must run on the thread being measured.
 */
#include "EditorSteps.h"

#include "ui/editor/EditorLayout.h"

#include <ctime>
#include <sys/resource.h>

namespace ombrel::host
{
double nowSeconds()
{
    return juce::Time::getMillisecondCounterHiRes() * 0.001;
}

double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (const timeval& t) { return (double) t.tv_sec + (double) t.tv_usec * 1.0e-6; };
    // User and system time are added, so time spent in the kernel counts toward what the run cost.
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
}

void ThreadCpuSpan::start()
{
    cpuSeconds = threadCpuSeconds();
    wallSeconds = nowSeconds();
}

void ThreadCpuSpan::stop()
{
    cpuSeconds = threadCpuSeconds() - cpuSeconds;
    wallSeconds = nowSeconds() - wallSeconds;
}

double ThreadCpuSpan::percentOfOneCore() const
{
    // The wall span is floored at one millisecond so a span stopped at once cannot divide by zero;
    // for example, 0.02 s of CPU over 0.1 s of wall time gives 20 %.
    return 100.0 * cpuSeconds / std::max (wallSeconds, 1.0e-3);
}

juce::String percent (double value)
{
    return juce::String (value, 2) + " %";
}

void after (double delaySeconds, std::function<void()> step)
{
    // The delay is rounded to whole milliseconds, so 0.2504 s becomes 250 ms.
    juce::Timer::callAfterDelay ((int) std::lround (delaySeconds * 1000.0), std::move (step));
}

juce::Point<int> mainPanelControlCentre (int editorWidth, const char* name)
{
    // Only each placement's first control name is compared, and the design rectangle is scaled to
    // the editor's width with the placement's own rounding.
    for (const auto& placement : kesui::mainPanelPlacements())
        if (juce::String (placement.controls[0]) == name)
            return kesui::scaleDesignRect (kesui::designScale (editorWidth), placement.design, placement.rounding)
                .getCentre();

    return {};
}
} // namespace ombrel::host
