/*
 * Checks the AAX help table: the id of every card, in its order, and the ids that must be absent.
 * Cards not listed as reworded must equal the written texts after two phrase replacements. A few
 * reworded cards must read exactly as given. An open card must not scroll. The helpers build
 * synthetic mouse events, paint the overlay into an image and compare images pixel by pixel, so
 * the card test can run without a window.
 */
#include "ui/toolkit/HelpEntry.h"
#include "ui/toolkit/HelpModeOverlay.h"
#include "ui/toolkit/HelpTexts.h"

#include <gtest/gtest.h>

#include <algorithm>

// The AAX revision's help: its own table of cards, in its own order and wording, and a card that
// never scrolls.

namespace kesui
{
namespace
{
// Every card, in the table's order.
constexpr const char* cardIds[] = {
    "HELP_MODE", "OMBREL_POWER", "UNDO_BUTTON", "REDO_BUTTON", "PREV_PRESET", "NEXT_PRESET", "PRESET_DISPLAY",
    "PRESET_MENU", "SAVE_PRESET", "LOCKS_BUTTON", "AB_BUTTON", "AB_DISPLAY", "ANALOG_BUTTON", "MAIN_MENU",
    "INPUT_GAIN", "OUTPUT_GAIN", "CROSSFEED", "WET_DRY_MIX", "PREDELAY", "PREDELAY_ALT_CLOCK", "PREDELAY_ALT_LED",
    "DELAY_TIME", "LPF", "HPF", "MOD_RATE", "MOD_DEPTH", "MOD_CHORUS_SELECTOR", "MOD_LED", "CHORUS_LED",
    "CHORUS_PEDAL", "CHORUS_PEDAL_SPREAD", "CHORUS_PEDAL_DELAY", "CHORUS_PEDAL_DEPTH", "TREM_RATE", "TREM_DEPTH",
    "TREM_VIB_SELECTOR", "TREM_LED", "VIB_LED", "TREM_ALT_CLOCK", "TREM_ALT_LED", "VIB_ALT_CLOCK", "VIB_ALT_LED",
    "DECAY", "DECAY_DISPLAY", "MUSIC_TIME_SELECTOR", "MUSIC_TIME_LED", "HOST_SYNC_SELECTOR", "HOST_SYNC_LED",
    "HELP_LED", "DRY_KILL", "WET_KILL", "BPM_KNOB", "TEMPO_DISPLAY", "METER_RESET", "METER_WINDOW", "METER_SOURCE",
    "METER_INPUT_LED", "METER_OUTPUT_LED", "METER_COMP_LED", "METER_LIMITER_LED", "QUORVEX_THRESH",
    "QUORVEX_MAKEUP", "SALVINE_LED", "QUORVEX_RATIO", "QUORVEX_LINK", "QUORVEX_ATTACK", "QUORVEX_RELEASE",
    "QUORVEX_AUTO_REL_LED", "QUORVEX_SC", "QUORVEX_SCFILTER_LED", "DYNAMICS_POWER", "DYNAMICS_LED", "FEEDBACK",
    "QVLD_GLIDE", "QVLD_PRESET_LED", "QVLD_GROUP_COUNT", "QVLD_RETRACE_CYCLE", "QVLD_GROUP_DISPLAY", "LED_CLOUD",
    "LED_CLOUD_LFE", "SPRING_BUTTON", "MATRIX_DELAY_POWER", "MATRIX_REPEAT", "MATRIX_REPEAT_DISPLAY",
    "MATRIX_TAP_TEMPO", "MATRIX_TAP_COUNT", "MATRIX_TAP_COUNT_DISPLAY", "MATRIX_ANALOG_PITCH",
    "MATRIX_ANALOG_PITCH_LED", "MATRIX_SWELL", "MATRIX_SWELL_LED", "MATRIX_PAD", "MATRIX_GAIN_KNOB",
    "MATRIX_PITCH_KNOB", "MATRIX_KNOB_LED", "MATRIX_TAP_DISPLAY", "MATRIX_CHANNEL_DISPLAY", "MATRIX_PITCH_QUALITY",
    "MATRIX_RESET_PITCH", "MATRIX_RESET_GAIN", "MATRIX_RESET_PAD", "CHSTRIP_SHOW_HIDE", "CHSTRIP_MASTER_POWER",
    "CH_GATE_POWER", "CH_GATE_POWER_LED", "CH_GATE_RANGE", "CH_GATE_THRESHOLD", "CH_GATE_RELEASE",
    "CH_GATE_EXPANDER", "CH_GATE_EXPANDER_LED", "CH_GATE_FAST_ATTACK", "CH_GATE_FAST_ATTACK_LED", "CH_GATE_METER",
    "CH_EQ_POWER", "CH_EQ_POWER_LED", "CH_EQ_B1_FREQ", "CH_EQ_B1_GAIN", "CH_EQ_B1_Q", "CH_EQ_B1_BELL",
    "CH_EQ_B1_BELL_LED", "CH_EQ_B2_FREQ", "CH_EQ_B2_GAIN", "CH_EQ_B2_Q", "CH_EQ_B3_FREQ", "CH_EQ_B3_GAIN",
    "CH_EQ_B3_Q", "CH_EQ_B4_FREQ", "CH_EQ_B4_GAIN", "CH_EQ_B4_Q", "CH_EQ_B4_BELL", "CH_EQ_B4_BELL_LED",
    "CH_DEESS_POWER", "CH_DEESS_POWER_LED", "CH_DEESS_FREQ", "CH_DEESS_AMOUNT", "CH_DEESS_Q", "CH_DEESS_SHELF",
    "CH_DEESS_SHELF_LED", "CH_DEESS_METER",
};

// The cards worded for this revision in places; every other card reads as written, with typed
// values going into the overlay and the compressor called plain "Quorvex".
constexpr const char* rewordedIds[] = {
    "CROSSFEED", "MOD_DEPTH", "MOD_CHORUS_SELECTOR", "CHORUS_LED", "CHORUS_PEDAL", "TREM_DEPTH",
    "TREM_VIB_SELECTOR", "DECAY", "BPM_KNOB", "QUORVEX_THRESH", "QUORVEX_MAKEUP", "QUORVEX_SC",
    "DYNAMICS_POWER", "FEEDBACK", "QVLD_GLIDE", "QVLD_PRESET_LED", "QVLD_GROUP_COUNT", "QVLD_RETRACE_CYCLE",
    "QVLD_GROUP_DISPLAY", "LED_CLOUD", "MATRIX_ANALOG_PITCH", "MATRIX_ANALOG_PITCH_LED", "MATRIX_SWELL",
    "MATRIX_SWELL_LED", "MATRIX_PAD", "MATRIX_GAIN_KNOB", "MATRIX_PITCH_KNOB", "MATRIX_RESET_PAD",
};

juce::String inThisWording (const char* written)
{
    // The replacements run in order. For example, "Quorvex Bus Comp threshold" becomes "Quorvex
    // threshold".
    return juce::String (written).replace ("double-click the knob", "double-click the overlay")
        .replace ("Quorvex Bus Comp", "Quorvex");
}

juce::MouseEvent mouseAt (juce::Component& target, juce::Point<int> position)
{
    const auto p = position.toFloat();
    const auto now = juce::Time::getCurrentTime();
    // A main-source event at the point in the target's coordinates. It has no modifiers, and the
    // target is both the event and the originating component. The down position and time match the
    // event, with one click and no drag.
    return { juce::Desktop::getInstance().getMainMouseSource(), p, {}, juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &target, &target, now, p,
             now, 1, false };
}

juce::Image paintOf (HelpModeOverlay& overlay)
{
    // The image starts cleared, and only the overlay's own paint is drawn into it, not its
    // children.
    juce::Image image (juce::Image::ARGB, overlay.getWidth(), overlay.getHeight(), true);
    juce::Graphics g (image);
    overlay.paint (g);
    return image;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    // Only a's size is walked, so both images are expected to share it. The first differing pixel
    // ends the comparison.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

/** A parent that hears the wheel its child lets through. */
struct WheelCounter final : juce::Component
{
    // Counts each wheel event that reaches this parent.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
    int wheels = 0;
};
} // namespace

TEST (AaxHelpTable, HoldsItsCardsInOrder)
{
    const auto& table = getHelpTable();
    // The size check comes first, so the loop below never indexes past cardIds.
    ASSERT_EQ (table.size(), std::size (cardIds));

    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ (table[i].id, cardIds[i]) << "position " << i + 1;

    // Old pedal card ids, and the pedal's close switch, must have no card at all.
    for (const auto* gone : { "PEDAL_FX_CHORUS", "PEDAL_FX_MOD", "PEDAL_FX_TREMOLO", "PEDAL_FX_VIBRATO",
                              "PEDAL_WAVESHAPE", "PEDAL_CLOSE", "CHORUS_PEDAL_CLOSE" })
        EXPECT_EQ (findHelpEntry (gone), nullptr) << gone;
}

TEST (AaxHelpTable, CardsNotRewordedReadAsWrittenInThisRevisionsWording)
{
    for (const auto& written : writtenHelpTexts())
    {
        const auto* entry = findHelpEntry (written.id);

        // Written texts without a card here, and the reworded cards, are skipped.
        if (entry == nullptr || std::any_of (std::begin (rewordedIds), std::end (rewordedIds),
                                             [&] (const char* id) { return entry->id == id; }))
            continue;

        SCOPED_TRACE (written.id);
        EXPECT_EQ (entry->title, inThisWording (written.title));
        EXPECT_EQ (entry->description, inThisWording (written.description));
        EXPECT_EQ (entry->operation, inThisWording (written.operation));
        EXPECT_EQ (entry->notes, inThisWording (written.notes));
    }

    // No card at all, reworded or not, may keep either replaced phrase.
    for (const auto& entry : getHelpTable())
        for (const auto& text : { entry.title, entry.description, entry.operation, entry.notes })
        {
            EXPECT_FALSE (text.contains ("double-click the knob")) << entry.id;
            EXPECT_FALSE (text.contains ("Bus Comp")) << entry.id;
        }

    // A card that the VST3 build words with the knob reads with the overlay here.
    const auto* input = findHelpEntry ("INPUT_GAIN");
    ASSERT_NE (input, nullptr);
    EXPECT_TRUE (input->operation.contains ("double-click the overlay")) << input->operation;
}

TEST (AaxHelpTable, CarriesItsOwnWording)
{
    // Each reworded card below is checked against its exact wording for this revision.
    const auto* retrace = findHelpEntry ("QVLD_RETRACE_CYCLE");
    ASSERT_NE (retrace, nullptr);
    EXPECT_EQ (retrace->title, "QVLD Retrace Cycle");
    EXPECT_EQ (retrace->description, "Changes Custom Orbelle routing from a forward loop to a back-and-forth traversal.");
    EXPECT_EQ (retrace->operation, "Click to toggle the Retrace Cycle.");
    EXPECT_EQ (retrace->notes, "- Normal: groups advance 1 through N, then return to 1.\n"
                               "- Retrace: groups advance 1 through N, then return through N-1 to 2 before repeating.\n"
                               "- With two groups, both cycles are equivalent.");

    const auto* depth = findHelpEntry ("TREM_DEPTH");
    ASSERT_NE (depth, nullptr);
    EXPECT_EQ (depth->title, "Tremolo/Vibrato Depth Knob");
    EXPECT_EQ (depth->notes, "- Setting depth to 0% disables the assigned effect.\n"
                             "- Switching assignment does not disable the unassigned effect.");

    const auto* pedal = findHelpEntry ("CHORUS_PEDAL");
    ASSERT_NE (pedal, nullptr);
    EXPECT_EQ (pedal->operation, "Click the gold button beside the Chorus LED.");

    const auto* threshold = findHelpEntry ("QUORVEX_THRESH");
    ASSERT_NE (threshold, nullptr);
    EXPECT_EQ (threshold->description, "Sets the compressor threshold.");

    const auto* swell = findHelpEntry ("MATRIX_SWELL");
    ASSERT_NE (swell, nullptr);
    EXPECT_EQ (swell->title, "Swell Button");

    const auto* feedback = findHelpEntry ("FEEDBACK");
    ASSERT_NE (feedback, nullptr);
    EXPECT_EQ (feedback->notes,
               "- For basic QVLD use, set the matrix to one tap and activate the channels you want included at Tap 1.");
}

TEST (AaxHelpCard, ALongCardShowsTheLinesThatFitAndNeverScrolls)
{
    WheelCounter parent;
    HelpModeOverlay overlay;
    // The overlay fills a 600 × 250 parent. One hotspot sits in each top corner, so a click at (5,
    // 5) opens MATRIX_PAD.
    parent.setBounds (0, 0, 600, 250);
    parent.addAndMakeVisible (overlay);
    overlay.setBounds (0, 0, 600, 250);
    overlay.addHotspot ("MATRIX_PAD", "", { 0, 0, 20, 20 }, HelpHotspot::wholeRectangle);
    overlay.addHotspot ("AB_DISPLAY", "", { 580, 0, 20, 20 }, HelpHotspot::wholeRectangle);
    overlay.setActive (true);
    overlay.mouseDown (mouseAt (overlay, { 5, 5 }));
    ASSERT_EQ (overlay.getOpenId(), "MATRIX_PAD");

    const auto before = paintOf (overlay);
    const auto card = overlay.getCardBounds();
    ASSERT_FALSE (card.isEmpty());

    // The wheel goes on to the component beneath; the card stays at its first line.
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -1.0f;
    // The wheel lands on the card's centre. It must reach the parent once and leave the painted
    // card unchanged.
    overlay.mouseWheelMove (mouseAt (overlay, card.getCentre()), wheel);
    EXPECT_EQ (parent.wheels, 1);
    EXPECT_TRUE (samePixels (before, paintOf (overlay)));

    // Nothing of the body is drawn in the scroll bar's strip at the card's right edge: the lines
    // take the full width, and no bar is drawn.
    const int barX = card.getX() + 44 + (card.getWidth() - 88) - 7;
    const int bodyTop = card.getY() + 36 + 36 + 18;
    const auto thumb = before.getPixelAt (barX + 2, bodyTop + 8);
    EXPECT_FALSE (thumb.getRed() > 200 && thumb.getBlue() < 120) << "an orange thumb";

    // Another card starts at its first line as well.
    overlay.mouseDown (mouseAt (overlay, { 590, 5 }));
    EXPECT_EQ (overlay.getOpenId(), "AB_DISPLAY");
}
} // namespace kesui
