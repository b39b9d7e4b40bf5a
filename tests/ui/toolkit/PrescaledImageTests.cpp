#include "KeptPixelsWindow.h"

#include "ui/toolkit/PrescaledImage.h"

#include <gtest/gtest.h>

// The resampled copy made a band at a time, by paints of a few rows each and ahead of them,
// holds the pixels of the copy made whole in one drawing.

namespace kesui
{
using namespace widgettest;

namespace
{
    juce::Image noise (juce::Image::PixelFormat format, int w, int h)
    {
        juce::Image image (format, w, h, true, juce::SoftwareImageType());
        juce::Random random (17);

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixelAt (
                    x, y, juce::Colour ((juce::uint32) random.nextInt()).withAlpha ((juce::uint8) (y * 5 % 256)));

        return image;
    }

    /** The copy made whole, then laid at the area's whole-pixel place. */
    juce::Image drawnWhole (const juce::Image& source, juce::Rectangle<float> area, juce::Rectangle<int> canvas)
    {
        const auto local =
            area.withPosition (area.getX() - std::floor (area.getX()), area.getY() - std::floor (area.getY()));
        juce::Image copy (source.hasAlphaChannel() ? juce::Image::ARGB : juce::Image::RGB,
                          (int) std::ceil (local.getRight()), (int) std::ceil (local.getBottom()), true,
                          juce::SoftwareImageType());
        {
            juce::Graphics g (copy);
            g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
            g.drawImage (source, local, juce::RectanglePlacement::stretchToFit);
        }

        juce::Image out (juce::Image::RGB, canvas.getWidth(), canvas.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (out);
        g.fillAll (juce::Colours::darkslategrey);
        g.drawImageAt (copy, (int) std::floor (area.getX()), (int) std::floor (area.getY()));
        return out;
    }
} // namespace

TEST (PrescaledImage, ACopyMadeInBandsHoldsThePixelsOfOneMadeWhole)
{
    const juce::Rectangle<int> canvas { 0, 0, 420, 330 };
    const struct
    {
        const char* what;
        juce::Image::PixelFormat format;
        juce::Rectangle<float> area;
        int preparedRows; // made ahead of the paints, from the top
    } cases[] = {
        { "opaque, whole-pixel place, enlarged", juce::Image::RGB, { 0.0f, 0.0f, 400.0f, 310.7f }, 0 },
        { "transparent, fractional place, enlarged", juce::Image::ARGB, { 3.4f, 5.7f, 397.3f, 301.9f }, 0 },
        { "opaque, fractional place, reduced, half made ahead", juce::Image::RGB, { 0.5f, 2.25f, 91.5f, 60.3f }, 30 },
        { "transparent, made ahead whole", juce::Image::ARGB, { 1.0f, 1.5f, 250.0f, 200.0f }, 1000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto source = noise (c.format, 131, 97);
        PrescaledImage prescaled;

        if (c.preparedRows > 0)
        {
            EXPECT_EQ (prescaled.prepare (source, c.area, c.preparedRows), c.preparedRows >= 1000);
        }

        // Bands of a few rows from the bottom up, as a drawer closing would ask for them.
        juce::Image out (juce::Image::RGB, canvas.getWidth(), canvas.getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (out);
        g.fillAll (juce::Colours::darkslategrey);

        for (int bottom = canvas.getHeight(); bottom > 0; bottom -= 23)
        {
            juce::Graphics::ScopedSaveState saved (g);
            g.reduceClipRegion (0, std::max (0, bottom - 23), canvas.getWidth(), std::min (23, bottom));
            prescaled.draw (g, source, c.area);
        }

        EXPECT_EQ (differenceBetween (out, drawnWhole (source, c.area, canvas)), juce::Rectangle<int>());
        EXPECT_TRUE (prescaled.prepare (source, c.area, 1)) << "every row made";
    }
}
} // namespace kesui
