/*
 * Builds the built-in channel-layout tables for each channel-order standard at compile time and
 * hands them out by standard number. Each entry is written as a space-separated label string.
 * entry splits that string into slots, and makeSlot looks each label up in labelTraits to fill in
 * its role and position flags. A static_assert runs everyLabelKnown over every table, so an
 * unknown label stops the build. getBuiltInLayouts picks a table by standard, and getBuiltInLayout
 * indexes into it with clamping. Entry order inside a table matters, because callers search a
 * table front to back and address entries by position.
 */
#include "processor/ChannelLayouts.h"

#include <algorithm>
#include <string_view>

namespace ombrel
{
namespace
{
    // Bits packed into LabelTraits::flags. makeSlot unpacks each bit into one bool of ChannelSlot,
    // so a new flag needs a matching unpack line there.
    enum SpeakerFlag : unsigned
    {
        lfeFlag = 1u << 0, leftFlag = 1u << 1, rightFlag = 1u << 2, centreFlag = 1u << 3,
        frontFlag = 1u << 4, rearFlag = 1u << 5, topFlag = 1u << 6, earFlag = 1u << 7
    };

    // Role and position flags for one label. label points at a string literal with static storage,
    // and that pointer is what a slot keeps.
    struct LabelTraits
    {
        const char* label;
        // Holds a ChannelRole value stored as int, matching ChannelSlot::role.
        int role;
        unsigned flags;
    };

    // Every slot with the same label has the same role and flags, so the tables below only list labels.
    constexpr LabelTraits labelTraits[] = {
        { "M",   roleMono,              leftFlag | centreFlag | frontFlag | earFlag },
        { "L",   roleLeft,              leftFlag | frontFlag | earFlag },
        { "R",   roleRight,             rightFlag | frontFlag | earFlag },
        { "C",   roleCentre,            centreFlag | frontFlag | earFlag },
        { "LFE", roleLfe,               lfeFlag },
        { "LS",  roleLeftSurround,      leftFlag | earFlag },
        { "LSS", roleLeftSurround,      leftFlag | earFlag },
        { "RS",  roleRightSurround,     rightFlag | earFlag },
        { "LRS", roleLeftRearSurround,  leftFlag | rearFlag | earFlag },
        { "RRS", roleRightRearSurround, rightFlag | rearFlag | earFlag },
        { "LW",  roleLeftWide,          leftFlag | frontFlag | earFlag },
        { "RW",  roleRightWide,         rightFlag | frontFlag | earFlag },
        { "LTF", roleLeftTopFront,      leftFlag | frontFlag | topFlag },
        { "RTF", roleRightTopFront,     rightFlag | frontFlag | topFlag },
        { "LTM", roleLeftTopMiddle,     leftFlag | topFlag },
        { "RTM", roleRightTopMiddle,    rightFlag | topFlag },
        { "LTR", roleLeftTopRear,       leftFlag | rearFlag | topFlag },
        { "RTR", roleRightTopRear,      rightFlag | rearFlag | topFlag },
        { "S",   roleSurround,          earFlag },
        { "SC",  roleCentreSurround,    earFlag },
        { "CS",  roleCentreSurround,    earFlag },
    };

    // Compares the label against every labelTraits row. The loop does not stop at a match, so a
    // duplicated label would take its last row, but each label appears only once. A label with no
    // row leaves role as roleNone and label empty, which everyLabelKnown rejects. For example,
    // makeSlot (3, "LFE") gives index 3, roleLfe, and only lfe set.
    constexpr ChannelSlot makeSlot (int index, std::string_view label)
    {
        // Starts from a default-constructed slot, so any flag not set below stays false.
        ChannelSlot slot;
        slot.index = index;

        for (const auto& traits : labelTraits)
        {
            // Compares contents, not pointers, because the const char* converts to a string_view
            // for the comparison.
            if (label != traits.label)
                continue;

            slot.role = traits.role;
            // The pointer comes from the table, not from label. label is a view into the longer
            // layout string and is not null-terminated, so it could not be kept as a const char*.
            slot.label = traits.label;
            slot.lfe = (traits.flags & lfeFlag) != 0;
            slot.left = (traits.flags & leftFlag) != 0;
            slot.right = (traits.flags & rightFlag) != 0;
            slot.centre = (traits.flags & centreFlag) != 0;
            slot.front = (traits.flags & frontFlag) != 0;
            slot.rear = (traits.flags & rearFlag) != 0;
            slot.top = (traits.flags & topFlag) != 0;
            slot.earLevel = (traits.flags & earFlag) != 0;
        }

        return slot;
    }

