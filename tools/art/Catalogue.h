#pragma once

#include "ArtStyle.h"

#include <functional>
#include <vector>

namespace art
{
/** One image the editor asks for: its file name, pixel size, the theme it belongs to (Light for
    the shared set) and how to paint it. */
struct ArtImage
{
    juce::String fileName;
    int width = 0, height = 0;
    Theme theme = Theme::light;
    bool opaque = false;
    std::function<void (juce::Graphics&, juce::Rectangle<float>)> paint;
};

std::vector<ArtImage> makeCatalogue (const ArtFonts& fonts);
} // namespace art
