/*
 * Draws and drives a small round drag knob whose value is a double clamped to the owner's range.
 * Dragging, typed entry and the owner all change the value through setValue, which clamps it,
 * refreshes the read-out, repaints, optionally calls onValueChange and sets the LED. Dragging and
 * painting both go through valueToPosition and positionToValue, so the pointer angle and the drag
 * feel follow the same law. A hover timer keeps the read-out current, and the editor made on
 * double click lives until Return, Escape or focus leaving both knob and editor.
 */
#include "ui/toolkit/SmallKnob.h"
#include "ui/toolkit/CallIfSet.h"
#include "ui/toolkit/KnobLaws.h"

#include <algorithm>
#include <cmath>

namespace kesui
{
namespace
{
// Only this mode number selects the dB law and the 0.5/0.1 steps; every other number means pitch.
constexpr int gainMode = 0;

// The pitch law's fixed span in semitones.
constexpr double pitchSpan = 24.0;

// Pixels of vertical drag that sweep the whole range.
constexpr float dragPixels = 240.0f;
// Holding Ctrl uses this longer distance, so each pixel moves the position half as far.
constexpr float fineDragPixels = 480.0f;

// 300 degrees of sweep from -240 degrees (position 0) over the top to +60 degrees (position 1).
constexpr double sweepRadians = 5.235987663269043;
constexpr double sweepStartRadians = -4.1887903;

// Typed text made only of these characters is parsed; anything else, such as "3dB", keeps the
// current value.
constexpr const char* typedCharacters = "-+.0123456789";

const juce::Colour gainBody { 0xff59d26fu };
const juce::Colour pitchBody { 0xff9b6cffu };
} // namespace

// Steps are fixed per mode here: gain snaps to 0.5 dB coarse and 0.1 dB fine, pitch to 1 semitone
// and 0.01.
SmallKnob::SmallKnob (int modeToUse, const juce::String& name)
    : juce::Component (name),
      coarseStep (modeToUse == gainMode ? 0.5 : 1.0),
      fineStep (modeToUse == gainMode ? 0.1 : 0.01),
      mode (modeToUse)
{
    // The LED sits over the body; presses on it belong to the knob.
    changedLed.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (changedLed);

    valueShadow.setShadowProperties (juce::DropShadow (juce::Colour (0x99000000u), 6, { 0, 1 }));
    valueLabel.setFont (juce::FontOptions (12.0f));
    valueLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setInterceptsMouseClicks (false, false);
    valueLabel.setComponentEffect (&valueShadow);
    addAndMakeVisible (valueLabel);

    setWantsKeyboardFocus (true);
    // Needed because value already starts at 0.0, so a first setValue(0.0) would return early and
    // leave the label empty.
    updateValueText();
}

SmallKnob::~SmallKnob()
{
    // The timer is stopped and the editor, which has this knob as its listener, is destroyed
    // before the members go away.
    stopTimer();
    editor.reset();
}

void SmallKnob::setValue (double newValue, bool notify)
{
    if (! std::isfinite (newValue))
        newValue = defaultValue;

    // With the initial range -100..12, 20 becomes 12 and -150 becomes -100.
    const double v = newValue < minValue ? minValue : std::min (maxValue, newValue);

    // An equal value does nothing, so an owner pushing back the value it was just told about
    // causes no second callback.
    if (juce::approximatelyEqual (v, value))
        return;

    value = v;
    updateValueText();
    repaint();

    if (notify)
        callIfSet (onValueChange, value);

    // The 1e-6 tolerance keeps a value that only differs by rounding from counting as changed.
    changedLed.setOn (std::abs (value - defaultValue) > 1e-6);
}

void SmallKnob::setRange (double newMinimum, double newMaximum)
{
    minValue = std::min (newMinimum, newMaximum);
    maxValue = std::max (newMinimum, newMaximum);
    // Reapplied silently: a value of 6 under a new range -24..0 becomes 0 without calling
    // onValueChange.
    setValue (value, false);
}

double SmallKnob::valueToPosition (double v) const
{
    if (isGainMode())
        return knobAngleForDb (v);

    // Pitch maps -24..24 linearly onto 0..1, whatever the owner's range: -24 gives 0, 0 gives 0.5,
    // 12 gives 0.75.
    return (std::clamp (v, -pitchSpan, pitchSpan) + pitchSpan) / (2.0 * pitchSpan);
}

double SmallKnob::positionToValue (double p) const
{
    if (isGainMode())
        return knobDbForAngle (p);

    // Inverse of the pitch mapping: position 0.75 gives 12 semitones.
    return p * 2.0 * pitchSpan - pitchSpan;
}

juce::String SmallKnob::formatValue (double v) const
{
    // The zero threshold below is half a unit of the last shown digit: 0.05 dB with 1 place, 0.005
    // semitones with 2, so -0.04 in gain mode shows as 0.0.
    const int places = isGainMode() ? 1 : 2;

    // No "-0.0" for a value that rounds to zero at the shown precision.
    if (std::abs (v) < 0.5 * std::pow (10.0, -places))
        v = 0.0;

    return juce::String (v, places);
}

void SmallKnob::updateValueText()
{
    valueLabel.setText (formatValue (value), juce::dontSendNotification);
}

//==============================================================================
void SmallKnob::mouseEnter (const juce::MouseEvent&)
{
    valueLabel.setVisible (true);
    // Raised over the LED so the read-out is not covered; false leaves keyboard focus where it is.
    valueLabel.toFront (false);
    // About 30 refreshes a second while hovered; mouseExit stops the timer.
    startTimer (33);
}

void SmallKnob::mouseExit (const juce::MouseEvent&)
{
    valueLabel.setVisible (false);
    stopTimer();
}

void SmallKnob::mouseDown (const juce::MouseEvent& e)
{
    dragging = true;
    moved = false;
    dragStartPosition = e.position;
    dragStartValue = value;
    // Clicking the knob takes focus, so an open editor's focus check sees the knob itself and
    // stays open.
    grabKeyboardFocus();
}

void SmallKnob::mouseDrag (const juce::MouseEvent& e)
{
    moved = true;

    const bool fine = e.mods.isCtrlDown();
    // Measured from the press rather than the previous event, so small errors do not add up. In
    // pitch mode, starting at 0 (position 0.5), 60 px up gives 0.75, which is 12 semitones; with
    // Ctrl it gives 0.625, which is 6.
    const double p = std::clamp (valueToPosition (dragStartValue)
                                     + (double) (dragStartPosition.y - e.position.y) / (double) (fine ? fineDragPixels : dragPixels),
                                 0.0, 1.0);

    // Snapped to the mode's step; setValue then clamps to the owner's range and notifies.
    setValue (snapToStep (positionToValue (p), fine ? fineStep : coarseStep), true);
}

void SmallKnob::mouseUp (const juce::MouseEvent&)
{
    // A press with no drag event in between counts as a click; the clicks that make up a double
    // click also reach onClick here.
    const bool wasClick = ! moved;
    dragging = moved = false;

    if (wasClick)
        callIfSet (onClick);
}

void SmallKnob::mouseDoubleClick (const juce::MouseEvent&)
{
    showEditor();
}

void SmallKnob::timerCallback()
{
    updateValueText();
}

//==============================================================================
void SmallKnob::showEditor()
{
    // A second double click while editing keeps the existing editor and its text.
    if (editor != nullptr)
        return;

    editor = std::make_unique<juce::TextEditor>();
    editor->setText (formatValue (value), false);
    editor->setJustification (juce::Justification::centred);
    editor->setSelectAllWhenFocused (true);   // typing replaces the shown value
    // Inset 2 px on each side, like the body; clamped at 0 so a knob under 4 px gets an empty
    // editor rather than a negative size.
    editor->setBounds (2, 2, std::max (0, getWidth() - 4), std::max (0, getHeight() - 4));
    editor->addListener (this);
    addAndMakeVisible (*editor);
    editor->grabKeyboardFocus();
}

void SmallKnob::textEditorReturnKeyPressed (juce::TextEditor& ed)
{
    const auto text = ed.getText().trim();
    // Rejected text still closes the editor, and setValue with the unchanged value then does
    // nothing.
    const double typed = text.containsOnly (typedCharacters) ? text.getDoubleValue() : value;

    setValue (typed, true);
    editor.reset();
}

void SmallKnob::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    editor.reset();
}

