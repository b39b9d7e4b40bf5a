/*
 * Reads a window's pixels from the X server into 32-bit ARGB for the rest of the host.
 * captureX11Window opens its own connection, finds the window's size and position on its root, and
 * refuses a window not wholly on the screen. It then fetches a ZPixmap image and repacks each
 * pixel through the visual's channel masks with shiftFor and channel. The connection and the image
 * are released by unique_ptr deleters on every return path.
 */
#include "X11WindowCapture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace ombrel::host
{
namespace
{
    struct DisplayCloser
    {
        void operator() (Display* display) const { XCloseDisplay (display); }
    };

    struct ImageDestroyer
    {
        void operator() (XImage* image) const { XDestroyImage (image); }
    };

    /** The shift that brings a channel mask's top bit to bit 7. */
    int shiftFor (unsigned long mask)
    {
        int top = 31;
        // Finds the highest set bit among bits 0 to 31; a zero mask stops at bit 0.
        while (top > 0 && (mask & (1ul << top)) == 0)
            --top;
        // Examples: 0xff0000 has its top bit at 23, giving 16. A 16-bit red mask 0xf800 tops at
        // 15, giving 8. 0x1f tops at 4, giving -3.
        return top - 7;
    }

    std::uint32_t channel (unsigned long pixel, unsigned long mask)
    {
        const auto shift = shiftFor (mask);
        const auto value = pixel & mask;
        // A negative shift moves a narrow channel up: the 5-bit value 0x1f shifted left by 3 gives
        // 0xf8, with the low bits left zero.
        return (std::uint32_t) (shift >= 0 ? value >> shift : value << -shift) & 0xffu;
    }
} // namespace

void ignoreX11ProtocolErrors()
{
    // Xlib's error handler is process-wide, so this covers every connection. Returning 0 drops
    // each error.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
}

bool captureX11Window (unsigned long window, WindowPixels& pixels, std::string& error)
{
    std::unique_ptr<Display, DisplayCloser> display (XOpenDisplay (nullptr));

    if (display == nullptr)
    {
        error = "cannot open the X display (is DISPLAY set?)";
        return false;
    }

    XSync (display.get(), False);

    XWindowAttributes attributes {};
    if (XGetWindowAttributes (display.get(), (Window) window, &attributes) == 0)
    {
        error = "the editor window is not known to the X server";
        return false;
    }

    int x = 0, y = 0;
    Window child = 0;
    // Translating the window's origin to the root gives its position on the screen.
    XTranslateCoordinates (display.get(), (Window) window, attributes.root, 0, 0, &x, &y, &child);

    // A window that does not lie wholly on the screen cannot be read back.
    const auto* screen = attributes.screen;
    if (x < 0 || y < 0 || x + attributes.width > WidthOfScreen (screen)
        || y + attributes.height > HeightOfScreen (screen))
    {
        error = "the editor (" + std::to_string (attributes.width) + "x" + std::to_string (attributes.height)
            + ") does not fit on the X screen (" + std::to_string (WidthOfScreen (screen)) + "x"
            + std::to_string (HeightOfScreen (screen)) + "): use a larger screen";
        return false;
    }

    std::unique_ptr<XImage, ImageDestroyer> image (XGetImage (display.get(), (Window) window, 0, 0,
                                                              (unsigned) attributes.width, (unsigned) attributes.height,
                                                              AllPlanes, ZPixmap));
    if (image == nullptr)
    {
        error = "the X server returned no image of the editor window";
        return false;
    }

    pixels.width = attributes.width;
    pixels.height = attributes.height;
    pixels.argb.resize ((size_t) pixels.width * (size_t) pixels.height);

    for (int row = 0; row < pixels.height; ++row)
        for (int column = 0; column < pixels.width; ++column)
        {
            const auto pixel = XGetPixel (image.get(), column, row);
            // The channels are packed as 0xAARRGGBB with full alpha: red 0x12, green 0x34 and blue
            // 0x56 give 0xff123456.
            pixels.argb[(size_t) row * (size_t) pixels.width + (size_t) column] = 0xff000000u
                | (channel (pixel, image->red_mask) << 16) | (channel (pixel, image->green_mask) << 8)
                | channel (pixel, image->blue_mask);
        }

    return true;
}
}
