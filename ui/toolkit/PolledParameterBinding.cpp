/*
 * Implements the polled bindings. Each binding pushes the parameter's value into its control from
 * refresh() and turns the control's own notifications into host writes. The shared showing flag is
 * set by a ScopedValueSetter around each refresh's synchronous notification, and it keeps a
 * refresh from writing its own value back. A slider opens a gesture at drag start and writes each
 * move inside it, while buttons and combo boxes write each change as a whole gesture. bindPolled
 * picks the binding from the control's dynamic type.
 */
#include "ui/toolkit/PolledParameterBinding.h"

namespace kesui
{
float PolledParameterBinding::currentPlainValue() const
{
    // getValue() is normalised to 0..1; convertFrom0to1 maps it through the parameter's range into
    // the plain units the controls work in.
    return parameter.convertFrom0to1 (parameter.getValue());
}

void PolledParameterBinding::writeIfChanged (float plain)
{
    // The comparison is made in normalised terms against the stored value, so a value that only
    // echoes the parameter's own, within approximatelyEqual, sends nothing to the host.
    const auto normalised = parameter.convertTo0to1 (plain);

    if (! juce::approximatelyEqual (parameter.getValue(), normalised))
        parameter.setValueNotifyingHost (normalised);
}

void PolledParameterBinding::writeGestureIfChanged (float plain)
{
    const auto normalised = parameter.convertTo0to1 (plain);

    // The gesture is opened only when something changes, so reselecting the current value sends
    // the host no empty begin/end pair.
    if (! juce::approximatelyEqual (parameter.getValue(), normalised))
    {
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (normalised);
        parameter.endChangeGesture();
    }
}

//==================================================================================================
namespace
{
    /** The parameter's range, taken at the start and end the slider passes along with each value. */
    struct RangeAt
    {
        // A full copy of the parameter's range, so its own conversion functions, skew and interval
        // keep applying; only the ends are replaced by what the slider passes.
        juce::NormalisableRange<float> range;

        const juce::NormalisableRange<float>& at (double start, double end)
        {
            range.start = (float) start;
            range.end = (float) end;
            return range;
        }
    };

