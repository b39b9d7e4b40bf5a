/*
 * Drives the matrix dock of the real editor through three fixtures: one that builds the editor
 * around a prepared processor, one that also sets up a quiet engine for impulse renders, and one
 * parameterised over bus layouts. Tests press, drag and click controls through the fixture's mouse
 * helpers, move the test clock by hand, and call tick() to run one editor refresh. A HostRecorder
 * attached to the processor collects begin, change and end events as text tokens, and heard()
 * reads and empties that record. openDock() comes before any test that clicks or drags the panel,
 * and clicks that must count as separate ones are spaced a second apart on the clock.
 */
#include "tests/ui/editor/EditorTestFixture.h"
#include "tests/ui/panels/PanelTestSupport.h"

#include "processor/ParameterLayout.h"
#include "ui/editor/EditorLayout.h"
#include "ui/editor/ValueText.h"
#include "ui/toolkit/ThemedImageCache.h"

// The matrix dock in the real editor: the spring button sliding it open with the window following,
// the panel's pads, knobs and controls writing their parameters the way a host expects, the
// refresh that leaves a touched matrix alone for a moment, preset loads, and the value overlays.

namespace kesui
{
namespace ids = ombrel::ids;
using namespace editortest;
using paneltest::HostRecorder;

namespace
{
    // Adds dock lookups, an image check for the spring button, a drag routed through the editor, a
    // plain-value setter and a drain for the host's events. Each test gets a fresh editor over a
    // processor prepared at 48 kHz.
    class MatrixDockInEditor : public EditorTestFixture
    {
    protected:
        /** Prepared as a host would before showing the editor: the matrix has its rows. */
        void prepareProcessor() override { processor.prepareToPlay (48000.0, 512); }

        // Looked up by its control id on every call, so it still finds the dock after
        // reopenEditor() builds a new editor.
        MatrixDock& dock() { return control<MatrixDock> ("matrixDock"); }

        /** The spring button's face, compared by its pixels: the image cache is cleared whenever the
        editor refreshes its surface, so the same file may come back as another image. */
        testing::AssertionResult springImage (const char* fileName)
        {
            const auto shown = control<juce::ImageButton> ("springButton").getNormalImage();
            const auto expected = getThemedImage (fileName);

            // The size is compared first, so the pixel loop below walks a grid that is valid in
            // both images.
            if (! shown.isValid() || shown.getBounds() != expected.getBounds())
                return testing::AssertionFailure() << "another size than " << fileName;

            // The first pixel that differs fails the check, and the failure names the expected
            // file.
            for (int y = 0; y < shown.getHeight(); ++y)
                for (int x = 0; x < shown.getWidth(); ++x)
                    if (shown.getPixelAt (x, y) != expected.getPixelAt (x, y))
                        return testing::AssertionFailure() << "not " << fileName;

            return testing::AssertionSuccess();
        }
        // The panel is owned by the dock, so it is looked up again through dock() on each call.
        MatrixPanel& panel() { return dock().getPanel(); }

        /** The spring button clicked, then the dock's slide stepped to its end. */
        void openDock()
        {
            // Clicking only starts the timer-driven slide. Moving the clock a second on keeps any
            // click made right after this one from landing within a second of it.
            click (control ("springButton"));
            clock.advance (1000);
            finishDockSlide();
        }

        /** A drag in the editor's coordinates, from a point where the mouse reaches the control:
        knobs that turn as they are dragged would move a point given in their own coordinates. */
        void dragInEditor (juce::Component& target, juce::Point<float> offset, juce::ModifierKeys modifiers = {})
        {
            // hitPoint gives a point inside the target in its own coordinates. It is converted
            // once to editor coordinates, and every later event is sent to the editor at a fixed
            // offset from there.
            const auto start = editor->getLocalPoint (&target, hitPoint (target));
            press (*editor, start, modifiers);

            // Four equal steps. With an offset of (0, -30) the mouse passes -7.5, -15 and -22.5
            // before reaching -30.
            for (int step = 1; step <= 4; ++step)
                dragTo (*editor, start + offset * ((float) step / 4.0f));

            release (*editor, start + offset);
        }

        void setPlain (const juce::String& id, float plain)
        {
            // If the id is unknown, ASSERT_NE returns from this helper and the caller goes on
            // unless it checks for a fatal failure.
            auto* parameter = processor.parameterTree.getParameter (id);
            ASSERT_NE (parameter, nullptr) << id;
            // The plain value is mapped through the parameter's own range to 0..1, then sent as a
            // host-visible change.
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
        }

        /** What the host heard, as "b:ID", "c:ID=value" and "e:ID" tokens, and forgets it. */
        juce::StringArray heard (HostRecorder& host)
        {
            // The list is copied before it is cleared, so each call reports only what happened
            // since the previous call.
            auto events = host.describe();
            host.events.clear();
            return events;
        }
    };

    /** A quiet engine at 8 kHz: plain milliseconds, one pass, no decay, no crossfeed, no dynamics. */
    class MatrixEchoes : public MatrixDockInEditor
    {
    protected:
        // At 8 kHz the 100 ms delay set below is 800 samples: the first echo lands at sample 800
        // and the second at 1600.
        static constexpr double sampleRate = 8000.0;
        static constexpr int blockSize = 256;

