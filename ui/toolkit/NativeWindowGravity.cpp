#include "ui/toolkit/NativeWindowGravity.h"

// Xlib's macros clash with the framework's names, so this file includes nothing of the framework.
#if defined(__linux__)
#include <X11/Xlib.h>
#include <dlfcn.h>
#endif

namespace kesui
{
#if defined(__linux__)
namespace
{
    bool refused = false;

    int noteRefusal (Display*, XErrorEvent*)
    {
        refused = true;
        return 0;
    }

    /** The functions of the library the framework loaded for its own windows. */
    struct Xlib
    {
        using ErrorHandler = int (*) (Display*, XErrorEvent*);

        Display* (*open) (const char*) = nullptr;
        int (*change) (Display*, Window, unsigned long, XSetWindowAttributes*) = nullptr;
        int (*sync) (Display*, int) = nullptr;
        int (*close) (Display*) = nullptr;
        ErrorHandler (*setErrorHandler) (ErrorHandler) = nullptr;

        explicit Xlib (void* library)
        {
            find (library, open, "XOpenDisplay");
            find (library, change, "XChangeWindowAttributes");
            find (library, sync, "XSync");
            find (library, close, "XCloseDisplay");
            find (library, setErrorHandler, "XSetErrorHandler");
        }

        bool complete() const { return open && change && sync && close && setErrorHandler; }

        template <typename Function>
        static void find (void* library, Function& function, const char* name)
        {
            function = reinterpret_cast<Function> (dlsym (library, name));
        }
    };
} // namespace
#endif

bool keepNativeWindowPixelsOnResize (void* nativeWindowHandle)
{
#if defined(__linux__)
    if (nativeWindowHandle == nullptr)
        return true;

    // None loaded means no X windows.
    auto* library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);

    if (library == nullptr)
        return true;

    bool done = true;
    const Xlib x (library);

    // A connection of our own: the framework does not share its display. The attribute lives in
    // the server, and the round trip puts it there before any later resize. A plug-in's host may
    // keep Xlib's default error handler, which ends the process: an error is caught here instead.
    if (x.complete())
    {
        if (auto* display = x.open (nullptr))
        {
            XSetWindowAttributes attributes {};
            attributes.bit_gravity = NorthWestGravity;

            refused = false;
            const auto previous = x.setErrorHandler (noteRefusal);
            x.change (display, (Window) reinterpret_cast<unsigned long> (nativeWindowHandle), CWBitGravity,
                      &attributes);
            x.sync (display, False);
            x.setErrorHandler (previous);
            x.close (display);
            done = ! refused;
        }
    }

    dlclose (library);
    return done;
#else
    (void) nativeWindowHandle;
    return true;
#endif
}
} // namespace kesui
