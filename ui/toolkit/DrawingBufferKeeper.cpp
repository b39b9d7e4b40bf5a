/*
 * Counts idle ticks and repaints one pixel every period ticks; a busy tick restarts the count.
 */
#include "ui/toolkit/DrawingBufferKeeper.h"

namespace kesui
{
void DrawingBufferKeeper::tick (juce::Component& component, bool busy)
{
    if (busy)
    {
        ticks = 0;
        return;
    }

    if (++ticks < period)
        return;

    ticks = 0;
    component.repaint (0, 0, 1, 1);
}
} // namespace kesui
