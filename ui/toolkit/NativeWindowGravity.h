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
} // namespace kesui
