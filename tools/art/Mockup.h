#pragma once

#include "ArtStyle.h"

#include <functional>

namespace art
{
/** The image a theme answers for a requested file name. */
using ImageLookup = std::function<juce::Image (const juce::String& fileName)>;

/** The whole editor as one picture (main panel with the FX pedal open, matrix dock, channel strip),
    assembled from the art at the layout's rectangles, to judge the set in place. */
juce::Image mockup (const ImageLookup& lookup, const ArtFonts& fonts);
} // namespace art
