#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kesui
{
/** Keeps the image the framework draws a window into from being dropped while nothing repaints.

    On X the framework lets that image go after three seconds without a paint, and makes a new one
    at the next paint, as large as that paint alone, then a larger one each time a later paint
    needs more: a slide of the dock after a pause makes several in a row. Where the image lives in
    shared memory, every new one is paid for with a page fault per page at its first touch, tens of
    milliseconds for a 250 % window on a virtual machine, in the middle of what the user just
    started. A one-pixel repaint now and then at rest keeps the image at the largest size it has
    had, for a paint of a pixel. */
class DrawingBufferKeeper
{
public:
    /** ticksPerRepaint: how many ticks of the caller's timer make well under three seconds. */
    explicit DrawingBufferKeeper (int ticksPerRepaint) noexcept : period (ticksPerRepaint) {}

    /** Call at every tick. While the component's size is moving (busy), nothing is repainted: one
        pixel at its top beside the rows a step uncovers at its bottom would make the framework's
        image as tall as the window at every step. */
    void tick (juce::Component& component, bool busy);

private:
    const int period;
    int ticks = 0;
};
} // namespace kesui
