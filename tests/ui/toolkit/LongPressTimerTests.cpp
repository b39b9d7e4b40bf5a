/*
 * Tests LongPressTimer driven by an injected clock, a lambda reading a local millisecond counter,
 * with a hold of 260 ms. One test checks that the callback fires once across the 32-bit counter's
 * wrap and then disarms. The other checks that cancel or a new arm drops the earlier callback and
 * restarts the hold.
 */
#include "ui/toolkit/LongPressTimer.h"

#include <gtest/gtest.h>

namespace kesui
{
TEST (LongPressTimer, FiresOnceWhenTheHoldHasLastedAcrossTheClocksWrap)
{
    juce::uint32 now = 0xffffff00u; // 256 ms before the counter wraps
    LongPressTimer timer ([&now] { return now; }, 260);
    int fired = 0;

    timer.arm ([&fired] { ++fired; });
    // The counter has wrapped to 3, but the elapsed time is 259, one short of the hold.
    now += 259;
    timer.poll();
    EXPECT_EQ (fired, 0);

    now += 1;
    // Now 260 ms have passed, so the callback fires; the second poll finds the timer disarmed.
    timer.poll();
    timer.poll();
    EXPECT_EQ (fired, 1);
    EXPECT_FALSE (timer.isArmed());
}

TEST (LongPressTimer, AReleaseOrANewPressDropsTheHoldBefore)
{
    juce::uint32 now = 1000;
    LongPressTimer timer ([&now] { return now; }, 260);
    juce::StringArray fired;

    timer.arm ([&fired] { fired.add ("first"); });
    timer.cancel();
    now += 1000;
    timer.poll();
    EXPECT_TRUE (fired.isEmpty());

    timer.arm ([&fired] { fired.add ("first"); });
    now += 200;
    timer.arm ([&fired] { fired.add ("second"); });
    now += 100;
    timer.poll();
    EXPECT_TRUE (fired.isEmpty()) << "the hold starts again with the new press";
    now += 160;
    timer.poll();
    EXPECT_EQ (fired.joinIntoString (","), "second");
}
} // namespace kesui
