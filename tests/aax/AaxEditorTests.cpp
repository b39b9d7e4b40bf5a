/*
 * Tests the AAX editor in a window through EditorTestFixture, whose processor, test clock, control
 * lookups and mouse helpers stand in for a host and a user. Each test drives the editor or sets
 * parameters, then checks what reaches the host parameters, the processor's engine values, the
 * undo history and the drawn controls. The fixture below prepares the processor before the editor
 * exists. It adds shortcuts to the matrix panel, the hover overlays and the help hotspots, and a
 * check that a rotating knob image stands at its parameter's angle.
 */
#include "tests/ui/editor/EditorTestFixture.h"

#include "ui/editor/ValueText.h"
#include "ui/toolkit/HelpModeOverlay.h"
#include "undo/UndoHistoryManager.h"

// The AAX revision's editor in a window: the matrix's pitch and offset callbacks and value
// overlays, which hand whole semitones and plain milliseconds to its processor, the chorus pedal,
// the decay knob without typed entry and the help hotspots of the pedal.

namespace kesui
{
namespace ids = ombrel::ids;
using namespace editortest;

namespace
{
    class AaxEditor : public EditorTestFixture
    {
    protected:
        /** Prepared as a host would; the undo history on the test's clock. */
        void prepareProcessor() override
        {
            // The processor is prepared before the undo history is built on its parameter tree.
            // The history reads time from the fixture's clock, so tests move it with
            // clock.advance.
            processor.prepareToPlay (48000.0, 512);
            processor.undoHistory = std::make_unique<ombrel::UndoHistoryManager> (processor, processor.parameterTree,
                                                                                  512, 250, clock.function());
        }

        MatrixPanel& panel() { return control<MatrixDock> ("matrixDock").getPanel(); }
        HoverOverlayManager& overlays() { return *editor->getHoverOverlays(); }

        /** A value typed into an overlay, as its entry reads and writes it. */
        void typeInto (const juce::String& overlayId, const juce::String& text)
        {
            auto* entry = overlays().findEntry (overlayId);
            // An ASSERT inside a helper returns from the helper only, and the calling test runs on
            // with the failure recorded.
            ASSERT_NE (entry, nullptr) << overlayId;
            // The text goes through the entry's own parsing before it is set, as if it had been
            // typed.
            entry->setValue (entry->textToValue (text));
        }

        juce::String textOf (const juce::String& overlayId)
        {
            auto* entry = overlays().findEntry (overlayId);
            return entry != nullptr ? entry->valueToText (entry->getValue()) : juce::String ("<none>");
        }

        /** The hotspot that help mode picks at a point, as "ID: title"; empty where there is none. */
        juce::String hotspotAt (juce::Point<int> p)
        {
            auto& help = control<HelpModeOverlay> ("helpOverlay");
            // A negative index means no hotspot at that point.
            const int i = help.findHotspotAt (p);
            return i < 0 ? juce::String() : help.getHotspots()[(size_t) i].id + ": " + help.getHotspots()[(size_t) i].title;
        }

