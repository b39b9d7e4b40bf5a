/*
 * Covers the toolkit buttons through their handlers, each test calling them directly with
 * synthetic events. Bounds press animations shrink and dim a component on press, keep its original
 * bounds in a component property under a variant-specific key, and restore them on release or on
 * exit as the variant's rule says. A transform variant scales about the centre instead. Sticky
 * latching and selector buttons move between normal and down rectangles. VarnelToggle eases its
 * lever on timer ticks, and BpmLabel hands a double click to its owner. The fixtures place each
 * widget in a parent, and set FakeMouse's buttonDown to decide what mouseExit sees.
 */
#include "WidgetTestSupport.h"

#include "ui/toolkit/PressAnimation.h"
#include "ui/toolkit/StickyButtons.h"
#include "ui/toolkit/BpmLabel.h"
#include "ui/toolkit/VarnelToggle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kesui
{
using namespace widgettest;

namespace
{
// Alpha a pressed widget takes; compared exactly with getAlpha, so it must be this same float
// expression.
constexpr float pressedAlpha = 250.0f / 255.0f;

struct PressFixture : public ::testing::Test
{
    PressFixture()
    {
        parent.setSize (400, 300);
        parent.addAndMakeVisible (button);
        // A plain component at (10, 20, 100, 40) stands in for the button, so only the animation
        // moves it.
        button.setBounds (10, 20, 100, 40);
    }

    juce::MouseEvent at (float x, float y) { return mouseAt (button, x, y, leftButton); }

    FakeMouse mouse;
    juce::Component parent;
    juce::Component button;
};

/** The same behaviour the channel-strip panel gives its buttons, built from the toolkit's base. */
struct ChStripStylePressAnim : public kesui::BoundsPressAnimation
{
    // Uses the channel-strip property key and restores on exit only when no button is held.
    ChStripStylePressAnim() : BoundsPressAnimation (kesui::chStripPressOrigBoundsId, ExitRule::restoreOnExitWithoutButton) {}
};
} // namespace

TEST_F (PressFixture, PressShrinksAboutTheCentreAndReleaseRestoresExactly)
{
    PressAnim anim;

    anim.mouseDown (at (50.0f, 20.0f));
    // Centred shrink: x = 10 + (100 − 96.5) / 2 = 11.75 → 12 and y = 20 + (40 − 38.6) / 2 = 20.7 →
    // 21.
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (12, 21, 97, 39));   // 96.5 x 38.6 rounded
    EXPECT_EQ (button.getAlpha(), pressedAlpha);
    // The stored record is the original bounds as "x y w h" text.
    EXPECT_EQ (button.getProperties()["ombrel_press_orig_bounds"].toString(), "10 20 100 40");

    // A second press before the release keeps the first record.
    anim.mouseDown (at (50.0f, 20.0f));
    anim.mouseUp (at (50.0f, 20.0f));
    // Getting the full original size back shows the second press did not overwrite the record with
    // the shrunk bounds.
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (10, 20, 100, 40));
    EXPECT_EQ (button.getAlpha(), 1.0f);
    EXPECT_FALSE (button.getProperties().contains (kesui::pressOrigBoundsId));

    // A release without a record only restores the opacity.
    button.setAlpha (0.5f);
    anim.mouseUp (at (50.0f, 20.0f));
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (10, 20, 100, 40));
    EXPECT_EQ (button.getAlpha(), 1.0f);

    // Consistent with 35 × 0.965 = 33.775 rounding to 34; zero stays zero.
    EXPECT_EQ (kesui::BoundsPressAnimation::pressedLength (35), 34);
    EXPECT_EQ (kesui::BoundsPressAnimation::pressedLength (0), 0);
}

