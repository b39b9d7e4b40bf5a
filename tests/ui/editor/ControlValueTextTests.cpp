/*
 * Checks the editor's value-text functions against tables of cases: the strings the formatters
 * give, the normalised positions the parsers read from typed text, and how a choice parameter is
 * written from a position and read back as one. Each row's actual value is computed when the array
 * is built, and the loop only compares it, printing the row's label where there is one. Each
 * parser takes the knob's range and a fallback position, and in these rows empty text and "nan"
 * come out differently.
 */
#include "ui/editor/EditorBindings.h"
#include "ui/editor/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>

// The texts of the time, tempo, modulation, pedal and dynamics overlays and the readings of typed
// values, as tables of the cases that pin each rule; and the choice law of the stepping knobs.

namespace kesui
{
namespace
{
    // Skews below 1 give small values more of the knob's travel, so expected positions are
    // computed through the same range instead of being written as numbers.
    const juce::NormalisableRange<float> delayRange { 1.0f, 4000.0f, 0.01f, 0.3f };
    const juce::NormalisableRange<float> preDelayRange { 0.0f, 4000.0f, 0.01f, 0.3f };
    const juce::NormalisableRange<float> tempoRange { 24.0f, 240.0f, 0.01f, 0.6f };
    const juce::NormalisableRange<float> thresholdRange { -40.0f, 6.0f, 0.01f, 1.0f };
    const juce::NormalisableRange<float> releaseRange { 5.0f, 1200.0f, 0.01f, 0.4f };
    const juce::NormalisableRange<float> centreDelayRange { 0.0f, 30.0f, 0.01f, 1.0f };
    const juce::NormalisableRange<float> percentRange { 0.0f, 100.0f, 0.01f, 1.0f };

