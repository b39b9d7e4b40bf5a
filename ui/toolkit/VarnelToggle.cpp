/*
 * Drives a lever switch whose drawn angle follows a position between 0 and 1 that eases towards a
 * target of 0 or 1. setOn and mouseUp set the target and either jump there at once or start a 16
 * ms timer. Each timer tick moves the position a fixed share of the remaining distance and snaps
 * it once it is close. onToggle is called only after the timer stops, and paint turns the position
 * into the lever's rotation.
 */
#include "ui/toolkit/VarnelToggle.h"
#include "ui/toolkit/CallIfSet.h"

#include <algorithm>
#include <cmath>

namespace kesui
{
namespace
{
constexpr int frameMs = 16;
constexpr float easing = 0.18f;
constexpr float settleDistance = 0.01f;
constexpr float leverSwing = 0.7f;   // radians from off (-0.35) to on (+0.35)
} // namespace

VarnelToggle::VarnelToggle()
{
    setSize (34, 34);
}

VarnelToggle::~VarnelToggle()
{
    stopTimer();
}

void VarnelToggle::setOn (bool on, bool animate)
{
    target = on ? 1.0f : 0.0f;

    if (animate)
    {
        // The animated path does not report here; timerCallback reports once the lever settles.
        startTimer (frameMs);
        return;
    }

    position = target;
    repaint();
    reportState();
}

void VarnelToggle::reportState()
{
    kesui::callIfSet (onToggle, isOn());
}

void VarnelToggle::mouseUp (const juce::MouseEvent&)
{
    // Flips the state as drawn, so a click during an animation that has passed half way reverses it.
    target = isOn() ? 0.0f : 1.0f;
    startTimer (frameMs);
}

void VarnelToggle::timerCallback()
{
    // Each tick closes 18% of the remaining gap. From 0 towards 1 the position reads 0.18, then
    // 0.328, then 0.449. The gap shrinks as 0.82 to the power of the tick count and first drops
    // below 0.01 after 24 ticks, about 384 ms.
    position += (target - position) * easing;

    if (std::abs (target - position) < settleDistance)
    {
        position = target;
        stopTimer();
    }

    repaint();

    // The timer was stopped just above only on the tick that snapped, so onToggle fires once per
    // settle.
    if (! isTimerRunning())
        reportState();
}

void VarnelToggle::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const float cx = 4.0f + (w - 8.0f) / 2.0f;
    const float cy = 4.0f + (h - 8.0f) / 2.0f;

    g.setColour (juce::Colour (0x40000000u));
    g.fillEllipse (5.0f, 6.0f, std::max (w - 8.0f, 0.0f), std::max (h - 8.0f, 0.0f));

    const juce::Rectangle<float> body { 4.0f, 4.0f, w - 8.0f, h - 8.0f };
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb4b6bau), cx - 4.0f, cy - 4.0f,
                                             juce::Colour (0xff74787eu), cx + 6.0f, cy + 6.0f, true));
    g.fillEllipse (body);

    g.setColour (juce::Colour (0x8c000000u));
    g.fillEllipse (11.0f, 11.0f, std::max (w - 22.0f, 0.0f), std::max (h - 22.0f, 0.0f));

    const float lever = 0.58f * std::min (w - 8.0f, h - 8.0f);
    juce::Path leverPath;
    leverPath.addRoundedRectangle (-3.2f, -lever, 6.4f, lever, 2.6f);
    // At position 0 the lever turns -0.35 rad and at 1 it turns +0.35. The path is built pointing
    // up from its pivot at the origin, then moved to just below the centre.
    leverPath.applyTransform (juce::AffineTransform::rotation (position * leverSwing - leverSwing / 2.0f)
                                  .translated (cx, cy + 2.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff5f5f5u), cx - 6.0f, cy - 0.4f * lever,
                                             juce::Colour (0xff555555u), cx + 6.0f, cy + 0.6f * lever, true));
    g.fillPath (leverPath);

    g.setColour (juce::Colour (0xffc0c0c0u));
    g.fillEllipse (cx - 3.1f, cy - 1.1f, 6.2f, 6.2f);

    g.setColour (juce::Colour (0x80000000u));
    g.drawEllipse (body, 1.0f);
}
} // namespace kesui
