/*
 * Checks the text formatting and parsing functions behind the value overlays against tables of
 * inputs and expected outputs, and the touch-hold timer of LastTouch. The formatters turn plain
 * values into display text. The parsers turn typed text into a normalised 0..1 position on a given
 * range, clamping out-of-range numbers and returning the given fallback for a NaN reading. The
 * round-trip test ties the two together: formatting a value and parsing the text back must land on
 * that value's own position.
 */
#include "ui/editor/LastTouch.h"
#include "ui/editor/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The overlays' texts and the readings of typed values, as tables of the cases that pin each rule.

namespace kesui
{
namespace
{
    // Ranges given as minimum, maximum, interval 0.01 and skew; the parsers clamp and normalise
    // against them.
    const juce::NormalisableRange<float> gainRange { -100.0f, 12.0f, 0.01f, 0.5f };
    const juce::NormalisableRange<float> decayRange { -80.0f, 0.0f, 0.01f, 1.0f };
    const juce::NormalisableRange<float> lowPassRange { 50.0f, 24000.0f, 0.01f, 0.4f };
    const juce::NormalisableRange<float> highPassRange { 0.0f, 10000.0f, 0.01f, 0.4f };
    const juce::NormalisableRange<float> stripFrequencyRange { 20.0f, 20000.0f, 0.01f, 0.3f };
    const juce::NormalisableRange<float> stripGainRange { -18.0f, 18.0f, 0.01f, 1.0f };
    const juce::NormalisableRange<float> stripQRange { 0.1f, 10.0f, 0.01f, 1.0f };