    // 0.3 is neither end of a range, so a row that expects it shows the parser gave up, not that
    // it clamped to 0 or 1.
    constexpr float fallback = 0.3f;
} // namespace

TEST (ControlValueText, Formats)
{
    const struct
    {
        juce::String text, expected;
    } cases[] {
        { formatDelayTime (1500.0), "1.50 s" },
        { formatDelayTime (1000.0), "1.00 s" },
        { formatDelayTime (250.0), "250 ms" },
        { formatDelayTime (12.34), "12.3 ms" },
        { formatDelayTime (0.5), "0.50 ms" },
        { formatModRate (0.0f), "0.10 Hz" },
        { formatModRate (1.0f), "6.50 kHz" },
        { formatModRate (2.0f), "6.50 kHz" },
        { formatChorusRate (0.0f), "0.05 Hz" },
        { formatChorusRate (1.0f), "5.00 Hz" },
        { formatChorusRate (0.5f), "0.50 Hz" },
        { formatSlowRate (0.5f), "0.46 Hz" },
        { formatSlowRate (1.0f), "20.0 Hz" },
        { formatPlainDb (-40.0), "-40.0 dB" },
        { formatPlainMs (0.1), "0.1 ms" },
        { formatPedalValue (11.25, true), "11.25 ms" },
        { formatPedalValue (25.0, false), "25.0 %" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.text, c.expected);
}

// Rules pinned here: a bare number is in the knob's unit ("40" gives 40 ms); empty text gives
// position 0 but "nan" gives the fallback; tempo drops letters and the sign ("1a2b0" reads 120,
// "-90" reads 90) and treats "inf" as letters; values past a range clamp ("pedal 50 ms" against 0
// to 30 gives 1). The mod and slow rate expectations are written as a log ratio raised to a power,
// not through a range.
TEST (ControlValueText, Readings)
{
    const struct
    {
        const char* what;
        float position, expected;
    } cases[] {
        { "1.5 s", parseDelayTime ("1.5 s", delayRange, fallback), delayRange.convertTo0to1 (1500.0f) },
        { "250ms", parseDelayTime ("250ms", delayRange, fallback), delayRange.convertTo0to1 (250.0f) },
        { "40", parseDelayTime ("40", delayRange, fallback), delayRange.convertTo0to1 (40.0f) },
        { "empty time", parseDelayTime ("", delayRange, fallback), 0.0f },
        { "empty pre-delay", parseDelayTime ("", preDelayRange, fallback), 0.0f },
        { "time nan", parseDelayTime ("nan", delayRange, fallback), fallback },

        { "1a2b0", parseTempo ("1a2b0", tempoRange, fallback), tempoRange.convertTo0to1 (120.0f) },
        { "-90", parseTempo ("-90", tempoRange, fallback), tempoRange.convertTo0to1 (90.0f) },
        { "12.5.3", parseTempo ("12.5.3", tempoRange, fallback), 0.0f },
        { "empty tempo", parseTempo ("", tempoRange, fallback), 0.0f },
        { "tempo inf is letters", parseTempo ("inf", tempoRange, fallback), 0.0f },

        { "mod 2 kHz", parseModRate ("2 kHz", fallback),
          (float) std::pow (std::log (20000.0) / std::log (65000.0), 1.0 / 2.2) },
        { "mod 6500hz", parseModRate ("6500hz", fallback), 1.0f },
        { "mod without number", parseModRate ("hz", fallback), 0.0f },
        { "mod nan", parseModRate ("nan", fallback), fallback },
        { "chorus 10 hz", parseChorusRate ("10 hz", fallback), 1.0f },
        { "chorus 0.5", parseChorusRate ("0.5", fallback), 0.5f },
        { "slow 0.05", parseSlowRate ("0.05", fallback), 0.0f },
        { "slow 20 Hz", parseSlowRate ("20 Hz", fallback), 1.0f },
        { "slow lone k", parseSlowRate ("2k", fallback),
          (float) std::pow (std::log (20.0) / std::log (200.0), 1.0 / 1.8) },

        { "-12.5 dB", parsePlainDb ("-12.5 dB", thresholdRange, fallback), thresholdRange.convertTo0to1 (-12.5f) },
        { "-50", parsePlainDb ("-50", thresholdRange, fallback), 0.0f },
        { "250MS", parsePlainMs ("250MS", releaseRange, fallback), releaseRange.convertTo0to1 (250.0f) },
        { "ms nan", parsePlainMs ("nan ms", releaseRange, fallback), fallback },

        { "pedal 12.5 ms", parsePedalValue ("12.5 ms", centreDelayRange, fallback),
          centreDelayRange.convertTo0to1 (12.5f) },
        { "pedal 12msec", parsePedalValue ("12msec", centreDelayRange, fallback),
          centreDelayRange.convertTo0to1 (12.0f) },
        { "pedal 50 ms", parsePedalValue ("50 ms", centreDelayRange, fallback), 1.0f },
        { "pedal 12%%", parsePedalValue ("12%%", percentRange, fallback), 0.12f },
    };

    // The tolerance absorbs float rounding in the pow and log expectations.
    for (const auto& c : cases)
        EXPECT_NEAR (c.position, c.expected, 1.0e-5f) << c.what;
}

// With 20 choices the index is position times 19 rounded, halves away from zero: 0.5 times 19 is
// 9.5, which gives 10, and 0.47 times 19 is 8.93, which gives 9. Positions outside 0 to 1 clamp to
// 0 or 19, and choicePosition gives index over 19.
TEST (ChoiceKnobLaw, StepsToTheNearestChoiceWithHalvesAwayFromZero)
{
    juce::StringArray names;
    for (int i = 0; i < 20; ++i)
        names.add (juce::String (i));

    juce::AudioParameterChoice division ({ "DIVISION", 1 }, "Division", names, 0);

    const struct
    {
        float position;
        int index;
    } steps[] { { 0.5f, 10 }, { 0.0f, 0 }, { 1.0f, 19 }, { 2.0f, 19 }, { -1.0f, 0 }, { 0.47f, 9 } };

    for (const auto& s : steps)
    {
        writeChoiceFromPosition (division, s.position);
        EXPECT_EQ (division.getIndex(), s.index) << s.position;
        EXPECT_FLOAT_EQ (choicePosition (division), (float) s.index / 19.0f);
    }

    // With one choice, index over count minus 1 would be 0 over 0; the law gives index 0 and
    // position 0 instead.
    juce::AudioParameterChoice single ({ "SINGLE", 1 }, "Single", juce::StringArray { "only" }, 0);
    writeChoiceFromPosition (single, 0.7f);
    EXPECT_EQ (single.getIndex(), 0);
    EXPECT_EQ (choicePosition (single), 0.0f);
}
} // namespace kesui
