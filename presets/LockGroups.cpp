/*
 * Lists the parameter IDs each of the twelve lock groups protects and answers whether a set of
 * lock flags protects a given parameter. Each group's static ID array is bound, in one table, to a
 * LockState member pointer, its key in the state tree and, for two groups, a family prefix.
 * isLockedParameter walks that table and asks each group whose flag is set. The channel-strip
 * array is also handed out on its own, so that the section ranges in the header can index into it.
 */
#include "presets/LockGroups.h"

#include "base/ParameterIds.h"

namespace ombrel
{
namespace
{
    constexpr const char* ioGainIds[] = { ids::IN_GAIN_DB, ids::OUT_GAIN_DB };
    constexpr const char* mixCrossfeedIds[] = { ids::MIX, ids::CROSSFEED };
    constexpr const char* timeIds[] = { ids::TIME_MODE, ids::DELAY_MS, ids::PREDELAY_MS, ids::PREDELAY_DIV,
                                        ids::PREDELAY_ALT_CLOCK, ids::TREM_ALT_CLOCK, ids::VIB_ALT_CLOCK,
                                        ids::NOTE_DIVISION, ids::WARP_SAFE };
    constexpr const char* fadeSwellIds[] = { ids::DECAY_END_DB, ids::REVERSE };
    constexpr const char* orbelleIds[] = { ids::FEEDBACK, ids::fb_gate_mode, ids::QVLD_GLIDE, ids::QVLD_GATE_COUNT,
                                           ids::QVLD_RETRACE_CYCLE };
    constexpr const char* matrixIds[] = { ids::REPEATER, ids::NUM_TAPS, ids::PITCH_CONST_TIME, ids::PITCH_QUALITY };
    constexpr const char* dynamicsIds[] = { ids::DYN_POWER, ids::QUORVEX_THRESH_DB, ids::QUORVEX_MAKEUP_DB,
                                            ids::QUORVEX_ATTACK_MS, ids::QUORVEX_RELEASE_MS, ids::QUORVEX_AUTO_REL,
                                            ids::QUORVEX_RATIO, ids::QUORVEX_LINK_MODE, ids::QUORVEX_SC_MODE,
                                            ids::SALVINE_ENABLE, ids::METER_SRC };
    constexpr const char* channelStripIds[] = {
        ids::CHSTRIP_BYPASS,
        ids::GATE_BYPASS, ids::GATE_RANGE, ids::GATE_THRESHOLD, ids::GATE_RELEASE, ids::EXPANDER, ids::GATE_FASTATTK,
        ids::EQ_BYPASS, ids::EQ_B1_FREQ, ids::EQ_B1_GAIN, ids::EQ_B1_Q, ids::EQ_B1_SHELF,
        ids::EQ_B2_FREQ, ids::EQ_B2_GAIN, ids::EQ_B2_Q, ids::EQ_B3_FREQ, ids::EQ_B3_GAIN, ids::EQ_B3_Q,
        ids::EQ_B4_FREQ, ids::EQ_B4_GAIN, ids::EQ_B4_Q, ids::EQ_B4_SHELF,
        ids::DEESS_BYPASS, ids::DEESS_FREQ, ids::DEESS_AMOUNT, ids::DEESS_Q, ids::DEESS_SHELF,
    };
    constexpr const char* hpfLpfIds[] = { ids::HPF_HZ, ids::LPF_HZ };
    constexpr const char* fxIds[] = { ids::FXSEL1, ids::FXSEL2, ids::MOD_RATE_HZ, ids::MOD_DEPTH_PC, ids::TREM_RATE_HZ,
                                      ids::TREM_DEPTH_PC, ids::TREM_DIV, ids::CHORUS_DEPTH_PC, ids::CHORUS_RATE_HZ,
                                      ids::VIB_DEPTH_PC, ids::VIB_RATE_HZ, ids::VIB_DIV };
    constexpr const char* analogIds[] = { ids::ANA_PROFILE, ids::ANA_DEV_MODE, ids::ANA_DRIVE_DB, ids::ANA_BIAS,
                                          ids::ANA_KNEE, ids::ANA_XFMR_DB, ids::ANA_BUMP_DB, ids::ANA_BUMP_HZ,
                                          ids::ANA_LPF_HZ, ids::ANA_NOISE_DB, ids::ANA_FB_DRIVE };
    constexpr const char* bypassIds[] = { ids::bypass_main, ids::DELAY_BP };

    // The section ranges in the header index into this array. Adding or removing a channel-strip
    // ID without moving the de-esser range's end to match stops the build here.
    static_assert (std::size (channelStripIds) == 27 && deEsserSectionIds.end == 27);

    // The entries must stay in LockState's member order, which is the order getLockGroups
    // promises. The orbelle and matrix groups also cover every ID that starts with their family
    // prefix, so members of those families need no listing.
    const std::array<LockGroup, numLockGroups> lockGroups { {
        { &LockState::ioGain, "ioGain", ioGainIds },
        { &LockState::mixCrossfeed, "mixCrossfeed", mixCrossfeedIds },
        { &LockState::time, "time", timeIds },
        { &LockState::fadeSwell, "fadeSwell", fadeSwellIds },
        { &LockState::orbelle, "orbelle", orbelleIds, ids::QVLD_CH_GROUP_prefix },
        { &LockState::matrix, "matrix", matrixIds, ids::PAD_ON_prefix },
        { &LockState::dynamics, "dynamics", dynamicsIds },
        { &LockState::channelStrip, "channelStrip", channelStripIds },
        { &LockState::hpfLpf, "hpfLpf", hpfLpfIds },
        { &LockState::fx, "fx", fxIds },
        { &LockState::analog, "analog", analogIds },
        { &LockState::bypasses, "bypasses", bypassIds },
    } };
}

// A prefix match settles the answer before the list is searched. Otherwise the ID is compared
// exactly against each listed ID in turn. A group without a prefix relies on its list alone.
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

// The span views the static array, so it stays valid for the life of the program.
std::span<const char* const> getChannelStripParameterIds() { return channelStripIds; }

// Only the groups whose flag is set are searched. With every flag clear the result is false, and a
// parameter that two set groups share is found in the first of them.
bool isLockedParameter (const LockState& locks, const juce::String& parameterId)
{
    // locks.*group.flag reads the LockState member that the group's pointer names, such as
    // locks.time for the time group.
    for (const auto& group : lockGroups)
        if (locks.*group.flag && group.contains (parameterId))
            return true;

    return false;
}
}
