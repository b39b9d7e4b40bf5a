/*
 * Appends the chorus pedal's six controls to the editor's inventory. Each of the three knobs lists
 * one chorus parameter and one matching id with its title; the open and close buttons and the
 * background follow, and they list no parameter.
 */
#include "ui/editor/EditorInventoryRows.h"

#include "base/ParameterIds.h"

// The chorus pedal's controls: each knob edits one chorus parameter.

namespace kesui::inventory
{
void addPedalRows (std::vector<InventoryEntry>& rows)
{
    using namespace ombrel::ids;

    rows.push_back (row ("pedalSpreadKnob", layer, { CHORUS_SPREAD_PC }, { "CHORUS_PEDAL_SPREAD" },
                         { { "CHORUS_PEDAL_SPREAD", "Chorus Spread" } }, "EditorPedal"));
    rows.push_back (row ("pedalDelayKnob", layer, { CHORUS_DELAY_MS }, { "CHORUS_PEDAL_DELAY" },
                         { { "CHORUS_PEDAL_DELAY", "Chorus Delay" } }, "EditorPedal"));
    rows.push_back (row ("pedalDepthKnob", layer, { CHORUS_MOD_DEPTH_PC }, { "CHORUS_PEDAL_DEPTH" },
                         { { "CHORUS_PEDAL_DEPTH", "Chorus Depth" } }, "EditorPedal"));
    // The two buttons name no parameter, only an id with its title.
    rows.push_back (row ("fxPedalOpenButton", imageButton, {}, {}, { { "CHORUS_PEDAL", "Chorus Pedal" } },
                         "EditorPedal"));
    rows.push_back (row ("fxPedalCloseButton", imageButton, {}, {},
                         { { "CHORUS_PEDAL_CLOSE", "Close Chorus Pedal" } }, "EditorPedal"));
    // The background lists nothing beyond its name.
    rows.push_back (row ("fxPedalBackground", imageComponent, {}, {}, {}, "EditorPedal"));
}
} // namespace kesui::inventory
