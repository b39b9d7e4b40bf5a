#include "ui/toolkit/HelpHotspotRegistry.h"

// The chorus pedal's hotspots: its opener always, its knobs and close switch while it is open. It
// has no effect selectors and no wave shape.

namespace kesui
{
namespace
{
constexpr bool withPedal = true;

constexpr HelpHotspotRow rows[] = {
    { "CHORUS_PEDAL", "Chorus Pedal", 1497, 288, 35, 35, 0 },
    { "CHORUS_PEDAL_SPREAD", "Chorus Spread", 1375, 149, 66, 66, 0, withPedal },
    { "CHORUS_PEDAL_DELAY", "Chorus Delay", 1541, 149, 66, 66, 0, withPedal },
    { "CHORUS_PEDAL_DEPTH", "Chorus Depth", 1458, 194, 66, 66, 0, withPedal },
    { "CHORUS_PEDAL_CLOSE", "Close Chorus Pedal", 1463, 437, 53, 51, 0, withPedal },
};
} // namespace

PedalHelpRows pedalHelpRows()
{
    return { rows, {} };
}
} // namespace kesui
