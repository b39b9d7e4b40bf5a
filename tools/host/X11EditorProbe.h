#pragma once

#include <memory>
#include <string>

/** What a user's X session sees of an editor window: what is drawn into it, and real pointer input
    sent to it. Kept apart from JUCE, whose names clash with Xlib's macros. Both work through a
    connection of their own to the display in $DISPLAY. */
namespace ombrel::host
{
/** What was drawn into the watched windows since the tally was last taken. */
struct PaintTally
{
    long frames = 0;     // calls of collect() that found anything drawn
    double pixels = 0.0; // the area drawn, summed over the frames
};

/** Watches a window and every window inside it through the DAMAGE extension of the X server, so
    that it counts what a plug-in paints without any help from the plug-in. */
class X11PaintWatch
{
public:
    X11PaintWatch();
    ~X11PaintWatch();

    /** Starts watching the window, and with it the windows inside it; fails without a display or
        without the extensions. */
    bool watch (unsigned long window, std::string& error);

    /** Reads what the server has reported since the last call. Call it whenever the connection
        has something to read (see connectionNumber): each drawing reported between two calls
        counts as one frame. */
    void collect();

    /** The file descriptor of the watch's own connection, to wait on. */
    int connectionNumber() const;

    /** The tally since the last time it was taken. */
    PaintTally take();

private:
    struct State;
    std::unique_ptr<State> state;
};

/** The left mouse button and the wheel through the XTEST extension: the X server moves its
    pointer and presses as if the user did, so hover, capture and clicks reach the window as they
    reach any other. */
class X11Pointer
{
public:
    X11Pointer();
    ~X11Pointer();

    bool open (std::string& error);

    /** Puts the window above every other, as a user's click on it would: the input that follows
        reaches it even where another program's window had opened over it. */
    void raise (unsigned long window);

    /** Moves the pointer to a point of the window, in the window's own pixels. */
    bool moveTo (unsigned long window, int x, int y);
    void press();
    void release();

    /** One notch of the mouse wheel, up or down, where the pointer is. */
    void turnWheel (bool up);

private:
    struct State;
    std::unique_ptr<State> state;
};
} // namespace ombrel::host