        bool knobShows (const char* knob, const char* parameterId)
        {
            auto& layer = control<RotatingImageLayer> (knob);
            // The knob image must stand, within 1e-6, at the angle the layer gives for the
            // parameter's current normalised value.
            return std::abs (layer.getAngle() - angleFor (layer, normalisedValue (parameterId))) < 1.0e-6;
        }
    };
} // namespace

//==================================================================================================
// The matrix.

TEST_F (AaxEditor, PitchCallbacksTruncateToWholeSemitonesOnTheParameter)
{
    // Dragged values are truncated toward zero (5.8 to 5, -3.5 to -3, -0.9 to 0) and clamped to
    // ±24 (30 to 24).
    const struct
    {
        double dragged;
        int stored;
    } cases[] = { { 5.8, 5 }, { -5.8, -5 }, { -0.9, 0 }, { 0.9, 0 }, { -3.5, -3 }, { 30.0, 24 }, { -30.0, -24 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dragged);
        // Tap 3 and channel 2 take the same dragged value. The parameters, the processor and the
        // panel must all read the truncated whole number back.
        panel().setTapPitch (3, c.dragged);
        panel().setChannelPitch (2, c.dragged);
        EXPECT_EQ ((int) plainValue (ids::tapPitch (3)), c.stored);
        EXPECT_EQ ((int) plainValue (ids::channelPitch (2)), c.stored);
        EXPECT_EQ (processor.getTapPitchSemis (3), c.stored);
        EXPECT_EQ (panel().getTapPitch (3), (double) c.stored);
        EXPECT_EQ (panel().getChannelPitch (2), (double) c.stored);
    }

    // The whole-number pitch parameters take the knobs' gestures.
    GestureRecorder gestures (parameter (ids::tapPitch (5)));
    // Knob gestures named by overlay id must produce exactly one begin and one end on tap 5's
    // pitch parameter.
    panel().onKnobGestureStart ("TAP_PITCH_5");
    panel().onKnobGestureEnd ("TAP_PITCH_5");
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
}

TEST_F (AaxEditor, APitchDragTurnsTheImageSmoothlyAndStoresWholeSemitones)
{
    // The spring button is clicked and the dock's slide is finished, a second later on the test
    // clock, before the knob's hit point is used.
    click (control ("springButton"));
    clock.advance (1000);
    finishDockSlide();

    // 29 pixels up from 0: 5.8 semitones on the knob, 5 on the parameter, 5 after the refresh.
    auto& knob = panel().getKnobImage (KnobFamily::tapPitch, 0);
    const auto start = editor->getLocalPoint (&knob, hitPoint (knob));
    press (*editor, start);
    dragTo (*editor, start + juce::Point<float> (0.0f, -29.0f));
    // While the drag is held, the knob keeps the fractional 5.8 and the parameter already holds 5.
    EXPECT_NEAR (panel().getValueKnob (KnobFamily::tapPitch, 0).getValue(), 5.8, 1.0e-9);
    EXPECT_EQ ((int) plainValue (ids::tapPitch (0)), 5);
    release (*editor, start + juce::Point<float> (0.0f, -29.0f));

    clock.advance (1000);
    tick();
    // A second later, the tick brings the knob back to the stored whole semitone.
    EXPECT_NEAR (panel().getValueKnob (KnobFamily::tapPitch, 0).getValue(), 5.0, 1.0e-9);
}

TEST_F (AaxEditor, TypedMatrixValuesGoToTheEngineRoundedNotToTheHost)
{
    // Typed pitches round to the nearest semitone, with halves going away from zero (3.5 to 4,
    // -3.5 to -4, 12.7 to 13, -0.4 to 0). Gains keep fractions such as -12.5.
    const struct
    {
        const char* overlayId;
        const char* typed;
        float stored;
    } cases[] = {
        { "TAP_PITCH_3", "12.7", 13.0f }, { "CH_PITCH_1", "-3.5", -4.0f }, { "CH_PITCH_1", "3.5", 4.0f },
        { "TAP_PITCH_3", "-0.4", 0.0f },  { "CH_GAIN_2", "6", 6.0f },     { "TAP_GAIN_0", "-12.5", -12.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.overlayId) + " " + c.typed);
        auto& history = *processor.getUndoHistory();
        // The undo count and all four host values are taken before typing, so afterwards the test
        // can check for one new undo step and unchanged parameters.
        const auto before = history.getNumUndoEntries();
        const auto tapPitch3 = plainValue (ids::tapPitch (3));
        const auto channelPitch1 = plainValue (ids::channelPitch (1));
        const auto channelGain2 = plainValue (ids::channelGain (2));
        const auto tapGain0 = plainValue (ids::tapGain (0));

        typeInto (c.overlayId, c.typed);
        // The clock moves 300 ms before the pending work is processed, which is when the typed
        // edit is expected to show up as an undo entry.
        clock.advance (300);
        history.processPendingWork();

        const juce::String id (c.overlayId);
        // Picks the engine value that matches the overlay id. Any id other than the first three
        // reads tap 0's gain.
        const float engine = id == "TAP_PITCH_3"  ? (float) processor.getTapPitchSemis (3)
                             : id == "CH_PITCH_1" ? (float) processor.getChannelPitchSemis (1)
                             : id == "CH_GAIN_2"  ? processor.channelGainDb[2].load()
                                                  : processor.tapGainDb[0].load();
        EXPECT_FLOAT_EQ (engine, c.stored);
        EXPECT_EQ (history.getNumUndoEntries(), before + 1) << "an undo step";

        // The host parameters keep their values.
        EXPECT_EQ (plainValue (ids::tapPitch (3)), tapPitch3);
        EXPECT_EQ (plainValue (ids::channelPitch (1)), channelPitch1);
        EXPECT_EQ (plainValue (ids::channelGain (2)), channelGain2);
        EXPECT_EQ (plainValue (ids::tapGain (0)), tapGain0);
    }
}

