/*
 * Drives the editor's panel controls through a fixture that opens the real editor in a window and
 * sends it mouse events. Each case then checks parameter values, the gestures the host hears,
 * overlay text and LED images. EditorControls adds the shared helpers. apply writes plain values
 * and ticks the timer so the panel refreshes. gripPoint and dragUp turn a knob and a Grip into
 * pointer positions. litSegments reads a meter column from the visibility of its LED images.
 * TempoKnob and Meters override prepareProcessor to set the processor up before the editor opens,
 * and Meters also pushes audio blocks through processBlock. The cases of a test share one
 * processor, so most loops re-apply their settings and advance the clock before each click.
 */
#include "tests/ui/editor/EditorTestFixture.h"
#include "tests/ui/panels/PanelTestSupport.h"

#include "ui/editor/EditorInventory.h"
#include "ui/editor/ValueText.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <optional>
#include <set>

// The main panel's controls through the real editor in a window, driven by the mouse: levels and
// kill pads, filters and slopes, time and tempo with tap tempo, the modulation slots, the FX pedal,
// the dynamics and the meters fed by a processing processor.

namespace kesui
{
namespace ids = ombrel::ids;
using namespace editortest;

namespace
{
    /** Parameters set before a case, plain values. */
    using Settings = std::vector<std::pair<const char*, float>>;

    /** Where a knob is taken hold of: the outer ring of a concentric pair or the middle. */
    enum class Grip
    {
        middle,
        ring
    };

    // Fixture for the cases below: its helpers turn parameter settings into one timer refresh and
    // a knob plus a Grip into pointer positions, and they read overlay, meter and LED state back
    // from the open editor.
    class EditorControls : public EditorTestFixture
    {
    protected:
        // Every plain value is written first and the timer ticks once afterwards, so the panel
        // refreshes against the whole setting at once. An empty list still ticks.
        void apply (const Settings& settings)
        {
            for (const auto& [id, plain] : settings)
                setPlain (id, plain);

            tick();
        }

        /** A point on an outer ring, clear of the knob inside it. */
        static juce::Point<float> gripPoint (const juce::Component& knob, Grip grip)
        {
            // For Grip::ring the point sits on the horizontal centre, 8% of the height down from
            // the top, so a 100 by 100 knob is gripped at (50, 8). Grip::middle is the centre of
            // the local bounds, (50, 50) for the same knob.
            return grip == Grip::ring
                ? juce::Point<float> ((float) knob.getWidth() * 0.5f, (float) knob.getHeight() * 0.08f)
                : knob.getLocalBounds().getCentre().toFloat();
        }

        /** Press, move up by distance in steps, release. */
        void dragUp (juce::Component& knob, Grip grip, float distance, int steps = 4)
        {
            // Every step is measured from this press point, not from the previous step. With
            // distance 40 and 4 steps the pointer goes to 10, 20, 30 and 40 pixels above the
            // start, since negative y is up in component coordinates.
            const auto start = gripPoint (knob, grip);
            press (knob, start);

            for (int i = 1; i <= steps; ++i)
                dragTo (knob, start + juce::Point<float> (0.0f, -distance * (float) i / (float) steps));

            // The release lands where the last step ended, so it adds no movement of its own. With
            // steps = 1 the only move is the full distance.
            release (knob, start + juce::Point<float> (0.0f, -distance));
        }

        /** Moves the pointer onto empty panel, so that no overlay stays up. */
        void moveAway() { moveTo (*editor, juce::Point<float> (4.0f, (float) editor->getHeight() - 4.0f)); }

        // True while the overlay's typed entry is open. The entry cases expect typing to close it
        // again.
        bool isEditing() { return editor->getHoverOverlays()->isEditing(); }
        // An empty id means no overlay is shown; the hover cases compare against "" for that.
        juce::String shownOverlay() { return editor->getHoverOverlays()->getCurrentId(); }

        /** The indices of the visible segments of a meter column, bottom up. */
        std::vector<int> litSegments (int channel)
        {
            // Collects the indices whose images are visible, in ascending order, so a full column
            // comes back as 0 to 31.
            std::vector<int> lit;

            // Probes 32 segments per column by the control name "meterLedImages[channel][i]". In
            // the meter cases index 31 is the clip LED, above segments 0 to 30.
            for (int i = 0; i < 32; ++i)
                if (control ("meterLedImages[" + juce::String (channel) + "][" + juce::String (i) + "]").isVisible())
                    lit.push_back (i);

            return lit;
        }

        // Inclusive at both ends: range (0, 2) gives {0, 1, 2}, and from greater than to gives an
        // empty vector.
        static std::vector<int> range (int from, int to)
        {
            std::vector<int> r;
            for (int i = from; i <= to; ++i)
                r.push_back (i);
            return r;
        }

        bool ledShows (const char* led, const char* imageName)
        {
            // Compares the image the LED currently holds with the named theme image, so an LED's
            // state is read as the picture it shows.
            return sameImage (control<juce::ImageComponent> (led).getImage(), imageName);
        }
    };

    /** The gestures a host hears, as "begin ID" and "end ID" in order. */
    using GestureLog = topbartest::GestureRecorder;

