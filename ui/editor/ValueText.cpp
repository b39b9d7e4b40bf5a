/*
 * Turns parameter values into display text, and typed text back into normalised 0..1 positions.
 * The format functions take plain values, or a position for the rate knobs, and pick the number of
 * decimals by magnitude. The parse functions lower-case and trim the text, strip a unit suffix and
 * apply any k or s multiplier. They then pass the plain value through positionOf, which clamps it
 * into the range and converts it. The three rate families share one law, lowest ×
 * ratio^(position^exponent), with rateOfPosition and positionOfRate as its two directions.
 */
#include "ui/editor/ValueText.h"

#include <cmath>
#include <cstring>

namespace kesui
{
namespace
{
    /** juce::String's number forms: places > 0 fixed, 0 the general form. */
    juce::String number (double value, int places)
    {
        return juce::String (value, places);
    }

    juce::String normalisedText (const juce::String& text)
    {
        return text.trim().toLowerCase();
    }

    juce::String withoutSuffix (const juce::String& s, const char* suffix)
    {
        return s.endsWith (suffix) ? s.dropLastCharacters ((int) std::strlen (suffix)).trim() : s;
    }

    float positionOf (double value, const juce::NormalisableRange<float>& range, float defaultPosition, bool snap)
    {
        // NaN input yields the caller's defaultPosition; any other value is first clamped into the
        // range, so out-of-range text lands on an end.
        if (std::isnan (value))
            return defaultPosition;

        auto plain = (float) juce::jlimit ((double) range.start, (double) range.end, value);

        // Only parseFrequency asks for snapping to the range's legal steps.
        if (snap)
            plain = range.snapToLegalValue (plain);

        return juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (plain));
    }

    float readPlainValue (const juce::String& s, double multiplier, const juce::NormalisableRange<float>& range,
                          float defaultPosition, bool snap)
    {
        return positionOf (s.getDoubleValue() * multiplier, range, defaultPosition, snap);
    }

    double clampedPosition (float position)
    {
        return std::isnan (position) ? 0.0 : juce::jlimit (0.0, 1.0, (double) position);
    }

    /** A rate as the slot knobs write it: 1 decimal from 10 Hz, 2 below. */
    juce::String rateText (double hz)
    {
        return number (hz, hz >= 10.0 ? 1 : 2) + " Hz";
    }

    /** Hz, or kHz when the text says "khz"; a bare 'k' multiplies nothing. */
    double readRate (const juce::String& text)
    {
        // For example, "2.5 kHz" becomes "2.5 khz", is cut at the last 'k' to "2.5" and reads
        // 2500; "20k" contains no "khz" and reads 20.
        auto s = normalisedText (text);
        double multiplier = 1.0;

        if (s.contains ("khz"))
        {
            s = s.upToLastOccurrenceOf ("k", false, false).trim();
            multiplier = 1000.0;
        }
        else if (s.endsWith ("hz"))
        {
            s = s.upToLastOccurrenceOf ("h", false, false).trim();
        }

        return s.getDoubleValue() * multiplier;
    }

    /** The position of a typed rate under the law lowest * ratio^(v^exponent), the rate clamped to the
    law's ends. */
    float positionOfRate (const juce::String& text, double lowest, double ratio, double exponent, float defaultPosition)
    {
        const auto hz = readRate (text);

        if (std::isnan (hz))
            return defaultPosition;

        // Inverts the law: v = log(hz / lowest) / log(ratio) equals position^exponent, so position
        // = v^(1/exponent). For the mod rate, 1.12 Hz gives v ≈ 0.218 and a position of about 0.5.
        const auto clamped = juce::jlimit (lowest, lowest * ratio, hz);
        const auto v = juce::jlimit (0.0, 1.0, std::log (clamped / lowest) / std::log (ratio));
        return (float) juce::jlimit (0.0, 1.0, std::pow (v, 1.0 / exponent));
    }

    double rateOfPosition (float position, double lowest, double ratio, double exponent)
    {
        // For example, the mod rate at position 0.5 gives 0.5^2.2 ≈ 0.218, and 0.1 × 65000^0.218 ≈
        // 1.12 Hz; position 1 gives 6500 Hz.
        return lowest * std::pow (ratio, std::pow (clampedPosition (position), exponent));
    }

    // The ranges are: mod rate 0.1 Hz to 6.5 kHz; chorus rate 0.05 to 5 Hz on a plain logarithmic
    // law (exponent 1); slow rate 0.1 to 20 Hz.
    constexpr double modRateLowest = 0.1, modRateRatio = 65000.0, modRateExponent = 2.2;
    constexpr double chorusRateLowest = 0.05, chorusRateRatio = 100.0;
    constexpr double slowRateLowest = 0.1, slowRateRatio = 200.0, slowRateExponent = 1.8;
} // namespace

