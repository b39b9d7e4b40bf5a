/*
 * Works out which channel-order standard and built-in layout apply to the plugin's output, then
 * derives channel names, position masks, the LFE index and a key string from that choice. The
 * standard comes from a stored value, or from the host when the stored value means automatic.
 * findActiveChannelLayout picks the entry of that standard's table whose channel count matches the
 * outputs. When no entry matches, the functions fall back to the output bus's speaker types,
 * abbreviated from a fixed table or from words in the speaker name, and finally to a bare channel
 * count. The is*Speaker predicates classify those abbreviations by exact string match.
 */
#include "processor/ChannelMapping.h"

#include <algorithm>

namespace ombrel
{
namespace
{
    using ChannelType = juce::AudioChannelSet::ChannelType;

    // Pairs a host predicate, called through a member-function pointer on the host object, with
    // the standard used when that predicate returns true.
    struct HostStandard
    {
        bool (juce::PluginHostType::*matches)() const noexcept;
        int standard;
    };

    // The framework's own host predicates, so every version it tells apart (each Cubase, the
    // bridged Cubase, Nuendo, WaveLab, the VST 3 test host) lands on its family's convention.
    constexpr HostStandard hostStandards[] = {
        { &juce::PluginHostType::isAdobeAudition,   10 },
        { &juce::PluginHostType::isLogic,            4 },
        { &juce::PluginHostType::isProTools,         2 },
        { &juce::PluginHostType::isDaVinciResolve,   8 },
        { &juce::PluginHostType::isDigitalPerformer, 9 },
        { &juce::PluginHostType::isSequoia,          6 },
        { &juce::PluginHostType::isPyramix,          5 },
        { &juce::PluginHostType::isReaper,           3 },
        { &juce::PluginHostType::isSteinberg,        1 },
        { &juce::PluginHostType::isStudioOne,        7 },
    };

    // Speaker types with a fixed abbreviation. channelTypeAbbreviation checks these before it
    // parses any type name.
    struct FixedAbbreviation
    {
        ChannelType type;
        const char* abbreviation;
    };

    constexpr FixedAbbreviation fixedAbbreviations[] = {
        { juce::AudioChannelSet::left, "L" },              { juce::AudioChannelSet::right, "R" },
        { juce::AudioChannelSet::centre, "C" },            { juce::AudioChannelSet::LFE, "LFE" },
        { juce::AudioChannelSet::leftSurround, "LS" },     { juce::AudioChannelSet::rightSurround, "RS" },
        { juce::AudioChannelSet::topFrontLeft, "LTF" },    { juce::AudioChannelSet::topFrontRight, "RTF" },
        { juce::AudioChannelSet::topRearLeft, "LTR" },     { juce::AudioChannelSet::topRearRight, "RTR" },
        { juce::AudioChannelSet::wideLeft, "LW" },         { juce::AudioChannelSet::wideRight, "RW" },
    };

    /** A word of a speaker name that, together with "left" or "right", decides the abbreviation. */
    struct SidedWord
    {
        const char* word;
        const char* leftAbbreviation;
        const char* rightAbbreviation;
    };

    // Order matters: a top name containing both "front" and "rear" gets the front abbreviation.
    constexpr SidedWord topSpeakerWords[] = {
        { "front", "LTF", "RTF" }, { "middle", "LTM", "RTM" }, { "rear", "LTR", "RTR" }, { "side", "TSL", "TSR" },
    };

    // "rear" is checked before "surround", so a name with left, rear and surround yields "LRS"
    // rather than "LS".
    constexpr SidedWord surroundSpeakerWords[] = {
        { "rear", "LRS", "RRS" }, { "surround", "LS", "RS" },
    };

    /** The first word of the list present in the name together with a side; empty when none is. */
    template <size_t N>
    juce::String sidedAbbreviation (const juce::String& lowerName, const SidedWord (&words)[N])
    {
        // A word found with neither "left" nor "right" moves on to the next word rather than
        // stopping. If both are present, "left" wins because it is tested first.
        for (const auto& entry : words)
        {
            if (! lowerName.contains (entry.word))
                continue;
            if (lowerName.contains ("left"))
                return entry.leftAbbreviation;
            if (lowerName.contains ("right"))
                return entry.rightAbbreviation;
        }

        return {};
    }