    /** Builds an entry from its labels in bus order, separated by single spaces. */
    constexpr ChannelLayoutEntry entry (int layoutNumber, const char* key, const char* name, std::string_view labels)
    {
        ChannelLayoutEntry result;
        result.layoutNumber = layoutNumber;
        result.key = key;
        result.name = name;

        // Takes one label per pass until the string is used up. Labels beyond maxLayoutChannels
        // are dropped without error, so a longer string would be cut short silently.
        while (! labels.empty() && result.channelCount < maxLayoutChannels)
        {
            // find returns npos for the last label, and min turns that into the remaining size.
            // Tracing "L R": the first pass has end 1 and yields "L", and the second has npos
            // clamped to 1 and yields "R".
            const auto end = std::min (labels.find (' '), labels.size());
            // A slot's index is its position in bus order, which is the count of labels taken so
            // far.
            result.channels[(size_t) result.channelCount] = makeSlot (result.channelCount, labels.substr (0, end));
            ++result.channelCount;
            // Drops the label and its trailing space. For the last label end + 1 exceeds the size,
            // so min keeps remove_prefix in bounds and leaves the view empty. Two adjacent spaces
            // would yield an empty label with no role, which fails the static_assert.
            labels.remove_prefix (std::min (end + 1, labels.size()));
        }

        return result;
    }

    // Served for standard 1 and for every value getBuiltInLayouts does not list. Order decides
    // which entry a search by channel count reaches first: with 7 channels that is seven_0, not
    // the later five_0_2. Entry positions are also what a layout override indexes, so reordering
    // changes both.
    constexpr ChannelLayoutEntry table1[] = {
        entry (0, "mono_1_0", "Mono", "M"),
        entry (1, "stereo_2_0", "Stereo", "L R"),
        entry (2, "lcr_3_0", "LRC", "L R C"),
        entry (4, "quad_4_0", "Quadro", "L R LS RS"),
        entry (5, "five_0", "5.0", "L R C LS RS"),
        entry (6, "five_1", "5.1", "L R C LFE LS RS"),
        entry (11, "seven_0", "7.0", "L R C LS RS LRS RRS"),
        entry (7, "five_0_2", "5.0.2", "L R C LS RS LTM RTM"),
        entry (12, "seven_1", "7.1", "L R C LFE LS RS LRS RRS"),
        entry (8, "five_1_2", "5.1.2", "L R C LFE LS RS LTM RTM"),
        entry (9, "five_0_4", "5.0.4", "L R C LS RS LTF RTF LTR RTR"),
        entry (13, "seven_0_2", "7.0.2", "L R C LS RS LRS RRS LTM RTM"),
        entry (14, "seven_1_2", "7.1.2", "L R C LFE LS RS LRS RRS LTM RTM"),
        entry (10, "five_1_4", "5.1.4", "L R C LFE LS RS LTF RTF LTR RTR"),
        entry (15, "seven_0_4", "7.0.4", "L R C LS RS LTF RTF LTR RTR LRS RRS"),
        entry (16, "seven_1_4", "7.1.4", "L R C LFE LS RS LTF RTF LTR RTR LRS RRS"),
        entry (21, "nine_0_4", "9.0.4", "L R C LS RS LTF RTF LTR RTR LRS RRS LW RW"),
        entry (17, "seven_0_6", "7.0.6", "L R C LS RS LTF RTF LTR RTR LRS RRS LTM RTM"),
        entry (22, "nine_1_4", "9.1.4", "L R C LFE LS RS LTF RTF LTR RTR LRS RRS LW RW"),
        entry (18, "seven_1_6", "7.1.6", "L R C LFE LS RS LTF RTF LTR RTR LRS RRS LTM RTM"),
        entry (24, "nine_1_6", "9.1.6", "L R C LFE LS RS LTF RTF LTR RTR LRS RRS LW RW LTM RTM"),
    };

