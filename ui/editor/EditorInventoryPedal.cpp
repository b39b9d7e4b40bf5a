/*
 * Lists the FX pedal's controls as inventory rows. Each row holds the control's name, its widget
 * class, the parameters it may edit, its overlay ids, its help id and title pairs, and the group
 * "EditorPedal". Each knob lists four parameters, one from each effect family. The four effect
 * selector buttons are made in a loop under one indexed member name.
 */
#include "ui/editor/EditorInventoryRows.h"

#include "base/ParameterIds.h"

#include <array>

// The FX pedal's controls: its knobs edit the shown effect's parameters.

namespace kesui::inventory
{
void addPedalRows (std::vector<InventoryEntry>& rows)
{
    using namespace ombrel::ids;

    // Each knob lists one parameter from each effect; the knob edits the one for whichever effect
    // the pedal shows.
    rows.push_back (row ("pedalSpreadKnob", layer, { CHORUS_SPREAD_PC, MOD_SPREAD_PC, TREM_SPREAD_PC, VIB_SPREAD_PC },
                         { "PEDAL_SPREAD" }, { { "CHORUS_PEDAL_SPREAD", "FX Pedal Spread" } }, "EditorPedal"));
    // On the delay knob the tremolo's entry is a floor percentage, not a delay time.
    rows.push_back (row ("pedalDelayKnob", layer,
                         { CHORUS_DELAY_MS, MOD_CENTRE_DELAY_MS, TREM_FLOOR_PC, VIB_CENTRE_DELAY_MS }, { "PEDAL_DELAY" },
                         { { "CHORUS_PEDAL_DELAY", "FX Pedal Delay" } }, "EditorPedal"));
    rows.push_back (row ("pedalDepthKnob", layer,
                         { CHORUS_MOD_DEPTH_PC, MOD_FX_DEPTH_PC, TREM_FX_DEPTH_PC, VIB_FX_DEPTH_PC }, { "PEDAL_DEPTH" },
                         { { "CHORUS_PEDAL_DEPTH", "FX Pedal Depth" } }, "EditorPedal"));
    rows.push_back (row ("fxPedalOpenButton", imageButton, {}, {}, { { "CHORUS_PEDAL", "FX Pedal" } }, "EditorPedal"));
    // The close button carries two help entries, so both help ids resolve to it.
    rows.push_back (row ("fxPedalCloseButton", imageButton, {}, {},
                         { { "CHORUS_PEDAL_CLOSE", "Close FX Pedal" }, { "PEDAL_CLOSE", "Pedal Close" } },
                         "EditorPedal"));
    // The wave button lists the same four families in a different order from the knobs.
    rows.push_back (row ("waveButton", selectorButton, { CHORUS_WAVE, VIB_WAVE, TREM_WAVE, MOD_WAVE }, {},
                         { { "PEDAL_WAVESHAPE", "Pedal Wave Shape" } }, "EditorPedal"));
    // The background and the wave picture have no parameters, overlays or help; their rows only
    // name them for the group.
    rows.push_back (row ("fxPedalBackground", imageComponent, {}, {}, {}, "EditorPedal"));
    rows.push_back (row ("waveImage", imageComponent, {}, {}, {}, "EditorPedal"));

    // The order of this array is the button order: entry k becomes the help for the button with
    // index k.
    constexpr std::array<Help, 4> effectSelectors { { { "PEDAL_FX_CHORUS", "Pedal Chorus Select" },
                                                      { "PEDAL_FX_MOD", "Pedal Mod Select" },
                                                      { "PEDAL_FX_TREMOLO", "Pedal Tremolo Select" },
                                                      { "PEDAL_FX_VIBRATO", "Pedal Vibrato Select" } } };

    // Each pass gives the array element for index k (the "name[k]" form) one selector row with
    // exactly one help entry.
    for (int k = 0; k < (int) effectSelectors.size(); ++k)
        rows.push_back (
            row (indexed ("pedalFxButtons", k), selectorButton, {}, {}, { effectSelectors[(size_t) k] }, "EditorPedal"));
}
} // namespace kesui::inventory
