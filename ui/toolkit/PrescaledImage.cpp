#include "ui/toolkit/PrescaledImage.h"

#include <cmath>

namespace kesui
{
void PrescaledImage::draw (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area,
                           juce::Graphics::ResamplingQuality quality)
{
    if (! image.isValid() || area.isEmpty())
        return;

    // Only the fraction of the area's place matters for the pixels: the copy is made for it.
    const juce::Point<float> offset (area.getX() - std::floor (area.getX()), area.getY() - std::floor (area.getY()));
    const auto local = area.withPosition (offset);

    if (image != source || local != scaledArea || quality != scaledQuality || ! scaled.isValid())
    {
        source = image;
        scaledArea = local;
        scaledQuality = quality;
        scaled = juce::Image (image.hasAlphaChannel() ? juce::Image::ARGB : juce::Image::RGB,
                              (int) std::ceil (local.getRight()), (int) std::ceil (local.getBottom()), true,
                              juce::SoftwareImageType());

        juce::Graphics drawing (scaled);
        drawing.setImageResamplingQuality (quality);
        drawing.drawImage (image, local, juce::RectanglePlacement::stretchToFit);
    }

    g.drawImageAt (scaled, (int) std::floor (area.getX()), (int) std::floor (area.getY()));
}

void PrescaledImage::clear()
{
    source = {};
    scaled = {};
}
} // namespace kesui