        void prepareProcessor() override
        {
            // These are written before prepareToPlay, so the engine's prepare sees them rather
            // than only hearing them later as changes.
            for (const auto& [id, plain] : { std::pair { ids::DYN_POWER, 0.0f }, std::pair { ids::TIME_MODE, 0.0f },
                                             std::pair { ids::CROSSFEED, 0.0f }, std::pair { ids::NUM_TAPS, 2.0f },
                                             std::pair { ids::REPEATER, 1.0f }, std::pair { ids::DECAY_END_DB, 0.0f },
                                             std::pair { ids::DELAY_MS, 100.0f } })
                setPlain (id, plain);

            processor.prepareToPlay (sampleRate, blockSize);

            // Channel 0 plays tap 1 alone, channel 1 tap 2 alone. The parameters' defaults already say
            // so, but the matrix rows, made by the first prepare, hear only changes.
            for (const auto& [tap, channel] : { std::pair { 0, 0 }, std::pair { 1, 1 } })
            {
                // ids::pad (tap, channel): tap 0 feeds channel 0 and tap 1 feeds channel 1.
                setPlain (ids::pad (tap, channel), (float) ombrel::padOff);
                setPlain (ids::pad (tap, channel), (float) ombrel::padNormal);
            }
        }

        /** An impulse on every input, rendered in host-sized blocks; the output of one channel. */
        std::vector<float> renderImpulse (int channel, int length)
        {
            // One buffer holds every output channel. It is cleared before each block, so only
            // sample 0 of the first block is non-zero.
            const auto channels = processor.getTotalNumOutputChannels();
            std::vector<float> out ((size_t) length, 0.0f);
            juce::AudioBuffer<float> buffer (channels, blockSize);
            juce::MidiBuffer midi;

            for (int start = 0; start < length; start += blockSize)
            {
                buffer.clear();
                if (start == 0)
                    for (int c = 0; c < channels; ++c)
                        buffer.setSample (c, 0, 1.0f);

                // The buffer is processed in place, so after this call it holds the output.
                processor.processBlock (buffer, midi);

                // The copy stops at length, so the last block may be copied in part. For 2400
                // samples that is nine full blocks up to 2304, then 96 samples of the tenth.
                for (int i = 0; i < blockSize && start + i < length; ++i)
                    out[(size_t) (start + i)] = buffer.getSample (channel, i);
            }

            return out;
        }

