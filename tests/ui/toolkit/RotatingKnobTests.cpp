/*
 * Drives a rotating image layer and an image knob slider through direct mouse calls and paints.
 * The tests check the turn each drag gives, the click, double-click, exit and disabled rules, the
 * alpha hit test of the turned image, and the decibel law of the knob's look and feel. Each
 * fixture test builds a fresh 100 x 100 layer whose callbacks append event names to a list, so one
 * expected string checks both which callbacks fired and in what order. The slider tests build
 * their own slider and count its drag start and end callbacks.
 */
#include "WidgetTestSupport.h"

#include "ui/toolkit/ImageKnobSlider.h"
#include "ui/toolkit/RotatingImageLayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kesui
{
using namespace widgettest;

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;
// Both ends of this travel sit 150 degrees either side of straight up. The -4 to 4 radian ranges
// used elsewhere are wider than a half turn each way, so the unclamped cases never reach an end.
constexpr double travelEnd = 5.0 * pi / 6.0;

/** A square image, transparent except for an opaque bar across its top fifth: a pointer mark. */
juce::Image topBarImage (int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    // For a 100 px image the bar covers rows 0 to 19. The hit at (50, 10) lies inside it and (50,
    // 90) does not.
    image.clear ({ 0, 0, size, size / 5 }, juce::Colours::red);
    return image;
}

/** A red mark at the top centre of a 40 x 40 image, for reading the drawn rotation. */
juce::Image markImage()
{
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    // Columns 17 to 22 and rows 0 to 9: a 6 px wide mark centred on x = 20, so any turn about the
    // centre moves it to a predictable place.
    image.clear ({ 17, 0, 6, 10 }, juce::Colours::red);
    return image;
}

bool isRed (const juce::Image& image, int x, int y)
{
    const auto c = image.getPixelAt (x, y);
    // Loose thresholds, so that pixels softened by rotation and resampling still count as red
    // while transparent or dark pixels never do.
    return c.getAlpha() > 128 && c.getRed() > 128 && c.getGreen() < 100;
}

struct LayerFixture : public ::testing::Test
{
    LayerFixture()
    {
        layer.setSize (100, 100);
        layer.setImageAndRepaint (topBarImage (100));
        layer.setOnDragStart ([this] { events.add ("start"); });
        layer.setOnDragEnd ([this] { events.add ("end"); });
        layer.setOnClick ([this] { events.add ("click"); });
        layer.setOnDoubleClick ([this] { events.add ("double"); });
        layer.setOnMouseExit ([this] { events.add ("exit"); });
        // Only this callback writes lastPosition. The disabled test expects it still at -1 after
        // setNormalisedValue, so setting the value directly reports nothing.
        layer.setOnValueChange ([this] (double, float p) { lastPosition = p; });
    }

    void press (float x, float y, juce::ModifierKeys mods = leftButton) { layer.mouseDown (mouseAt (layer, x, y, mods)); }
    void dragTo (float x, float y, juce::ModifierKeys mods = leftButton) { layer.mouseDrag (mouseAt (layer, x, y, mods)); }
    void release (float x, float y) { layer.mouseUp (mouseAt (layer, x, y, leftButton)); }

    // Tests set its over and buttonDown fields to describe where the pointer is and whether the
    // button is held when an event arrives.
    FakeMouse mouse;
    RotatingImageLayer layer;
    juce::StringArray events;
    float lastPosition = -1.0f;
};
} // namespace

