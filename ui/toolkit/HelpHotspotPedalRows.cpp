#include "ui/toolkit/HelpHotspotRegistry.h"

// The FX pedal's hotspots: its opener always, its knobs, effect selectors, wave shape and close
// switch while it is open.

namespace kesui
{
namespace
{
constexpr bool withPedal = true;

constexpr HelpHotspotRow knobRows[] = {
    { "CHORUS_PEDAL", "FX Pedal", 1497, 288, 35, 35, 0 },
    { "CHORUS_PEDAL_SPREAD", "FX Pedal Spread", 916, 149, 66, 66, 0, withPedal },
    { "CHORUS_PEDAL_DELAY", "FX Pedal Delay", 1082, 149, 66, 66, 0, withPedal },
    { "CHORUS_PEDAL_DEPTH", "FX Pedal Depth", 999, 194, 66, 66, 0, withPedal },
};

constexpr HelpHotspotRow selectorRows[] = {
    { "PEDAL_FX_CHORUS", "Pedal Chorus Select", 913, 264, 35, 35, 0, withPedal },
    { "PEDAL_FX_MOD", "Pedal Mod Select", 948, 264, 35, 35, 0, withPedal },
    { "PEDAL_FX_TREMOLO", "Pedal Tremolo Select", 1092, 264, 35, 35, 0, withPedal },
    { "PEDAL_FX_VIBRATO", "Pedal Vibrato Select", 1127, 264, 35, 35, 0, withPedal },
    { "PEDAL_WAVESHAPE", "Pedal Wave Shape", 994, 133, 74, 52, 0, withPedal },
    { "PEDAL_CLOSE", "Pedal Close", 1004, 437, 53, 51, 0, withPedal },
};
} // namespace

PedalHelpRows pedalHelpRows()
{
    return { knobRows, selectorRows };
}
} // namespace kesui
