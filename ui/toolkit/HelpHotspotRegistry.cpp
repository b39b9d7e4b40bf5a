/*
 * Turns fixed design-canvas rows and the matrix grid's computed rectangles into help hotspots in
 * editor pixels. buildHelpHotspots scales the main panel's rows at top 0. Only when the matrix
 * dock or the channel strip is visible and has height does it add their rows, offset by that
 * panel's y, plus the grid's pads, knobs, LEDs and displays. applyHelpHotspots gives that list to
 * the overlay in place of the old one and sets the overlay's bounds and pass-through area.
 */
#include "ui/toolkit/HelpHotspotRegistry.h"
#include "ui/toolkit/DesignCanvas.h"

#include "ui/toolkit/MatrixGridLayout.h"

namespace kesui
{
namespace
{
// Scaled and rounded, this is the height handed to the grid layout; at s = 0.8 it gives roundToInt
// (782.4) = 782.
constexpr float matrixDesignHeight = 978.0f;

// The main panel's rows, in three parts around the pedal's (HelpHotspotPedalRows.cpp).
// Concentric double knobs appear twice on one rectangle: the outer ring (zone 2) first, then the
// inner knob (zone 1).
constexpr HelpHotspotRow mainRowsBeforePedal[] = {
    { "OMBREL_POWER", "Ombrel Delay Power Switch", 0, 0, 65, 50, 0 },
    { "UNDO_BUTTON", "Undo", 218, 0, 62, 50, 0 },
    { "REDO_BUTTON", "Redo", 280, 0, 62, 50, 0 },
    { "PREV_PRESET", "Previous Preset", 342, 0, 36, 50, 0 },
    { "NEXT_PRESET", "Next Preset", 378, 0, 36, 50, 0 },
    { "PRESET_DISPLAY", "Latest Preset Display", 414, 7, 816, 36, 0 },
    { "PRESET_MENU", "Preset Menu", 1230, 0, 35, 50, 0 },
    { "SAVE_PRESET", "Save Preset", 1265, 0, 60, 50, 0 },
    { "LOCKS_BUTTON", "Locks", 1325, 0, 60, 50, 0 },
    { "AB_BUTTON", "A/B", 1385, 0, 63, 50, 0 },
    { "AB_DISPLAY", "A/B Status", 1449, 6, 46, 38, 0 },
    { "ANALOG_BUTTON", "Analog", 1496, 0, 75, 50, 0 },
    { "MAIN_MENU", "Main Menu", 1571, 0, 75, 50, 0 },
    { "INPUT_GAIN", "Input Gain", 90, 69, 164, 164, 0 },
    { "OUTPUT_GAIN", "Output Gain", 1396, 69, 164, 164, 0 },
    { "CROSSFEED", "Crossfeed", 95, 289, 158, 158, 2 },
    { "WET_DRY_MIX", "Wet/Dry Mix", 95, 289, 158, 158, 1 },
    { "PREDELAY", "Predelay", 313, 74, 158, 158, 2 },
    { "DELAY_TIME", "Delay Time Intervals", 313, 74, 158, 158, 1 },
    { "PREDELAY_ALT_CLOCK", "Predelay Alt Time", 300, 194, 28, 28, 0 },
    { "PREDELAY_ALT_LED", "Predelay Alt Time LED", 329, 195, 20, 20, 0 },
    { "DECAY", "Decay", 489, 78, 158, 158, 0 },
    { "DECAY_DISPLAY", "Decay Display", 523, 208, 89, 33, 0 },
    { "LPF", "LPF", 1183, 74, 158, 158, 2 },
    { "HPF", "HPF", 1183, 74, 158, 158, 1 },
    { "MOD_RATE", "Mod/Chorus Rate", 1183, 256, 158, 158, 2 },
    { "MOD_DEPTH", "Mod/Chorus Depth", 1183, 256, 158, 158, 1 },
    { "MOD_CHORUS_SELECTOR", "Mod/Chorus Selector", 1372, 310, 75, 42, 0 },
    { "MOD_LED", "Mod Assigned LED", 1458, 341, 32, 32, 0 },
    { "CHORUS_LED", "Chorus Assigned LED", 1458, 285, 32, 32, 0 },
};

constexpr HelpHotspotRow mainRowsAfterPedal[] = {
    { "TREM_RATE", "Tremolo/Vibrato Rate", 1183, 429, 158, 158, 2 },
    { "TREM_DEPTH", "Tremolo/Vibrato Depth", 1183, 429, 158, 158, 1 },
    { "TREM_VIB_SELECTOR", "Tremolo/Vibrato Selector", 1370, 477, 75, 42, 0 },
    { "TREM_LED", "Tremolo Assigned LED", 1458, 453, 32, 32, 0 },
    { "VIB_LED", "Vibrato Assigned LED", 1458, 510, 32, 32, 0 },
    { "TREM_ALT_CLOCK", "Tremolo Alt Time", 1184, 555, 28, 28, 0 },
    { "TREM_ALT_LED", "Tremolo Alt Time LED", 1209, 556, 20, 20, 0 },
    { "VIB_ALT_CLOCK", "Vibrato Alt Time", 1321, 555, 28, 28, 0 },
    { "VIB_ALT_LED", "Vibrato Alt Time LED", 1297, 556, 20, 20, 0 },
    { "MUSIC_TIME_SELECTOR", "Music Time Selector", 322, 249, 75, 42, 0 },
    { "MUSIC_TIME_LED", "Music Time LED", 408, 254, 32, 32, 0 },
    { "HOST_SYNC_SELECTOR", "Host Sync Selector", 322, 319, 75, 42, 0 },
    { "HOST_SYNC_LED", "Host Sync LED", 408, 324, 32, 32, 0 },
    { "HELP_LED", "HELP! Mode LED", 408, 394, 32, 32, 0 },
    { "DRY_KILL", "Dry Kill", 97, 474, 150, 50, 0 },
    { "WET_KILL", "Wet Kill", 308, 474, 150, 50, 0 },
    { "BPM_KNOB", "Manual BPM", 1527, 454, 39, 39, 0 },
    { "TEMPO_DISPLAY", "Tempo Display", 1311, 381, 259, 66, 0 },
    { "METER_WINDOW", "Multichannel Meter Window", 499, 403, 631, 166, 0 },
    { "METER_RESET", "Meter Reset", 501, 576, 38, 36, 0 },
    { "METER_SOURCE", "Meter Source", 1101, 576, 38, 36, 0 },
    { "METER_INPUT_LED", "Input Meter LED", 623, 577, 33, 33, 0 },
    { "METER_OUTPUT_LED", "Output Meter LED", 738, 578, 32, 32, 0 },
    { "METER_COMP_LED", "Compressor Meter LED", 894, 578, 32, 32, 0 },
    { "METER_LIMITER_LED", "Limiter Meter LED", 1048, 577, 33, 33, 0 },
    { "QUORVEX_THRESH", "Quorvex Threshold", 1018, 97, 39, 39, 0 },
    { "QUORVEX_MAKEUP", "Quorvex Makeup / Limiter", 1096, 97, 39, 39, 0 },
    { "SALVINE_LED", "Salvine Limiter LED", 1135, 106, 20, 20, 0 },
    { "QUORVEX_RATIO", "Quorvex Ratio", 1018, 175, 39, 39, 0 },
    { "QUORVEX_LINK", "Quorvex Link", 1096, 175, 39, 39, 0 },
    { "QUORVEX_ATTACK", "Quorvex Attack", 1018, 253, 39, 39, 0 },
    { "QUORVEX_RELEASE", "Quorvex Release", 1096, 253, 39, 39, 0 },
    { "QUORVEX_AUTO_REL_LED", "Quorvex Auto Release LED", 1135, 262, 20, 20, 0 },
    { "QUORVEX_SC", "Quorvex Sidechain", 1057, 323, 39, 39, 0 },
    { "QUORVEX_SCFILTER_LED", "Quorvex Sidechain Filter LED", 1215, 212, 20, 20, 0 },
    { "DYNAMICS_POWER", "Dynamics Power", 985, 352, 38, 36, 0 },
    { "DYNAMICS_LED", "Dynamics Power LED", 1006, 340, 20, 20, 0 },
    { "QVLD_GROUP_COUNT", "Orbelle Group Count", 475, 253, 39, 39, 0 },
    { "QVLD_GROUP_DISPLAY", "Orbelle Group Display", 525, 258, 86, 31, 0 },
    { "QVLD_GLIDE", "Orbelle Glide", 475, 302, 39, 39, 0 },
    { "FEEDBACK", "Feedback", 475, 351, 39, 39, 0 },
    { "QVLD_PRESET_LED", "Orbelle Preset Select LED", 619, 253, 33, 33, 0 },
    { "QVLD_RETRACE_CYCLE", "QVLD Retrace Cycle", 807, 324, 32, 32, 0 },
};

// Several rows share the id LED_CLOUD: each position shows its own title tag, but a click on any
// of them opens the same card, since cards are looked up by id alone.
constexpr HelpHotspotRow cloudAndPanelButtonRows[] = {
    { "LED_CLOUD", "Cloud LED: Left", 721, 92, 32, 32, 0 },
    { "LED_CLOUD", "Cloud LED: Right", 892, 92, 32, 32, 0 },
    { "LED_CLOUD", "Cloud LED: Center", 806, 68, 32, 32, 0 },
    { "LED_CLOUD_LFE", "Cloud LED: LFE", 806, 113, 32, 32, 0 },
    { "LED_CLOUD", "Cloud LED: Left Side", 680, 216, 32, 32, 0 },
    { "LED_CLOUD", "Cloud LED: Right Side", 930, 216, 32, 32, 0 },
    { "LED_CLOUD", "Cloud LED: Left Rear Surround", 721, 347, 32, 32, 0 },
    { "LED_CLOUD", "Cloud LED: Right Rear Surround", 891, 347, 32, 32, 0 },
    { "LED_CLOUD", "Cloud LED: Left Wide", 680, 140, 32, 32, 0 },
    { "LED_CLOUD", "Cloud LED: Right Wide", 931, 140, 32, 32, 0 },
    { "LED_CLOUD", "Cloud LED: Left Top Front", 747, 158, 32, 32, 0 },
    { "LED_CLOUD", "Cloud LED: Right Top Front", 864, 158, 32, 32, 0 },
    { "LED_CLOUD", "Cloud LED: Top Side Left", 747, 220, 32, 32, 0 },
    { "LED_CLOUD", "Cloud LED: Top Side Right", 864, 220, 32, 32, 0 },
    { "LED_CLOUD", "Cloud LED: Top Rear Left", 747, 283, 32, 32, 0 },
    { "LED_CLOUD", "Cloud LED: Top Rear Right", 864, 283, 32, 32, 0 },
    { "CHSTRIP_SHOW_HIDE", "Channelstrip Show/Hide", 112, 565, 38, 36, 0 },
    { "SPRING_BUTTON", "Spring Button", 1507, 531, 75, 75, 0 },
};

// y here is relative to the matrix dock's top; buildHelpHotspots adds the dock's y after scaling.
constexpr HelpHotspotRow matrixRows[] = {
    { "MATRIX_DELAY_POWER", "Delay Power", 390, 8, 48, 48, 0 },
    { "MATRIX_REPEAT", "Repeat", 118, 42, 100, 100, 0 },
    { "MATRIX_REPEAT_DISPLAY", "Repeat Display", 225, 87, 66, 27, 0 },
    { "MATRIX_TAP_TEMPO", "Tap-Tempo Pad", 1402, 147, 150, 170, 0 },
    { "MATRIX_TAP_COUNT", "Tap Count", 1368, 370, 210, 210, 0 },
    { "MATRIX_TAP_COUNT_DISPLAY", "Tap Count Display", 1415, 594, 116, 50, 0 },
    { "MATRIX_ANALOG_PITCH", "Analog Pitch", 1433, 713, 75, 42, 0 },
    { "MATRIX_ANALOG_PITCH_LED", "Analog Pitch LED", 1519, 719, 32, 32, 0 },
    { "MATRIX_SWELL", "Swell", 1434, 790, 75, 42, 0 },
    { "MATRIX_SWELL_LED", "Swell LED", 1519, 796, 32, 32, 0 },
    { "MATRIX_PITCH_QUALITY", "Pitch Quality Fader", 73, 335, 69, 307, 0 },
    { "MATRIX_RESET_PITCH", "Reset Matrix Pitch", 1045, 25, 35, 35, 0 },
    { "MATRIX_RESET_GAIN", "Reset Matrix Gain", 1084, 25, 35, 35, 0 },
    { "MATRIX_RESET_PAD", "Clear Matrix Pads", 1122, 25, 36, 36, 0 },
};

// Relative to the channel strip's top, which is added after scaling; double knobs pair outer then
// inner as on the main panel.
constexpr HelpHotspotRow stripRows[] = {
    { "CHSTRIP_MASTER_POWER", "Channelstrip Master Power", 64, 75, 48, 48, 0 },
    { "CH_GATE_POWER", "Gate Power", 134, 39, 38, 36, 0 },
    { "CH_GATE_POWER_LED", "Gate Power LED", 133, 66, 32, 32, 0 },
    { "CH_GATE_RANGE", "Gate Range", 207, 33, 39, 39, 0 },
    { "CH_GATE_THRESHOLD", "Gate Threshold", 289, 82, 39, 39, 0 },
    { "CH_GATE_RELEASE", "Gate Release", 207, 131, 39, 39, 0 },
    { "CH_GATE_EXPANDER", "Expander/Gate", 136, 129, 35, 35, 0 },
    { "CH_GATE_EXPANDER_LED", "Expander/Gate LED", 133, 158, 32, 32, 0 },
    { "CH_GATE_FAST_ATTACK", "Fast Attack", 281, 137, 35, 35, 0 },
    { "CH_GATE_FAST_ATTACK_LED", "Fast Attack LED", 310, 132, 33, 33, 0 },
    { "CH_GATE_METER", "Gate Meter", 364, 25, 32, 152, 0 },
    { "CH_EQ_POWER", "EQ Power", 568, 25, 38, 36, 0 },
    { "CH_EQ_POWER_LED", "EQ Power LED", 568, 52, 32, 32, 0 },
    { "CH_EQ_B1_FREQ", "EQ Band 1 Frequency", 598, 44, 158, 158, 2 },
    { "CH_EQ_B1_GAIN", "EQ Band 1 Gain", 598, 44, 158, 158, 1 },
    { "CH_EQ_B1_Q", "EQ Band 1 Q", 698, 19, 39, 39, 0 },
    { "CH_EQ_B1_BELL", "EQ Band 1 Bell", 577, 130, 35, 35, 0 },
    { "CH_EQ_B1_BELL_LED", "EQ Band 1 Bell LED", 575, 159, 32, 32, 0 },
    { "CH_EQ_B2_FREQ", "EQ Band 2 Frequency", 756, 2, 158, 158, 2 },
    { "CH_EQ_B2_GAIN", "EQ Band 2 Gain", 756, 2, 158, 158, 1 },
    { "CH_EQ_B2_Q", "EQ Band 2 Q", 856, 146, 39, 39, 0 },
    { "CH_EQ_B3_FREQ", "EQ Band 3 Frequency", 914, 44, 158, 158, 2 },
    { "CH_EQ_B3_GAIN", "EQ Band 3 Gain", 914, 44, 158, 158, 1 },
    { "CH_EQ_B3_Q", "EQ Band 3 Q", 1014, 19, 39, 39, 0 },
    { "CH_EQ_B4_FREQ", "EQ Band 4 Frequency", 1072, 2, 158, 158, 2 },
    { "CH_EQ_B4_GAIN", "EQ Band 4 Gain", 1072, 2, 158, 158, 1 },
    { "CH_EQ_B4_Q", "EQ Band 4 Q", 1172, 146, 39, 39, 0 },
    { "CH_EQ_B4_BELL", "EQ Band 4 Bell", 1222, 130, 35, 35, 0 },
    { "CH_EQ_B4_BELL_LED", "EQ Band 4 Bell LED", 1222, 159, 32, 32, 0 },
    { "CH_DEESS_POWER", "De-Esser Power", 1280, 27, 38, 36, 0 },
    { "CH_DEESS_POWER_LED", "De-Esser Power LED", 1280, 54, 32, 32, 0 },
    { "CH_DEESS_FREQ", "De-Esser Frequency", 1368, 44, 158, 158, 2 },
    { "CH_DEESS_AMOUNT", "De-Esser Amount", 1368, 44, 158, 158, 1 },
    { "CH_DEESS_Q", "De-Esser Q", 1327, 33, 39, 39, 0 },
    { "CH_DEESS_SHELF", "De-Esser Split/Shelf", 1319, 121, 35, 35, 0 },
    { "CH_DEESS_SHELF_LED", "De-Esser Split/Shelf LED", 1316, 150, 32, 32, 0 },
    { "CH_DEESS_METER", "De-Esser Gain Reduction Meter", 1527, 25, 32, 152, 0 },
};

// Each coordinate is scaled and rounded on its own, and the panel's top, already in pixels, is
// added to y unscaled. With s = 0.8 and top = 400, the row at 313, 74, 158 by 158 becomes x 250, y
// 459, 126 by 126.
juce::Rectangle<int> scaled (const HelpHotspotRow& row, float s, int top)
{
    return { juce::roundToInt ((float) row.x * s), juce::roundToInt ((float) row.y * s) + top,
             juce::roundToInt ((float) row.w * s), juce::roundToInt ((float) row.h * s) };
}

// Keeps the table's order, which matters because the overlay's hit test lets the later hotspot
// win. Rows marked onlyWithPedal are dropped unless pedalShown; unmarked rows are always added.
void addRows (std::vector<HelpHotspot>& out, std::span<const HelpHotspotRow> rows, float s, int top, bool pedalShown)
{
    for (const auto& row : rows)
        if (pedalShown || ! row.onlyWithPedal)
            out.push_back ({ row.id, row.title, scaled (row, s, top), row.zone });
}

// Zero-based tap to a one-based label padded to two digits: 0 gives "01", 9 gives "10".
juce::String tapNumber (int tap)
{
    return juce::String (tap + 1).paddedLeft ('0', 2);
}

// Zero-based channel to a one-based label without padding, so channel 0 is "1".
juce::String channelNumber (int channel)
{
    return juce::String (channel + 1);
}

// The small knobs around the grid, in the order they are added, each followed by its LED.
struct KnobFamily
{
    // Help id for every knob the family adds; the tap and channel gain families share the same id.
    const char* knobId;
    const char* name;
    // True for one knob per tap of the grid, false for one per channel.
    bool perTap;
    // Member of the computed grid giving the knob's rectangle for an index, called as (grid.*knob)
    // (i); led below works the same way for the LED added after each knob.
    juce::Rectangle<int> (kesui::MatrixGridLayout::*knob) (int) const;
    juce::Rectangle<int> (kesui::MatrixGridLayout::*led) (int) const;
};

// Gain per tap, gain per channel, pitch per channel, pitch per tap: this order fixes where these
// hotspots fall in the list and so which wins on overlap.
constexpr KnobFamily knobFamilies[] = {
    { "MATRIX_GAIN_KNOB", "Gain", true, &kesui::MatrixGridLayout::tapGainKnob, &kesui::MatrixGridLayout::tapGainLed },
    { "MATRIX_GAIN_KNOB", "Gain", false, &kesui::MatrixGridLayout::channelGainKnob, &kesui::MatrixGridLayout::channelGainLed },
    { "MATRIX_PITCH_KNOB", "Pitch", false, &kesui::MatrixGridLayout::channelPitchKnob, &kesui::MatrixGridLayout::channelPitchLed },
    { "MATRIX_PITCH_KNOB", "Pitch", true, &kesui::MatrixGridLayout::tapPitchKnob, &kesui::MatrixGridLayout::tapPitchLed },
};

// Adds the grid in four passes: pads, each knob family with its LEDs, tap displays, then channel
// nametags. Every rectangle comes from the layout already in pixels and is only moved down by top.
void addMatrixGrid (std::vector<HelpHotspot>& out, const HelpHotspotInputs& in, float s, int top)
{
    // The loops below use grid.numChannels and grid.numTaps rather than the inputs, so they follow
    // the counts the layout settled on.
    const auto grid = kesui::MatrixGridLayout::compute (in.editorWidth, juce::roundToInt (matrixDesignHeight * s), s,
                                                        in.matrixChannels, in.matrixTaps);
    const auto add = [&] (const char* id, const juce::String& title, juce::Rectangle<int> r)
    {
        // Grid hotspots use wholeRectangle: any point inside the rectangle counts, unlike the
        // concentric-knob zones.
        out.push_back ({ id, title, r.translated (0, top), HelpHotspot::wholeRectangle });
    };

    // Channel-major order; the pad for tap index 2 of channel index 0 is titled "Tap 03 / Channel
    // 1 Pad", and all pads share one id.
    for (int c = 0; c < grid.numChannels; ++c)
        for (int t = 0; t < grid.numTaps; ++t)
            add ("MATRIX_PAD", "Tap " + tapNumber (t) + " / Channel " + channelNumber (c) + " Pad", grid.pad (t, c));

    for (const auto& family : knobFamilies)
    {
        for (int i = 0; i < (family.perTap ? grid.numTaps : grid.numChannels); ++i)
        {
            // Parenthesised because + binds tighter than ?:, so the suffix joins both branches:
            // tap index 0 of the pitch family gives "Tap 01 Pitch", and its LED "Tap 01 Pitch
            // LED".
            const auto name = (family.perTap ? "Tap " + tapNumber (i) : "Channel " + channelNumber (i)) + " " + family.name;
            add (family.knobId, name, (grid.*family.knob) (i));
            // Every knob LED shares MATRIX_KNOB_LED whatever its family, so one card covers them
            // all.
            add ("MATRIX_KNOB_LED", name + " LED", (grid.*family.led) (i));
        }
    }

    for (int t = 0; t < grid.numTaps; ++t)
        add ("MATRIX_TAP_DISPLAY", "Tap " + tapNumber (t) + " Display", grid.tapDisplay (t));

    // Added last, so a nametag overlapping an earlier grid hotspot wins the hit test.
    for (int c = 0; c < grid.numChannels; ++c)
        add ("MATRIX_CHANNEL_DISPLAY", "Channel " + channelNumber (c) + " Nametag", grid.channelNametag (c));
}
} // namespace

std::span<const HelpHotspotRow> mainPanelHelpRows()
{
    // Built once, on the first call, in a function-local static that C++ initialises only once
    // even with concurrent callers; the returned span views that vector, which lives until the
    // program ends.
    static const auto rows = []
    {
        const auto pedal = pedalHelpRows();
        std::vector<HelpHotspotRow> all;

        // Order: main rows up to the chorus LED, the pedal's first part, the remaining main rows,
        // the pedal's second part, then the cloud LEDs and panel buttons.
        for (const auto part : { std::span<const HelpHotspotRow> (mainRowsBeforePedal), pedal.afterChorusLed,
                                 std::span<const HelpHotspotRow> (mainRowsAfterPedal), pedal.afterRetraceCycle,
                                 std::span<const HelpHotspotRow> (cloudAndPanelButtonRows) })
            all.insert (all.end(), part.begin(), part.end());

        return all;
    }();

    return rows;
}
// Both spans view constexpr arrays with static storage, so they stay valid for the whole program.
std::span<const HelpHotspotRow> matrixPanelHelpRows() { return matrixRows; }
std::span<const HelpHotspotRow> channelStripHelpRows() { return stripRows; }

std::vector<HelpHotspot> buildHelpHotspots (const HelpHotspotInputs& in)
{
    // One scale, from the editor's width alone, serves every panel; the panels' y offsets below
    // are already in pixels.
    const float s = designScale (in.editorWidth);
    std::vector<HelpHotspot> hotspots;

    // Main panel first, so anything added after it wins where they overlap.
    addRows (hotspots, mainPanelHelpRows(), s, 0, in.fxPedalShown);

    // A panel that is hidden, or still collapsed while it slides, has nothing to point at.
    if (in.matrixDockVisible && in.matrixDockHeight > 0)
    {
        // Fixed matrix controls go before the grid; none is marked onlyWithPedal, so passing false
        // drops nothing.
        addRows (hotspots, matrixRows, s, in.matrixDockY, false);
        // The same dock y as the fixed rows, so both move together while the dock slides.
        addMatrixGrid (hotspots, in, s, in.matrixDockY);
    }

    if (in.channelStripVisible && in.channelStripHeight > 0)
        addRows (hotspots, stripRows, s, in.channelStripY, false);

    return hotspots;
}

void applyHelpHotspots (HelpModeOverlay& overlay, const HelpHotspotInputs& in)
{
    overlay.setBounds (0, 0, in.editorWidth, in.editorHeight);

    const auto button = in.helpButtonBounds;
    // Grows the help button by 6 pixels each side: a button at 100, 10, 40 by 30 yields 94, 4, 52
    // by 42. jmax keeps the size from going negative.
    overlay.setPassThroughArea ({ button.getX() - 6, button.getY() - 6,
                                  juce::jmax (button.getWidth() + 12, 0), juce::jmax (button.getHeight() + 12, 0) });

    // Clearing also resets the hovered index, which would otherwise point into the old list.
    overlay.clearHotspots();
    // Whole-overlay repaint, since a tag or card painted for the old layout may sit anywhere.
    overlay.repaint();

    // The overlay's hit test scans from the back, so adding in list order keeps later hotspots
    // ahead.
    for (const auto& hotspot : buildHelpHotspots (in))
        overlay.addHotspot (hotspot.id, hotspot.title, hotspot.bounds, hotspot.zone);

    // Raised only in help mode; otherwise the overlay keeps its place among the editor's children.
    if (in.helpModeOn)
        overlay.toFront (false);
}
} // namespace kesui