TEST_F (LayerFixture, DragsTurnByDistanceOverSensitivityAndStopAtTheEnds)
{
    // 250 px up gives pi, and 25 px at a sensitivity of 100 gives pi / 2, so the turn is distance
    // over sensitivity in whole turns. That makes 500 px per turn unmodified and 1000 px with
    // Ctrl.
    const struct
    {
        const char* name;
        double low, high;
        float dx, dy;
        bool ctrl, horizontal;
        double expected;
    } drags[] = {
        { "250 px up is half a turn", -4.0, 4.0, 0.0f, -250.0f, false, false, pi },
        { "with Ctrl a quarter turn", -4.0, 4.0, 0.0f, -250.0f, true, false, pi / 2.0 },
        { "stops at the top end", -travelEnd, travelEnd, 0.0f, -250.0f, false, false, travelEnd },
        { "stops at the bottom end", -travelEnd, travelEnd, 0.0f, 1000.0f, false, false, -travelEnd },
        { "sideways movement is ignored", -4.0, 4.0, 300.0f, 0.0f, false, false, 0.0 },
        { "horizontal drag measures x", -4.0, 4.0, 125.0f, -300.0f, false, true, pi / 2.0 },
    };

    for (const auto& d : drags)
    {
        SCOPED_TRACE (d.name);
        layer.setAngleRange (d.low, d.high);
        // Starts each drag at angle 0: over -4 to 4 this is position 4 / 8 = 0.5, and over
        // -travelEnd to travelEnd it is 0.5 as well.
        layer.setNormalisedValue ((float) ((0.0 - d.low) / (d.high - d.low)));
        layer.horizontalDrag = d.horizontal;

        const auto mods = d.ctrl ? ctrlLeftButton : leftButton;
        press (50.0f, 50.0f, mods);
        dragTo (50.0f + d.dx, 50.0f + d.dy, mods);
        release (50.0f + d.dx, 50.0f + d.dy);
        // The bottom end case drags 1000 px down, two turns unclamped, and expects the angle to
        // stop at -travelEnd. In the horizontal case 125 px right is a quarter turn and the 300 px
        // upward part adds nothing.
        EXPECT_NEAR (layer.getAngle(), d.expected, 1e-6);
        // The reported position is the angle's place in the range; for pi over -4 to 4 that is (pi
        // + 4) / 8.
        EXPECT_NEAR (lastPosition, (d.expected - d.low) / (d.high - d.low), 1e-6);
    }
}

TEST_F (LayerFixture, SensitivityAndRangeSettersKeepThemSane)
{
    // Both values below 1 are raised to 1.
    layer.setDragSensitivity (0.5f, 0.2f);
    EXPECT_EQ (layer.getNormalSensitivity(), 1.0f);
    EXPECT_EQ (layer.getFineSensitivity(), 1.0f);

    // A fine sensitivity below the normal one is raised to the normal one, here 100.
    layer.setDragSensitivity (100.0f, 50.0f);
    EXPECT_EQ (layer.getFineSensitivity(), 100.0f);
    layer.setAngleRange (-4.0, 4.0);
    press (50.0f, 50.0f);
    dragTo (50.0f, 25.0f);
    // 25 px up at 100 px per turn is a quarter turn.
    EXPECT_NEAR (layer.getAngle(), pi / 2.0, 1e-9);

    // Reversed bounds are swapped. The pi / 2 left by the drag lies outside -1 to 1, so it is
    // clamped to 1.
    layer.setAngleRange (1.0, -1.0);
    EXPECT_EQ (layer.getMinAngle(), -1.0);
    EXPECT_EQ (layer.getMaxAngle(), 1.0);
    EXPECT_EQ (layer.getAngle(), 1.0);          // clamped into the new range

    layer.setNormalisedValue (0.25f);
    // -1 + 0.25 * (1 - -1) = -0.5.
    EXPECT_DOUBLE_EQ (layer.getAngle(), -0.5);
    layer.setNormalisedValue (7.0f);
    // A position past 1 is clamped, giving the top of the range.
    EXPECT_DOUBLE_EQ (layer.getAngle(), 1.0);
}

TEST_F (LayerFixture, APressThatWandersAtMostThreePixelsIsAClick)
{
    // (3, 0) and (2, 2), about 2.83 px away, are clicks; (2, 3), about 3.61 px away, is not. A
    // per-axis limit of 3 would have let (2, 3) through, so the rule is the straight distance.
    const struct { float dx, dy; bool click; } presses[] = {
        { 0.0f, 0.0f, true }, { 2.0f, 2.0f, true }, { 3.0f, 0.0f, true }, { 2.0f, 3.0f, false }, { 0.0f, -40.0f, false },
    };

    for (const auto& p : presses)
    {
        SCOPED_TRACE (juce::String (p.dx) + ", " + juce::String (p.dy));
        events.clear();
        mouse.over = &layer;
        press (50.0f, 50.0f);
        dragTo (50.0f + p.dx, 50.0f + p.dy);
        release (50.0f + p.dx, 50.0f + p.dy);
        // The click is reported between the drag start and the drag end.
        EXPECT_EQ (events.joinIntoString (" "), p.click ? "start click end" : "start end");
    }
}

