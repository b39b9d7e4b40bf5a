/*
 * Pins the processor's whole parameter list against a table typed out here. For each named
 * parameter the table gives position, ID, name, class, range, step, skew, default and choice
 * texts, and generated checks cover the gain, pitch, pad and channel-group families. Positions are
 * written in VST3 numbering; when OMBREL_AAX_REVISION is set, positionHere and inThisRevision
 * shift and trim them, so one table serves both builds. One processor is made per suite and shared
 * by the fixture tests, and expectMatches compares a single row for every kind. Free tests cover
 * the ID and name helpers and the decay parameter's text conversions in both directions.
 */
#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace ombrel
{
// The expected layout is typed out here on purpose, independently of the tables the code builds
// the layout from, so that a slip in either shows up as a difference. The table is the VST3
// build's; the AAX revision's layout is the same with three differences and no others: the
// four-effect pedal's 13 controls are absent (every later parameter moves up), the three effect
// mixes carry depth names, and the channel and tap pitches are whole numbers.

namespace
{
// Each kind maps to one parameter class: real to AudioParameterFloat, choice to
// AudioParameterChoice, toggle to AudioParameterBool and whole to AudioParameterInt.
enum class Kind { real, choice, toggle, whole };

struct Expected
{
    // The 1-based position in the VST3 layout; positionHere turns it into this build's position.
    int position;
    std::string id;
    std::string name;
    Kind kind;
    // In real units. Only real and whole rows use the range, and only real rows have their step
    // and skew checked.
    double minimum = 0, maximum = 0, step = 0, skew = 1;
    double defaultValue = 0; // choice: index; toggle: 0 or 1
    // Only choice rows fill the texts, and these must match the parameter's list entry for entry.
    std::vector<std::string> choices {};
};

using Texts = std::vector<std::string>;

Expected real (int pos, const char* id, const char* name, double lo, double hi, double step, double skew, double def)
{
    return { pos, id, name, Kind::real, lo, hi, step, skew, def };
}

Expected choice (int pos, const char* id, const char* name, Texts texts, int def)
{
    // A choice row keeps its default index in defaultValue; the range fields stay unused.
    return { pos, id, name, Kind::choice, 0, 0, 0, 1, (double) def, std::move (texts) };
}

Expected toggle (int pos, const char* id, const char* name, bool def)
{
    return { pos, id, name, Kind::toggle, 0, 1, 0, 1, def ? 1.0 : 0.0 };
}

Expected whole (int pos, const char* id, const char* name, int lo, int hi, int def)
{
    // Whole rows get step 1, but expectMatches never checks a whole row's step.
    return { pos, id, name, Kind::whole, (double) lo, (double) hi, 1, 1, (double) def };
}

// The indexes are what NOTE_DIVISION stores: 8 is 1/8D, its default, and 10 is 1/4.
const Texts noteDivisions { "1/32T", "1/32", "1/32D", "1/16T", "1/16", "1/16D", "1/8T", "1/8", "1/8D",
                            "1/4T", "1/4", "1/4D", "1/2T", "1/2", "1/2D", "1 bar", "2 bars" };
// The same list with Off in front, so every division sits one index later: 1/8D is index 9 here.
const Texts preDelayDivisions { "Off", "1/32T", "1/32", "1/32D", "1/16T", "1/16", "1/16D", "1/8T", "1/8", "1/8D",
                                "1/4T", "1/4", "1/4D", "1/2T", "1/2", "1/2D", "1 bar", "2 bars" };
// Ordered by length from shortest to longest, so triplet and dotted values fall between straight
// ones, for example 1/32T before 1/64D.
const Texts modulationDivisions { "1/64T", "1/64", "1/32T", "1/64D", "1/32", "1/16T", "1/32D", "1/16", "1/8T", "1/16D",
                                  "1/8", "1/4T", "1/8D", "1/4", "1/2T", "1/4D", "1/2", "1 BarT", "1/2D", "1 Bar" };
// Sixteen texts with no 01, so an index is not the number it shows: index 4 is 05.
const Texts gateCounts { "00", "02", "03", "04", "05", "06", "07", "08",
                         "09", "10", "11", "12", "13", "14", "15", "16" };
// Index 2 is Normal, the state the two starting pads hold.
const Texts padStates { "Off", "Reversed", "Normal" };

constexpr bool aaxRevision = OMBREL_AAX_REVISION != 0;

// The 13 controls the AAX revision lacks, by ID, for inThisRevision to drop.
const std::set<std::string> pedalControls { "MOD_FX_DEPTH_PC", "MOD_SPREAD_PC", "MOD_CENTRE_DELAY_MS", "MOD_WAVE",
                                            "CHORUS_WAVE", "TREM_FX_DEPTH_PC", "TREM_SPREAD_PC", "TREM_FLOOR_PC",
                                            "TREM_WAVE", "VIB_FX_DEPTH_PC", "VIB_SPREAD_PC", "VIB_CENTRE_DELAY_MS",
                                            "VIB_WAVE" };
// Their VST3 positions, one for each ID above; positionHere counts how many of them lie below a
// given position.
const std::set<int> pedalPositions { 63, 64, 65, 66, 74, 76, 77, 78, 79, 84, 85, 86, 87 };

/** Where the parameter at a VST3 position sits in this build's layout. */
int positionHere (int vst3Position)
{
    if (! aaxRevision)
        return vst3Position;

    // lower_bound finds the first pedal position not below the one asked for, so the distance is
    // the number of pedal controls before it. VST3 position 80 has nine below it and becomes 71,
    // and 591 becomes 578, the AAX total.
    return vst3Position - (int) std::distance (pedalPositions.begin(), pedalPositions.lower_bound (vst3Position));
}

/** The VST3 table, in the AAX revision without the pedal's controls and with depth names. */
std::vector<Expected> inThisRevision (std::vector<Expected> table)
{
    if (! aaxRevision)
        return table;

    const std::pair<const char*, const char*> depthNames[] {
        { "MOD_DEPTH_PC", "Mod Depth (%)" }, { "TREM_DEPTH_PC", "Trem Depth (%)" }, { "VIB_DEPTH_PC", "Vibrato Depth (%)" }
    };

    // The remaining rows keep their VST3 positions; positionHere maps each one when it is checked.
    std::erase_if (table, [] (const Expected& e) { return pedalControls.count (e.id) > 0; });
    for (auto& e : table)
        for (const auto& [id, name] : depthNames)
            if (e.id == id)
                e.name = name;

    return table;
}

const std::vector<Expected>& namedParameters()
{
    // Built once on first use. In VST3 numbering it holds 111 rows: positions 1 to 97, 562 to 573,
    // 590 and 591. After the AAX trim it holds 98. The gaps are the families checked by their own
    // tests.
    static const std::vector<Expected> table = inThisRevision ({
    real (1, "DELAY_MS", "Delay (ms)", 1, 4000, 0.01, 0.3, 500),
    real (2, "PREDELAY_MS", "Pre-Delay (ms)", 0, 4000, 0.01, 0.3, 0),
    choice (3, "TIME_MODE", "Time Mode", { "Milliseconds", "Musical" }, 1),
    toggle (4, "SYNC_TO_HOST", "Sync to Host", true),
    real (5, "BPM_MANUAL", "Manual BPM", 24, 240, 0.01, 0.6, 120),
    toggle (6, "WARP_SAFE", "Warp-Safe Time", true),
    real (7, "IN_GAIN_DB", "Input Gain", -100, 12, 0.01, 0.5, 0),
    real (8, "OUT_GAIN_DB", "Output Gain", -100, 12, 0.01, 0.5, 0),
    choice (9, "METER_SRC", "Meter Source", { "Output", "Quorvex GR", "Salvine GR", "Input" }, 0),
    toggle (10, "DYN_POWER", "Dynamics Power", true),
    real (11, "QUORVEX_THRESH_DB", "Quorvex Threshold", -40, 6, 0.01, 1, 0),
    real (12, "QUORVEX_MAKEUP_DB", "Quorvex Makeup", -6, 24, 0.01, 1, 0),
    real (13, "QUORVEX_ATTACK_MS", "Quorvex Attack", 0.1, 44, 0.0001, 0.4, 6),
    real (14, "QUORVEX_RELEASE_MS", "Quorvex Release", 5, 1200, 0.01, 0.4, 313),
    toggle (15, "QUORVEX_AUTO_REL", "Quorvex Auto-Release", true),
    choice (16, "QUORVEX_RATIO", "Quorvex Ratio", { "1.5:1", "3:1", "4:1", "10:1" }, 2),
    choice (17, "QUORVEX_LINK_MODE", "Quorvex Link", { "Group-Link", "Link All", "Multi-Mono" }, 1),
    choice (18, "QUORVEX_SC_MODE", "Quorvex Sidechain", { "External", "Off", "Internal (HPF)" }, 1),
    toggle (19, "SALVINE_ENABLE", "Salvine Limiter", false),
    toggle (20, "GATE_BYPASS", "Gate Bypass", false),
    real (21, "GATE_RANGE", "Gate Range", 0, 80, 0.01, 1, 80),
    real (22, "GATE_THRESHOLD", "Gate Threshold", -50, 25, 0.01, 1, -40),
    real (23, "GATE_RELEASE", "Gate Release", 1, 5000, 0.01, 0.35, 100),
    toggle (24, "EXPANDER", "Gate Expander", false),
    toggle (25, "GATE_FASTATTK", "Gate Fast Attack", true),
    toggle (26, "EQ_BYPASS", "EQ Bypass", false),
    real (27, "EQ_B1_FREQ", "EQ Band 1 Frequency", 25, 500, 0.01, 0.45, 100),
    real (28, "EQ_B1_GAIN", "EQ Band 1 Gain", -20, 20, 0.01, 1, 0),
    real (29, "EQ_B1_Q", "EQ Band 1 Q", 0.1, 20, 0.01, 0.5, 1),
    toggle (30, "EQ_B1_SHELF", "EQ Band 1 Bell", false),
    real (31, "EQ_B2_FREQ", "EQ Band 2 Frequency", 80, 2500, 0.01, 0.45, 500),
    real (32, "EQ_B2_GAIN", "EQ Band 2 Gain", -20, 20, 0.01, 1, 0),
    real (33, "EQ_B2_Q", "EQ Band 2 Q", 0.1, 20, 0.01, 0.5, 1),
    real (34, "EQ_B3_FREQ", "EQ Band 3 Frequency", 450, 9000, 0.01, 0.45, 2000),
    real (35, "EQ_B3_GAIN", "EQ Band 3 Gain", -20, 20, 0.01, 1, 0),
    real (36, "EQ_B3_Q", "EQ Band 3 Q", 0.1, 20, 0.01, 0.5, 1),
    real (37, "EQ_B4_FREQ", "EQ Band 4 Frequency", 1000, 30000, 0.01, 0.45, 12000),
    real (38, "EQ_B4_GAIN", "EQ Band 4 Gain", -20, 20, 0.01, 1, 0),
    real (39, "EQ_B4_Q", "EQ Band 4 Q", 0.1, 20, 0.01, 0.5, 1),
    toggle (40, "EQ_B4_SHELF", "EQ Band 4 Bell", false),
    toggle (41, "DEESS_BYPASS", "De-Esser Bypass", false),
    real (42, "DEESS_FREQ", "De-Esser Frequency", 20, 20000, 0.01, 0.45, 10000),
    real (43, "DEESS_AMOUNT", "De-Esser Amount", -50, 0, 0.01, 1, -20),
    real (44, "DEESS_Q", "De-Esser Q", 0.1, 20, 0.01, 0.5, 2),
    toggle (45, "DEESS_SHELF", "De-Esser High Shelf", true),
    choice (46, "NOTE_DIVISION", "Note Division", noteDivisions, 8),
    choice (47, "PREDELAY_DIV", "Pre-Delay Division", preDelayDivisions, 0),
    toggle (48, "PREDELAY_ALT_CLOCK", "Pre-Delay ALT Clock", false),
    real (49, "FEEDBACK", "Feedback", 0, 0.98, 0.0001, 0.8, 0),
    choice (50, "fb_gate_mode", "Feedback Gate", { "Custom / LED Cloud", "Left/Right", "Front/Back", "Down/Up" }, 0),
    real (51, "QVLD_GLIDE", "QVLD Glide (%)", 0, 100, 0.01, 1, 0),
    real (52, "MIX", "Mix (%)", 0, 100, 0.01, 1, 100),
    toggle (53, "WETKILL", "Wet Kill", false),
    toggle (54, "DRYKILL", "Dry Kill", false),
    toggle (55, "bypass_main", "Bypass", false),
    toggle (56, "DELAY_BP", "Delay Bypass", false),
    real (57, "HPF_HZ", "HPF (Hz)", 0, 10000, 0.01, 0.4, 0),
    real (58, "LPF_HZ", "LPF (Hz)", 50, 24000, 0.01, 0.4, 24000),
    choice (59, "HPF_SLOPE", "HPF Slope", { "6 dB/oct", "12 dB/oct", "24 dB/oct", "48 dB/oct", "96 dB/oct" }, 1),
    choice (60, "LPF_SLOPE", "LPF Slope", { "6 dB/oct", "12 dB/oct", "24 dB/oct", "48 dB/oct", "96 dB/oct" }, 1),
    real (61, "MOD_DEPTH_PC", "Mod Mix (%)", 0, 100, 0.01, 1, 0),
    real (62, "MOD_RATE_HZ", "Mod Rate (Hz)", 0, 1, 0, 1, 0.36),
    real (63, "MOD_FX_DEPTH_PC", "Mod Depth (%)", 0, 100, 0.01, 1, 100),
    real (64, "MOD_SPREAD_PC", "Mod Spread (%)", 0, 100, 0.01, 1, 0),
    real (65, "MOD_CENTRE_DELAY_MS", "Mod Centre Delay (ms)", 0, 30, 0.01, 1, 0),
    choice (66, "MOD_WAVE", "Mod Wave", { "Sine", "Triangle" }, 0),
    toggle (67, "FXSEL1", "Mod / Chorus Select", false),
    toggle (68, "FXSEL2", "Trem / Vibrato Select", false),
    real (69, "CHORUS_DEPTH_PC", "Chorus Mix (%)", 0, 100, 0.01, 1, 0),
    real (70, "CHORUS_RATE_HZ", "Chorus Rate (Hz)", 0, 1, 0, 1, 0.5),
    real (71, "CHORUS_MOD_DEPTH_PC", "Chorus Modulation Depth (%)", 0, 100, 0.01, 1, 100),
    real (72, "CHORUS_SPREAD_PC", "Chorus Spread (%)", 0, 100, 0.01, 1, 100),
    real (73, "CHORUS_DELAY_MS", "Chorus Delay (ms)", 5, 30, 0.01, 1, 15),
    choice (74, "CHORUS_WAVE", "Chorus Wave", { "Sine", "Triangle" }, 0),
    real (75, "TREM_DEPTH_PC", "Trem Mix (%)", 0, 100, 0.01, 1, 0),
    real (76, "TREM_FX_DEPTH_PC", "Trem Depth (%)", 0, 100, 0.01, 1, 100),
    real (77, "TREM_SPREAD_PC", "Trem Spread (%)", 0, 100, 0.01, 1, 0),
    real (78, "TREM_FLOOR_PC", "Trem Floor (%)", 0, 100, 0.01, 1, 0),
    choice (79, "TREM_WAVE", "Trem Wave", { "Sine", "Triangle" }, 0),
    real (80, "TREM_RATE_HZ", "Trem Rate (Hz)", 0, 1, 0, 1, 0.925062239),
    choice (81, "TREM_DIV", "Trem Division", modulationDivisions, 7),
    toggle (82, "TREM_ALT_CLOCK", "Trem ALT Clock", false),
    real (83, "VIB_DEPTH_PC", "Vibrato Mix (%)", 0, 100, 0.01, 1, 0),
    real (84, "VIB_FX_DEPTH_PC", "Vibrato Depth (%)", 0, 100, 0.01, 1, 100),
    real (85, "VIB_SPREAD_PC", "Vibrato Spread (%)", 0, 100, 0.01, 1, 0),
    real (86, "VIB_CENTRE_DELAY_MS", "Vibrato Centre Delay (ms)", 0, 30, 0.01, 1, 0),
    choice (87, "VIB_WAVE", "Vibrato Wave", { "Sine", "Triangle" }, 0),
    real (88, "VIB_RATE_HZ", "Vibrato Rate (Hz)", 0, 1, 0, 1, 0.925062239),
    choice (89, "VIB_DIV", "Vibrato Division", modulationDivisions, 4),
    toggle (90, "VIB_ALT_CLOCK", "Vibrato ALT Clock", false),
    toggle (91, "PITCH_CONST_TIME", "Const-Time Pitch", true),
    choice (92, "PITCH_QUALITY", "Pitch Quality", { "LoQ", "MidQ", "HiQ" }, 1),
    whole (93, "NUM_TAPS", "Num Taps", 1, 24, 2),
    real (94, "CROSSFEED", "Crossfeed (%)", 0, 100, 0.01, 1, 100),
    real (95, "DECAY_END_DB", "Decay", -80, 0, 0.01, 1, -24),
    whole (96, "REPEATER", "Repeater", 1, 16, 2),
    toggle (97, "REVERSE", "Reverse", false),
    choice (562, "ANA_PROFILE", "Analog Profile", { "Off", "Mastering Tape", "Tape to Console", "Tube Gear", "FET Gear", "Velmora Tape-Delay" }, 0),
    toggle (563, "ANA_DEV_MODE", "Analog Dev Mode", false),
    real (564, "ANA_DRIVE_DB", "Analog Drive", -12, 24, 0.1, 1, 0),
    real (565, "ANA_BIAS", "Analog Bias", -1, 1, 0.01, 1, 0),
    real (566, "ANA_KNEE", "Analog Knee", 0, 1, 0.01, 1, 0),
    real (567, "ANA_BUMP_DB", "Head Bump (dB)", 0, 6, 0.1, 1, 2),
    real (568, "ANA_XFMR_DB", "Transformer Reson (dB)", 0, 3, 0.1, 1, 0),
    real (569, "ANA_BUMP_HZ", "Head Bump (Hz)", 40, 150, 1, 1, 80),
    real (570, "ANA_LPF_HZ", "Analog LPF (Hz)", 4000, 20000, 1, 1, 12000),
    real (571, "ANA_NOISE_DB", "Hiss Level (dBFS)", -90, -50, 0.1, 1, -80),
    real (572, "ANA_FB_DRIVE", "FB Drive (dB)", 0, 12, 0.1, 1, 0),
    choice (573, "QVLD_GATE_COUNT", "QVLD Gate Count", gateCounts, 0),
    toggle (590, "CHSTRIP_BYPASS", "Channel Strip Bypass", true),
    toggle (591, "QVLD_RETRACE_CYCLE", "QVLD Retrace Cycle", false),

    });
    return table;
}

// One indexed family of gain or pitch parameters: count members starting at firstPosition, with
// IDs numbered from 0 and names from 1.
struct Family
{
    std::string idPrefix;
    std::string namePrefix;
    int count;
    int firstPosition;
    double minimum, maximum;
    // The ID helper under test; it must rebuild each member's ID from its index.
    juce::String (*idOf) (int);
    // Pitch families are whole numbers in the AAX revision and reals otherwise.
    bool pitch;
};

// The four families fill positions 98 to 177 back to back: 16 channel gains, 24 tap gains, 16
// channel pitches and 24 tap pitches.
const Family gainAndPitchFamilies[] {
    { "CH_GAIN_DB_", "Ch Gain (dB) ", 16, 98, -100, 12, ombrel::ids::channelGain, false },
    { "TAP_GAIN_DB_", "Tap Gain (dB) ", 24, 114, -100, 12, ombrel::ids::tapGain, false },
    { "CH_PITCH_SEMI_", "Ch Pitch (semitones) ", 16, 138, -24, 24, ombrel::ids::channelPitch, true },
    { "TAP_PITCH_SEMI_", "Tap Pitch (semitones) ", 24, 154, -24, 24, ombrel::ids::tapPitch, true },
};

// Zero-pads to two digits, as the channel-group IDs and names do: 1 gives 01 and 10 stays 10.
std::string twoDigits (int n)
{
    char text[16];
    std::snprintf (text, sizeof (text), "%02d", n);
    return text;
}

// Converts the choice texts to std::string so a whole list compares in one EXPECT_EQ against the
// table.
Texts textsOf (const juce::StringArray& array)
{
    Texts result;
    for (const auto& s : array)
        result.push_back (s.toStdString());
    return result;
}

class ParameterLayoutTest : public ::testing::Test
{
protected:
    // One processor for the whole suite. Any test that moves a parameter must put it back, because
    // expectMatches compares current values with defaults.
    static void SetUpTestSuite() { processor = std::make_unique<KestrovaDelayAudioProcessor>(); }
    static void TearDownTestSuite() { processor.reset(); }

    static juce::RangedAudioParameter* at (int position)
    {
        // Positions count from 1 while the list counts from 0. The cast gives null for a parameter
        // that is not ranged, and expectMatches asserts against that.
        return dynamic_cast<juce::RangedAudioParameter*> (processor->getParameters()[position - 1]);
    }

    static juce::RangedAudioParameter* byId (const juce::String& id)
    {
        return processor->parameterTree.getParameter (id);
    }

    // Checks what every row shares; the kind-specific checks follow in the caller.
    static void expectMatches (const Expected& e)
    {
        // Traced with this build's position, so a failure names the slot that was actually read.
        SCOPED_TRACE ("position " + std::to_string (positionHere (e.position)) + " " + e.id);
        auto* p = at (positionHere (e.position));
        // An ASSERT here ends only this helper, so the caller goes on to the next row.
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID().toStdString(), e.id);
        EXPECT_EQ (p->getName (1024).toStdString(), e.name);

        switch (e.kind)
        {
            case Kind::real:
            {
                auto* f = dynamic_cast<juce::AudioParameterFloat*> (p);
                ASSERT_NE (f, nullptr) << "not a float parameter";
                const auto& range = f->getNormalisableRange();
                EXPECT_FLOAT_EQ (range.start, (float) e.minimum);
                EXPECT_FLOAT_EQ (range.end, (float) e.maximum);
                EXPECT_FLOAT_EQ (range.interval, (float) e.step);
                EXPECT_FLOAT_EQ (range.skew, (float) e.skew);
                EXPECT_FALSE (range.symmetricSkew);
                // The shared processor must still hold each parameter's default at this point.
                EXPECT_FLOAT_EQ (f->get(), (float) e.defaultValue);
                // The normalised default must map back to the real default within a
                // hundred-thousandth of the span; for DELAY_MS, 1 to 4000, that is about 0.04 ms.
                EXPECT_NEAR (range.convertFrom0to1 (p->getDefaultValue()), e.defaultValue,
                             1.0e-5 * (e.maximum - e.minimum));
                break;
            }
            case Kind::choice:
            {
                auto* c = dynamic_cast<juce::AudioParameterChoice*> (p);
                ASSERT_NE (c, nullptr) << "not a choice parameter";
                EXPECT_EQ (textsOf (c->choices), e.choices);
                EXPECT_EQ (c->getIndex(), (int) e.defaultValue);
                // The normalised default times the last index gives the default index. For
                // example, NOTE_DIVISION has 17 choices and default 8: 0.5 × 16 = 8.
                EXPECT_EQ (juce::roundToInt (p->getDefaultValue() * (float) (c->choices.size() - 1)), (int) e.defaultValue);
                break;
            }
            case Kind::toggle:
            {
                auto* b = dynamic_cast<juce::AudioParameterBool*> (p);
                ASSERT_NE (b, nullptr) << "not a boolean parameter";
                EXPECT_EQ (b->get(), e.defaultValue > 0.5);
                // A toggle's normalised default is exactly 0 or 1.
                EXPECT_FLOAT_EQ (p->getDefaultValue(), (float) e.defaultValue);
                break;
            }
            case Kind::whole:
            {
                auto* i = dynamic_cast<juce::AudioParameterInt*> (p);
                ASSERT_NE (i, nullptr) << "not an integer parameter";
                EXPECT_EQ (i->getRange().getStart(), (int) e.minimum);
                EXPECT_EQ (i->getRange().getEnd(), (int) e.maximum);
                EXPECT_EQ (i->get(), (int) e.defaultValue);
                // The normalised default must round back onto the whole default, for example 2 for
                // NUM_TAPS in 1 to 24.
                EXPECT_EQ (juce::roundToInt (i->getNormalisableRange().convertFrom0to1 (p->getDefaultValue())),
                           (int) e.defaultValue);
                break;
            }
        }
    }

    static inline std::unique_ptr<KestrovaDelayAudioProcessor> processor;
};
}

