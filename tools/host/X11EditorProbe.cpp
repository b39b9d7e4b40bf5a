/*
 * Gives the host a view of an editor that needs nothing from JUCE. X11PaintWatch learns through
 * DAMAGE events that a window tree was drawn into and measures the drawn area with an XFIXES
 * region. X11Pointer fakes left-button and wheel input through XTEST. Each object opens its own
 * Display connection, held in a State behind a unique_ptr. Until watch or open opens that display
 * it is null, and every other call does nothing or returns false or -1. A watch is used in order:
 * watch, then collect whenever its connection is readable, then take to read and reset the tally.
 */
#include "X11EditorProbe.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

namespace ombrel::host
{
namespace
{
    struct DisplayCloser
    {
        // Lets unique_ptr close the connection when its owner goes away.
        void operator() (Display* display) const { XCloseDisplay (display); }
    };

    using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

    DisplayPtr openDisplay (std::string& error)
    {
        // nullptr opens the display named by DISPLAY.
        DisplayPtr display (XOpenDisplay (nullptr));

        if (display == nullptr)
            error = "cannot open the X display (is DISPLAY set?)";

        return display;
    }
} // namespace

//==================================================================================================
struct X11PaintWatch::State
{
    DisplayPtr display;
    int damageEvent = 0;
    Damage damage = 0;
    XserverRegion parts = 0;
    PaintTally tally;

    // Runs before the members are destroyed, so the damage object and the region are freed while
    // the display connection is still open.
    ~State()
    {
        if (display == nullptr)
            return;

        if (damage != 0)
            XDamageDestroy (display.get(), damage);

        if (parts != 0)
            XFixesDestroyRegion (display.get(), parts);
    }
};

X11PaintWatch::X11PaintWatch() : state (std::make_unique<State>()) {}
X11PaintWatch::~X11PaintWatch() = default;

bool X11PaintWatch::watch (unsigned long window, std::string& error)
{
    // A fresh State each time, so a second watch drops the previous connection together with its
    // damage and region.
    state = std::make_unique<State>();
    state->display = openDisplay (error);
    auto* display = state->display.get();

    if (display == nullptr)
        return false;

    int damageError = 0, fixesEvent = 0, fixesError = 0;
    if (! XDamageQueryExtension (display, &state->damageEvent, &damageError)
        || ! XFixesQueryExtension (display, &fixesEvent, &fixesError))
    {
        error = "the X server has no DAMAGE or XFIXES extension";
        return false;
    }

    int major = 1, minor = 1;
    // The version queries announce the client versions asked for, 1.1, to the server before either
    // extension's requests are used.
    XDamageQueryVersion (display, &major, &minor);
    XFixesQueryVersion (display, &major, &minor);

    // A window's damage takes in what is drawn into the windows inside it, such as the plug-in's
    // own window inside the host's.
    state->damage = XDamageCreate (display, (Window) window, XDamageReportNonEmpty);

    // An empty region that collect reuses to receive each batch of damage.
    state->parts = XFixesCreateRegion (display, nullptr, 0);
    XSync (display, False);

    // What was drawn before the watch began is not counted.
    XSync (display, False);
    // Drains and discards whatever was reported up to now, so the tally starts at zero.
    collect();
    take();
    return true;
}

void X11PaintWatch::collect()
{
    auto* display = state->display.get();

    if (display == nullptr)
        return;

    bool drawn = false;

    // Reads every queued event, not only damage ones. Any number of damage notifications between
    // two calls yields one frame.
    while (XPending (display) > 0)
    {
        XEvent event;
        XNextEvent (display, &event);
        drawn = drawn || event.type == state->damageEvent + XDamageNotify;
    }

    if (! drawn)
        return;

    // The damage is emptied, and its area added, so that the next drawing reports again.
    XFixesSetRegion (display, state->parts, nullptr, 0);
    // With repair None, the whole damage is copied into parts and the damage is cleared. Under
    // XDamageReportNonEmpty, the server sends the next notification only once the damage becomes
    // non-empty again.
    XDamageSubtract (display, state->damage, None, state->parts);

    int count = 0;
    XRectangle bounds {};
    if (auto* rectangles = XFixesFetchRegionAndBounds (display, state->parts, &count, &bounds))
    {
        // The area is summed over the region's rectangles: a 200×100 and a 50×50 rectangle add 22
        // 500 pixels.
        for (int i = 0; i < count; ++i)
            state->tally.pixels += (double) rectangles[i].width * (double) rectangles[i].height;

        XFree (rectangles);
    }

    // Counted even if the fetched region came back empty.
    ++state->tally.frames;
}

int X11PaintWatch::connectionNumber() const
{
    // -1 before watch has opened a display.
    return state->display != nullptr ? ConnectionNumber (state->display.get()) : -1;
}

PaintTally X11PaintWatch::take()
{
    // Copy, then reset, so two takes never count the same drawing twice.
    const auto tally = state->tally;
    state->tally = {};
    return tally;
}

//==================================================================================================
struct X11Pointer::State
{
    DisplayPtr display;
};

X11Pointer::X11Pointer() : state (std::make_unique<State>()) {}
X11Pointer::~X11Pointer() = default;

bool X11Pointer::open (std::string& error)
{
    state->display = openDisplay (error);

    if (state->display == nullptr)
        return false;

    int event = 0, errorBase = 0, major = 0, minor = 0;
    if (! XTestQueryExtension (state->display.get(), &event, &errorBase, &major, &minor))
    {
        error = "the X server has no XTEST extension";
        return false;
    }

    return true;
}

void X11Pointer::raise (unsigned long window)
{
    if (auto* display = state->display.get())
    {
        // Flushed so the request goes out now rather than with the next request.
        XRaiseWindow (display, (Window) window);
        XFlush (display);
    }
}

bool X11Pointer::moveTo (unsigned long window, int x, int y)
{
    auto* display = state->display.get();

    if (display == nullptr)
        return false;

    int rootX = 0, rootY = 0;
    Window child = 0;

    // Window coordinates become root coordinates. When X cannot translate them, for instance for a
    // window on another screen, nothing is moved and false is returned.
    if (! XTranslateCoordinates (display, (Window) window, DefaultRootWindow (display), x, y, &rootX, &rootY, &child))
        return false;

    // CurrentTime makes the server apply the motion at once.
    XTestFakeMotionEvent (display, DefaultScreen (display), rootX, rootY, CurrentTime);
    XFlush (display);
    return true;
}

void X11Pointer::press()
{
    if (auto* display = state->display.get())
    {
        // Button 1 is the left button. Press and release are separate calls so a caller can move
        // the pointer between them and drag.
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XFlush (display);
    }
}

void X11Pointer::release()
{
    if (auto* display = state->display.get())
    {
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
        XFlush (display);
    }
}

void X11Pointer::turnWheel (bool up)
{
    // X reports a wheel notch as a press and release of button 4 (up) or 5 (down).
    if (auto* display = state->display.get())
    {
        const auto button = up ? 4u : 5u;
        // A notch is a press and a release sent together, with no motion between them.
        XTestFakeButtonEvent (display, button, True, CurrentTime);
        XTestFakeButtonEvent (display, button, False, CurrentTime);
        XFlush (display);
    }
}
} // namespace ombrel::host
