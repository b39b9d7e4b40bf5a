#pragma once

#include <dlfcn.h>

namespace ombrel::test
{
/** Xlib's default error handler ends the process. The framework replaces it only in a standalone
    application, so in a test binary a harmless error (a window-manager atom that a bare X server
    lacks) would end the run; this ignores X errors as the framework's own handler does, from the
    first window a test opens to the end of the run, since the errors come when the framework reads
    its events. */
inline void ignoreXErrors()
{
    [[maybe_unused]] static const bool installed = []
    {
        using Handler = int (*) (void*, void*);
        using SetHandler = Handler (*) (Handler);

        if (auto* xlib = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD))
            if (auto* set = reinterpret_cast<SetHandler> (dlsym (xlib, "XSetErrorHandler")))
                set ([] (void*, void*) { return 0; });

        return true;
    }();
}
} // namespace ombrel::test