    // Listed from most to fewest channels. Several channel counts have two entries with the same
    // layout number, such as seven_1 and seven_1_alt. A search by channel count reaches the first
    // of the pair, so the alternative is used only when chosen by position.
    constexpr ChannelLayoutEntry table2[] = {
        entry (24, "nine_1_6", "9.1.6", "L R C LFE LS RS LTF RTF LTR RTR LRS RRS LW RW LTM RTM"),
        entry (23, "nine_0_6", "9.0.6", "L R C LS RS LTF RTF LTR RTR LRS RRS LW RW LTM RTM"),
        entry (22, "nine_1_4", "9.1.4", "L R C LFE LS RS LTF RTF LTR RTR LRS RRS LW RW"),
        entry (18, "seven_1_6", "7.1.6", "L R C LFE LS RS LTF RTF LTR RTR LRS RRS LTM RTM"),
        entry (21, "nine_0_4", "9.0.4", "L R C LS RS LTF RTF LTR RTR LRS RRS LW RW"),
        entry (17, "seven_0_6", "7.0.6", "L R C LS RS LTF RTF LTR RTR LRS RRS LTM RTM"),
        entry (16, "seven_1_4", "7.1.4", "L R C LFE LS RS LTF RTF LTR RTR LRS RRS"),
        entry (15, "seven_0_4", "7.0.4", "L R C LS RS LTF RTF LTR RTR LRS RRS"),
        entry (14, "seven_1_2", "7.1.2", "L R C LFE LS RS LRS RRS LTM RTM"),
        entry (14, "seven_1_2_alt", "7.1.2 (Alt)", "L C R RRS LFE LS RS LRS LTM RTM"),
        entry (10, "five_1_4", "5.1.4", "L R C LFE LRS RRS LTF RTF LTR RTR"),
        entry (13, "seven_0_2", "7.0.2", "L R C LS RS LRS RRS LTM RTM"),
        entry (9, "five_0_4", "5.0.4", "L R C LRS RRS LTF RTF LTR RTR"),
        entry (12, "seven_1", "7.1", "L R C LFE LS RS LRS RRS"),
        entry (12, "seven_1_alt", "7.1 (Alt)", "L C R RRS LFE LS RS LRS"),
        entry (8, "five_1_2", "5.1.2", "L R C LFE LRS RRS LTM RTM"),
        entry (11, "seven_0", "7.0", "L R C LS RS LRS RRS"),
        entry (7, "five_0_2", "5.0.2", "L R C LRS RRS LTM RTM"),
        entry (6, "five_1", "5.1", "L R C LFE LRS RRS"),
        entry (6, "five_1_alt", "5.1 (Alt)", "L C R RRS LFE LRS"),
        entry (5, "five_0", "5.0", "L R C LRS RRS"),
        entry (4, "quad_4_0", "Quad", "L R LRS RRS"),
        entry (2, "lcr_3_0", "LCR", "L C R"),
        entry (2, "lrc_3_0_alt", "LRC (Alt)", "L R C"),
        entry (1, "stereo_2_0", "Stereo", "L R"),
        entry (0, "mono_1_0", "Mono", "M"),
    };

