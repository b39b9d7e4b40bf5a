/*
 * Formats and parses the comma-separated number lists of the state tree. The two formatters share
 * join, which writes each value through a format callback with single commas between. The three
 * list parsers share forEachPiece, which splits the text and caps the number of pieces, and differ
 * only in how one piece becomes a number. parseLeadingInt is the integer reader under parseInts
 * and parseWholeNumbers, and readIntProperty brings whatever kind of value a property holds to an
 * int.
 */
#include "base/StateLists.h"

#include <cmath>
#include <limits>

namespace ombrel::statelists
{
namespace
{
    template <typename T, typename Format>
    juce::String join (std::span<const T> values, Format&& format)
    {
        juce::String text;
        // Room for about twelve characters per value up front; a longer text still grows as
        // needed.
        text.preallocateBytes (values.size() * 12);

        for (size_t i = 0; i < values.size(); ++i)
        {
            if (i > 0)
                text << ',';
            text << format (values[i]);
        }

        return text;
    }

    /** Calls f with each piece (as a String) of a comma-separated text, at most maxPieces times.
        Walks the text once instead of indexing it, so long hostile texts cost linear time. */
    template <typename Fn>
    void forEachPiece (const juce::String& text, int maxPieces, Fn&& f)
    {
        // An empty text calls f for no piece at all, so each parser then returns an empty vector.
        if (text.isEmpty())
            return;

        auto start = text.getCharPointer();

        for (int piece = 0; piece < maxPieces; ++piece)
        {
            auto end = start;
            // Scans to the next comma or the end; a trailing comma gives a last empty piece, so
            // "1,2," yields "1", "2" and "".
            while (! end.isEmpty() && *end != ',')
                ++end;

            f (juce::String (start, end));

            // Stops after the last piece; pieces beyond maxPieces are never read, and a maxPieces
            // of zero or less reads none.
            if (end.isEmpty())
                return;

            start = ++end;
        }
    }
}

juce::String formatFloats (std::span<const float> values, int decimals)
{
    return join (values, [decimals] (float v) { return juce::String (v, decimals); });
}

juce::String formatInts (std::span<const int> values)
{
    return join (values, [] (int v) { return juce::String (v); });
}

std::vector<float> parseFloats (const juce::String& text, int maxPieces)
{
    std::vector<float> values;
    // The jmax keeps a negative maxPieces from turning into a huge size_t.
    values.reserve ((size_t) juce::jmax (0, maxPieces));

    forEachPiece (text, maxPieces, [&values] (const juce::String& piece)
    {
        const auto v = piece.getDoubleValue();
        // A value that is not finite or lies beyond the float range is stored as 0 instead of
        // becoming infinite when narrowed.
        values.push_back (std::isfinite (v) && std::abs (v) <= std::numeric_limits<float>::max() ? (float) v : 0.0f);
    });

    return values;
}

std::vector<int> parseInts (const juce::String& text, int maxPieces)
{
    std::vector<int> values;
    values.reserve ((size_t) juce::jmax (0, maxPieces));

    forEachPiece (text, maxPieces, [&values] (const juce::String& piece)
    {
        values.push_back (parseLeadingInt (piece.getCharPointer()));
    });

    return values;
}

std::vector<int> parseWholeNumbers (const juce::String& text, int maxPieces)
{
    std::vector<int> values;
    values.reserve ((size_t) juce::jmax (0, maxPieces));

    forEachPiece (text, maxPieces, [&values] (const juce::String& piece)
    {
        auto start = piece.getCharPointer().findEndOfWhitespace();
        // A plus sign is skipped only when a digit follows, so "+7" reads 7 while "+" and "+-3"
        // read 0.
        if (*start == '+' && juce::CharacterFunctions::isDigit (start[1]))
            ++start;
        values.push_back (parseLeadingInt (start));
    });

    return values;
}

int parseLeadingInt (juce::String::CharPointerType text)
{
    text = text.findEndOfWhitespace();

    const bool negative = *text == '-';
    if (negative)
        ++text;

    // The limit is one past the int maximum, so "-2147483648" keeps its full magnitude and lands
    // on the int minimum, while longer numbers stop growing instead of overflowing.
    constexpr auto limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 magnitude = 0;

    // Capping at each step keeps magnitude * 10 + 9 far inside int64; "99999999999" sticks at the
    // limit and then clamps to the int maximum.
    for (auto c = *text; c >= '0' && c <= '9'; c = *++text)
        magnitude = juce::jmin (limit, magnitude * 10 + (c - '0'));

    const auto value = negative ? -magnitude : magnitude;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), value);
}

int readIntProperty (const juce::ValueTree& tree, const juce::Identifier& key, int fallback)
{
    const auto* value = tree.getPropertyPointer (key);
    if (value == nullptr)
        return fallback;

    // Text goes through the same leading-digit reader, so "12abc" gives 12 and "abc" gives 0, not
    // the fallback.
    if (value->isString())
        return parseLeadingInt (value->toString().getCharPointer());

    if (value->isInt() || value->isBool())
        return (int) *value;

    // Other numbers pass through double and are clamped, so 1e12 gives the int maximum and a NaN
    // gives the fallback.
    const auto number = value->isInt64() ? (double) (juce::int64) *value : (double) *value;
    if (! std::isfinite (number))
        return fallback;

    return (int) juce::jlimit ((double) std::numeric_limits<int>::min(),
                               (double) std::numeric_limits<int>::max(), number);
}
}
