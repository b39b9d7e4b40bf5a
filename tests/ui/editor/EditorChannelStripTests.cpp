/*
 * Drives the channel strip inside a full editor with simulated pointer moves, clicks and typing.
 * The fixture shows the strip in SetUp, finds each knob through the panel's own
 * visitParameterControls, and sets values in plain units through the processor's parameter tree.
 * The hover test reads the overlay's id, text and colour. The entry and drag tests record the
 * host's begin, change and end calls to check which gesture each value change falls in. A last
 * test, which needs no editor, checks delay-time text against a gate release range.
 */
#include "tests/ui/editor/EditorTestFixture.h"
#include "tests/ui/panels/PanelTestSupport.h"

#include "ui/editor/ValueText.h"

// The channel strip's knobs in the real editor: each shows its value beside it while hovered, in
// its colour and unit, and takes a typed value inside one gesture. The drags stay the panel's.

namespace kesui
{
namespace ids = ombrel::ids;
using namespace editortest;

namespace
{
    class ChannelStripInEditor : public EditorTestFixture
    {
    protected:
        // The strip is hidden until its button is clicked, and every test here needs it shown.
        void SetUp() override
        {
            EditorTestFixture::SetUp();

            if (editor != nullptr)
                click (control ("channelStripButton"));
        }

        ChStripPanel& strip() { return control<ChStripPanel> ("channelStrip"); }

        /** The strip's knob for a parameter, as the panel reports its controls. */
        RotatingImageLayer& knob (const juce::String& parameterId)
        {
            // Throwing on an unknown id fails the test with the id named, instead of returning a
            // null reference.
            RotatingImageLayer* found = nullptr;
            strip().visitParameterControls (
                [&] (const juce::String& id, juce::Component& c)
                {
                if (id == parameterId)
                    found = dynamic_cast<RotatingImageLayer*> (&c);
            });

            if (found == nullptr)
                throw std::runtime_error (("no strip knob for " + parameterId).toStdString());

            return *found;
        }

        // The plain value goes through the parameter's own range and setValueNotifyingHost, so the
        // editor sees it as it would see host automation.
        void setPlain (const juce::String& id, float plain)
        {
            auto* parameter = processor.parameterTree.getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
        }
    };
} // namespace

// Colour belongs to the knob, not the unit: both gain knobs read dB, yet one is cyan and one gold.
// Gate release follows the delay-time rule, from "1.20 s" down to "2.50 ms".
TEST_F (ChannelStripInEditor, HoveringAKnobShowsItsValueInItsColourAndUnit)
{
    const struct
    {
        const char* parameterId;
        float plain;
        const char* text;
        juce::uint32 colour;
    } cases[] {
        { ids::EQ_B2_GAIN, 3.0f, "3.0 dB", overlayCyan },
        { ids::EQ_B2_FREQ, 1250.0f, "1.25 kHz", overlayGold },
        { ids::EQ_B1_FREQ, 63.27f, "63.3 Hz", overlayGold },
        { ids::DEESS_FREQ, 523.25f, "523.25 Hz", overlayCyan },
        { ids::EQ_B3_Q, 0.7f, "0.70", overlayCyan },
        { ids::DEESS_Q, 2.0f, "2.00", overlayGold },
        { ids::DEESS_AMOUNT, -20.0f, "-20.0 dB", overlayGold },
        { ids::GATE_THRESHOLD, -50.0f, "-50.0 dB", overlayGold },
        { ids::GATE_RANGE, 40.0f, "40.0 dB", overlayGold },
        { ids::GATE_RELEASE, 1200.0f, "1.20 s", overlayGold },
        { ids::GATE_RELEASE, 350.0f, "350 ms", overlayGold },
        { ids::GATE_RELEASE, 12.5f, "12.5 ms", overlayGold },
        { ids::GATE_RELEASE, 2.5f, "2.50 ms", overlayGold },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.parameterId) + " " + c.text);
        setPlain (c.parameterId, c.plain);
        auto& target = knob (c.parameterId);

        // Moving to the corner first makes the move onto the knob a fresh entry, even when the
        // last case used the same knob.
        moveTo (*editor, juce::Point<float> (2.0f, 2.0f));
        moveTo (target, hitPoint (target));

        // The overlay's id is the parameter id with a "CH_" prefix.
        EXPECT_EQ (editor->getHoverOverlays()->getCurrentId(), juce::String ("CH_") + c.parameterId);
        EXPECT_TRUE (overlay().isVisible());
        EXPECT_EQ (overlay().label.getText(), c.text);
        EXPECT_EQ (overlay().label.findColour (juce::Label::textColourId), juce::Colour (c.colour));
        EXPECT_GE (overlay().getWidth(), 96);
    }

    // The shown value follows the host at the next tick; leaving the knob hides it.
    setPlain (ids::GATE_RELEASE, 80.0f);
    // The overlay text is refreshed on the tick, not when the parameter changes.
    tick();
    EXPECT_EQ (overlay().label.getText(), "80.0 ms");

    moveTo (*editor, juce::Point<float> (2.0f, 2.0f));
    EXPECT_FALSE (overlay().isVisible());
}