    juce::String joined (const GestureLog& log)
    {
        // Joins the recorder's events in order, so that begin and end order across two parameters
        // compares as one string, such as "begin DELAY_MS, end DELAY_MS".
        return log.events.joinIntoString (", ");
    }
} // namespace

//==================================================================================================
// Knob stacks and typed values.

TEST_F (EditorControls, EveryOverlayOfTheseGroupsIsBoundToItsControl)
{
    // Only inventory entries of these groups are checked; entries of other groups are skipped.
    const juce::StringArray groups { "EditorLevels", "EditorFilters",  "EditorTime",  "EditorModulation",
                                     "EditorPedal",  "EditorDynamics", "EditorMeters" };

    // Each inventory entry names one control and the overlay ids that belong to it. Every id must
    // resolve to a binding whose target is that same component.
    for (const auto& entry : editorControlInventory())
    {
        if (! groups.contains (entry.group))
            continue;

        for (const auto& id : entry.overlayIds)
        {
            const auto* binding = editor->getHoverOverlays()->findEntry (id);
            // ASSERT ends the test at the first missing binding, since the next line reads through
            // the pointer.
            ASSERT_NE (binding, nullptr) << id;
            EXPECT_EQ (binding->target.getComponent(), &control (entry.control)) << id;
        }
    }
}

TEST_F (EditorControls, EachKnobOfAStackTakesTheClicksOnItsOwnImage)
{
    const struct
    {
        const char* ring;
        const char* inner;
        const char* ringParameter;
        const char* innerParameter;
    } stacks[] {
        { "crossfeedKnob", "mixKnob", ids::CROSSFEED, ids::MIX },
        { "predelayKnob", "timeKnob", ids::PREDELAY_MS, ids::DELAY_MS },
        { "lpfKnob", "hpfKnob", ids::LPF_HZ, ids::HPF_HZ },
        { "fx1RateKnob", "fx1DepthKnob", ids::MOD_RATE_HZ, ids::MOD_DEPTH_PC },
        { "fx2RateKnob", "fx2DepthKnob", ids::TREM_RATE_HZ, ids::TREM_DEPTH_PC },
    };

    // Milliseconds mode, so the inner knob of the pre-delay stack edits DELAY_MS, as the table
    // lists.
    apply ({ { ids::TIME_MODE, 0.0f } });

    for (const auto& s : stacks)
    {
        SCOPED_TRACE (s.ring);
        // Both knobs start half way, normalised. A rise above 0.52 shows that a drag moved one
        // knob, and a change under 1e-5 shows that the other stayed put.
        setParameter (s.ringParameter, 0.5f);
        setParameter (s.innerParameter, 0.5f);
        tick();

        // The cap over the middle passes the press down to the inner knob.
        dragUp (control (s.ring), Grip::ring, 40.0f);
        EXPECT_GT (normalisedValue (s.ringParameter), 0.52f);
        EXPECT_NEAR (normalisedValue (s.innerParameter), 0.5f, 1.0e-5f);

        // The ring's new value is kept so the inner drag can be shown to leave it exactly where
        // the first drag put it.
        const auto ringAfter = normalisedValue (s.ringParameter);
        dragUp (control (s.inner), Grip::middle, 40.0f);
        EXPECT_GT (normalisedValue (s.innerParameter), 0.52f);
        EXPECT_NEAR (normalisedValue (s.ringParameter), ringAfter, 1.0e-5f);
    }
}

TEST_F (EditorControls, TypedValuesOfEveryGroup)
{
    // Each row names the control to double click and where to grip it, settings applied first, the
    // parameter the entry writes, the text typed and the plain value expected within 0.01. The
    // rows cover unit suffixes, clamping at either end of a range, stray characters and text with
    // no number. For example, "1a2b0" is expected to read as 120 bpm and "10hz" on the low-pass to
    // clamp to 50 Hz.
    const struct
    {
        const char* what;
        const char* control;
        Grip grip;
        Settings setup;
        const char* parameterId;
        const char* typed;
        float plain;
    } entries[] {
        { "feedback by position",
          "feedbackKnob",
          Grip::middle,
          {},
          ids::FEEDBACK,
          "50",
          0.98f * std::pow (0.5f, 1.25f) },
        // The AAX revision's knob takes no double click: only its read-out opens the entry.
        { "decay", OMBREL_AAX_REVISION ? "decayLabel" : "decayKnob", Grip::middle, {}, ids::DECAY_END_DB, "-40 dB",
          -40.0f },
        { "low-pass clamped", "lpfKnob", Grip::ring, {}, ids::LPF_HZ, "10hz", 50.0f },
        { "low-pass in kHz", "lpfKnob", Grip::ring, {}, ids::LPF_HZ, "30 khz", 24000.0f },
        { "high-pass in kHz", "hpfKnob", Grip::middle, {}, ids::HPF_HZ, "1.5 khz", 1500.0f },
        { "a lone k multiplies nothing", "hpfKnob", Grip::middle, {}, ids::HPF_HZ, "2k", 2.0f },
        { "time in seconds", "timeKnob", Grip::middle, { { ids::TIME_MODE, 0.0f } }, ids::DELAY_MS, "2s", 2000.0f },
        { "time clamped", "timeKnob", Grip::middle, { { ids::TIME_MODE, 0.0f } }, ids::DELAY_MS, "5000", 4000.0f },
        { "pre-delay free by its clock",
          "predelayKnob",
          Grip::ring,
          { { ids::TIME_MODE, 1.0f }, { ids::PREDELAY_ALT_CLOCK, 1.0f } },
          ids::PREDELAY_MS,
          "250ms",
          250.0f },
        { "tempo digits", "bpmDisplay", Grip::middle, {}, ids::BPM_MANUAL, "1a2b0", 120.0f },
        { "tempo drops the sign", "bpmDisplay", Grip::middle, {}, ids::BPM_MANUAL, "-90", 90.0f },
        { "tempo clamped", "bpmDisplay", Grip::middle, {}, ids::BPM_MANUAL, "300", 240.0f },
        { "tempo with two points", "bpmDisplay", Grip::middle, {}, ids::BPM_MANUAL, "12.5.3", 24.0f },
        { "mod rate in kHz",
          "fx1RateKnob",
          Grip::ring,
          { { ids::FXSEL1, 0.0f } },
          ids::MOD_RATE_HZ,
          "2 kHz",
          (float) std::pow (std::log (20000.0) / std::log (65000.0), 1.0 / 2.2) },
        { "chorus rate clamped",
          "fx1RateKnob",
          Grip::ring,
          { { ids::FXSEL1, 1.0f } },
          ids::CHORUS_RATE_HZ,
          "10 hz",
          1.0f },
        { "chorus depth",
          "fx1DepthKnob",
          Grip::middle,
          { { ids::FXSEL1, 1.0f } },
          ids::CHORUS_DEPTH_PC,
          "12.5 %",
          12.5f },
        { "free vibrato clamped",
          "fx2RateKnob",
          Grip::ring,
          { { ids::TIME_MODE, 0.0f }, { ids::FXSEL2, 1.0f } },
          ids::VIB_RATE_HZ,
          "0.05",
          0.0f },
        { "tremolo depth without a number",
          "fx2DepthKnob",
          Grip::middle,
          { { ids::FXSEL2, 0.0f } },
          ids::TREM_DEPTH_PC,
          "x",
          0.0f },
        { "threshold", "quorvexThreshKnob", Grip::middle, {}, ids::QUORVEX_THRESH_DB, "-12.5 dB", -12.5f },
        { "threshold below the range", "quorvexThreshKnob", Grip::middle, {}, ids::QUORVEX_THRESH_DB, "-50", -40.0f },
        { "threshold above the range", "quorvexThreshKnob", Grip::middle, {}, ids::QUORVEX_THRESH_DB, "8", 6.0f },
        { "release", "quorvexReleaseKnob", Grip::middle, {}, ids::QUORVEX_RELEASE_MS, "250ms", 250.0f },
        { "attack clamped", "quorvexAttackKnob", Grip::middle, {}, ids::QUORVEX_ATTACK_MS, "0.05", 0.1f },
    };

    for (const auto& e : entries)
    {
        SCOPED_TRACE (e.what);
        apply (e.setup);
        // The recorder is built per row, so begins and ends count only this row's entry.
        GestureRecorder gestures (parameter (e.parameterId));

        // The clock moves a second on before the double click, so it is not read together with the
        // clicks of the previous row.
        clock.advance (1000);
        auto& target = control (e.control);
        doubleClick (target, gripPoint (target, e.grip));
        // ASSERT stops the row if the double click opened no entry, because the typing would then
        // go nowhere.
        ASSERT_TRUE (isEditing());
        // The typed text must leave the entry closed, as the next check requires. Equal begin and
        // end counts then show the value was written inside complete gestures.
        typeIntoOverlay (e.typed);

        EXPECT_FALSE (isEditing());
        EXPECT_NEAR (plainValue (e.parameterId), e.plain, 0.01f);
        EXPECT_EQ (gestures.begins, gestures.ends);
    }
}

TEST_F (EditorControls, OverlaysWriteEachGroupsValues)
{
    const struct
    {
        const char* what;
        const char* control;
        Grip grip;
        Settings setup;
        const char* overlayId;
        juce::String text;
    } shown[] {
        { "high-pass at the bottom", "hpfKnob", Grip::middle, { { ids::HPF_HZ, 0.0f } }, "HPF", "0.00 Hz" },
        { "high-pass at the top", "hpfKnob", Grip::middle, { { ids::HPF_HZ, 10000.0f } }, "HPF", "10.00 kHz" },
        { "time in seconds",
          "timeKnob",
          Grip::middle,
          { { ids::TIME_MODE, 0.0f }, { ids::DELAY_MS, 1500.0f } },
          "TIME",
          "1.50 s" },
        { "time as a division",
          "timeKnob",
          Grip::middle,
          { { ids::TIME_MODE, 1.0f }, { ids::NOTE_DIVISION, 7.0f } },
          "TIME",
          "1/8" },
        { "pre-delay synced",
          "predelayKnob",
          Grip::ring,
          { { ids::PREDELAY_ALT_CLOCK, 0.0f }, { ids::PREDELAY_DIV, 0.0f } },
          "PREDELAY",
          "Off" },
        { "mod rate at the bottom",
          "fx1RateKnob",
          Grip::ring,
          { { ids::FXSEL1, 0.0f }, { ids::MOD_RATE_HZ, 0.0f } },
          "MOD_RATE",
          "0.10 Hz" },
        { "mod rate at the top", "fx1RateKnob", Grip::ring, { { ids::MOD_RATE_HZ, 1.0f } }, "MOD_RATE", "6.50 kHz" },
        { "chorus depth off",
          "fx1DepthKnob",
          Grip::middle,
          { { ids::FXSEL1, 1.0f }, { ids::CHORUS_DEPTH_PC, 0.0f } },
          "CHORUS_DEPTH",
          "OFF" },
        { "tremolo synced",
          "fx2RateKnob",
          Grip::ring,
          { { ids::TIME_MODE, 1.0f }, { ids::FXSEL2, 0.0f }, { ids::TREM_DIV, 7.0f } },
          "TREM_RATE",
          "1/16" },
        { "tremolo free by its clock",
          "fx2RateKnob",
          Grip::ring,
          { { ids::TREM_ALT_CLOCK, 1.0f }, { ids::TREM_RATE_HZ, 0.5f } },
          "TREM_RATE",
          "0.46 Hz" },
        { "threshold",
          "quorvexThreshKnob",
          Grip::middle,
          { { ids::QUORVEX_THRESH_DB, -40.0f } },
          "QUORVEX_THRESH",
          "-40.0 dB" },
        { "attack",
          "quorvexAttackKnob",
          Grip::middle,
          { { ids::QUORVEX_ATTACK_MS, 0.1f } },
          "QUORVEX_ATTACK",
          "0.1 ms" },
        { "makeup",
          "quorvexMakeupKnob",
          Grip::middle,
          { { ids::QUORVEX_MAKEUP_DB, 12.0f } },
          "QUORVEX_MAKEUP",
          "12.0 dB" },
    };

    for (const auto& s : shown)
    {
        SCOPED_TRACE (s.what);
        apply (s.setup);
        // The pointer leaves first, so the hover onto the control is a fresh entry and the
        // previous row's overlay is already gone.
        moveAway();
        auto& target = control (s.control);
        moveTo (target, gripPoint (target, s.grip));

        EXPECT_EQ (shownOverlay(), s.overlayId);
        EXPECT_TRUE (overlay().isVisible());
        EXPECT_EQ (overlay().label.getText(), s.text);
    }

    // Neither the decay nor the tempo knob shows a value on hover.
    for (const auto* quiet : { "decayKnob", "bpmKnob" })
    {
        // Each quiet knob is entered from empty panel and must leave the overlay id empty.
        moveAway();
        moveTo (control (quiet));
        EXPECT_EQ (shownOverlay(), "") << quiet;
    }
}

//==================================================================================================
// Levels.

TEST_F (EditorControls, KillPadsWriteOnlyWhatAPressDoesOneGesturePerPress)
{
    for (const auto& [padName, parameterId] :
         { std::pair { "dryKillPad", ids::DRYKILL }, std::pair { "wetKillPad", ids::WETKILL } })
    {
        SCOPED_TRACE (padName);
        // Each pad starts from a fresh editor, so hover and button state from the previous pad do
        // not carry over.
        reopenEditor();
        auto& pad = control<juce::Button> (padName);
        // A point 40 pixels past the pad's right edge, at its vertical middle, outside the pad's
        // bounds.
        const auto outside = juce::Point<float> ((float) pad.getWidth() + 40.0f, (float) pad.getHeight() * 0.5f);
        const auto centre = pad.getLocalBounds().getCentre().toFloat();
        paneltest::HostRecorder host (processor);
        // Keeps only this pad's host events and rewrites each one as its tag plus any "=value"
        // part. For example, "c:DRYKILL=1.00" becomes "c=1.00" and "b:DRYKILL" becomes "b".
        // Several events are joined by spaces.
        const auto heard = [&host, &parameterId]
        {
            juce::StringArray events;
            for (const auto& e : host.describe())
                if (e.fromFirstOccurrenceOf (":", false, false).upToFirstOccurrenceOf ("=", false, false)
                    == parameterId)
                    events.add (e.upToFirstOccurrenceOf (":", false, false)
                                + e.fromFirstOccurrenceOf ("=", true, false));
            // Clearing makes each call report only what happened since the previous call.
            host.events.clear();
            return events.joinIntoString (" ");
        };

        // A DAW recording touch or latch automation hears nothing from the pointer passing by.
        moveTo (pad);
        moveTo (pad, outside);
        moveTo (pad);
        EXPECT_EQ (heard(), "") << "hovering writes nothing";

        // The press alone begins the gesture and sets the kill, before any release.
        press (pad);
        EXPECT_EQ (heard(), "b c=1.00");
        dragTo (pad, outside);
        dragTo (pad, centre);
        dragTo (pad, outside);
        EXPECT_EQ (heard(), "") << "the kill holds while the button does, wherever the pointer goes";
        EXPECT_EQ (plainValue (parameterId), 1.0f);
        // The release happens outside the pad, and it still writes 0 and ends the gesture.
        release (pad, outside);
        EXPECT_EQ (heard(), "c=0.00 e") << "the release ends it, off the pad too";

        // The pointer comes back and the clock moves on, so the click is read as a single click of
        // its own, apart from the earlier press.
        moveTo (pad);
        clock.advance (1000);
        click (pad);
        EXPECT_EQ (heard(), "b c=1.00 c=0.00 e");
        // Leaving the pad after a click writes nothing.
        moveTo (pad, outside);
        EXPECT_EQ (heard(), "");
        EXPECT_EQ (plainValue (parameterId), 0.0f);
    }
}

TEST_F (EditorControls, AGainKnobsWheelNotchIsHalfADecibelInOneGesture)
{
    for (const auto& [knobName, parameterId] :
         { std::pair { "inGainKnob", ids::IN_GAIN_DB }, std::pair { "outGainKnob", ids::OUT_GAIN_DB } })
    {
        SCOPED_TRACE (knobName);
        auto& knob = control (knobName);
        GestureRecorder gestures (parameter (parameterId));

        const struct
        {
            float from;
            int notches;
            float to;
        } turns[] = {
            { 0.0f, 1, 0.5f },     // near 0 dB, where the knob's own law would jump several dB
            { 0.0f, 3, 1.5f },
            { 0.0f, -2, -1.0f },
            { -40.0f, 4, -38.0f }, // low on the knob as well
            { 11.8f, 2, 12.0f },   // never past the top
            { -99.8f, -3, -100.0f },
        };

        // Each row expects the start value plus half a decibel per notch, clamped to the range.
        // For example, 11.8 plus two notches would be 12.8 and stops at 12.0, and -99.8 minus
        // three notches would be -101.3 and stops at -100.0.
        for (const auto& turn : turns)
        {
            setPlain (parameterId, turn.from);
            tick(); // the refresh moves the knob
            // Begins are counted from here because the recorder lives across every row of a knob,
            // so each row checks only its own notches.
            const auto begins = gestures.begins;
            wheel (knob, turn.notches);
            EXPECT_NEAR (plainValue (parameterId), turn.to, 0.005f) << turn.from << " dB, " << turn.notches << " notches";
            EXPECT_EQ (gestures.begins - begins, std::abs (turn.notches)) << "a gesture per notch";
            EXPECT_EQ (gestures.ends, gestures.begins);
        }
    }
}

TEST_F (EditorControls, TheDecayReadOutOpensTheKnobsEntry)
{
    apply ({ { ids::DECAY_END_DB, -80.0f } });
    auto& decayKnob = control ("decayKnob");

    // The drag moves the decay, which is why -80 is applied again before the read-out is opened.
    dragUp (decayKnob, Grip::middle, 30.0f);
    EXPECT_EQ (shownOverlay(), "") << "a drag shows no value either";
    apply ({ { ids::DECAY_END_DB, -80.0f } });

    doubleClick (control ("decayLabel"));
    ASSERT_TRUE (isEditing());
    EXPECT_EQ (overlay().label.getText(), "-inf dB");
    // The entry must lie wholly to the right of the knob or wholly to its left.
    EXPECT_TRUE (overlay().getBounds().getX() > decayKnob.getRight() || overlay().getRight() < decayKnob.getX())
        << "beside the knob";

    // Text that still holds inf, even with trailing characters, writes -80, the value the entry
    // showed as -inf dB.
    typeIntoOverlay ("-inf dB7");
    EXPECT_EQ (plainValue (ids::DECAY_END_DB), -80.0f) << "anything still holding inf is the floor";
}

//==================================================================================================
// Filters.

TEST_F (EditorControls, FilterDragsLandOnTheIntervalAndTheTimerLeavesTheHandAlone)
{
    // Taken as a RotatingImageLayer so that its angle can be compared before and after the tick.
    auto& lowPass = control<RotatingImageLayer> ("lpfKnob");
    apply ({ { ids::LPF_HZ, 1000.0f } });

    const auto start = gripPoint (lowPass, Grip::ring);
    press (lowPass, start);
    // Positive y is down, so this 37 pixel move lowers the low-pass from 1000 Hz. The button stays
    // held so the tick below runs mid-drag.
    dragTo (lowPass, start + juce::Point<float> (0.0f, 37.0f));
    const auto angle = lowPass.getAngle();
    // A timer refresh during the drag must not turn the knob to any other value.
    tick();
    EXPECT_EQ (lowPass.getAngle(), angle) << "the value the drag wrote is not pulled back";

    const auto hz = plainValue (ids::LPF_HZ);
    // The written frequency lies on a 0.01 Hz step: hz × 100 is within 0.05 of a whole number.
    EXPECT_NEAR (hz * 100.0f, std::round (hz * 100.0f), 0.05f) << hz;

    // 800 pixels down is far past the knob's travel, so the value stops at its bottom of 50 Hz.
    dragTo (lowPass, start + juce::Point<float> (0.0f, 800.0f));
    release (lowPass, start + juce::Point<float> (0.0f, 800.0f));
    EXPECT_EQ (plainValue (ids::LPF_HZ), 50.0f) << "the bottom of the knob";
}

TEST_F (EditorControls, SlopeButtonsLatchAtOnceAndFollowTheHost)
{
    GestureRecorder gestures (parameter (ids::HPF_SLOPE));
    // Index 4 is the steepest slope; clicking it writes normalised 1 in one gesture.
    auto& steepest = control<StickySelectorButton> ("hpfSlopeButtons[4]");

    click (steepest);
    EXPECT_EQ (normalisedValue (ids::HPF_SLOPE), 1.0f);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_TRUE (steepest.selected) << "without waiting for the timer";
    EXPECT_EQ (steepest.getBounds(), steepest.downBounds);
    EXPECT_FALSE (control<StickySelectorButton> ("hpfSlopeButtons[1]").selected);
    EXPECT_EQ (steepest.getTooltip(), "HPF -96 dB/oct");

    // A host write at normalised 0.5 must select lpf button 2 and deselect button 1 once the timer
    // has run.
    setParameter (ids::LPF_SLOPE, 0.5f);
    tick();
    EXPECT_TRUE (control<StickySelectorButton> ("lpfSlopeButtons[2]").selected);
    EXPECT_FALSE (control<StickySelectorButton> ("lpfSlopeButtons[1]").selected);
}

//==================================================================================================
// Time and tempo.

TEST_F (EditorControls, TheTimeKnobsWriteInsideGesturesOnBothOfTheirParameters)
{
    // The log covers every parameter of the processor, so gestures on parameters the drag does not
    // change still show up.
    GestureLog log (processor);
    auto& time = control ("timeKnob");

    apply ({ { ids::TIME_MODE, 0.0f }, { ids::DELAY_MS, 500.0f } });
    // The division is read before the drag so it can be shown to stay the same while the
    // milliseconds change.
    const auto division = plainValue (ids::NOTE_DIVISION);
    dragUp (time, Grip::middle, 40.0f);
    EXPECT_GT (plainValue (ids::DELAY_MS), 500.0f);
    EXPECT_EQ (plainValue (ids::NOTE_DIVISION), division);
    // One drag in milliseconds opens gestures on both DELAY_MS and NOTE_DIVISION and ends them in
    // the same order, although only DELAY_MS changes.
    EXPECT_EQ (joined (log), "begin DELAY_MS, begin NOTE_DIVISION, end DELAY_MS, end NOTE_DIVISION");

    // In musical time the same knob steps through the divisions and leaves the milliseconds.
    apply ({ { ids::TIME_MODE, 1.0f }, { ids::NOTE_DIVISION, 8.0f } });
    const auto ms = plainValue (ids::DELAY_MS);
    dragUp (time, Grip::middle, 60.0f);
    EXPECT_GT (plainValue (ids::NOTE_DIVISION), 8.0f);
    // A division written by the drag is always a whole step.
    EXPECT_EQ (plainValue (ids::NOTE_DIVISION), std::round (plainValue (ids::NOTE_DIVISION)));
    EXPECT_EQ (plainValue (ids::DELAY_MS), ms);

    // Synced, neither knob offers typed entry.
    clock.advance (1000);
    // Each double click comes a second after the previous gesture, so both of its clicks are read
    // as one double click.
    doubleClick (time);
    EXPECT_FALSE (isEditing());
    clock.advance (1000);
    doubleClick (control ("predelayKnob"), gripPoint (control ("predelayKnob"), Grip::ring));
    EXPECT_FALSE (isEditing());
}

TEST_F (EditorControls, SyncModeAndAlternateClockButtons)
{
    // The recorder on SYNC_TO_HOST counts the click's gesture; the LEDs are read straight from
    // their images.
    GestureRecorder sync (parameter (ids::SYNC_TO_HOST));
    apply ({ { ids::SYNC_TO_HOST, 1.0f }, { ids::TIME_MODE, 1.0f } });

    click (control ("syncButton"));
    EXPECT_EQ (plainValue (ids::SYNC_TO_HOST), 0.0f);
    EXPECT_EQ (sync.begins, 1);
    // Right after the click the sync LED still shows on; it only changes at the tick. The time
    // mode LED below changes at once.
    EXPECT_TRUE (ledShows ("syncLed", "2_LED_On_Gold.png")) << "the LED waits for the timer";
    tick();
    EXPECT_TRUE (ledShows ("syncLed", "1_LED_Off_Gold.png"));

    click (control ("timeModeButton"));
    EXPECT_EQ (plainValue (ids::TIME_MODE), 0.0f);
    EXPECT_TRUE (ledShows ("timeModeLed", "1_LED_Off_Gold.png")) << "at once";

    auto& altClock = control<StickyAltClockButton> ("predelayAltClockButton");
    // One click latches the alternate clock and writes 1; the second unlatches it and writes 0.
    click (altClock);
    EXPECT_EQ (plainValue (ids::PREDELAY_ALT_CLOCK), 1.0f);
    EXPECT_TRUE (altClock.latched);
    EXPECT_TRUE (ledShows ("predelayAltClockLed", "MatrixLEDGold_On.png"));
    click (altClock);
    EXPECT_EQ (plainValue (ids::PREDELAY_ALT_CLOCK), 0.0f);
    EXPECT_FALSE (altClock.latched);

    // A host write to another alt clock parameter latches that button once the timer has run.
    setParameter (ids::VIB_ALT_CLOCK, 1.0f);
    tick();
    EXPECT_TRUE (control<StickyAltClockButton> ("vibAltClockButton").latched);
}

class TempoKnob : public EditorControls
{
protected:
    // The knob takes the mouse only when the window opens in musical time on the manual tempo.
    void prepareProcessor() override
    {
        setPlain (ids::TIME_MODE, 1.0f);
        setPlain (ids::SYNC_TO_HOST, 0.0f);
    }

