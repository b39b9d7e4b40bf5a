#include "BareXServer.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>

namespace testsupport
{
void prepareBareXServer()
{
    if (std::getenv ("DISPLAY") == nullptr)
        return;

    // Loaded the way JUCE loads it, so the tests need no X library at link time.
    auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

    if (x11 == nullptr)
        return;

    using OpenDisplay = Display* (*) (const char*);
    using InternAtom = Atom (*) (Display*, const char*, Bool);
    const auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
    const auto internAtom = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));

    if (openDisplay == nullptr || internAtom == nullptr)
        return;

    // Kept open for the whole run: a bare server forgets its atoms when its last client leaves.
    static Display* const display = openDisplay (nullptr);

    if (display == nullptr)
        return;

    // The atoms JUCE's window system reads at start without creating them.
    for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                              "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        internAtom (display, name, False);
}
} // namespace testsupport
