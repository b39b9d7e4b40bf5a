/*
 * Shows button state by moving image buttons between a raised and a recessed rectangle, and judges
 * each press by where it is released. mouseDown records the on-screen rectangle before moving the
 * button; mouseUp clears the press, tests the release against that rectangle, then moves the
 * button to where it rests.
 */
#include "ui/toolkit/StickyButtons.h"
#include "ui/toolkit/CallIfSet.h"
#include "ui/toolkit/MouseState.h"

namespace kesui
{
StickyButtonBase::~StickyButtonBase() = default;

void StickyButtonBase::setStickyButtonImages (const juce::Image& newImage)
{
    image = newImage;

    if (image.isValid())
    {
        const juce::Colour none = juce::Colours::transparentBlack;
        // The same image serves normal, over and down with no overlay colour, so state shows only
        // through position.
        setImages (false, true, true, image, 1.0f, none, image, 1.0f, none, image, 1.0f, none, 0.0f);
    }

    repaint();
}

void StickyButtonBase::moveTo (juce::Rectangle<int> area)
{
    if (! area.isEmpty())
        setBounds (area);
}

void StickyButtonBase::recordPress()
{
    // Taken before any move, because moving shifts the button under the cursor.
    pressScreenBounds = getScreenBounds();
    pressed = true;
}

void StickyButtonBase::moveToRestingPlace()
{
    moveTo (restsDown() ? downBounds : normalBounds);
}

void StickyButtonBase::mouseExit (const juce::MouseEvent& e)
{
    // While a button is held the press stays, since the button's own move can leave the cursor
    // outside it.
    if (! isAnyMouseButtonDown())
    {
        pressed = false;
        moveToRestingPlace();
    }

    juce::ImageButton::mouseExit (e);
}

bool StickyButtonBase::releasedInsidePress (const juce::MouseEvent& e) const
{
    return pressScreenBounds.contains (e.getScreenPosition());
}
} // namespace kesui

//==============================================================================
void StickyAltClockButton::updateBoundsForState()
{
    if (pressed && ! downBounds.isEmpty())
    {
        // downBounds (10, 10, 40, 20) gives (12, 12, 36, 16).
        moveTo ({ downBounds.getX() + 2, downBounds.getY() + 2,
                  juce::jmax (0, downBounds.getWidth() - 4), juce::jmax (0, downBounds.getHeight() - 4) });
        return;
    }

    moveToRestingPlace();
}

void StickyAltClockButton::mouseDown (const juce::MouseEvent& e)
{
    recordPress();
    updateBoundsForState();
    juce::ImageButton::mouseDown (e);
}

void StickyAltClockButton::mouseUp (const juce::MouseEvent& e)
{
    // Decided before the press is cleared and the button moves back.
    const bool flips = releasedInsidePress (e);
    pressed = false;

    if (flips)
    {
        latched = ! latched;
        kesui::callIfSet (onStateChange, latched);
    }

    moveToRestingPlace();
    juce::ImageButton::mouseUp (e);
}

//==============================================================================
void StickySelectorButton::updateBoundsForState()
{
    moveTo (selected || pressed ? downBounds : normalBounds);
}

void StickySelectorButton::mouseDown (const juce::MouseEvent& e)
{
    recordPress();
    // Recessed for the press even when not selected; mouseUp returns it to its resting place.
    moveTo (downBounds);
    juce::ImageButton::mouseDown (e);
}

void StickySelectorButton::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;

    if (releasedInsidePress (e))
        kesui::callIfSet (onClick);

    moveToRestingPlace();
    juce::ImageButton::mouseUp (e);
}