TEST_F (AaxEditor, PadOffsetsAreMillisecondsOnly)
{
    // Musical time at 120 BPM: a 1/64 note is 31.25 ms, and a snapped drag still stores milliseconds.
    setPlain (ids::SYNC_TO_HOST, 0.0f);
    setPlain (ids::BPM_MANUAL, 120.0f);
    setPlain (ids::TIME_MODE, 1.0f);
    ASSERT_FLOAT_EQ (processor.getMusicalStepMs(), 31.25f);

    // 62.5 ms is two 31.25 ms steps, yet the panel keeps it as milliseconds.
    panel().setPadOffset (2, 3, 62.5f);
    EXPECT_FLOAT_EQ (panel().getPadOffsetMs (2, 3), 62.5f);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    const auto state = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
    // The saved state must carry no per-pad mode or musical-step properties.
    EXPECT_FALSE (state.hasProperty ("mx_padOffsetModes"));
    EXPECT_FALSE (state.hasProperty ("mx_padOffsetMusicalSteps"));

    // A change of tempo leaves milliseconds where they are.
    setPlain (ids::BPM_MANUAL, 60.0f);
    EXPECT_FLOAT_EQ (panel().getPadOffsetMs (2, 3), 62.5f);
    setPlain (ids::BPM_MANUAL, 120.0f);

    const struct
    {
        float ms;
        const char* text;
        bool zoneZero;
    } texts[] = { { 500.0f, "500.00 ms (+1/4)", false }, { -62.5f, "-62.50 ms (-1/32)", false },
                  { 0.004f, "0.00 ms", true }, { 40.0f, "40.00 ms", false } };

    for (const auto& t : texts)
    {
        SCOPED_TRACE (t.ms);
        processor.setPadOffsetMs (1, 1, t.ms);
        EXPECT_EQ (textOf ("PAD_OFFSET_T1_C1"), t.text);
        EXPECT_EQ (panel().getPadOffsetZone (1, 1) == 0, t.zoneZero);
    }

    // After onEditFinished, both pads set above are expected to read 0 ms from the processor.
    panel().onEditFinished();
    EXPECT_FLOAT_EQ (processor.getPadOffsetMs (2, 3), 0.0f);
    EXPECT_FLOAT_EQ (processor.getPadOffsetMs (1, 1), 0.0f);
}

//==================================================================================================
// The chorus pedal.

