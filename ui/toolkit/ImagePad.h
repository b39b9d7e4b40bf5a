#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kesui
{
/** An image button whose face its owner picks from images shared by every pad of a panel: the
    pad only points at them. Clicking never changes the toggle state; the owner sets it, sets the
    flags, and calls updateImages. */
class ImagePad : public juce::ImageButton
{
public:
    ImagePad() = default;

    /** Picks the face from the toggle state and the flags and stretches it over the pad; keeps
        the previous face while the off or on image is missing. */
    void updateImages();

    void buttonStateChanged() override;

    const juce::Image* imageOff = nullptr;
    const juce::Image* imageOn = nullptr;
    const juce::Image* imageAlt1 = nullptr;
    const juce::Image* imageAlt2 = nullptr;
    const juce::Image* imageAlt3 = nullptr;

    bool alt1 = false, alt2 = false, alt3 = false, plainOn = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImagePad)
};
} // namespace kesui