    // Has layouts the first table lacks, such as three_1 and nine_1. Its nine_1_4 and nine_1_6
    // list their speakers in a different bus order from table1.
    constexpr ChannelLayoutEntry table3[] = {
        entry (0, "mono_1_0", "Mono", "M"),
        entry (1, "stereo_2_0", "Stereo", "L R"),
        entry (3, "three_1", "3.1", "L R C LFE"),
        entry (4, "quad_4_0", "Quad", "L R LRS RRS"),
        entry (6, "five_1", "5.1", "L R C LFE LS RS"),
        entry (12, "seven_1", "7.1", "L R C LFE LS RS LRS RRS"),
        entry (8, "five_1_2", "5.1.2", "L R C LFE LS RS LTM RTM"),
        entry (14, "seven_1_2", "7.1.2", "L R C LFE LS RS LRS RRS LTM RTM"),
        entry (10, "five_1_4", "5.1.4", "L R C LFE LS RS LTF RTF LTR RTR"),
        entry (19, "nine_1", "9.1", "L R C LFE LS RS LRS RRS LW RW"),
        entry (16, "seven_1_4", "7.1.4", "L R C LFE LS RS LRS RRS LTF RTF LTR RTR"),
        entry (20, "nine_1_2", "9.1.2", "L R C LFE LS RS LRS RRS LTM RTM LW RW"),
        entry (22, "nine_1_4", "9.1.4", "L R C LFE LS RS LRS RRS LTF RTF LW RW LTR RTR"),
        entry (24, "nine_1_6", "9.1.6", "L R C LFE LS RS LRS RRS LTM RTM LW RW LTF RTF LTR RTR"),
    };

    // Puts C and LFE after the surround pairs in every layout that has a centre, so the same key
    // gives slots with different indices and roles than in table1.
    constexpr ChannelLayoutEntry table4[] = {
        entry (0, "mono_1_0", "Mono", "M"),
        entry (1, "stereo_2_0", "Stereo", "L R"),
        entry (4, "quad_4_0", "Quad", "L R LRS RRS"),
        entry (6, "five_1", "5.1", "L R LRS RRS C LFE"),
        entry (12, "seven_1", "7.1", "L R LS RS LRS RRS C LFE"),
        entry (8, "five_1_2", "5.1.2", "L R LRS RRS C LFE LTM RTM"),
        entry (14, "seven_1_2", "7.1.2", "L R LS RS LRS RRS C LFE LTM RTM"),
        entry (10, "five_1_4", "5.1.4", "L R LRS RRS C LFE LTF RTF LTR RTR"),
        entry (19, "nine_1", "9.1", "L R LS RS LRS RRS C LFE LW RW"),
        entry (16, "seven_1_4", "7.1.4", "L R LS RS LRS RRS C LFE LTF RTF LTR RTR"),
    };

    // In its nine-series layouts, the wide pair LW and RW comes right after LFE, ahead of the
    // surrounds.
    constexpr ChannelLayoutEntry table5[] = {
        entry (0, "mono_1_0", "Mono", "M"),
        entry (1, "stereo_2_0", "Stereo", "L R"),
        entry (2, "lcr_3_0", "3.0", "L R C"),
        entry (5, "five_0", "5.0", "L R C LSS RRS"),
        entry (6, "five_1", "5.1", "L R C LFE LRS RRS"),
        entry (11, "seven_0", "7.0", "L R C LS RS LRS RRS"),
        entry (12, "seven_1", "7.1", "L R C LFE LS RS LRS RRS"),
        entry (8, "five_1_2", "5.1.2", "L R C LFE LRS RRS LTM RTM"),
        entry (13, "seven_0_2", "7.0.2", "L R C LS RS LRS RRS LTM RTM"),
        entry (14, "seven_1_2", "7.1.2", "L R C LFE LS RS LRS RRS LTM RTM"),
        entry (19, "nine_1", "9.1", "L R C LFE LW RW LS RS LRS RRS"),
        entry (10, "five_1_4", "5.1.4", "L R C LFE LRS RRS LTF RTF LTR RTR"),
        entry (16, "seven_1_4", "7.1.4", "L R C LFE LS RS LRS RRS LTF RTF LTR RTR"),
        entry (20, "nine_1_2", "9.1.2", "L R C LFE LW RW LS RS LRS RRS LTM RTM"),
        entry (18, "seven_1_6", "7.1.6", "L R C LFE LS RS LRS RRS LTF RTF LTM RTM LTR RTR"),
        entry (22, "nine_1_4", "9.1.4", "L R C LFE LW RW LS RS LRS RRS LTF RTF LTR RTR"),
        entry (23, "nine_0_6", "9.0.6", "L R C LW RW LS RS LRS RRS LTF RTF LTM RTM LTR RTR"),
        entry (24, "nine_1_6", "9.1.6", "L R C LFE LW RW LS RS LRS RRS LTF RTF LTM RTM LTR RTR"),
    };

