/*
 * Tests the free functions of channel mapping directly, without a processor: the automatic
 * standard chosen from the host identity, clamping of a stored standard and override, the active
 * table entry for a standard, override and bus width, the layout key and its identity, position
 * masks, channel names, the LFE index and speaker abbreviations. The helpers pass
 * findActiveChannelLayout's result into makeLayoutKeyIdentity and then makeLayoutKey, so each key
 * case runs the whole path from inputs to string. Masks are compared as strings of '1' and '0' in
 * bus channel order.
 */
#include <gtest/gtest.h>

#include "processor/ChannelMapping.h"

namespace ombrel
{
using Set = juce::AudioChannelSet;

namespace
{
    // Identity with only the host type and the AAX flag set; everything else keeps its default.
    HostIdentity hostOf (juce::PluginHostType::HostType type, bool loadedAsAax = false)
    {
        HostIdentity identity;
        identity.host.type = type;
        identity.loadedAsAax = loadedAsAax;
        return identity;
    }

    // Renders the first count entries, e.g. a stereo left mask as "10".
    std::string bits (const PositionMasks::Mask& mask, int count)
    {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += mask[(size_t) i] ? '1' : '0';
        return s;
    }

    // Resolves the active entry first, so a case without an entry reaches makeLayoutKeyIdentity
    // with a null entry.
    LayoutKeyIdentity identity (int standard, int layoutOverride, const Set* bus, int totalOutputs)
    {
        return makeLayoutKeyIdentity (standard, findActiveChannelLayout (standard, layoutOverride, totalOutputs), bus,
                                      totalOutputs);
    }