//==================================================================================================
juce::String formatGainDb (double dB)
{
    // Values at or below -90 dB print as "-inf dB"; values under 10 dB in size keep one decimal,
    // so -3.46 gives "-3.5 dB".
    if (dB <= -90.0)
        return "-inf dB";

    return number (dB, std::abs (dB) < 10.0 ? 1 : 0) + " dB";
}

juce::String formatDecayDb (double dB)
{
    // From -79.95 down, a range one decimal would round to -80.0, the text is "-inf dB";
    // parseDecayDb reads any "inf" back as -80.
    if (dB <= -79.95)
        return "-inf dB";

    return number (dB, 1) + " dB";
}

juce::String formatPositionPercent (float position)
{
    // NaN shows as 0 and the position is clamped, so 0.1234 gives "12.34 %".
    const auto clamped = std::isnan (position) ? 0.0f : juce::jlimit (0.0f, 1.0f, position);
    return number (clamped * 100.0, 2) + " %";
}

juce::String formatPercentOrOff (double percent)
{
    // Anything within ±0.005 of zero prints "OFF".
    if (std::abs (percent) < 0.005)
        return "OFF";

    return number (percent, 1) + " %";
}

juce::String formatFrequency (double hz)
{
    if (hz >= 1000.0)
        return number (hz / 1000.0, 2) + " kHz";

    // One decimal from 10 Hz and two below it: 25 gives "25.0 Hz", and 1500 gives "1.50 kHz".
    return number (hz, hz >= 100.0 ? 0 : hz >= 10.0 ? 1 : 2) + " Hz";
}

juce::String formatStripValue (int mode, double value)
{
    // Mode 0 writes Hz or kHz, mode 1 writes dB, and any other mode writes a bare number with two
    // decimals.
    if (mode == 0)
    {
        if (value >= 1000.0)
            return number (value / 1000.0, 2) + " kHz";

        return number (value, value >= 100.0 ? 0 : 1) + " Hz";
    }

    if (mode == 1)
        return number (value, 1) + " dB";

    return number (value, 2);
}

juce::String formatSemitones (double semitones)
{
    return number (semitones, 2) + " st";
}

juce::String formatPadOffset (double offsetMs, double stepMs)
{
    if (std::abs (offsetMs) < 0.005)
        return "0.00 ms";

    auto text = number (offsetMs, 2) + " ms";

    if (stepMs > 0.0)
    {
        // The label appears only when the offset is a whole, nonzero number of steps to within
        // 0.02 ms. The step count becomes a fraction over 64, halved while both parts are even.
        // For example, 375 ms with 62.5 ms steps is 6 steps, giving "375.00 ms (+3/32)".
        const auto steps = std::round (offsetMs / stepMs);

        if (std::abs (steps) >= 1.0 && std::abs (steps) < 1.0e9 && std::abs (offsetMs - steps * stepMs) < 0.02)
        {
            auto numerator = (juce::int64) std::abs (steps);
            juce::int64 denominator = 64;

            while (numerator % 2 == 0 && denominator % 2 == 0)
            {
                numerator /= 2;
                denominator /= 2;
            }

            text << " (" << (steps > 0.0 ? "+" : "-") << juce::String (numerator) << "/" << juce::String (denominator)
                 << ")";
        }
    }

    return text;
}

juce::String formatTempo (double bpm)
{
    // Zero-padded to six characters: 90 becomes "090.00", while 120 stays "120.00".
    return number (bpm, 2).paddedLeft ('0', 6);
}

//==================================================================================================
float parsePercent (const juce::String& text, float defaultPosition)
{
    const auto s = normalisedText (text).trimCharactersAtEnd ("%").trim();
    const auto value = s.getDoubleValue();

    if (std::isnan (value))
        return defaultPosition;

    // Returns the position directly: the percent is clamped to 0..100 and divided by 100, so "50%"
    // gives 0.5.
    return (float) (juce::jlimit (0.0, 100.0, value) / 100.0);
}

float parseWithSuffix (const juce::String& text, const char* suffix, const juce::NormalisableRange<float>& range,
                       float defaultPosition)
{
    return readPlainValue (withoutSuffix (normalisedText (text), suffix), 1.0, range, defaultPosition, false);
}

float parseGainDb (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition)
{
    const auto s = normalisedText (text);

    // Any text that starts with '-' and contains "inf" maps to the position of -100 dB in the
    // range.
    if (s.startsWithChar ('-') && s.contains ("inf"))
        return range.convertTo0to1 (-100.0f);

    return readPlainValue (withoutSuffix (s, "db"), 1.0, range, defaultPosition, false);
}

float parseDecayDb (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition)
{
    const auto s = normalisedText (text);

    if (s.contains ("inf"))
        return range.convertTo0to1 (-80.0f);

    return readPlainValue (withoutSuffix (s, "db"), 1.0, range, defaultPosition, false);
}

