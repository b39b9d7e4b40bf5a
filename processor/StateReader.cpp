/*
 * Checks a value tree's binary stream byte by byte before the framework's reader parses it, then
 * replaces non-finite numbers in the result. The checker walks the reader's layout: a tree is a
 * type name, a counted list of named properties, then a counted list of child trees; each property
 * is a var whose size prefix, marker and payload must agree. Depth and one entry count for the
 * whole stream are bounded by the limits, and every count must fit in the bytes left. The stream
 * and file overloads only bound the byte count and then go through the same check.
 */
#include "processor/StateReader.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace ombrel
{
namespace
{
    // The framework's var stream markers.
    enum VarMarker : std::uint8_t
    {
        markerInt = 1,
        markerBoolTrue = 2,
        markerBoolFalse = 3,
        markerDouble = 4,
        markerString = 5,
        markerInt64 = 6,
        markerArray = 7,
        markerBinary = 8,
        markerUndefined = 9
    };

    // Accepts only shortest-form UTF-8 for code points up to U+10FFFF, without surrogates. Leads
    // 0xc0, 0xc1 and above 0xf4 fail outright, which rules out two-byte overlongs; longer
    // overlongs are caught after decoding, e.g. E0 80 80 decodes to 0 and is refused.
    bool isValidUtf8 (const std::uint8_t* p, size_t n)
    {
        size_t i = 0;

        while (i < n)
        {
            const auto lead = p[i];

            if (lead < 0x80)
            {
                ++i;
                continue;
            }

            size_t extra = 0;
            std::uint32_t codePoint = 0;

            if (lead >= 0xc2 && lead <= 0xdf)       { extra = 1; codePoint = lead & 0x1fu; }
            else if (lead >= 0xe0 && lead <= 0xef)  { extra = 2; codePoint = lead & 0x0fu; }
            else if (lead >= 0xf0 && lead <= 0xf4)  { extra = 3; codePoint = lead & 0x07u; }
            else                                    return false;

            // The lead and its continuation bytes must all fit: a two-byte lead as the last byte
            // gives n - i = 1, which is not more than extra = 1, so it fails.
            if (n - i <= extra)
                return false;

            for (size_t k = 1; k <= extra; ++k)
            {
                const auto c = p[i + k];
                if ((c & 0xc0) != 0x80)
                    return false;
                codePoint = (codePoint << 6) | (c & 0x3fu);
            }

            const bool overlong = (extra == 2 && codePoint < 0x800) || (extra == 3 && codePoint < 0x10000);
            const bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;

            // F4 90 80 80 passes the lead test but decodes to 0x110000 and is refused here.
            if (overlong || surrogate || codePoint > 0x10ffff)
                return false;

            i += extra + 1;
        }

        return true;
    }

    /** Walks the stream exactly as the framework's reader consumes it, but refuses everything that
        reader would misread, over-allocate for or turn into an invalid string. */
    class StreamChecker
    {
    public:
        StreamChecker (const void* data, size_t size, const StateReadLimits& l)
            : bytes (static_cast<const std::uint8_t*> (data)), numBytes (size), limits (l) {}

        bool checkRootTree() { return checkTree (1); }

    private:
        const std::uint8_t* bytes;
        size_t numBytes;
        // Every advance is checked against remaining() first, so position never passes numBytes.
        size_t position = 0;
        const StateReadLimits& limits;
        // Shared by the whole walk: trees, vars and array elements all count against one limit,
        // not one per level.
        int entries = 0;

        size_t remaining() const noexcept { return numBytes - position; }

        bool countEntry() { return ++entries <= limits.maxEntries; }

        bool skip (size_t n)
        {
            if (n > remaining())
                return false;
            position += n;
            return true;
        }

        bool readByte (std::uint8_t& out)
        {
            if (remaining() < 1)
                return false;
            out = bytes[position++];
            return true;
        }

        /** A compressed int that is a count or size: 0 .. what remains of the data. */
        bool readCount (int& out)
        {
            std::uint8_t sizeByte = 0;
            if (! readByte (sizeByte))
                return false;

            if (sizeByte == 0)
            {
                out = 0;
                return true;
            }

            // The low seven bits say how many little-endian bytes follow, at most four: 02 2C 01
            // reads as 300.
            const size_t width = sizeByte & 0x7fu;
            if (width == 0 || width > 4 || width > remaining())
                return false;

            std::uint32_t value = 0;
            for (size_t k = 0; k < width; ++k)
                value |= (std::uint32_t) bytes[position + k] << (8 * k);
            position += width;

            const bool negative = (sizeByte & 0x80u) != 0;
            // The top bit marks a negative value and only a negative zero passes. A count above
            // the bytes left fails, since each counted item takes at least one byte, so the reader
            // is never asked to size storage the data cannot fill.
            if ((negative && value != 0) || value > (std::uint32_t) remaining())
                return false;

            out = (int) value;
            return true;
        }

        /** A zero-terminated text as the framework writes type and property names. */
        bool readName (bool& isEmpty)
        {
            const auto* start = bytes + position;
            // The search is bounded by what remains, so a name with no terminator fails instead of
            // reading past the data.
            const auto* end = static_cast<const std::uint8_t*> (std::memchr (start, 0, remaining()));

            if (end == nullptr)
                return false;

            const auto length = (size_t) (end - start);
            if (! isValidUtf8 (start, length))
                return false;

            isEmpty = length == 0;
            position += length + 1;
            return true;
        }

        /** A count followed by that many items, each of which must pass the check. */
        template <typename CheckItem>
        bool checkCounted (CheckItem&& checkItem)
        {
            int count = 0;
            if (! readCount (count))
                return false;

            for (int i = 0; i < count; ++i)
                if (! checkItem())
                    return false;

            return true;
        }

        bool readNonEmptyName()
        {
            bool isEmpty = true;
            return readName (isEmpty) && ! isEmpty;
        }

        bool checkVar (int depth)
        {
            // Each var counts as one entry, including every element of an array.
            if (depth > limits.maxDepth || ! countEntry())
                return false;

            int size = 0;
            if (! readCount (size))
                return false;

            if (size == 0)
                return true;   // a void value

            std::uint8_t marker = 0;
            if (! readByte (marker))
                return false;

            // The size includes the marker byte, so an int var declares size 5 and a double or
            // int64 size 9.
            const auto payload = (size_t) size - 1;

            switch (marker)
            {
                case markerInt:         return payload == 4 && skip (4);
                case markerInt64:
                case markerDouble:      return payload == 8 && skip (8);
                case markerBoolTrue:
                case markerBoolFalse:
                // These carry no payload and must declare size 1.
                case markerUndefined:   return payload == 0;

                case markerString:
                    // A string's payload has no terminator; it must fit and be valid UTF-8.
                    if (payload > remaining() || ! isValidUtf8 (bytes + position, payload))
                        return false;
                    position += payload;
                    return true;

                case markerBinary:      return skip (payload);

                case markerArray:
                {
                    // The elements read must use up exactly the payload declared before them.
                    const auto contentStart = position;

                    // The framework ignores the declared size of an array; a mismatch means the
                    // bytes were not written by it.
                    return checkCounted ([this, depth] { return checkVar (depth + 1); })
                           && position - contentStart == payload;
                }

                default:
                    // Unknown kinds are skipped by the framework's reader as well.
                    return skip (payload);
            }
        }

        bool checkTree (int depth)
        {
            // The root is depth 1, and each level of properties or children adds one.
            if (depth > limits.maxDepth || ! countEntry())
                return false;

            // An empty type is how the framework marks an invalid tree: a root without one is no
            // state, and a child without one would make the framework stop reading mid-stream.
            if (! readNonEmptyName())
                return false;

            // Properties come first, each a non-empty name and a var one level deeper; then the
            // child trees, one level deeper still.
            return checkCounted ([this, depth] { return readNonEmptyName() && checkVar (depth + 1); })
                && checkCounted ([this, depth] { return checkTree (depth + 1); });
        }
    };

    const juce::Identifier parameterEntryType { "PARAM" };
    const juce::Identifier parameterValueKey { "value" };

    // Doubles are judged directly and strings by the number they parse to; ints, bools and other
    // kinds always pass.
    bool isFiniteNumber (const juce::var& v)
    {
        if (v.isDouble())
            return std::isfinite ((double) v);

        if (v.isString())
            return std::isfinite (v.toString().getDoubleValue());

        return true;
    }
}

bool isWellFormedStateStream (const void* data, size_t numBytes, const StateReadLimits& limits)
{
    // Null or empty data, or data over maxBytes, fails before any byte is read.
    if (data == nullptr || numBytes == 0 || numBytes > limits.maxBytes)
        return false;

    return StreamChecker (data, numBytes, limits).checkRootTree();
}

void sanitiseStateNumbers (juce::ValueTree& tree)
{
    const bool isParameterEntry = tree.hasType (parameterEntryType);

    // Walks backwards, so removing a property does not shift the indices still to visit.
    for (int i = tree.getNumProperties(); --i >= 0;)
    {
        const auto key = tree.getPropertyName (i);
        const auto& value = tree.getProperty (key);

        if (isParameterEntry && key == parameterValueKey)
        {
            if (! isFiniteNumber (value))
                tree.removeProperty (key, nullptr);
        }
        else if (value.isDouble() && ! std::isfinite ((double) value))
        {
            // Only double properties are reset; a string holding a non-finite number is left as it
            // is outside a parameter entry.
            tree.setProperty (key, 0, nullptr);
        }
    }

    // Recursion goes as deep as the tree; a tree from readStateTree is at most limits.maxDepth
    // deep.
    for (auto child : tree)
        sanitiseStateNumbers (child);
}

juce::ValueTree readStateTree (const void* data, size_t numBytes, const StateReadLimits& limits)
{
    if (! isWellFormedStateStream (data, numBytes, limits))
        return {};

    // With false the stream reads the caller's bytes in place, without copying them.
    juce::MemoryInputStream input (data, numBytes, false);
    auto tree = juce::ValueTree::readFromStream (input);

    // An invalid tree from the framework's reader is returned unchanged.
    if (tree.isValid())
        sanitiseStateNumbers (tree);

    return tree;
}

juce::ValueTree readStateTree (juce::InputStream& input, const StateReadLimits& limits)
{
    juce::MemoryBlock block;
    // Asks for one byte more than the limit, so a stream that is too long shows itself by
    // returning more; the request is capped at the largest int.
    const auto wanted = (ssize_t) juce::jmin (limits.maxBytes + 1, (size_t) std::numeric_limits<int>::max());

    if (input.readIntoMemoryBlock (block, wanted) > limits.maxBytes)
        return {};

    return readStateTree (block.getData(), block.getSize(), limits);
}

juce::ValueTree readStateTreeFromFile (const juce::File& file, const StateReadLimits& limits)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return {};

    const auto length = file.getSize();
    // An empty file, or one over maxBytes, fails before it is opened; the stream read checks the
    // limit again.
    if (length <= 0 || (juce::uint64) length > limits.maxBytes)
        return {};

    juce::FileInputStream input (file);
    if (! input.openedOk())
        return {};

    return readStateTree (input, limits);
}
}
