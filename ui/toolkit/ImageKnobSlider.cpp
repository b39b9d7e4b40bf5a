/*
 * Draws and drives the gain knobs on the dB-to-position law. The look-and-feel turns the knob
 * image to the position of the slider's value. The slider replaces the drag and wheel handling
 * with that law, passing press and release to juce::Slider so that its drag notifications bracket
 * each change. It also forwards enter, exit and double-click to the owner's callbacks.
 */
#include "ui/toolkit/ImageKnobSlider.h"
#include "ui/toolkit/KnobLaws.h"
#include "ui/toolkit/CallIfSet.h"
#include "ui/toolkit/MouseState.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kesui
{
void ImageRotaryLF::setKnobImage (const juce::Image& image)
{
    knobImage = image;
}

void ImageRotaryLF::setRotaryAngles (float start, float end)
{
    startAngle = start;
    endAngle = end;
}

void ImageRotaryLF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float,
                                      float, float, juce::Slider& slider)
{
    if (! knobImage.isValid())
        return;

    // The position and angles passed in are ignored, and the angle comes from the value in dB: 0
    // dB gives p = 0.5, the angle halfway from startAngle to endAngle.
    const auto p = (float) std::clamp (knobAngleForDb (slider.getValue()), 0.0, 1.0);
    const float angle = startAngle + (endAngle - startAngle) * p;
    const auto side = (float) std::min (width, height);
    const float cx = (float) x + (float) width / 2.0f;
    const float cy = (float) y + (float) height / 2.0f;

    // The image is scaled to a side-wide square, moved to the centre of the box, and then turned
    // about that centre.
    g.drawImageTransformed (knobImage,
                            juce::AffineTransform::scale (side / (float) knobImage.getWidth(), side / (float) knobImage.getHeight())
                                .translated (cx - side / 2.0f, cy - side / 2.0f)
                                .rotated (angle, cx, cy));
}

//==============================================================================
ImageKnobSlider::ImageKnobSlider()
    : juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox)
{
}

void ImageKnobSlider::setOnMouseEnter (std::function<void()> callback)   { onMouseEnter = std::move (callback); }
void ImageKnobSlider::setOnMouseExit (std::function<void()> callback)    { onMouseExit = std::move (callback); }
void ImageKnobSlider::setOnDoubleClick (std::function<void()> callback)  { onDoubleClick = std::move (callback); }

void ImageKnobSlider::mouseDown (const juce::MouseEvent& e)
{
    // The start point and value are kept before the base press opens the drag notification,
    // because mouseDrag measures from them and not from the previous event.
    dragging = true;
    dragStartPosition = e.position;
    dragStartValue = getValue();
    juce::Slider::mouseDown (e);
    kesui::callIfSet (onMouseEnter);
}

void ImageKnobSlider::mouseDrag (const juce::MouseEvent& e)
{
    const bool fine = e.mods.isCtrlDown();
    // The base drag is skipped: 500 px of upward drag (1000 with Ctrl) sweep the whole law. From 0
    // dB, 100 px up gives 0.7, about 3.8 dB, which snaps to 4.0. Measuring from the start stops
    // snapping errors from adding up.
    const double p = knobAngleForDb (dragStartValue) + (double) (dragStartPosition.y - e.position.y) / (fine ? 1000.0 : 500.0);

    setValue (kesui::snapToStep (knobDbForAngle (std::clamp (p, 0.0, 1.0)), fine ? 0.1 : 0.5), juce::sendNotificationSync);
    kesui::callIfSet (onMouseEnter);
}

void ImageKnobSlider::mouseUp (const juce::MouseEvent& e)
{
    dragging = false;
    juce::Slider::mouseUp (e);

    // mouseExit holds back the exit callback while a button is down, so a release outside the knob
    // sends it here.
    if (! kesui::isMouseOver (*this))
        kesui::callIfSet (onMouseExit);
}

void ImageKnobSlider::endOpenDrag()
{
    if (! std::exchange (dragging, false))
        return;

    // The slider's own release ends its drag notification, which the parameter's binding turns
    // into the gesture's end; it reads nothing of the event.
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent release (juce::Desktop::getInstance().getMainMouseSource(), dragStartPosition, {},
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                    juce::MouseInputSource::defaultTiltY, this, this, now, dragStartPosition, now, 1,
                                    false);
    juce::Slider::mouseUp (release);
}

void ImageKnobSlider::mouseEnter (const juce::MouseEvent& e)
{
    kesui::callIfSet (onMouseEnter);
    juce::Slider::mouseEnter (e);
}

void ImageKnobSlider::mouseExit (const juce::MouseEvent& e)
{
    if (! kesui::isAnyMouseButtonDown())
        kesui::callIfSet (onMouseExit);

    juce::Slider::mouseExit (e);
}

void ImageKnobSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    // The base handler is skipped, so a double-click only runs the callback.
    kesui::callIfSet (onDoubleClick);
}

void ImageKnobSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The slider's own wheel moves a share of the whole knob per notch, several dB near 0 dB: a
    // loud surprise on a gain. Here a notch (each event of a wheel that clicks, so much scrolling
    // of a smooth one) is the drag's fine or normal step.
    constexpr float smoothScrollPerNotch = 50.0f / 256.0f;

    if (! isEnabled() || e.mods.isAnyMouseButtonDown())
        return;

    const auto amount = (std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY)
                      * (wheel.isReversed ? -1.0f : 1.0f);

    if (juce::exactlyEqual (amount, 0.0f))
        return;

    // A clicking wheel gives one notch per event, while a smooth one accumulates. Two events of
    // 0.1 give 0.512 and then 1.024, which moves one notch and keeps 0.024.
    wheelNotches += wheel.isSmooth ? amount / smoothScrollPerNotch : (amount > 0.0f ? 1.0f : -1.0f);
    const auto notches = (int) wheelNotches; // toward zero: the rest waits for more scrolling
    wheelNotches -= (float) notches;

    if (notches == 0)
        return;

    const auto step = e.mods.isCtrlDown() ? 0.1 : 0.5;
    // Snapping also puts an off-grid value back on the grid: 3.3 dB plus 0.5 is 3.8, which snaps
    // to 4.0. The result is then clamped to the slider's range.
    const auto target = std::clamp (kesui::snapToStep (getValue() + notches * step, step), getMinimum(), getMaximum());

    // The scoped notification brackets the change, so a bound parameter sees one gesture per
    // notch.
    const ScopedDragNotification gesture (*this);
    setValue (target, juce::sendNotificationSync);
}
} // namespace kesui
