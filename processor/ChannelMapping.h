#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "platform/HostIdentity.h"
#include "processor/ChannelLayouts.h"

#include <array>

namespace ombrel
{
/** Host channel-order conventions, by number; 0 picks one from the host. The names are what the
    user chooses from. */
inline constexpr int numChannelOrderStandards = 11;
inline constexpr const char* channelOrderStandardNames[numChannelOrderStandards] = {
    "Auto",
    "Steinberg  (SMPTE ITU)",
    "ProTools (Film/ITU)",
    "Reaper (Numeric)",
    "Logic Pro (Apple Default)",
    "Pyramix (ITU/Dolby)",
    "Sequoia (SMPTE/ITU)",
    "Fender/StudioOne (SMPTE ITU)",
    "DaVinci Resolve (SMPTE ITU)",
    "Digital Performer (ITU/Film)",
    "Audition (SMPTE ITU)",
};

/** The value itself when it names a convention (1..10), else automatic (0). */
int toChannelOrderStandard (int value) noexcept;

/** The convention that the host's own channel order follows. */
int automaticChannelOrderStandard (const HostIdentity& identity) noexcept;

/** The convention in force: the stored one, or for automatic the host's. Always 1..10. */
int effectiveChannelOrderStandard (int storedStandard, const HostIdentity& identity) noexcept;

/** A layout override limited to -1 (automatic) .. the last entry of the standard's table. */
int clampLayoutOverride (int layoutOverride, int effectiveStandard) noexcept;

/** The built-in layout that describes a bus of totalOutputs channels: the override's entry when it
    has that many channels, else the first entry in table order that has; null when none has. */
const ChannelLayoutEntry* findActiveChannelLayout (int effectiveStandard, int layoutOverride, int totalOutputs) noexcept;

//==================================================================================================
// The output bus as the mapping sees it: its channel set, or none when the processor has no output
// bus, and the processor's total output channel count.

/** What identifies the channel layout in use, so that the audio thread can tell a change of layout
    without building its key's text. Made, copied and compared without allocating. */
struct LayoutKeyIdentity
{
    // A built-in layout of a convention; else the bus's speakers, or only its channel count when
    // it names none; else nothing known.
    int standard = 0;
    const ChannelLayoutEntry* active = nullptr;
    juce::AudioChannelSet speakers;
    int channelCount = 0;

    bool operator== (const LayoutKeyIdentity&) const = default;
};

LayoutKeyIdentity makeLayoutKeyIdentity (int effectiveStandard, const ChannelLayoutEntry* active,
                                         const juce::AudioChannelSet* outputBus, int totalOutputs);

/** The layout's key, so per-layout user labels follow the layout: made from the identity alone, so
    equal identities give equal keys. */
juce::String makeLayoutKey (const LayoutKeyIdentity& identity);

/** Per output channel: which speaker positions it belongs to. Entries past the bus's channels are
    members of every position. */
struct PositionMasks
{
    using Mask = std::array<bool, maxLayoutChannels>;
    Mask left {}, right {}, front {}, rear {}, earLevel {}, top {};
};

PositionMasks buildPositionMasks (const juce::AudioChannelSet* outputBus, int mappedChannelCount);

/** One label per channel: the built-in layout's, else the bus speakers' initials, else defaults. */
juce::StringArray makeChannelNames (const ChannelLayoutEntry* active, const juce::AudioChannelSet* outputBus,
                                    int totalOutputs);

/** The LFE channel of the built-in layout, else of the bus; -1 when there is none. */
int findLfeChannel (const ChannelLayoutEntry* active, const juce::AudioChannelSet* outputBus);

//==================================================================================================
/** Short speaker name used for layout keys and positions ("Left Surround Rear" gives LRS). */
juce::String channelTypeAbbreviation (juce::AudioChannelSet::ChannelType type);

/** Short speaker name shown to the user: the initials of the framework name ("Top Front Left"
    gives TFL), so it can differ from channelTypeAbbreviation. */
juce::String abbreviateSpeakerName (const juce::String& name);

bool isLeftSpeaker (const juce::String& abbreviation);
bool isRightSpeaker (const juce::String& abbreviation);
bool isFrontSpeaker (const juce::String& abbreviation);
bool isSideOrRearSpeaker (const juce::String& abbreviation);
bool isEarLevelSpeaker (const juce::String& abbreviation);
bool isTopSpeaker (const juce::String& abbreviation);

/** Channel names for buses that neither a built-in layout nor the bus itself names. */
inline constexpr const char* fallbackChannelLabels[maxLayoutChannels] = {
    "L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS", "LW", "RW", "LTF", "RTF", "LTM", "RTM", "LTR", "RTR"
};
}
