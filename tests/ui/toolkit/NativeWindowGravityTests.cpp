#include "WidgetTestSupport.h"
#include "XServerProbe.h"

#include "tests/support/IgnoredXErrors.h"
#include "ui/toolkit/NativeWindowGravity.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// Windows asked to keep their pixels at a resize, as the X server sees them afterwards: a
// framework window gets north-west bit gravity, a window the server refuses is asked about a
// bounded number of times, and asking never borrows the error handler that the host's own X
// connections report to.

namespace kesui
{
using widgettest::nativeHandle;
using widgettest::RefusalsOnAnotherThread;
using widgettest::windowOf;
using widgettest::XServerProbe;
using Gravity = XServerProbe::BitGravity;

namespace
{
    class WindowGravity : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
                GTEST_SKIP() << "needs a display (the test script starts Xvfb)";

            ASSERT_TRUE (server.isOpen());
        }

        XServerProbe server;
    };
} // namespace

TEST_F (WindowGravity, AFrameworkWindowKeepsItsPixelsOnceAsked)
{
    ombrel::test::ignoreXErrors();
    juce::Component component;
    component.setSize (240, 160);
    component.addToDesktop (0);
    component.setVisible (true);
    const auto window = windowOf (component.getPeer()->getNativeHandle());

    ASSERT_TRUE (server.waitUntilKnown (window, widgettest::runPostedMessages));
    ASSERT_EQ (server.bitGravityOf (window), Gravity::forget) << "the framework's windows forget their pixels";

    EXPECT_TRUE (keepNativeWindowPixelsOnResize (nativeHandle (window)));
    EXPECT_EQ (server.bitGravityOf (window), Gravity::northWest);

    component.removeFromDesktop();
}

TEST_F (WindowGravity, AWindowIsAskedAboutWhileRefusedButNoMoreThanTheBound)
{
    constexpr auto bound = NativeWindowPixelKeeper::maxAsksPerWindow;

    // The window appears after this many ticks of refusal: the keeper asks again at the following
    // ticks, and has it kept unless it gave up first.
    struct Case
    {
        int refusedTicks;
        bool kept;
        int asks;
    };

    const Case cases[] { { 0, true, 1 }, { 1, true, 2 }, { bound - 1, true, bound }, { bound, false, bound } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "refused ticks " << c.refusedTicks);
        const auto window = server.unusedWindowId();
        NativeWindowPixelKeeper keeper;

        for (int tick = 0; tick < c.refusedTicks; ++tick)
            keeper.keep (nativeHandle (window));

        EXPECT_FALSE (keeper.isKept());
        EXPECT_EQ (keeper.getAsks(), c.refusedTicks);
        EXPECT_FALSE (keepNativeWindowPixelsOnResize (nativeHandle (window)));

        server.createWindow (window);

        for (int tick = 0; tick < 2 * bound; ++tick)
            keeper.keep (nativeHandle (window));

        EXPECT_EQ (keeper.isKept(), c.kept);
        EXPECT_EQ (keeper.getAsks(), c.asks);
        EXPECT_EQ (server.bitGravityOf (window), c.kept ? Gravity::northWest : Gravity::forget);
    }
}

TEST_F (WindowGravity, ANewWindowStartsANewCount)
{
    NativeWindowPixelKeeper keeper;
    const auto givenUp = server.unusedWindowId();

    for (int tick = 0; tick < 2 * NativeWindowPixelKeeper::maxAsksPerWindow; ++tick)
        keeper.keep (nativeHandle (givenUp));

    ASSERT_FALSE (keeper.isKept());

    const auto next = server.unusedWindowId();
    server.createWindow (next);
    keeper.keep (nativeHandle (next));

    EXPECT_TRUE (keeper.isKept());
    EXPECT_EQ (keeper.getAsks(), 1);
    EXPECT_EQ (server.bitGravityOf (next), Gravity::northWest);

    // A component off the desktop has no window; one made again under a handle seen before is
    // still a new window.
    keeper.keep (nullptr);
    EXPECT_EQ (keeper.getAsks(), 0);
    server.createWindow (givenUp);
    keeper.keep (nativeHandle (givenUp));

    EXPECT_TRUE (keeper.isKept());
    EXPECT_EQ (server.bitGravityOf (givenUp), Gravity::northWest);
}

TEST_F (WindowGravity, AskingLeavesEveryErrorOfAnotherConnectionToTheProcessHandler)
{
    // A host's thread talks to the server through Xlib while the plug-in asks about a window the
    // server refuses: each of the thread's errors reaches the handler the host installed.
    const auto refused = nativeHandle (server.unusedWindowId());
    RefusalsOnAnotherThread host;
    ASSERT_GT (host.provoked(), 0) << "the other thread could not open the display";

    int refusals = 0;

    for (int ask = 0; ask < 200; ++ask)
        refusals += keepNativeWindowPixelsOnResize (refused) ? 0 : 1;

    host.stop();

    EXPECT_EQ (refusals, 200);
    EXPECT_EQ (host.handled(), host.provoked());
}
} // namespace kesui