    /** Upper-cased first letters of at most three words; words are split at spaces and hyphens. */
    juce::String initialsOf (const juce::String& text)
    {
        juce::String initials;
        // Hyphens become spaces first, so "top-front" counts as two words.
        const auto words = juce::StringArray::fromTokens (text.replaceCharacter ('-', ' '), " ", "");

        for (const auto& word : words)
        {
            // Checked before each word, so at most three initials are kept: "a b c d" gives "ABC".
            if (initials.length() >= 3)
                break;
            // Words that start with anything other than a letter add nothing, so a name made only
            // of such words yields an empty string.
            if (word.isNotEmpty() && juce::CharacterFunctions::isLetter (word[0]))
                initials += juce::String::charToString (juce::CharacterFunctions::toUpperCase (word[0]));
        }

        return initials;
    }

    template <size_t N>
    bool isOneOf (const juce::String& abbreviation, const char* const (&set)[N])
    {
        // Exact, case-sensitive comparison, so "ls" does not match "LS".
        return std::any_of (std::begin (set), std::end (set), [&] (const char* s) { return abbreviation == s; });
    }

    // None of these sets contains "LFE", so it counts as no side, front, rear, top or ear-level
    // speaker. TC is in both the front and the top sets.
    constexpr const char* leftSpeakers[] = { "L", "LS", "LRS", "LW", "LC", "LTF", "LTM", "LTR", "TSL" };
    constexpr const char* rightSpeakers[] = { "R", "RS", "RRS", "RW", "RC", "RTF", "RTM", "RTR", "TSR" };
    constexpr const char* frontSpeakers[] = { "L", "C", "R", "LC", "RC", "LW", "RW", "LTF", "RTF", "TC" };
    constexpr const char* sideOrRearSpeakers[] = { "LS", "RS", "LRS", "RRS", "LTR", "RTR", "LTM", "RTM", "TSL", "TSR" };
    constexpr const char* earLevelSpeakers[] = { "L", "R", "C", "LC", "RC", "LW", "RW", "LS", "RS", "LRS", "RRS" };
    constexpr const char* topSpeakers[] = { "LTF", "RTF", "LTM", "RTM", "LTR", "RTR", "TSL", "TSR", "TC" };

    /** Discrete and unknown channels carry no speaker position. */
    bool isNamedSpeaker (ChannelType type)
    {
        // Judges by the framework's type name rather than the enum value.
        const auto name = juce::AudioChannelSet::getChannelTypeName (type).toLowerCase();
        return ! name.contains ("discrete") && ! name.contains ("unknown");
    }

