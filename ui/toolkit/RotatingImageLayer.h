#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kesui
{
/** One image turned about its centre: a layer of a photographed knob. Dragging up (or right, with
    horizontalDrag) turns it between its two angles; it hits only on the image's opaque pixels, so
    a ring lets clicks through its hole to the layer beneath. Everything the user does goes out
    through callbacks; the owner pushes values in with setNormalisedValue. Disabled, it takes no
    press, drag or double click (hovering still calls back); a drag it was disabled under stops
    turning and ends at its release. */
class RotatingImageLayer : public juce::Component
{
public:
    RotatingImageLayer() = default;
    ~RotatingImageLayer() override = default;

    void setImageAndRepaint (const juce::Image& newImage);
    void setSecondImageAndRepaint (const juce::Image& newHitTestImage);

    /** Pixels of drag for one full turn; the fine (Ctrl) distance is never shorter than the normal
        one, and neither is below 1. */
    void setDragSensitivity (float normal, float fine);

    void setOnDragStart (std::function<void()> callback);
    void setOnValueChange (std::function<void (double angle, float position)> callback);
    void setOnDragEnd (std::function<void()> callback);
    void setOnClick (std::function<void()> callback);
    void setOnMouseEnter (std::function<void()> callback);
    void setOnMouseExit (std::function<void()> callback);
    void setOnDoubleClick (std::function<void()> callback);

    /** Ends a drag whose button was never released (the window closing under a held knob) as a
        release would, so the owner's gesture closes; nothing happens when no drag is open. */
    void endOpenDrag();

    /** Sets the angle from a position 0..1 without calling back. */
    void setNormalisedValue (float position);

    /** Orders the two ends and clamps the current angle into them. */
    void setAngleRange (double a, double b);

    double getAngle() const noexcept { return angle; }
    double getMinAngle() const noexcept { return minAngle; }
    double getMaxAngle() const noexcept { return maxAngle; }
    float getNormalSensitivity() const noexcept { return normalSensitivity; }
    float getFineSensitivity() const noexcept { return fineSensitivity; }
    const juce::Image& getImage() const noexcept { return image; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;

    bool horizontalDrag = false;

private:
    float positionOf (double a) const;
    void showAngle (double newAngle);

    juce::Image image;
    juce::Image hitTestImage;
    juce::Point<int> mouseDownLocal, mouseDownScreen;
    double angle = 0.0;
    double startAngle = 0.0;
    double minAngle = -2.6179938779914944, maxAngle = 2.6179938779914944;

    std::function<void()> onDragStart;
    std::function<void (double, float)> onValueChange;
    std::function<void()> onDragEnd, onMouseEnter, onMouseExit, onDoubleClick, onClick;

    bool moved = false;
    bool dragOpen = false;
    float normalSensitivity = 500.0f, fineSensitivity = 1000.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotatingImageLayer)
};
} // namespace kesui
