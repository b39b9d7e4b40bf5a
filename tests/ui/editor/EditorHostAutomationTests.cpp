#include "tests/ui/editor/EditorTestFixture.h"

#include "ui/panels/AnalogDevRow.h"
#include "ui/panels/MatrixDock.h"

#include <algorithm>
#include <thread>
#include <vector>

// A host automating while the window is open does so on its audio thread. Nothing of the editor
// listens to a parameter there: no message is posted for a control, so the audio thread never
// takes the message queue's lock or grows the queue. The refresh tick shows what the host wrote,
// and what the user does with the control still reaches the host as one gesture.

namespace kesui
{
namespace ids = ombrel::ids;
using namespace editortest;

namespace
{
    class HostAutomation : public EditorTestFixture
    {
    protected:
        /** A ramp of automation from one normalised value to another, written from a thread of
            its own as a host's audio thread writes it, block after block. */
        void automateFromHostThread (const juce::String& id, float from, float to)
        {
            auto& p = parameter (id);
            std::thread audio (
                [&p, from, to]
                {
                    constexpr int steps = 64;
                    for (int step = 0; step <= steps; ++step)
                        p.setValueNotifyingHost (juce::jmap ((float) step / (float) steps, from, to));
                });
            audio.join();
        }

        /** What the control shows, as the parameter's normalised value. */
        float shown (const juce::String& id, juce::Component& control)
        {
            auto& p = parameter (id);

            if (auto* slider = dynamic_cast<juce::Slider*> (&control))
                return p.convertTo0to1 ((float) slider->getValue());

            if (auto* button = dynamic_cast<juce::Button*> (&control))
                return button->getToggleState() ? 1.0f : 0.0f;

            if (auto* comboBox = dynamic_cast<juce::ComboBox*> (&control))
                return p.convertTo0to1 ((float) comboBox->getSelectedItemIndex());

            ADD_FAILURE() << "no reading for " << id;
            return -1.0f;
        }

        /** The parameter's value as a control can show it: on its interval, a toggle off or on. */
        float showable (const juce::String& id)
        {
            auto& p = parameter (id);
            return p.convertTo0to1 (p.convertFrom0to1 (p.getValue()));
        }

        /** The host's automation reaches the control at the tick and no sooner. */
        void followsTheHostAtTheTick (const juce::String& id, juce::Component& control)
        {
            setParameter (id, 0.2f);
            tick();
            const auto before = shown (id, control);
            EXPECT_NEAR (before, showable (id), 1.0e-4f);

            automateFromHostThread (id, 0.2f, 0.8f);
            runPostedMessages();
            EXPECT_EQ (shown (id, control), before) << "nothing was posted for the control";

            tick();
            EXPECT_NEAR (shown (id, control), showable (id), 1.0e-4f);
            EXPECT_NE (shown (id, control), before);
        }

        /** A drag and a wheel notch on a slider, a click on a button, a choice in a combo box:
            each one gesture that moves the parameter. */
        void usersEditsAreOneGestureEach (const juce::String& id, juce::Component& control)
        {
            GestureRecorder gestures (parameter (id));
            const auto edited = [&] (const char* what, int count)
            {
                EXPECT_EQ (gestures.begins, count) << what;
                EXPECT_EQ (gestures.ends, count) << what;
                EXPECT_GT (gestures.sets, 0) << what;
                gestures.sets = 0;
            };

            auto before = plainValue (id);
            clock.advance (1000);

            if (dynamic_cast<juce::Slider*> (&control) != nullptr)
            {
                // Down and to the left: a rotary knob reads the height, a linear slider the width.
                const auto start = hitPoint (control);
                press (control, start);
                for (int step = 1; step <= 4; ++step)
                    dragTo (control, start + juce::Point<float> (-12.0f, 10.0f) * (float) step);
                release (control, start + juce::Point<float> (-48.0f, 40.0f));
                edited ("drag", 1);
                EXPECT_NE (plainValue (id), before);

                tick();
                before = plainValue (id);
                clock.advance (1000);
                wheel (control, -1, hitPoint (control));
                edited ("wheel", 2);
            }
            else if (dynamic_cast<juce::Button*> (&control) != nullptr)
            {
                click (control, hitPoint (control));
                edited ("click", 1);
            }
            else if (auto* comboBox = dynamic_cast<juce::ComboBox*> (&control))
            {
                comboBox->setSelectedItemIndex ((comboBox->getSelectedItemIndex() + 1) % comboBox->getNumItems(),
                                                juce::sendNotificationSync);
                edited ("choice", 1);
            }

            EXPECT_NE (plainValue (id), before);
            tick();
            EXPECT_NEAR (shown (id, control), showable (id), 1.0e-4f) << "the control keeps what it wrote";
        }

        void openDock()
        {
            click (control ("springButton"));
            clock.advance (1000);
            finishDockSlide();
        }

        AnalogDevRow& openAnalogRow()
        {
            setPlain (ids::IN_GAIN_DB, 4.87f);
            setPlain (ids::OUT_GAIN_DB, 4.87f);
            const auto s = (float) editor->getWidth() / 1651.0f;
            clock.advance (1000);
            doubleClick (*editor, juce::Point<float> (800.0f * s, 200.0f * s));
            click (control ("analogDevButton"));
            return dynamic_cast<AnalogDevRow&> (*popups.callouts.at (0).content);
        }
    };
} // namespace

TEST_F (HostAutomation, TheGainsBypassAndDelayPowerFollowTheHostAtTheTickAndWriteGestures)
{
    openDock();

    const std::pair<const char*, juce::Component*> controls[] = {
        { ids::IN_GAIN_DB, &control ("inGainKnob") },
        { ids::OUT_GAIN_DB, &control ("outGainKnob") },
        { ids::bypass_main, &control<TopBar> ("topBar").getPowerSwitch() },
        { ids::DELAY_BP, &control<MatrixDock> ("matrixDock").getPanel().powerButton },
    };

    for (const auto& [id, c] : controls)
    {
        SCOPED_TRACE (id);
        followsTheHostAtTheTick (id, *c);
        usersEditsAreOneGestureEach (id, *c);
    }
}

TEST_F (HostAutomation, TheAnalogRowsControlsFollowTheHostAtTheTickAndWriteGestures)
{
    std::vector<std::pair<juce::String, juce::Component*>> controls;
    openAnalogRow().visitParameterControls ([&controls] (const juce::String& id, juce::Component& c)
                                            { controls.emplace_back (id, &c); });
    ASSERT_EQ (controls.size(), 11u);

    // The profile last: a moment after it changes, the processor writes that profile's values
    // into the others.
    ASSERT_EQ (controls.front().first, ids::ANA_PROFILE);
    std::rotate (controls.begin(), controls.begin() + 1, controls.end());

    for (const auto& [id, c] : controls)
    {
        SCOPED_TRACE (id);
        followsTheHostAtTheTick (id, *c);
        usersEditsAreOneGestureEach (id, *c);
    }
}
} // namespace kesui