TEST_F (LayerFixture, DoubleClickCallsNoClickOnItsSecondRelease)
{
    mouse.over = &layer;
    press (50.0f, 50.0f);
    release (50.0f, 50.0f);
    press (50.0f, 50.0f);

    // JUCE's order: the second release, then the double click.
    const auto secondClick = mouseAt (layer, { 50.0f, 50.0f }, leftButton, { 50.0f, 50.0f }, 2);
    layer.mouseUp (secondClick);
    // The second release, whose click count is 2, gives no click. The double-click then lands
    // after that press's end.
    layer.mouseDoubleClick (secondClick);

    EXPECT_EQ (events.joinIntoString (" "), "start click end start end double");
}

TEST_F (LayerFixture, ADisabledKnobTakesNoPressDragOrDoubleClick)
{
    layer.setAngleRange (-4.0, 4.0);
    layer.setNormalisedValue (0.5f);
    layer.setEnabled (false);
    mouse.over = &layer;

    press (50.0f, 50.0f);
    dragTo (50.0f, 10.0f);
    release (50.0f, 10.0f);
    press (50.0f, 50.0f);
    const auto secondClick = mouseAt (layer, { 50.0f, 50.0f }, leftButton, { 50.0f, 50.0f }, 2);
    layer.mouseUp (secondClick);
    layer.mouseDoubleClick (secondClick);
    // Ending a drag on a disabled layer that never started one reports nothing either.
    layer.endOpenDrag();

    EXPECT_EQ (events.joinIntoString (" "), "");
    EXPECT_EQ (layer.getAngle(), 0.0);
    // No value change was ever reported.
    EXPECT_EQ (lastPosition, -1.0f);
}

TEST_F (LayerFixture, ADragDisabledUnderTheHandStopsTurningAndEndsAtItsRelease)
{
    layer.setAngleRange (-4.0, 4.0);
    layer.setNormalisedValue (0.5f);
    mouse.over = &layer;

    press (50.0f, 50.0f);
    dragTo (50.0f, 25.0f);
    const auto turned = layer.getAngle();
    EXPECT_GT (turned, 0.0);

    layer.setEnabled (false);
    // The drag already open keeps running, so its end still fires at the release, but movement
    // after disabling leaves the angle where it was.
    dragTo (50.0f, 0.0f);
    EXPECT_EQ (layer.getAngle(), turned);
    release (50.0f, 0.0f);
    EXPECT_EQ (events.joinIntoString (" "), "start end");
}

TEST_F (LayerFixture, ExitWaitsForTheRelease)
{
    mouse.over = &layer;
    press (50.0f, 50.0f);
    dragTo (50.0f, 150.0f);

    mouse.buttonDown = true;
    mouse.over = nullptr;
    // With the button held and the pointer gone, the exit is held back until the release and then
    // follows the drag end.
    layer.mouseExit (mouseAt (layer, 50.0f, 150.0f, leftButton));
    EXPECT_FALSE (events.contains ("exit"));

    mouse.buttonDown = false;
    release (50.0f, 150.0f);
    EXPECT_EQ (events.joinIntoString (" "), "start end exit");

    events.clear();
    // With no press in progress, the exit is reported at once.
    layer.mouseExit (mouseAt (layer, 50.0f, 150.0f));
    EXPECT_EQ (events.joinIntoString (" "), "exit");
}