    // The tempo knob these cases drag; its state depends on prepareProcessor having set musical
    // time on the manual tempo.
    juce::Component& knob() { return control ("bpmKnob"); }
    // A point up pixels above the knob's centre, so raisedBy (0) is the centre itself.
    juce::Point<float> raisedBy (float up) { return gripPoint (knob(), Grip::middle) + juce::Point<float> (0.0f, -up); }

    /** The drag opened one gesture and the delay-length hold, and has closed both. */
    void expectClosedOnce (const GestureRecorder& gestures)
    {
        EXPECT_EQ (gestures.begins, 1);
        EXPECT_EQ (gestures.ends, 1);
        EXPECT_FALSE (processor.timeDragHold.load());
    }

    // grab, turnTo and letGo all measure from the centre, so turnTo (30) after grab is a 30 pixel
    // drag upward.
    void grab() { press (knob(), raisedBy (0.0f)); }
    void turnTo (float up) { dragTo (knob(), raisedBy (up)); }
    void letGo (float up) { release (knob(), raisedBy (up)); }
};

TEST_F (TempoKnob, ADragHoldsTheDelayLengthInsideOneGesture)
{
    ASSERT_TRUE (knob().isEnabled());
    GestureRecorder gestures (parameter (ids::BPM_MANUAL));

    grab();
    // The press alone raises the delay-length hold, before any movement.
    EXPECT_TRUE (processor.timeDragHold.load());
    turnTo (30.0f);
    EXPECT_GT (plainValue (ids::BPM_MANUAL), 120.0f);
    // The tempo read-out follows the drag, formatted the same way formatTempo formats the
    // parameter.
    EXPECT_EQ (control<juce::Label> ("bpmDisplay").getText(), formatTempo (plainValue (ids::BPM_MANUAL)));
    letGo (30.0f);
    expectClosedOnce (gestures);
}

TEST_F (TempoKnob, HostSyncSwitchedOnMidDragLeavesNothingOpen)
{
    GestureRecorder gestures (parameter (ids::BPM_MANUAL));

    grab();
    turnTo (20.0f);
    // The host switches sync on while the button is still held.
    setParameter (ids::SYNC_TO_HOST, 1.0f);
    // The tempo at the moment sync goes on; further movement of this drag must leave it there.
    const auto tempo = plainValue (ids::BPM_MANUAL);
    turnTo (40.0f);
    EXPECT_EQ (plainValue (ids::BPM_MANUAL), tempo) << "the host's tempo rules now";
    letGo (40.0f);
    expectClosedOnce (gestures);

    // Begun while synced, the drag opens nothing, so switching sync off under it writes nothing.
    grab();
    EXPECT_FALSE (processor.timeDragHold.load());
    // Sync goes off while the second drag is held. Because that drag began synced, it still writes
    // nothing.
    setParameter (ids::SYNC_TO_HOST, 0.0f);
    turnTo (40.0f);
    letGo (40.0f);
    EXPECT_EQ (plainValue (ids::BPM_MANUAL), tempo);
    // The counts still read one because the second drag opened no gesture.
    expectClosedOnce (gestures);
}

TEST_F (TempoKnob, ClosingTheWindowMidDragEndsTheDrag)
{
    GestureRecorder gestures (parameter (ids::BPM_MANUAL));

    grab();
    turnTo (20.0f);
    // Destroying the editor while the button is held must still end the gesture and drop the hold.
    editor.reset();
    expectClosedOnce (gestures);
}

TEST_F (EditorControls, TheTempoKnobTakesTheMouseOnlyInMusicalTimeOnTheManualTempo)
{
    const struct
    {
        float timeMode, sync;
        bool enabled;
    } cases[] { { 1.0f, 0.0f, true }, { 0.0f, 0.0f, false }, { 1.0f, 1.0f, false }, { 0.0f, 1.0f, false } };

    // Of the four states only musical time with sync off enables the knob. Each state is opened in
    // turn, and then the four states are written one after another, each checked after a single
    // tick.
    for (const auto& opened : cases)
    {
        setPlain (ids::TIME_MODE, opened.timeMode);
        setPlain (ids::SYNC_TO_HOST, opened.sync);
        // The editor is rebuilt so the opening state is what a new window reads.
        reopenEditor();
        EXPECT_EQ (control ("bpmKnob").isEnabled(), opened.enabled) << opened.timeMode << " " << opened.sync;

        // Switching the mode or the sync later is followed within a tick, whatever the window
        // opened with: a tempo knob left dead after sync is switched off could not be turned.
        for (const auto& later : cases)
        {
            setPlain (ids::TIME_MODE, later.timeMode);
            setPlain (ids::SYNC_TO_HOST, later.sync);
            tick();
            EXPECT_EQ (control ("bpmKnob").isEnabled(), later.enabled)
                << "opened " << opened.timeMode << " " << opened.sync << ", then " << later.timeMode << " " << later.sync;
        }
    }
}

TEST_F (EditorControls, ADisabledTempoKnobTakesNoDragWheelOrDoubleClick)
{
    const struct
    {
        const char* what;
        float timeMode, sync;
    } cases[] { { "milliseconds", 0.0f, 0.0f }, { "host sync", 1.0f, 1.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        apply ({ { ids::TIME_MODE, c.timeMode }, { ids::SYNC_TO_HOST, c.sync } });
        auto& knob = control<RotatingImageLayer> ("bpmKnob");
        ASSERT_FALSE (knob.isEnabled());

        const auto tempo = plainValue (ids::BPM_MANUAL);
        const auto angle = knob.getAngle();
        GestureRecorder gestures (parameter (ids::BPM_MANUAL));
        // A point where the knob takes hits; the same point serves the drag, the wheel and the
        // double click.
        const auto at = hitPoint (knob);

        press (knob, at);
        EXPECT_FALSE (processor.timeDragHold.load()) << "the delay length is not held";
        for (int step = 1; step <= 4; ++step)
            dragTo (knob, at + juce::Point<float> (0.0f, -20.0f * (float) step));
        release (knob, at + juce::Point<float> (0.0f, -80.0f));

        // The wheel goes straight to the window's peer at the knob's point in editor coordinates,
        // stamped with the current clock time.
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = 0.5f;
        editor->getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                             editor->getLocalPoint (&knob, at), (juce::int64) clock.now, wheel);

        // A second apart, the two clicks that follow are read as a double click and not joined to
        // the drag.
        clock.advance (1000);
        doubleClick (knob, at);

        EXPECT_EQ (plainValue (ids::BPM_MANUAL), tempo);
        // The sum is zero only if no begin, end or set reached BPM_MANUAL from any of the three
        // gestures.
        EXPECT_EQ (gestures.begins + gestures.ends + gestures.sets, 0);
        EXPECT_EQ (knob.getAngle(), angle);
        EXPECT_FALSE (isEditing());
        EXPECT_FALSE (processor.timeDragHold.load());
    }
}

TEST_F (EditorControls, TapTempo)
{
    // Worked values: one 500 ms gap gives 60000 / 500 = 120 bpm, and 500 and 600 average 550 ms,
    // about 109.1 bpm. In the two-seconds row the 2000 ms gap stays out of the mean, so 500 and
    // 700 average 600 ms, 100 bpm. A 100 ms gap would be 600 bpm and lands on 240. A 2500 ms
    // pause, or gaps of 80 and 50 ms, leave the tempo at 90.
    const struct
    {
        const char* what;
        std::vector<juce::uint32> gaps; // before each tap after the first
        float timeMode, sync;
        std::optional<float> bpm; // none: the tempo stays
    } cases[] {
        { "one interval", { 500 }, 1.0f, 0.0f, 120.0f },
        { "the mean of two", { 500, 600 }, 1.0f, 0.0f, 60000.0f / 550.0f },
        { "a first tap alone", {}, 1.0f, 0.0f, std::nullopt },
        { "a pause starts again", { 2500 }, 1.0f, 0.0f, std::nullopt },
        { "two seconds keeps the list but not the interval", { 500, 2000, 700 }, 1.0f, 0.0f, 100.0f },
        { "double taps are ignored", { 80, 50 }, 1.0f, 0.0f, std::nullopt },
        { "too fast", { 100 }, 1.0f, 0.0f, 240.0f },
        { "slow", { 1999 }, 1.0f, 0.0f, 60000.0f / 1999.0f },
        { "the mean of the last seven", { 1000, 500, 500, 500, 500, 500, 500, 500, 500 }, 1.0f, 0.0f, 120.0f },
        { "milliseconds", { 500 }, 0.0f, 0.0f, std::nullopt },
        { "host tempo", { 500 }, 1.0f, 1.0f, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each row starts at 90 bpm, the value that rows with no expected tempo must still show.
        setPlain (ids::BPM_MANUAL, 90.0f);
        setPlain (ids::TIME_MODE, c.timeMode);
        setPlain (ids::SYNC_TO_HOST, c.sync);
        tick();

        // Five seconds without a tap keeps this row's first tap apart from the previous row's
        // taps.
        clock.advance (5000);
        editor->registerTapTempoTap();
        for (const auto gap : c.gaps)
        {
            clock.advance (gap);
            editor->registerTapTempoTap();
        }

        EXPECT_NEAR (plainValue (ids::BPM_MANUAL), c.bpm.value_or (90.0f), 0.01f);
    }

    // Taps recorded in milliseconds write nothing on switching; the next tap in musical time does.
    setPlain (ids::BPM_MANUAL, 90.0f);
    setPlain (ids::TIME_MODE, 0.0f);
    setPlain (ids::SYNC_TO_HOST, 0.0f);
    clock.advance (5000);
    editor->registerTapTempoTap();
    clock.advance (500);
    editor->registerTapTempoTap();
    setPlain (ids::TIME_MODE, 1.0f);
    tick();
    // Switching to musical time alone leaves 90 bpm; the two earlier taps write nothing.
    EXPECT_NEAR (plainValue (ids::BPM_MANUAL), 90.0f, 0.01f);
    clock.advance (500);
    // This tap, 500 ms after the last, sets 120 bpm. A lone first tap leaves the tempo, so the
    // taps made in milliseconds still count toward this one.
    editor->registerTapTempoTap();
    EXPECT_NEAR (plainValue (ids::BPM_MANUAL), 120.0f, 0.01f);
}

TEST_F (EditorControls, TheMatrixTapPadTapsTheTempo)
{
    setPlain (ids::BPM_MANUAL, 90.0f);
    setPlain (ids::TIME_MODE, 1.0f);
    setPlain (ids::SYNC_TO_HOST, 0.0f);
    tick();

    auto& pad = control<kesui::MatrixDock> ("matrixDock").getPanel().getTapTempoPad();
    clock.advance (5000);
    // triggerClick hands the click over through the message queue, so posted messages are run
    // before the clock moves on.
    pad.triggerClick();
    runPostedMessages();
    clock.advance (500);
    pad.triggerClick();
    runPostedMessages();

    EXPECT_NEAR (plainValue (ids::BPM_MANUAL), 120.0f, 0.01f);
}

//==================================================================================================
// Modulation slots.

TEST_F (EditorControls, SlotKnobsEditTheEffectTheirSelectorNames)
{
    const struct
    {
        const char* knob;
        Grip grip;
        Settings setup;
        const char* edited;
        const char* untouched;
        const char* overlayId;
    } cases[] {
        { "fx1RateKnob", Grip::ring, { { ids::FXSEL1, 0.0f } }, ids::MOD_RATE_HZ, ids::CHORUS_RATE_HZ, "MOD_RATE" },
        { "fx1RateKnob", Grip::ring, { { ids::FXSEL1, 1.0f } }, ids::CHORUS_RATE_HZ, ids::MOD_RATE_HZ, "CHORUS_RATE" },
        { "fx1DepthKnob",
          Grip::middle,
          { { ids::FXSEL1, 0.0f } },
          ids::MOD_DEPTH_PC,
          ids::CHORUS_DEPTH_PC,
          "MOD_DEPTH" },
        { "fx1DepthKnob",
          Grip::middle,
          { { ids::FXSEL1, 1.0f } },
          ids::CHORUS_DEPTH_PC,
          ids::MOD_DEPTH_PC,
          "CHORUS_DEPTH" },
        { "fx2RateKnob",
          Grip::ring,
          { { ids::TIME_MODE, 0.0f }, { ids::FXSEL2, 0.0f } },
          ids::TREM_RATE_HZ,
          ids::VIB_RATE_HZ,
          "TREM_RATE" },
        { "fx2RateKnob",
          Grip::ring,
          { { ids::TIME_MODE, 0.0f }, { ids::FXSEL2, 1.0f } },
          ids::VIB_RATE_HZ,
          ids::TREM_RATE_HZ,
          "VIB_RATE" },
        { "fx2RateKnob",
          Grip::ring,
          { { ids::TIME_MODE, 1.0f }, { ids::FXSEL2, 0.0f } },
          ids::TREM_DIV,
          ids::TREM_RATE_HZ,
          "TREM_RATE" },
        { "fx2DepthKnob",
          Grip::middle,
          { { ids::FXSEL2, 0.0f } },
          ids::TREM_DEPTH_PC,
          ids::VIB_DEPTH_PC,
          "TREM_DEPTH" },
        { "fx2DepthKnob", Grip::middle, { { ids::FXSEL2, 1.0f } }, ids::VIB_DEPTH_PC, ids::TREM_DEPTH_PC, "VIB_DEPTH" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.knob) + " " + c.edited);
        apply (c.setup);
        // Both parameters start at normalised 0.25, so the drag must lift the edited one past 0.3
        // and leave the other exactly at 0.25.
        setParameter (c.edited, 0.25f);
        setParameter (c.untouched, 0.25f);
        tick();

        auto& knob = control (c.knob);
        moveAway();
        // Hovering first checks which effect the knob offers before the drag shows which effect it
        // edits.
        moveTo (knob, gripPoint (knob, c.grip));
        EXPECT_EQ (shownOverlay(), c.overlayId);

        dragUp (knob, c.grip, 60.0f);
        EXPECT_GT (normalisedValue (c.edited), 0.3f);
        EXPECT_FLOAT_EQ (normalisedValue (c.untouched), 0.25f);
    }
}

TEST_F (EditorControls, AnOverlayShownBeforeTheHostFlipsTheSelectorStaysCurrentAndGoesWithThePointer)
{
    const struct
    {
        const char* knob;
        Grip grip;
        const char* selector;
        const char* shown; // the overlay, and the parameter the host then moves
        const char* parameterId;
    } cases[] {
        { "fx1RateKnob", Grip::ring, ids::FXSEL1, "MOD_RATE", ids::MOD_RATE_HZ },
        { "fx1DepthKnob", Grip::middle, ids::FXSEL1, "MOD_DEPTH", ids::MOD_DEPTH_PC },
        { "fx2RateKnob", Grip::ring, ids::FXSEL2, "TREM_RATE", ids::TREM_RATE_HZ },
        { "fx2DepthKnob", Grip::middle, ids::FXSEL2, "TREM_DEPTH", ids::TREM_DEPTH_PC },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.knob);
        // Selector 0 picks the first effect of each slot, so its overlay is the one the hover
        // opens.
        apply ({ { ids::TIME_MODE, 0.0f }, { c.selector, 0.0f } });
        auto& knob = control (c.knob);
        moveAway();
        moveTo (knob, gripPoint (knob, c.grip));
        ASSERT_EQ (shownOverlay(), c.shown);

        // The host flips the selector while the overlay is up, then moves the shown effect's
        // parameter.
        setParameter (c.selector, 1.0f);
        setParameter (c.parameterId, 0.8f);
        tick();
        const auto* binding = editor->getHoverOverlays()->findEntry (c.shown);
        // The label must be the binding's current text for the id shown when the overlay opened,
        // so it keeps reporting that effect after the flip.
        EXPECT_EQ (overlay().label.getText(), binding->valueToText (binding->getValue())) << "not the old text";

        moveAway();
        EXPECT_FALSE (overlay().isVisible()) << "gone as the pointer leaves";
        // A further tick must not bring the overlay back.
        tick();
        EXPECT_FALSE (overlay().isVisible());
    }
}

