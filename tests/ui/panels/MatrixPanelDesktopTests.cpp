// Mouse paths that depend on what the framework makes of real input: click counts, held buttons,
// modifier keys that change between press and release. The dock goes on the desktop (a display is
// needed; the test script starts Xvfb) and events enter through its peer, as the window system
// would deliver them, with their times given by the test.

#include "MatrixPanelTestSupport.h"

#include "ui/toolkit/KnobLaws.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace matrixtest
{
namespace
{
class DesktopMatrix
{
public:
    DesktopMatrix()
    {
        // Each rig starts well apart in time, so no click joins one from an earlier test.
        clock += 100000;

        // The real pointer waits outside the window, so that only the test's events reach it.
        juce::Desktop::setMousePosition ({ 1900, 1060 });

        dock.setBounds (0, 0, 1651, 10);
        dock.setExpandedHeight (0, 978);
        dock.setOpen (true, false);
        dock.addToDesktop (0);
        dock.setVisible (true);
        owner.wire (panel());
        panel().refreshWidgets();
    }

    ~DesktopMatrix()
    {
        if (dock.getPeer() != nullptr)
            send ({ 1, 1 }, {});

        juce::ModifierKeys::currentModifiers = {};
        dock.removeFromDesktop();
    }

    bool ready() const { return dock.getPeer() != nullptr; }

    MatrixPanel& panel() { return dock.getPanel(); }

    /** The centre of a child of the panel, in the peer's (and the panel's) coordinates. */
    juce::Point<int> centreOf (juce::Component& c) { return panel().getLocalArea (&c, c.getLocalBounds()).getCentre(); }

    /** One event: the window system first records the keys and buttons, then reports the event. */
    void send (juce::Point<int> at, juce::ModifierKeys mods, int millisecondsLater = 30)
    {
        clock += millisecondsLater;
        juce::ModifierKeys::currentModifiers = mods;
        dock.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), mods,
                                          juce::MouseInputSource::defaultPressure,
                                          juce::MouseInputSource::defaultOrientation, clock);
    }

    void press (juce::Point<int> at, juce::ModifierKeys mods = {})
    {
        send (at, mods.withFlags (juce::ModifierKeys::leftButtonModifier));
    }

    void release (juce::Point<int> at, juce::ModifierKeys mods = {}) { send (at, mods); }

    void clickAt (juce::Point<int> at, juce::ModifierKeys mods = {})
    {
        press (at, mods);
        release (at, mods);
    }

    kesui::MatrixDock dock;
    FakeMatrixOwner owner;

private:
    static inline juce::int64 clock = 1000000;
};

bool haveDisplay()
{
    return std::getenv ("DISPLAY") != nullptr;
}
} // namespace

TEST (MatrixPanelDesktop, ADoubleClickOnAPadStepsItOnce)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs a display (the test script starts Xvfb)";

    DesktopMatrix rig;
    ASSERT_TRUE (rig.ready());
    const auto pad = rig.centreOf (rig.panel().getPad (1, 2));

    rig.send (pad, {});
    rig.owner.log.clear();
    rig.clickAt (pad);
    rig.clickAt (pad);
    EXPECT_EQ (rig.owner.take(), "pad 1 2 2");

    // A third click, well after the double-click, is a click of its own again.
    rig.send (pad, {}, 1000);
    rig.clickAt (pad);
    EXPECT_EQ (rig.owner.take(), "pad 1 2 0");
}

TEST (MatrixPanelDesktop, AShiftDoubleClickOnAPadOpensOffsetEntry)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs a display (the test script starts Xvfb)";

    DesktopMatrix rig;
    ASSERT_TRUE (rig.ready());
    const auto pad = rig.centreOf (rig.panel().getPad (3, 0));

    rig.send (pad, shift);
    rig.owner.log.clear();
    rig.clickAt (pad, shift);
    rig.clickAt (pad, shift);
    EXPECT_EQ (rig.owner.take(), "show PAD_OFFSET_T3_C0 | show PAD_OFFSET_T3_C0 | edit PAD_OFFSET_T3_C0");
    EXPECT_EQ (rig.owner.padStates[3][0], 0);
}

