/*
 * Tests TopBar::PresetNameDisplay alone, with no editor around it. The fixture gives it the 542 x
 * 23 name-field size, paints it to an image to find where ink begins, and fakes hover by calling
 * mouseEnter and mouseExit directly. Scrolling is stepped by calling timerCallback by hand, so
 * offsets can be checked exactly at 2 px a call, while isTimerRunning shows whether hovering
 * started the real timer.
 */
#include <gtest/gtest.h>

#include "tests/ui/toolkit/WidgetTestSupport.h"
#include "ui/editor/TopBar.h"

#include <cmath>
#include <optional>

namespace kesui
{
using Display = TopBar::PresetNameDisplay;
using widgettest::mouseAt;

namespace
{
    // Wider than the 538 px a 542-wide field leaves for text, so it always needs to scroll.
    const juce::String longName =
        "A Very Long Preset Name That Cannot Fit In The Field Of The Top Bar At This Size, Not Even Close";

    /** A display at the name field's size in a 1100-pixel editor, or the given one. */
    struct PresetNameDisplayFixture : ::testing::Test
    {
        Display display;

        PresetNameDisplayFixture() { display.setBounds (0, 0, 542, 23); }

        /** The first column with ink, or none for an empty picture. */
        std::optional<int> firstInkColumn()
        {
            // Scans column by column and returns the first x where any pixel is more than half
            // opaque, so faint anti-aliased edges do not count.
            const auto image = widgettest::paintOf (display);
            for (int x = 0; x < image.getWidth(); ++x)
                for (int y = 0; y < image.getHeight(); ++y)
                    if (image.getPixelAt (x, y).getAlpha() > 128)
                        return x;
            return std::nullopt;
        }