    constexpr float fallback = 0.3f; // the default position a not-a-number reading lands on
    // A NaN reading, used to check the position formatter.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST (ValueText, Formats)
{
    const struct
    {
        juce::String text, expected;
    } cases[] {
        { formatGainDb (-90.0), "-inf dB" },
        { formatGainDb (-120.0), "-inf dB" },
        { formatGainDb (-89.99), "-89.99 dB" },
        { formatGainDb (9.96), "10.0 dB" }, // one decimal below 10, even when it rounds to 10
        { formatGainDb (10.04), "10.04 dB" },
        { formatGainDb (0.0), "0.0 dB" },
        { formatGainDb (12.0), "12 dB" },
        { formatGainDb (-12.3456789), "-12.3457 dB" },
        { formatDecayDb (-79.95), "-inf dB" },
        { formatDecayDb (-79.9), "-79.9 dB" },
        { formatDecayDb (0.0), "0.0 dB" },
        { formatPositionPercent (0.5f), "50.00 %" },
        { formatPositionPercent (1.5f), "100.00 %" },
        { formatPositionPercent (-0.5f), "0.00 %" },
        { formatPositionPercent ((float) nan), "0.00 %" },
        { formatPercentOrOff (0.004), "OFF" },
        { formatPercentOrOff (-0.004), "OFF" },
        { formatPercentOrOff (12.34), "12.3 %" },
        { formatPercentOrOff (-50.0), "-50.0 %" },
        { formatFrequency (1000.0), "1.00 kHz" },
        { formatFrequency (24000.0), "24.00 kHz" },
        { formatFrequency (999.5), "999.5 Hz" },
        { formatFrequency (523.47), "523.47 Hz" },
        { formatFrequency (99.96), "100.0 Hz" },
        { formatFrequency (12.34), "12.3 Hz" },
        { formatFrequency (0.0), "0.00 Hz" },
        { formatStripValue (0, 2500.0), "2.50 kHz" },
        { formatStripValue (0, 523.25), "523.25 Hz" },
        { formatStripValue (0, 63.27), "63.3 Hz" },
        { formatStripValue (1, -3.0), "-3.0 dB" },
        { formatStripValue (2, 0.7), "0.70" },
        { formatStripValue (7, 1.0), "1.00" },
        { formatTempo (95.5), "095.50" },
        { formatTempo (120.0), "120.00" },
        { formatTempo (24.0), "024.00" },
        { formatTempo (240.0), "240.00" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.text, c.expected);
}

TEST (ValueText, Readings)
{
    const struct
    {
        const char* what;
        float position, expected;
    } cases[] {
        { "150 %", parsePercent ("150", fallback), 1.0f },
        { "12.5 %", parsePercent ("12.5 %", fallback), 0.125f },
        { "-5", parsePercent ("-5", fallback), 0.0f },
        { "50%%", parsePercent (" 50%% ", fallback), 0.5f },
        { "no number", parsePercent ("abc", fallback), 0.0f },
        { "percent inf", parsePercent ("inf", fallback), 1.0f },
        { "percent nan", parsePercent ("nan", fallback), fallback },

        { "-inf dB", parseGainDb ("-inf dB", gainRange, fallback), 0.0f },
        { "edited -inf", parseGainDb ("-inf3 dB", gainRange, fallback), 0.0f },
        { "+3 db", parseGainDb ("+3 db", gainRange, fallback), gainRange.convertTo0to1 (3.0f) },
        { "+3 DB", parseGainDb ("+3 DB", gainRange, fallback), gainRange.convertTo0to1 (3.0f) },
        { "99", parseGainDb ("99", gainRange, fallback), 1.0f },
        { "20 gives 12 dB", parseGainDb ("20", gainRange, fallback), 1.0f },
        { "inf without '-'", parseGainDb ("inf", gainRange, fallback), 1.0f },
        { "gain without number", parseGainDb ("dB", gainRange, fallback), gainRange.convertTo0to1 (0.0f) },
        { "gain nan", parseGainDb ("nan", gainRange, fallback), fallback },

        { "decay inf", parseDecayDb ("inf", decayRange, fallback), 0.0f },
        { "decay -inf dB", parseDecayDb ("-inf dB", decayRange, fallback), 0.0f },
        { "decay -40 dB", parseDecayDb ("-40 dB", decayRange, fallback), 0.5f },
        { "decay 5", parseDecayDb ("5", decayRange, fallback), 1.0f },

        { "1.5 khz", parseFrequency ("1.5 khz", lowPassRange, fallback), lowPassRange.convertTo0to1 (1500.0f) },
        { "120hz", parseFrequency ("120hz", lowPassRange, fallback), lowPassRange.convertTo0to1 (120.0f) },
        { "lone k on LPF", parseFrequency ("2k", lowPassRange, fallback), 0.0f },
        { "lone k on HPF", parseFrequency ("2k", highPassRange, fallback), highPassRange.convertTo0to1 (2.0f) },
        { "10hz on LPF", parseFrequency ("10hz", lowPassRange, fallback), 0.0f },
        { "30 khz on LPF", parseFrequency ("30 khz", lowPassRange, fallback), 1.0f },
        { "snapped", parseFrequency ("1000.004", highPassRange, fallback), highPassRange.convertTo0to1 (1000.0f) },
        { "frequency nan", parseFrequency ("nan hz", lowPassRange, fallback), fallback },

        { "strip 2k", parseStripValue (0, "2k", stripFrequencyRange, fallback),
          stripFrequencyRange.convertTo0to1 (2000.0f) },
        { "strip 1.5 khz", parseStripValue (0, "1.5 khz", stripFrequencyRange, fallback),
          stripFrequencyRange.convertTo0to1 (1500.0f) },
        { "strip 440 Hz", parseStripValue (0, "440 Hz", stripFrequencyRange, fallback),
          stripFrequencyRange.convertTo0to1 (440.0f) },
        { "strip comma", parseStripValue (0, "1,500", stripFrequencyRange, fallback), 0.0f },
        { "strip -3 db", parseStripValue (1, "-3 db", stripGainRange, fallback), stripGainRange.convertTo0to1 (-3.0f) },
        { "strip 2k gain", parseStripValue (1, "2k", stripGainRange, fallback), stripGainRange.convertTo0to1 (2.0f) },
        { "strip q", parseStripValue (2, "0.7", stripQRange, fallback), stripQRange.convertTo0to1 (0.7f) },
        { "strip inf", parseStripValue (2, "inf", stripQRange, fallback), 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.position, c.expected, 1.0e-5f) << c.what;
}

TEST (ValueText, ReadingsRoundTripTheTexts)
{
    // Formatting then parsing on the high-pass range must return each frequency's position within
    // 1e-4, in both the Hz and the kHz forms.
    for (const auto hz : { 0.0f, 7.5f, 55.0f, 440.0f, 2500.0f, 10000.0f })
    {
        const auto position = highPassRange.convertTo0to1 (hz);
        EXPECT_NEAR (parseFrequency (formatFrequency (hz), highPassRange, fallback), position, 1.0e-4f) << hz;
    }

    for (const auto dB : { -89.5f, -12.5f, 0.0f, 6.0f, 12.0f })
        EXPECT_NEAR (parseGainDb (formatGainDb (dB), gainRange, fallback), gainRange.convertTo0to1 (dB), 1.0e-4f) << dB;

    // -100 and -80 format as "-inf dB", which must parse back to the bottom of each range.
    EXPECT_NEAR (parseGainDb (formatGainDb (-100.0), gainRange, fallback), 0.0f, 1.0e-6f);
    EXPECT_NEAR (parseDecayDb (formatDecayDb (-80.0), decayRange, fallback), 0.0f, 1.0e-6f);
}

TEST (LastTouch, TheHoldSurvivesTheCounterWrap)
{
    // The hold is over once more than 120 ms have passed: 1120 - 1000 = 120 is not over and 121
    // is. With the earlier stamp 64 below the wrap of the 32-bit counter, 50 is 64 + 50 = 114 ms
    // later, so the unsigned difference must carry across the wrap.
    EXPECT_FALSE (isTouchHoldOver (1120, 1000));
    EXPECT_TRUE (isTouchHoldOver (1121, 1000));
    EXPECT_FALSE (isTouchHoldOver (50, 0xffffffc0u)); // 114 ms across the wrap
    EXPECT_TRUE (isTouchHoldOver (100, 0xffffffc0u)); // 164 ms across the wrap
}
} // namespace kesui