TEST_F (PressFixture, EachVariantHasItsOwnKeyAndExitRule)
{
    kesui::PressAnimMatrix matrix;
    PressAnim plain;
    PressAnimMainUI mainUi;
    ChStripStylePressAnim chStrip;

    // Each row gives a variant's property key and whether mouseExit restores the bounds with a
    // button held and without one.
    const struct
    {
        const char* name;
        kesui::BoundsPressAnimation& anim;
        const char* key;
        bool restoresWithButtonHeld, restoresWithoutButton;
    } variants[] = {
        { "matrix", matrix, "ombrel_press_orig_bounds", false, false },
        { "plain", plain, "ombrel_press_orig_bounds", true, true },
        { "main UI", mainUi, "selector_recess_mainui", true, true },
        { "channel strip", chStrip, "ombrel_chstrip_press_orig_bounds", false, true },
    };

    for (const auto& v : variants)
    {
        for (const bool held : { true, false })
        {
            SCOPED_TRACE (juce::String (v.name) + (held ? " with a button held" : " without a button"));
            v.anim.mouseDown (at (50.0f, 20.0f));
            EXPECT_TRUE (button.getProperties().contains (v.key));

            mouse.buttonDown = held;
            v.anim.mouseExit (at (150.0f, 20.0f));
            // After the exit, the bounds equal the originals only when the variant's rule for this
            // held state says to restore.
            EXPECT_EQ (button.getBounds() == juce::Rectangle<int> (10, 20, 100, 40), held ? v.restoresWithButtonHeld : v.restoresWithoutButton);

            // Cleared before the release so the next pass starts with no button reported; the
            // release must then restore the bounds and leave no property behind.
            mouse.buttonDown = false;
            v.anim.mouseUp (at (150.0f, 20.0f));
            EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (10, 20, 100, 40));
            EXPECT_TRUE (button.getProperties().isEmpty());
        }
    }

    // The matrix panel's animation and the plain one share a record: either can restore it.
    plain.mouseDown (at (50.0f, 20.0f));
    // This works because plain and matrix use the same "ombrel_press_orig_bounds" key.
    matrix.mouseUp (at (50.0f, 20.0f));
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (10, 20, 100, 40));
}

TEST_F (PressFixture, TransformVariantScalesAboutTheCentreAndLeavesBounds)
{
    PressAnimNoBounds anim;
    button.setBounds (100, 50, 35, 35);

    anim.mouseDown (at (10.0f, 10.0f));
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (100, 50, 35, 35));
    EXPECT_TRUE (button.getProperties().isEmpty());
    EXPECT_EQ (button.getAlpha(), pressedAlpha);

    const auto t = button.getTransform();
    // The centre of (100, 50, 35, 35) is (117.5, 67.5) and must stay fixed. The corner must end
    // 17.5 × 0.965 = 16.8875 from it.
    const auto centre = juce::Point<float> (117.5f, 67.5f).transformedBy (t);
    const auto corner = juce::Point<float> (100.0f, 50.0f).transformedBy (t);
    EXPECT_NEAR (centre.x, 117.5f, 1e-3f);
    EXPECT_NEAR (centre.y, 67.5f, 1e-3f);
    EXPECT_NEAR (117.5f - corner.x, 17.5f * 0.965f, 1e-3f);

    // Exit with a button held keeps the press; without one it springs back.
    mouse.buttonDown = true;
    anim.mouseExit (at (50.0f, 10.0f));
    EXPECT_FALSE (button.getTransform().isIdentity());
    mouse.buttonDown = false;
    anim.mouseExit (at (50.0f, 10.0f));
    EXPECT_TRUE (button.getTransform().isIdentity());
    EXPECT_EQ (button.getAlpha(), 1.0f);
}

//==============================================================================
namespace
{
template <typename ButtonType>
struct StickyFixture : public ::testing::Test
{
    StickyFixture()
    {
        parent.setSize (400, 300);
        parent.addAndMakeVisible (button);
        // The down rectangle is the normal one moved 3 pixels lower.
        button.normalBounds = { 10, 10, 60, 30 };
        button.downBounds = { 10, 13, 60, 30 };
        button.updateBoundsForState();
    }

    /** A press at the button's centre and a release at a parent point. */
    void click (juce::Point<int> releaseInParent)
    {
        button.mouseDown (mouseAt (button, 30.0f, 15.0f, leftButton));
        // Release points are given in parent coordinates and converted, so they stay put while the
        // button's own bounds change between press and release.
        const auto local = button.getLocalPoint (&parent, releaseInParent).toFloat();
        button.mouseUp (mouseAt (button, local, leftButton));
    }

    FakeMouse mouse;
    juce::Component parent;
    ButtonType button;
};

using LatchingButtonTest = StickyFixture<StickyAltClockButton>;
using SelectorButtonTest = StickyFixture<StickySelectorButton>;
} // namespace