TEST_F (AaxEditor, ThePedalKnobsStandAtTheirChorusValuesFromTheStart)
{
    setPlain (ids::CHORUS_SPREAD_PC, 25.0f);
    setPlain (ids::CHORUS_DELAY_MS, 7.0f);
    // The editor is reopened so the knobs must take these values when they are built, not at a
    // later tick.
    reopenEditor();

    EXPECT_TRUE (knobShows ("pedalSpreadKnob", ids::CHORUS_SPREAD_PC));
    EXPECT_TRUE (knobShows ("pedalDelayKnob", ids::CHORUS_DELAY_MS));
    EXPECT_TRUE (knobShows ("pedalDepthKnob", ids::CHORUS_MOD_DEPTH_PC));

    // The host moves them at the next tick, shown or hidden.
    setPlain (ids::CHORUS_MOD_DEPTH_PC, 80.0f);
    tick();
    EXPECT_TRUE (knobShows ("pedalDepthKnob", ids::CHORUS_MOD_DEPTH_PC));

    // A knob held by the user stays where the hand has it.
    click (control ("fxPedalOpenButton"));
    auto& spread = control ("pedalSpreadKnob");
    const auto grip = hitPoint (spread);
    press (spread, grip);
    dragTo (spread, grip + juce::Point<float> (0.0f, -20.0f));
    setPlain (ids::CHORUS_SPREAD_PC, 90.0f);
    tick();
    // While the knob is held, a host change must not move it.
    EXPECT_FALSE (knobShows ("pedalSpreadKnob", ids::CHORUS_SPREAD_PC));
    release (spread, grip + juce::Point<float> (0.0f, -20.0f));
    // After release the value is set again, and the next tick brings the knob to it.
    setPlain (ids::CHORUS_SPREAD_PC, 90.0f);
    tick();
    EXPECT_TRUE (knobShows ("pedalSpreadKnob", ids::CHORUS_SPREAD_PC));
}

TEST_F (AaxEditor, ThePedalOverlaysReadAndTypeTheChorusValues)
{
    click (control ("fxPedalOpenButton"));
    setPlain (ids::CHORUS_DELAY_MS, 7.25f);
    setPlain (ids::CHORUS_SPREAD_PC, 40.0f);
    tick();

    auto* delay = overlays().findEntry ("CHORUS_PEDAL_DELAY");
    auto* spread = overlays().findEntry ("CHORUS_PEDAL_SPREAD");
    auto* depth = overlays().findEntry ("CHORUS_PEDAL_DEPTH");
    ASSERT_TRUE (delay != nullptr && spread != nullptr && depth != nullptr);
    // Delay is drawn in one text colour, and spread and depth share another.
    EXPECT_EQ (delay->textColour, juce::Colour (0xff00ffffu));
    EXPECT_EQ (spread->textColour, juce::Colour (0xffffd700u));
    EXPECT_EQ (depth->textColour, juce::Colour (0xffffd700u));
    EXPECT_EQ (textOf ("CHORUS_PEDAL_DELAY"), "7.25 ms");
    EXPECT_EQ (textOf ("CHORUS_PEDAL_SPREAD"), "40.0 %");

    moveTo (control ("pedalDelayKnob"));
    EXPECT_EQ (overlays().getCurrentId(), "CHORUS_PEDAL_DELAY");

    // Typed text may carry the unit, with or without a space. An out-of-range "1000" clamps to the
    // spread range's end.
    typeInto ("CHORUS_PEDAL_DELAY", "12ms");
    EXPECT_NEAR (plainValue (ids::CHORUS_DELAY_MS), 12.0f, 0.001f);
    typeInto ("CHORUS_PEDAL_SPREAD", "12%");
    EXPECT_NEAR (plainValue (ids::CHORUS_SPREAD_PC), 12.0f, 0.001f);
    typeInto ("CHORUS_PEDAL_SPREAD", "1000");
    EXPECT_FLOAT_EQ (plainValue (ids::CHORUS_SPREAD_PC), parameter (ids::CHORUS_SPREAD_PC).getNormalisableRange().end);

    // FXSEL1 retargets the slot knobs, never the pedal.
    setPlain (ids::FXSEL1, 0.0f);
    tick();
    typeInto ("CHORUS_PEDAL_DEPTH", "33 %");
    EXPECT_NEAR (plainValue (ids::CHORUS_MOD_DEPTH_PC), 33.0f, 0.001f);
}

