#pragma once

namespace kesui
{
/** Asks the window system to keep a native window's pixels where they are when the window grows
    or shrinks, and to report only the newly uncovered part as needing paint.

    X's default for a new window (and the framework's) is to forget every pixel at a change of
    size, so the whole window is reported for repainting however little it grew: an editor whose
    window follows a sliding drawer would repaint all of itself at every step of the slide.

    The handle is a ComponentPeer's native handle. Call it from the event loop, once the
    framework has sent the window to the window system. False when the window system refused (it
    does not know the window yet: try again later); true when it is done, or when there is
    nothing to do (no X library loaded, no display, a null handle).

    It talks to the server over a connection of its own and touches nothing the process shares:
    a refusal is this call's alone, and an error on any other connection of the host's reaches
    whatever handler the host installed. */
bool keepNativeWindowPixelsOnResize (void* nativeWindowHandle);

/** Asks keepNativeWindowPixelsOnResize for the window a component is in, from a timer's tick:
    once when the window system agrees, again at later ticks while it refuses, and at most
    maxAsksPerWindow times for one window. A new window starts a new count. */
class NativeWindowPixelKeeper
{
public:
    /** A refusal at the first ask is the window system not knowing the window yet: the
        framework's own connection sends the request that makes it at its next flush, long before
        the next tick. A window still refused after a few ticks is one this client may not change
        (an untrusted client under X's security extension) or a handle that names no window, and
        asking on would cost a connection to the server at every tick for the window's life.
        Eight asks are a quarter of a second of a 30 Hz timer: many flushes of even a busy host's
        event loop. */
    static constexpr int maxAsksPerWindow = 8;

    /** Call at every tick with the peer's native handle, or null when the component has no
        peer: null forgets the window, so one made again under the same handle starts afresh. */
    void keep (void* nativeWindowHandle);

    /** How many times the window system was asked about the current window. */
    int getAsks() const noexcept { return asks; }

    /** True once the window system agreed for the current window. */
    bool isKept() const noexcept { return kept; }

private:
    void* window = nullptr;
    int asks = 0;
    bool kept = false;
};
} // namespace kesui
