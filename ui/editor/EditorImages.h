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
    // The refresh sets faces at every tick: a face already shown is not set (and drawn) again.
    const bool shown =
        button.getNormalImage() == image && button.getOverImage() == image && button.getDownImage() == image;

    if (image.isValid() && ! shown)
        button.setImages (false, true, true, image, 1.0f, {}, image, 1.0f, {}, image, 1.0f, {});
}

/** An LED (or cap) image, centred, then a repaint; nothing when it shows that image already. */
inline void setLedImage (juce::ImageComponent& led, const juce::Image& image)
{
    const bool shown = led.getImage() == image && led.getImagePlacement() == juce::RectanglePlacement::centred;

    if (image.isValid() && ! shown)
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
