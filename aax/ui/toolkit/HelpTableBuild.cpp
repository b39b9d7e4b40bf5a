/*
 * Builds the help table once from the written help texts and keeps their order. Each written card
 * passes through entryOf, which rewrites two phrases in every field and then replaces any field
 * that the reworded table fills in for the same id. The cards listed in leftOut are dropped, and
 * the retrace-cycle card is inserted directly after the group-count card. The result is a
 * function-local static, so every caller shares the same vector.
 */
#include "ui/toolkit/HelpEntry.h"
#include "ui/toolkit/HelpTexts.h"

#include <algorithm>
#include <iterator>

// The earlier revision's cards: the written ones without the four-effect pedal's, in its own
// wording (typed values go into the overlay, the compressor is plain "Quorvex"), some fields
// worded differently and a card of its own for the retrace cycle, beside the group count.

namespace kesui
{
namespace
{
// Fields left null read as written.
constexpr HelpText reworded[] = {
    { "CROSSFEED", nullptr,
      "Acts as a signal upmixer, summing input channels and cross-distributing them across available outputs.",
      nullptr,
      "- At 0%, channel isolation is maintained.\n"
      "- At 100%, all input channels are summed and distributed equally across available outputs.\n"
      "- Surround and immersive delay arrays often need higher Crossfeed to feed every intended matrix channel." },
    { "MOD_DEPTH", nullptr,
      nullptr,
      nullptr,
      "- Setting Mix to 0% disables Chorus.\n"
      "- The Chorus pedal contains its separate modulation-depth control." },
    { "MOD_CHORUS_SELECTOR", nullptr,
      nullptr,
      nullptr,
      "- The adjacent LEDs show which effect the shared knobs currently control.\n"
      "- Selecting Chorus opens access to its dedicated pedal controls." },
    { "CHORUS_LED", nullptr,
      nullptr,
      "Use the nearby gold button to open the Chorus pedal.",
      nullptr },
    { "CHORUS_PEDAL", nullptr,
      nullptr,
      "Click the gold button beside the Chorus LED.",
      nullptr },
    { "TREM_DEPTH", "Tremolo/Vibrato Depth Knob",
      nullptr,
      nullptr,
      "- Setting depth to 0% disables the assigned effect.\n"
      "- Switching assignment does not disable the unassigned effect." },
    { "TREM_VIB_SELECTOR", nullptr,
      "Toggles the Tremolo/Vibrato Rate and Depth knob pair between Tremolo and Vibrato.",
      nullptr,
      "- The adjacent LEDs show which effect is currently assigned.\n"
      "- To turn an effect off, assign it to the knobs and set depth to 0%." },
    { "DECAY", nullptr,
      nullptr,
      "Drag vertically, or double-click the overlay to type the desired decay amount.",
      nullptr },
    { "BPM_KNOB", nullptr,
      nullptr,
      "Drag vertically, tap tempo from the Matrix panel, or double-click the overlay to type the BPM.",
      nullptr },
    { "QUORVEX_THRESH", nullptr,
      "Sets the compressor threshold.",
      nullptr,
      nullptr },
    { "QUORVEX_MAKEUP", nullptr,
      nullptr,
      "Drag vertically to adjust makeup gain. Click the knob to toggle the limiter where applicable.",
      nullptr },
    { "QUORVEX_SC", nullptr,
      "Chooses the compressor sidechain source.",
      nullptr,
      "- Off uses the native detector path.\n"
      "- Int routes LPF/HPF to a duplicate sidechain detector stream instead of the audible filter path." },
    { "DYNAMICS_POWER", nullptr,
      nullptr,
      "Click to engage or bypass both Quorvex Compressor and Salvine Limiter together.",
      nullptr },
    { "FEEDBACK", nullptr,
      nullptr,
      nullptr,
      "- For basic QVLD use, set the matrix to one tap and activate the channels you want included at Tap 1." },
    { "QVLD_GLIDE", nullptr,
      nullptr,
      nullptr,
      "- 0% is hard slicing.\n"
      "- 100% is full-interval continuous glide.\n"
      "- 50% keeps clear separation while softening the transitions." },
    { "QVLD_PRESET_LED", "Orbelle Preset Select LED",
      nullptr,
      nullptr,
      "- Custom enables the Group Count knob and LED Cloud assignments.\n"
      "- LR, FB, and DU load built-in geometric routing templates." },
    { "QVLD_GROUP_COUNT", nullptr,
      nullptr,
      nullptr,
      "- Groups activate in numerical order.\n"
      "- Empty groups intentionally create silence for creative rhythmic gaps." },
    { "QVLD_GROUP_DISPLAY", nullptr,
      nullptr,
      nullptr,
      "- LR, FB, and DU show preset codes.\n"
      "- Custom shows the chosen group count.\n"
      "- Blank means QVLD is off." },
    { "LED_CLOUD", nullptr,
      nullptr,
      nullptr,
      "- Stored assignments are remembered when Orbelle is off, its group count is reduced, or a Orbelle preset is selected.\n"
      "- Assign channels here, then make sure those channels are active in the matrix where you want QVLD to pass audio.\n"
      "- Quorvex Grp mode reads every stored assignment from 1 through 16 regardless of Orbelle's active group count.\n"
      "- Shift-click Clear All remains available when the current layout has no LFE channel." },
    { "MATRIX_ANALOG_PITCH", "Analog Pitch Selector",
      "Switches pitch behavior between constant-time digital shifting and analog-style varispeed.",
      "Click to toggle Analog Pitch mode.",
      "- Analog Pitch changes pitch by changing playback speed and timing.\n"
      "- When Analog Pitch is active, the Pitch Quality fader is ignored." },
    { "MATRIX_ANALOG_PITCH_LED", "Analog Pitch LED",
      "Illuminates when Analog Pitch mode is active.",
      "Use the Analog Pitch selector to toggle this state.",
      nullptr },
    { "MATRIX_SWELL", "Swell Button",
      nullptr,
      nullptr,
      nullptr },
    { "MATRIX_SWELL_LED", nullptr,
      nullptr,
      "Use the Swell button to toggle between Swell and normal Decay behavior.",
      nullptr },
    { "MATRIX_PAD", nullptr,
      "Activates or deactivates delay audio for one channel at one tap.",
      "Click a pad to arm or mute that specific channel/tap intersection.",
      "- Active pads appear illuminated.\n"
      "- The available pad grid follows the host channel layout and the current Tap Count." },
    { "MATRIX_GAIN_KNOB", nullptr,
      nullptr,
      "Drag vertically, or double-click the value overlay to type the desired gain.",
      "- Channel gain and tap gain are summed at active pads.\n"
      "- Shift-click a gain knob to toggle the full row or column of pads." },
    { "MATRIX_PITCH_KNOB", nullptr,
      nullptr,
      "Drag vertically, or double-click the value overlay to type the desired semitone shift.",
      "- Channel pitch and tap pitch are summed at active pads.\n"
      "- Channel pitch remains available in FX-Only mode." },
    { "MATRIX_RESET_PAD", nullptr,
      nullptr,
      nullptr,
      "- Undo should restore the previous pad state if this was clicked accidentally." },

};

// This card is added verbatim rather than through entryOf, so neither the phrase rewrites nor the
// reworded table touch it. Its id is also in leftOut, so any written card with the same id is
// skipped, and this card appears only once, at the inserted position.
constexpr HelpText retraceCycle { "QVLD_RETRACE_CYCLE", "QVLD Retrace Cycle",
      "Changes Custom Orbelle routing from a forward loop to a back-and-forth traversal.",
      "Click to toggle the Retrace Cycle.",
      "- Normal: groups advance 1 through N, then return to 1.\n"
      "- Retrace: groups advance 1 through N, then return through N-1 to 2 before repeating.\n"
      "- With two groups, both cycles are equivalent." };

// getHelpTable matches these by string content, not by pointer, so any written card with one of
// these ids is dropped.
constexpr const char* leftOut[] = { "PEDAL_FX_CHORUS", "PEDAL_FX_MOD", "PEDAL_FX_TREMOLO", "PEDAL_FX_VIBRATO",
                                    "PEDAL_WAVESHAPE", "PEDAL_CLOSE", retraceCycle.id };

juce::String inThisWording (const char* text)
{
    // Every occurrence of each phrase is replaced, and the two phrases do not overlap, so the
    // order of the two replacements does not matter. For example, "Drag vertically, or
    // double-click the knob to type" becomes "Drag vertically, or double-click the overlay to
    // type".
    return juce::String (text).replace ("double-click the knob", "double-click the overlay").replace ("Quorvex Bus Comp", "Quorvex");
}

HelpEntry entryOf (const HelpText& text)
{
    // Every written field goes through inThisWording first. Reworded text taken below does not, so
    // it must already be in this wording, as the DECAY and BPM_KNOB rows are.
    HelpEntry entry { text.id, inThisWording (text.title), inThisWording (text.description),
                      inThisWording (text.operation), inThisWording (text.notes) };

    // A linear search by id, run once for each written card while the table is built; only the
    // first match is used.
    const auto own = std::find_if (std::begin (reworded), std::end (reworded),
                                   [&entry] (const HelpText& r) { return entry.id == r.id; });

    // Ids without a reworded row keep their written fields after the phrase rewrites.
    if (own != std::end (reworded))
    {
        const auto take = [] (juce::String& field, const char* ownText)
        {
            // A null field leaves the written text in place; a non-null one replaces the whole
            // field rather than adding to it. CHORUS_LED, for example, changes only its operation
            // and keeps its written title, description and notes.
            if (ownText != nullptr)
                field = ownText;
        };

        take (entry.title, own->title);
        take (entry.description, own->description);
        take (entry.operation, own->operation);
        take (entry.notes, own->notes);
    }

    return entry;
}
} // namespace

const std::vector<HelpEntry>& getHelpTable()
{
    // The table is built on the first call only; later calls return the same vector, which lives
    // for the rest of the program.
    static const std::vector<HelpEntry> table = []
    {
        std::vector<HelpEntry> entries;

        // The written order decides the table's order, since entries are appended one by one as
        // they are read.
        for (const auto& text : writtenHelpTexts())
        {
            // Dropped cards never reach entryOf, so a reworded row for one of them would have no
            // effect.
            if (std::any_of (std::begin (leftOut), std::end (leftOut),
                             [&text] (const char* id) { return juce::String (text.id) == id; }))
                continue;

            entries.push_back (entryOf (text));

            // The retrace card follows the group-count card directly. If the written texts lack a
            // QVLD_GROUP_COUNT card, the retrace card is never added.
            if (juce::String (text.id) == "QVLD_GROUP_COUNT")
                entries.push_back ({ retraceCycle.id, retraceCycle.title, retraceCycle.description,
                                     retraceCycle.operation, retraceCycle.notes });
        }

        return entries;
    }();

    return table;
}
} // namespace kesui
