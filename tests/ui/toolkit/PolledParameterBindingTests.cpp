/*
 * Tests the polled bindings between a parameter and a slider, toggle button or combo box, using a
 * bare processor with three parameters. A change made on another thread must not reach the control
 * until refresh() is called, and refresh must tell the host nothing. Edits by the user must reach
 * the host as one gesture. HostEars listens on the processor and records begin, change and end as
 * text tokens, so each test can compare what the host heard against an expected string. bindPolled
 * picks the binding type from the control and returns nullptr for an unknown id or an unsupported
 * control.
 */
#include "WidgetTestSupport.h"

#include "ui/toolkit/PolledParameterBinding.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

namespace kesui
{
using namespace widgettest;

namespace
{
    /** Three parameters and nothing around them: a level on a skewed range with an interval and
        texts of its own, a toggle and a choice of four. */
    struct ParameterHost final : juce::AudioProcessor
    {
        // The tree adds its parameters to this processor; there is no undo manager.
        ParameterHost() : tree (*this, nullptr, "PARAMETERS", layout()) {}

        static juce::AudioProcessorValueTreeState::ParameterLayout layout()
        {
            // Values are shown with one decimal and " dB". getFloatValue reads the leading number
            // and ignores the unit, which the slider text tests below rely on.
            const auto attributes =
                juce::AudioParameterFloatAttributes()
                    .withStringFromValueFunction ([] (float value, int) { return juce::String (value, 1) + " dB"; })
                    .withValueFromStringFunction ([] (const juce::String& text) { return text.getFloatValue(); });

            juce::AudioProcessorValueTreeState::ParameterLayout parameters;
            // The range runs from -60 to 12 dB in steps of 0.5, with skew 2.5 and a default of -6.
            parameters.add (std::make_unique<juce::AudioParameterFloat> (
                juce::ParameterID { "LEVEL", 1 }, "Level", juce::NormalisableRange<float> (-60.0f, 12.0f, 0.5f, 2.5f),
                -6.0f, attributes));
            parameters.add (
                std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "POWER", 1 }, "Power", false));
            // The default is index 1, "B". With four choices a normalised value is index / 3, so
            // index 2 is heard as 0.667.
            parameters.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "MODE", 1 }, "Mode",
                                                                          juce::StringArray { "A", "B", "C", "D" }, 1));
            return parameters;
        }

        // Stubs only: no audio, state or editor is needed, just the parameter tree.
        const juce::String getName() const override { return "host"; }
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        using juce::AudioProcessor::processBlock;
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override { return 0.0; }
        bool acceptsMidi() const override { return false; }
        bool producesMidi() const override { return false; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        bool hasEditor() const override { return false; }
        int getNumPrograms() override { return 1; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}

        juce::AudioProcessorValueTreeState tree;
    };

    /** What the host hears, as "b", "e" and "c=<normalised>" tokens. */
    struct HostEars final : juce::AudioProcessorListener
    {
        // Registers in the constructor and removes itself in the destructor, so a HostEars scoped
        // inside a loop iteration stops hearing when that iteration ends.
        explicit HostEars (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
        ~HostEars() override { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float value) override
        {
            // Three decimals make the expected strings exact, e.g. "c=0.667" for choice index 2.
            heard.add ("c=" + juce::String (value, 3));
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { heard.add ("b"); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { heard.add ("e"); }

        // Returns the tokens heard since the last take, joined by spaces, and forgets them;
        // nothing heard gives "".
        juce::String take()
        {
            const auto text = heard.joinIntoString (" ");
            heard.clear();
            return text;
        }

        juce::AudioProcessor& processor;
        juce::StringArray heard;
    };

    struct BindingFixture : ::testing::Test
    {
        juce::RangedAudioParameter& parameter (const char* id) { return *host.tree.getParameter (id); }

        /** Sets a parameter from a thread of its own, as a host's audio thread does. */
        void setFromAnotherThread (const char* id, float normalised)
        {
            auto& p = parameter (id);
            // join returns only after the write is done, so any update the control shows
            // afterwards has to come through the message thread or refresh().
            std::thread audio ([&p, normalised] { p.setValueNotifyingHost (normalised); });
            audio.join();
        }

        ParameterHost host;
        juce::Slider slider { juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight };
        juce::ToggleButton button;
        juce::ComboBox comboBox;
    };
} // namespace

// Building the binding copies the parameter's range, interval, skew, value, default and text
// conversions into the slider.
TEST_F (BindingFixture, ASliderTakesTheParametersRangeTextsAndDefault)
{
    auto& level = parameter ("LEVEL");
    PolledSliderBinding binding (level, slider);
    const auto range = level.getNormalisableRange();

    EXPECT_EQ (slider.getMinimum(), -60.0);
    EXPECT_EQ (slider.getMaximum(), 12.0);
    EXPECT_EQ (slider.getInterval(), 0.5);
    EXPECT_DOUBLE_EQ (slider.getSkewFactor(), 2.5);
    EXPECT_EQ (slider.getValue(), -6.0) << "the parameter's value from the start";
    // A double-click resets the slider to the parameter's default, not its current value.
    EXPECT_EQ (slider.getDoubleClickReturnValue(), -6.0) << "the parameter's default";

    // The slider's proportion along its length matches the parameter's normalised value, so skew
    // 2.5 maps the same way in both.
    for (const auto plain : { -60.0f, -40.5f, -6.0f, 0.0f, 11.5f })
        EXPECT_NEAR (slider.valueToProportionOfLength (plain), range.convertTo0to1 (plain), 1e-6) << plain;

    EXPECT_EQ (slider.getTextFromValue (-7.5), "-7.5 dB");
    // "-7.3 dB" parses to -7.3, which is snapped to the 0.5 interval, giving -7.5.
    EXPECT_EQ (slider.getValueFromText ("-7.3 dB"), -7.5) << "typed values land on the interval";
    // 40 lies beyond the range and is clamped to the maximum of 12.
    EXPECT_EQ (slider.getValueFromText ("40"), 12.0);
}

TEST_F (BindingFixture, OnlyARefreshShowsTheParameterAndItTellsTheHostNothing)
{
    struct Case
    {
        const char* id;
        juce::Component& control;
        float to;           // normalised
        double shownBefore; // the control's own reading of the value
        double shownAfter;
    };

    // Reads a control as a double: slider value, toggle as 0 or 1, or combo box item index.
    const auto shown = [] (juce::Component& c)
    {
        if (auto* s = dynamic_cast<juce::Slider*> (&c))
            return s->getValue();
        if (auto* b = dynamic_cast<juce::Button*> (&c))
            return b->getToggleState() ? 1.0 : 0.0;
        return (double) dynamic_cast<juce::ComboBox&> (c).getSelectedItemIndex();
    };

    // Combo box item ids must be non-zero, so the items "A" to "D" get ids 1 to 4.
    for (int i = 0; i < 4; ++i)
        comboBox.addItem (juce::String::charToString ((juce::juce_wchar) ('A' + i)), i + 1);

    // MODE at normalised 1.0 is the last choice, index 3 ("D"); before that the control shows the
    // default, index 1.
    const Case cases[] = {
        { "LEVEL", slider, parameter ("LEVEL").convertTo0to1 (3.0f), -6.0, 3.0 },
        { "POWER", button, 1.0f, 0.0, 1.0 },
        { "MODE", comboBox, 1.0f, 1.0, 3.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const auto binding = bindPolled (host.tree, c.id, c.control);
        ASSERT_NE (binding, nullptr);
        EXPECT_EQ (shown (c.control), c.shownBefore);

        HostEars ears (host);
        setFromAnotherThread (c.id, c.to);
        // Running the posted messages proves the thread's change queued nothing for the control.
        runPostedMessages();
        EXPECT_EQ (shown (c.control), c.shownBefore) << "nothing was posted to the control";

        // Throws away the host's hearing of the thread's own write, so the next take shows only
        // what refresh sent.
        ears.take();
        binding->refresh();
        EXPECT_EQ (shown (c.control), c.shownAfter);
        EXPECT_EQ (ears.take(), "") << "showing the value writes nothing back";

        // A second refresh with nothing changed is silent as well.
        binding->refresh();
        EXPECT_EQ (ears.take(), "");
    }

    EXPECT_EQ (bindPolled (host.tree, "MISSING", slider), nullptr);
    juce::Label label;
    // A Label is not a slider, button or combo box, so no binding is made.
    EXPECT_EQ (bindPolled (host.tree, "LEVEL", label), nullptr) << "not a control the binding knows";
}

TEST_F (BindingFixture, EachEditOfTheUserIsOneGestureAndAHeldSliderIsLeftAlone)
{
    auto& level = parameter ("LEVEL");
    PolledSliderBinding levelBinding (level, slider);
    HostEars ears (host);

    {
        // The drag notification starts a gesture and marks the slider as held until the scope
        // ends.
        const juce::Slider::ScopedDragNotification drag (slider);
        EXPECT_TRUE (levelBinding.isHeld());
        slider.setValue (-3.0, juce::sendNotificationSync);

        // The host moves it under the hand: the refresh leaves the slider where the user has it.
        setFromAnotherThread ("LEVEL", level.convertTo0to1 (6.0f));
        levelBinding.refresh();
        EXPECT_EQ (slider.getValue(), -3.0);

        slider.setValue (-2.0, juce::sendNotificationSync);
    }

    EXPECT_FALSE (levelBinding.isHeld());
    const auto normalised = [&level] (float plain) { return "c=" + juce::String (level.convertTo0to1 (plain), 3); };
    // Between begin and end the host hears -3 from the user, 6 from the other thread and -2 from
    // the user; the two user edits form a single gesture.
    EXPECT_EQ (ears.take(), "b " + normalised (-3.0f) + " " + normalised (6.0f) + " " + normalised (-2.0f) + " e");
    // The last write was -2, so a refresh after release leaves the slider there.
    levelBinding.refresh();
    EXPECT_EQ (slider.getValue(), -2.0);

    // A slider that goes while held (its window closing) ends its gesture; a slider at rest ends nothing.
    {
        juce::Slider held;
        // This binding is destroyed while its slider is still dragged, and the destructor ends the
        // open gesture.
        auto binding = std::make_unique<PolledSliderBinding> (level, held);
        std::optional<juce::Slider::ScopedDragNotification> drag (std::in_place, held);
        held.setValue (1.0, juce::sendNotificationSync);
        binding.reset();
        EXPECT_EQ (ears.take(), "b " + normalised (1.0f) + " e");
        // The drag ends only after the binding is gone, so the host hears nothing more from it.
        drag.reset();

        // Made and destroyed on a slider at rest; the check after the block shows it sends
        // nothing.
        PolledSliderBinding resting (level, held);
    }
    EXPECT_EQ (ears.take(), "");

    // A click that toggles writes the toggle as a whole gesture; a refresh that toggles writes nothing.
    PolledButtonBinding powerBinding (parameter ("POWER"), button);
    button.setClickingTogglesState (true);
    // triggerClick posts its click, so the messages must run before the toggle and the gesture
    // happen.
    button.triggerClick();
    runPostedMessages();
    EXPECT_EQ (ears.take(), "b c=1.000 e");
    setFromAnotherThread ("POWER", 0.0f);
    ears.take();
    // The thread set POWER to 0, and refresh turns the toggle off without telling the host.
    powerBinding.refresh();
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (ears.take(), "");

    // A choice is one gesture; choosing what the parameter holds already writes nothing.
    for (int i = 0; i < 4; ++i)
        comboBox.addItem (juce::String::charToString ((juce::juce_wchar) ('A' + i)), i + 1);

    // The new binding selects the parameter's current choice, index 1, at once.
    PolledComboBoxBinding modeBinding (parameter ("MODE"), comboBox);
    EXPECT_EQ (comboBox.getSelectedItemIndex(), 1);
    comboBox.setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (ears.take(), "b c=0.667 e");
    EXPECT_EQ (parameter ("MODE").getCurrentValueAsText(), "C");

    // 1/3 is index 1, so choosing index 1 next changes nothing and sends no gesture.
    setFromAnotherThread ("MODE", 1.0f / 3.0f);
    ears.take();
    comboBox.setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (ears.take(), "") << "the parameter holds B already";
}
} // namespace kesui
