#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kesui
{
/** What the two sticky buttons share: one image for every state, and two rectangles in the
    parent between which the button moves to look raised or recessed. The press is judged against
    the rectangle the button had on screen when it was pressed, since it moves under the mouse. */
class StickyButtonBase : public juce::ImageButton
{
public:
    ~StickyButtonBase() override;

    /** Keeps the image; a valid one becomes the face of every state, scaled to fit with its
        proportions kept. */
    void setStickyButtonImages (const juce::Image& newImage);

    bool isPressed() const noexcept { return pressed; }

    /** Without a button held, leaving ends the press and puts the button back where it rests. */
    void mouseExit (const juce::MouseEvent& e) override;

    juce::Rectangle<int> normalBounds;   // where the button sits raised
    juce::Rectangle<int> downBounds;     // where it sits recessed

protected:
    /** Whether the button rests recessed: latched or selected. */
    virtual bool restsDown() const = 0;

    /** Moves the button there; an empty rectangle leaves it where it is. */
    void moveTo (juce::Rectangle<int> area);
    void moveToRestingPlace();

    void recordPress();
    bool releasedInsidePress (const juce::MouseEvent& e) const;

    juce::Image image;
    bool pressed = false;
    juce::Rectangle<int> pressScreenBounds;
};
} // namespace kesui

/** An image button that latches on and off with each click released on it, and sits recessed
    while latched. */
class StickyAltClockButton : public kesui::StickyButtonBase
{
public:
    /** downBounds while latched, else normalBounds; while pressed, downBounds inset by 2 px. */
    void updateBoundsForState();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    std::function<void (bool)> onStateChange;
    bool latched = false;

private:
    bool restsDown() const override { return latched; }
};

/** An image button that sits recessed while its owner marks it selected (one of a row of choices)
    and while pressed. It never selects itself: a click only calls onClick. */
class StickySelectorButton : public kesui::StickyButtonBase
{
public:
    /** downBounds when selected or pressed, else normalBounds. Call after changing either. */
    void updateBoundsForState();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    std::function<void()> onClick;   // hides the button's own, which a plain click would also fire
    bool selected = false;

private:
    bool restsDown() const override { return selected; }
};