float parseFrequency (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition)
{
    auto s = normalisedText (text);
    double multiplier = 1.0;

    if (s.contains ("khz"))
    {
        s = s.upToFirstOccurrenceOf ("k", false, false).trim();
        multiplier = 1000.0;
    }
    else if (s.endsWith ("hz"))
    {
        s = s.upToFirstOccurrenceOf ("h", false, false).trim();
    }

    return readPlainValue (s, multiplier, range, defaultPosition, true);
}

float parseStripValue (int mode, const juce::String& text, const juce::NormalisableRange<float>& range,
                       float defaultPosition)
{
    // Only the text before a comma counts, and a space before "hz" or "khz" is removed so the unit
    // stays attached to the number.
    auto s = normalisedText (text).upToFirstOccurrenceOf (",", false, false);
    s = s.replace (" khz", "khz").replace (" hz", "hz");

    // The kilo multiplier applies only in mode 0, where "2.5 kHz" reads 2500; in every mode the
    // text is cut at the first 'k'.
    const double multiplier = mode == 0 && (s.contains ("khz") || s.endsWithChar ('k')) ? 1000.0 : 1.0;

    if (s.containsChar ('k'))
        s = s.upToFirstOccurrenceOf ("k", false, false);
    else if (s.containsChar ('h'))
        s = s.upToFirstOccurrenceOf ("h", false, false);
    else
        s = withoutSuffix (s, "db");

    // Keeping only digits, the point and signs drops any leftover unit letters; for example, "-3
    // db" in mode 1 reads -3.
    return readPlainValue (s.retainCharacters ("0123456789.-+"), multiplier, range, defaultPosition, false);
}

//==================================================================================================
juce::String formatDelayTime (double ms)
{
    if (ms >= 1000.0)
        return number (ms / 1000.0, 2) + " s";

    return number (ms, ms >= 100.0 ? 0 : ms >= 10.0 ? 1 : 2) + " ms";
}

float parseDelayTime (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition)
{
    auto s = normalisedText (text);
    double multiplier = 1.0;

    // "ms" is tested first because it also ends with "s": "250 ms" reads 250, and "1.5 s" reads
    // 1500.
    if (s.endsWith ("ms"))
    {
        s = s.upToLastOccurrenceOf ("m", false, false).trim();
    }
    else if (s.endsWith ("s"))
    {
        s = s.upToLastOccurrenceOf ("s", false, false).trim();
        multiplier = 1000.0;
    }

    return readPlainValue (s, multiplier, range, defaultPosition, false);
}

float parseTempo (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition)
{
    juce::String kept;
    bool point = false;

    // Keeps digits and only the first point, so "1.2.3" reads 1.23 and a minus sign is dropped.
    for (const auto c : text.trim())
    {
        if (juce::CharacterFunctions::isDigit (c) || (c == '.' && ! point))
        {
            point = point || c == '.';
            kept += juce::String::charToString (c);
        }
    }

    return readPlainValue (kept, 1.0, range, defaultPosition, false);
}

//==================================================================================================
juce::String formatModRate (float position)
{
    return formatFrequency (rateOfPosition (position, modRateLowest, modRateRatio, modRateExponent));
}

float parseModRate (const juce::String& text, float defaultPosition)
{
    return positionOfRate (text, modRateLowest, modRateRatio, modRateExponent, defaultPosition);
}

juce::String formatChorusRate (float position)
{
    return rateText (rateOfPosition (position, chorusRateLowest, chorusRateRatio, 1.0));
}

float parseChorusRate (const juce::String& text, float defaultPosition)
{
    return positionOfRate (text, chorusRateLowest, chorusRateRatio, 1.0, defaultPosition);
}

juce::String formatSlowRate (float position)
{
    return rateText (rateOfPosition (position, slowRateLowest, slowRateRatio, slowRateExponent));
}

float parseSlowRate (const juce::String& text, float defaultPosition)
{
    return positionOfRate (text, slowRateLowest, slowRateRatio, slowRateExponent, defaultPosition);
}

//==================================================================================================
juce::String formatPlainDb (double dB)
{
    return number (dB, 1) + " dB";
}

juce::String formatPlainMs (double ms)
{
    return number (ms, 1) + " ms";
}

float parsePlainDb (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition)
{
    return readPlainValue (withoutSuffix (normalisedText (text), "db"), 1.0, range, defaultPosition, false);
}

float parsePlainMs (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition)
{
    return readPlainValue (withoutSuffix (normalisedText (text), "ms"), 1.0, range, defaultPosition, false);
}

juce::String formatPedalValue (double value, bool milliseconds)
{
    return milliseconds ? number (value, 2) + " ms" : number (value, 1) + " %";
}

float parsePedalValue (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition)
{
    auto s = normalisedText (text).trimCharactersAtEnd ("%");

    // The '%' is trimmed first; "12.5 ms" is cut at its last 'm' and reads 12.5.
    if (s.containsChar ('m'))
        s = s.upToLastOccurrenceOf ("m", false, false);

    return readPlainValue (s.trim(), 1.0, range, defaultPosition, false);
}
} // namespace kesui