TEST_F (EditorControls, ASyncedRateHoldsGesturesOnRateAndDivisionAndTakesNoTypedValue)
{
    // Musical time, tremolo selected and its own clock off, so the knob edits the tremolo
    // division.
    apply ({ { ids::TIME_MODE, 1.0f }, { ids::FXSEL2, 0.0f }, { ids::TREM_ALT_CLOCK, 0.0f } });
    auto& rate = control ("fx2RateKnob");
    GestureLog log (processor);

    dragUp (rate, Grip::ring, 40.0f);
    // One drag opens gestures on both the rate and the division and ends them in the order they
    // were opened.
    EXPECT_EQ (joined (log), "begin TREM_RATE_HZ, begin TREM_DIV, end TREM_RATE_HZ, end TREM_DIV");

    // Each press of the double click opens and closes its pair; the entry would open a third.
    log.events.clear();
    clock.advance (1000);
    doubleClick (rate, gripPoint (rate, Grip::ring));
    EXPECT_FALSE (isEditing());
    // Two presses, each with a begin and an end on both parameters, give eight events; no more may
    // follow from an entry.
    EXPECT_EQ (log.events.size(), 8) << joined (log);
}

TEST_F (EditorControls, ASelectorFlippedMidDragLeavesTheDragOnItsEffect)
{
    apply ({ { ids::FXSEL1, 0.0f } });
    auto& rate = control ("fx1RateKnob");
    // The chorus rate is set beforehand so it can be shown to stay at 0.25 after the selector
    // flips.
    setParameter (ids::CHORUS_RATE_HZ, 0.25f);
    GestureLog log (processor);

    const auto start = gripPoint (rate, Grip::ring);
    press (rate, start);
    dragTo (rate, start + juce::Point<float> (0.0f, -20.0f));
    // The host flips the selector while the button is still held.
    setParameter (ids::FXSEL1, 1.0f);
    dragTo (rate, start + juce::Point<float> (0.0f, -40.0f));
    release (rate, start + juce::Point<float> (0.0f, -40.0f));

    // The whole drag stays on the mod rate, with a single begin and end.
    EXPECT_EQ (joined (log), "begin MOD_RATE_HZ, end MOD_RATE_HZ");
    EXPECT_FLOAT_EQ (normalisedValue (ids::CHORUS_RATE_HZ), 0.25f);

    // The next press takes the effect the selector names now.
    log.events.clear();
    dragUp (rate, Grip::ring, 20.0f);
    EXPECT_EQ (joined (log), "begin CHORUS_RATE_HZ, end CHORUS_RATE_HZ");
}

