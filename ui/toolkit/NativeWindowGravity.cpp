#include "ui/toolkit/NativeWindowGravity.h"

// The X headers and the framework's are kept apart (Xlib's macros clash with the framework's names),
// so this file includes nothing of the framework.
#if defined(__linux__)
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <xcb/xcb.h>
#endif

namespace kesui
{
#if defined(__linux__)
namespace
{
    /** The functions of the X protocol library that Xlib, and so the framework's windows, run
        on. The plug-in does not link it: a host without X windows need not have it. */
    struct Xcb
    {
        decltype (&xcb_connect) connect = nullptr;
        decltype (&xcb_connection_has_error) hasError = nullptr;
        decltype (&xcb_change_window_attributes_checked) changeAttributes = nullptr;
        decltype (&xcb_request_check) check = nullptr;
        decltype (&xcb_disconnect) disconnect = nullptr;

        explicit Xcb (void* library)
        {
            find (library, connect, "xcb_connect");
            find (library, hasError, "xcb_connection_has_error");
            find (library, changeAttributes, "xcb_change_window_attributes_checked");
            find (library, check, "xcb_request_check");
            find (library, disconnect, "xcb_disconnect");
        }

        bool complete() const { return connect && hasError && changeAttributes && check && disconnect; }

        template <typename Function>
        static void find (void* library, Function& function, const char* name)
        {
            function = reinterpret_cast<Function> (dlsym (library, name));
        }
    };

    /** Sends the request on a connection of our own: the framework does not share its display.
        A checked request's error comes back to this call alone, where Xlib would hand it to the
        process's one error handler, which belongs to the host. */
    bool askForNorthWestGravity (const Xcb& xcb, xcb_window_t window)
    {
        auto* connection = xcb.connect (nullptr, nullptr);

        // No display to talk to: the framework has no windows on one either.
        if (xcb.hasError (connection) != 0)
        {
            xcb.disconnect (connection);
            return true;
        }

        const std::uint32_t gravity = XCB_GRAVITY_NORTH_WEST;
        const auto cookie = xcb.changeAttributes (connection, window, XCB_CW_BIT_GRAVITY, &gravity);

        // The round trip puts the attribute in the server before any later resize.
        auto* error = xcb.check (connection, cookie);
        const bool done = error == nullptr && xcb.hasError (connection) == 0;

        std::free (error);
        xcb.disconnect (connection);
        return done;
    }
} // namespace
#endif

bool keepNativeWindowPixelsOnResize (void* nativeWindowHandle)
{
#if defined(__linux__)
    if (nativeWindowHandle == nullptr)
        return true;

    // Xlib runs on this library: none loaded means no X windows.
    auto* library = dlopen ("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);

    if (library == nullptr)
        return true;

    const Xcb xcb (library);
    const auto window = (xcb_window_t) reinterpret_cast<std::uintptr_t> (nativeWindowHandle);
    const bool done = ! xcb.complete() || askForNorthWestGravity (xcb, window);

    dlclose (library);
    return done;
#else
    (void) nativeWindowHandle;
    return true;
#endif
}

void NativeWindowPixelKeeper::keep (void* nativeWindowHandle)
{
    if (nativeWindowHandle != window)
    {
        window = nativeWindowHandle;
        asks = 0;
        kept = false;
    }

    if (window == nullptr || kept || asks >= maxAsksPerWindow)
        return;

    ++asks;
    kept = keepNativeWindowPixelsOnResize (window);
}
} // namespace kesui
