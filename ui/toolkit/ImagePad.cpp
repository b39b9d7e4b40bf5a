#include "ui/toolkit/ImagePad.h"

namespace kesui
{
namespace
{
bool loaded (const juce::Image* image)
{
    return image != nullptr && image->isValid();
}

bool usable (bool flag, const juce::Image* image)
{
    return flag && loaded (image);
}
} // namespace

void ImagePad::updateImages()
{
    // An image that failed to load is as missing as no image at all.
    if (! loaded (imageOff) || ! loaded (imageOn))
        return;

    const juce::Image* face = imageOff;

    if (getToggleState())
    {
        if (usable (alt3, imageAlt3))
            face = imageAlt3;
        else if (plainOn)
            face = imageOn;
        else if (usable (alt2, imageAlt2))
            face = imageAlt2;
        else if (usable (alt1, imageAlt1))
            face = imageAlt1;
        else
            face = imageOn;
    }

    // The face fills the pad, so the grid looks the same at every editor scale (the art is drawn
    // for the 39-pixel cell of 100 %).
    const juce::Colour none = juce::Colours::transparentBlack;
    setImages (false, true, false, *face, 1.0f, none, *face, 1.0f, none, *face, 1.0f, none, 0.0f);
}

void ImagePad::buttonStateChanged()
{
    updateImages();
}
} // namespace kesui