TEST_F (LayerFixture, HitsOnlyOpaquePixelsOfTheTurnedImage)
{
    // Unturned, the opaque bar is at the top; a quarter turn clockwise puts it on the right.
    EXPECT_TRUE (layer.hitTest (50, 10));
    EXPECT_FALSE (layer.hitTest (50, 90));
    EXPECT_FALSE (layer.hitTest (90, 50));

    layer.setAngleRange (0.0, pi);
    // Position 0.5 over 0 to pi is pi / 2, a quarter turn clockwise.
    layer.setNormalisedValue (0.5f);
    EXPECT_TRUE (layer.hitTest (90, 50));
    EXPECT_FALSE (layer.hitTest (50, 10));
    EXPECT_FALSE (layer.hitTest (10, 50));

    // Alpha 15 is a miss, 16 a hit.
    juce::Image faint (juce::Image::ARGB, 2, 1, true);
    faint.setPixelAt (0, 0, juce::Colours::white.withAlpha ((juce::uint8) 15));
    faint.setPixelAt (1, 0, juce::Colours::white.withAlpha ((juce::uint8) 16));
    layer.setAngleRange (-1.0, 1.0);
    layer.setNormalisedValue (0.5f);
    // At angle 0 these two points expect the 2 x 1 image to cover the whole layer, with the alpha
    // 15 pixel under the left half and the alpha 16 pixel under the right.
    layer.setSecondImageAndRepaint (faint);
    EXPECT_FALSE (layer.hitTest (10, 50));
    EXPECT_TRUE (layer.hitTest (60, 50));

    // Without the layer image nothing hits, whatever the mask.
    layer.setImageAndRepaint ({});
    EXPECT_FALSE (layer.hitTest (60, 50));
}

TEST_F (LayerFixture, PaintsTheImageTurnedAboutItsCentre)
{
    layer.setSize (40, 40);
    layer.setImageAndRepaint (markImage());
    layer.setAngleRange (-pi, pi);
    // -pi + 0.75 * 2 pi = pi / 2.
    layer.setNormalisedValue (0.75f);   // a quarter turn clockwise

    const auto image = paintOf (layer);
    // The mark moves from the top centre to the middle of the right edge.
    EXPECT_TRUE (isRed (image, 35, 20));
    EXPECT_FALSE (isRed (image, 20, 4));
}

//==============================================================================
TEST (ImageRotaryLF, ReadsTheSliderValueAsDecibels)
{
    ImageRotaryLF lf;
    lf.setKnobImage (markImage());

    juce::Slider slider;
    slider.setRange (-100.0, 12.0);

    // The mark turns from the top by 1.25 pi at -100 dB, 2 pi at 0 dB and 2.75 pi at +12 dB; the
    // slider's own position and angles are ignored. A 60 x 40 area draws a 40 px square in its middle.
    const struct { double dB; int x, y; } cases[] = { { -100.0, 19, 30 }, { 0.0, 30, 5 }, { 12.0, 40, 30 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dB);
        slider.setValue (c.dB, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 60, 40, true);
        juce::Graphics g (image);
        // The slider position 0.123 and the 0 to 1 angles passed here would place the mark
        // elsewhere. The cases expect only the slider's value to count: 1.5 pi end to end, with 0
        // dB midway at 2 pi, straight up.
        lf.drawRotarySlider (g, 0, 0, 60, 40, 0.123f, 0.0f, 1.0f, slider);
        // The 40 px square spans x 10 to 50. Straight up reaches (30, 5). 1.25 pi is 45 degrees
        // past straight down toward the left, near (19, 30), and 2.75 pi is its mirror, near (40,
        // 30).
        EXPECT_TRUE (isRed (image, c.x, c.y));
        // Straight down lies in the gap between the two ends, so it is never reached at any value.
        EXPECT_FALSE (isRed (image, 30, 35));
    }
}

