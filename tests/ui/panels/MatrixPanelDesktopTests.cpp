// Mouse paths that depend on what the framework makes of real input: click counts, held buttons,
// modifier keys that change between press and release. The dock goes on the desktop (a display is
// needed; the test script starts Xvfb) and events enter through its peer, as the window system
// would deliver them.

#include "MatrixPanelTestSupport.h"

#include "ui/toolkit/KnobLaws.h"

#include <gtest/gtest.h>

namespace kesui
{
using namespace paneltest;

namespace
{
    struct DesktopMatrix
    {
        DesktopMatrix()
        {
            // The real pointer waits outside the window, so that only the test's events reach it.
            juce::Desktop::setMousePosition ({ 1900, 1060 });

            dock.setBounds (0, 0, 1651, 10);
            dock.setExpandedHeight (0, 978);
            dock.setOpen (true, false);
            window = std::make_unique<DesktopWindow> (dock);
            owner.wire (panel());
            panel().refreshWidgets();

            // The framework's one mouse may still hold what an earlier window left it (a button
            // that window closed under, the component it last saw): it first leaves this window
            // with no button down, and what that said to the panel is dropped.
            window->send ({ -20, -20 }, {});
            owner.take();
        }

        ~DesktopMatrix() { window->release ({ 1, 1 }); }

        MatrixPanel& panel() { return dock.getPanel(); }
        juce::Point<int> centreOf (const juce::Component& c) const { return window->centreOf (c); }

        void move (juce::Point<int> at, juce::ModifierKeys mods = {}, int millisecondsLater = 50)
        {
            window->send (at, mods, millisecondsLater);
        }

        void press (juce::Point<int> at, juce::ModifierKeys mods = {})
        {
            window->send (at, mods.withFlags (juce::ModifierKeys::leftButtonModifier));
        }

        void release (juce::Point<int> at, juce::ModifierKeys mods = {}) { window->send (at, mods); }

        void clickAt (juce::Point<int> at, juce::ModifierKeys mods = {})
        {
            press (at, mods);
            release (at, mods);
        }

        MatrixDock dock;
        FakeMatrixOwner owner;
        std::unique_ptr<DesktopWindow> window;
    };
} // namespace

TEST (MatrixPanelDesktop, ADoubleClickOnAPadStepsItOnce)
{
    if (! DesktopWindow::available())
        GTEST_SKIP() << "needs a display (the test script starts Xvfb)";

    DesktopMatrix rig;
    const auto pad = rig.centreOf (rig.panel().getPad (1, 2));

    rig.move (pad);
    rig.clickAt (pad);
    rig.clickAt (pad);
    EXPECT_EQ (rig.owner.take(), "pad 1 2 2");

    // A click well after the double-click is a click of its own again.
    rig.move (pad, {}, 1000);
    rig.clickAt (pad);
    EXPECT_EQ (rig.owner.take(), "pad 1 2 0");
}

TEST (MatrixPanelDesktop, AShiftDoubleClickOnAPadOpensOffsetEntry)
{
    if (! DesktopWindow::available())
        GTEST_SKIP() << "needs a display (the test script starts Xvfb)";

    DesktopMatrix rig;
    const auto pad = rig.centreOf (rig.panel().getPad (3, 0));

    rig.move (pad, shift);
    rig.clickAt (pad, shift);
    rig.clickAt (pad, shift);
    EXPECT_EQ (rig.owner.take(), "show PAD_OFFSET_T3_C0 | show PAD_OFFSET_T3_C0 | edit PAD_OFFSET_T3_C0");
    EXPECT_EQ (rig.owner.padStates[3][0], 0);
}

TEST (MatrixPanelDesktop, AKnobDragAndDoubleClickThroughTheWindow)
{
    if (! DesktopWindow::available())
        GTEST_SKIP() << "needs a display (the test script starts Xvfb)";

    DesktopMatrix rig;
    const auto knob = rig.centreOf (rig.panel().getKnobImage (KnobFamily::channelGain, 0));
    const auto held = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    rig.move (knob);
    EXPECT_EQ (rig.owner.take(), "show CH_GAIN_0");

    rig.press (knob);
    rig.move (knob.translated (0, -60), held);
    rig.move (knob.translated (0, -120), held);
    rig.move (knob.translated (0, -400), held); // beyond the top: no further value
    rig.release (knob.translated (0, -400));    // above the window: the knob is left as well
    EXPECT_EQ (rig.owner.take(),
               "begin CH_GAIN_0 | show CH_GAIN_0"
               " | channelGain 0 "
                   + FakeMatrixOwner::number (knobDbForAngle (0.75))
                   + " | show CH_GAIN_0"
                     " | channelGain 0 12.000 | show CH_GAIN_0 | show CH_GAIN_0"
                     " | hideOverlay | end CH_GAIN_0 | hideOverlay");

    // Hovering shows the value again, and moving off without a button hides it.
    rig.move (knob);
    rig.move ({ 5, 5 });
    EXPECT_EQ (rig.owner.take(), "show CH_GAIN_0 | hideOverlay");

    // A double-click: two gestures, then typed entry; the second release leaves the overlay be.
    rig.move (knob, {}, 1000);
    rig.owner.log.clear();
    rig.clickAt (knob);
    rig.clickAt (knob);
    EXPECT_EQ (rig.owner.take(),
               "begin CH_GAIN_0 | show CH_GAIN_0 | hideOverlay | end CH_GAIN_0"
               " | begin CH_GAIN_0 | show CH_GAIN_0 | end CH_GAIN_0 | edit CH_GAIN_0");
}

// Shift latched at the press; the AAX revision reads it at the click alone.
#if ! OMBREL_AAX_REVISION
TEST (MatrixPanelDesktop, ShiftLetGoBeforeTheButtonStillFlipsPadsLater)
{
    if (! DesktopWindow::available())
        GTEST_SKIP() << "needs a display (the test script starts Xvfb)";

    DesktopMatrix rig;
    const auto selector = rig.centreOf (rig.panel().getTapturnSelector());

    rig.move (selector);
    rig.press (selector, shift);
    rig.release (selector); // Shift already up
    EXPECT_TRUE (rig.panel().isTapturnShown());

    rig.press (selector);
    rig.release (selector, shift); // Shift only at the click, turning TAPTURN off: no flip asked
    rig.move (selector, {}, 1000);
    rig.press (selector);
    rig.release (selector, shift); // Shift at the click, turning it on

    // The button clicks before the panel hears the release; the second click of a double-click
    // leaves the overlay alone.
    EXPECT_EQ (rig.owner.take(),
               "constTime 0 shift 1 | hideOverlay | constTime 1 shift 0"
               " | constTime 0 shift 1 | hideOverlay");
}
#endif


TEST (MatrixPanelDesktop, AChannelNameIsEditedByDoubleClick)
{
    if (! DesktopWindow::available())
        GTEST_SKIP() << "needs a display (the test script starts Xvfb)";

    DesktopMatrix rig;
    rig.panel().setChannelNames ({ "L", "R" });
    auto& label = rig.panel().getChannelLabel (1);
    const auto at = rig.centreOf (label);

    rig.move (at);
    rig.clickAt (at);
    EXPECT_FALSE (label.isBeingEdited()); // one click does not edit
    rig.clickAt (at);
    ASSERT_TRUE (label.isBeingEdited());

    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->insertTextAtCaret ("rear, left"); // the whole old name was selected
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    widgettest::runPostedMessages();

    EXPECT_FALSE (label.isBeingEdited());
    EXPECT_EQ (label.getText(), "REA");
    EXPECT_EQ (rig.owner.take(), "label 1 REA");
}
} // namespace kesui
