#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** What the commands that drive the bundle's editor on the X display share: steps on the message
    thread, where the editor's controls sit, and the clocks that say what it cost. */
namespace ombrel::host
{
/** The high-resolution clock, in seconds. */
double nowSeconds();

/** Seconds of CPU the whole process has used, all threads together. */
double processCpuSeconds();

/** Seconds of CPU the calling thread has used. */
double threadCpuSeconds();

/** A thread's own CPU time and the wall time over a span of its work: started and stopped on the
    thread it measures, and read once stopped. */
struct ThreadCpuSpan
{
    double cpuSeconds = 0.0, wallSeconds = 0.0;

    void start();
    void stop();

    /** The thread's CPU time over the span as a percentage of one core. */
    double percentOfOneCore() const;
};

/** A percentage for a report, "12.34 %". */
juce::String percent (double value);

/** Runs a step on the message thread after a delay, started by a timer, so that the message loop
    waits for events in between rather than polling. */
void after (double delaySeconds, std::function<void()> step);

/** The centre of a control of the main panel ("springButton", "inGainKnob") in the editor's
    pixels, from the layout table; the origin for a name the table does not hold. */
juce::Point<int> mainPanelControlCentre (int editorWidth, const char* name);

/** The centre of the matrix dock's spring button in the editor's pixels. */
inline juce::Point<int> springButtonCentre (int editorWidth)
{
    return mainPanelControlCentre (editorWidth, "springButton");
}
} // namespace ombrel::host
