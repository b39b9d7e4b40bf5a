#pragma once

#include "ui/toolkit/RotatingImageLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** How the editor puts its images onto controls. A null image (a name that could not be loaded)
    leaves the control as it was. */
namespace kesui
{
/** One image as the button's normal, over and down face, at full opacity, scaled to fit with its
    proportions kept. */
inline void setButtonFace (juce::ImageButton& button, const juce::Image& image)
{
    if (image.isValid())
        button.setImages (false, true, true, image, 1.0f, {}, image, 1.0f, {}, image, 1.0f, {});
}

/** An LED (or cap) image, centred, then a repaint. */
inline void setLedImage (juce::ImageComponent& led, const juce::Image& image)
{
    if (image.isValid())
    {
        led.setImage (image, juce::RectanglePlacement::centred);
        led.repaint();
    }
}

inline void showLed (juce::ImageComponent& led, bool on, const juce::Image& offImage, const juce::Image& onImage)
{
    setLedImage (led, on ? onImage : offImage);
}

inline void setLayerImage (RotatingImageLayer& layer, const juce::Image& image)
{
    if (image.isValid())
        layer.setImageAndRepaint (image);
}

/** Both of the layer's images: what it draws and what its hit test reads. */
inline void setStickerImage (RotatingImageLayer& layer, const juce::Image& image)
{
    if (image.isValid())
    {
        layer.setImageAndRepaint (image);
        layer.setSecondImageAndRepaint (image);
    }
}
} // namespace kesui