TEST_F (LatchingButtonTest, ClickReleasedInsideThePressRectangleLatches)
{
    std::vector<bool> reported;
    button.onStateChange = [&] (bool on) { reported.push_back (on); };

    button.mouseDown (mouseAt (button, 30.0f, 15.0f, leftButton));
    EXPECT_TRUE (button.isPressed());
    // That is downBounds (10, 13, 60, 30) inset 2 pixels on every side: (12, 15, 56, 26).
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (12, 15, 56, 26));   // recessed and inset

    // Released where the button was when pressed (left/top inclusive), though it has moved since.
    button.mouseUp (mouseAt (button, button.getLocalPoint (&parent, juce::Point<int> (10, 10)).toFloat(), leftButton));
    EXPECT_TRUE (button.latched);
    EXPECT_FALSE (button.isPressed());
    EXPECT_EQ (button.getBounds(), button.downBounds);

    // When latched, the press rectangle is downBounds, covering x 10–69 and y 13–42, so (69, 39)
    // is inside and the click unlatches.
    click ({ 69, 39 });
    EXPECT_FALSE (button.latched);
    EXPECT_EQ (button.getBounds(), button.normalBounds);
    EXPECT_EQ (reported, (std::vector<bool> { true, false }));
}

TEST_F (LatchingButtonTest, ReleaseOutsideChangesNothing)
{
    button.latched = true;
    button.updateBoundsForState();

    // Just past the right edge (x 70), just past the bottom while latched (y 43), and far away;
    // right and bottom edges are exclusive.
    for (const auto outside : { juce::Point<int> (70, 20), juce::Point<int> (30, 43), juce::Point<int> (200, 200) })
    {
        SCOPED_TRACE (outside.toString());
        click (outside);
        EXPECT_TRUE (button.latched);
        EXPECT_EQ (button.getBounds(), button.downBounds);
    }
}

TEST_F (LatchingButtonTest, ExitSpringsBackOnlyWithoutAButtonAndEmptyRectanglesMoveNothing)
{
    button.mouseDown (mouseAt (button, 30.0f, 15.0f, leftButton));

    // While a button is held, leaving keeps the pressed look; without one, it springs back to
    // normalBounds.
    mouse.buttonDown = true;
    button.mouseExit (mouseAt (button, 300.0f, 15.0f, leftButton));
    EXPECT_TRUE (button.isPressed());

    mouse.buttonDown = false;
    button.mouseExit (mouseAt (button, 300.0f, 15.0f));
    EXPECT_FALSE (button.isPressed());
    EXPECT_EQ (button.getBounds(), button.normalBounds);

    // An empty normal rectangle and a zero-width down rectangle are never applied, so a full click
    // leaves the bounds set here unchanged.
    button.setBounds (5, 5, 20, 20);
    button.normalBounds = {};
    button.downBounds = { 1, 1, 0, 10 };
    button.updateBoundsForState();
    click ({ 10, 10 });
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (5, 5, 20, 20));
}

TEST_F (SelectorButtonTest, SitsRecessedWhileSelectedOrPressedAndNeverSelectsItself)
{
    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    button.mouseDown (mouseAt (button, 30.0f, 15.0f, leftButton));
    EXPECT_EQ (button.getBounds(), button.downBounds);   // no inset for selectors
    // The click is reported once, but selected stays false; only a direct assignment selects the
    // button.
    click ({ 40, 20 });
    EXPECT_EQ (clicks, 1);
    EXPECT_FALSE (button.selected);
    EXPECT_EQ (button.getBounds(), button.normalBounds);

    // Released outside, so no click is reported.
    click ({ 200, 200 });
    EXPECT_EQ (clicks, 1);

    button.selected = true;
    button.updateBoundsForState();
    EXPECT_EQ (button.getBounds(), button.downBounds);
    click ({ 40, 20 });
    EXPECT_EQ (clicks, 2);
    // Once selected, a click still reports but the button stays recessed at downBounds.
    EXPECT_EQ (button.getBounds(), button.downBounds);
}

TEST_F (SelectorButtonTest, ImageFillsEveryStateScaledToFit)
{
    juce::Image face (juce::Image::ARGB, 75, 42, true);
    face.clear (face.getBounds(), juce::Colours::orange);

    button.setStickyButtonImages (face);
    EXPECT_EQ (button.getNormalImage(), face);
    EXPECT_EQ (button.getOverImage(), face);
    EXPECT_EQ (button.getDownImage(), face);

    // An invalid image is kept but leaves the faces alone.
    button.setStickyButtonImages ({});
    // The earlier valid image stays on every face.
    EXPECT_EQ (button.getNormalImage(), face);

    const auto painted = paintOf (button);
    // The 75×42 image is scaled into the 60×30 button, so its middle at (30, 15) is orange.
    EXPECT_EQ (painted.getPixelAt (30, 15), juce::Colours::orange);
}

//==============================================================================
namespace
{
struct ToggleFixture : public ::testing::Test
{
    ToggleFixture()
    {
        toggle.onToggle = [this] (bool on) { reported.push_back (on); };
    }

