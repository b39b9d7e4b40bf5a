/*
 * Pins the built-in channel layout tables for each of nine standards. The checks cover channel
 * counts in table order; the name, key, layout number and channel labels of sample entries; index
 * clamping; per-slot traits; and the rule that a key keeps one layout number across all tables.
 * Each entry holds a fixed array of maxLayoutChannels slots, of which only the first channelCount
 * are filled, so loops stop at channelCount and the remaining slots are checked as blank.
 * Standards outside 1 to 9 must return the very same storage as standard 1, which is checked by
 * comparing data pointers.
 */
#include <gtest/gtest.h>

#include "processor/ChannelLayouts.h"

#include <map>
#include <string>
#include <vector>

namespace ombrel
{
namespace
{
    // Joins the filled slots' labels with single spaces, so a three-channel entry gives "L R C";
    // slots past channelCount are never read.
    std::string labelsOf (const ChannelLayoutEntry& entry)
    {
        std::string labels;
        for (int i = 0; i < entry.channelCount; ++i)
        {
            if (i > 0)
                labels += ' ';
            labels += entry.channels[(size_t) i].label;
        }
        return labels;
    }

    // Collects channel counts in table order, so a reordered or added entry changes the vector and
    // fails the comparison.
    std::vector<int> channelCountsOf (int standard)
    {
        std::vector<int> counts;
        for (const auto& entry : getBuiltInLayouts (standard))
            counts.push_back (entry.channelCount);
        return counts;
    }
}

TEST (ChannelLayouts, EachStandardHasItsTableInOrderOfChannelCount)
{
    // These are exact per-standard sequences. The tables are not all ascending (standard 2 runs
    // from 16 down to 1, and standard 6 has 10 before 9), so the order itself is pinned.
    const std::map<int, std::vector<int>> expected {
        { 1, { 1, 2, 3, 4, 5, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 12, 13, 13, 14, 14, 16 } },
        { 2, { 16, 15, 14, 14, 13, 13, 12, 11, 10, 10, 10, 9, 9, 8, 8, 8, 7, 7, 6, 6, 5, 4, 3, 3, 2, 1 } },
        { 3, { 1, 2, 4, 4, 6, 8, 8, 10, 10, 10, 12, 12, 14, 16 } },
        { 4, { 1, 2, 4, 6, 8, 8, 10, 10, 10, 12 } },
        { 5, { 1, 2, 3, 5, 6, 7, 8, 8, 9, 10, 10, 10, 12, 12, 14, 14, 15, 16 } },
        { 6, { 1, 2, 3, 4, 5, 6, 7, 8, 8, 10, 9, 10, 12, 14, 14, 16 } },
        { 7, { 1, 2, 4, 5, 6, 7, 8, 8, 9, 10, 10, 12, 14, 16 } },
        { 8, { 1, 2, 4, 6, 8, 10, 14 } },
        { 9, { 1, 2, 4, 4, 6, 7, 8, 12 } },
    };

    for (const auto& [standard, counts] : expected)
        EXPECT_EQ (channelCountsOf (standard), counts) << "standard " << standard;

    // Automatic, the last standard and anything out of range share the first table.
    for (int standard : { 0, 10, 11, -1, 1000 })
        EXPECT_EQ (getBuiltInLayouts (standard).data(), getBuiltInLayouts (1).data()) << standard;
}

TEST (ChannelLayouts, EntriesCarryTheirNamesKeysNumbersAndChannelOrder)
{
    struct Case { int standard; int index; const char* name; const char* key; int number; const char* labels; };
    // The same key can carry a different label order per standard. For example, nine_1_6 lists LRS
    // RRS after LTR RTR in standard 1 but right after RS in standard 3, while its number stays 24.
    const Case cases[] = {
        { 1, 0, "Mono", "mono_1_0", 0, "M" },
        { 1, 2, "LRC", "lcr_3_0", 2, "L R C" },
        { 1, 3, "Quadro", "quad_4_0", 4, "L R LS RS" },
        { 1, 15, "7.1.4", "seven_1_4", 16, "L R C LFE LS RS LTF RTF LTR RTR LRS RRS" },
        { 1, 20, "9.1.6", "nine_1_6", 24, "L R C LFE LS RS LTF RTF LTR RTR LRS RRS LW RW LTM RTM" },
        { 2, 0, "9.1.6", "nine_1_6", 24, "L R C LFE LS RS LTF RTF LTR RTR LRS RRS LW RW LTM RTM" },
        { 2, 9, "7.1.2 (Alt)", "seven_1_2_alt", 14, "L C R RRS LFE LS RS LRS LTM RTM" },
        { 2, 14, "7.1 (Alt)", "seven_1_alt", 12, "L C R RRS LFE LS RS LRS" },
        { 2, 19, "5.1 (Alt)", "five_1_alt", 6, "L C R RRS LFE LRS" },
        { 2, 22, "LCR", "lcr_3_0", 2, "L C R" },
        { 2, 23, "LRC (Alt)", "lrc_3_0_alt", 2, "L R C" },
        { 2, 25, "Mono", "mono_1_0", 0, "M" },
        { 3, 2, "3.1", "three_1", 3, "L R C LFE" },
        { 3, 12, "9.1.4", "nine_1_4", 22, "L R C LFE LS RS LRS RRS LTF RTF LW RW LTR RTR" },
        { 3, 13, "9.1.6", "nine_1_6", 24, "L R C LFE LS RS LRS RRS LTM RTM LW RW LTF RTF LTR RTR" },
        { 4, 3, "5.1", "five_1", 6, "L R LRS RRS C LFE" },
        { 4, 9, "7.1.4", "seven_1_4", 16, "L R LS RS LRS RRS C LFE LTF RTF LTR RTR" },
        { 5, 2, "3.0", "lcr_3_0", 2, "L R C" },
        { 5, 3, "5.0", "five_0", 5, "L R C LSS RRS" },
        { 5, 16, "9.0.6", "nine_0_6", 23, "L R C LW RW LS RS LRS RRS LTF RTF LTM RTM LTR RTR" },
        { 6, 5, "5.1", "five_1", 6, "L R C LRS RRS LFE" },
        { 6, 9, "5.1.4", "five_1_4", 10, "L R LRS RRS C LTF RTF LTR RTR LFE" },
        { 6, 15, "9.1.6", "nine_1_6", 24, "L R LS RS C LRS RRS LTF RTF LTR RTR LW RW LTM RTM LFE" },
        { 7, 13, "9.1.6", "nine_1_6", 24, "L R C LFE LS RS LRS RRS LW RW LTF RTF LTM RTM LTR RTR" },
        { 8, 2, "4.0", "quad_4_0", 4, "L R LS RS" },
        { 8, 6, "7.1.4", "seven_1_4", 16, "L R C LFE LS RS LRS RRS LTM RTM LTF RTF LTR RTR" },
        { 9, 3, "LCRS", "lcrs_4_0", 25, "L C R S" },
        { 9, 5, "6.1", "six_1", 26, "L R C LFE LRS RRS SC" },
        { 9, 7, "10.2", "ten_2", 27, "L R C LS RS LRS RRS CS LW RW LTM RTM" },
    };

    for (const auto& c : cases)
    {
        const auto& entry = getBuiltInLayout (c.standard, c.index);
        EXPECT_STREQ (entry.name, c.name) << c.standard << "/" << c.index;
        EXPECT_STREQ (entry.key, c.key) << c.standard << "/" << c.index;
        EXPECT_EQ (entry.layoutNumber, c.number) << c.standard << "/" << c.index;
        EXPECT_EQ (labelsOf (entry), c.labels) << c.standard << "/" << c.index;
    }
}

TEST (ChannelLayouts, LookupByIndexClampsIntoTheTable)
{
    // Index -4 clamps to the first entry and 99 to the last. Addresses are compared, so the lookup
    // must return a reference into the table rather than a copy.
    EXPECT_EQ (&getBuiltInLayout (3, -4), &getBuiltInLayouts (3).front());
    EXPECT_EQ (&getBuiltInLayout (3, 99), &getBuiltInLayouts (3).back());
    // Standard 8 has seven entries (indices 0 to 6), so index 7 is one past the end and clamps to
    // the last entry, 7.1.4.
    EXPECT_STREQ (getBuiltInLayout (8, 7).name, "7.1.4");
}

TEST (ChannelLayouts, SlotsFollowTheirLabelAndEmptySlotsStayBlank)
{
    struct Traits { int role; bool lfe, left, right, centre, front, rear, top, earLevel; };
    // Role and placement flags depend only on the label, whatever the standard or slot position.
    // LS and LSS share role 6, and SC and CS share role 19.
    const std::map<std::string, Traits> traitsByLabel {
        { "M",   { 1, false, true, false, true, true, false, false, true } },
        { "L",   { 2, false, true, false, false, true, false, false, true } },
        { "R",   { 3, false, false, true, false, true, false, false, true } },
        { "C",   { 4, false, false, false, true, true, false, false, true } },
        { "LFE", { 5, true, false, false, false, false, false, false, false } },
        { "LS",  { 6, false, true, false, false, false, false, false, true } },
        { "LSS", { 6, false, true, false, false, false, false, false, true } },
        { "RS",  { 7, false, false, true, false, false, false, false, true } },
        { "LRS", { 8, false, true, false, false, false, true, false, true } },
        { "RRS", { 9, false, false, true, false, false, true, false, true } },
        { "LW",  { 10, false, true, false, false, true, false, false, true } },
        { "RW",  { 11, false, false, true, false, true, false, false, true } },
        { "LTF", { 12, false, true, false, false, true, false, true, false } },
        { "RTF", { 13, false, false, true, false, true, false, true, false } },
        { "LTM", { 14, false, true, false, false, false, false, true, false } },
        { "RTM", { 15, false, false, true, false, false, false, true, false } },
        { "LTR", { 16, false, true, false, false, false, true, true, false } },
        { "RTR", { 17, false, false, true, false, false, true, true, false } },
        { "S",   { 18, false, false, false, false, false, false, false, true } },
        { "SC",  { 19, false, false, false, false, false, false, false, true } },
        { "CS",  { 19, false, false, false, false, false, false, false, true } },
    };

    for (int standard = 1; standard <= 9; ++standard)
    {
        for (const auto& entry : getBuiltInLayouts (standard))
        {
            for (int i = 0; i < maxLayoutChannels; ++i)
            {
                const auto& slot = entry.channels[(size_t) i];
                const auto where = std::to_string (standard) + " " + entry.key + " #" + std::to_string (i);

                // Unused slots must be fully blank: index -1, role 0, an empty label and no flag
                // set.
                if (i >= entry.channelCount)
                {
                    EXPECT_EQ (slot.index, -1) << where;
                    EXPECT_EQ (slot.role, 0) << where;
                    EXPECT_STREQ (slot.label, "") << where;
                    EXPECT_FALSE (slot.lfe || slot.left || slot.right || slot.centre || slot.front || slot.rear
                                  || slot.top || slot.earLevel) << where;
                    continue;
                }

                EXPECT_EQ (slot.index, i) << where;
                const auto found = traitsByLabel.find (slot.label);
                // An unknown label aborts the whole test here, because ASSERT returns from the
                // test body and skips the remaining standards.
                ASSERT_NE (found, traitsByLabel.end()) << where << " " << slot.label;
                const auto& t = found->second;
                EXPECT_EQ (slot.role, t.role) << where;
                // Compared as vectors, so a failure prints all eight flags at once.
                EXPECT_EQ (std::vector<bool> ({ slot.lfe, slot.left, slot.right, slot.centre, slot.front, slot.rear, slot.top, slot.earLevel }),
                           std::vector<bool> ({ t.lfe, t.left, t.right, t.centre, t.front, t.rear, t.top, t.earLevel })) << where;
            }
        }
    }
}

TEST (ChannelLayouts, ALayoutKeepsItsNumberInEveryTable)
{
    std::map<std::string, int> numberByKey;
    for (int standard = 1; standard <= 9; ++standard)
    {
        for (const auto& entry : getBuiltInLayouts (standard))
        {
            auto key = std::string (entry.key);
            // An _alt variant counts as its base key, so five_1_alt must carry five_1's number 6.
            // Stripping four characters turns "five_1_alt" into "five_1".
            if (key.ends_with ("_alt"))
                key.resize (key.size() - 4);

            // emplace keeps the first number seen for a key and returns it, so each later entry
            // with that key is compared against that first number.
            const auto [it, inserted] = numberByKey.emplace (key, entry.layoutNumber);
            EXPECT_EQ (it->second, entry.layoutNumber) << standard << " " << entry.key;
        }
    }
}
} // namespace ombrel