TEST_F (EditorControls, SelectorsFlipInOneGestureAndTheLedsFollowAtTheNextTick)
{
    apply ({ { ids::FXSEL1, 0.0f }, { ids::FXSEL2, 1.0f } });
    // Only fx1's selector is recorded, to count the gestures of its click.
    GestureRecorder fx1 (parameter (ids::FXSEL1));

    click (control ("fx1Selector"));
    EXPECT_EQ (plainValue (ids::FXSEL1), 1.0f);
    EXPECT_EQ (fx1.begins, 1);
    EXPECT_EQ (fx1.ends, 1);
    // Right after the click the mod LED still shows on; the LEDs change at the next tick.
    EXPECT_TRUE (ledShows ("fx1ModLed", "2_LED_On_Cyan.png"));
    tick();
    EXPECT_TRUE (ledShows ("fx1ModLed", "1_LED_Off_Cyan.png"));
    EXPECT_TRUE (ledShows ("fx1ChorusLed", "2_LED_On_Gold.png"));

    // fx2 goes from 1 to 0, so after the tick the tremolo LED is on and the vibrato LED is off.
    click (control ("fx2Selector"));
    tick();
    EXPECT_EQ (plainValue (ids::FXSEL2), 0.0f);
    EXPECT_TRUE (ledShows ("fx2TremLed", "2_LED_On_Cyan.png"));
    EXPECT_TRUE (ledShows ("fx2VibLed", "1_LED_Off_Gold.png"));
}

