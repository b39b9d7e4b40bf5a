#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kesui
{
/** A vector-drawn lever switch. A click sends the lever towards the other side with an eased
    animation; onToggle reports the state once the lever has settled. */
class VarnelToggle : public juce::Component,
                     private juce::Timer
{
public:
    VarnelToggle();
    ~VarnelToggle() override;

    /** Moves the lever to on or off, animated or at once. Set without animation it reports the
        state through onToggle even when it did not change, so an owner can resynchronise. */
    void setOn (bool on, bool animate);
    bool isOn() const noexcept { return position >= 0.5f; }

    float getPosition() const noexcept { return position; }
    float getTarget() const noexcept { return target; }
    using juce::Timer::isTimerRunning;

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    /** One animation step; runs every 16 ms while the lever moves. */
    void timerCallback() override;

    std::function<void (bool)> onToggle;

private:
    void reportState();

    float position = 0.0f;
    float target = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VarnelToggle)
};
} // namespace kesui
