#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kesui
{
/** Draws every rotary slider that uses it as one image turned by the slider's value, read as a gain
    in dB through knobAngleForDb (whatever the slider's own range and rotary angles). */
class ImageRotaryLF : public juce::LookAndFeel_V4
{
public:
    void setKnobImage (const juce::Image& image);
    void setRotaryAngles (float start, float end);

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosition,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    juce::Image knobImage;
    float startAngle = 3.9269910f;   // 1.25 pi
    float endAngle = 8.6393805f;     // 2.75 pi
};

/** A rotary slider for a gain in dB with the program's own drag law: 500 px of vertical drag sweep
    the dB-to-position law (1000 px with Ctrl) in 0.5 dB steps (0.1 dB with Ctrl). The press and the
    release still go through the slider, so a bound parameter sees one gesture per drag. A
    mouse-wheel notch moves it by one such step, one gesture per notch. */
class ImageKnobSlider : public juce::Slider
{
public:
    ImageKnobSlider();
    ~ImageKnobSlider() override = default;

    void setOnMouseEnter (std::function<void()> callback);
    void setOnMouseExit (std::function<void()> callback);
    void setOnDoubleClick (std::function<void()> callback);

    bool isDragging() const noexcept { return dragging; }

    /** Ends a drag whose button was never released (the window closing under a held knob) as a
        release would, so a bound parameter's gesture closes; nothing when no drag is open. */
    void endOpenDrag();

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    juce::Point<float> dragStartPosition;
    double dragStartValue = 0.0;
    bool dragging = false;
    float wheelNotches = 0.0f; // a trackpad's scrolling not yet a whole notch
    std::function<void()> onMouseEnter, onMouseExit, onDoubleClick;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageKnobSlider)
};
} // namespace kesui
