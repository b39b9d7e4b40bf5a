#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <span>

namespace ombrel
{
/** The areas of the sound that a preset load leaves alone, one flag each, in the order of the
    keys in the state tree's "locks" child and of the toggles the user sees. */
struct LockState
{
    bool ioGain = false;
    bool mixCrossfeed = false;
    bool time = false;
    bool fadeSwell = false;
    bool orbelle = false;
    bool matrix = false;
    bool dynamics = false;
    bool channelStrip = false;
    bool hpfLpf = false;
    bool fx = false;
    bool analog = false;
    bool bypasses = false;

    bool operator== (const LockState&) const = default;
};

/** One lock group: its flag, its key in the "locks" child, the parameters it protects in the
    order they are restored, and a family prefix whose members it protects as well. */
struct LockGroup
{
    bool LockState::* flag;
    const char* key;
    std::span<const char* const> parameterIds;
    const char* familyPrefix = nullptr;

    bool contains (const juce::String& parameterId) const;
};

inline constexpr int numLockGroups = 12;

/** The twelve groups in LockState order. */
const std::array<LockGroup, numLockGroups>& getLockGroups();

/** The 27 channel-strip parameters: strip bypass, gate, EQ, de-esser, each section starting
    with its bypass. */
std::span<const char* const> getChannelStripParameterIds();

/** True when any set flag's group protects the parameter. */
bool isLockedParameter (const LockState& locks, const juce::String& parameterId);

/** Where a channel-strip section begins and ends in getChannelStripParameterIds(). */
struct ChannelStripSectionRange
{
    int begin, end;
};

inline constexpr ChannelStripSectionRange stripSectionIds { 0, 1 };
inline constexpr ChannelStripSectionRange gateSectionIds { 1, 7 };
inline constexpr ChannelStripSectionRange eqSectionIds { 7, 22 };
inline constexpr ChannelStripSectionRange deEsserSectionIds { 22, 27 };
}