    // Key string for the same inputs, for comparing with the identity.
    std::string key (int standard, int layoutOverride, const Set* bus, int totalOutputs)
    {
        return makeLayoutKey (identity (standard, layoutOverride, bus, totalOutputs)).toStdString();
    }
}

TEST (ChannelMapping, AutomaticStandardFollowsTheHost)
{
    using H = juce::PluginHostType;
    struct Row { H::HostType host; int standard; };
    // Hosts with their own standard; every listed Steinberg type maps to 1.
    const Row rows[] = {
        { H::AdobeAudition, 10 },   { H::AppleLogic, 4 },       { H::AvidProTools, 2 },
        { H::DaVinciResolve, 8 },   { H::DigitalPerformer, 9 }, { H::MagixSequoia, 6 },
        { H::MergingPyramix, 5 },   { H::Reaper, 3 },           { H::StudioOne, 7 },
        { H::SteinbergCubase4, 1 }, { H::SteinbergCubase5, 1 }, { H::SteinbergCubase5Bridged, 1 },
        { H::SteinbergCubase6, 1 }, { H::SteinbergCubase7, 1 }, { H::SteinbergCubase8, 1 },
        { H::SteinbergCubase8_5, 1 }, { H::SteinbergCubase9, 1 }, { H::SteinbergCubase9_5, 1 },
        { H::SteinbergCubase10, 1 }, { H::SteinbergCubase10_5, 1 }, { H::SteinbergCubaseGeneric, 1 },
        { H::SteinbergNuendo3, 1 }, { H::SteinbergNuendo4, 1 }, { H::SteinbergNuendo5, 1 },
        { H::SteinbergNuendoGeneric, 1 }, { H::SteinbergWavelab5, 1 }, { H::SteinbergWavelab6, 1 },
        { H::SteinbergWavelab7, 1 }, { H::SteinbergWavelab8, 1 }, { H::SteinbergWavelabGeneric, 1 },
        { H::SteinbergTestHost, 1 },
    };

    // A host with its own convention keeps it whatever the plug-in format.
    for (const auto& row : rows)
        for (bool aax : { false, true })
            EXPECT_EQ (automaticChannelOrderStandard (hostOf (row.host, aax)), row.standard) << row.host << " aax " << aax;

    // Every other host (near relatives of the named ones included) gets the format's default.
    for (auto other : { H::UnknownHost, H::AbletonLive11, H::BitwigStudio, H::MagixSamplitude, H::AdobePremierePro,
                        H::AppleGarageBand, H::JUCEPluginHost })
    {
        // Outside AAX the fallback is 1.
        EXPECT_EQ (automaticChannelOrderStandard (hostOf (other, false)), 1) << other;
        // Under AAX the fallback is 2.
        EXPECT_EQ (automaticChannelOrderStandard (hostOf (other, true)), 2) << other;
    }
}

TEST (ChannelMapping, EffectiveStandardIsTheStoredOneUnlessAutomatic)
{
    const auto reaper = hostOf (juce::PluginHostType::Reaper);
    // Standard 0 means automatic and takes the host's standard, 3 for this host type.
    EXPECT_EQ (effectiveChannelOrderStandard (0, reaper), 3);
    EXPECT_EQ (effectiveChannelOrderStandard (6, reaper), 6);
    // Values above 10 clamp to 10.
    EXPECT_EQ (effectiveChannelOrderStandard (12, reaper), 10);
    // A negative value is treated as automatic, like 0.
    EXPECT_EQ (effectiveChannelOrderStandard (-3, reaper), 3);

    // Unlike effectiveChannelOrderStandard, any value outside 0..10, above or below, becomes 0
    // (automatic) here.
    EXPECT_EQ (toChannelOrderStandard (0), 0);
    EXPECT_EQ (toChannelOrderStandard (1), 1);
    EXPECT_EQ (toChannelOrderStandard (10), 10);
    EXPECT_EQ (toChannelOrderStandard (11), 0);
    EXPECT_EQ (toChannelOrderStandard (-1), 0);

    EXPECT_STREQ (channelOrderStandardNames[1], "Steinberg  (SMPTE ITU)");
    EXPECT_STREQ (channelOrderStandardNames[10], "Audition (SMPTE ITU)");
}

TEST (ChannelMapping, ActiveLayoutComesFromTheOverrideOrTheFirstEntryOfTheBusWidth)
{
    struct Case { int standard; int layoutOverride; int outputs; const char* key; };
    // Expected keys are the bare entry keys, without the "map" prefix.
    const Case cases[] = {
        { 3, -1, 8, "seven_1" },      // "7.1" comes before "5.1.2" in that table
        { 1, -1, 7, "seven_0" },
        { 1, 7, 7, "five_0_2" },
        { 1, 5, 7, "seven_0" },       // an override of another width is ignored, not cleared
        { 1, 99, 16, "nine_1_6" },    // clamped onto the last entry, which fits
        { 1, -7, 2, "stereo_2_0" },
        { 8, -1, 14, "seven_1_4" },
        { 1, -1, 40, "nine_1_6" },    // wider buses count as 16 channels
        { 2, 23, 3, "lrc_3_0_alt" },
        { 2, -1, 3, "lcr_3_0" },
    };

    for (const auto& c : cases)
    {
        // Points into the standard's table, or is null when no entry fits.
        const auto* active = findActiveChannelLayout (c.standard, c.layoutOverride, c.outputs);
        ASSERT_NE (active, nullptr) << c.standard << "/" << c.outputs;
        EXPECT_STREQ (active->key, c.key) << c.standard << "/" << c.layoutOverride << "/" << c.outputs;
    }

    // Standard 8 has no 12-channel entry.
    EXPECT_EQ (findActiveChannelLayout (8, -1, 12), nullptr);
    // Zero outputs match no entry.
    EXPECT_EQ (findActiveChannelLayout (1, -1, 0), nullptr);
    for (int outputs : { 3, 5, 7, 9, 11, 13, 14, 15, 16 })
        EXPECT_EQ (findActiveChannelLayout (4, -1, outputs), nullptr) << outputs;

    // The upper bound comes from the standard's table, 13 for standard 3; anything below -1
    // becomes -1.
    EXPECT_EQ (clampLayoutOverride (99, 3), 13);
    EXPECT_EQ (clampLayoutOverride (-5, 3), -1);
}

TEST (ChannelMapping, LayoutKeyNamesTheEntryElseTheBusSpeakers)
{
    const auto surround = Set::create7point1point4();
    const auto discrete = Set::discreteChannels (5);
    const auto none = Set::disabled();

    // With an entry the key is "map", the standard, "_" and the entry key.
    EXPECT_EQ (key (3, -1, &surround, 8), "map3_seven_1");
    EXPECT_EQ (key (1, -1, &surround, 12), "map1_seven_1_4");
    // Standard 8 has no 12-channel entry, so the key lists the bus speakers' type abbreviations,
    // comma-joined.
    EXPECT_EQ (key (8, -1, &surround, 12), "L,R,C,LFE,LS,RS,LTF,RTF,LTR,RTR,LRS,RRS");
    // Discrete channels abbreviate to "D" each.
    EXPECT_EQ (key (4, -1, &discrete, 5), "D,D,D,D,D");
    // A disabled bus still gets a table entry when the standard has one for the output count.
    EXPECT_EQ (key (1, -1, &none, 3), "map1_lcr_3_0");
    // No entry and no named speakers: "ch" followed by the output count.
    EXPECT_EQ (key (4, -1, &none, 3), "ch3");
    EXPECT_EQ (key (4, -1, &none, 0), "unknown");
    // A null bus gives "unknown" even with 3 outputs, while a disabled bus with 3 outputs gave
    // "ch3".
    EXPECT_EQ (key (4, -1, nullptr, 3), "unknown");
}

TEST (ChannelMapping, TwoLayoutsHaveTheSameKeyExactlyWhenTheirIdentitiesMatch)
{
    // The audio thread tells a change of layout by the identity alone, without building the key.
    const auto surround = Set::create7point1point4();
    const auto fiveOne = Set::create5point1();
    const auto discrete = Set::discreteChannels (5);
    const auto none = Set::disabled();
    struct Case { int standard, layoutOverride; const Set* bus; int totalOutputs; };
    const Case cases[] = {
        { 3, -1, &surround, 8 }, { 3, 1, &surround, 8 },  { 1, -1, &surround, 12 }, { 8, -1, &surround, 12 },
        { 9, -1, &surround, 12 }, { 8, -1, &fiveOne, 6 }, { 4, -1, &discrete, 5 },  { 5, -1, &discrete, 5 },
        { 1, -1, &none, 3 },      { 2, -1, &none, 3 },    { 4, -1, &none, 3 },      { 4, -1, &none, 4 },
        { 4, -1, &none, 0 },      { 4, -1, nullptr, 3 },  { 7, -1, nullptr, 0 },
    };

    const auto keyOf = [] (const Case& c) { return key (c.standard, c.layoutOverride, c.bus, c.totalOutputs); };
    const auto identityOf = [] (const Case& c) { return identity (c.standard, c.layoutOverride, c.bus, c.totalOutputs); };

    // Every ordered pair is compared, so identity equality must be neither looser nor stricter
    // than key equality: (4,-1,none,3) and (4,-1,none,4) must differ ("ch3", "ch4"), while
    // (4,-1,none,0) and (4,-1,nullptr,3) must match, both "unknown".
    for (const auto& a : cases)
        for (const auto& b : cases)
            EXPECT_EQ (keyOf (a) == keyOf (b), identityOf (a) == identityOf (b)) << keyOf (a) << " / " << keyOf (b);
}

TEST (ChannelMapping, PositionMasksFollowTheBusSpeakers)
{
    struct Case { const char* name; Set bus; const char* left; const char* right; const char* front; const char* rear;
                  const char* earLevel; const char* top; };
    // Each string gives one flag per bus channel in bus order.
    const Case cases[] = {
        { "mono", Set::mono(), "1", "1", "1", "1", "1", "1" },
        { "stereo", Set::stereo(), "10", "01", "11", "11", "11", "11" },
        { "LCR", Set::createLCR(), "101", "011", "111", "111", "111", "111" },
        { "quad", Set::quadraphonic(), "1010", "0101", "1100", "0011", "1111", "1111" },
        { "5.1", Set::create5point1(), "101110", "011101", "111100", "000111", "111111", "000100" },
        { "7.1", Set::create7point1(), "10111010", "01110101", "11110000", "00011111", "11111111", "00010000" },
        { "7.1.2", Set::create7point1point2(), "1011101010", "0111010101", "1111000000", "0001111111",
          "1111111100", "0001000011" },
        { "7.1.4", Set::create7point1point4(), "101110101010", "011101010101", "111100110000", "000111001111",
          "111111000011", "000100111100" },
        { "discrete 4", Set::discreteChannels (4), "1010", "0101", "1111", "1111", "1111", "1111" },
        { "discrete 16", Set::discreteChannels (16), "1010101010101010", "0101010101010101", "1111111111111111",
          "1111111111111111", "1111111111111111", "1111111111111111" },
    };

    for (const auto& c : cases)
    {
        const auto n = c.bus.size();
        // In the 5.1 case, bus order L R C LFE LS RS gives left "101110": centre and LFE count on
        // both sides, and the LFE is the only top channel.
        const auto masks = buildPositionMasks (&c.bus, n);
        EXPECT_EQ (bits (masks.left, n), c.left) << c.name;
        EXPECT_EQ (bits (masks.right, n), c.right) << c.name;
        EXPECT_EQ (bits (masks.front, n), c.front) << c.name;
        EXPECT_EQ (bits (masks.rear, n), c.rear) << c.name;
        EXPECT_EQ (bits (masks.earLevel, n), c.earLevel) << c.name;
        EXPECT_EQ (bits (masks.top, n), c.top) << c.name;

        // Channels the bus does not have belong to every group.
        for (const auto* mask : { &masks.left, &masks.right, &masks.front, &masks.rear, &masks.earLevel, &masks.top })
            for (int i = n; i < maxLayoutChannels; ++i)
                EXPECT_TRUE ((*mask)[(size_t) i]) << c.name << " channel " << i;
    }

    // Without a bus and with a width of 1, channel 0 is left and not right, and every channel from
    // 1 counts as set in both masks.
    const auto withoutBus = buildPositionMasks (nullptr, 1);
    EXPECT_EQ (bits (withoutBus.left, 3), "111");
    EXPECT_EQ (bits (withoutBus.right, 3), "011");
}

TEST (ChannelMapping, ChannelNamesComeFromTheEntryElseTheBusElseDefaults)
{
    const auto sevenZero = Set::create7point0();

    // Entry names win and follow the entry's own order: standard 4's 6-channel entry puts LRS and
    // RRS before C and LFE.
    EXPECT_EQ (makeChannelNames (findActiveChannelLayout (4, -1, 6), nullptr, 6),
               juce::StringArray ({ "L", "R", "LRS", "RRS", "C", "LFE" }));
    // Without an entry the bus's full speaker names are abbreviated, so side surrounds become LSS
    // and RSS.
    EXPECT_EQ (makeChannelNames (nullptr, &sevenZero, 7), juce::StringArray ({ "L", "R", "C", "LSS", "RSS", "LSR", "RSR" }));
    // With neither, default names are used in a fixed order.
    EXPECT_EQ (makeChannelNames (nullptr, nullptr, 3), juce::StringArray ({ "L", "R", "C" }));
    // Default names stop at 16, however wide the request.
    EXPECT_EQ (makeChannelNames (nullptr, nullptr, 20).size(), 16);
    // Zero channels give an empty list.
    EXPECT_TRUE (makeChannelNames (nullptr, nullptr, 0).isEmpty());
}

TEST (ChannelMapping, LfeChannelComesFromTheEntryElseTheBus)
{
    const auto fiveOne = Set::create5point1();
    const auto stereo = Set::stereo();

    // The entry's LFE index wins over the bus: standards 6 and 4 put it at 5, standard 1 at 3.
    EXPECT_EQ (findLfeChannel (findActiveChannelLayout (6, -1, 6), &fiveOne), 5);
    EXPECT_EQ (findLfeChannel (findActiveChannelLayout (4, -1, 6), &fiveOne), 5);
    EXPECT_EQ (findLfeChannel (findActiveChannelLayout (1, -1, 6), &fiveOne), 3);
    // Without an entry the bus's LFE position is used.
    EXPECT_EQ (findLfeChannel (nullptr, &fiveOne), 3);
    EXPECT_EQ (findLfeChannel (nullptr, &stereo), -1);
    // No LFE found, or nothing to search, gives -1.
    EXPECT_EQ (findLfeChannel (nullptr, nullptr), -1);
}

TEST (ChannelMapping, SpeakerAbbreviations)
{
    struct Case { Set::ChannelType type; const char* abbreviation; };
    // Several types share an abbreviation: both top centres give "TC", and side surrounds give the
    // plain "LS" and "RS"; discrete types give "D" and unknown "U".
    const Case cases[] = {
        { Set::left, "L" }, { Set::centre, "C" }, { Set::LFE, "LFE" }, { Set::leftSurround, "LS" },
        { Set::topFrontRight, "RTF" }, { Set::wideLeft, "LW" },
        { Set::topFrontCentre, "TC" }, { Set::topRearCentre, "TC" }, { Set::topSideLeft, "TSL" },
        { Set::topSideRight, "TSR" }, { Set::leftSurroundSide, "LS" }, { Set::rightSurroundSide, "RS" },
        { Set::leftSurroundRear, "LRS" }, { Set::rightSurroundRear, "RRS" }, { Set::leftCentre, "LC" },
        { Set::topMiddle, "TM" }, { Set::LFE2, "L" }, { Set::centreSurround, "CS" },
        { Set::ambisonicW, "AW" }, { Set::discreteChannel0, "D" }, { Set::unknown, "U" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (channelTypeAbbreviation (c.type), c.abbreviation) << Set::getChannelTypeName (c.type);

    struct NameCase { const char* name; const char* abbreviation; };
    // Names give the initials of their words after trimming, with "lfe" kept whole and a hyphen
    // splitting words; "Top Front Left Extra" keeps three initials, "TFL".
    const NameCase names[] = {
        { "Left Surround Side", "LSS" }, { "Top Front Left", "TFL" }, { " lfe ", "LFE" }, { "LFE 2", "L" },
        { "Wide-Left", "WL" }, { "Top Front Left Extra", "TFL" }, { "7", "7" }, { "", "" },
    };
    for (const auto& c : names)
        EXPECT_EQ (abbreviateSpeakerName (c.name), c.abbreviation) << c.name;
}
} // namespace ombrel