        // The entry event is inside the display at (5, 5); the exit event is left of it at x = -5.
        void enter() { display.mouseEnter (mouseAt (display, 5.0f, 5.0f)); }
        void exit() { display.mouseExit (mouseAt (display, -5.0f, 5.0f)); }
    };
}

TEST_F (PresetNameDisplayFixture, FontIsNineTenthsOfTheHeightAtLeastTenPixels)
{
    // The font is 0.9 of the height, but never below 10: 40 gives 36, 23 gives 20.7, 11 gives 9.9
    // raised to 10, and 5 gives 10.
    for (const auto& [height, fontHeight] : { std::pair { 40, 36.0f }, { 11, 10.0f }, { 5, 10.0f }, { 23, 20.7f } })
    {
        display.setSize (300, height);
        EXPECT_NEAR (display.getDisplayFont().getHeight(), fontHeight, 1.0e-4f) << height;
    }
}

TEST_F (PresetNameDisplayFixture, NameThatFitsIsCentredAndNeverScrolls)
{
    display.setName ("Short");
    const auto width = display.textWidth ("Short");
    // The text needs 4 px of margin, so the narrowest fitting width is the text width plus 4,
    // rounded up.
    const auto exactFit = (int) std::ceil (width + 4.0f);

    display.setSize (exactFit, 23);
    enter();
    EXPECT_FALSE (display.isTimerRunning()) << "W - 4 or narrower fits";
    exit();

    display.setSize (exactFit - 1, 23);
    enter();
    EXPECT_TRUE (display.isTimerRunning()) << "a pixel wider than W - 4 scrolls";
    exit();

    display.setSize (400, 23);
    const auto ink = firstInkColumn();
    ASSERT_TRUE (ink.has_value());
    // The ink starts within 3 px of (400 - text width) / 2.
    EXPECT_NEAR ((float) *ink, (400.0f - width) / 2.0f, 3.0f) << "centred";
}

TEST_F (PresetNameDisplayFixture, LongNameIsDrawnFromTheLeftAndScrollsOnlyWhileHovered)
{
    display.setName (longName);
    ASSERT_GT (display.textWidth (longName), 542.0f - 4.0f);

    const auto ink = firstInkColumn();
    ASSERT_TRUE (ink.has_value());
    // A long name starts drawing before x = 4, so it is drawn from the left edge.
    EXPECT_LT (*ink, 4) << "left-aligned, its end cut off";

    // A timer call moves the offset even without hover, and exiting resets it to 0.
    display.timerCallback();
    EXPECT_EQ (display.getScrollOffset(), 2.0f) << "the timer moves it by 2 px";
    exit();
    EXPECT_EQ (display.getScrollOffset(), 0.0f);

    enter();
    EXPECT_TRUE (display.isTimerRunning());
    // A 25 ms interval at 2 px a call scrolls 80 px a second.
    EXPECT_EQ (display.getTimerInterval(), 25);

    const auto still = widgettest::paintOf (display);
    for (int step = 1; step <= 10; ++step)
        display.timerCallback();
    EXPECT_EQ (display.getScrollOffset(), 20.0f);

    // The picture moved 20 px to the left (give or take the glyphs' anti-aliasing).
    const auto moved = widgettest::paintOf (display);
    // Every seventh column of the first 300 must match the still picture 20 px further right,
    // within 8 alpha steps.
    for (int x = 0; x < 300; x += 7)
        for (int y = 0; y < moved.getHeight(); ++y)
            ASSERT_NEAR (moved.getPixelAt (x, y).getAlpha(), still.getPixelAt (x + 20, y).getAlpha(), 8)
                << x << ", " << y;

    exit();
    EXPECT_FALSE (display.isTimerRunning());
    EXPECT_EQ (display.getScrollOffset(), 0.0f) << "re-entering starts from the beginning";
    EXPECT_FALSE (display.isHovered());
}

TEST_F (PresetNameDisplayFixture, MarqueeStartsOverAfterOneNameAndItsGap)
{
    display.setName (longName);
    // One marquee unit is the name plus two spaces, which is the distance from one copy's start to
    // the next.
    const auto unit = display.textWidth (longName + "  ");
    EXPECT_GT (unit, display.textWidth (longName)) << "the two spaces are the gap between copies";

    enter();
    // After steps - 1 calls the offset is 2 * (steps - 1); the next call wraps it to 0. For a unit
    // of 901.3, steps is 451, the offset reaches 900, and then wraps.
    const auto steps = (int) std::ceil (unit / 2.0f);
    for (int i = 1; i < steps; ++i)
        display.timerCallback();
    EXPECT_EQ (display.getScrollOffset(), 2.0f * (float) (steps - 1));

    display.timerCallback();
    EXPECT_EQ (display.getScrollOffset(), 0.0f) << "back to the first copy's start";
    exit();
}

TEST_F (PresetNameDisplayFixture, NewNameRestartsFromItsStartButKeepsTheTimer)
{
    display.setName (longName);
    enter();
    display.timerCallback();
    display.timerCallback();

    // A new name sets the offset back to 0 but leaves a running timer running.
    display.setName ("Short");
    EXPECT_EQ (display.getScrollOffset(), 0.0f);
    EXPECT_TRUE (display.isTimerRunning()) << "only leaving stops it";
    exit();

    display.setName ("Short");
    enter();
    // Setting a long name while the pointer rests on a short one does not start the timer.
    display.setName (longName);
    EXPECT_FALSE (display.isTimerRunning()) << "a long name arriving under a resting mouse waits for the next entry";
    exit();

    display.setName ({});
    enter();
    EXPECT_FALSE (display.isTimerRunning()) << "an empty name never scrolls";
    EXPECT_FALSE (firstInkColumn().has_value()) << "and draws nothing";
}

TEST_F (PresetNameDisplayFixture, ClickReportsItsScreenPositionButADragDoesNot)
{
    std::vector<juce::Point<int>> clicks;
    // With no onClickAt connected, a release does nothing.
    display.mouseUp (mouseAt (display, 10.0f, 10.0f));
    EXPECT_TRUE (clicks.empty()) << "nothing connected: nothing happens";

    display.onClickAt = [&clicks] (juce::Point<int> at) { clicks.push_back (at); };
    juce::Component parent;
    parent.setBounds (0, 0, 800, 100);
    parent.addAndMakeVisible (display);
    display.setTopLeftPosition (100, 20);

    // The final true marks the release as coming after a drag, so it reports no click.
    display.mouseUp (mouseAt (display, { 10.0f, 5.0f }, {}, { 10.0f, 5.0f }, 1, true));
    EXPECT_TRUE (clicks.empty()) << "moved before release";

    display.mouseUp (mouseAt (display, 10.0f, 5.0f));
    ASSERT_EQ (clicks.size(), 1u);
    // The reported point is the local (10, 5) in screen coordinates, which takes in the display's
    // offset of (100, 20) within its parent.
    EXPECT_EQ (clicks[0], display.localPointToGlobal (juce::Point<int> (10, 5)));
    // Detaches the display before the local parent goes out of scope.
    parent.removeChildComponent (&display);
}
} // namespace kesui
