#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Every parameter ID, written once. Code names a parameter through these constants (or the family
    functions below for the numbered ones), never by a string of its own, so a typo is a compile
    error and a search finds every use. The constants carry the IDs' own spelling so that a host's
    automation lane, a preset file and the code read alike. */
namespace ombrel::ids
{
inline constexpr const char* DELAY_MS = "DELAY_MS";
inline constexpr const char* PREDELAY_MS = "PREDELAY_MS";
inline constexpr const char* TIME_MODE = "TIME_MODE";
inline constexpr const char* SYNC_TO_HOST = "SYNC_TO_HOST";
inline constexpr const char* BPM_MANUAL = "BPM_MANUAL";
inline constexpr const char* WARP_SAFE = "WARP_SAFE";
inline constexpr const char* IN_GAIN_DB = "IN_GAIN_DB";
inline constexpr const char* OUT_GAIN_DB = "OUT_GAIN_DB";
inline constexpr const char* METER_SRC = "METER_SRC";
inline constexpr const char* DYN_POWER = "DYN_POWER";
inline constexpr const char* QUORVEX_THRESH_DB = "QUORVEX_THRESH_DB";
inline constexpr const char* QUORVEX_MAKEUP_DB = "QUORVEX_MAKEUP_DB";
inline constexpr const char* QUORVEX_ATTACK_MS = "QUORVEX_ATTACK_MS";
inline constexpr const char* QUORVEX_RELEASE_MS = "QUORVEX_RELEASE_MS";
inline constexpr const char* QUORVEX_AUTO_REL = "QUORVEX_AUTO_REL";
inline constexpr const char* QUORVEX_RATIO = "QUORVEX_RATIO";
inline constexpr const char* QUORVEX_LINK_MODE = "QUORVEX_LINK_MODE";
inline constexpr const char* QUORVEX_SC_MODE = "QUORVEX_SC_MODE";
inline constexpr const char* SALVINE_ENABLE = "SALVINE_ENABLE";
inline constexpr const char* GATE_BYPASS = "GATE_BYPASS";
inline constexpr const char* GATE_RANGE = "GATE_RANGE";
inline constexpr const char* GATE_THRESHOLD = "GATE_THRESHOLD";
inline constexpr const char* GATE_RELEASE = "GATE_RELEASE";
inline constexpr const char* EXPANDER = "EXPANDER";
inline constexpr const char* GATE_FASTATTK = "GATE_FASTATTK";
inline constexpr const char* EQ_BYPASS = "EQ_BYPASS";
inline constexpr const char* EQ_B1_FREQ = "EQ_B1_FREQ";
inline constexpr const char* EQ_B1_GAIN = "EQ_B1_GAIN";
inline constexpr const char* EQ_B1_Q = "EQ_B1_Q";
inline constexpr const char* EQ_B1_SHELF = "EQ_B1_SHELF";
inline constexpr const char* EQ_B2_FREQ = "EQ_B2_FREQ";
inline constexpr const char* EQ_B2_GAIN = "EQ_B2_GAIN";
inline constexpr const char* EQ_B2_Q = "EQ_B2_Q";
inline constexpr const char* EQ_B3_FREQ = "EQ_B3_FREQ";
inline constexpr const char* EQ_B3_GAIN = "EQ_B3_GAIN";
inline constexpr const char* EQ_B3_Q = "EQ_B3_Q";
inline constexpr const char* EQ_B4_FREQ = "EQ_B4_FREQ";
inline constexpr const char* EQ_B4_GAIN = "EQ_B4_GAIN";
inline constexpr const char* EQ_B4_Q = "EQ_B4_Q";
inline constexpr const char* EQ_B4_SHELF = "EQ_B4_SHELF";
inline constexpr const char* DEESS_BYPASS = "DEESS_BYPASS";
inline constexpr const char* DEESS_FREQ = "DEESS_FREQ";
inline constexpr const char* DEESS_AMOUNT = "DEESS_AMOUNT";
inline constexpr const char* DEESS_Q = "DEESS_Q";
inline constexpr const char* DEESS_SHELF = "DEESS_SHELF";
inline constexpr const char* NOTE_DIVISION = "NOTE_DIVISION";
inline constexpr const char* PREDELAY_DIV = "PREDELAY_DIV";
inline constexpr const char* PREDELAY_ALT_CLOCK = "PREDELAY_ALT_CLOCK";
inline constexpr const char* FEEDBACK = "FEEDBACK";
inline constexpr const char* fb_gate_mode = "fb_gate_mode";
inline constexpr const char* QVLD_GLIDE = "QVLD_GLIDE";
inline constexpr const char* MIX = "MIX";
inline constexpr const char* WETKILL = "WETKILL";
inline constexpr const char* DRYKILL = "DRYKILL";
inline constexpr const char* bypass_main = "bypass_main";
inline constexpr const char* DELAY_BP = "DELAY_BP";
inline constexpr const char* PITCH_CONST_TIME = "PITCH_CONST_TIME";
inline constexpr const char* PITCH_QUALITY = "PITCH_QUALITY";
inline constexpr const char* NUM_TAPS = "NUM_TAPS";
inline constexpr const char* CROSSFEED = "CROSSFEED";
inline constexpr const char* DECAY_END_DB = "DECAY_END_DB";
inline constexpr const char* REPEATER = "REPEATER";
inline constexpr const char* REVERSE = "REVERSE";
inline constexpr const char* ANA_PROFILE = "ANA_PROFILE";
inline constexpr const char* ANA_DEV_MODE = "ANA_DEV_MODE";
inline constexpr const char* ANA_DRIVE_DB = "ANA_DRIVE_DB";
inline constexpr const char* ANA_BIAS = "ANA_BIAS";
inline constexpr const char* ANA_KNEE = "ANA_KNEE";
inline constexpr const char* ANA_BUMP_DB = "ANA_BUMP_DB";
inline constexpr const char* ANA_XFMR_DB = "ANA_XFMR_DB";
inline constexpr const char* ANA_BUMP_HZ = "ANA_BUMP_HZ";
inline constexpr const char* ANA_LPF_HZ = "ANA_LPF_HZ";
inline constexpr const char* ANA_NOISE_DB = "ANA_NOISE_DB";
inline constexpr const char* ANA_FB_DRIVE = "ANA_FB_DRIVE";
inline constexpr const char* QVLD_GATE_COUNT = "QVLD_GATE_COUNT";
inline constexpr const char* CHSTRIP_BYPASS = "CHSTRIP_BYPASS";
inline constexpr const char* QVLD_RETRACE_CYCLE = "QVLD_RETRACE_CYCLE";
inline constexpr const char* HPF_HZ = "HPF_HZ";
inline constexpr const char* LPF_HZ = "LPF_HZ";
inline constexpr const char* HPF_SLOPE = "HPF_SLOPE";
inline constexpr const char* LPF_SLOPE = "LPF_SLOPE";
inline constexpr const char* MOD_DEPTH_PC = "MOD_DEPTH_PC";
inline constexpr const char* MOD_RATE_HZ = "MOD_RATE_HZ";
inline constexpr const char* FXSEL1 = "FXSEL1";
inline constexpr const char* FXSEL2 = "FXSEL2";
inline constexpr const char* CHORUS_DEPTH_PC = "CHORUS_DEPTH_PC";
inline constexpr const char* CHORUS_RATE_HZ = "CHORUS_RATE_HZ";
inline constexpr const char* CHORUS_MOD_DEPTH_PC = "CHORUS_MOD_DEPTH_PC";
inline constexpr const char* CHORUS_SPREAD_PC = "CHORUS_SPREAD_PC";
inline constexpr const char* CHORUS_DELAY_MS = "CHORUS_DELAY_MS";
inline constexpr const char* TREM_DEPTH_PC = "TREM_DEPTH_PC";
inline constexpr const char* TREM_RATE_HZ = "TREM_RATE_HZ";
inline constexpr const char* TREM_DIV = "TREM_DIV";
inline constexpr const char* TREM_ALT_CLOCK = "TREM_ALT_CLOCK";
inline constexpr const char* VIB_DEPTH_PC = "VIB_DEPTH_PC";
inline constexpr const char* VIB_RATE_HZ = "VIB_RATE_HZ";
inline constexpr const char* VIB_DIV = "VIB_DIV";
inline constexpr const char* VIB_ALT_CLOCK = "VIB_ALT_CLOCK";

// The four-effect pedal's own controls. The AAX revision has no such pedal: its layout lacks these
// parameters, and leaving the names out of that build keeps any of its code from asking for them.
#if ! OMBREL_AAX_REVISION
inline constexpr const char* MOD_FX_DEPTH_PC = "MOD_FX_DEPTH_PC";
inline constexpr const char* MOD_SPREAD_PC = "MOD_SPREAD_PC";
inline constexpr const char* MOD_CENTRE_DELAY_MS = "MOD_CENTRE_DELAY_MS";
inline constexpr const char* MOD_WAVE = "MOD_WAVE";
inline constexpr const char* CHORUS_WAVE = "CHORUS_WAVE";
inline constexpr const char* TREM_FX_DEPTH_PC = "TREM_FX_DEPTH_PC";
inline constexpr const char* TREM_SPREAD_PC = "TREM_SPREAD_PC";
inline constexpr const char* TREM_FLOOR_PC = "TREM_FLOOR_PC";
inline constexpr const char* TREM_WAVE = "TREM_WAVE";
inline constexpr const char* VIB_FX_DEPTH_PC = "VIB_FX_DEPTH_PC";
inline constexpr const char* VIB_SPREAD_PC = "VIB_SPREAD_PC";
inline constexpr const char* VIB_CENTRE_DELAY_MS = "VIB_CENTRE_DELAY_MS";
inline constexpr const char* VIB_WAVE = "VIB_WAVE";
#endif

// Prefixes of the numbered families; the IDs themselves come from the functions below.
inline constexpr const char* CH_GAIN_DB_prefix = "CH_GAIN_DB_";
inline constexpr const char* TAP_GAIN_DB_prefix = "TAP_GAIN_DB_";
inline constexpr const char* CH_PITCH_SEMI_prefix = "CH_PITCH_SEMI_";
inline constexpr const char* TAP_PITCH_SEMI_prefix = "TAP_PITCH_SEMI_";
inline constexpr const char* PAD_ON_prefix = "PAD_ON_T";
inline constexpr const char* PAD_ON_channel_infix = "_C";   // between a pad's tap and channel
inline constexpr const char* QVLD_CH_GROUP_prefix = "QVLD_CH_GROUP_";

/** Numbered families; indices are 0-based and written as they are ("CH_GAIN_DB_3"), except the
    channel-group IDs, which carry a two-digit 1-based channel number ("QVLD_CH_GROUP_04"). */
juce::String channelGain (int channel);
juce::String tapGain (int tap);
juce::String channelPitch (int channel);
juce::String tapPitch (int tap);
juce::String pad (int tap, int channel);
/** The channel index is clamped into 0..15. */
juce::String channelGroup (int channel);
}

namespace ombrel
{
/** The matrix: tap rows by channel columns. */
inline constexpr int numTaps = 24;
inline constexpr int numChannels = 16;

/** The index written after a family prefix in a parameter ID ("CH_GAIN_DB_" + "3" gives 3): the
    leading digits after the prefix, 0 when there are none; nothing when the ID lacks the prefix.
    Reads the ID in place, so it is safe on the audio thread. */
std::optional<int> familyIndex (const juce::String& parameterId, const char* prefix);
}
