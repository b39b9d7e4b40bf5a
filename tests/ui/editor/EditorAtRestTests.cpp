#include "tests/ui/editor/EditorTestFixture.h"
#include "tests/ui/toolkit/WidgetTestSupport.h"

#include "ui/panels/MatrixDock.h"
#include "ui/toolkit/MouseState.h"
#include "ui/toolkit/VarnelToggle.h"

#include <optional>

// What an open editor costs when nothing happens: the refresh timer keeps asking the parameters,
// but asks for no painting unless something shown has changed.

namespace kesui
{
using namespace editortest;
using widgettest::RepaintRecorder;

namespace
{
    class EditorAtRest : public EditorTestFixture
    {
    protected:
        RepaintRecorder& recordRepaints()
        {
            auto* recorder = new RepaintRecorder (*editor);
            editor->setCachedComponentImage (recorder);
            recorder->areas.clear(); // the whole window, for the cached image that came
            return *recorder;
        }
    };
} // namespace

TEST_F (EditorAtRest, AsksOnlyForOnePixelNowAndThenWhileNothingChanges)
{
    const struct
    {
        const char* what;
        bool dockOpen, stripShown;
        const char* pointerOn; // a control the pointer rests on, its read-out shown; null: none
    } states[] = {
        { "main panel alone", false, false, nullptr },
        { "dock open", true, false, nullptr },
        { "dock and strip open, pointer on a knob", true, true, "mixKnob" },
    };

    for (const auto percent : { 50.0, 100.0, 250.0 })
    {
        for (const auto& state : states)
        {
            SCOPED_TRACE (juce::String (percent) + " %, " + state.what);
            reopenEditor();
            editor->setUiScalePercent (percent);
            control<VarnelToggle> ("matrixDockToggle").setOn (state.dockOpen, false);
            finishDockSlide();

            if (state.stripShown)
                click (control ("channelStripButton"));

            // A read-out lasts as long as the pointer is over its knob. The answer comes from a
            // probe, not from the system's pointer, which the other tests on the display move.
            std::optional<ScopedMouseStateProbe> pointerOver;

            if (state.pointerOn != nullptr)
            {
                auto& knob = control (state.pointerOn);
                pointerOver.emplace (MouseStateProbe {
                    {}, [&knob] (const juce::Component& c) { return &c == &knob || c.isParentOf (&knob); } });
                moveTo (knob, hitPoint (knob));
            }

            // The first ticks show what the window opened without; after them, nothing moves but
            // the one pixel that keeps the window's drawing image, once in every 60 ticks.
            tick (3);
            auto& recorder = recordRepaints();
            tick (60);
            ASSERT_EQ (recorder.areas.size(), 1u) << recorder.describe();
            EXPECT_EQ (recorder.areas[0], juce::Rectangle<int> (0, 0, 1, 1));
            EXPECT_EQ (editor->getHoverOverlays()->getCurrentId().isNotEmpty(), state.pointerOn != nullptr)
                << "the read-out stays while the pointer rests on its knob";
        }
    }
}
} // namespace kesui