TEST_F (ParameterLayoutTest, HoldsEveryParameterOfEachKindOnce)
{
    const auto& parameters = processor->getParameters();
    // 591 in VST3; the AAX revision lacks the 13 pedal controls, which gives 578.
    ASSERT_EQ (parameters.size(), aaxRevision ? 578 : 591);

    int floats = 0, choices = 0, toggles = 0, wholes = 0;
    std::set<std::string> ids, names;

    for (auto* p : parameters)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        ASSERT_NE (ranged, nullptr);
        // None of the four classes derives from another, so each parameter adds to at most one
        // counter.
        floats += dynamic_cast<juce::AudioParameterFloat*> (p) != nullptr;
        choices += dynamic_cast<juce::AudioParameterChoice*> (p) != nullptr;
        toggles += dynamic_cast<juce::AudioParameterBool*> (p) != nullptr;
        wholes += dynamic_cast<juce::AudioParameterInt*> (p) != nullptr;

        // IDs and names must both be unique across the list; a repeat makes insert report false.
        EXPECT_TRUE (ids.insert (ranged->getParameterID().toStdString()).second) << "duplicate ID " << ranged->getParameterID();
        EXPECT_TRUE (names.insert (ranged->getName (1024).toStdString()).second) << "duplicate name " << ranged->getName (1024);

        // Units live in the names; nothing sets attributes besides the decay text functions.
        EXPECT_TRUE (ranged->getLabel().isEmpty()) << ranged->getParameterID();
        EXPECT_TRUE (ranged->isAutomatable());
        EXPECT_FALSE (ranged->isMetaParameter());
        EXPECT_FALSE (ranged->isOrientationInverted());
        EXPECT_EQ (ranged->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_EQ (ranged->getVersionHint(), 0);
    }

    // The AAX counts differ by the pedal's 9 floats and 4 wave choices, and by 40 pitch parameters
    // moving from float to whole. So floats are 143 − 9 − 40 = 94, choices 403 − 4 = 399 and
    // wholes 18 + 40 = 58; both builds sum to their totals.
    EXPECT_EQ (floats, aaxRevision ? 94 : 143);
    EXPECT_EQ (choices, aaxRevision ? 399 : 403);
    EXPECT_EQ (toggles, 27);
    EXPECT_EQ (wholes, aaxRevision ? 58 : 18);
}

