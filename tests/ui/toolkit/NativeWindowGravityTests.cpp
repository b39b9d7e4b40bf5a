#include "XServerProbe.h"

#include "tests/support/IgnoredXErrors.h"
#include "ui/toolkit/NativeWindowGravity.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// Windows asked to keep their pixels at a resize, as the X server sees them afterwards: a
// framework window gets north-west bit gravity, and asking never borrows the error handler that
// the host's own X connections report to.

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

    void runMessages()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
} // namespace

TEST_F (WindowGravity, AFrameworkWindowKeepsItsPixelsOnceAsked)
{
    ombrel::test::ignoreXErrors();
    juce::Component component;
    component.setSize (240, 160);
    component.addToDesktop (0);
    component.setVisible (true);
    const auto window = windowOf (component.getPeer()->getNativeHandle());

    ASSERT_TRUE (server.waitUntilKnown (window, runMessages));
    ASSERT_EQ (server.bitGravityOf (window), Gravity::forget) << "the framework's windows forget their pixels";

    EXPECT_TRUE (keepNativeWindowPixelsOnResize (nativeHandle (window)));
    EXPECT_EQ (server.bitGravityOf (window), Gravity::northWest);

    component.removeFromDesktop();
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