    // Places LFE last in every layout that has one, and in most of them puts C after the first
    // surround pair.
    constexpr ChannelLayoutEntry table6[] = {
        entry (0, "mono_1_0", "Mono", "M"),
        entry (1, "stereo_2_0", "Stereo", "L R"),
        entry (2, "lcr_3_0", "LCR", "L C R"),
        entry (4, "quad_4_0", "Quadro", "L R LS RS"),
        entry (5, "five_0", "5.0", "L R C LRS RRS"),
        entry (6, "five_1", "5.1", "L R C LRS RRS LFE"),
        entry (11, "seven_0", "7.0", "L R LS RS C LRS RRS"),
        entry (12, "seven_1", "7.1", "L R LS RS C LRS RRS LFE"),
        entry (8, "five_1_2", "5.1.2", "L R LRS RRS C LTM RTM LFE"),
        entry (10, "five_1_4", "5.1.4", "L R LRS RRS C LTF RTF LTR RTR LFE"),
        entry (13, "seven_0_2", "7.0.2", "L R LS RS C LRS RRS LTM RTM"),
        entry (14, "seven_1_2", "7.1.2", "L R LS RS C LRS RRS LTM RTM LFE"),
        entry (16, "seven_1_4", "7.1.4", "L R LS RS C LRS RRS LTF RTF LTR RTR LFE"),
        entry (18, "seven_1_6", "7.1.6", "L R LS RS C LRS RRS LTF RTF LTR RTR LTM RTM LFE"),
        entry (22, "nine_1_4", "9.1.4", "L R LS RS C LRS RRS LTF RTF LTR RTR LW RW LFE"),
        entry (24, "nine_1_6", "9.1.6", "L R LS RS C LRS RRS LTF RTF LTR RTR LW RW LTM RTM LFE"),
    };

    // Its nine_1_6 places the wide pair after the rear surrounds and before the six height labels.
    constexpr ChannelLayoutEntry table7[] = {
        entry (0, "mono_1_0", "Mono", "M"),
        entry (1, "stereo_2_0", "Stereo", "L R"),
        entry (4, "quad_4_0", "Quad", "L R LRS RRS"),
        entry (5, "five_0", "5.0", "L R C LRS RRS"),
        entry (6, "five_1", "5.1", "L R C LFE LRS RRS"),
        entry (11, "seven_0", "7.0", "L R C LS RS LRS RRS"),
        entry (12, "seven_1", "7.1", "L R C LFE LS RS LRS RRS"),
        entry (8, "five_1_2", "5.1.2", "L R C LFE LRS RRS LTM RTM"),
        entry (13, "seven_0_2", "7.0.2", "L R C LS RS LRS RRS LTM RTM"),
        entry (14, "seven_1_2", "7.1.2", "L R C LFE LS RS LRS RRS LTM RTM"),
        entry (10, "five_1_4", "5.1.4", "L R C LFE LRS RRS LTF RTF LTR RTR"),
        entry (16, "seven_1_4", "7.1.4", "L R C LFE LS RS LRS RRS LTF RTF LTR RTR"),
        entry (18, "seven_1_6", "7.1.6", "L R C LFE LS RS LRS RRS LTF RTF LTM RTM LTR RTR"),
        entry (24, "nine_1_6", "9.1.6", "L R C LFE LS RS LRS RRS LW RW LTF RTF LTM RTM LTR RTR"),
    };