//==================================================================================================
// FX pedal.

TEST_F (EditorControls, ThePedalOpensOverThePanelAndItsStompSwitchClosesIt)
{
    auto& open = control<juce::Button> ("fxPedalOpenButton");
    auto& stomp = control<juce::Button> ("fxPedalCloseButton");
    auto& body = control ("fxPedalBackground");

    // Opening hides the open button while the pedal's parts appear.
    click (open);
    EXPECT_FALSE (open.isVisible());
    for (const auto* part : {
             "fxPedalBackground", "pedalSpreadKnob", "pedalDelayKnob", "pedalDepthKnob",
#if ! OMBREL_AAX_REVISION
             "pedalFxButtons[0]", "pedalFxButtons[3]", "waveButton", "waveImage",
#endif
             "fxPedalCloseButton" })
    {
        EXPECT_TRUE (control (part).isVisible()) << part;
        // The background is the reference for the z-order check, so it is only checked for
        // visibility.
        if (juce::String (part) != "fxPedalBackground")
        {
            // A higher child index paints later, so every pedal part must lie in front of the
            // pedal body.
            EXPECT_GT (editor->getIndexOfChildComponent (&control (part)), editor->getIndexOfChildComponent (&body))
                << part;
        }
    }
#if ! OMBREL_AAX_REVISION
    // The stomp switch must also lie in front of the wave picture, which it could otherwise be
    // hidden under.
    EXPECT_GT (editor->getIndexOfChildComponent (&stomp), editor->getIndexOfChildComponent (&control ("waveImage")));
#endif

    // Held down, the switch vanishes; released away from it, it comes back and the pedal stays.
    const auto outside = juce::Point<float> (-60.0f, -60.0f);
    // While held, the switch is fully transparent.
    press (stomp);
    EXPECT_EQ (stomp.getAlpha(), 0.0f);
    // Dragged off and released away from it, the switch is back at full opacity and the pedal
    // stays open.
    dragTo (stomp, outside);
    release (stomp, outside);
    EXPECT_EQ (stomp.getAlpha(), 1.0f);
    EXPECT_TRUE (body.isVisible());

    // A plain click on the switch closes the pedal and shows the open button again.
    click (stomp);
    EXPECT_EQ (stomp.getAlpha(), 1.0f);
    EXPECT_FALSE (body.isVisible());
    EXPECT_TRUE (open.isVisible());
}

