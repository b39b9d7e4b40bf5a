/*
 * Draws an image rotated about the component's centre by an angle kept within [minAngle,
 * maxAngle]. The angle is set from outside by a normalised position, or turned by dragging.
 * mouseDown records the start angle and opens a drag. mouseDrag sets the angle from the screen
 * distance moved and reports the angle and its position through onValueChange. mouseUp closes the
 * drag with its click and end callbacks, while endOpenDrag closes one without a release. hitTest
 * rotates the point back into the image's frame and tests a mask's alpha there.
 */
#include "ui/toolkit/RotatingImageLayer.h"
#include "ui/toolkit/CallIfSet.h"
#include "ui/toolkit/MouseState.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kesui
{
void RotatingImageLayer::setImageAndRepaint (const juce::Image& newImage)
{
    image = newImage;
    repaint();
}

void RotatingImageLayer::setSecondImageAndRepaint (const juce::Image& newHitTestImage)
{
    hitTestImage = newHitTestImage;
    repaint();
}

void RotatingImageLayer::setDragSensitivity (float normal, float fine)
{
    // Sensitivity is the number of pixels for one full turn, at least 1. The fine value is never
    // below the normal one, so Ctrl never turns faster.
    normalSensitivity = std::max (normal, 1.0f);
    fineSensitivity = std::max (fine, normalSensitivity);
}

void RotatingImageLayer::setOnDragStart (std::function<void()> callback)                  { onDragStart = std::move (callback); }
void RotatingImageLayer::setOnValueChange (std::function<void (double, float)> callback)  { onValueChange = std::move (callback); }
void RotatingImageLayer::setOnDragEnd (std::function<void()> callback)                    { onDragEnd = std::move (callback); }
void RotatingImageLayer::setOnClick (std::function<void()> callback)                      { onClick = std::move (callback); }
void RotatingImageLayer::setOnMouseEnter (std::function<void()> callback)                 { onMouseEnter = std::move (callback); }
void RotatingImageLayer::setOnMouseExit (std::function<void()> callback)                  { onMouseExit = std::move (callback); }
void RotatingImageLayer::setOnDoubleClick (std::function<void()> callback)                { onDoubleClick = std::move (callback); }

void RotatingImageLayer::setNormalisedValue (float position)
{
    // NaN counts as 0. For example, a range of -2.4..2.4 at p 0.25 gives -1.2; the outer clamp
    // holds the result inside the range against rounding.
    const double p = std::isnan (position) ? 0.0 : std::clamp ((double) position, 0.0, 1.0);
    showAngle (std::clamp (minAngle + (maxAngle - minAngle) * p, minAngle, maxAngle));
}

void RotatingImageLayer::setAngleRange (double a, double b)
{
    // The ends may be given in either order.
    minAngle = std::min (a, b);
    maxAngle = std::max (a, b);
    // The current angle is pulled into the new range, which repaints only if it moved.
    showAngle (std::clamp (angle, minAngle, maxAngle));
}

void RotatingImageLayer::showAngle (double newAngle)
{
    // Owners push values at every refresh; a knob that has not turned is not drawn again.
    if (juce::exactlyEqual (newAngle, angle))
        return;

    angle = newAngle;
    repaint();
}

float RotatingImageLayer::positionOf (double a) const
{
    // A range of zero width has only one position.
    if (maxAngle <= minAngle)
        return 0.0f;

    // For example, in a range of -2.4..2.4, an angle of 0 gives 0.5.
    return (float) std::clamp ((a - minAngle) / (maxAngle - minAngle), 0.0, 1.0);
}

//==============================================================================
void RotatingImageLayer::mouseEnter (const juce::MouseEvent&)
{
    kesui::callIfSet (onMouseEnter);
}

void RotatingImageLayer::mouseExit (const juce::MouseEvent&)
{
    // An exit during a held drag is held back; mouseUp reports it once the pointer has left.
    if (! kesui::isAnyMouseButtonDown())
        kesui::callIfSet (onMouseExit);
}

void RotatingImageLayer::mouseDown (const juce::MouseEvent& e)
{
    // JUCE delivers the mouse to a disabled component as to any other.
    if (! isEnabled())
        return;

    // The screen position is kept because drag distances are measured in screen coordinates from
    // here.
    startAngle = angle;
    mouseDownLocal = e.getPosition();
    mouseDownScreen = e.getScreenPosition();
    moved = false;
    dragOpen = true;
    kesui::callIfSet (onDragStart);
    kesui::callIfSet (onMouseEnter);
}

void RotatingImageLayer::mouseDrag (const juce::MouseEvent& e)
{
    // Disabled under the hand, the knob stops turning; its release still ends the drag.
    if (! dragOpen || ! isEnabled())
        return;

    const auto delta = e.getScreenPosition() - mouseDownScreen;

    // A press that wanders up to 3 px is still a click.
    if (delta.x * delta.x + delta.y * delta.y > 9)
        moved = true;

    const int distance = horizontalDrag ? delta.x : -delta.y;
    const float sensitivity = e.mods.isCtrlDown() ? fineSensitivity : normalSensitivity;

    // For example, with a sensitivity of 200, a drag of 50 px upward gives distance 50 and adds
    // pi/2. Upward counts as positive because screen y grows downward.
    angle = std::clamp (startAngle + distance * juce::MathConstants<double>::twoPi / sensitivity, minAngle, maxAngle);
    repaint();

    kesui::callIfSet (onValueChange, angle, positionOf (angle));

    kesui::callIfSet (onMouseEnter);
}

void RotatingImageLayer::mouseUp (const juce::MouseEvent& e)
{
    // A press the knob refused opened nothing to end.
    if (std::exchange (dragOpen, false))
    {
        // JUCE reports a double click after the second release, so the release itself must tell
        // that it ends the second press of one.
        if (! moved && e.getNumberOfClicks() < 2 && isEnabled())
            kesui::callIfSet (onClick);

        // Every drag that was opened gets one drag-end, clicks included.
        kesui::callIfSet (onDragEnd);
    }

    // Reports the exit that mouseExit held back while the button was down.
    if (! kesui::isMouseOver (*this))
        kesui::callIfSet (onMouseExit);
}

void RotatingImageLayer::endOpenDrag()
{
    // The exchange makes sure a drag ends only once, whichever of this and mouseUp comes first.
    if (std::exchange (dragOpen, false))
        kesui::callIfSet (onDragEnd);
}

void RotatingImageLayer::mouseDoubleClick (const juce::MouseEvent&)
{
    if (isEnabled())
        kesui::callIfSet (onDoubleClick);
}

//==============================================================================
bool RotatingImageLayer::hitTest (int x, int y)
{
    const int w = getWidth();
    const int h = getHeight();

    if (! image.isValid() || w <= 0 || h <= 0)
        return false;

    // Rotates the point by -angle about the centre, undoing paint's rotation to find the image
    // point underneath.
    const double c = std::cos (-angle);
    const double s = std::sin (-angle);
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double px = c * (x - cx) - s * (y - cy) + cx;
    const double py = s * (x - cx) + c * (y - cy) + cy;

    if (px < 0.0 || py < 0.0 || px >= w || py >= h)
        return false;

    const auto& mask = hitTestImage.isValid() ? hitTestImage : image;
    // Scales from component pixels to mask pixels and clamps to the mask's edges.
    const int column = std::clamp ((int) std::floor (mask.getWidth() / (double) w * px), 0, mask.getWidth() - 1);
    const int row = std::clamp ((int) std::floor (mask.getHeight() / (double) h * py), 0, mask.getHeight() - 1);

    // Only mask pixels with an alpha above 15 out of 255 count as a hit.
    return mask.getPixelAt (column, row).getAlpha() > 15;
}

void RotatingImageLayer::paint (juce::Graphics& g)
{
    if (! image.isValid())
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // Stretches the image to the component's size first, then rotates it about the component's
    // centre.
    g.drawImageTransformed (image,
                            juce::AffineTransform::scale (w / (float) image.getWidth(), h / (float) image.getHeight())
                                .rotated ((float) angle, w / 2.0f, h / 2.0f));
}
} // namespace kesui
