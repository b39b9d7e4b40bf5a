/*
 * Tests the hover read-out and typed value entry that HoverOverlayManager drives through its
 * ValueOverlay. The fixture places a 40 x 40 knob in a 400 x 300 host with a neighbour to its
 * right. It registers "GAIN", bound to the knob, and "PAD", with no target, both reading the
 * fixture's value and logging into applied. FakeMouse controls the button state and the hovered
 * component that show, hide and refresh consult. Entry starts with onDoubleClick or
 * onDoubleClickAt, which call the supplied begin and end callbacks, and it closes by applying the
 * converted text, by cancelling, or when its manager is destroyed.
 */
#include "WidgetTestSupport.h"

#include "ui/toolkit/HoverOverlayManager.h"

#include <gtest/gtest.h>

#include <limits>

namespace kesui
{
using namespace widgettest;

namespace
{
// Every placement in these tests follows from the bounds set here: an overlay beside an area sits
// 8 px past its right edge, vertically centred, 96 x 22. For the knob (100, 100, 40, 40) that
// gives x 140 + 8 = 148 and y 120 - 11 = 109.
struct ValueOverlayTest : public ::testing::Test
{
    ValueOverlayTest()
    {
        host.setSize (400, 300);
        host.addAndMakeVisible (knob);
        host.addAndMakeVisible (neighbour);
        knob.setBounds (100, 100, 40, 40);
        neighbour.setBounds (140, 100, 100, 40);

        ControlOverlayBinding binding;
        binding.target = &knob;
        binding.textColour = juce::Colours::orange;
        // Captures this, so tests change the shown value by assigning value.
        binding.getValue = [this] { return value; };
        // Records values instead of storing them, so tests can check how many times a value was
        // applied and what it was.
        binding.setValue = [this] (float v) { applied.push_back (v); };
        // 0.5 becomes "50.0 %", the text the hover and entry tests expect.
        binding.valueToText = [] (float v) { return juce::String (v * 100.0f, 1) + " %"; };
        // "35" becomes 0.35. The value is not clamped here; ReturnOnAnEditAppliesTheClampedValue
        // shows that clamping happens in the manager.
        binding.textToValue = [] (const juce::String& text) { return text.getFloatValue() / 100.0f; };
        manager.registerControl ("GAIN", binding);

        // A control the matrix panel asks about with rectangles of its own.
        binding.target = nullptr;
        // GAIN still uses the knob afterwards, so registration keeps the binding as it was when
        // passed and this later change does not reach it.
        manager.registerControl ("PAD", binding);
    }

    ValueOverlay& overlay() { return manager.getOverlay(); }
    // Returns nullptr whenever no entry is open, which expectEntryClosed relies on.
    juce::TextEditor* field() { return overlay().label.getCurrentTextEditor(); }

    // Counts begin and end calls so each test can check that exactly one of each happened.
    void openEntry()
    {
        manager.onDoubleClick ("GAIN", [this] { ++begins; }, [this] { ++ends; });
    }

    // Sets the text without notifying, then sends the key straight to the editor. Posted messages
    // are run so anything the key press posts has finished before the caller checks.
    void answer (const juce::String& typed, const juce::KeyPress& key)
    {
        ASSERT_NE (field(), nullptr);
        field()->setText (typed, false);
        field()->keyPressed (key);
        runPostedMessages();
    }

    // The state after any ending: one begin, one end, nothing editing or visible, no field, no
    // current id and no anchor.
    void expectEntryClosed()
    {
        EXPECT_EQ (begins, 1);
        EXPECT_EQ (ends, 1);
        EXPECT_FALSE (manager.isEditing());
        EXPECT_FALSE (overlay().isEditing());
        EXPECT_FALSE (overlay().isVisible());
        EXPECT_EQ (field(), nullptr);
        EXPECT_TRUE (manager.getCurrentId().isEmpty());
        EXPECT_FALSE (manager.isAnchored());
    }