    juce::NormalisableRange<double> sliderRangeOf (const juce::RangedAudioParameter& parameter)
    {
        const auto range = parameter.getNormalisableRange();

        // Each lambda gets its own RangeAt because at() writes into it, which needs mutable. The
        // float casts make the slider compute in the parameter's single precision.
        auto from0to1 = [r = RangeAt { range }] (double start, double end, double normalised) mutable
        { return (double) r.at (start, end).convertFrom0to1 ((float) normalised); };
        auto to0to1 = [r = RangeAt { range }] (double start, double end, double plain) mutable
        { return (double) r.at (start, end).convertTo0to1 ((float) plain); };
        auto snap = [r = RangeAt { range }] (double start, double end, double plain) mutable
        { return (double) r.at (start, end).snapToLegalValue ((float) plain); };

        // The constructor takes only the ends and the three conversions, so interval, skew and
        // symmetric skew are copied onto the result afterwards.
        juce::NormalisableRange<double> sliderRange { (double) range.start, (double) range.end, std::move (from0to1),
                                                      std::move (to0to1), std::move (snap) };
        sliderRange.interval = range.interval;
        sliderRange.skew = range.skew;
        sliderRange.symmetricSkew = range.symmetricSkew;
        return sliderRange;
    }
} // namespace

PolledSliderBinding::PolledSliderBinding (juce::RangedAudioParameter& p, juce::Slider& s)
    : PolledParameterBinding (p),
      slider (s)
{
    auto* source = &parameter;
    // The text functions capture the parameter rather than this binding, and the destructor leaves
    // them on the slider. Typed text goes through getValueForText, which is normalised, and then
    // to plain units.
    slider.valueFromTextFunction = [source] (const juce::String& text)
    { return (double) source->convertFrom0to1 (source->getValueForText (text)); };
    slider.textFromValueFunction = [source] (double value)
    { return source->getText (source->convertTo0to1 ((float) value), 0); };
    // The slider's range is in plain units, so the normalised default is converted first.
    slider.setDoubleClickReturnValue (true, parameter.convertFrom0to1 (parameter.getDefaultValue()));
    slider.setNormalisableRange (sliderRangeOf (parameter));

    // Refreshing before adding the listener means the initial setValue never reaches this binding
    // at all.
    refresh();
    slider.addListener (this);
}

PolledSliderBinding::~PolledSliderBinding()
{
    slider.removeListener (this);

    // A slider taken away under the hand (its window closing) lets go of the parameter as a
    // release would: the host is not left with a gesture open.
    if (held)
        parameter.endChangeGesture();
}

void PolledSliderBinding::refresh()
{
    // While the user holds the slider, automation arriving from the host does not pull it out from
    // under the hand.
    if (held)
        return;

    const juce::ScopedValueSetter<bool> quiet (showing, true);
    // The notification is synchronous, so every listener runs while showing is still true, and
    // sliderValueChanged writes nothing back.
    slider.setValue (currentPlainValue(), juce::sendNotificationSync);
}

void PolledSliderBinding::sliderValueChanged (juce::Slider*)
{
    // During a drag this write falls inside the gesture opened by sliderDragStarted.
    if (! showing)
        writeIfChanged ((float) slider.getValue());
}

void PolledSliderBinding::sliderDragStarted (juce::Slider*)
{
    // held is set first so that any refresh from here on leaves the slider alone.
    held = true;
    parameter.beginChangeGesture();
}

void PolledSliderBinding::sliderDragEnded (juce::Slider*)
{
    held = false;
    parameter.endChangeGesture();
}

//==================================================================================================
PolledButtonBinding::PolledButtonBinding (juce::RangedAudioParameter& p, juce::Button& b)
    : PolledParameterBinding (p),
      button (b)
{
    refresh();
    button.addListener (this);
}

PolledButtonBinding::~PolledButtonBinding()
{
    button.removeListener (this);
}

void PolledButtonBinding::refresh()
{
    const juce::ScopedValueSetter<bool> quiet (showing, true);
    // For example, a plain value of 0.5 shows as on and 0.49 as off.
    button.setToggleState (currentPlainValue() >= 0.5f, juce::sendNotificationSync);
}

void PolledButtonBinding::buttonClicked (juce::Button*)
{
    // Writes in plain units: 1 for on and 0 for off.
    if (! showing)
        writeGestureIfChanged (button.getToggleState() ? 1.0f : 0.0f);
}

//==================================================================================================
PolledComboBoxBinding::PolledComboBoxBinding (juce::RangedAudioParameter& p, juce::ComboBox& c)
    : PolledParameterBinding (p),
      comboBox (c)
{
    refresh();
    comboBox.addListener (this);
}

PolledComboBoxBinding::~PolledComboBoxBinding()
{
    comboBox.removeListener (this);
}

void PolledComboBoxBinding::refresh()
{
    // Maps the normalised value to the nearest item. For example, with 4 items a value of 0.5
    // gives round(1.5), which is index 2; with one item every value gives index 0.
    const auto index = juce::roundToInt (parameter.getValue() * (float) (comboBox.getNumItems() - 1));

    // Reselecting the item already shown is skipped.
    if (index == comboBox.getSelectedItemIndex())
        return;

    const juce::ScopedValueSetter<bool> quiet (showing, true);
    comboBox.setSelectedItemIndex (index, juce::sendNotificationSync);
}

void PolledComboBoxBinding::comboBoxChanged (juce::ComboBox*)
{
    if (showing)
        return;

    const auto items = comboBox.getNumItems();
    // This is the inverse of refresh: with 4 items, index 2 gives 2/3. With one item or none the
    // value is 0. It is turned into plain units because writeGestureIfChanged expects them and
    // converts back.
    const auto normalised = items > 1 ? (float) comboBox.getSelectedItemIndex() / (float) (items - 1) : 0.0f;
    writeGestureIfChanged (parameter.convertFrom0to1 (normalised));
}

//==================================================================================================
std::unique_ptr<PolledParameterBinding> bindPolled (juce::AudioProcessorValueTreeState& parameters,
                                                    const juce::String& parameterId, juce::Component& control)
{
    auto* parameter = parameters.getParameter (parameterId);

    // An unknown ID gives no binding, and the control is left untouched.
    if (parameter == nullptr)
        return nullptr;

    if (auto* slider = dynamic_cast<juce::Slider*> (&control))
        return std::make_unique<PolledSliderBinding> (*parameter, *slider);

    if (auto* button = dynamic_cast<juce::Button*> (&control))
        return std::make_unique<PolledButtonBinding> (*parameter, *button);

    if (auto* comboBox = dynamic_cast<juce::ComboBox*> (&control))
        return std::make_unique<PolledComboBoxBinding> (*parameter, *comboBox);

    return nullptr;
}
} // namespace kesui
