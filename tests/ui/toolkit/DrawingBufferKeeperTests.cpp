#include "WidgetTestSupport.h"

#include "ui/toolkit/DrawingBufferKeeper.h"

#include <gtest/gtest.h>

namespace kesui
{
using widgettest::RepaintRecorder;

TEST (DrawingBufferKeeper, RepaintsOnePixelOncePerPeriodAtRestAndNothingWhileTheSizeMoves)
{
    juce::Component window;
    window.setSize (300, 200);
    window.setVisible (true);
    auto* recorder = new RepaintRecorder (window);
    window.setCachedComponentImage (recorder);
    recorder->areas.clear(); // the whole window, for the cached image that came

    DrawingBufferKeeper keeper (3);
    const auto ticks = [&] (int count, bool busy)
    {
        for (int i = 0; i < count; ++i)
            keeper.tick (window, busy);
    };

    ticks (2, false);
    EXPECT_TRUE (recorder->areas.empty());
    ticks (1, false);
    ASSERT_EQ (recorder->areas.size(), 1u);
    EXPECT_EQ (recorder->areas[0], juce::Rectangle<int> (0, 0, 1, 1));

    // A slide of any length asks for nothing, and the period starts again after it.
    ticks (2, false);
    ticks (10, true);
    ticks (2, false);
    EXPECT_EQ (recorder->areas.size(), 1u);
    ticks (1, false);
    EXPECT_EQ (recorder->areas.size(), 2u);
}
} // namespace kesui
