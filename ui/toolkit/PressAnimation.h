#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kesui
{
/** Component properties under which the bounds animations keep a pressed component's own bounds,
    as "x y w h". The same text names the same property wherever it is used, so two animations
    with one key share a record. */
inline const juce::Identifier pressOrigBoundsId { "ombrel_press_orig_bounds" };
inline const juce::Identifier chStripPressOrigBoundsId { "ombrel_chstrip_press_orig_bounds" };
inline const juce::Identifier selectorRecessId { "selector_recess_mainui" };

/** Makes a button or image look pressed by moving, not by changing picture: on press the component
    shrinks to 96.5 % about its centre and dims a little; on release it springs back to exactly the
    bounds it had. Add one instance as a mouse listener to any number of components. */
class BoundsPressAnimation : public juce::MouseListener
{
public:
    enum class ExitRule
    {
        keepUntilRelease,             // dragging off leaves the component pressed
        restoreOnExit,                // springs back at the edge, even with a button held
        restoreOnExitWithoutButton    // springs back at the edge unless a button is held
    };

    BoundsPressAnimation (const juce::Identifier& propertyKey, ExitRule exitRule);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

    /** Puts back the recorded bounds, if any, and full opacity. */
    void restore (juce::Component& component) const;

    /** The pressed size of one side: 96.5 % in single precision, halves away from zero. */
    static int pressedLength (int length);

private:
    const juce::Identifier key;
    const ExitRule rule;
};

/** The matrix panel's animation: its pads stay pressed while the mouse is dragged off them. */
class PressAnimMatrix : public BoundsPressAnimation
{
public:
    PressAnimMatrix() : BoundsPressAnimation (pressOrigBoundsId, ExitRule::keepUntilRelease) {}
};
} // namespace kesui

/** The main window's and top bar's animation. */
class PressAnim : public kesui::BoundsPressAnimation
{
public:
    PressAnim() : BoundsPressAnimation (kesui::pressOrigBoundsId, ExitRule::restoreOnExit) {}
};

/** The main window's selector rows. */
class PressAnimMainUI : public kesui::BoundsPressAnimation
{
public:
    PressAnimMainUI() : BoundsPressAnimation (kesui::selectorRecessId, ExitRule::restoreOnExit) {}
};

/** The same press look through the component's transform, for components whose bounds their owner
    re-applies at any moment: bounds and properties stay untouched. */
class PressAnimNoBounds : public juce::MouseListener
{
public:
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
};
