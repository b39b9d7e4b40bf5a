#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace kesui
{
/** A control tied to a parameter the way the editor ties all of its controls: the parameter is
    never listened to, so a host automating it on the audio thread never reaches the control (no
    message posted, no lock of the message queue taken there). The owner's refresh timer calls
    refresh() to show the parameter's current value, and what the user does with the control is
    written on the message thread as host gestures: begin when the user takes hold, set while it
    moves, end when it is let go.

    Create it after the control it binds and destroy it before; the parameter must outlive it.
    Message thread only. */
class PolledParameterBinding
{
public:
    virtual ~PolledParameterBinding() = default;

    /** Shows the parameter's current value in the control, unless the user is moving it. The
        control's own change notifications go out as for any change, and write nothing back. */
    virtual void refresh() = 0;

    juce::RangedAudioParameter& getParameter() const noexcept { return parameter; }

protected:
    explicit PolledParameterBinding (juce::RangedAudioParameter& p) : parameter (p) {}

    /** The parameter's plain value now. */
    float currentPlainValue() const;

    /** Writes a plain value with host notification, when it differs from the parameter's. */
    void writeIfChanged (float plain);

    /** The same, as one whole gesture. */
    void writeGestureIfChanged (float plain);

    juce::RangedAudioParameter& parameter;
    bool showing = false; // a refresh is moving the control: its notifications write nothing

private:
    JUCE_DECLARE_NON_COPYABLE (PolledParameterBinding)
};

/** A slider over the parameter's plain values: it takes the parameter's range (skew, interval and
    conversions), its value texts and its default as the double-click value. A drag, a wheel step
    or a typed value is one gesture; a refresh leaves a slider held by the user alone, and a
    binding that goes while the slider is held ends the gesture. */
class PolledSliderBinding final : public PolledParameterBinding, private juce::Slider::Listener
{
public:
    PolledSliderBinding (juce::RangedAudioParameter& parameter, juce::Slider& slider);
    ~PolledSliderBinding() override;

    void refresh() override;

    /** True between the slider's drag start and its end. */
    bool isHeld() const noexcept { return held; }

private:
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    juce::Slider& slider;
    bool held = false;
};

/** A toggle: on from a plain value of one half up. A click that changes the toggle writes 1 or 0
    as one gesture. */
class PolledButtonBinding final : public PolledParameterBinding, private juce::Button::Listener
{
public:
    PolledButtonBinding (juce::RangedAudioParameter& parameter, juce::Button& button);
    ~PolledButtonBinding() override;

    void refresh() override;

private:
    void buttonClicked (juce::Button*) override;

    juce::Button& button;
};

/** A combo box whose items, in order, spread evenly over the parameter's normalised range. Each
    choice is one gesture. */
class PolledComboBoxBinding final : public PolledParameterBinding, private juce::ComboBox::Listener
{
public:
    PolledComboBoxBinding (juce::RangedAudioParameter& parameter, juce::ComboBox& comboBox);
    ~PolledComboBoxBinding() override;

    void refresh() override;

private:
    void comboBoxChanged (juce::ComboBox*) override;

    juce::ComboBox& comboBox;
};

/** The binding for a control of one of the three kinds above, to the parameter of that ID; null
    when the tree has no such parameter or the control is of another kind. */
std::unique_ptr<PolledParameterBinding> bindPolled (juce::AudioProcessorValueTreeState& parameters,
                                                    const juce::String& parameterId, juce::Component& control);
} // namespace kesui