TEST_F (ParameterLayoutTest, NamedParametersMatchTheirTable)
{
    // 111 rows in VST3, 13 fewer after the trim.
    ASSERT_EQ (namedParameters().size(), aaxRevision ? 98u : 111u);

    for (const auto& expected : namedParameters())
        expectMatches (expected);
}

TEST_F (ParameterLayoutTest, LandmarkPositions)
{
    // The edges of each family, plus the first pads of the first two channels, which show the tap
    // index moving fastest.
    const struct { int position; const char* id; const char* name; } landmarks[] {
        { 1, "DELAY_MS", "Delay (ms)" },
        { 97, "REVERSE", "Reverse" },
        { 98, "CH_GAIN_DB_0", "Ch Gain (dB) 1" },
        { 137, "TAP_GAIN_DB_23", "Tap Gain (dB) 24" },
        { 177, "TAP_PITCH_SEMI_23", "Tap Pitch (semitones) 24" },
        { 178, "PAD_ON_T0_C0", "Pad T1 Ch1" },
        { 179, "PAD_ON_T1_C0", "Pad T2 Ch1" },
        { 202, "PAD_ON_T0_C1", "Pad T1 Ch2" },
        { 203, "PAD_ON_T1_C1", "Pad T2 Ch2" },
        { 561, "PAD_ON_T23_C15", "Pad T24 Ch16" },
        { 562, "ANA_PROFILE", "Analog Profile" },
        { 573, "QVLD_GATE_COUNT", "QVLD Gate Count" },
        { 574, "QVLD_CH_GROUP_01", "QVLD Ch 01 Group" },
        { 583, "QVLD_CH_GROUP_10", "QVLD Ch 10 Group" },
        { 589, "QVLD_CH_GROUP_16", "QVLD Ch 16 Group" },
        { 590, "CHSTRIP_BYPASS", "Channel Strip Bypass" },
        { 591, "QVLD_RETRACE_CYCLE", "QVLD Retrace Cycle" },
    };

    for (const auto& l : landmarks)
    {
        SCOPED_TRACE (l.position);
        // Positions go through positionHere, so the same VST3 numbers also check the AAX layout.
        EXPECT_EQ (at (positionHere (l.position))->getParameterID(), l.id);
        EXPECT_EQ (at (positionHere (l.position))->getName (1024), l.name);
    }
}

