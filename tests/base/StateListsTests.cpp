/*
 * Checks the statelists helpers that turn number lists into comma-joined text and back, and that
 * read an int property from a ValueTree. Each test feeds edge inputs and pins the result: junk
 * pieces become 0, a count argument caps list length, and values beyond int clamp to its limits.
 */
#include <gtest/gtest.h>

#include "base/StateLists.h"

#include <limits>
#include <utility>
#include <vector>

namespace ombrel
{
TEST (StateLists, FormatsFixedDecimalsJoinedWithCommas)
{
    const float gains[] = { -100.0f, 0.5f, 12.0f };
    EXPECT_EQ (ombrel::statelists::formatFloats (gains, 6), "-100.000000,0.500000,12.000000");

    const float pitches[] = { 7.0f, -0.25f };
    EXPECT_EQ (ombrel::statelists::formatFloats (pitches, 2), "7.00,-0.25");

    const int steps[] = { 0, -3, 12 };
    EXPECT_EQ (ombrel::statelists::formatInts (steps), "0,-3,12");
    EXPECT_EQ (ombrel::statelists::formatInts ({}), "");
}

TEST (StateLists, ParsesPiecesAsFiniteNumbers)
{
    using ombrel::statelists::parseFloats;

    // "nan", "inf" and "1e999" become 0 like the text pieces, and the empty piece between commas
    // still takes a slot, giving seven values under a limit of ten.
    EXPECT_EQ (parseFloats ("1.5,abc,,nan,inf,1e999,-2", 10), (std::vector<float> { 1.5f, 0, 0, 0, 0, 0, -2.0f }));
    EXPECT_EQ (parseFloats ("1,2,3,4", 2), (std::vector<float> { 1.0f, 2.0f }));
    EXPECT_EQ (parseFloats ("1e300", 1), (std::vector<float> { 0.0f })) << "beyond the float range";
    EXPECT_TRUE (parseFloats ("", 5).empty());
    // A trailing comma adds an empty piece read as 0, while wholly empty text gives no pieces.
    EXPECT_EQ (parseFloats ("4,", 5), (std::vector<float> { 4.0f, 0.0f }));
}

TEST (StateLists, ParsesLeadingIntegersWithoutOverflow)
{
    // Each pair is an input and its expected leading int: "3.9" stops at the dot, "+5" gives 0,
    // and eleven digits clamp to the int limits.
    const std::pair<const char*, int> cases[] = {
        { "42", 42 }, { "  -7", -7 }, { "3.9", 3 }, { "12abc", 12 }, { "abc", 0 }, { "", 0 }, { "+5", 0 },
        { "99999999999", std::numeric_limits<int>::max() }, { "-99999999999", std::numeric_limits<int>::min() },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (ombrel::statelists::parseLeadingInt (juce::String (text).getCharPointer()), expected) << text;

    EXPECT_EQ (ombrel::statelists::parseInts ("1,0,x,-4", 3), (std::vector<int> { 1, 0, 0 }));
    // Unlike parseInts, this accepts "+5" and truncates "-2.75" to -2; "+-5" gives 0 and the limit
    // of four drops "9".
    EXPECT_EQ (ombrel::statelists::parseWholeNumbers (" +5,+-5,-2.75,7x,9", 4), (std::vector<int> { 5, 0, -2, 7 }));
}

TEST (StateLists, ReadsIntPropertiesOfAnyKindSafely)
{
    juce::ValueTree tree ("t");
    tree.setProperty ("int", 5, nullptr);
    tree.setProperty ("huge", 1.0e12, nullptr);
    tree.setProperty ("negativeHuge", -1.0e12, nullptr);
    tree.setProperty ("nan", std::numeric_limits<double>::quiet_NaN(), nullptr);
    tree.setProperty ("text", "16 rows", nullptr);
    tree.setProperty ("int64", (juce::int64) 1 << 40, nullptr);

    using ombrel::statelists::readIntProperty;
    EXPECT_EQ (readIntProperty (tree, "int", -1), 5);
    // Doubles and the 2^40 int64 beyond int clamp to the nearest limit instead of taking the
    // default.
    EXPECT_EQ (readIntProperty (tree, "huge", -1), std::numeric_limits<int>::max());
    EXPECT_EQ (readIntProperty (tree, "negativeHuge", -1), std::numeric_limits<int>::min());
    // NaN gives the default -1, as an absent property does, while text gives its leading number
    // 16.
    EXPECT_EQ (readIntProperty (tree, "nan", -1), -1);
    EXPECT_EQ (readIntProperty (tree, "text", -1), 16);
    EXPECT_EQ (readIntProperty (tree, "int64", -1), std::numeric_limits<int>::max());
    EXPECT_EQ (readIntProperty (tree, "absent", -1), -1);
}
} // namespace ombrel
