#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kesui
{
/** The editor's artwork, fetched by file name ("MainUI_BG.png") under the current colour theme.

    Decoded images are cached process-wide and shared with every caller (the pixels are reference
    counted), so treat returned images as read-only. Clearing the cache never invalidates an image
    that a caller still holds. A name that nothing matches gives a null image and is not cached, so
    the next request tries again. */
juce::Image getThemedImage (const char* fileNameUTF8);
juce::Image getThemedImage (const juce::String& fileName);

void clearThemedImageCache();

/** Decodes one embedded resource by its resource name ("MainUI_BG_png"); a null image when there
    is no such resource or its data is not an image. */
juce::Image loadEmbeddedImage (const char* resourceNameUTF8);
} // namespace kesui
