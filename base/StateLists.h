#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <span>
#include <type_traits>
#include <vector>

namespace ombrel
{
/** The comma-separated number lists of the state tree ("mx_data", "mx_chGainDb", ...). */
namespace statelists
{
    /** Values with a fixed number of decimals (no exponent), joined with single commas. */
    juce::String formatFloats (std::span<const float> values, int decimals);
    juce::String formatInts (std::span<const int> values);

    /** The first maxPieces pieces of a comma-separated text, each read as a decimal number; text
        that is not a number, and a number that is not finite, reads as 0. An empty text is one
        empty piece, as splitting at commas gives. */
    std::vector<float> parseFloats (const juce::String& text, int maxPieces);

    /** The same, each piece read as a decimal integer from its leading digits (0 when there are
        none), saturating at the int range. */
    std::vector<int> parseInts (const juce::String& text, int maxPieces);

    /** The same, each piece read as the C library reads an integer: a plus sign is taken too. */
    std::vector<int> parseWholeNumbers (const juce::String& text, int maxPieces);

    /** A pitch list: decimal numbers, or for whole-semitone pitches whole numbers (a fraction is
        dropped). */
    template <typename Semitones>
    std::vector<Semitones> parsePitchList (const juce::String& text, int maxPieces)
    {
        if constexpr (std::is_integral_v<Semitones>)
            return parseWholeNumbers (text, maxPieces);
        else
            return parseFloats (text, maxPieces);
    }

    /** Pitches with two decimals, or whole-semitone pitches as whole numbers. */
    template <typename Semitones>
    juce::String formatPitchList (std::span<const Semitones> values)
    {
        if constexpr (std::is_integral_v<Semitones>)
            return formatInts (values);
        else
            return formatFloats (values, 2);
    }

    /** The leading decimal integer of a text: optional blanks and minus sign, then digits;
        0 without digits; saturates instead of overflowing. */
    int parseLeadingInt (juce::String::CharPointerType text);

    /** A property read as an int, whatever kind of value holds it: numbers outside the int range
        saturate, non-finite numbers and absent properties give the fallback. */
    int readIntProperty (const juce::ValueTree& tree, const juce::Identifier& key, int fallback);

    /** v when it is finite, else the fallback. */
    inline float finiteOr (float v, float fallback) noexcept { return std::isfinite (v) ? v : fallback; }
}
}
