/*
 * Pushes the owner's state into the matrix panel's widgets: channel names, how many tap and
 * channel parts show, pitch quality, reverse, the wheel and repeat angles, knob rotations, LEDs
 * and pad faces. Tap and channel counts both go through applyCount, which clamps the count and
 * then hides parts, relays out and refreshes in one order. refreshWidgets pulls values from the
 * owner's getters when they are set, otherwise from the widgets' own values. Knob images are
 * turned by turnAboutCentre rather than redrawn. visitParameterControls hands each parameter id,
 * with the control that shows it, to a visitor.
 */
#include "ui/panels/MatrixPanel.h"
#include "ui/panels/MatrixPanelDetail.h"
#include "ui/toolkit/CallIfSet.h"

#include "base/ParameterIds.h"

#include <cmath>

namespace kesui
{
using namespace matrixpanel;

namespace
{
    // The small knobs turn through 300 degrees, -150 at position 0, straight up at the centre.
    constexpr double knobSweepRadians = 5.235987663269043;
    constexpr double knobStartRadians = -2.6179938316345215;

    // One step of the repeat knob: sixteen counts turn it through 337.5 degrees.
    constexpr double repeatStepRadians = 0.39269908169872414;

    // The rotation pivots on the centre of the bounds in parent coordinates and replaces any
    // earlier transform rather than adding to it.
    void turnAboutCentre (juce::Component& component, double radians)
    {
        const auto b = component.getBounds();

        // A component with no area yet keeps whatever transform it had.
        if (b.getWidth() <= 0 || b.getHeight() <= 0)
            return;

        component.setTransform (juce::AffineTransform::rotation ((float) radians,
                                                                 (float) b.getX() + (float) b.getWidth() * 0.5f,
                                                                 (float) b.getY() + (float) b.getHeight() * 0.5f));
    }
} // namespace

void MatrixPanel::setChannelNames (const juce::StringArray& names)
{
    // All 16 override slots are written, so names not given clear earlier overrides: three names
    // leave slots 3 to 15 empty.
    for (int c = 0; c < 16; ++c)
        channelNameOverrides[(size_t) c] = c < names.size() ? names[c] : juce::String();

    // Only the shown channels' labels are touched. A label being edited is skipped so typing isn't
    // overwritten, and unchanged text is not set again.
    for (int c = 0; c < numChannels; ++c)
    {
        auto& label = *channelLcdLabels[c];

        if (! label.isBeingEdited() && label.getText() != channelNameOverrides[(size_t) c])
            label.setText (channelNameOverrides[(size_t) c], juce::dontSendNotification);
    }
}

void MatrixPanel::showActiveParts()
{
    for (const auto family : allKnobFamilies)
    {
        auto& r = row (family);

        for (int i = 0; i < r.valueKnobs.size(); ++i)
        {
            // A knob and its dot show only below the family's active count: with 4 of 24 active,
            // indices 0 to 3 show.
            r.valueKnobs[i]->setVisible (i < activeCount (family));
            r.dots[i]->setVisible (i < activeCount (family));
        }
    }

    // The full 24 x 16 grid is visited, so pads outside the current taps or channels are hidden
    // rather than left as they were.
    for (int t = 0; t < 24; ++t)
        for (int c = 0; c < 16; ++c)
            pads[(size_t) t][(size_t) c]->setVisible (c < numChannels && t < numTaps);
}

void MatrixPanel::setNumChannels (int count)
{
    applyCount (numChannels, count, 16);
}

void MatrixPanel::setNumTaps (int count)
{
    applyCount (numTaps, count, 24);
}

// count refers to numChannels or numTaps. A request is clamped to 1..maximum, so 30 taps becomes
// 24 and 0 becomes 1, and an unchanged result returns without any relayout.
void MatrixPanel::applyCount (int& count, int requested, int maximum)
{
    requested = std::clamp (requested, 1, maximum);

    if (requested == count)
        return;

    count = requested;
    showActiveParts();
    // The tap display is written whichever count changed, since it always shows numTaps.
    tapCountDisplay.setText (juce::String (numTaps), juce::dontSendNotification);
    resized();
    // This runs after resized, so turnAboutCentre reads the bounds as they stand after layout.
    refreshWidgets();
    repaint();
}

void MatrixPanel::setPitchQuality (int quality, bool notify)
{
    quality = std::clamp (quality, 0, 2);

    // Even when the quality is unchanged, the fader is placed again and onLayoutChanged still
    // fires. Only a real change repaints the fader and may report the new value.
    if (quality == pitchQuality)
    {
        placeFader();
        callIfSet (onLayoutChanged);
        return;
    }

    pitchQuality = quality;
    placeFader();
    fader.repaint();
    callIfSet (onLayoutChanged);

    // With notify false, the owner hears only of the layout change.
    if (notify)
        callIfSet (onPitchQualityChange, pitchQuality);
}

void MatrixPanel::setReverseState (bool on)
{
    swellOn = on;
    // Set without notification, so the button's listeners don't hear of it.
    swellButton.setToggleState (on, juce::dontSendNotification);
    showSwellLed();
}

void MatrixPanel::setWheelAngle (double radians)
{
    // The angle is stored even when the wheel has no bounds yet and the rotation is skipped.
    wheelAngle = radians;
    turnAboutCentre (jogWheel, radians);
}

void MatrixPanel::setRepeatKnobAngle (double count)
{
    // Count 1 is upright. Count 5 gives (5 - 1) x 0.3927 = 1.571 radians, a quarter turn, and
    // values outside 1..16 are held at the ends.
    turnAboutCentre (repeatKnob, (std::clamp (count, 1.0, 16.0) - 1.0) * repeatStepRadians);
}

juce::String MatrixPanel::repeatCountText (int count)
{
    // Always two digits: 3 gives "X 03", 16 gives "X 16", and 0 clamps to "X 01".
    return "X " + juce::String (std::clamp (count, 1, 16)).paddedLeft ('0', 2);
}

void MatrixPanel::refreshRepeatDisplay()
{
    // Reads repeatCount, so the knob and the text agree only after setRepeatCount has stored the
    // count.
    setRepeatKnobAngle (repeatCount);
    repeatDisplay.setText (repeatCountText (repeatCount), juce::dontSendNotification);
}

void MatrixPanel::setRepeatCount (int count)
{
    // Stores the clamped count here and in both repeatDrag fields. It neither turns the knob nor
    // sets the text; refreshRepeatDisplay does that.
    repeatCount = std::clamp (count, 1, 16);
    repeatDrag.shown = repeatCount;
    repeatDrag.lastValue = repeatCount;
}

//==================================================================================================
void MatrixPanel::turnKnob (KnobFamily family, int index, double value)
{
    auto& r = row (family);

    // An index outside the family's knob images is ignored, so any tap or channel number may be
    // passed.
    if (! juce::isPositiveAndBelow (index, r.knobImages.size()))
        return;

    // Not-a-number has no angle; it reads as the knobs' default, 0.
    const double position = r.valueKnobs[index]->valueToPosition (std::isnan (value) ? 0.0 : value);
    // Position 0 maps to -2.618 radians and 1 maps to +2.618: position 0.5 gives 0.5 x 5.236 -
    // 2.618 = 0, upright.
    turnAboutCentre (*r.knobImages[index], position * knobSweepRadians + knobStartRadians);
}

void MatrixPanel::showKnobLed (KnobFamily family, int index, double value)
{
    auto& r = row (family);
    // Magnitude decides, so negative settings light the LED as well as positive ones. If the
    // chosen image isn't valid, the LED keeps its last image. The index must lie within the row's
    // LED images.
    const auto& image = std::abs (value) > litThreshold ? r.ledOn : r.ledOff;

    if (image.isValid())
        r.ledImages[index]->setImage (image, juce::RectanglePlacement::centred);
}

void MatrixPanel::setTapGainKnob (int tap, double dB)
{
    turnKnob (KnobFamily::tapGain, tap, dB);
}

void MatrixPanel::setChannelGainKnob (int channel, double dB)
{
    turnKnob (KnobFamily::channelGain, channel, dB);
}

void MatrixPanel::setTapPitchKnob (int tap, double semitones)
{
    turnKnob (KnobFamily::tapPitch, tap, semitones);
}

void MatrixPanel::setChannelPitchKnob (int channel, double semitones)
{
    turnKnob (KnobFamily::channelPitch, channel, semitones);
}

int MatrixPanel::padStateAt (int tap, int channel) const
{
    // The owner's answer is clamped, so 5 reads as 2. Without the getter only the toggle is known,
    // giving 2 or 0 and never 1.
    if (getPadState != nullptr)
        return std::clamp (getPadState (tap, channel), 0, 2);

    return pads[(size_t) tap][(size_t) channel]->getToggleState() ? 2 : 0;
}

void MatrixPanel::refreshWidgets()
{
    const bool tapturn = tapturnFromOwner();

    for (int t = 0; t < numTaps; ++t)
    {
        for (int c = 0; c < numChannels; ++c)
        {
            auto& pad = *pads[(size_t) t][(size_t) c];
            const int state = padStateAt (t, c);
            // Offset zones are read only outside TAPTURN. Zone 0 sets neither flag, 1 sets alt1,
            // and 2 sets alt1 and alt2.
            const int zone = (! tapturn && getPadOffsetZone != nullptr) ? getPadOffsetZone (t, c) : 0;
            const bool purple = tapturn && state == 1;

            const bool flagsChanged =
                pad.alt3 != purple || pad.plainOn != tapturn || pad.alt2 != (zone == 2) || pad.alt1 != (zone != 0);
            pad.alt3 = purple;
            pad.plainOn = tapturn;
            pad.alt2 = zone == 2;
            pad.alt1 = zone != 0;

            // This runs on every paint: a face set again would repaint again, so the pad is only
            // touched when something changed. A toggle change re-applies the face by itself.
            if (pad.getToggleState() != (state != 0))
                pad.setToggleState (state != 0, juce::dontSendNotification);
            else if (flagsChanged)
                pad.updateImages();
        }
    }

    for (const auto family : allKnobFamilies)
    {
        // Each family's getter is reached through a member pointer held in its spec. With no
        // getter, the knob's current value is re-applied so its image and LED still match it.
        const auto& getter = this->*(spec (family).get);
        auto& r = row (family);

        // Only active knobs are refreshed; hidden ones keep their old angles until the count grows
        // and this runs again.
        for (int i = 0; i < activeCount (family); ++i)
        {
            auto& knob = *r.valueKnobs[i];
            const double value = getter != nullptr ? getter (i) : knob.getValue();
            knob.setValue (value, false);
            turnKnob (family, i, value);
            showKnobLed (family, i, value);
        }
    }
}

void MatrixPanel::visitParameterControls (const ParameterControlVisitor& visitor)
{
    if (visitor == nullptr)
        return;

    namespace ids = ombrel::ids;
    // Knobs are handed over as their rotated images, not their value sliders.
    visitor (ids::DELAY_BP, &powerButton);
    visitor (ids::PITCH_QUALITY, &fader);
    visitor (ids::NUM_TAPS, &jogWheel);
    visitor (ids::REPEATER, &repeatKnob);
    visitor (ids::PITCH_CONST_TIME, &tapturnSelector);
    visitor (ids::REVERSE, &swellButton);

    // Every tap, channel and pad is visited whatever the active counts.
    for (int t = 0; t < 24; ++t)
    {
        visitor (ids::tapGain (t), row (KnobFamily::tapGain).knobImages[t]);
        visitor (ids::tapPitch (t), row (KnobFamily::tapPitch).knobImages[t]);
    }

    for (int c = 0; c < 16; ++c)
    {
        visitor (ids::channelGain (c), row (KnobFamily::channelGain).knobImages[c]);
        visitor (ids::channelPitch (c), row (KnobFamily::channelPitch).knobImages[c]);
    }

    for (int t = 0; t < 24; ++t)
        for (int c = 0; c < 16; ++c)
            visitor (ids::pad (t, c), pads[(size_t) t][(size_t) c].get());
}
} // namespace kesui
