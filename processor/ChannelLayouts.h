#pragma once

#include <array>
#include <span>

namespace ombrel
{
inline constexpr int maxLayoutChannels = 16;

/** Speaker roles of a built-in layout's channels; the label decides the role. */
enum ChannelRole : int
{
    roleNone = 0, roleMono, roleLeft, roleRight, roleCentre, roleLfe, roleLeftSurround, roleRightSurround,
    roleLeftRearSurround, roleRightRearSurround, roleLeftWide, roleRightWide, roleLeftTopFront,
    roleRightTopFront, roleLeftTopMiddle, roleRightTopMiddle, roleLeftTopRear, roleRightTopRear,
    roleSurround, roleCentreSurround
};

/** One channel of a built-in layout; slots past the layout's channel count stay as constructed. */
struct ChannelSlot
{
    int index = -1;
    int role = roleNone;
    const char* label = "";
    bool lfe = false;
    bool left = false;
    bool right = false;
    bool centre = false;
    bool front = false;
    bool rear = false;
    bool top = false;
    bool earLevel = false;
};

/** One built-in channel layout. The same layout carries the same number and key in every table;
    the name is what the user sees and differs between tables. */
struct ChannelLayoutEntry
{
    int layoutNumber = 0;
    const char* key = "";
    const char* name = "";
    int channelCount = 0;
    std::array<ChannelSlot, maxLayoutChannels> channels {};
};

/** The layout table of a channel-order standard. Standards 2 to 9 have tables of their own; every
    other value, automatic and out-of-range ones included, uses the first table. */
std::span<const ChannelLayoutEntry> getBuiltInLayouts (int standard) noexcept;

/** An entry of a standard's table, with the index clamped into the table. */
const ChannelLayoutEntry& getBuiltInLayout (int standard, int index) noexcept;
}