TEST_F (ParameterLayoutTest, GainAndPitchFamilies)
{
    for (const auto& family : gainAndPitchFamilies)
    {
        for (int i = 0; i < family.count; ++i)
        {
            // IDs count from 0 and names from 1, so index 0 is CH_GAIN_DB_0, named Ch Gain (dB) 1.
            const auto id = family.idPrefix + std::to_string (i);
            const auto name = family.namePrefix + std::to_string (i + 1);
            const auto position = family.firstPosition + i;
            // In the AAX revision pitches are whole semitones from -24 to 24. Otherwise every
            // member is a real with step 0.01, skew 1 and default 0.
            expectMatches (family.pitch && aaxRevision
                               ? whole (position, id.c_str(), name.c_str(), (int) family.minimum, (int) family.maximum, 0)
                               : real (position, id.c_str(), name.c_str(), family.minimum, family.maximum, 0.01, 1, 0));
            EXPECT_EQ (family.idOf (i).toStdString(), id);
        }
    }
}

TEST_F (ParameterLayoutTest, PadsAreChannelMajorAndOnlyTheFirstTwoDiagonalPadsStartNormal)
{
    int normalPads = 0;

    for (int channel = 0; channel < 16; ++channel)
    {
        for (int tap = 0; tap < 24; ++tap)
        {
            const auto id = "PAD_ON_T" + std::to_string (tap) + "_C" + std::to_string (channel);
            const auto name = "Pad T" + std::to_string (tap + 1) + " Ch" + std::to_string (channel + 1);
            // Only tap 0 on channel 0 and tap 1 on channel 1 start Normal; every other pad starts
            // Off.
            const bool normal = (tap == 0 && channel == 0) || (tap == 1 && channel == 1);
            // Channel-major: a channel's 24 taps are consecutive, so tap 1 of channel 1 sits at
            // 178 + 24 + 1 = 203.
            expectMatches (choice (178 + 24 * channel + tap, id.c_str(), name.c_str(), padStates, normal ? 2 : 0));
            EXPECT_EQ (ombrel::ids::pad (tap, channel).toStdString(), id);
            // Read again through the ID lookup, so the count of two confirms the defaults by a
            // second path.
            normalPads += dynamic_cast<juce::AudioParameterChoice*> (byId (id))->getIndex() == 2;
        }
    }

    EXPECT_EQ (normalPads, 2);
}

