#pragma once

#include <cstdint>
#include <string>
#include <vector>

/** The pixels of a window as the X server shows them, child windows included: what a plug-in's
    editor embedded in a host window looks like. Kept apart from JUCE, whose names clash with
    Xlib's macros. */
namespace ombrel::host
{
struct WindowPixels
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // row by row, opaque
};

/** Makes X protocol errors harmless for the rest of the process, as a desktop application's own
    handler would. Without a window manager, windows ask for properties that no client has
    defined yet, and Xlib's default answer to that error is to end the process. */
void ignoreX11ProtocolErrors();

/** Reads the window through a connection of its own to the display in $DISPLAY. Fails (with the
    reason in error) without a display, or when the window does not lie wholly on its screen. */
bool captureX11Window (unsigned long window, WindowPixels& pixels, std::string& error);
}
