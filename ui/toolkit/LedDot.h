#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kesui
{
/** A round indicator; its owner gives it its size. */
class LedDot : public juce::Component
{
public:
    LedDot() = default;

    void setOn (bool shouldBeLit);
    bool isOn() const noexcept { return lit; }

    void paint (juce::Graphics& g) override;

    juce::Colour onColour { 0xff32cd32u };
    juce::Colour offColour { 0xcc696969u };

private:
    bool lit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LedDot)
};
} // namespace kesui