    FakeMouse mouse;
    juce::Component host, knob, neighbour;
    // Declared after host, so the manager is built with a live host and destroyed before it.
    HoverOverlayManager manager { host };
    float value = 0.5f;
    std::vector<float> applied;
    int begins = 0, ends = 0;
};
} // namespace

// The overlay goes to the right of the area when it fits, otherwise to the left, and is then
// clamped into the host. For an area at x = 360: 400 + 8 + 96 overflows the host, so x = 360 - 8 -
// 96 = 256. At the bottom, the centre 295 - 11 = 284 is moved up to 300 - 22 = 278. The overlay is
// also brought to the front of the host's children.
TEST_F (ValueOverlayTest, SitsBesideTheAreaInsideTheHost)
{
    const struct
    {
        const char* name;
        juce::Rectangle<int> area;
        juce::Rectangle<int> expected;
    } cases[] = {
        { "8 px to the right, centred", { 100, 100, 40, 40 }, { 148, 109, 96, 22 } },
        { "at the right edge, 8 px to the left", { 360, 100, 40, 40 }, { 256, 109, 96, 22 } },
        { "too wide for either side: clamped to x = 0", { 0, 50, 350, 20 }, { 0, 49, 96, 22 } },
        { "clamped to the top", { 100, 0, 40, 10 }, { 148, 0, 96, 22 } },
        { "clamped to the bottom", { 100, 290, 40, 10 }, { 148, 278, 96, 22 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        manager.showAt ("PAD", c.area);
        EXPECT_EQ (overlay().getBounds(), c.expected);
        EXPECT_EQ (overlay().label.getBounds(), juce::Rectangle<int> (6, 2, 84, 18));
        EXPECT_TRUE (overlay().isVisible());
        EXPECT_EQ (host.getChildren().getLast(), &overlay());
    }
}

// The width is the text width or minWidth, whichever is larger, capped at the host width but never
// below 24 px. A minWidth of 0 or below changes nothing. Thirty digits must widen the overlay past
// 100 px.
TEST_F (ValueOverlayTest, WidthFollowsTheTextAndTheMinimum)
{
    overlay().label.setText ("1", juce::dontSendNotification);

    const struct { int minWidth, hostWidth, expected; } cases[] = {
        { 0, 400, 34 },      // any text narrower than 25 px
        { -50, 400, 34 },
        { 60, 400, 60 },
        { 0, 30, 30 },       // never wider than the host
        { 0, 10, 24 },       // ... unless the host is narrower than 24 px
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.minWidth) + " in " + juce::String (c.hostWidth));
        host.setSize (c.hostWidth, 300);
        overlay().fitToText ({ 0, 0, 10, 10 }, c.minWidth);
        EXPECT_EQ (overlay().getWidth(), c.expected);
    }

    const auto wide = juce::String::repeatedString ("8", 30);
    overlay().label.setText (wide, juce::dontSendNotification);
    host.setSize (400, 300);
    overlay().fitToText ({ 0, 0, 10, 10 }, 0);
    EXPECT_GT (overlay().getWidth(), 100);
}

// yOffset moves the overlay down: 109 + 10 = 119. The binding's text colour goes onto the label.
// hide({}) hides whatever is shown, and neither an unknown id nor a binding without a target shows
// anything.
TEST_F (ValueOverlayTest, HoverShowsTheValueBesideTheTargetMovedByItsOffset)
{
    manager.findEntry ("GAIN")->yOffset = 10;
    manager.show ("GAIN");

    EXPECT_EQ (overlay().getBounds(), juce::Rectangle<int> (148, 119, 96, 22));
    EXPECT_EQ (overlay().label.getText(), "50.0 %");
    EXPECT_EQ (overlay().label.findColour (juce::Label::textColourId), juce::Colours::orange);
    EXPECT_EQ (manager.getCurrentId(), "GAIN");

    // Unknown ids and bindings without a target show nothing.
    manager.hide ({});
    manager.show ("NOPE");
    manager.show ("PAD");
    EXPECT_FALSE (overlay().isVisible());
    EXPECT_TRUE (manager.getCurrentId().isEmpty());
}

// hideIfNoButton does nothing while the button is held, and hide calls for an id other than the
// shown one are ignored.
TEST_F (ValueOverlayTest, HidingRespectsTheShownIdAndAHeldButton)
{
    manager.show ("GAIN");

    mouse.buttonDown = true;
    manager.hideIfNoButton ("GAIN");
    EXPECT_TRUE (overlay().isVisible());

    mouse.buttonDown = false;
    manager.hideIfNoButton ("PAD");
    manager.hide ("PAD");
    EXPECT_TRUE (overlay().isVisible());

    manager.hideIfNoButton ("GAIN");
    EXPECT_FALSE (overlay().isVisible());
    EXPECT_TRUE (manager.getCurrentId().isEmpty());

    manager.show ("GAIN");
    manager.hide ({});
    EXPECT_FALSE (overlay().isVisible());
    EXPECT_FALSE (manager.isAnchored());
}

// During a drag, refresh updates only the text and keeps the bounds. Once the button is up,
// refresh moves the overlay to the knob's new place, 240 + 8 = 248 and 220 - 11 = 209. It hides
// the overlay once the mouse is over another component.
TEST_F (ValueOverlayTest, RefreshKeepsADragsPlaceAndFollowsAHover)
{
    mouse.over = &knob;
    manager.show ("GAIN");
    const auto shownAt = overlay().getBounds();

    // While the button is held the read-out stays where the drag began, whatever the control does.
    mouse.buttonDown = true;
    value = 0.75f;
    knob.setBounds (200, 200, 40, 40);
    manager.refresh ("GAIN");
    EXPECT_EQ (overlay().label.getText(), "75.0 %");
    EXPECT_EQ (overlay().getBounds(), shownAt);

    // Hovering, it follows the control, as wide as hovering always shows it.
    mouse.buttonDown = false;
    manager.refresh ("GAIN");
    EXPECT_EQ (overlay().getPosition(), juce::Point<int> (248, 209));
    EXPECT_EQ (overlay().getWidth(), 96);

    manager.refresh ("PAD");   // not the shown id
    EXPECT_TRUE (overlay().isVisible());

    mouse.over = &neighbour;
    manager.refresh ("GAIN");
    EXPECT_FALSE (overlay().isVisible());
    EXPECT_TRUE (manager.getCurrentId().isEmpty());
}

// With no target, refresh keeps the anchor rectangle from showAt: x 30 + 8 = 38, y 20 - 11 = 9.
TEST_F (ValueOverlayTest, RefreshWithoutATargetStaysAtItsAnchor)
{
    manager.showAt ("PAD", { 10, 10, 20, 20 });
    value = 0.25f;
    manager.refresh ("PAD");
    EXPECT_EQ (overlay().label.getText(), "25.0 %");
    EXPECT_EQ (overlay().getBounds(), juce::Rectangle<int> (38, 9, 96, 22));
}

// The point (160, 115) lies inside the displayed overlay, yet hit-testing must find the neighbour
// there. Once entry opens, the same point must land on the overlay or its children.
TEST_F (ValueOverlayTest, DisplayingOverlayLetsClicksThroughAndEditingTakesThem)
{
    host.setVisible (true);
    manager.show ("GAIN");
    EXPECT_EQ (host.getComponentAt (juce::Point<int> (160, 115)), &neighbour);

    openEntry();
    EXPECT_TRUE (overlay().isParentOf (host.getComponentAt (juce::Point<int> (160, 115)))
                 || host.getComponentAt (juce::Point<int> (160, 115)) == &overlay());
}

// Opening entry shows the current value in a bold field beside the target. While it is open,
// showAt, hide, hideIfNoButton and refresh must leave it where it is and keep it open.
TEST_F (ValueOverlayTest, OpenEntryShowsTheValueAndIgnoresHovering)
{
    value = 0.2f;
    openEntry();

    EXPECT_EQ (begins, 1);
    EXPECT_TRUE (manager.isEditing());
    ASSERT_NE (field(), nullptr);
    EXPECT_EQ (field()->getText(), "20.0 %");
    EXPECT_TRUE (field()->getFont().isBold());
    EXPECT_EQ (overlay().getPosition(), juce::Point<int> (148, 109));   // beside the target, no offset

    manager.showAt ("PAD", { 300, 200, 10, 10 });
    manager.hide ({});
    manager.hideIfNoButton ("GAIN");
    manager.refresh ("GAIN");
    EXPECT_TRUE (overlay().isVisible());
    EXPECT_EQ (overlay().getPosition(), juce::Point<int> (148, 109));
    EXPECT_NE (field(), nullptr);
}

// The field drops characters it does not accept, here "?", "!" and "x", and stops at 64
// characters.
TEST_F (ValueOverlayTest, FieldAcceptsOnlyValueCharactersUpToSixtyFour)
{
    openEntry();
    ASSERT_NE (field(), nullptr);

    field()->setText ({}, false);
    field()->insertTextAtCaret ("-12.5 kHz?! 3/4 dB ms %x");
    EXPECT_EQ (field()->getText(), "-12.5 kHz 3/4 dB ms %");

    field()->setText ({}, false);
    field()->insertTextAtCaret (juce::String::repeatedString ("1", 100));
    EXPECT_EQ (field()->getText().length(), 64);
}

// Return after a change applies the converted value once, clamped into 0 to 1: "170" gives 1.7,
// applied as 1.0, and "-20" gives -0.2, applied as 0.
TEST_F (ValueOverlayTest, ReturnOnAnEditAppliesTheClampedValue)
{
    const struct { const char* typed; float expected; } entries[] = {
        { "170", 1.0f }, { "-20", 0.0f }, { "35", 0.35f },
    };

    for (const auto& entry : entries)
    {
        SCOPED_TRACE (entry.typed);
        begins = ends = 0;
        applied.clear();

        openEntry();
        answer (entry.typed, juce::KeyPress (juce::KeyPress::returnKey));

        ASSERT_EQ (applied.size(), 1u);
        EXPECT_FLOAT_EQ (applied[0], entry.expected);
        expectEntryClosed();
    }
}

// Return on unchanged text, Escape, a click outside, a click on the frame and cancelEntry must
// each close the entry with one end call and nothing applied. The frame click at (2, 2) is left of
// the label, which starts at x = 6.
TEST_F (ValueOverlayTest, EveryOtherEndingCancelsWithOneGestureEnd)
{
    const struct
    {
        const char* name;
        std::function<void (ValueOverlayTest&)> end;
    } endings[] = {
        { "Return on the unchanged text", [] (ValueOverlayTest& f) { f.answer ("50.0 %", juce::KeyPress (juce::KeyPress::returnKey)); } },
        { "Escape after typing", [] (ValueOverlayTest& f) { f.answer ("75", juce::KeyPress (juce::KeyPress::escapeKey)); } },
        { "a click elsewhere", [] (ValueOverlayTest& f) { f.field()->setText ("75", false); static_cast<juce::Component&> (f.overlay().label).inputAttemptWhenModal(); } },
        { "a click on the overlay's frame", [] (ValueOverlayTest& f) { f.field()->setText ("75", false); f.overlay().mouseDown (mouseAt (f.overlay(), 2.0f, 2.0f, leftButton)); } },
        { "the owner cancelling it", [] (ValueOverlayTest& f) { f.field()->setText ("75", false); f.manager.cancelEntry(); } },
    };

    for (const auto& ending : endings)
    {
        SCOPED_TRACE (ending.name);
        begins = ends = 0;

        openEntry();
        ASSERT_NE (field(), nullptr);
        ending.end (*this);

        EXPECT_TRUE (applied.empty());
        expectEntryClosed();
    }
}

// A second entry ends the first without applying its typed text, then opens beside the new
// rectangle: 320 + 8 = 328 and 210 - 11 = 199. The inner scope shows that destroying a manager
// with an open entry calls end once and applies nothing.
TEST_F (ValueOverlayTest, ASecondEntryOrTheManagersEndCancelsTheOneOpen)
{
    openEntry();
    field()->setText ("75", false);
    manager.onDoubleClickAt ("PAD", { 300, 200, 20, 20 }, [this] { ++begins; }, [this] { ++ends; });
    EXPECT_EQ (begins, 2);
    EXPECT_EQ (ends, 1) << "the first entry has ended";
    EXPECT_TRUE (applied.empty());
    EXPECT_TRUE (manager.isEditing());
    EXPECT_EQ (overlay().getPosition(), juce::Point<int> (328, 199)) << "beside the second control";

    // A manager that goes with an entry open ends it, as the window closing does.
    int ownBegins = 0, ownEnds = 0;
    {
        juce::Component otherHost;
        otherHost.setSize (400, 300);
        HoverOverlayManager other { otherHost };
        // Copies PAD's binding, lambdas included, so the other manager's entry would write into
        // this fixture's applied.
        other.registerControl ("PAD", *manager.findEntry ("PAD"));
        other.onDoubleClickAt ("PAD", { 300, 200, 20, 20 }, [&] { ++ownBegins; }, [&] { ++ownEnds; });
        ASSERT_TRUE (other.isEditing());
        other.getOverlay().label.getCurrentTextEditor()->setText ("75", false);
    }
    EXPECT_EQ (ownBegins, 1);
    EXPECT_EQ (ownEnds, 1);
    EXPECT_TRUE (applied.empty());
}

// onDoubleClick needs a binding with a target, and unknown ids open nothing. onDoubleClickAt needs
// only the binding. "10" is applied as 0.1.
TEST_F (ValueOverlayTest, EntryAtARectangleNeedsOnlyTheBinding)
{
    manager.onDoubleClick ("PAD", [this] { ++begins; }, [this] { ++ends; });   // no target: dropped
    manager.onDoubleClick ("NOPE", [this] { ++begins; }, [this] { ++ends; });
    manager.onDoubleClickAt ("NOPE", { 0, 0, 10, 10 }, [this] { ++begins; }, [this] { ++ends; });
    EXPECT_EQ (begins, 0);
    EXPECT_FALSE (manager.isEditing());

    manager.onDoubleClickAt ("PAD", { 300, 200, 20, 20 }, [this] { ++begins; }, [this] { ++ends; });
    EXPECT_TRUE (manager.isEditing());
    EXPECT_EQ (overlay().getPosition(), juce::Point<int> (328, 199));

    answer ("10", juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (applied, std::vector<float> { 0.1f });
    expectEntryClosed();
}

TEST_F (ValueOverlayTest, UnconvertibleTextLeavesTheValueAlone)
{
    // A NaN from the conversion must be skipped without applying anything, while the entry still
    // closes normally.
    manager.findEntry ("GAIN")->textToValue = [] (const juce::String&) { return std::numeric_limits<float>::quiet_NaN(); };

    openEntry();
    answer ("12", juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (applied.empty());
    expectEntryClosed();
}

// Registering an id again replaces every field. The default-constructed binding has no target and
// takes the default text colour in place of orange, so nothing carries over from the earlier
// registration.
TEST_F (ValueOverlayTest, RegisteringAgainReplacesTheWholeBinding)
{
    ControlOverlayBinding replacement;
    replacement.minWidth = 150;
    manager.registerControl ("GAIN", replacement);

    const auto* entry = manager.findEntry ("GAIN");
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->target.getComponent(), nullptr);
    EXPECT_EQ (entry->minWidth, 150);
    EXPECT_EQ (entry->textColour, juce::Colour (0xff00ffffu));
    EXPECT_EQ (manager.findEntry ("NOPE"), nullptr);
}
} // namespace kesui