    // Its seven_1_4 lists the top-middle pair ahead of the four top-front and top-rear labels,
    // giving 14 labels where other tables give 12.
    constexpr ChannelLayoutEntry table8[] = {
        entry (0, "mono_1_0", "Mono", "M"),
        entry (1, "stereo_2_0", "Stereo", "L R"),
        entry (4, "quad_4_0", "4.0", "L R LS RS"),
        entry (6, "five_1", "5.1", "L R C LFE LS RS"),
        entry (12, "seven_1", "7.1", "L R C LFE LS RS LRS RRS"),
        entry (14, "seven_1_2", "7.1.2", "L R C LFE LS RS LRS RRS LTM RTM"),
        entry (16, "seven_1_4", "7.1.4", "L R C LFE LS RS LRS RRS LTM RTM LTF RTF LTR RTR"),
    };

    // quad_4_0 comes before lcrs_4_0, so a 4-channel search reaches quad first. six_1 and ten_2
    // are the layouts that use SC and CS, and ten_2 has 12 labels.
    constexpr ChannelLayoutEntry table9[] = {
        entry (0, "mono_1_0", "Mono", "M"),
        entry (1, "stereo_2_0", "Stereo", "L R"),
        entry (4, "quad_4_0", "Quad", "L R LRS RRS"),
        entry (25, "lcrs_4_0", "LCRS", "L C R S"),
        entry (6, "five_1", "5.1", "L R C LFE LRS RRS"),
        entry (26, "six_1", "6.1", "L R C LFE LRS RRS SC"),
        entry (12, "seven_1", "7.1", "L R C LFE LS RS LRS RRS"),
        entry (27, "ten_2", "10.2", "L R C LS RS LRS RRS CS LW RW LTM RTM"),
    };

    /** A label missing from labelTraits leaves its slot without a role. */
    template <size_t N>
    constexpr bool everyLabelKnown (const ChannelLayoutEntry (&table)[N])
    {
        // Runs during constant evaluation through the static_assert below. Only slots below
        // channelCount are checked, because the rest are default slots whose role is roleNone.
        for (const auto& layout : table)
            for (int channel = 0; channel < layout.channelCount; ++channel)
                if (layout.channels[(size_t) channel].role == roleNone)
                    return false;

        return true;
    }

    // Turns a misspelled or unlisted label in any table into a compile error instead of a channel
    // with no role.
    static_assert (everyLabelKnown (table1) && everyLabelKnown (table2) && everyLabelKnown (table3)
                   && everyLabelKnown (table4) && everyLabelKnown (table5) && everyLabelKnown (table6)
                   && everyLabelKnown (table7) && everyLabelKnown (table8) && everyLabelKnown (table9));
}

std::span<const ChannelLayoutEntry> getBuiltInLayouts (int standard) noexcept
{
    // Values 0, 1, 10, negatives and anything above 9 fall to the default case, so each of them
    // gets table1.
    switch (standard)
    {
        case 2:  return table2;
        case 3:  return table3;
        case 4:  return table4;
        case 5:  return table5;
        case 6:  return table6;
        case 7:  return table7;
        case 8:  return table8;
        case 9:  return table9;
        default: return table1;
    }
}

const ChannelLayoutEntry& getBuiltInLayout (int standard, int index) noexcept
{
    const auto table = getBuiltInLayouts (standard);
    // Every table has at least one entry, so size() - 1 is never negative. An index of 99 against
    // the seven-entry table8 clamps to 6, the seven_1_4 entry, and a negative index gives the
    // first entry.
    return table[(size_t) std::clamp (index, 0, (int) table.size() - 1)];
}
}