    // Only mouseUp is sent, at the middle of the 34×34 lever.
    void click() { toggle.mouseUp (mouseAt (toggle, 17.0f, 17.0f, leftButton)); }

    /** Ticks until the lever settles; the number of ticks it took. */
    int settle()
    {
        int ticks = 0;

        // The 1000-tick cap ends the loop even if the timer never stops.
        while (toggle.isTimerRunning() && ticks < 1000)
        {
            toggle.timerCallback();
            ++ticks;
        }

        return ticks;
    }

    VarnelToggle toggle;
    std::vector<bool> reported;
};
} // namespace

TEST_F (ToggleFixture, ClickEasesTheLeverAndReportsOnceSettled)
{
    EXPECT_EQ (toggle.getBounds(), juce::Rectangle<int> (0, 0, 34, 34));

    click();
    // The drawn state follows the lever's position, which has not moved yet, not the new target.
    EXPECT_FALSE (toggle.isOn());
    EXPECT_TRUE (reported.empty());

    // 0.82 to the 23rd power is still above 0.01, to the 24th below: the lever snaps on tick 24.
    for (int tick = 1; tick < 24; ++tick)
        toggle.timerCallback();

    // After 23 ticks the lever is still short of 1 and nothing has been reported.
    EXPECT_TRUE (toggle.isTimerRunning());
    EXPECT_LT (toggle.getPosition(), 1.0f);
    EXPECT_TRUE (reported.empty());

    // The 24th tick snaps the lever, stops the timer and reports once.
    toggle.timerCallback();
    EXPECT_FALSE (toggle.isTimerRunning());
    EXPECT_EQ (toggle.getPosition(), 1.0f);
    EXPECT_EQ (reported, std::vector<bool> { true });
}

TEST_F (ToggleFixture, SecondClickPastHalfWayReversesAndReportsOnce)
{
    click();

    for (int tick = 0; tick < 4; ++tick)   // 1 - 0.82^4 = 0.55: drawn as on
        toggle.timerCallback();

    EXPECT_TRUE (toggle.isOn());
    click();
    // A second click after passing half-way aims the lever back at 0.
    EXPECT_EQ (toggle.getTarget(), 0.0f);

    settle();
    EXPECT_EQ (toggle.getPosition(), 0.0f);
    // Only false is reported, as the lever never settled at on.
    EXPECT_EQ (reported, std::vector<bool> { false });
}

TEST_F (ToggleFixture, SetOnWithoutAnimationAlwaysReports)
{
    // Without animation each call reports, even when the state is unchanged.
    toggle.setOn (true, false);
    toggle.setOn (true, false);
    EXPECT_EQ (reported, (std::vector<bool> { true, true }));

    toggle.setOn (false, true);
    EXPECT_TRUE (toggle.isOn());           // still drawn on until the lever moves
    // Easing from 1 back to 0 also takes 24 ticks.
    EXPECT_EQ (settle(), 24);
    EXPECT_EQ (reported, (std::vector<bool> { true, true, false }));
}

TEST_F (ToggleFixture, LeverLeansLeftWhenOffAndRightWhenOn)
{
    // The lever is neutral grey, the body around it bluish grey; above the pivot the lever sits
    // to the left when off and to the right when on.
    const auto isLever = [] (const juce::Image& image, int x)
    {
        // Row 8 lies above the pivot; lever pixels have blue and red within 1 of each other.
        const auto c = image.getPixelAt (x, 8);
        return std::abs ((int) c.getBlue() - (int) c.getRed()) <= 1;
    };

    auto image = paintOf (toggle);
    // Column 13 lies left of the 34-pixel lever's middle and column 20 right of it.
    EXPECT_TRUE (isLever (image, 13));
    EXPECT_FALSE (isLever (image, 20));

    toggle.setOn (true, false);
    image = paintOf (toggle);
    EXPECT_TRUE (isLever (image, 20));
    EXPECT_FALSE (isLever (image, 13));
}

//==============================================================================
TEST (BpmLabel, DoubleClickGoesToTheOwnerNotToTheLabelsEditor)
{
    BpmLabel label;
    // Editable on double click, yet the double click must reach onDoubleClick and leave the
    // label's editor closed.
    label.setEditable (false, true);
    label.setSize (80, 20);

    int calls = 0;
    label.onDoubleClick = [&] { ++calls; };
    label.mouseDoubleClick (mouseAt (label, 10.0f, 10.0f, leftButton));

    EXPECT_EQ (calls, 1);
    EXPECT_FALSE (label.isBeingEdited());
}
} // namespace kesui
