/*
 * Tests the knob laws that turn decibels into knob positions and snap values to steps, and three
 * small widgets: a knob with a change LED, a hover read-out and typed entry; an LED dot; and an
 * image pad whose face follows its toggle state and flags. The knob fixture holds one gain-mode
 * and one pitch-mode knob of 30 x 30, records the gain knob's notified values and clicks, and
 * drives both with direct mouse and key calls. Its type helper opens the editor, sets the text,
 * sends one key and then runs posted messages before the test looks at the result.
 */
#include "WidgetTestSupport.h"

#include "ui/toolkit/ImagePad.h"
#include "ui/toolkit/KnobLaws.h"
#include "ui/toolkit/LedDot.h"
#include "ui/toolkit/SmallKnob.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kesui
{
using namespace widgettest;

namespace
{
// Mode numbers passed to the knob constructor, also used by the drag table to pick a knob.
constexpr int gain = 0;
constexpr int pitch = 1;

struct KnobFixture : public ::testing::Test
{
    KnobFixture()
    {
        gainKnob.setSize (30, 30);
        pitchKnob.setSize (30, 30);
        // Only pitch gets a range here. The clamping cases show gain running from -100 to 12 dB.
        pitchKnob.setRange (-24.0, 24.0);
        gainKnob.onValueChange = [this] (double v) { notified.push_back (v); };
        gainKnob.onClick = [this] { ++clicks; };
    }

    /** A press at the centre and one drag event dy pixels lower (negative is upwards). */
    static void drag (kesui::SmallKnob& knob, float dy, juce::ModifierKeys mods = leftButton)
    {
        knob.mouseDown (mouseAt (knob, 15.0f, 15.0f, mods));
        knob.mouseDrag (mouseAt (knob, 15.0f, 15.0f + dy, mods));
        knob.mouseUp (mouseAt (knob, 15.0f, 15.0f + dy, mods));
    }

    void type (const juce::String& text, const juce::KeyPress& key)
    {
        gainKnob.showEditor();
        auto* editor = gainKnob.getEditor();
        ASSERT_NE (editor, nullptr);
        editor->setText (text, false);
        editor->keyPressed (key);
        // Runs posted messages so that anything the key press posted has run before the test reads
        // the editor and the value.
        runPostedMessages();
    }

    kesui::SmallKnob gainKnob { gain, "G" };
    kesui::SmallKnob pitchKnob { pitch, "P" };
    std::vector<double> notified;
    int clicks = 0;
};
} // namespace

TEST (KnobLaws, PositionLawAndItsInverseAtTablePoints)
{
    // Below 0 dB the position is 0.5 * ((dB + 100) / 100)^1.8, so -50 dB gives 0.5 * 0.5^1.8.
    // Above 0 dB it is 0.5 + 0.5 * (dB / 12)^0.8, so +3 dB gives 0.5 + 0.5 * 0.25^0.8. Inputs past
    // -100 or 12 clamp to 0 or 1.
    const struct { double dB, position; } table[] = {
        { -200.0, 0.0 }, { -100.0, 0.0 }, { -50.0, 0.5 * std::pow (0.5, 1.8) }, { -6.0, 0.5 * std::pow (0.94, 1.8) },
        { 0.0, 0.5 }, { 3.0, 0.5 + 0.5 * std::pow (0.25, 0.8) }, { 12.0, 1.0 }, { 40.0, 1.0 },
    };

    for (const auto& row : table)
    {
        SCOPED_TRACE (row.dB);
        EXPECT_NEAR (knobAngleForDb (row.dB), row.position, 1e-12);

        // Only in-range rows can round-trip, because clamped inputs come back as the ends.
        if (row.dB >= -100.0 && row.dB <= 12.0)
        {
            EXPECT_NEAR (knobDbForAngle (row.position), row.dB, 1e-9);
        }
    }

    // NaN maps to position 0, and positions outside 0 to 1 map to the end values.
    EXPECT_EQ (knobAngleForDb (std::nan ("")), 0.0);
    EXPECT_EQ (knobDbForAngle (-1.0), -100.0);
    EXPECT_EQ (knobDbForAngle (2.0), 12.0);
}

TEST (KnobLaws, SnappingRoundsHalvesAwayFromZero)
{
    EXPECT_EQ (kesui::snapToStep (2.5, 1.0), 3.0);
    EXPECT_EQ (kesui::snapToStep (-2.5, 1.0), -3.0);
    EXPECT_EQ (kesui::snapToStep (0.25, 0.5), 0.5);
    EXPECT_EQ (kesui::snapToStep (-0.25, 0.5), -0.5);
    // -0.24 is 0.48 steps and rounds to 0, while exactly half a step goes away from zero in either
    // sign.
    EXPECT_EQ (kesui::snapToStep (-0.24, 0.5), 0.0);
}

TEST_F (KnobFixture, PitchLawIsLinearOverItsFixedSpan)
{
    EXPECT_DOUBLE_EQ (pitchKnob.valueToPosition (-24.0), 0.0);
    // Linear over -24 to 24: 12 gives (12 + 24) / 48 = 0.75, and 99 clamps to 1.
    EXPECT_DOUBLE_EQ (pitchKnob.valueToPosition (12.0), 0.75);
    EXPECT_DOUBLE_EQ (pitchKnob.valueToPosition (99.0), 1.0);
    EXPECT_DOUBLE_EQ (pitchKnob.positionToValue (0.25), -12.0);

    // The laws keep their span whatever range the owner sets.
    pitchKnob.setRange (-12.0, 12.0);
    // Had the law followed the new range, 12 would give 1.0.
    EXPECT_DOUBLE_EQ (pitchKnob.valueToPosition (12.0), 0.75);
}

TEST_F (KnobFixture, DragsMapToSnappedValues)
{
    const struct
    {
        int mode;
        double start;
        float dy;
        bool ctrl;
        // Unmodified, the whole travel is 240 px for both knobs. With Ctrl it is 480 px for gain,
        // and pitch moves 0.1 semitone per pixel. For pitch, 24 px up from 0 is position 0.6, and
        // 0.6 * 48 - 24 = 4.8 snaps to 5.
        double expected;
    } drags[] = {
        { gain, 0.0, -120.0f, false, 12.0 },     // half the 240 px sweep from the middle reaches the top
        { gain, -100.0, -120.0f, false, 0.0 },
        { gain, 0.0, -1000.0f, false, 12.0 },    // clamped at the end of the travel
        { gain, 0.0, 1000.0f, false, -100.0 },
        { gain, 0.0, 48.0f, false, -24.5 },      // position 0.3: -24.70 dB in 0.5 dB steps
        { gain, 0.0, -24.0f, true, 0.7 },        // Ctrl: 480 px; position 0.55 is 0.675 dB in 0.1 dB steps
        { pitch, 0.0, -24.0f, false, 5.0 },      // position 0.6 is 4.8 semitones in whole steps
        { pitch, 0.0, -7.0f, true, 0.7 },        // Ctrl: 0.1 semitone per pixel
        { pitch, 0.0, 1.0f, true, -0.1 },
        { pitch, 3.0, 0.0f, false, 3.0 },        // a drag that returns to its start
    };

    for (const auto& d : drags)
    {
        SCOPED_TRACE (juce::String (d.mode) + " from " + juce::String (d.start) + " by " + juce::String (d.dy)
                      + (d.ctrl ? " with Ctrl" : ""));
        auto& knob = d.mode == gain ? gainKnob : pitchKnob;
        knob.setValue (d.start, false);
        drag (knob, d.dy, d.ctrl ? ctrlLeftButton : leftButton);
        EXPECT_NEAR (knob.getValue(), d.expected, 1e-9);
    }
}

TEST_F (KnobFixture, ClickWithoutMovingCallsOnClickAndKeepsTheValue)
{
    gainKnob.setValue (-6.0, false);

    gainKnob.mouseDown (mouseAt (gainKnob, 15.0f, 15.0f, leftButton));
    gainKnob.mouseUp (mouseAt (gainKnob, 15.0f, 15.0f, leftButton));
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (gainKnob.getValue(), -6.0);
    // A press and release with no drag event between them is a click: the value stays and nothing
    // is notified.
    EXPECT_TRUE (notified.empty());

    // Any drag event counts as moving, even one that ends where it began.
    drag (gainKnob, 0.0f);
    // The zero-distance drag still sends a mouseDrag, so no second click.
    EXPECT_EQ (clicks, 1);
}

TEST_F (KnobFixture, SetValueClampsNotifiesOnlyRealChangesAndLightsTheLed)
{
    // The default is both what the LED compares against and what a NaN becomes.
    gainKnob.defaultValue = -3.0;

    gainKnob.setValue (50.0, true);
    EXPECT_EQ (gainKnob.getValue(), 12.0);
    // The value is already 12, so nothing is notified.
    gainKnob.setValue (12.0, true);                // the current value: nothing happens
    gainKnob.setValue (-500.0, false);
    EXPECT_EQ (gainKnob.getValue(), -100.0);
    // Only the first call both changed the value and asked to notify.
    EXPECT_EQ (notified, std::vector<double> { 12.0 });
    // The LED is lit because -100 differs from the default of -3.
    EXPECT_TRUE (gainKnob.changedLed.isOn());

    gainKnob.setValue (-3.0, true);
    EXPECT_FALSE (gainKnob.changedLed.isOn());
    // Even 2e-6 away from the default lights the LED.
    gainKnob.setValue (-3.0 + 2e-6, false);
    EXPECT_TRUE (gainKnob.changedLed.isOn());

    // A value that is no number counts as the default.
    gainKnob.setValue (std::nan (""), false);
    EXPECT_EQ (gainKnob.getValue(), -3.0);
}

TEST_F (KnobFixture, ReadOutShowsOneDecimalForGainAndTwoForPitch)
{
    gainKnob.setValue (-3.5, false);
    pitchKnob.setValue (0.25, false);
    EXPECT_EQ (gainKnob.getValueLabel().getText(), "-3.5");
    EXPECT_EQ (pitchKnob.getValueLabel().getText(), "0.25");

    pitchKnob.setValue (-0.001, false);
    // A value that rounds to zero reads without a minus sign.
    EXPECT_EQ (pitchKnob.getValueLabel().getText(), "0.00");
}

TEST_F (KnobFixture, HoverShowsTheReadOutAndFollowsOutsideChanges)
{
    EXPECT_TRUE (gainKnob.getValueLabel().isVisible());

    gainKnob.mouseExit (mouseAt (gainKnob, 40.0f, 40.0f));
    EXPECT_FALSE (gainKnob.getValueLabel().isVisible());

    gainKnob.mouseEnter (mouseAt (gainKnob, 15.0f, 15.0f));
    EXPECT_TRUE (gainKnob.getValueLabel().isVisible());
    // The timer runs only while the pointer is over the knob.
    EXPECT_TRUE (gainKnob.isTimerRunning());

    gainKnob.mouseExit (mouseAt (gainKnob, 40.0f, 40.0f));
    EXPECT_FALSE (gainKnob.isTimerRunning());
}

TEST_F (KnobFixture, TypedEntryCommitsAcceptedTextAndRefusesTheRest)
{
    const struct
    {
        const char* typed;
        double expected;
    } entries[] = {
        { "  5  ", 5.0 },
        { "5dB", -7.0 },       // refused: the value stays
        { "", 0.0 },
        { "-3.25", -3.25 },    // typed values are not snapped to the drag steps
        { "+4", 4.0 },
        { "99", 12.0 },        // clamped to the range
        { "1e3", -7.0 },
    };

    for (const auto& entry : entries)
    {
        SCOPED_TRACE (entry.typed);
        gainKnob.setValue (-7.0, false);
        type (entry.typed, juce::KeyPress (juce::KeyPress::returnKey));
        // The editor closes after Return whether the text was accepted or refused.
        EXPECT_EQ (gainKnob.getEditor(), nullptr);
        EXPECT_DOUBLE_EQ (gainKnob.getValue(), entry.expected);
    }
}

TEST_F (KnobFixture, EscapeClosesTypedEntryWithoutChangingTheValue)
{
    gainKnob.setValue (-7.0, false);
    notified.clear();

    gainKnob.mouseDoubleClick (mouseAt (gainKnob, 15.0f, 15.0f));
    ASSERT_NE (gainKnob.getEditor(), nullptr);
    EXPECT_EQ (gainKnob.getEditor()->getText(), "-7.0");
    // The editor is inset 2 px from each edge of the 30 x 30 knob.
    EXPECT_EQ (gainKnob.getEditor()->getBounds(), juce::Rectangle<int> (2, 2, 26, 26));

    auto* first = gainKnob.getEditor();
    gainKnob.showEditor();                  // already open: the same editor stays
    EXPECT_EQ (gainKnob.getEditor(), first);

    type ("3", juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (gainKnob.getEditor(), nullptr);
    EXPECT_EQ (gainKnob.getValue(), -7.0);
    // Escape reports no change.
    EXPECT_TRUE (notified.empty());

    // An empty entry commits 0, clamped into a range that excludes it.
    gainKnob.setRange (1.0, 5.0);
    gainKnob.setValue (3.0, false);
    type ("", juce::KeyPress (juce::KeyPress::returnKey));
    // 0 lies below the range, so it is clamped to 1.
    EXPECT_EQ (gainKnob.getValue(), 1.0);
}

TEST_F (KnobFixture, LayoutPutsTheLedAndReadOutInPlace)
{
    gainKnob.setSize (40, 24);
    EXPECT_EQ (gainKnob.changedLed.getBounds(), juce::Rectangle<int> (4, 4, 8, 8));
    // The read-out is as wide as the knob and 16 px tall, starting 6 px above the knob's top.
    EXPECT_EQ (gainKnob.getValueLabel().getBounds(), juce::Rectangle<int> (0, -6, 40, 16));

    gainKnob.setSize (7, 9);
    EXPECT_EQ (gainKnob.changedLed.getPosition(), juce::Point<int> (5, 4));
}

TEST_F (KnobFixture, PointerShowsThePosition)
{
    // Body green, pointer near-white: at 0 dB the pointer stands straight up, at -100 dB it points
    // down to the left, at +12 dB down to the right.
    const auto isPointer = [] (juce::Colour c) { return c.getRed() > 200 && c.getBlue() > 200; };

    gainKnob.setSize (40, 40);
    gainKnob.changedLed.setVisible (false);
    gainKnob.mouseExit (mouseAt (gainKnob, 50.0f, 50.0f));   // hides the read-out above the pointer
    gainKnob.setValue (0.0, false);
    auto image = paintOf (gainKnob);
    // At 0 dB a pointer pixel sits above the centre at (20, 8) and none below it at (20, 31).
    EXPECT_TRUE (isPointer (image.getPixelAt (20, 8)));
    EXPECT_FALSE (isPointer (image.getPixelAt (20, 31)));

    gainKnob.setValue (-100.0, false);
    image = paintOf (gainKnob);
    EXPECT_TRUE (isPointer (image.getPixelAt (13, 31)));
    EXPECT_FALSE (isPointer (image.getPixelAt (27, 31)));

    gainKnob.setValue (12.0, false);
    image = paintOf (gainKnob);
    EXPECT_TRUE (isPointer (image.getPixelAt (26, 31)));
    EXPECT_FALSE (isPointer (image.getPixelAt (13, 31)));
}

//==============================================================================
TEST (LedDot, PaintsItsOnOrOffColour)
{
    kesui::LedDot led;
    led.setSize (10, 10);
    // The centre pixel must equal the off colour exactly, alpha included.
    EXPECT_EQ (paintOf (led).getPixelAt (5, 5), juce::Colour (0xcc696969u));

    led.setOn (true);
    EXPECT_EQ (paintOf (led).getPixelAt (5, 5), juce::Colour (0xff32cd32u));
}

//==============================================================================
TEST (ImagePad, FaceFollowsToggleStateAndFlagsInOrder)
{
    const auto solid = [] (juce::Colour c)
    {
        juce::Image image (juce::Image::ARGB, 4, 4, true);
        image.clear (image.getBounds(), c);
        return image;
    };
    const juce::Image off = solid (juce::Colours::grey), on = solid (juce::Colours::cyan),
                      a1 = solid (juce::Colours::red), a2 = solid (juce::Colours::green), a3 = solid (juce::Colours::blue);
    const juce::Image invalid;

    kesui::ImagePad pad;
    pad.imageOff = &off;
    pad.imageOn = &on;
    pad.imageAlt1 = &a1;
    pad.imageAlt2 = &a2;
    pad.imageAlt3 = &a3;

    const struct
    {
        bool toggled, alt1, alt2, alt3, plainOn;
        // Untoggled always shows off whatever the flags. Toggled, the order is alt3, then plainOn,
        // then alt2, then alt1, then on.
        const juce::Image* expected;
    } cases[] = {
        { false, true, true, true, true, &off },
        { true, false, false, false, false, &on },
        { true, true, false, false, false, &a1 },
        { true, true, true, false, false, &a2 },
        { true, true, true, false, true, &on },    // plainOn wins over alt2 and alt1
        { true, true, true, true, true, &a3 },     // alt3 wins over plainOn
    };

    for (const auto& c : cases)
    {
        pad.setToggleState (c.toggled, juce::dontSendNotification);
        pad.alt1 = c.alt1;
        pad.alt2 = c.alt2;
        pad.alt3 = c.alt3;
        pad.plainOn = c.plainOn;
        pad.updateImages();
        EXPECT_EQ (pad.getNormalImage(), *c.expected);
        // The down image always matches the normal one.
        EXPECT_EQ (pad.getDownImage(), *c.expected);
    }

    // A flag whose image is missing falls through to the next rule.
    pad.imageAlt3 = &invalid;
    pad.plainOn = false;
    pad.updateImages();
    // plainOn is now false, so the invalid alt3 image falls through to alt2.
    EXPECT_EQ (pad.getNormalImage(), a2);

    // Without its off or on image, or with one that failed to load, the pad keeps its face.
    for (const auto& [missingOff, missingOn] : { std::pair { &invalid, &on }, std::pair { &off, &invalid },
                                                 std::pair<const juce::Image*, const juce::Image*> { &off, nullptr } })
    {
        pad.imageOff = missingOff;
        pad.imageOn = missingOn;
        // The toggle state is flipped each time, yet with either base image missing or invalid the
        // face stays at a2.
        pad.setToggleState (! pad.getToggleState(), juce::dontSendNotification);
        pad.updateImages();
        EXPECT_EQ (pad.getNormalImage(), a2);
    }

    // Clicking does not toggle: only the owner does.
    EXPECT_FALSE (pad.getClickingTogglesState());
}

TEST (ImagePad, FaceFillsThePadAtAnySize)
{
    // A small face with a marked corner: drawn unscaled it would cover only the pad's middle.
    juce::Image face (juce::Image::ARGB, 4, 4, true);
    face.clear (face.getBounds(), juce::Colours::cyan);
    face.setPixelAt (0, 0, juce::Colours::red);

    kesui::ImagePad pad;
    pad.imageOff = &face;
    pad.imageOn = &face;
    pad.updateImages();

    for (const int size : { 20, 39, 98 })
    {
        pad.setSize (size, size);
        const auto painted = paintOf (pad);
        EXPECT_EQ (painted.getPixelAt (0, 0).getRed(), 255) << size;
        // The red corner reaches pixel (0, 0) and the opposite corner is nearly opaque, so the 4
        // px face is stretched over the whole pad at each size, odd sizes included.
        EXPECT_GT (painted.getPixelAt (size - 1, size - 1).getAlpha(), 0xf0) << size;
    }
}
} // namespace kesui
