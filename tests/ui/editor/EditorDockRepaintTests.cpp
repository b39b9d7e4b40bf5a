#include "tests/ui/editor/EditorTestFixture.h"
#include "tests/ui/toolkit/KeptPixelsWindow.h"

#include "ui/editor/EditorLayout.h"
#include "ui/panels/MatrixDock.h"
#include "ui/toolkit/VarnelToggle.h"

// The matrix dock's slide in a host's window that keeps its pixels: each step repaints only the
// rows the dock's edge crossed and the channel strip it moved, never the whole window, the last
// step's rows once more after the slide, and what the window shows then is what a newly opened
// editor shows.

namespace kesui
{
using namespace editortest;
using widgettest::differenceBetween;
using widgettest::KeptPixelsWindow;

namespace
{
    class DockRepaints : public EditorTestFixture
    {
    protected:
        void TearDown() override
        {
            window.reset();
            EditorTestFixture::TearDown();
        }

        MatrixDock& dock() { return control<MatrixDock> ("matrixDock"); }

        /** A new editor at a size, with the dock and the strip as given. */
        void reopenAs (double percent, bool dockOpen, bool stripShown)
        {
            window.reset();
            reopenEditor (false);
            editor->setUiScalePercent (percent);
            control<VarnelToggle> ("matrixDockToggle").setOn (dockOpen, false);
            finishDockSlide();

            if (stripShown)
                control<juce::Button> ("channelStripButton").onClick();
        }

        /** The same, in a window of its own that has painted it whole, after the first refresh
            ticks, which show what the editor opened without. */
        void openInWindow (double percent, bool dockOpen, bool stripShown)
        {
            reopenAs (percent, dockOpen, stripShown);
            tick (3);
            window = std::make_unique<KeptPixelsWindow> (*editor);
            window->show();
            window->settle();
        }

        /** What changes when the dock's bottom edge moves: the rows it crossed, and the strip where
            it was and where it is. */
        juce::RectangleList<int> movedBy (int dockBottomBefore, juce::Rectangle<int> stripBefore)
        {
            const auto& strip = control ("channelStrip");
            const auto dockBottom = dock().getBottom();
            juce::RectangleList<int> moved (
                juce::Rectangle<int>::leftTopRightBottom (0, std::min (dockBottomBefore, dockBottom),
                                                          editor->getWidth(), std::max (dockBottomBefore, dockBottom)));

            if (strip.isVisible() && strip.getBounds() != stripBefore)
            {
                moved.add (stripBefore);
                moved.add (strip.getBounds());
            }

            return moved;
        }

        /** The slide to its end, step by step, each step's repaints checked; the number of steps. */
        int slideCheckingEachStep()
        {
            int steps = 0;

            while (dock().isTimerRunning() && steps < 200)
            {
                const auto dockBottom = dock().getBottom();
                const auto stripBefore = control ("channelStrip").getBounds();
                stepDockSlide();
                ++steps;
                lastStepEdge = std::min (dockBottom, dock().getBottom());

                const auto allowed = movedBy (dockBottom, stripBefore);

                for (const auto& area : window->peer().takeAsked())
                    EXPECT_TRUE (allowed.containsRectangle (area))
                        << "step " << steps << ": " << area.toString() << " repainted, outside what moved ("
                        << allowed.getBounds().toString() << ") in a window of " << editor->getBounds().toString();

                window->peer().performAnyPendingRepaintsNow();
            }

            return steps;
        }

        std::unique_ptr<KeptPixelsWindow> window;
        int lastStepEdge = 0; // the upper of the dock's bottom edges before and after the last step
    };
} // namespace

TEST_F (DockRepaints, EachStepRepaintsOnlyWhatMovedAndTheWindowEndsAsANewEditorShowsIt)
{
    for (const auto percent : { 50.0, 100.0, 250.0 })
    {
        for (const bool stripShown : { false, true })
        {
            for (const bool open : { true, false })
            {
                SCOPED_TRACE (juce::String (percent) + " %, strip " + (stripShown ? "shown" : "hidden") + ", "
                              + (open ? "opening" : "closing"));
                openInWindow (percent, ! open, stripShown);
                control<VarnelToggle> ("matrixDockToggle").setOn (open, false);
                ASSERT_TRUE (dock().isTimerRunning());
                window->settle(); // the spring button's and the LED's new faces

                EXPECT_GT (slideCheckingEachStep(), 5) << "a slide, not a jump";
                EXPECT_EQ (editor->getHeight(), editorHeightFor (editor->getWidth(), open, -1, stripShown));

                // After the slide, what its last step changed is painted once more, and only that.
                tick();
                const juce::Rectangle<int> lastStep (0, lastStepEdge, editor->getWidth(),
                                                     editor->getHeight() - lastStepEdge);
                const auto asked = window->peer().takeAsked();
                EXPECT_EQ (asked.getBounds(), lastStep);
                EXPECT_TRUE (asked.containsRectangle (lastStep));
                tick();
                EXPECT_TRUE (window->peer().takeAsked().isEmpty());
                window->peer().performAnyPendingRepaintsNow();

                const auto shown = window->peer().getPixels();
                EXPECT_EQ (differenceBetween (shown, editor->createComponentSnapshot (editor->getLocalBounds())),
                           juce::Rectangle<int>())
                    << "the window shows there what nobody repainted";

                reopenAs (percent, open, stripShown);
                tick (5); // as many as the window's editor had
                EXPECT_EQ (differenceBetween (shown, editor->createComponentSnapshot (editor->getLocalBounds())),
                           juce::Rectangle<int>())
                    << "the window after the slide differs there from a new editor's picture";
            }
        }
    }
}
} // namespace kesui