TEST (MatrixPanelDesktop, AKnobDragAndDoubleClickThroughTheWindow)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs a display (the test script starts Xvfb)";

    DesktopMatrix rig;
    ASSERT_TRUE (rig.ready());
    const auto knob = rig.centreOf (rig.panel().getKnobImage (KnobFamily::channelGain, 0));
    const auto held = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    rig.send (knob, {});
    EXPECT_EQ (rig.owner.take(), "show CH_GAIN_0");

    rig.press (knob);
    rig.send (knob.translated (0, -60), held);
    rig.send (knob.translated (0, -120), held);
    rig.send (knob.translated (0, -400), held);   // beyond the top: no further value
    rig.release (knob.translated (0, -400));      // above the window: the knob is left as well
    EXPECT_EQ (rig.owner.take(), "begin CH_GAIN_0 | show CH_GAIN_0"
                                 " | channelGain 0 " + FakeMatrixOwner::number (knobDbForAngle (0.75)) + " | show CH_GAIN_0"
                                 " | channelGain 0 12.000 | show CH_GAIN_0 | show CH_GAIN_0"
                                 " | hideOverlay | end CH_GAIN_0 | hideOverlay");

    // Hovering shows the value again, and moving off without a button hides it.
    rig.send (knob, {});
    rig.send ({ 5, 5 }, {});
    EXPECT_EQ (rig.owner.take(), "show CH_GAIN_0 | hideOverlay");

    // A double-click: two gestures, then typed entry; the second release leaves the overlay be.
    rig.send (knob, {}, 1000);
    rig.owner.log.clear();
    rig.clickAt (knob);
    rig.clickAt (knob);
    EXPECT_EQ (rig.owner.take(), "begin CH_GAIN_0 | show CH_GAIN_0 | hideOverlay | end CH_GAIN_0"
                                 " | begin CH_GAIN_0 | show CH_GAIN_0 | end CH_GAIN_0 | edit CH_GAIN_0");
}

TEST (MatrixPanelDesktop, ShiftLetGoBeforeTheButtonStillFlipsPadsLater)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs a display (the test script starts Xvfb)";

    DesktopMatrix rig;
    ASSERT_TRUE (rig.ready());
    const auto selector = rig.centreOf (rig.panel().getTapturnSelector());

    rig.send (selector, {});
    rig.press (selector, shift);
    rig.release (selector);   // Shift already up
    EXPECT_TRUE (rig.panel().isTapturnShown());

    rig.press (selector);
    rig.release (selector, shift);   // Shift only at the click, turning TAPTURN off: no flip asked
    rig.send (selector, {}, 1000);
    rig.press (selector);
    rig.release (selector, shift);   // Shift at the click, turning it on

    // The button clicks before the panel hears the release; the second click of a double-click
    // leaves the overlay alone.
    EXPECT_EQ (rig.owner.take(), "constTime 0 shift 1 | hideOverlay | constTime 1 shift 0"
                                 " | constTime 0 shift 1 | hideOverlay");
}

TEST (MatrixPanelDesktop, AChannelNameIsEditedByDoubleClick)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs a display (the test script starts Xvfb)";

    DesktopMatrix rig;
    ASSERT_TRUE (rig.ready());
    rig.panel().setChannelNames ({ "L", "R" });
    auto& label = rig.panel().getChannelLabel (1);
    const auto at = rig.centreOf (label);

    rig.send (at, {});
    rig.clickAt (at);
    EXPECT_FALSE (label.isBeingEdited());   // one click does not edit
    rig.clickAt (at);
    ASSERT_TRUE (label.isBeingEdited());

    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->insertTextAtCaret ("rear, left");   // the whole old name was selected
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    widgettest::runPostedMessages();

    EXPECT_FALSE (label.isBeingEdited());
    EXPECT_EQ (label.getText(), "REA");
    EXPECT_EQ (rig.owner.take(), "label 1 REA");
}
} // namespace matrixtest