TEST_F (AaxEditor, OnlyTheDecayReadOutOpensTypedEntry)
{
    setPlain (ids::DECAY_END_DB, -80.0f);
    tick();

    doubleClick (control ("decayKnob"));
    // A double click on the knob itself opens no entry.
    EXPECT_FALSE (overlays().isEditing());

    clock.advance (1000);
    // A second later on the test clock, a double click on the label opens entry. The -80 dB end
    // shows as "-inf dB" there.
    doubleClick (control ("decayLabel"));
    ASSERT_TRUE (overlays().isEditing());
    EXPECT_EQ (overlay().label.getText(), "-inf dB");
    typeIntoOverlay ("-40 dB");
    EXPECT_FLOAT_EQ (plainValue (ids::DECAY_END_DB), -40.0f);
}

TEST_F (AaxEditor, ThePedalSitsFurtherRightAndKeepsItsOrderOnResize)
{
    editor->setUiScalePercent (100.0);
    click (control ("fxPedalOpenButton"));

    const auto scaled = [this] (juce::Rectangle<int> design)
    {
        // Design coordinates come from a 1651-wide layout. Each edge is scaled by the editor's
        // width over 1651 and rounded on its own.
        const auto s = (float) editor->getWidth() / 1651.0f;
        return juce::Rectangle<int> (juce::roundToInt ((float) design.getX() * s), juce::roundToInt ((float) design.getY() * s),
                                     juce::roundToInt ((float) design.getWidth() * s),
                                     juce::roundToInt ((float) design.getHeight() * s));
    };

    EXPECT_EQ (control ("fxPedalBackground").getBounds(), scaled ({ 1343, 47, 296, 471 }));
    EXPECT_EQ (control ("pedalSpreadKnob").getBounds(), scaled ({ 1375, 149, 66, 66 }));
    EXPECT_EQ (control ("pedalDelayKnob").getBounds(), scaled ({ 1541, 149, 66, 66 }));
    EXPECT_EQ (control ("pedalDepthKnob").getBounds(), scaled ({ 1458, 194, 66, 66 }));
    EXPECT_EQ (control ("fxPedalCloseButton").getBounds(), scaled ({ 1463, 437, 53, 51 }));
    EXPECT_EQ (control ("fxPedalOpenButton").getBounds(), scaled ({ 1497, 288, 35, 35 }));

    // Something brought above the pedal stays there through a layout: only opening raises it.
    auto& trem = control ("fx2RateKnob");
    // toFront raises the tremolo rate knob. A later child index is drawn in front in JUCE.
    trem.toFront (false);
    editor->setUiScalePercent (120.0);
    EXPECT_TRUE (control ("fxPedalBackground").isVisible());
    // A rescale lays the editor out again, and the raised knob must still sit above the pedal's
    // close button.
    EXPECT_GT (editor->getIndexOfChildComponent (&trem), editor->getIndexOfChildComponent (&control ("fxPedalCloseButton")));
}

//==================================================================================================
// The skin.