TEST_F (ParameterLayoutTest, ChannelGroupFamily)
{
    for (int channel = 0; channel < 16; ++channel)
    {
        const auto digits = twoDigits (channel + 1);
        const auto id = "QVLD_CH_GROUP_" + digits;
        // Positions 574 to 589. Each group runs 0 to 16 with default 0, and its name uses the same
        // two-digit number as its ID.
        expectMatches (whole (574 + channel, id.c_str(), ("QVLD Ch " + digits + " Group").c_str(), 0, 16, 0));
        EXPECT_EQ (ombrel::ids::channelGroup (channel).toStdString(), id);
    }
}

TEST (ParameterLayoutHelpers, ChannelGroupIdClampsTheIndex)
{
    // The index is held to 0..15 before the 1-based number is formed, even at the int limits.
    const struct { int index; const char* id; } cases[] {
        { std::numeric_limits<int>::min(), "QVLD_CH_GROUP_01" },
        { -5, "QVLD_CH_GROUP_01" },
        { -1, "QVLD_CH_GROUP_01" },
        { 0, "QVLD_CH_GROUP_01" },
        { 8, "QVLD_CH_GROUP_09" },
        { 9, "QVLD_CH_GROUP_10" },
        { 15, "QVLD_CH_GROUP_16" },
        { 16, "QVLD_CH_GROUP_16" },
        { 100, "QVLD_CH_GROUP_16" },
        { std::numeric_limits<int>::max(), "QVLD_CH_GROUP_16" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ombrel::ids::channelGroup (c.index), c.id) << "index " << c.index;
}

TEST (ParameterLayoutHelpers, IndexedNamesCountFromOne)
{
    // The name gets the index plus one after a space.
    EXPECT_EQ (ombrel::makeIndexedParameterName ("Ch Gain (dB)", 0), "Ch Gain (dB) 1");
    EXPECT_EQ (ombrel::makeIndexedParameterName ("Tap Pitch (semitones)", 23), "Tap Pitch (semitones) 24");
}

TEST_F (ParameterLayoutTest, ChoiceListsLookUpByText)
{
    auto* gateCount = dynamic_cast<juce::AudioParameterChoice*> (byId ("QVLD_GATE_COUNT"));
    ASSERT_NE (gateCount, nullptr);
    // With 16 choices the normalised step is 1/15, so the text 05 maps to 4/15 and rounds back to
    // index 4; 01 is not a choice at all.
    EXPECT_EQ (juce::roundToInt (byId ("QVLD_GATE_COUNT")->getValueForText ("05") * 15.0f), 4);
    EXPECT_EQ (gateCount->choices.indexOf ("01"), -1);

    auto* preDelay = dynamic_cast<juce::AudioParameterChoice*> (byId ("PREDELAY_DIV"));
    auto* note = dynamic_cast<juce::AudioParameterChoice*> (byId ("NOTE_DIVISION"));
    ASSERT_NE (preDelay, nullptr);
    ASSERT_NE (note, nullptr);
    EXPECT_EQ (preDelay->choices[0], "Off");
    // Off shifts the pre-delay list by one, so index 9 here is the same division as index 8 of the
    // note list, NOTE_DIVISION's default.
    EXPECT_EQ (preDelay->choices[9], "1/8D");
    EXPECT_EQ (note->choices.indexOf ("1/8D"), 8);
    EXPECT_EQ (note->getCurrentChoiceName(), "1/8D");
}

TEST_F (ParameterLayoutTest, HostValuesOutsideTheRangeReachTheEngineClamped)
{
    // One of each kind: a float, an int, a pad choice, a toggle and the decay float, which has its
    // own text functions.
    for (const char* id : { "DELAY_MS", "NUM_TAPS", "PAD_ON_T5_C3", "REVERSE", "DECAY_END_DB" })
    {
        SCOPED_TRACE (id);
        auto* p = byId (id);
        ASSERT_NE (p, nullptr);
        const auto& range = p->getNormalisableRange();
        const auto* raw = processor->parameterTree.getRawParameterValue (id);

        // Normalised values outside 0..1 must reach the raw value as the range's end and start,
        // not beyond them.
        p->setValueNotifyingHost (1.5f);
        EXPECT_FLOAT_EQ (raw->load(), range.end);
        p->setValueNotifyingHost (-0.5f);
        EXPECT_FLOAT_EQ (raw->load(), range.start);
        // Put back for the other tests sharing this processor.
        p->setValueNotifyingHost (p->getDefaultValue());
    }
}

TEST (DecayText, ValueToText)
{
    // Values at or below -79.995 read -inf. The next float above it shows -80.0 dB, because one
    // decimal rounds it. Other values get one decimal and dB.
    const struct { float value; const char* text; } cases[] {
        { -100.0f, "-inf" },
        { -80.0f, "-inf" },
        { -79.995f, "-inf" },
        { std::nextafter (-79.995f, 0.0f), "-80.0 dB" },
        { -79.99f, "-80.0 dB" },
        { -24.0f, "-24.0 dB" },
        { -12.34f, "-12.3 dB" },
        { 0.0f, "0.0 dB" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ombrel::decayValueToText (c.value, 1024), c.text) << "value " << c.value;

    // The length limit a host passes never cuts the text.
    EXPECT_EQ (ombrel::decayValueToText (-24.0f, 3), "-24.0 dB");
}

TEST (DecayText, TextToValue)
{
    // Parsing ignores case, surrounding spaces and an optional dB suffix, and reads inf words,
    // signed or not, as the floor. It clamps to -80..0: 5 gives 0, while -120 and the overflowing
    // -1e999 give -80. Empty or unreadable text gives 0.
    const struct { const char* text; float value; } cases[] {
        { "-inf", -80.0f },
        { "INF", -80.0f },
        { " -Inf dB", -80.0f },
        { "infinite", -80.0f },
        { "-12 dB", -12.0f },
        { "-12db", -12.0f },
        { "  -12 DB  ", -12.0f },
        { "-12.5dB", -12.5f },
        { "-6.5", -6.5f },
        { "5", 0.0f },
        { "-120 dB", -80.0f },
        { "", 0.0f },
        { "   ", 0.0f },
        { "abc", 0.0f },
        { "dB", 0.0f },
        { "-1e999", -80.0f },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (ombrel::decayTextToValue (c.text), c.value) << "text '" << c.text << "'";

    // A NaN is left for the parameter's range, which reads it as the default.
    EXPECT_TRUE (std::isnan (ombrel::decayTextToValue ("nan")));
    EXPECT_TRUE (std::isnan (ombrel::decayTextToValue ("-NaN dB")));
}

TEST_F (ParameterLayoutTest, DecayParameterUsesItsTextConversions)
{
    auto* decay = byId ("DECAY_END_DB");
    ASSERT_NE (decay, nullptr);
    const auto& range = decay->getNormalisableRange();

    // The range's bottom, -80, normalises to 0 and shows as -inf; parsing -inf returns that same
    // 0.
    EXPECT_EQ (decay->getText (range.convertTo0to1 (-80.0f), 1024), "-inf");
    EXPECT_EQ (decay->getText (decay->getDefaultValue(), 1024), "-24.0 dB");
    EXPECT_FLOAT_EQ (decay->getValueForText ("-12 dB"), range.convertTo0to1 (-12.0f));
    EXPECT_FLOAT_EQ (decay->getValueForText ("-inf"), 0.0f);

    // Every other float keeps the framework's own text.
    auto* delay = byId ("DELAY_MS");
    // DELAY_MS shows its default with two decimals, not in the decay's dB format.
    EXPECT_EQ (delay->getText (delay->getDefaultValue(), 1024), "500.00");
}
} // namespace ombrel
