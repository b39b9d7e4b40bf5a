#include "presets/LockGroups.h"

namespace ombrel
{
namespace
{
    constexpr const char* ioGainIds[] = { "IN_GAIN_DB", "OUT_GAIN_DB" };
    constexpr const char* mixCrossfeedIds[] = { "MIX", "CROSSFEED" };
    constexpr const char* timeIds[] = { "TIME_MODE", "DELAY_MS", "PREDELAY_MS", "PREDELAY_DIV", "PREDELAY_ALT_CLOCK",
                                        "TREM_ALT_CLOCK", "VIB_ALT_CLOCK", "NOTE_DIVISION", "WARP_SAFE" };
    constexpr const char* fadeSwellIds[] = { "DECAY_END_DB", "REVERSE" };
    constexpr const char* orbelleIds[] = { "FEEDBACK", "fb_gate_mode", "QVLD_GLIDE", "QVLD_GATE_COUNT", "QVLD_RETRACE_CYCLE" };
    constexpr const char* matrixIds[] = { "REPEATER", "NUM_TAPS", "PITCH_CONST_TIME", "PITCH_QUALITY" };
    constexpr const char* dynamicsIds[] = { "DYN_POWER", "QUORVEX_THRESH_DB", "QUORVEX_MAKEUP_DB", "QUORVEX_ATTACK_MS",
                                            "QUORVEX_RELEASE_MS", "QUORVEX_AUTO_REL", "QUORVEX_RATIO", "QUORVEX_LINK_MODE",
                                            "QUORVEX_SC_MODE", "SALVINE_ENABLE", "METER_SRC" };
    constexpr const char* channelStripIds[] = {
        "CHSTRIP_BYPASS",
        "GATE_BYPASS", "GATE_RANGE", "GATE_THRESHOLD", "GATE_RELEASE", "EXPANDER", "GATE_FASTATTK",
        "EQ_BYPASS", "EQ_B1_FREQ", "EQ_B1_GAIN", "EQ_B1_Q", "EQ_B1_SHELF", "EQ_B2_FREQ", "EQ_B2_GAIN", "EQ_B2_Q",
        "EQ_B3_FREQ", "EQ_B3_GAIN", "EQ_B3_Q", "EQ_B4_FREQ", "EQ_B4_GAIN", "EQ_B4_Q", "EQ_B4_SHELF",
        "DEESS_BYPASS", "DEESS_FREQ", "DEESS_AMOUNT", "DEESS_Q", "DEESS_SHELF",
    };
    constexpr const char* hpfLpfIds[] = { "HPF_HZ", "LPF_HZ" };
    constexpr const char* fxIds[] = { "FXSEL1", "FXSEL2", "MOD_RATE_HZ", "MOD_DEPTH_PC", "TREM_RATE_HZ", "TREM_DEPTH_PC",
                                      "TREM_DIV", "CHORUS_DEPTH_PC", "CHORUS_RATE_HZ", "VIB_DEPTH_PC", "VIB_RATE_HZ", "VIB_DIV" };
    constexpr const char* analogIds[] = { "ANA_PROFILE", "ANA_DEV_MODE", "ANA_DRIVE_DB", "ANA_BIAS", "ANA_KNEE", "ANA_XFMR_DB",
                                          "ANA_BUMP_DB", "ANA_BUMP_HZ", "ANA_LPF_HZ", "ANA_NOISE_DB", "ANA_FB_DRIVE" };
    constexpr const char* bypassIds[] = { "bypass_main", "DELAY_BP" };

    static_assert (std::size (channelStripIds) == 27 && deEsserSectionIds.end == 27);

    const std::array<LockGroup, numLockGroups> lockGroups { {
        { &LockState::ioGain, "ioGain", ioGainIds },
        { &LockState::mixCrossfeed, "mixCrossfeed", mixCrossfeedIds },
        { &LockState::time, "time", timeIds },
        { &LockState::fadeSwell, "fadeSwell", fadeSwellIds },
        { &LockState::orbelle, "orbelle", orbelleIds, "QVLD_CH_GROUP_" },
        { &LockState::matrix, "matrix", matrixIds, "PAD_ON_T" },
        { &LockState::dynamics, "dynamics", dynamicsIds },
        { &LockState::channelStrip, "channelStrip", channelStripIds },
        { &LockState::hpfLpf, "hpfLpf", hpfLpfIds },
        { &LockState::fx, "fx", fxIds },
        { &LockState::analog, "analog", analogIds },
        { &LockState::bypasses, "bypasses", bypassIds },
    } };
}

bool LockGroup::contains (const juce::String& parameterId) const
{
    if (familyPrefix != nullptr && parameterId.startsWith (familyPrefix))
        return true;

    for (auto* id : parameterIds)
        if (parameterId == id)
            return true;

    return false;
}

const std::array<LockGroup, numLockGroups>& getLockGroups() { return lockGroups; }

std::span<const char* const> getChannelStripParameterIds() { return channelStripIds; }

bool isLockedParameter (const LockState& locks, const juce::String& parameterId)
{
    for (const auto& group : lockGroups)
        if (locks.*group.flag && group.contains (parameterId))
            return true;

    return false;
}
}
