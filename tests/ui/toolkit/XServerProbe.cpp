/*
 * Answers questions about what the X server holds, on connections the tests open themselves.
 * XServerProbe keeps one xcb connection: it can hand out window ids, create a plain window under
 * an id, and read a window's bit gravity, so a test can poll until a window the framework sent
 * appears. RefusalsOnAnotherThread installs a process-wide Xlib error handler that counts the
 * errors of one display. It then runs a thread that keeps making requests the server answers with
 * errors, until stop. The constructor blocks until the first error has been handled, and the
 * destructor joins the thread before restoring the previous handler.
 */
#include "XServerProbe.h"

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace widgettest
{
struct XServerProbe::Connection
{
    // With null arguments xcb connects to the display DISPLAY names; a failed connect yields a
    // connection in an error state, which isOpen reports.
    xcb_connection_t* xcb = xcb_connect (nullptr, nullptr);

    ~Connection() { xcb_disconnect (xcb); }
};

XServerProbe::XServerProbe() : connection (std::make_unique<Connection>()) {}
XServerProbe::~XServerProbe() = default;

bool XServerProbe::isOpen() const
{
    return xcb_connection_has_error (connection->xcb) == 0;
}

std::uint32_t XServerProbe::unusedWindowId()
{
    return xcb_generate_id (connection->xcb);
}

void XServerProbe::createWindow (std::uint32_t id)
{
    auto* xcb = connection->xcb;
    const auto* screen = xcb_setup_roots_iterator (xcb_get_setup (xcb)).data;
    // Placed at 0,0, 16 by 16, with no border and an empty value mask, so every attribute keeps
    // the server's default.
    const auto cookie = xcb_create_window_checked (xcb, XCB_COPY_FROM_PARENT, id, screen->root, 0, 0, 16, 16, 0,
                                                   XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    // The checked request blocks until the server has answered, so the window exists when this
    // returns; the error or null it yields is discarded.
    std::free (xcb_request_check (xcb, cookie));
}

XServerProbe::BitGravity XServerProbe::bitGravityOf (std::uint32_t window)
{
    auto* xcb = connection->xcb;
    auto* reply = xcb_get_window_attributes_reply (xcb, xcb_get_window_attributes (xcb, window), nullptr);

    // Null when the server answered with an error, as it does for an id that names no window.
    if (reply == nullptr)
        return BitGravity::noSuchWindow;

    const auto gravity = reply->bit_gravity;
    std::free (reply);

    switch (gravity)
    {
        case XCB_GRAVITY_BIT_FORGET:
            return BitGravity::forget;
        case XCB_GRAVITY_NORTH_WEST:
            return BitGravity::northWest;
        default:
            return BitGravity::other;
    }
}

bool XServerProbe::waitUntilKnown (std::uint32_t window, const std::function<void()>& runMessages)
{
    // At most 100 rounds; the loop stops early once the window is known.
    for (int round = 0; round < 100 && bitGravityOf (window) == BitGravity::noSuchWindow; ++round)
        runMessages();

    // Looks once more, so a window that appeared after the last round still counts.
    return bitGravityOf (window) != BitGravity::noSuchWindow;
}

//==================================================================================================
namespace
{
    // Xlib has one error handler for the whole process; so has this counter.
    std::atomic<Display*> watchedDisplay { nullptr };
    std::atomic<int> watchedErrors { 0 };

    int countWatchedErrors (Display* display, XErrorEvent*)
    {
        // Errors of any other display are neither counted nor passed to the previous handler.
        if (display == watchedDisplay.load())
            ++watchedErrors;

        return 0;
    }
} // namespace

RefusalsOnAnotherThread::RefusalsOnAnotherThread()
{
    watchedErrors = 0;
    // Installed before the thread starts, so its very first error is counted.
    previousHandler = reinterpret_cast<Handler> (XSetErrorHandler (countWatchedErrors));
    thread = std::thread ([this] { run(); });
    // Blocks until run sets started, either after its first synced error or when no display could
    // be opened.
    started.wait (false);
}

void RefusalsOnAnotherThread::run()
{
    if (auto* display = XOpenDisplay (nullptr))
    {
        // Set before the first request, so its error is counted.
        watchedDisplay = display;

        // An id of this display's own range under which it never makes a window.
        const auto unknownWindow = XAllocID (display);

        do
        {
            XMapWindow (display, unknownWindow);
            // The sync makes the server's error reach the handler before made counts this request.
            XSync (display, False);
            ++made;

            // Only the first round wakes the constructor.
            if (! started.exchange (true))
                started.notify_one();
        } while (! stopping);

        watchedDisplay = nullptr;
        XCloseDisplay (display);
        return;
    }

    // On failure started is still set, or the constructor would wait forever; made stays 0.
    started = true;
    started.notify_one();
}

RefusalsOnAnotherThread::~RefusalsOnAnotherThread()
{
    stop();
    // Restored only after stop has joined the thread, so no request of it is still in flight.
    XSetErrorHandler (reinterpret_cast<XErrorHandler> (previousHandler));
}

void RefusalsOnAnotherThread::stop()
{
    stopping = true;

    // The check lets stop run twice, as happens when the destructor follows an explicit stop.
    if (thread.joinable())
        thread.join();
}

int RefusalsOnAnotherThread::handled() const
{
    return watchedErrors.load();
}
} // namespace widgettest
