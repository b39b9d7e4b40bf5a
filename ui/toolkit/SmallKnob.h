#pragma once

#include "ui/toolkit/LedDot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace kesui
{
/** A tiny vector-drawn drag knob for a per-tap or per-channel gain (mode 0, dB) or pitch (any
    other mode, semitones). Hovering shows the value above it, a small LED lights while the value
    differs from its default, and a double click opens typed entry. The knob never touches a
    parameter: its owner listens to onValueChange and pushes values in with setValue. */
class SmallKnob : public juce::Component,
                  private juce::Timer,
                  private juce::TextEditor::Listener
{
public:
    SmallKnob (int mode, const juce::String& name);
    ~SmallKnob() override;

    /** The one way the value changes: clamps to the range, and only an actual change repaints,
        notifies (when asked) and updates the LED. A value that is not finite counts as the
        default. */
    void setValue (double newValue, bool notify);
    double getValue() const noexcept { return value; }

    /** The owner's range; the drag laws keep their fixed spans whatever it is. */
    void setRange (double newMinimum, double newMaximum);
    double getMinimum() const noexcept { return minValue; }
    double getMaximum() const noexcept { return maxValue; }

    bool isGainMode() const noexcept { return mode == 0; }

    /** Position 0..1 of a value on the knob's sweep, and back. */
    double valueToPosition (double v) const;
    double positionToValue (double p) const;

    /** The read-out text: 1 decimal in gain mode, 2 in pitch mode. */
    juce::String formatValue (double v) const;
    void updateValueText();

    /** Opens typed entry over the knob; nothing when it is already open. */
    void showEditor();
    juce::TextEditor* getEditor() const noexcept { return editor.get(); }

    const juce::Label& getValueLabel() const noexcept { return valueLabel; }
    using juce::Timer::isTimerRunning;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void focusLost (FocusChangeType cause) override;
    void resized() override;

    /** Ticks every 33 ms while hovered so the read-out follows changes made elsewhere. */
    void timerCallback() override;

    std::function<void (double)> onValueChange;
    std::function<void()> onClick;

    LedDot changedLed;

    double coarseStep, fineStep;
    double defaultValue = 0.0;

private:
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;
    void closeEditorIfFocusLeft();

    const int mode;
    double minValue = -100.0, maxValue = 12.0;
    double value = 0.0;
    juce::Point<float> dragStartPosition;
    double dragStartValue = 0.0;
    std::unique_ptr<juce::TextEditor> editor;

    juce::DropShadowEffect valueShadow;   // declared before the label that points at it
    juce::Label valueLabel;
    bool dragging = false, moved = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallKnob)
};
} // namespace kesui
