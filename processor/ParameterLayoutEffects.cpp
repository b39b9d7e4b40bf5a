/*
 * Describes the filter and modulation block of the parameter layout as one constant table, which
 * the layout builder appends after the core parameters. Rows inside the preprocessor guards exist
 * only outside the AAX revision: four mod rows, one chorus row, four tremolo rows and four vibrato
 * rows. These are the 13 controls by which that revision's parameter count is lower. The three mix
 * parameters take their display names from a compile-time selector. Row order is host order, so
 * inserting or moving a row shifts every later position.
 */
#include "processor/ParameterLayout.h"

#include "base/ParameterIds.h"

namespace ombrel
{
namespace
{
    using namespace choices;

    // The AAX revision has no separate effect depths: there the three mixes carry the depth names.
    constexpr const char* nameByRevision (const char* vst3Name, const char* aaxName)
    {
        // The choice is made at compile time. Only the display name differs: MOD_DEPTH_PC keeps
        // the same ID, and is named "Mod Mix (%)" outside the AAX revision and "Mod Depth (%)"
        // inside it.
        return OMBREL_AAX_REVISION ? aaxName : vst3Name;
    }

    // Filters and modulation effects: host positions 57 to 90 (57 to 77 in the AAX revision, which
    // has none of the pedal's own controls).
    constexpr ParameterSpec effectsParameters[] = {
        floatParam (ids::HPF_HZ, "HPF (Hz)", 0.0f, 10000.0f, 0.01f, 0.4f, 0.0f),
        floatParam (ids::LPF_HZ, "LPF (Hz)", 50.0f, 24000.0f, 0.01f, 0.4f, 24000.0f),
        choiceParam (ids::HPF_SLOPE, "HPF Slope", filterSlopes, 1),
        choiceParam (ids::LPF_SLOPE, "LPF Slope", filterSlopes, 1),

        floatParam (ids::MOD_DEPTH_PC, nameByRevision ("Mod Mix (%)", "Mod Depth (%)"), 0.0f, 100.0f, 0.01f, 1.0f,
                    0.0f),
        floatParam (ids::MOD_RATE_HZ, "Mod Rate (Hz)", 0.0f, 1.0f, 0.0f, 1.0f, 0.36f),
#if ! OMBREL_AAX_REVISION
        floatParam (ids::MOD_FX_DEPTH_PC, "Mod Depth (%)", 0.0f, 100.0f, 0.01f, 1.0f, 100.0f),
        floatParam (ids::MOD_SPREAD_PC, "Mod Spread (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        floatParam (ids::MOD_CENTRE_DELAY_MS, "Mod Centre Delay (ms)", 0.0f, 30.0f, 0.01f, 1.0f, 0.0f),
        choiceParam (ids::MOD_WAVE, "Mod Wave", sineTriangle, 0),
#endif
        boolParam (ids::FXSEL1, "Mod / Chorus Select", false),
        boolParam (ids::FXSEL2, "Trem / Vibrato Select", false),

        floatParam (ids::CHORUS_DEPTH_PC, "Chorus Mix (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        floatParam (ids::CHORUS_RATE_HZ, "Chorus Rate (Hz)", 0.0f, 1.0f, 0.0f, 1.0f, 0.5f),
        floatParam (ids::CHORUS_MOD_DEPTH_PC, "Chorus Modulation Depth (%)", 0.0f, 100.0f, 0.01f, 1.0f, 100.0f),
        floatParam (ids::CHORUS_SPREAD_PC, "Chorus Spread (%)", 0.0f, 100.0f, 0.01f, 1.0f, 100.0f),
        floatParam (ids::CHORUS_DELAY_MS, "Chorus Delay (ms)", 5.0f, 30.0f, 0.01f, 1.0f, 15.0f),
#if ! OMBREL_AAX_REVISION
        choiceParam (ids::CHORUS_WAVE, "Chorus Wave", sineTriangle, 0),
#endif

        floatParam (ids::TREM_DEPTH_PC, nameByRevision ("Trem Mix (%)", "Trem Depth (%)"), 0.0f, 100.0f, 0.01f,
                    1.0f, 0.0f),
#if ! OMBREL_AAX_REVISION
        floatParam (ids::TREM_FX_DEPTH_PC, "Trem Depth (%)", 0.0f, 100.0f, 0.01f, 1.0f, 100.0f),
        floatParam (ids::TREM_SPREAD_PC, "Trem Spread (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        floatParam (ids::TREM_FLOOR_PC, "Trem Floor (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        choiceParam (ids::TREM_WAVE, "Trem Wave", sineTriangle, 0),
#endif
        floatParam (ids::TREM_RATE_HZ, "Trem Rate (Hz)", 0.0f, 1.0f, 0.0f, 1.0f, 0.925062239f),
        choiceParam (ids::TREM_DIV, "Trem Division", modulationDivisions, 7),
        boolParam (ids::TREM_ALT_CLOCK, "Trem ALT Clock", false),

        floatParam (ids::VIB_DEPTH_PC, nameByRevision ("Vibrato Mix (%)", "Vibrato Depth (%)"), 0.0f, 100.0f,
                    0.01f, 1.0f, 0.0f),
#if ! OMBREL_AAX_REVISION
        floatParam (ids::VIB_FX_DEPTH_PC, "Vibrato Depth (%)", 0.0f, 100.0f, 0.01f, 1.0f, 100.0f),
        floatParam (ids::VIB_SPREAD_PC, "Vibrato Spread (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        floatParam (ids::VIB_CENTRE_DELAY_MS, "Vibrato Centre Delay (ms)", 0.0f, 30.0f, 0.01f, 1.0f, 0.0f),
        choiceParam (ids::VIB_WAVE, "Vibrato Wave", sineTriangle, 0),
#endif
        floatParam (ids::VIB_RATE_HZ, "Vibrato Rate (Hz)", 0.0f, 1.0f, 0.0f, 1.0f, 0.925062239f),
        choiceParam (ids::VIB_DIV, "Vibrato Division", modulationDivisions, 4),
        boolParam (ids::VIB_ALT_CLOCK, "Vibrato ALT Clock", false),
    };
}

// Appends 34 rows, or 21 in the AAX revision. The gap of 13 matches the difference between 591 and
// 578 in numParameters, which the layout's final count check relies on.
void addEffectsParameters (ParameterList& list)
{
    addParameters (list, effectsParameters);
}
}