        static float peakAround (const std::vector<float>& signal, int position)
        {
            float peak = 0.0f;
            // Scans position - 4 to position + 4, cut off at both ends of the signal, so a peak a
            // few samples away from the expected spot still counts. At 800 it reads samples 796 to
            // 804.
            for (int i = std::max (0, position - 4); i < std::min ((int) signal.size(), position + 5); ++i)
                peak = std::max (peak, std::abs (signal[(size_t) i]));
            return peak;
        }
    };
} // namespace

//==================================================================================================
// The dock and its spring button.

TEST_F (MatrixDockInEditor, TheSpringButtonSlidesTheDockOpenAndTheWindowFollowsEveryStep)
{
    auto& spring = control<juce::ImageButton> ("springButton");
    auto& led = control<LedDot> ("matrixDockLed");
    // The width is read once, since the expected open height is scaled from it.
    const auto width = editor->getWidth();

    EXPECT_FALSE (dock().isVisible());
    EXPECT_TRUE (springImage ("SpringButton_Hiding.png"));

    click (spring);

    // The LED and the button's face change at once; the dock itself slides.
    EXPECT_TRUE (led.isOn());
    EXPECT_TRUE (springImage ("SpringButton_Showing.png"));
    EXPECT_TRUE (control<VarnelToggle> ("matrixDockToggle").isOn());
    ASSERT_TRUE (dock().isTimerRunning());
    // 420 is the editor's height with the dock closed, the same height the closing test comes back
    // to.
    EXPECT_EQ (editor->getHeight(), 420) << "nothing moves before the first step";

    // The open height is the design value scaled to this width, rounded half away from zero.
    const int openHeight = scaleDesignValue (designScale (width), EditorCanvas::dockOpenHeight, Rounding::halfAway);
    int steps = 0, last = 0;

    // The 200-step limit ends the loop with failures if the timer never stops, rather than
    // spinning forever.
    while (dock().isTimerRunning() && steps < 200)
    {
        stepDockSlide();
        ++steps;

        const int height = dock().getHeight();
        // The dock never shrinks while opening, the editor's height is recomputed from the dock's
        // height at every step, and the dock's top stays at 408.
        EXPECT_GE (height, last) << "step " << steps;
        EXPECT_EQ (editor->getHeight(), editorHeightFor (width, true, height, false)) << "step " << steps;
        EXPECT_EQ (dock().getY(), 408);
        last = height;
    }

    EXPECT_EQ (last, openHeight);
    EXPECT_GT (steps, 5) << "a slide, not a jump";
    // 1060 is the dock's top at 408 plus its 652-pixel open height at this width. The strip test
    // below places the strip at that same bottom edge.
    EXPECT_EQ (editor->getHeight(), 1060);
    EXPECT_NEAR (dock().currentHeight, (float) openHeight, 0.01f);
}

TEST_F (MatrixDockInEditor, ASecondClickWhileSlidingTurnsTheDockBackFromWhereItIs)
{
    auto& spring = control ("springButton");
    click (spring);

    // Three steps leave the dock partway open, with a non-zero height to turn back from.
    for (int step = 0; step < 3; ++step)
        stepDockSlide();

    const auto midway = dock().currentHeight;
    ASSERT_GT (midway, 0.0f);

    // A second on, so the second click is not taken within a second of the first.
    clock.advance (1000);
    click (spring);
    EXPECT_FALSE (control<LedDot> ("matrixDockLed").isOn());
    EXPECT_TRUE (springImage ("SpringButton_Hiding.png"));
    EXPECT_TRUE (dock().isTimerRunning());

    stepDockSlide();
    // The test expects each closing step to move currentHeight to 0.8 of its previous value. From
    // a midway height of 100 that gives 80.
    EXPECT_NEAR (dock().currentHeight, midway * 0.8f, 0.01f) << "from where it was, towards closed";

    finishDockSlide();
    // A closed dock has height 0, is hidden, and the editor returns to its closed height of 420.
    EXPECT_EQ (dock().getHeight(), 0);
    EXPECT_FALSE (dock().isVisible());
    EXPECT_EQ (editor->getHeight(), 420);
}

TEST_F (MatrixDockInEditor, AReopenedEditorShowsTheDockClosedAndTheStripBelowIt)
{
    openDock();
    ASSERT_EQ (editor->getHeight(), 1060);

    // A new editor is built over the same processor, and the dock comes up closed even though it
    // was open before.
    reopenEditor();
    EXPECT_FALSE (control<VarnelToggle> ("matrixDockToggle").isOn());
    EXPECT_FALSE (control<LedDot> ("matrixDockLed").isOn());
    EXPECT_EQ (dock().getHeight(), 0);
    EXPECT_EQ (editor->getHeight(), 420);

    // Open dock and strip: the strip sits at the dock's bottom.
    openDock();
    click (control ("channelStripButton"));
    // 1197 is the dock's bottom at 1060 plus the strip's height of 137.
    EXPECT_EQ (editor->getHeight(), 1197);
    EXPECT_EQ (control ("channelStrip").getBounds(), juce::Rectangle<int> (0, 408 + 652, 1100, 137));
}

//==================================================================================================
// Pads and knobs.

TEST_F (MatrixEchoes, APadClickIsOneGestureAndTheEngineHearsIt)
{
    openDock();
    // Two taps come from NUM_TAPS = 2, set by the fixture before prepare.
    ASSERT_EQ (panel().getNumTaps(), 2);

    // Channel 0 plays tap 1 alone: one echo, one interval in.
    const auto before = renderImpulse (0, 2400);
    // Tap 0 on channel 0 gives an echo at sample 800 and nothing at 1600, since the second tap is
    // not yet routed there.
    EXPECT_GT (peakAround (before, 800), 0.25f);
    EXPECT_LT (peakAround (before, 1600), 1.0e-4f);

    HostRecorder host (processor);
    // getPad (tap, channel): this is the second tap's pad on channel 0.
    auto& pad = panel().getPad (1, 0);
    click (pad);

    // One click gives exactly one begin, one change to 1.00 and one end.
    EXPECT_EQ (heard (host), juce::StringArray ({ "b:PAD_ON_T1_C0", "c:PAD_ON_T1_C0=1.00", "e:PAD_ON_T1_C0" }));
    EXPECT_EQ (processor.getPadMode (1, 0), ombrel::padNormal);
    EXPECT_TRUE (pad.getToggleState());

    const auto after = renderImpulse (0, 2400);
    EXPECT_GT (peakAround (after, 800), 0.25f);
    // With the second tap routed, its echo at 1600 samples (200 ms) now shows on channel 0.
    EXPECT_GT (peakAround (after, 1600), 0.25f) << "the second tap now reaches channel 0";

    // A second click, later, turns it off again.
    clock.advance (1000);
    click (pad);
    EXPECT_EQ (heard (host), juce::StringArray ({ "b:PAD_ON_T1_C0", "c:PAD_ON_T1_C0=0.00", "e:PAD_ON_T1_C0" }));
    EXPECT_EQ (processor.getPadMode (1, 0), ombrel::padOff);
}

TEST_F (MatrixDockInEditor, AGainKnobDragIsOneGestureAndTheOverlayFollowsIt)
{
    openDock();
    HostRecorder host (processor);
    auto& knob = panel().getKnobImage (KnobFamily::channelGain, 1);

    // The drag rises 10 px per step from the knob's centre, 40 px in total.
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    press (knob, centre);
    for (int step = 1; step <= 4; ++step)
        dragTo (knob, centre + juce::Point<float> (0.0f, -10.0f * (float) step));

    // The overlay's id (CH_GAIN_1) is the knob's own id, not the parameter id (CH_GAIN_DB_1) that
    // the host hears.
    EXPECT_EQ (editor->getHoverOverlays()->getCurrentId(), "CH_GAIN_1");
    EXPECT_TRUE (overlay().isVisible());
    EXPECT_NE (overlay().label.getText(), "0.0 dB") << "the text follows the drag";
    release (knob, centre + juce::Point<float> (0.0f, -40.0f));

    const auto events = heard (host);
    // At least a begin, one change and an end. Every event between the first and last must be a
    // change of the same parameter.
    ASSERT_GE (events.size(), 3);
    EXPECT_EQ (events[0], "b:CH_GAIN_DB_1");
    EXPECT_EQ (events[events.size() - 1], "e:CH_GAIN_DB_1");
    for (int i = 1; i < events.size() - 1; ++i)
        EXPECT_TRUE (events[i].startsWith ("c:CH_GAIN_DB_1=")) << events[i];

    // An upward drag raises the gain above 0 dB, and the processor's cached channelGainDb matches
    // the parameter.
    EXPECT_GT (plainValue (ids::channelGain (1)), 0.0f);
    EXPECT_FLOAT_EQ (processor.channelGainDb[1], plainValue (ids::channelGain (1)));
}

TEST_F (MatrixDockInEditor, EachInstancesKnobsStartFromItsOwnProcessor)
{
    // Two instances in one host process: a tap pitch dragged on this one's knob...
    openDock();
    // A refresh first, so the panel holds the processor's values before the drag.
    tick();
    dragInEditor (panel().getKnobImage (KnobFamily::tapPitch, 0), { 0.0f, -30.0f });
    const auto dragged = plainValue (ids::tapPitch (0));
    // 30 px upward must move the tap pitch past 4 semitones.
    ASSERT_GT (dragged, 4.0f);

    // ...does not show on the other instance's knobs, which start from its own processor before
    // any refresh, so that a drag there starts from its own value.
    ombrel::presettest::TemporaryFolder otherRoot;
    KestrovaDelayAudioProcessor other;
    other.setPluginFolders (ombrel::PluginFolders::under (otherRoot.folder));
    other.prepareToPlay (48000.0, 512);
    auto* gain = other.parameterTree.getParameter (ids::channelGain (1));
    gain->setValueNotifyingHost (gain->convertTo0to1 (-6.0f));

    {
        KestrovaDelayAudioProcessorEditor otherEditor (other);
        // The timer is stopped so no refresh runs, and the knobs below show only what the editor
        // read when it was built.
        otherEditor.stopTimer();
        auto& otherPanel = dynamic_cast<MatrixDock&> (*otherEditor.findControl ("matrixDock")).getPanel();
        // The tap pitch is still 0 on the other instance despite this one's drag, and its gain
        // shows its own -6 dB.
        EXPECT_EQ (otherPanel.getValueKnob (KnobFamily::tapPitch, 0).getValue(), 0.0);
        EXPECT_EQ (otherPanel.getValueKnob (KnobFamily::channelGain, 1).getValue(), -6.0);
    }

    // This instance's own editor, opened again, shows its value at once.
    reopenEditor();
    // The reopened editor reads the dragged value during construction, before any tick.
    EXPECT_EQ (panel().getValueKnob (KnobFamily::tapPitch, 0).getValue(), (double) dragged);
}

TEST_F (MatrixDockInEditor, ADragStillHeldWhenTheEditorClosesEndsItsGesture)
{
    openDock();
    HostRecorder host (processor);
    auto& knob = panel().getKnobImage (KnobFamily::tapPitch, 0);
    // Pressed and dragged but never released, so the gesture is still open when the editor goes.
    press (knob);
    dragTo (knob, knob.getLocalBounds().getCentre().toFloat() - juce::Point<float> (0.0f, 30.0f));

    // Destroying the editor mid-drag must still close the gesture: the last event the host hears
    // is an end.
    editor.reset();

    const auto events = heard (host);
    ASSERT_FALSE (events.isEmpty());
    EXPECT_EQ (events[0], "b:TAP_PITCH_SEMI_0");
    EXPECT_EQ (events[events.size() - 1], "e:TAP_PITCH_SEMI_0");
}

TEST_F (MatrixDockInEditor, EachControlOfThePanelWritesItsParameterInOneGesture)
{
    openDock();

    struct Case
    {
        const char* what;
        // Returns the control to act on from the current panel, so the lookup happens only after
        // openDock().
        juce::Component& (*control) (MatrixPanel&);
        const char* parameterId;
        juce::Point<float> drag; // none: a click
    };

    // A zero drag means a click. The repeat knob and jog wheel are dragged upward through the
    // editor.
    const Case cases[] {
        { "swell", [] (MatrixPanel& p) -> juce::Component& { return p.getSwellButton(); }, ids::REVERSE, {} },
        { "repeat knob",
          [] (MatrixPanel& p) -> juce::Component& { return p.getRepeatKnob(); },
          ids::REPEATER,
          { 0, -80 } },
        { "jog wheel", [] (MatrixPanel& p) -> juce::Component& { return p.getJogWheel(); }, ids::NUM_TAPS, { 0, -60 } },
        { "delay power", [] (MatrixPanel& p) -> juce::Component& { return p.powerButton; }, ids::DELAY_BP, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new recorder for each case, so only that case's events are checked.
        HostRecorder host (processor);
        const auto before = plainValue (c.parameterId);

        // A second between cases, so a click is never taken within a second of the previous one.
        clock.advance (1000);
        if (c.drag.isOrigin())
            click (c.control (panel()));
        else
            dragInEditor (c.control (panel()), c.drag);

        const auto events = heard (host);
        // On failure the message lists every event heard, joined by spaces.
        ASSERT_GE (events.size(), 3) << events.joinIntoString (" ");
        EXPECT_EQ (events[0], juce::String ("b:") + c.parameterId);
        EXPECT_EQ (events[events.size() - 1], juce::String ("e:") + c.parameterId);
        // Each control must actually change its parameter, not only send an empty gesture.
        EXPECT_NE (plainValue (c.parameterId), before);
    }

    // The jog wheel's count reaches the panel at once.
    EXPECT_EQ (panel().getNumTaps(), (int) plainValue (ids::NUM_TAPS));

    // The fader's zones, as the panel reports them.
    HostRecorder host (processor);
    // The fader's callbacks are called directly. Both positions 2 and 7 reach the host as 1.00,
    // inside a single gesture.
    panel().onPitchQualityGestureStart();
    panel().onPitchQualityChange (2);
    panel().onPitchQualityChange (7);
    panel().onPitchQualityGestureEnd();
    EXPECT_EQ (
        heard (host),
        juce::StringArray ({ "b:PITCH_QUALITY", "c:PITCH_QUALITY=1.00", "c:PITCH_QUALITY=1.00", "e:PITCH_QUALITY" }));
}

TEST_F (MatrixDockInEditor, TapCountsFromThePanelAreClampedToTheMatrix)
{
    // Asked and stored counts: 0 and -3 become 1, 7 stays 7, and 30 becomes 24.
    for (const auto& [asked, stored] :
         { std::pair { 0, 1 }, std::pair { -3, 1 }, std::pair { 7, 7 }, std::pair { 30, 24 } })
    {
        panel().onTapCountChange (asked);
        // Both the parameter and the panel's own count must hold the clamped value.
        EXPECT_EQ ((int) plainValue (ids::NUM_TAPS), stored) << asked;
        EXPECT_EQ (panel().getNumTaps(), stored) << asked;
    }
}

// Musical offsets; the AAX revision keeps milliseconds only (tests/aax).
#if ! OMBREL_AAX_REVISION
TEST_F (MatrixDockInEditor, AMusicalOffsetDragStoresWholeStepsAndAPlainOneMilliseconds)
{
    openDock();
    auto& pad = panel().getPad (0, 0);
    const auto modeBefore = processor.getPadMode (0, 0);

    // Each ctrl-drag starts a second after the last action, dragging the pad upward by the given
    // number of pixels.
    const auto ctrlDrag = [&] (float up)
    {
        clock.advance (1000);
        dragInEditor (pad, { 0.0f, -up }, juce::ModifierKeys::ctrlModifier);
    };

    // Musical time at 120 BPM: a step is a 1/64 note, 31.25 ms; 70 px snap to two steps.
    setPlain (ids::SYNC_TO_HOST, 0.0f);
    setPlain (ids::BPM_MANUAL, 120.0f);
    setPlain (ids::TIME_MODE, 1.0f);
    // At 120 BPM a quarter note is 500 ms, and a 1/64 note is 500 / 16 = 31.25 ms.
    ASSERT_FLOAT_EQ (processor.getMusicalStepMs(), 31.25f);

    // The millisecond case below shows 70 px storing 70 ms, so 70 px is 2.24 steps here, and two
    // steps (62.5 ms) are stored.
    ctrlDrag (70.0f);
    EXPECT_TRUE (processor.padOffsets[0][0].load().musical);
    EXPECT_EQ (processor.padOffsets[0][0].load().steps, 2);
    EXPECT_FLOAT_EQ (processor.getPadOffsetMs (0, 0), 62.5f);
    EXPECT_EQ (processor.getPadMode (0, 0), modeBefore) << "an offset drag does not switch the pad";

    // In milliseconds the same drag stores plain milliseconds.
    setPlain (ids::TIME_MODE, 0.0f);
    // Offsets are cleared, so the second drag starts from zero rather than from the 62.5 ms left
    // above.
    processor.clearPadOffsets();
    ctrlDrag (70.0f);
    EXPECT_FALSE (processor.padOffsets[0][0].load().musical);
    EXPECT_FLOAT_EQ (processor.getPadOffsetMs (0, 0), 70.0f);
}

#endif

//==================================================================================================
// The refresh and the touch hold.

TEST_F (MatrixDockInEditor, TheRefreshLeavesATouchedMatrixAloneFor120Milliseconds)
{
    openDock();
    // A refresh first, so the pad and the reverse state match the processor before the host
    // changes them.
    tick();
    auto& pad = panel().getPad (1, 0);
    ASSERT_FALSE (pad.getToggleState());
    ASSERT_FALSE (panel().getReverseState());

    // A knob click stamps the touch; the host then changes the matrix and REVERSE.
    click (panel().getKnobImage (KnobFamily::tapGain, 0));
    setParameter (ids::pad (1, 0), 1.0f);
    setParameter (ids::REVERSE, 1.0f);

    // The waits add up to 0, 60 and 120 ms after the touch, and the refresh leaves the panel
    // unchanged at each of them.
    for (const auto wait : { 0u, 60u, 60u })
    {
        clock.advance (wait);
        tick();
        EXPECT_FALSE (pad.getToggleState()) << "at most 120 ms after the touch";
        EXPECT_FALSE (panel().getReverseState());
    }

    // One millisecond more, 121 ms after the touch, and the next refresh applies both host
    // changes.
    clock.advance (1);
    tick();
    EXPECT_TRUE (pad.getToggleState()) << "121 ms after the touch";
    EXPECT_TRUE (panel().getReverseState());
}

TEST_F (MatrixDockInEditor, TheTouchHoldCountsFromTheEditorsLastTouchAcrossTheCounterWrap)
{
    // Across the counter's wrap the hold still counts from the touch.
    clock.now = 0xffffffffu - 50u;
    panel().onKnobGestureStart ("CH_GAIN_0");
    panel().onKnobGestureEnd ("CH_GAIN_0");

    auto& pad = panel().getPad (0, 1);
    setParameter (ids::pad (0, 1), 1.0f);
    clock.advance (100); // wraps
    tick();
    EXPECT_FALSE (pad.getToggleState());
    // 121 ms after the touch, just past the 120 ms hold.
    clock.advance (21);
    tick();
    EXPECT_TRUE (pad.getToggleState());

    // Stamps that are not edits leave the hold alone: tap count, offsets cleared, renames.
    clock.advance (1000);
    panel().onTapCountChange (3);
    panel().onEditFinished();
    panel().setChannelLabel (0, "X");
    setParameter (ids::pad (0, 1), 0.0f);
    tick();
    EXPECT_FALSE (pad.getToggleState());
}

TEST_F (MatrixDockInEditor, ThePanelFollowsTheHostWithinOneTick)
{
    // Written through the host, then a single tick must carry all of them to the panel.
    setPlain (ids::NUM_TAPS, 5.0f);
    setPlain (ids::REPEATER, 7.0f);
    setPlain (ids::PITCH_QUALITY, 2.0f);
    setPlain (ids::PITCH_CONST_TIME, 0.0f);
    setPlain (ids::pad (4, 1), (float) ombrel::padReversed);
    tick();

    EXPECT_EQ (panel().getNumTaps(), 5);
    EXPECT_EQ (panel().getRepeatCount(), 7);
    // The repeat count is shown with two digits after "X".
    EXPECT_EQ (panel().getRepeatDisplay().getText(), "X 07");
    EXPECT_EQ (panel().getPitchQuality(), 2);
    // PITCH_CONST_TIME at 0 is the state in which the panel shows TAPTURN, as in the TAPTURN test
    // below.
    EXPECT_TRUE (panel().isTapturnShown());
    EXPECT_TRUE (panel().getPad (4, 1).getToggleState());
    EXPECT_EQ (panel().padStateAt (4, 1), ombrel::padReversed);
}

TEST_F (MatrixDockInEditor, LoadingAPresetRedrawsTheMatrixAtOnce)
{
    // The preset holds six taps, all routed to channel 1. Afterwards the state is set back to two
    // taps with those pads off.
    const auto file = root.folder.getChildFile ("Wide.ombrel");
    setPlain (ids::NUM_TAPS, 6.0f);
    for (int t = 0; t < 6; ++t)
        setPlain (ids::pad (t, 1), (float) ombrel::padNormal);
    editor->getPresetManager().savePresetToFile (file);
    ASSERT_TRUE (file.existsAsFile());

    setPlain (ids::NUM_TAPS, 2.0f);
    for (int t = 0; t < 6; ++t)
        setPlain (ids::pad (t, 1), (float) ombrel::padOff);
    tick();
    ASSERT_EQ (panel().getNumTaps(), 2);

    // Straight after a touch: the load redraws the matrix all the same, without a tick.
    panel().onKnobGestureStart ("TAP_GAIN_0");
    panel().onKnobGestureEnd ("TAP_GAIN_0");
    editor->getPresetManager().loadPresetFromFile (file);

    EXPECT_EQ (panel().getNumTaps(), 6);
    for (int t = 0; t < 6; ++t)
        EXPECT_TRUE (panel().getPad (t, 1).getToggleState()) << t;
}

//==================================================================================================
// TAPTURN, channel names, counts.

TEST_F (MatrixDockInEditor, TurningTapturnOnReversesThePadsUnlessShiftIsHeld)
{
    openDock();
    // Prepared again at 8 kHz. The pad values are written after this prepare, so the matrix rows
    // hear them as changes.
    processor.prepareToPlay (8000.0, 256);
    setPlain (ids::PITCH_CONST_TIME, 1.0f);
    setPlain (ids::pad (0, 0), (float) ombrel::padNormal);
    setPlain (ids::pad (1, 1), (float) ombrel::padNormal);
    setPlain (ids::pad (2, 0), (float) ombrel::padOff);
    tick();

    // Renders one silent block, then runs the messages posted since, so anything the processor
    // hands to the message thread lands before the checks.
    const auto renderBlock = [this]
    {
        juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 256);
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        runPostedMessages();
    };
    renderBlock();

    // Shift: the mode changes in one gesture, the processor's own flip is skipped, pads keep their modes.
    HostRecorder host (processor);
    auto& selector = panel().getTapturnSelector();
    // A shift-press and release on the selector turns PITCH_CONST_TIME to 0 in a single gesture.
    press (selector, {}, juce::ModifierKeys::shiftModifier);
    release (selector);
    EXPECT_EQ (heard (host),
               juce::StringArray ({ "b:PITCH_CONST_TIME", "c:PITCH_CONST_TIME=0.00", "e:PITCH_CONST_TIME" }));
    EXPECT_TRUE (panel().isTapturnShown());

    // Three blocks give the processor time to act, and the pads keep their Normal mode.
    for (int block = 0; block < 3; ++block)
        renderBlock();
    EXPECT_EQ (processor.getPadMode (0, 0), ombrel::padNormal);
    EXPECT_EQ (processor.getPadMode (1, 1), ombrel::padNormal);

    // Back to constant time, then a plain click: every pad that plays turns Reversed at once.
    clock.advance (1000);
    // The first click turns TAPTURN off again. A block is rendered, then the second click, a
    // second later, turns it back on.
    click (selector);
    EXPECT_FALSE (panel().isTapturnShown());
    renderBlock();
    clock.advance (1000);
    click (selector);
    // Pads that played are now Reversed, the pad that was off stays off, and the mode is back at
    // 0.
    EXPECT_EQ (processor.getPadMode (0, 0), ombrel::padReversed);
    EXPECT_EQ (processor.getPadMode (1, 1), ombrel::padReversed);
    EXPECT_EQ (processor.getPadMode (2, 0), ombrel::padOff);
    EXPECT_EQ (plainValue (ids::PITCH_CONST_TIME), 0.0f);
}

TEST_F (MatrixDockInEditor, ARenamedChannelShowsItsNameAndAnEmptyOneTheLayoutsName)
{
    openDock();
    const auto layoutName = processor.getChannelNames()[0];
    auto& label = panel().getChannelLabel (0);

    // Typed in lower case, the name is stored and shown in upper case.
    label.setText ("kik", juce::sendNotificationSync);
    EXPECT_EQ (processor.getChannelLabelOverrides()[0], "KIK");
    EXPECT_EQ (label.getText(), "KIK");
    tick();
    EXPECT_EQ (label.getText(), "KIK") << "the refresh shows the same name";

    // An empty name clears the override, and the label shows the layout's channel name again.
    label.setText ("", juce::sendNotificationSync);
    EXPECT_EQ (processor.getChannelLabelOverrides()[0], "");
    EXPECT_EQ (label.getText(), layoutName);
}

// One bus layout under test: its name is used as the test's suffix, and channels is the column
// count expected for it.
struct LayoutCase
{
    const char* name;
    juce::AudioChannelSet set;
    int channels;
};

class MatrixColumns : public EditorTestFixture, public ::testing::WithParamInterface<LayoutCase>
{
    // The input and output main buses get the same layout before prepare. If the processor rejects
    // the layout, the fixture stops at the assertion.
    void prepareProcessor() override
    {
        auto layout = processor.getBusesLayout();
        layout.inputBuses.getReference (0) = GetParam().set;
        layout.outputBuses.getReference (0) = GetParam().set;
        ASSERT_TRUE (processor.setBusesLayout (layout));
        processor.prepareToPlay (48000.0, 512);
    }
};

TEST_P (MatrixColumns, OneColumnAndLabelPerOutputChannel)
{
    // A refresh first, so the labels and pads reflect the new layout.
    tick();
    auto& panel = control<MatrixDock> ("matrixDock").getPanel();
    EXPECT_EQ (panel.getNumChannels(), GetParam().channels);

    const auto names = processor.getChannelNames();
    ASSERT_GE (names.size(), GetParam().channels);
    for (int c = 0; c < GetParam().channels; ++c)
    {
        EXPECT_EQ (panel.getChannelLabel (c).getText(), names[c]) << c;
        EXPECT_TRUE (panel.getPad (0, c).isVisible()) << c;
    }

    // With sixteen channels every column is in use. Only a smaller layout has a first unused
    // column, which must be hidden.
    if (GetParam().channels < 16)
    {
        EXPECT_FALSE (panel.getPad (0, GetParam().channels).isVisible());
    }
}

// 5.1 expects six columns and sixteen discrete channels expects sixteen. Each instance is named by
// its case's name.
INSTANTIATE_TEST_SUITE_P (Layouts, MatrixColumns,
                          ::testing::Values (LayoutCase { "FiveOne", juce::AudioChannelSet::create5point1(), 6 },
                                             LayoutCase { "SixteenDiscrete",
                                                          juce::AudioChannelSet::discreteChannels (16), 16 }),
                          [] (const auto& test) { return std::string (test.param.name); });

//==================================================================================================
// Value overlays of the matrix.

// The AAX revision's typed values go to the engine, not the host (tests/aax).
#if ! OMBREL_AAX_REVISION
TEST_F (MatrixDockInEditor, TypedGainsAndPitchesLandWithoutAGestureOfTheirOwn)
{
    openDock();

    struct Entry
    {
        KnobFamily family;
        int index;
        const char* typed;
        float plain;
    };

    // Typed texts and the plain values they must store. -inf goes to the gain floor of -100, 500
    // is clamped to the gain top of 12, nan gives 0 dB, and 30 semitones is clamped to 24.
    const Entry entries[] {
        { KnobFamily::channelGain, 0, "-inf", -100.0f }, { KnobFamily::channelGain, 0, "-INF dB", -100.0f },
        { KnobFamily::channelGain, 0, "6db", 6.0f },     { KnobFamily::tapGain, 1, "500", 12.0f },
        { KnobFamily::tapGain, 1, "nan", 0.0f },         { KnobFamily::channelPitch, 1, "-7 st", -7.0f },
        { KnobFamily::tapPitch, 0, "30", 24.0f },
    };

    for (const auto& e : entries)
    {
        SCOPED_TRACE (e.typed);
        auto& knob = panel().getKnobImage (e.family, e.index);
        // The parameter id for each knob family. The empty fallback after the switch is never
        // reached for the families listed here.
        const auto id = [&]() -> juce::String
        {
            switch (e.family)
            {
                case KnobFamily::channelGain:
                    return ids::channelGain (e.index);
                case KnobFamily::tapGain:
                    return ids::tapGain (e.index);
                case KnobFamily::channelPitch:
                    return ids::channelPitch (e.index);
                case KnobFamily::tapPitch:
                    return ids::tapPitch (e.index);
            }
            return {};
        }();

        // A second on, so this double click is not run together with the previous entry's clicks.
        clock.advance (1000);
        doubleClick (knob, hitPoint (knob));
        ASSERT_TRUE (editor->getHoverOverlays()->isEditing());
        EXPECT_EQ (editor->getHoverOverlays()->getCurrentId(), MatrixPanel::knobId (e.family, e.index));

        HostRecorder host (processor);
        typeIntoOverlay (e.typed);
        const auto events = heard (host);
        // A typed value must reach the host as one bare change, with no begin or end of its own.
        ASSERT_EQ (events.size(), 1) << events.joinIntoString (" ");
        EXPECT_TRUE (events[0].startsWith ("c:" + id + "=")) << events[0];
        EXPECT_NEAR (plainValue (id), e.plain, 1.0e-3f);
    }
}

#endif

TEST_F (MatrixDockInEditor, MatrixOverlayTextsFollowTheirFamilies)
{
    auto& overlays = *editor->getHoverOverlays();
    const auto text = [&overlays] (const juce::String& id, float position)
    { return overlays.findEntry (id)->valueToText (position); };
    // Maps dB over -100..12 to 0..1, a span of 112. For example, -9.54 dB gives 90.46 / 112, about
    // 0.808.
    const auto gainAt = [] (float dB) { return (dB + 100.0f) / 112.0f; };
    // Maps semitones over -24..24 to 0..1. For example, -0.5 gives 23.5 / 48.
    const auto pitchAt = [] (float semitones) { return (semitones + 24.0f) / 48.0f; };

    // -90 dB already reads as -inf. Other gains show one decimal (-9.5), except 12, which shows
    // none. Pitches show two decimals.
    EXPECT_EQ (text ("CH_GAIN_3", gainAt (-90.0f)), "-inf dB");
    EXPECT_EQ (text ("CH_GAIN_3", gainAt (-9.54f)), "-9.5 dB");
    EXPECT_EQ (text ("TAP_GAIN_23", gainAt (12.0f)), "12 dB");
    EXPECT_EQ (text ("TAP_PITCH_0", pitchAt (12.0f)), "12.00 st");
    EXPECT_EQ (text ("CH_PITCH_15", pitchAt (-0.5f)), "-0.50 st");

    EXPECT_EQ (overlays.findEntry ("CH_GAIN_0")->textColour, juce::Colour (overlayGold));
    EXPECT_EQ (overlays.findEntry ("TAP_PITCH_7")->textColour, juce::Colour (overlayCyan));
    EXPECT_EQ (overlays.findEntry ("PAD_OFFSET_T23_C15")->textColour, juce::Colour (overlayGold));
    // The pad-offset entry has no target component of its own. The panel positions it.
    EXPECT_EQ (overlays.findEntry ("PAD_OFFSET_T0_C0")->target.getComponent(), nullptr) << "the panel places it";

    // The pad-offset text reads the processor, whatever the position it is given.
    processor.setPadOffsetMs (2, 3, -12.5f);
    // The position passed in (0.9) is ignored, and the text comes from the offset stored in the
    // processor.
    EXPECT_EQ (text ("PAD_OFFSET_T2_C3", 0.9f), "-12.50 ms");

    // Its typed value is plain milliseconds in any time mode, and refreshes the panel's pad.
    auto* entry = overlays.findEntry ("PAD_OFFSET_T2_C3");
    entry->setValue (entry->textToValue ("250 ms"));
    EXPECT_FLOAT_EQ (processor.getPadOffsetMs (2, 3), 250.0f);
#if ! OMBREL_AAX_REVISION
    // The stored offsets are indexed channel first, the reverse of the setter's arguments: tap 2
    // on channel 3 is padOffsets[3][2].
    EXPECT_FALSE (processor.padOffsets[3][2].load().musical);
#endif
    // The entry's value is normalised over -30000..30000 ms: 250 ms gives 30250 / 60000, about
    // 0.504.
    EXPECT_NEAR (entry->getValue(), (250.0f + 30000.0f) / 60000.0f, 1.0e-6f);
    // 40000 ms is past the top of the range and is clamped to 1.
    EXPECT_NEAR (entry->textToValue ("40000"), 1.0f, 1.0e-6f);
}

TEST (MatrixValueText, PadOffsetsShowTheirMusicalSteps)
{
    constexpr double step = 31.25; // a 1/64 note at 120 BPM

    const struct
    {
        double ms, step;
        const char* text;
    } cases[] {
        { 500.0, step, "500.00 ms (+1/4)" },
        { 125.0, step, "125.00 ms (+1/16)" },
        { -31.25, step, "-31.25 ms (-1/64)" },
        { -250.0, step, "-250.00 ms (-1/8)" },
        { 93.75, step, "93.75 ms (+3/64)" },
        { 2000.0, step, "2000.00 ms (+1/1)" },
        { 130.0, step, "130.00 ms" },
        { 500.019, step, "500.02 ms (+1/4)" }, // within 0.02 ms of the step
        { 500.0, 0.0, "500.00 ms" },           // no musical time
        { 0.004, step, "0.00 ms" },
        { -0.004, step, "0.00 ms" },
        { 0.01, 0.0, "0.01 ms" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (formatPadOffset (c.ms, c.step), c.text) << c.ms << " at " << c.step;
}

TEST (MatrixValueText, SuffixedNumbersAreClampedIntoTheirRange)
{
    const juce::NormalisableRange<float> pitch { -24.0f, 24.0f };

    const struct
    {
        const char* typed;
        float semitones;
    } cases[] {
        { "12", 12.0f },  { " -3.5 ST ", -3.5f }, { "7st", 7.0f }, { "99", 24.0f }, { "-inf", -24.0f },
        { "inf", 24.0f }, { "st", 0.0f },         { "", 0.0f },    { "nan", 0.0f }, { "4 semitones", 4.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (pitch.convertFrom0to1 (parseWithSuffix (c.typed, "st", pitch, 0.5f)), c.semitones, 1.0e-4f)
            << c.typed;
}
} // namespace kesui
