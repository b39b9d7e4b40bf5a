#pragma once

// What every gallery tool does around its drawing: one argument naming the output folder, the
// framework started, the pictures written as PNGs and listed, the shared caches released.

#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/EmbeddedTypefaces.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <iostream>

namespace gallery
{
struct Theme
{
    int id;
    const char* name; // as it stands in the picture's file name
};

/** Every colour theme, and the GUI sizes each gallery draws: the ends and the middle. */
inline constexpr Theme themes[] { { kesui::ColourTheme::light, "Light" },
                                  { kesui::ColourTheme::dark, "Dark" },
                                  { kesui::ColourTheme::orangeDenim, "OrangeDenim" } };
inline constexpr int percents[] { 50, 100, 250 };

/** A mouse event at the component's centre as the mouse would deliver it, for drawing widgets
    pressed or hovered. */
inline juce::MouseEvent mouseEventOn (juce::Component& c, juce::ModifierKeys mods = {})
{
    const auto now = juce::Time::getCurrentTime();
    const auto centre = c.getLocalBounds().getCentre().toFloat();
    return { juce::Desktop::getInstance().getMainMouseSource(), centre, mods, juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &c, &c, now, centre, now, 1, false };
}

/** Writes one picture into the output folder under the file name; false when it could not. */
using PictureWriter = std::function<bool (const juce::Image& image, const juce::String& fileName)>;

/** Runs a gallery tool: draw gets the writer and returns false to stop. The exit code is 2 for a
    wrong command line, 1 when the folder or a picture could not be written, else 0. */
inline int run (int argc, char** argv, const char* toolName, const std::function<bool (const PictureWriter&)>& draw)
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

    const PictureWriter write = [&] (const juce::Image& image, const juce::String& fileName)
    {
        const auto file = outputDir.getChildFile (fileName);
        juce::MemoryOutputStream png;

        if (! juce::PNGImageFormat().writeImageToStream (image, png)
            || ! file.replaceWithData (png.getData(), png.getDataSize()))
        {
            std::cerr << toolName << ": cannot write " << file.getFullPathName() << std::endl;
            return false;
        }

        std::cout << file.getFullPathName() << std::endl;
        return true;
    };

    const bool drawn = draw (write);

    kesui::setColourTheme (kesui::ColourTheme::light);
    kesui::clearThemedImageCache();
    kesui::releaseEmbeddedTypefaces();
    return drawn ? 0 : 1;
}
} // namespace gallery
