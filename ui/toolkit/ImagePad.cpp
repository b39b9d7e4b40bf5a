#include "ui/toolkit/ImagePad.h"

namespace kesui
{
namespace
{
bool usable (bool flag, const juce::Image* image)
{
    return flag && image != nullptr && image->isValid();
}
} // namespace

void ImagePad::updateImages()
{
    if (imageOff == nullptr || imageOn == nullptr)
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
