#pragma once

// What the gallery tools share: each paints widgets into PNG files in one output folder.

#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/EmbeddedTypefaces.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <iostream>

namespace gallery
{
inline bool writePng (const juce::Image& image, const juce::File& file)
{
    juce::MemoryOutputStream png;
    return juce::PNGImageFormat().writeImageToStream (image, png) && file.replaceWithData (png.getData(), png.getDataSize());
}

/** Saves one picture under a file name in the output folder; false when it cannot be written. */
using SavePicture = std::function<bool (const juce::String& fileName, const juce::Image& image)>;

/** A gallery tool's main, for "<tool> <output dir>": starts JUCE, creates the folder, and lets
    drawAll save its pictures, listing each file written. drawAll stops at the first failure.
    The process-wide theme, image cache and typefaces are put back before JUCE shuts down. */
inline int runGallery (int argc, char** argv, const char* toolName, const std::function<bool (const SavePicture&)>& drawAll)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << toolName << " <output dir>" << std::endl;
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File outputDir (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (! outputDir.createDirectory())
    {
        std::cerr << toolName << ": cannot create " << outputDir.getFullPathName() << std::endl;
        return 1;
    }

    const SavePicture save = [&] (const juce::String& fileName, const juce::Image& image)
    {
        const auto file = outputDir.getChildFile (fileName);

        if (! writePng (image, file))
        {
            std::cerr << toolName << ": cannot write " << file.getFullPathName() << std::endl;
            return false;
        }

        std::cout << file.getFullPathName() << std::endl;
        return true;
    };

    const bool written = drawAll (save);

    kesui::setColourTheme (kesui::ColourTheme::light);
    kesui::clearThemedImageCache();
    kesui::releaseEmbeddedTypefaces();
    return written ? 0 : 1;
}
} // namespace gallery