void SmallKnob::textEditorFocusLost (juce::TextEditor&)
{
    closeEditorIfFocusLeft();
}

void SmallKnob::focusLost (FocusChangeType)
{
    closeEditorIfFocusLeft();
}

void SmallKnob::closeEditorIfFocusLeft()
{
    if (editor == nullptr)
        return;

    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    // Focus moving to the knob or into the editor keeps it open; anywhere else closes it without
    // applying the typed text.
    if (focused == this || focused == editor.get() || editor->isParentOf (focused))
        return;

    editor.reset();
}

//==============================================================================
void SmallKnob::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const juce::Rectangle<float> body { 2.0f, 2.0f, std::max (w - 4.0f, 0.0f), std::max (h - 4.0f, 0.0f) };

    g.setColour (isGainMode() ? gainBody : pitchBody);
    g.fillEllipse (body);
    g.setColour (juce::Colour (0x99000000u));
    g.drawEllipse (body, 1.0f);

    // Position 0.5 gives 0.5 × 300 − 240 = −90 degrees, which points straight up because y grows
    // downward.
    const double angle = valueToPosition (value) * sweepRadians + sweepStartRadians;
    const juce::Point<float> centre { 2.0f + (w - 4.0f) / 2.0f, 2.0f + (h - 4.0f) / 2.0f };
    // The pointer reaches 45% of the body width out from the centre, just inside the rim.
    const float length = 0.45f * (w - 4.0f);
    const juce::Point<float> tip { centre.x + length * (float) std::cos (angle), centre.y + length * (float) std::sin (angle) };

    g.setColour (juce::Colour (0xfff5f5f5u));
    g.drawLine ({ centre, tip }, 3.0f);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xe6));
    g.setFont (juce::FontOptions (12.0f));
    g.drawText (isGainMode() ? "G" : "P", getLocalBounds(), juce::Justification::centred, false);
}

void SmallKnob::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    // Starts 6 px above the knob so the read-out sits over its top edge, and is at most 16 px
    // tall.
    valueLabel.setBounds (0, -6, w, std::min (h, 16));
    // For sizes of 8 px or more each expression comes to 4, so the 8 px LED sits 4 px in from the
    // top-left corner; w = 21 gives 6 − 10 + 8 = 4.
    changedLed.setBounds ((w - 8) / 2 - w / 2 + 8, (h - 8) / 2 - h / 2 + 8, 8, 8);
}
} // namespace kesui