TEST_F (AaxEditor, EveryThemeShowsTheGroupColoursByTheirPlainNamesAndReloadsThemAll)
{
    const auto led = [this] (int index) -> juce::ImageButton&
    { return control<juce::ImageButton> ("cloudLeds[" + juce::String (index) + "]"); };

    // Sixteen groups; the stereo bus's L and R stand under the cloud's first two LEDs.
    setPlain (ids::QVLD_GATE_COUNT, 15.0f);
    // Groups 6 and 13 are expected as the Violet and Purple2 images under the Dark theme. 5 and 16
    // are expected as Green2 and Spearmint after a tick.
    setPlain (ids::channelGroup (0), 6.0f);
    setPlain (ids::channelGroup (1), 13.0f);
    tick();

    // A theme change reloads every group colour, the sixteenth's included, and the two that the
    // VST3 build draws otherwise in the Dark theme keep their plain names.
    setColourTheme (ColourTheme::dark);
    tick();
    EXPECT_TRUE (sameImage (led (0).getNormalImage(), "2_LED_Violet_On.png"));
    EXPECT_TRUE (sameImage (led (1).getNormalImage(), "2_LED_Purple2_On.png"));

    setPlain (ids::channelGroup (0), 5.0f);
    setPlain (ids::channelGroup (1), 16.0f);
    tick();
    EXPECT_TRUE (sameImage (led (0).getNormalImage(), "2_LED_Green2_On.png"));
    EXPECT_TRUE (sameImage (led (1).getNormalImage(), "2_LED_Spearmint_On.png"));
}

TEST_F (AaxEditor, EverySkinReloadRepicksTheRetraceLed)
{
    tick();
    auto& retrace = control<juce::Button> ("retraceButton");
    ASSERT_EQ (retrace.getTooltip(), "QVLD Retrace Cycle: Off");

    // Between two ticks, a new GUI size reloads the skin, and the LED with it.
    setPlain (ids::QVLD_RETRACE_CYCLE, 1.0f);
    // No tick comes between the change and the rescale, so only the skin reload can update the
    // tooltip.
    editor->setUiScalePercent (120.0);
    EXPECT_EQ (retrace.getTooltip(), "QVLD Retrace Cycle: On");
}

//==================================================================================================
// Help hotspots of the pedal, where editor pixels are design units.

TEST_F (AaxEditor, PedalHotspotsFollowThePedal)
{
    // 1651 / 1100 of full scale makes the editor 1651 pixels wide, so editor points are design
    // units.
    editor->setUiScalePercent (1651.0 * 100.0 / 1100.0);
    editor->setHelpMode (true);
    ASSERT_EQ (editor->getWidth(), 1651);

    // The id alone where the title is the main panel's.
    const auto idOf = [] (const juce::String& hotspot) { return hotspot.upToFirstOccurrenceOf (":", false, false); };

    const struct
    {
        juce::Point<int> at;
        const char* closed;
        const char* open;
    } points[] = {
        { { 1400, 180 }, "OUTPUT_GAIN", "CHORUS_PEDAL_SPREAD: Chorus Spread" },
        { { 1570, 180 }, "", "CHORUS_PEDAL_DELAY: Chorus Delay" },
        { { 1490, 225 }, "OUTPUT_GAIN", "CHORUS_PEDAL_DEPTH: Chorus Depth" },
        { { 1505, 470 }, "", "CHORUS_PEDAL_CLOSE: Close Chorus Pedal" },
        { { 1470, 460 }, "TREM_LED", "TREM_LED" }, // registered after the close switch
        { { 930, 280 }, "", "" },                 // the four-effect pedal's chorus selector
        { { 1500, 300 }, "CHORUS_PEDAL: Chorus Pedal", "CHORUS_PEDAL: Chorus Pedal" },
    };

    // The table is checked first with the pedal closed, then after the open button's onClick. An
    // empty expectation means no hotspot at that point.
    for (const auto open : { false, true })
    {
        if (open)
            control<juce::Button> ("fxPedalOpenButton").onClick();

        for (const auto& p : points)
        {
            const juce::String expected (open ? p.open : p.closed);
            const auto found = hotspotAt (p.at);
            // Expectations with ':' compare id and title; the others compare the id only.
            EXPECT_EQ (expected.containsChar (':') ? found : idOf (found), expected)
                << p.at.toString() << (open ? " open" : " closed");
        }
    }

    control<juce::Button> ("fxPedalCloseButton").onClick();
    // Closing the pedal removes its close hotspot.
    EXPECT_TRUE (hotspotAt ({ 1505, 470 }).isEmpty());
}
} // namespace kesui