TEST_F (EditorControls, TheOpenPedalsBareBodyKeepsEveryClickFromTheControlsItCovers)
{
    // Controls of the main panel that lie under the open pedal.
#if OMBREL_AAX_REVISION
    const char* const covered[] { "outGainKnob", "fx1Selector", "fx2Selector", "bpmDisplay" };
#else
    // Controls of the main panel that lie under the open pedal.
    const char* const covered[] { "quorvexThreshKnob",    "quorvexMakeupKnob", "quorvexRatioKnob", "quorvexAttackKnob",
                                  "quorvexSidechainKnob", "dynPowerButton",    "cloudLeds[1]",     "cloudLeds[5]",
                                  "cloudLeds[7]",         "cloudLeds[9]" };
#endif

    // The pedal is opened once; every covered control below is tried with it still open.
    click (control ("fxPedalOpenButton"));
    auto& body = control ("fxPedalBackground");

    for (const auto* name : covered)
    {
        SCOPED_TRACE (name);
        auto& hidden = control (name);

        // A point where the control would take the mouse and the pedal shows its bare body, as
        // near the control's middle as there is one.
        std::optional<juce::Point<float>> at;
        // The control's centre in editor coordinates, the point the search below stays closest to.
        const auto centre = editor->getLocalPoint (&hidden, hidden.getLocalBounds().getCentre()).toFloat();

        // Scans every pixel of the control and keeps a point that both its hitTest accepts and the
        // editor resolves to the bare body, choosing the one nearest the centre.
        for (int y = 0; y < hidden.getHeight(); ++y)
            for (int x = 0; x < hidden.getWidth(); ++x)
                if (const auto p = editor->getLocalPoint (&hidden, juce::Point<int> (x, y)); hidden.hitTest (x, y)
                    && editor->getComponentAt (p) == &body
                    && (! at.has_value() || p.toFloat().getDistanceFrom (centre) < at->getDistanceFrom (centre)))
                    at = p.toFloat();

        ASSERT_TRUE (at.has_value()) << "not under the bare body";
        // Recording starts after the search, so only the gestures below can add host events.
        const paneltest::HostRecorder host (processor);

        // The clock moves a second on before the single click and again before the double click,
        // so that each is read on its own. A four-step, 60 pixel drag sits between them.
        clock.advance (1000);
        click (*editor, *at);
        press (*editor, *at);
        for (int step = 1; step <= 4; ++step)
            dragTo (*editor, *at + juce::Point<float> (0.0f, -15.0f * (float) step));
        release (*editor, *at + juce::Point<float> (0.0f, -60.0f));
        clock.advance (1000);
        doubleClick (*editor, *at);

        // An empty description means no parameter changed and no gesture began on any parameter.
        EXPECT_EQ (host.describe(), juce::StringArray()) << "no parameter changed, no gesture begun";
        EXPECT_EQ (shownOverlay(), juce::String()) << "no read-out of a hidden control";
        EXPECT_FALSE (isEditing());
        EXPECT_TRUE (body.isVisible());
    }
}

// The four-effect pedal; the AAX revision's chorus pedal has its own cases (tests/aax).
#if ! OMBREL_AAX_REVISION
TEST_F (EditorControls, EachPedalPageEditsItsEffect)
{
    const struct
    {
        const char* background;
        std::array<const char*, 3> parameters; // spread, delay or floor, depth
    } pages[] {
        { "Pedal_BG_Chorus.png", { ids::CHORUS_SPREAD_PC, ids::CHORUS_DELAY_MS, ids::CHORUS_MOD_DEPTH_PC } },
        { "Pedal_BG_Mod.png", { ids::MOD_SPREAD_PC, ids::MOD_CENTRE_DELAY_MS, ids::MOD_FX_DEPTH_PC } },
        { "Pedal_BG_Tremolo.png", { ids::TREM_SPREAD_PC, ids::TREM_FLOOR_PC, ids::TREM_FX_DEPTH_PC } },
        { "Pedal_BG_Vibrato.png", { ids::VIB_SPREAD_PC, ids::VIB_CENTRE_DELAY_MS, ids::VIB_FX_DEPTH_PC } },
    };
    // knobs, overlayIds and each page's parameters share the index k: spread, delay or floor, then
    // depth.
    const std::array<const char*, 3> knobs { "pedalSpreadKnob", "pedalDelayKnob", "pedalDepthKnob" };
    const std::array<const char*, 3> overlayIds { "PEDAL_SPREAD", "PEDAL_DELAY", "PEDAL_DEPTH" };

    click (control ("fxPedalOpenButton"));

    // Page index p matches the button pedalFxButtons[p] and the background of the same row.
    for (size_t page = 0; page < std::size (pages); ++page)
    {
        SCOPED_TRACE (pages[page].background);
        click (control ("pedalFxButtons[" + juce::String ((int) page) + "]"));
        EXPECT_TRUE (
            sameImage (control<juce::ImageComponent> ("fxPedalBackground").getImage(), pages[page].background));

        // Exactly the clicked page's button shows selected.
        for (size_t e = 0; e < 4; ++e)
            EXPECT_EQ (control<StickySelectorButton> ("pedalFxButtons[" + juce::String ((int) e) + "]").selected,
                       e == page);

        for (size_t k = 0; k < knobs.size(); ++k)
        {
            const auto* id = pages[page].parameters[(size_t) k];
            SCOPED_TRACE (id);
            // Each parameter starts at normalised 0.25, so the drag below must lift it past 0.3.
            setParameter (id, 0.25f);
            tick();

            moveAway();
            moveTo (control (knobs[k]));
            EXPECT_EQ (shownOverlay(), overlayIds[k]);
            // The overlay text comes from formatPedalValue, with its delay flag set for any id
            // containing DELAY.
            EXPECT_EQ (overlay().label.getText(),
                       formatPedalValue (plainValue (id), juce::String (id).contains ("DELAY")));

            dragUp (control (knobs[k]), Grip::middle, 40.0f);
            EXPECT_GT (normalisedValue (id), 0.3f);
        }
    }

    // Page 1 is the mod page, so typing into the delay knob writes MOD_CENTRE_DELAY_MS.
    click (control ("pedalFxButtons[1]"));
    clock.advance (1000);
    doubleClick (control ("pedalDelayKnob"));
    typeIntoOverlay ("12.5 ms");
    EXPECT_NEAR (plainValue (ids::MOD_CENTRE_DELAY_MS), 12.5f, 0.001f);
}

TEST_F (EditorControls, TheWaveButtonFlipsTheShownEffectsWave)
{
    click (control ("fxPedalOpenButton"));
    // Page 3 is the vibrato page, so the wave button writes VIB_WAVE.
    click (control ("pedalFxButtons[3]"));
    GestureRecorder gestures (parameter (ids::VIB_WAVE));
    // The wave pictures are kept from construction, so they are compared by their pixels.
    const auto waveShows = [this] (const char* name)
    {
        // The shown picture matches only when it is valid, has the same bounds and every pixel is
        // equal.
        const auto shown = control<juce::ImageComponent> ("waveImage").getImage();
        const auto expected = getThemedImage (name);

        if (! shown.isValid() || shown.getBounds() != expected.getBounds())
            return false;

        for (int y = 0; y < shown.getHeight(); ++y)
            for (int x = 0; x < shown.getWidth(); ++x)
                if (shown.getPixelAt (x, y) != expected.getPixelAt (x, y))
                    return false;

        return true;
    };

    click (control ("waveButton"));
    EXPECT_EQ (plainValue (ids::VIB_WAVE), 1.0f);
    EXPECT_TRUE (waveShows ("Trianglewave01.png")) << "at once";
    click (control ("waveButton"));
    EXPECT_EQ (plainValue (ids::VIB_WAVE), 0.0f);
    EXPECT_TRUE (waveShows ("Sinewave01.png"));
    // Two clicks, two complete gestures.
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2);
    // The wave button does not stay selected after its clicks.
    EXPECT_FALSE (control<StickySelectorButton> ("waveButton").selected);

    // The image shows the wave of the page on show, and follows the host at the next tick.
    click (control ("pedalFxButtons[1]"));
    // On the mod page a chorus wave change leaves the picture at the sine wave; only MOD_WAVE
    // turns it to the triangle.
    setParameter (ids::CHORUS_WAVE, 1.0f);
    tick();
    EXPECT_TRUE (waveShows ("Sinewave01.png"));
    setParameter (ids::MOD_WAVE, 1.0f);
    tick();
    EXPECT_TRUE (waveShows ("Trianglewave01.png"));

    // A new window starts closed, on the chorus page.
    reopenEditor();
    // The new window starts with the pedal hidden, whatever the previous window showed.
    EXPECT_FALSE (control ("fxPedalBackground").isVisible());
    EXPECT_TRUE (control<StickySelectorButton> ("pedalFxButtons[0]").selected);
}

//==================================================================================================
// Dynamics.

#endif

TEST_F (EditorControls, ChoiceKnobsRestOnTheirChoicesAndWriteOncePerChoice)
{
    // The ratio starts at choice 0.
    apply ({ { ids::QUORVEX_RATIO, 0.0f } });
    auto& ratio = control<RotatingImageLayer> ("quorvexRatioKnob");
    GestureRecorder gestures (parameter (ids::QUORVEX_RATIO));
    std::set<double> angles;

    const auto start = gripPoint (ratio, Grip::middle);
    press (ratio, start);
    // Forty steps of 12 pixels, 480 pixels in all, far enough to reach the last choice.
    for (int step = 1; step <= 40; ++step)
    {
        dragTo (ratio, start + juce::Point<float> (0.0f, -12.0f * (float) step));
        // Angles are collected after every step, so in-between positions would add entries.
        angles.insert (ratio.getAngle());
    }
    release (ratio, start + juce::Point<float> (0.0f, -480.0f));

    // The drag lands on choice 3 with one set each for 1, 2 and 3, all inside one gesture.
    EXPECT_EQ (plainValue (ids::QUORVEX_RATIO), 3.0f);
    EXPECT_EQ (gestures.sets, 3) << "1, 2 and 3 once each";
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    // Four angles, one per choice from 0 to 3, so the knob only rests on its choices.
    EXPECT_EQ (angles.size(), 4u);

    auto& link = control<RotatingImageLayer> ("quorvexLinkKnob");
    // The link knob turns a quarter turn either side of its centre.
    EXPECT_DOUBLE_EQ (link.getMinAngle(), -juce::MathConstants<double>::halfPi);
    EXPECT_DOUBLE_EQ (link.getMaxAngle(), juce::MathConstants<double>::halfPi);
    EXPECT_DOUBLE_EQ (control<RotatingImageLayer> ("quorvexSidechainKnob").getMaxAngle(),
                      juce::MathConstants<double>::halfPi);
}