//==============================================================================
TEST (ImageKnobSlider, DragLawIsTheDecibelLawInSnappedSteps)
{
    // These cases imply 500 px for the whole travel, 1000 px with Ctrl. From 0 dB at position 0.5,
    // 250 px up reaches 1.0 and 50 px down gives 0.4. 600 px down passes the bottom and clamps at
    // -100.
    const struct { float dy; bool ctrl; double expected; } drags[] = {
        { -250.0f, false, 12.0 },
        { 50.0f, false, -11.5 },    // position 0.4: -11.66 dB
        { -100.0f, true, 1.6 },     // Ctrl: 1000 px; position 0.6 is 1.605 dB in 0.1 dB steps
        { 600.0f, false, -100.0 },
    };

    for (const auto& d : drags)
    {
        SCOPED_TRACE (d.dy);
        FakeMouse mouse;
        ImageKnobSlider slider;
        slider.setSize (80, 80);
        slider.setRange (-100.0, 12.0);
        slider.setValue (0.0, juce::dontSendNotification);

        int starts = 0, ends = 0;
        slider.onDragStart = [&] { ++starts; };
        slider.onDragEnd = [&] { ++ends; };

        const auto mods = d.ctrl ? ctrlLeftButton : leftButton;
        slider.mouseDown (mouseAt (slider, 40.0f, 40.0f, mods));
        // The drag counts as open from the press, before any movement.
        EXPECT_TRUE (slider.isDragging());
        slider.mouseDrag (mouseAt (slider, 40.0f, 40.0f + d.dy, mods));
        slider.mouseUp (mouseAt (slider, 40.0f, 40.0f + d.dy, mods));

        EXPECT_NEAR (slider.getValue(), d.expected, 1e-9);
        EXPECT_FALSE (slider.isDragging());
        EXPECT_EQ (starts, 1);
        // Exactly one start and one end per press, whatever the distance.
        EXPECT_EQ (ends, 1);
    }
}

TEST (ImageKnobSlider, AnOpenDragEndsOnceWhenTheOwnerEndsIt)
{
    FakeMouse mouse;
    ImageKnobSlider slider;
    slider.setSize (80, 80);
    slider.setRange (-100.0, 12.0);

    int starts = 0, ends = 0;
    slider.onDragStart = [&] { ++starts; };
    slider.onDragEnd = [&] { ++ends; };

    slider.endOpenDrag();
    EXPECT_EQ (ends, 0) << "no drag, nothing to end";

    slider.mouseDown (mouseAt (slider, 40.0f, 40.0f, leftButton));
    slider.mouseDrag (mouseAt (slider, 40.0f, 20.0f, leftButton));
    slider.endOpenDrag();
    // The second call finds no drag open and does nothing; no release is ever sent.
    slider.endOpenDrag();
    EXPECT_EQ (starts, 1);
    EXPECT_EQ (ends, 1);
    EXPECT_FALSE (slider.isDragging());
}

TEST (ImageKnobSlider, HoverCallbacksWaitForTheReleaseAndDoubleClickGoesToTheOwner)
{
    FakeMouse mouse;
    ImageKnobSlider slider;
    slider.setSize (80, 80);
    slider.setRange (-100.0, 12.0);
    slider.setDoubleClickReturnValue (true, -6.0);
    slider.setValue (3.0, juce::dontSendNotification);

    juce::StringArray events;
    slider.setOnMouseEnter ([&] { events.add ("enter"); });
    slider.setOnMouseExit ([&] { events.add ("exit"); });
    slider.setOnDoubleClick ([&] { events.add ("double"); });

    mouse.over = &slider;
    slider.mouseEnter (mouseAt (slider, 40.0f, 40.0f));
    slider.mouseDown (mouseAt (slider, 40.0f, 40.0f, leftButton));
    mouse.buttonDown = true;
    mouse.over = nullptr;
    slider.mouseExit (mouseAt (slider, 40.0f, 140.0f, leftButton));
    mouse.buttonDown = false;
    slider.mouseUp (mouseAt (slider, 40.0f, 140.0f, leftButton));
    slider.mouseDoubleClick (mouseAt (slider, 40.0f, 40.0f, leftButton));

    // The expected list holds two enters before the exit, and the exit comes only after the
    // release.
    EXPECT_EQ (events.joinIntoString (" "), "enter enter exit double");
    // A return value of -6 is set, yet the double-click goes only to the owner's callback.
    EXPECT_NEAR (slider.getValue(), 3.0, 1e-9);   // no return to the default on double click
}
} // namespace kesui
