#include "ui/toolkit/PrescaledImage.h"

#include <cmath>
#include <limits>

namespace kesui
{
namespace
{
    /** Only the fraction of the area's place matters for the pixels: the copy is made for it. */
    juce::Rectangle<float> fractionalPlace (juce::Rectangle<float> area)
    {
        return area.withPosition (area.getX() - std::floor (area.getX()), area.getY() - std::floor (area.getY()));
    }
} // namespace

bool PrescaledImage::useFor (const juce::Image& image, juce::Rectangle<float> area,
                             juce::Graphics::ResamplingQuality quality)
{
    if (! image.isValid() || area.isEmpty())
        return false;

    const auto local = fractionalPlace (area);

    if (image != source || local != scaledArea || quality != scaledQuality || ! scaled.isValid())
    {
        source = image;
        scaledArea = local;
        scaledQuality = quality;
        // Cleared memory costs nothing until a band is drawn into it.
        scaled = juce::Image (image.hasAlphaChannel() ? juce::Image::ARGB : juce::Image::RGB,
                              (int) std::ceil (local.getRight()), (int) std::ceil (local.getBottom()), true,
                              juce::SoftwareImageType());
        resampled.clear();
    }

    return true;
}

void PrescaledImage::draw (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area,
                           juce::Graphics::ResamplingQuality quality)
{
    if (! useFor (image, area, quality))
        return;

    const juce::Point<int> topLeft ((int) std::floor (area.getX()), (int) std::floor (area.getY()));
    const auto shown = (g.getClipBounds() - topLeft).getIntersection (scaled.getBounds());
    resampleMissing ({ shown.getY(), shown.getBottom() }, std::numeric_limits<int>::max());

    g.drawImageAt (scaled, topLeft.x, topLeft.y);
}

bool PrescaledImage::prepare (const juce::Image& image, juce::Rectangle<float> area, int maxRows,
                              juce::Graphics::ResamplingQuality quality)
{
    if (! useFor (image, area, quality))
        return true;

    const juce::Range<int> all { 0, scaled.getHeight() };
    resampleMissing (all, maxRows);
    return resampled.containsRange (all);
}

void PrescaledImage::resampleMissing (juce::Range<int> rows, int maxRows)
{
    juce::SparseSet<int> missing;
    missing.addRange (rows);

    for (int i = 0; i < resampled.getNumRanges(); ++i)
        missing.removeRange (resampled.getRange (i));

    for (int i = 0; i < missing.getNumRanges() && maxRows > 0; ++i)
    {
        const auto band = missing.getRange (i).withLength (std::min (missing.getRange (i).getLength(), maxRows));
        maxRows -= band.getLength();

        // Each row of the copy depends only on the transform, so a band clipped out of the whole
        // drawing holds the pixels the whole drawing gives there.
        juce::Graphics drawing (scaled);
        drawing.reduceClipRegion (0, band.getStart(), scaled.getWidth(), band.getLength());
        drawing.setImageResamplingQuality (scaledQuality);
        drawing.drawImage (source, scaledArea, juce::RectanglePlacement::stretchToFit);
        resampled.addRange (band);
    }
}

void PrescaledImage::clear()
{
    source = {};
    scaled = {};
    resampled.clear();
}
} // namespace kesui