// "0.5" on gate release reads 0.5 ms and clamps to 1 ms. "2,5" ends at the comma, like the "1,500"
// row.
TEST_F (ChannelStripInEditor, TypedValuesAreReadByTheKnobsUnitAndSetInOneGesture)
{
    const struct
    {
        const char* parameterId;
        const char* typed;
        float plain;
    } cases[] {
        { ids::EQ_B1_FREQ, "12k", 500.0f }, // 12000, clamped to the band's end
        { ids::EQ_B3_FREQ, "2.5 kHz", 2500.0f },
        { ids::EQ_B2_FREQ, "1,500", 80.0f }, // the text ends at the comma: 1 Hz, then the band's start
        { ids::EQ_B4_FREQ, "", 1000.0f },    // no number: the range's start
        { ids::DEESS_AMOUNT, "3k", 0.0f },   // 'k' multiplies frequencies only
        { ids::EQ_B1_GAIN, "-3 db", -3.0f },
        { ids::EQ_B2_Q, "2,5", 2.0f },
        { ids::DEESS_Q, "0.7", 0.7f },
        { ids::GATE_RELEASE, "1.5s", 1500.0f },
        { ids::GATE_RELEASE, "350 ms", 350.0f },
        { ids::GATE_RELEASE, "0.5", 1.0f },
        { ids::GATE_THRESHOLD, "-12.5 dB", -12.5f },
        { ids::GATE_RANGE, "1e2", 80.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.parameterId) + " \"" + c.typed + "\"");
        auto& target = knob (c.parameterId);

        // A second of time passes so that this first click is not paired with the last case's
        // clicks into a double click.
        clock.advance (1000);
        const auto point = hitPoint (target);
        click (target, point);

        // The second click opens the entry; its press and release are the panel's drag gesture.
        paneltest::HostRecorder host (processor);
        click (target, point);
        ASSERT_TRUE (editor->getHoverOverlays()->isEditing());
        typeIntoOverlay (c.typed);

        EXPECT_FALSE (editor->getHoverOverlays()->isEditing());
        EXPECT_NEAR (plainValue (c.parameterId), c.plain, 0.01f);

        const auto id = juce::String (c.parameterId);
        const auto events = host.describe();
        // Five events are expected: begin and end from the second click's press and release, then
        // begin, change and end around the typed value. The joined string is cut at its last "="
        // because only the change event carries a value.
        ASSERT_EQ (events.size(), 5) << events.joinIntoString (" ");
        EXPECT_EQ (events.joinIntoString (" ").upToLastOccurrenceOf ("=", false, false),
                   "b:" + id + " e:" + id + " b:" + id + " c:" + id)
            << events.joinIntoString (" ");
        EXPECT_EQ (events[4], "e:" + id);
    }
}

// Dragging 30 pixels up must raise the threshold inside one gesture: begin first, end last, at
// least one change between.
TEST_F (ChannelStripInEditor, AKnobDragStaysThePanelsOwnGesture)
{
    auto& target = knob (ids::GATE_THRESHOLD);
    paneltest::HostRecorder host (processor);
    const auto before = plainValue (ids::GATE_THRESHOLD);

    const auto start = hitPoint (target);
    press (target, start);
    dragTo (target, start - juce::Point<float> (0.0f, 30.0f));
    // The overlay keeps the dragged knob's id during the drag.
    EXPECT_EQ (editor->getHoverOverlays()->getCurrentId(), "CH_GATE_THRESHOLD") << "the overlay rides along";
    release (target, start - juce::Point<float> (0.0f, 30.0f));

    const auto events = host.describe();
    ASSERT_GE (events.size(), 3);
    EXPECT_EQ (events[0], "b:GATE_THRESHOLD");
    EXPECT_EQ (events[events.size() - 1], "e:GATE_THRESHOLD");
    EXPECT_GT (plainValue (ids::GATE_THRESHOLD), before);
}

// The lambda turns a parsed position back into milliseconds in a 1 to 5000 range. 99.96 gives
// "100.0 ms" and 9.999 gives "10.00 ms", so the decimals follow the unrounded size. "9 s" clamps
// to 5000 and "-4" to 1.
TEST (StripValueText, GateReleaseTimes)
{
    const juce::NormalisableRange<float> release { 1.0f, 5000.0f, 0.01f, 0.35f };
    const auto ms = [&release] (const char* typed)
    { return release.convertFrom0to1 (parseDelayTime (typed, release, 0.0f)); };

    EXPECT_EQ (formatDelayTime (1000.0), "1.00 s");
    EXPECT_EQ (formatDelayTime (999.5), "999.5 ms");
    EXPECT_EQ (formatDelayTime (99.96), "100.0 ms");
    EXPECT_EQ (formatDelayTime (9.999), "10.00 ms");
    EXPECT_NEAR (ms ("1.2 s"), 1200.0f, 0.01f);
    EXPECT_NEAR (ms ("2 MS"), 2.0f, 0.01f);
    EXPECT_NEAR (ms ("9 s"), 5000.0f, 0.01f);
    EXPECT_NEAR (ms ("-4"), 1.0f, 0.01f);
}
} // namespace kesui
