#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** What the commands that drive the bundle's editor on the X display share: steps on the message
    thread, and where the editor's controls sit. */
namespace ombrel::host
{
/** The high-resolution clock, in seconds. */
double nowSeconds();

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