TEST_F (EditorControls, ReleaseAndMakeupClicksSwitchAutoReleaseAndTheLimiter)
{
    apply ({ { ids::QUORVEX_AUTO_REL, 0.0f }, { ids::SALVINE_ENABLE, 0.0f } });
    auto& release = control ("quorvexReleaseKnob");
    // The release time is read first so the click can be shown to leave it unchanged.
    const auto releaseMs = plainValue (ids::QUORVEX_RELEASE_MS);

    // A click on the knob switches auto release on; the LED shows it after the tick.
    click (release);
    EXPECT_EQ (plainValue (ids::QUORVEX_AUTO_REL), 1.0f);
    EXPECT_EQ (plainValue (ids::QUORVEX_RELEASE_MS), releaseMs);
    tick();
    EXPECT_TRUE (ledShows ("quorvexAutoReleaseLed", "MatrixLEDGold_On.png"));

    clock.advance (1000);
    // A four pixel drag in one step is not read as a click, so auto release stays on.
    dragUp (release, Grip::middle, 4.0f, 1);
    EXPECT_EQ (plainValue (ids::QUORVEX_AUTO_REL), 1.0f) << "a drag is no click";

    // A double click switches the limiter on its first click only, then opens the entry.
    clock.advance (1000);
    // After the double click the limiter is on, not toggled back, and the entry shows the makeup
    // formatted by formatPlainDb.
    doubleClick (control ("quorvexMakeupKnob"));
    EXPECT_EQ (plainValue (ids::SALVINE_ENABLE), 1.0f);
    EXPECT_TRUE (isEditing());
    EXPECT_EQ (overlay().label.getText(), formatPlainDb (plainValue (ids::QUORVEX_MAKEUP_DB)));
}

TEST_F (EditorControls, PowerAndMeterSourceButtons)
{
    apply ({ { ids::DYN_POWER, 1.0f }, { ids::METER_SRC, 0.0f } });

    // The click switches dynamics off; after the tick the LED shows the cyan off image.
    click (control ("dynPowerButton"));
    EXPECT_EQ (plainValue (ids::DYN_POWER), 0.0f);
    tick();
    EXPECT_TRUE (ledShows ("dynPowerLed", "MatrixLEDCyan_Off.png"));

    // The LED at index k is lit when METER_SRC is k: 0 output, 1 compressor, 2 limiter, 3 input.
    const std::array<std::pair<const char*, const char*>, 4> leds { { { "meterOutputLed", "2_LED_On_Gold.png" },
                                                                      { "meterCompLed", "2_LED_On_Cyan.png" },
                                                                      { "meterLimiterLed", "2_LED_Red_On.png" },
                                                                      { "meterInputLed", "2_LED_White_On.png" } } };
    GestureRecorder gestures (parameter (ids::METER_SRC));

    // From source 0 the clicks step through 1, 2, 3 and back to 0, so the fourth click wraps
    // around.
    for (int clicks = 1; clicks <= 4; ++clicks)
    {
        click (control ("meterSourceButton"));
        tick();
        const auto source = clicks % 4;
        EXPECT_EQ (plainValue (ids::METER_SRC), (float) source);

        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (ledShows (leds[(size_t) k].first, leds[(size_t) k].second), k == source) << clicks << " " << k;
    }

    // Four clicks, four gestures begun.
    EXPECT_EQ (gestures.begins, 4);
}

//==================================================================================================
// Meters.

class Meters : public EditorControls
{
protected:
    void prepareProcessor() override
    {
        auto layout = processor.getBusesLayout();
        // Four channels in and out, so meter columns 0 to 3 have signal.
        layout.inputBuses.getReference (0) = juce::AudioChannelSet::quadraphonic();
        layout.outputBuses.getReference (0) = juce::AudioChannelSet::quadraphonic();
        ASSERT_TRUE (processor.setBusesLayout (layout));
        // 48 kHz and 256-sample blocks, the block size process uses.
        processor.prepareToPlay (48000.0, 256);
    }

    /** One block with a constant level on each channel, or a 1 kHz sine of that peak. */
    void process (std::array<float, 4> levels, bool sine = false)
    {
        // In sine mode the phase runs on from sample, so a second block starts at sample 256 and
        // the wave carries on without a jump.
        juce::AudioBuffer<float> buffer (4, 256);
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (c, i,
                                  levels[(size_t) c]
                                      * (sine ? std::sin (juce::MathConstants<float>::twoPi * 1000.0f
                                                          * (float) (sample + i) / 48000.0f)
                                              : 1.0f));

        // Advanced per block so the next block's sine continues from here.
        sample += 256;

        juce::MidiBuffer midi;
        // An empty MIDI buffer; only the audio matters here.
        processor.processBlock (buffer, midi);
    }

    // Samples processed so far, the time base of the sine.
    int sample = 0;
};

TEST_F (Meters, FollowAProcessorFedAKnownSignal)
{
    // With the input as the meter source, what is fed is what is shown.
    apply ({ { ids::METER_SRC, 3.0f } }); // the input: what the test feeds, whatever the delay does
    process ({ 0.5f, 0.1f, 1.0f, 0.01f });
    tick();

    // 0.5, about -6 dBFS, lights segments 0 to 14. 0.1 lights 0 to 2, full scale lights every
    // segment with the clip LED, and 0.01 lights only segment 0.
    EXPECT_EQ (litSegments (0), range (0, 14));
    EXPECT_EQ (litSegments (1), range (0, 2));
    auto clipped = range (0, 31);
    EXPECT_EQ (litSegments (2), clipped) << "full, with the clip LED";
    EXPECT_EQ (litSegments (3), range (0, 0));
    // Columns 4 to 15 have no channel fed and stay dark.
    for (int c = 4; c < 16; ++c)
        EXPECT_TRUE (litSegments (c).empty()) << c;

    // Silence: the bar eases down, the peak dot stays above it and falls 0.4 dB a tick, the clip
    // LED stays until reset.
    process ({ 0.0f, 0.0f, 0.0f, 0.0f });
    // One silent block and one tick: column 2 shows the bar at 0 to 20, the peak dot at 28 and the
    // clip LED at 31.
    tick();
    auto falling = range (0, 20);
    falling.push_back (28); // -0.4 dB
    falling.push_back (31);
    EXPECT_EQ (litSegments (2), falling);

    // The reset clears the column and the processor's clip flag for that channel.
    click (control ("meterResetButton"));
    EXPECT_TRUE (litSegments (2).empty());
    EXPECT_FALSE (processor.clipFlags[2].load());
}

TEST_F (Meters, GainReductionGrowsDownFromTheTopInItsOwnColours)
{
    const struct
    {
        float reductionDb;
        int lowestLit; // 31: none
    } points[] { { 0.1f, 31 }, { 1.0f, 26 }, { 3.0f, 20 }, { 6.0f, 13 }, { 10.0f, 7 }, { 20.0f, 0 } };

    // Source 1 shows gain reduction, a bar hanging from the top with segment 12 drawn red and 13
    // gold.
    apply ({ { ids::METER_SRC, 1.0f } });
    tick();
    EXPECT_TRUE (
        sameImage (control<juce::ImageComponent> ("meterLedImages[0][12]").getImage(), "2_MeterBar_On_Red.png"));
    EXPECT_TRUE (
        sameImage (control<juce::ImageComponent> ("meterLedImages[0][13]").getImage(), "2_MeterBar_On_Gold.png"));

    for (const auto& p : points)
    {
        SCOPED_TRACE (p.reductionDb);
        // The reading is written straight into the processor, with no audio involved.
        processor.channelMeters[0] = ombrel::MeterReading { p.reductionDb, 1 };
        // Resetting between points clears the bar left by the previous point.
        click (control ("meterResetButton"));
        // The clip flag is raised on purpose; segment 31 must still stay off in this mode.
        processor.clipFlags[0] = true;
        // Forty ticks give the bar time to reach the reading.
        tick (40);
        EXPECT_EQ (litSegments (0), p.lowestLit == 31 ? std::vector<int> {} : range (p.lowestLit, 30))
            << "never the clip LED";
    }

    // The processor's own reduction, from a loud signal pushed into a low threshold.
    apply ({ { ids::DYN_POWER, 1.0f },
             { ids::QUORVEX_THRESH_DB, -40.0f },
             { ids::QUORVEX_RATIO, 3.0f },
             { ids::QUORVEX_ATTACK_MS, 0.1f },
             { ids::MIX, 0.0f } });
    // Forty blocks of a 0.9 sine into a -40 dB threshold build real gain reduction.
    for (int block = 0; block < 40; ++block)
        process ({ 0.9f, 0.9f, 0.9f, 0.9f }, true);
    tick (10);
    const auto lit = litSegments (0);
    ASSERT_FALSE (lit.empty());
    EXPECT_EQ (lit.back(), 30);
    // The lit segments form one run that ends at 30, the top of the bar.
    EXPECT_EQ (lit, range (lit.front(), 30));
}
} // namespace kesui
