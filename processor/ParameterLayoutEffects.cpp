#include "processor/ParameterLayout.h"

namespace ombrel
{
namespace
{
    using namespace choices;

    // Filters and modulation effects: host positions 57 to 90.
    constexpr ParameterSpec effectsParameters[] = {
        floatParam ("HPF_HZ", "HPF (Hz)", 0.0f, 10000.0f, 0.01f, 0.4f, 0.0f),
        floatParam ("LPF_HZ", "LPF (Hz)", 50.0f, 24000.0f, 0.01f, 0.4f, 24000.0f),
        choiceParam ("HPF_SLOPE", "HPF Slope", filterSlopes, 1),
        choiceParam ("LPF_SLOPE", "LPF Slope", filterSlopes, 1),

        floatParam ("MOD_DEPTH_PC", "Mod Mix (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("MOD_RATE_HZ", "Mod Rate (Hz)", 0.0f, 1.0f, 0.0f, 1.0f, 0.36f),
        floatParam ("MOD_FX_DEPTH_PC", "Mod Depth (%)", 0.0f, 100.0f, 0.01f, 1.0f, 100.0f),
        floatParam ("MOD_SPREAD_PC", "Mod Spread (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("MOD_CENTRE_DELAY_MS", "Mod Centre Delay (ms)", 0.0f, 30.0f, 0.01f, 1.0f, 0.0f),
        choiceParam ("MOD_WAVE", "Mod Wave", sineTriangle, 0),
        boolParam ("FXSEL1", "Mod / Chorus Select", false),
        boolParam ("FXSEL2", "Trem / Vibrato Select", false),

        floatParam ("CHORUS_DEPTH_PC", "Chorus Mix (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("CHORUS_RATE_HZ", "Chorus Rate (Hz)", 0.0f, 1.0f, 0.0f, 1.0f, 0.5f),
        floatParam ("CHORUS_MOD_DEPTH_PC", "Chorus Modulation Depth (%)", 0.0f, 100.0f, 0.01f, 1.0f, 100.0f),
        floatParam ("CHORUS_SPREAD_PC", "Chorus Spread (%)", 0.0f, 100.0f, 0.01f, 1.0f, 100.0f),
        floatParam ("CHORUS_DELAY_MS", "Chorus Delay (ms)", 5.0f, 30.0f, 0.01f, 1.0f, 15.0f),
        choiceParam ("CHORUS_WAVE", "Chorus Wave", sineTriangle, 0),

        floatParam ("TREM_DEPTH_PC", "Trem Mix (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("TREM_FX_DEPTH_PC", "Trem Depth (%)", 0.0f, 100.0f, 0.01f, 1.0f, 100.0f),
        floatParam ("TREM_SPREAD_PC", "Trem Spread (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("TREM_FLOOR_PC", "Trem Floor (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        choiceParam ("TREM_WAVE", "Trem Wave", sineTriangle, 0),
        floatParam ("TREM_RATE_HZ", "Trem Rate (Hz)", 0.0f, 1.0f, 0.0f, 1.0f, 0.925062239f),
        choiceParam ("TREM_DIV", "Trem Division", modulationDivisions, 7),
        boolParam ("TREM_ALT_CLOCK", "Trem ALT Clock", false),

        floatParam ("VIB_DEPTH_PC", "Vibrato Mix (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("VIB_FX_DEPTH_PC", "Vibrato Depth (%)", 0.0f, 100.0f, 0.01f, 1.0f, 100.0f),
        floatParam ("VIB_SPREAD_PC", "Vibrato Spread (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("VIB_CENTRE_DELAY_MS", "Vibrato Centre Delay (ms)", 0.0f, 30.0f, 0.01f, 1.0f, 0.0f),
        choiceParam ("VIB_WAVE", "Vibrato Wave", sineTriangle, 0),
        floatParam ("VIB_RATE_HZ", "Vibrato Rate (Hz)", 0.0f, 1.0f, 0.0f, 1.0f, 0.925062239f),
        choiceParam ("VIB_DIV", "Vibrato Division", modulationDivisions, 4),
        boolParam ("VIB_ALT_CLOCK", "Vibrato ALT Clock", false),
    };
}

void addEffectsParameters (ParameterList& list)
{
    addParameters (list, effectsParameters);
}
}