    bool anyOf (const PositionMasks::Mask& mask, int count)
    {
        // Looks only at the first count entries, so entries past the classified channels are
        // ignored even though they stay true.
        return std::any_of (mask.begin(), mask.begin() + count, [] (bool b) { return b; });
    }
}

int toChannelOrderStandard (int value) noexcept
{
    // 0 stands for automatic. Any value outside 1 to 10, negatives included, becomes 0.
    return value >= 1 && value <= 10 ? value : 0;
}

int automaticChannelOrderStandard (const HostIdentity& identity) noexcept
{
    // The first matching row wins, so the table order settles a host that satisfies two
    // predicates. A host mapped to 10 gets the first table from getBuiltInLayouts, because 10 has
    // no table of its own.
    for (const auto& row : hostStandards)
        if ((identity.host.*row.matches)())
            return row.standard;

    // Hosts that no predicate recognises get 2 when loaded as AAX and 1 otherwise.
    return identity.loadedAsAax ? 2 : 1;
}

int effectiveChannelOrderStandard (int storedStandard, const HostIdentity& identity) noexcept
{
    // The stored value is clamped by numChannelOrderStandards before the 1-to-10 check, and a
    // stored 0 resolves through the host.
    const auto standard = toChannelOrderStandard (std::clamp (storedStandard, 0, numChannelOrderStandards - 1));
    return standard != 0 ? standard : automaticChannelOrderStandard (identity);
}

int clampLayoutOverride (int layoutOverride, int effectiveStandard) noexcept
{
    // -1 means no override. With table8's seven entries, an override of 20 becomes 6 and one of -5
    // becomes -1.
    const auto entries = (int) getBuiltInLayouts (effectiveStandard).size();
    return std::clamp (layoutOverride, -1, entries - 1);
}

const ChannelLayoutEntry* findActiveChannelLayout (int effectiveStandard, int layoutOverride, int totalOutputs) noexcept
{
    if (totalOutputs <= 0)
        return nullptr;

    // More outputs than maxLayoutChannels are matched as exactly that many, so 20 outputs look for
    // a 16-channel layout.
    const auto channels = std::min (totalOutputs, maxLayoutChannels);
    const auto table = getBuiltInLayouts (effectiveStandard);
    const auto chosen = clampLayoutOverride (layoutOverride, effectiveStandard);

    // An override made for another channel count stays stored for when that count returns.
    if (chosen >= 0 && table[(size_t) chosen].channelCount == channels)
        return &table[(size_t) chosen];

    // Falls back to the first entry with the right channel count. With standard 1 and 7 outputs,
    // that is seven_0 rather than the later five_0_2.
    const auto match = std::find_if (table.begin(), table.end(),
                                     [channels] (const ChannelLayoutEntry& e) { return e.channelCount == channels; });
    return match != table.end() ? &*match : nullptr;
}

LayoutKeyIdentity makeLayoutKeyIdentity (int effectiveStandard, const ChannelLayoutEntry* active,
                                         const juce::AudioChannelSet* outputBus, int totalOutputs)
{
    LayoutKeyIdentity identity;

    // An active layout takes priority and the bus is then ignored. With neither an active layout
    // nor a bus, identity stays as constructed.
    if (active != nullptr)
    {
        identity.standard = effectiveStandard;
        identity.active = active;
    }
    else if (outputBus != nullptr)
    {
        // A bus with speakers is identified by those speakers. An empty bus falls back to the
        // output count, with negatives stored as 0.
        if (outputBus->size() > 0)
            identity.speakers = *outputBus;
        else
            identity.channelCount = std::max (totalOutputs, 0);
    }

    return identity;
}

juce::String makeLayoutKey (const LayoutKeyIdentity& identity)
{
    if (identity.active != nullptr)
        return "map" + juce::String (identity.standard) + "_" + identity.active->key;

    if (identity.speakers.size() > 0)
    {
        juce::StringArray abbreviations;
        // Joins per-channel abbreviations in bus order, so a left, right and centre bus gives
        // "L,R,C".
        for (auto type : identity.speakers.getChannelTypes())
            abbreviations.add (channelTypeAbbreviation (type));
        return abbreviations.joinIntoString (",");
    }

    if (identity.channelCount > 0)
        return "ch" + juce::String (identity.channelCount);

    return "unknown";
}

PositionMasks buildPositionMasks (const juce::AudioChannelSet* outputBus, int mappedChannelCount)
{
    PositionMasks masks;
    // Every channel starts in every group, so any channel left untouched below sounds with all of
    // them.
    for (auto* mask : { &masks.left, &masks.right, &masks.front, &masks.rear, &masks.earLevel, &masks.top })
        mask->fill (true);

    const auto mapped = std::clamp (mappedChannelCount, 0, maxLayoutChannels);
    const auto types = outputBus != nullptr ? outputBus->getChannelTypes() : juce::Array<ChannelType>();

    // Also taken when the bus is null or empty. With four mapped channels, left becomes true,
    // false, true, false, and the other masks stay all true.
    if (std::none_of (types.begin(), types.end(), isNamedSpeaker))
    {
        // Without speaker names, alternate channels stand in for the two sides.
        for (int i = 0; i < mapped; ++i)
        {
            masks.left[(size_t) i] = i % 2 == 0;
            masks.right[(size_t) i] = i % 2 == 1;
        }
        return masks;
    }

    // Only channels that are both on the bus and mapped get classified. The rest keep their
    // all-true defaults.
    const auto n = std::min (types.size(), mapped);
    for (int i = 0; i < n; ++i)
    {
        const auto s = channelTypeAbbreviation (types[i]);
        const auto c = (size_t) i;

        // The LFE has no position, so it sounds with every group.
        if (s == "LFE")
            continue;

        // Centres, and speakers of no known side, belong to both sides.
        masks.left[c] = ! isRightSpeaker (s);
        // "C" is in neither side set, so it stays on both sides, while "LS" sets left true and
        // right false.
        masks.right[c] = ! isLeftSpeaker (s);

        const bool front = isFrontSpeaker (s);
        const bool rear = isSideOrRearSpeaker (s);
        // A speaker in neither list stays in both front and rear, so it sounds with either group.
        if (front || rear)
        {
            masks.front[c] = front;
            masks.rear[c] = rear;
        }

        // Top is tested first, so TC, which is also in the front list, counts as a top speaker
        // rather than an ear-level one.
        if (isTopSpeaker (s))
        {
            masks.top[c] = true;
            masks.earLevel[c] = false;
        }
        else if (isEarLevelSpeaker (s))
        {
            masks.top[c] = false;
            masks.earLevel[c] = true;
        }
    }

    // A pair whose one side has no speaker would silence every other step: treat it as unpaired.
    if (! anyOf (masks.front, n) || ! anyOf (masks.rear, n))
    {
        masks.front.fill (true);
        masks.rear.fill (true);
    }
    // The same rule applies to height: a bus with no top speakers among its classified channels
    // keeps every channel in both the ear-level and top groups.
    if (! anyOf (masks.earLevel, n) || ! anyOf (masks.top, n))
    {
        masks.earLevel.fill (true);
        masks.top.fill (true);
    }

    return masks;
}

juce::StringArray makeChannelNames (const ChannelLayoutEntry* active, const juce::AudioChannelSet* outputBus,
                                    int totalOutputs)
{
    juce::StringArray names;

    // Labels come from the active layout first. Otherwise they come from the bus's type names,
    // which go through abbreviateSpeakerName rather than channelTypeAbbreviation.
    if (active != nullptr)
    {
        for (int i = 0; i < active->channelCount; ++i)
            names.add (active->channels[(size_t) i].label);
    }
    else if (outputBus != nullptr)
    {
        for (auto type : outputBus->getChannelTypes())
            names.add (abbreviateSpeakerName (juce::AudioChannelSet::getChannelTypeName (type)));
    }

    // Used only when both sources give nothing. The count is capped at maxLayoutChannels, so
    // fallbackChannelLabels is read at indices 0 to 15 at most.
    if (names.isEmpty())
        for (int i = 0; i < std::clamp (totalOutputs, 0, maxLayoutChannels); ++i)
            names.add (fallbackChannelLabels[i]);

    return names;
}

int findLfeChannel (const ChannelLayoutEntry* active, const juce::AudioChannelSet* outputBus)
{
    // An active layout with no LFE slot does not end the search: the bus is checked next, and the
    // result can still be -1 when the bus has no LFE either.
    if (active != nullptr)
        for (int i = 0; i < active->channelCount; ++i)
            if (active->channels[(size_t) i].role == roleLfe)
                return i;

    if (outputBus != nullptr)
        return outputBus->getChannelIndexForType (juce::AudioChannelSet::LFE);

    return -1;
}

juce::String channelTypeAbbreviation (juce::AudioChannelSet::ChannelType type)
{
    // Resolution order is the fixed table, then top speakers by side word or centre, then surround
    // words, then initials, and finally the lower-cased name itself.
    for (const auto& fixed : fixedAbbreviations)
        if (fixed.type == type)
            return fixed.abbreviation;

    const auto t = juce::AudioChannelSet::getChannelTypeName (type).toLowerCase();

    if (t.contains ("top"))
    {
        if (auto sided = sidedAbbreviation (t, topSpeakerWords); sided.isNotEmpty())
            return sided;
        // A top name with no side word but with a centre gives "TC". One with neither falls
        // through to the surround check and the initials.
        if (t.contains ("centre") || t.contains ("center"))
            return "TC";
    }

    if (auto sided = sidedAbbreviation (t, surroundSpeakerWords); sided.isNotEmpty())
        return sided;

    // A name such as "left centre" matches no earlier rule and becomes "LC".
    const auto initials = initialsOf (t);
    return initials.isNotEmpty() ? initials : t;
}

juce::String abbreviateSpeakerName (const juce::String& name)
{
    const auto t = name.trim();
    // Handled before the initials step, which would shorten "LFE" to "L".
    if (t.equalsIgnoreCase ("LFE"))
        return "LFE";

    // A trimmed "Left Surround" gives "LS". A name with no word that starts with a letter is
    // returned as trimmed.
    const auto initials = initialsOf (t);
    return initials.isNotEmpty() ? initials : t;
}

// Each predicate is an exact match against its list, so an abbreviation from initialsOf that
// appears in no list counts as none of these.
bool isLeftSpeaker (const juce::String& s)       { return isOneOf (s, leftSpeakers); }
bool isRightSpeaker (const juce::String& s)      { return isOneOf (s, rightSpeakers); }
bool isFrontSpeaker (const juce::String& s)      { return isOneOf (s, frontSpeakers); }
bool isSideOrRearSpeaker (const juce::String& s) { return isOneOf (s, sideOrRearSpeakers); }
bool isEarLevelSpeaker (const juce::String& s)   { return isOneOf (s, earLevelSpeakers); }
bool isTopSpeaker (const juce::String& s)        { return isOneOf (s, topSpeakers); }
}
