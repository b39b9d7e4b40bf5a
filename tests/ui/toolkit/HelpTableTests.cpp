/*
 * Tests the help table from getHelpTable and the lookup findHelpEntry. The local listedEntries
 * array fixes the expected id and title of every card but the last, in order, and the last card
 * must be the retrace card. The tests then check that the table is one shared object, that ids are
 * unique and matched exactly, and that each listed card has printable ASCII text with bulleted
 * multi-line notes. They also check that a few texts match word for word and that the four pedal
 * effect selectors carry identical cards. linesOf splits a card's notes so the bullet and
 * line-count checks can work line by line.
 */
#include "ui/toolkit/HelpEntry.h"

#include <gtest/gtest.h>

#include <set>

namespace kesui
{
namespace
{
// One expected row of the table. Only id and title are compared against it; description, operation
// and notes are checked by the other tests.
struct IdAndTitle
{
    // The table's fields are juce::String (they are put in one initializer list with title and
    // inserted into a set of juce::String), so EXPECT_EQ against these C strings compares text,
    // not pointers.
    const char* id;
    // Several rows share the title "FX Pedal Effect Selectors"; titles need not be unique, only
    // ids.
    const char* title;
};

// The cards every editor control opens, in display order.
const IdAndTitle listedEntries[] = {
        { "HELP_MODE", "HELP! Mode" },
        { "OMBREL_POWER", "Ombrel Delay Power Switch" },
        { "UNDO_BUTTON", "Undo Button" },
        { "REDO_BUTTON", "Redo Button" },
        { "PREV_PRESET", "Previous Preset Button" },
        { "NEXT_PRESET", "Next Preset Button" },
        { "PRESET_DISPLAY", "Latest Preset Display" },
        { "PRESET_MENU", "Preset Menu Button" },
        { "SAVE_PRESET", "Save Preset Button" },
        { "LOCKS_BUTTON", "Locks Button" },
        { "AB_BUTTON", "A/B Button" },
        { "AB_DISPLAY", "A/B Status Display" },
        { "ANALOG_BUTTON", "Analog Button" },
        { "MAIN_MENU", "Main Menu Button" },
        { "INPUT_GAIN", "Input Gain Knob" },
        { "OUTPUT_GAIN", "Output Gain Knob" },
        { "CROSSFEED", "Crossfeed Knob" },
        { "WET_DRY_MIX", "Wet/Dry Mix Knob" },
        { "PREDELAY", "Predelay Knob" },
        { "PREDELAY_ALT_CLOCK", "Predelay Alt Time Button" },
        { "PREDELAY_ALT_LED", "Predelay Alt Time LED" },
        { "DELAY_TIME", "Delay Time Intervals Knob" },
        { "LPF", "LPF Knob" },
        { "HPF", "HPF Knob" },
        { "MOD_RATE", "Mod/Chorus Rate Knob" },
        { "MOD_DEPTH", "Mod/Chorus Mix Knob" },
        { "MOD_CHORUS_SELECTOR", "Mod/Chorus Selector" },
        { "MOD_LED", "Mod Assigned LED" },
        { "CHORUS_LED", "Chorus Assigned LED" },
        { "CHORUS_PEDAL", "Chorus Pedal Button" },
        { "CHORUS_PEDAL_SPREAD", "Chorus Spread" },
        { "CHORUS_PEDAL_DELAY", "Chorus Delay" },
        { "CHORUS_PEDAL_DEPTH", "Chorus Depth" },
        { "PEDAL_FX_CHORUS", "FX Pedal Effect Selectors" },
        { "PEDAL_FX_MOD", "FX Pedal Effect Selectors" },
        { "PEDAL_FX_TREMOLO", "FX Pedal Effect Selectors" },
        { "PEDAL_FX_VIBRATO", "FX Pedal Effect Selectors" },
        { "PEDAL_WAVESHAPE", "FX Pedal Wave Shape" },
        { "PEDAL_CLOSE", "FX Pedal Close Button" },
        { "TREM_RATE", "Tremolo/Vibrato Rate Knob" },
        { "TREM_DEPTH", "Tremolo/Vibrato Mix Knob" },
        { "TREM_VIB_SELECTOR", "Tremolo/Vibrato Selector" },
        { "TREM_LED", "Tremolo Assigned LED" },
        { "VIB_LED", "Vibrato Assigned LED" },
        { "TREM_ALT_CLOCK", "Tremolo Alt Time Button" },
        { "TREM_ALT_LED", "Tremolo Alt Time LED" },
        { "VIB_ALT_CLOCK", "Vibrato Alt Time Button" },
        { "VIB_ALT_LED", "Vibrato Alt Time LED" },
        { "DECAY", "Decay Knob" },
        { "DECAY_DISPLAY", "Decay Display" },
        { "MUSIC_TIME_SELECTOR", "Music Time Selector" },
        { "MUSIC_TIME_LED", "Music Time LED" },
        { "HOST_SYNC_SELECTOR", "Host Sync Selector" },
        { "HOST_SYNC_LED", "Host Sync LED" },
        { "HELP_LED", "HELP! Mode LED" },
        { "DRY_KILL", "Dry Kill Pad" },
        { "WET_KILL", "Wet Kill Pad" },
        { "BPM_KNOB", "Manual BPM Knob" },
        { "TEMPO_DISPLAY", "Tempo Display" },
        { "METER_RESET", "Meter Reset Button" },
        { "METER_WINDOW", "Multichannel Meter Window" },
        { "METER_SOURCE", "Meter Source Selector" },
        { "METER_INPUT_LED", "Input Meter LED" },
        { "METER_OUTPUT_LED", "Output Meter LED" },
        { "METER_COMP_LED", "Compressor Meter LED" },
        { "METER_LIMITER_LED", "Limiter Meter LED" },
        { "QUORVEX_THRESH", "Quorvex Bus Comp Threshold Knob" },
        { "QUORVEX_MAKEUP", "Quorvex Bus Comp Makeup / Limiter Knob" },
        { "SALVINE_LED", "Salvine Limiter LED" },
        { "QUORVEX_RATIO", "Quorvex Bus Comp Ratio Knob" },
        { "QUORVEX_LINK", "Quorvex Bus Comp Multi/Stereo Link Selector" },
        { "QUORVEX_ATTACK", "Quorvex Bus Comp Attack Knob" },
        { "QUORVEX_RELEASE", "Quorvex Bus Comp Release Knob" },
        { "QUORVEX_AUTO_REL_LED", "Quorvex Bus Comp Auto Release LED" },
        { "QUORVEX_SC", "Quorvex Bus Comp Sidechain Selector" },
        { "QUORVEX_SCFILTER_LED", "Quorvex Bus Comp Sidechain Filter LED" },
        { "DYNAMICS_POWER", "Dynamics Power Button" },
        { "DYNAMICS_LED", "Dynamics Power LED" },
        { "FEEDBACK", "Feedback Knob" },
        { "QVLD_GLIDE", "Orbelle Glide Knob" },
        { "QVLD_PRESET_LED", "Orbelle Preset Select LED Button" },
        { "QVLD_GROUP_COUNT", "Orbelle Group Count Knob" },
        { "QVLD_GROUP_DISPLAY", "Orbelle Group Count Display" },
        { "LED_CLOUD", "LED Cloud" },
        { "LED_CLOUD_LFE", "LFE Cloud LED" },
        { "SPRING_BUTTON", "Spring Button" },
        { "MATRIX_DELAY_POWER", "Delay Power Button" },
        { "MATRIX_REPEAT", "Repeat Knob" },
        { "MATRIX_REPEAT_DISPLAY", "Repeat Count Display" },
        { "MATRIX_TAP_TEMPO", "Tap-Tempo Pad" },
        { "MATRIX_TAP_COUNT", "Tap Count Jog-Wheel" },
        { "MATRIX_TAP_COUNT_DISPLAY", "Tap Count Display" },
        { "MATRIX_ANALOG_PITCH", "TAPTURN Selector" },
        { "MATRIX_ANALOG_PITCH_LED", "TAPTURN LED" },
        { "MATRIX_SWELL", "SWELL DECAY Button" },
        { "MATRIX_SWELL_LED", "Swell LED" },
        { "MATRIX_PAD", "Matrix Pad" },
        { "MATRIX_GAIN_KNOB", "Matrix Gain Knob" },
        { "MATRIX_PITCH_KNOB", "Matrix Pitch Knob" },
        { "MATRIX_KNOB_LED", "Matrix Knob LED" },
        { "MATRIX_TAP_DISPLAY", "Tap Number Display" },
        { "MATRIX_CHANNEL_DISPLAY", "Channel Nametag Display" },
        { "MATRIX_PITCH_QUALITY", "Pitch Quality Fader" },
        { "MATRIX_RESET_PITCH", "Matrix Pitch Reset Button" },
        { "MATRIX_RESET_GAIN", "Matrix Gain Reset Button" },
        { "MATRIX_RESET_PAD", "Matrix Pad Reset Button" },
        { "CHSTRIP_SHOW_HIDE", "Channelstrip Show/Hide Button" },
        { "CHSTRIP_MASTER_POWER", "Channelstrip Master Power Button" },
        { "CH_GATE_POWER", "Gate Power Button" },
        { "CH_GATE_POWER_LED", "Gate Power LED" },
        { "CH_GATE_RANGE", "Gate Range Knob" },
        { "CH_GATE_THRESHOLD", "Gate Threshold Knob" },
        { "CH_GATE_RELEASE", "Gate Release Knob" },
        { "CH_GATE_EXPANDER", "Expander/Gate Button" },
        { "CH_GATE_EXPANDER_LED", "Expander/Gate LED" },
        { "CH_GATE_FAST_ATTACK", "Fast Attack Button" },
        { "CH_GATE_FAST_ATTACK_LED", "Fast Attack LED" },
        { "CH_GATE_METER", "Gate Meter" },
        { "CH_EQ_POWER", "EQ Power Button" },
        { "CH_EQ_POWER_LED", "EQ Power LED" },
        { "CH_EQ_B1_FREQ", "EQ Band 1 Frequency Knob" },
        { "CH_EQ_B1_GAIN", "EQ Band 1 Gain Knob" },
        { "CH_EQ_B1_Q", "EQ Band 1 Q Knob" },
        { "CH_EQ_B1_BELL", "EQ Band 1 Bell Button" },
        { "CH_EQ_B1_BELL_LED", "EQ Band 1 Bell LED" },
        { "CH_EQ_B2_FREQ", "EQ Band 2 Frequency Knob" },
        { "CH_EQ_B2_GAIN", "EQ Band 2 Gain Knob" },
        { "CH_EQ_B2_Q", "EQ Band 2 Q Knob" },
        { "CH_EQ_B3_FREQ", "EQ Band 3 Frequency Knob" },
        { "CH_EQ_B3_GAIN", "EQ Band 3 Gain Knob" },
        { "CH_EQ_B3_Q", "EQ Band 3 Q Knob" },
        { "CH_EQ_B4_FREQ", "EQ Band 4 Frequency Knob" },
        { "CH_EQ_B4_GAIN", "EQ Band 4 Gain Knob" },
        { "CH_EQ_B4_Q", "EQ Band 4 Q Knob" },
        { "CH_EQ_B4_BELL", "EQ Band 4 Bell Button" },
        { "CH_EQ_B4_BELL_LED", "EQ Band 4 Bell LED" },
        { "CH_DEESS_POWER", "De-Esser Power Button" },
        { "CH_DEESS_POWER_LED", "De-Esser Power LED" },
        { "CH_DEESS_FREQ", "De-Esser Frequency Knob" },
        { "CH_DEESS_AMOUNT", "De-Esser Amount Knob" },
        { "CH_DEESS_Q", "De-Esser Q Knob" },
        { "CH_DEESS_SHELF", "De-Esser Split/Shelf Button" },
        { "CH_DEESS_SHELF_LED", "De-Esser Split/Shelf LED" },
        { "CH_DEESS_METER", "De-Esser Gain Reduction Meter" },
};

// Splits at line breaks, so notes written as "- a\n- b" give two lines. A one-line note gives a
// single element, which is why the bullet check below applies only when there is more than one
// line.
juce::StringArray linesOf (const juce::String& text)
{
    // addLines appends to the array, so a fresh array is needed for each call.
    juce::StringArray lines;
    lines.addLines (text);
    return lines;
}
} // namespace

// Checks the full table against listedEntries, position by position, and then checks the one extra
// card at the end.
TEST (HelpTable, HoldsTheListedEntriesInOrderThenTheRetraceCard)
{
    const auto& table = getHelpTable();
    // ASSERT rather than EXPECT: a short table would make the indexed loop below read past its
    // end.
    ASSERT_EQ (table.size(), std::size (listedEntries) + 1);

    for (size_t i = 0; i < std::size (listedEntries); ++i)
    {
        // Positions in the failure messages count from 1, matching the display order of the cards.
        EXPECT_EQ (table[i].id, listedEntries[i].id) << "position " << i + 1;
        EXPECT_EQ (table[i].title, listedEntries[i].title) << "position " << i + 1;
    }

    // The retrace card is not in listedEntries, so it is checked on its own and must be the very
    // last row.
    EXPECT_EQ (table.back().id, "QVLD_RETRACE_CYCLE");
    EXPECT_EQ (table.back().title, "QVLD Retrace Cycle");
}

TEST (HelpTable, IsBuiltOnceAndShared)
{
    // Two calls return the same address, so the function hands out a reference to one table
    // instead of building a new one each time.
    EXPECT_EQ (&getHelpTable(), &getHelpTable());
}

TEST (HelpTable, IdsAreUniqueAndLookupIsExact)
{
    // insert returns false in .second when the id is already present, so the first duplicate fails
    // and names itself.
    std::set<juce::String> ids;

    for (const auto& entry : getHelpTable())
        EXPECT_TRUE (ids.insert (entry.id).second) << entry.id;

    const auto* pad = findHelpEntry ("MATRIX_PAD");
    ASSERT_NE (pad, nullptr);
    // MATRIX_PAD is the 97th listed entry, index 96. A matching difference shows the lookup
    // returns a pointer into the shared table itself.
    EXPECT_EQ (pad - getHelpTable().data(), 96);

    // The lookup is case-sensitive: changing only the case of a known id finds nothing.
    EXPECT_EQ (findHelpEntry ("matrix_pad"), nullptr);
    EXPECT_EQ (findHelpEntry ("Matrix_Pad"), nullptr);
    // An empty id matches no card.
    EXPECT_EQ (findHelpEntry (""), nullptr);
}

TEST (HelpTable, EveryCardIsCompleteAsciiText)
{
    // Counts the listed cards that have notes. The retrace card is outside the loop, so it is not
    // counted.
    int withNotes = 0;

    for (size_t i = 0; i < std::size (listedEntries); ++i)
    {
        const auto& entry = getHelpTable()[i];
        // Labels every failure in this iteration with the card's id.
        SCOPED_TRACE (entry.id);

        EXPECT_TRUE (entry.title.isNotEmpty());
        EXPECT_TRUE (entry.description.isNotEmpty());
        // Comparing the two bools makes this an if-and-only-if: PRESET_DISPLAY must have no
        // operation text, and every other listed card must have some.
        EXPECT_EQ (entry.operation.isEmpty(), entry.id == "PRESET_DISPLAY");

        if (entry.notes.isNotEmpty())
            ++withNotes;

        // Every character of all five fields must be printable ASCII, from 0x20 up to 0x7e, or a
        // newline. A tab, carriage return or any non-ASCII character fails, and its code is
        // printed as an int.
        for (const auto& text : { entry.id, entry.title, entry.description, entry.operation, entry.notes })
            for (auto c : text)
                EXPECT_TRUE ((c >= 0x20 && c < 0x7f) || c == '\n') << "character " << (int) c;

        const auto notes = linesOf (entry.notes);

        // A single-line note may be plain prose. Only notes of two or more lines must be a list,
        // with each line starting with "- ".
        if (notes.size() > 1)
        {
            for (const auto& line : notes)
                EXPECT_TRUE (line.startsWith ("- ")) << line;
        }
    }

    // 89 of the listed cards carry notes; any card gaining or losing notes changes this count.
    EXPECT_EQ (withNotes, 89);
}

TEST (HelpTable, CarriesTheGivenTextsWordForWord)
{
    const auto* sidechain = findHelpEntry ("QUORVEX_SC");
    ASSERT_NE (sidechain, nullptr);
    // The three bullets are joined by single newlines with no trailing newline, so the whole
    // string must match exactly.
    EXPECT_EQ (sidechain->notes,
               "- EXT uses the external sidechain input. VST3 requires the external sidechain to match the main output "
               "channel width.\n- Off uses the native detector path.\n- Int routes LPF/HPF to a duplicate sidechain "
               "detector stream instead of the audible filter path.");

    const auto* power = findHelpEntry ("OMBREL_POWER");
    ASSERT_NE (power, nullptr);
    EXPECT_EQ (power->description, "Automatable power/bypass switch.");
    EXPECT_EQ (power->operation, "Click to toggle the plugin on or off.");

    const auto* pad = findHelpEntry ("MATRIX_PAD");
    ASSERT_NE (pad, nullptr);
    const auto padNotes = linesOf (pad->notes);
    // MATRIX_PAD's notes must split into exactly six lines; only the ending of the last line is
    // compared.
    ASSERT_EQ (padNotes.size(), 6);
    EXPECT_TRUE (padNotes[5].endsWith ("TAPTURN temporarily ignores offsets."));

    const auto* display = findHelpEntry ("PRESET_DISPLAY");
    ASSERT_NE (display, nullptr);
    // PRESET_DISPLAY has an empty operation but still carries notes.
    EXPECT_TRUE (display->notes.isNotEmpty());
}

TEST (HelpTable, PedalEffectSelectorsShareOneCard)
{
    const auto* chorus = findHelpEntry ("PEDAL_FX_CHORUS");
    ASSERT_NE (chorus, nullptr);

    // Each of the other three selectors must match the chorus card in all four text fields, not
    // only in the title that listedEntries already shows as shared.
    for (const auto* id : { "PEDAL_FX_MOD", "PEDAL_FX_TREMOLO", "PEDAL_FX_VIBRATO" })
    {
        const auto* other = findHelpEntry (id);
        ASSERT_NE (other, nullptr);
        EXPECT_EQ (other->title, chorus->title);
        EXPECT_EQ (other->description, chorus->description);
        EXPECT_EQ (other->operation, chorus->operation);
        EXPECT_EQ (other->notes, chorus->notes);
    }
}
} // namespace kesui
