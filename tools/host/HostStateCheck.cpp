/*
 * Screens a host state's raw bytes before anything parses or decodes them. It checks the binary
 * header's magic number and text length, cuts the text at its first NUL and checks it is valid
 * UTF-8, then scans for nesting depth and unterminated constructs without recursion. Only after
 * that does JUCE's XmlDocument parse it, and last each base64 child's claimed byte count is
 * checked against its limit and its actual length. Each step returns at its first fault, so later
 * steps can rely on earlier ones; the parser, for one, never sees text nested deeper than
 * maxDepth.
 */
#include "HostStateCheck.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ombrel::host
{
namespace
{
    // What AudioProcessor::copyXmlToBinary writes in front of the XML: a magic number and the
    // length of the text.
    constexpr juce::uint32 xmlMagic = 0x21324356;
    constexpr size_t headerBytes = 8;

    /** The characters that MemoryBlock::toBase64Encoding writes after the size and its dot. */
    constexpr const char* base64Characters = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

    // Base64 characters needed for numBytes bytes, rounded up, with no padding: 10 bytes are 80
    // bits, and (80 + 5) / 6 gives 14 characters.
    size_t base64Length (size_t numBytes)
    {
        return (numBytes * 8 + 5) / 6;
    }

    // The bound p + length <= end keeps memcmp inside the range, so a token that would run past
    // end is never compared and the result is null.
    const char* find (const char* from, const char* end, const char* token)
    {
        const auto length = std::strlen (token);
        for (auto* p = from; p + length <= end; ++p)
            if (std::memcmp (p, token, length) == 0)
                return p;
        return nullptr;
    }

    /** How deep the elements of the XML text nest, counted without recursion and without parsing
        it; an error for what a saved state never holds (a document type declaration, whose
        entities JUCE's reader would expand) or for a construct left open. */
    juce::String findNestingFault (const char* text, const char* end, int maxDepth)
    {
        int depth = 0;

        for (auto* p = text; p < end; ++p)
        {
            if (*p != '<')
                continue;

            // Moves p onto the last character of the token, so the outer loop's ++p resumes just
            // after it: for "-->" found at offset 10, p becomes 12.
            const auto skipPast = [&] (const char* token) -> bool
            {
                const auto* found = find (p, end, token);
                if (found == nullptr)
                    return false;
                p = found + std::strlen (token) - 1;
                return true;
            };

            // startsWith compares only when at least the token's length remains, so a '<' in the
            // last bytes is never read beyond end.
            const auto rest = (size_t) (end - p);
            const auto startsWith = [&] (const char* token)
            { return rest >= std::strlen (token) && std::memcmp (p, token, std::strlen (token)) == 0; };

            if (startsWith ("<!--"))
            {
                if (! skipPast ("-->"))
                    return "its XML has a comment that never ends";
            }
            else if (startsWith ("<![CDATA["))
            {
                if (! skipPast ("]]>"))
                    return "its XML has a CDATA section that never ends";
            }
            else if (startsWith ("<!"))
            {
                // Reached only for "<!" constructs other than comments and CDATA, since those two
                // are tested first.
                return "its XML has a document type declaration, which no saved state has";
            }
            else if (startsWith ("<?"))
            {
                if (! skipPast ("?>"))
                    return "its XML has a processing instruction that never ends";
            }
            else
            {
                // Scans to the tag's closing '>', ignoring any '>' inside a quoted attribute
                // value; a quote opens only when none is open and closes only on the same
                // character, so 'a"b' stays one value.
                const bool closing = startsWith ("</");
                char quote = 0;
                auto* q = p + 1;
                for (; q < end && (quote != 0 || *q != '>'); ++q)
                    if (quote == 0 && (*q == '"' || *q == '\''))
                        quote = *q;
                    else if (*q == quote)
                        quote = 0;

                if (q == end)
                    return "its XML has a tag that never ends";

                // Closing tags lower the depth and self-closing tags (ending "/>") leave it
                // unchanged; with maxDepth 16, the seventeenth nested opening tag returns the
                // fault.
                if (closing)
                    --depth;
                else if (q[-1] != '/' && ++depth > maxDepth)
                    return "its XML nests deeper than " + juce::String (maxDepth) + " elements";

                // Leaves p on the '>', so the outer ++p continues after the tag.
                p = q;
            }
        }

        return {};
    }

    /** The size in front of a base64 text, as MemoryBlock::toBase64Encoding writes it, checked
        against the limit and against the length of the text that follows. */
    juce::String findBase64Fault (const juce::String& text, const juce::String& what, size_t maxBytes)
    {
        const auto* start = text.toRawUTF8();
        const auto* end = start + text.getNumBytesAsUTF8();
        const auto* dot = std::find (start, end, '.');
        const auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };

        // One to twelve digits before the dot keep the claimed count below 10^12, so the
        // accumulation below cannot overflow a uint64; the message quotes at most the first 16
        // bytes.
        if (dot == end || dot == start || dot - start > 12 || ! std::all_of (start, dot, isDigit))
            return "the " + what + " has no byte count in front of its data (it starts with '"
                + juce::String::fromUTF8 (start, (int) std::min<ptrdiff_t> (end - start, 16)) + "')";

        juce::uint64 claimed = 0;
        for (auto* p = start; p < dot; ++p)
            claimed = claimed * 10 + (juce::uint64) (*p - '0');

        if (claimed > maxBytes)
            return "the " + what + " claims " + juce::String (claimed) + " bytes, more than the "
                + juce::String ((juce::uint64) maxBytes) + " that the plug-in reads";

        // Every character of base64Characters is marked, the '.' included.
        std::array<bool, 256> isBase64 {};
        for (auto* c = base64Characters; *c != 0; ++c)
            isBase64[(size_t) (unsigned char) *c] = true;

        if (! std::all_of (dot + 1, end, [&isBase64] (char c) { return isBase64[(size_t) (unsigned char) c]; }))
            return "the " + what + " holds characters that are not base64";

        // The length must equal base64Length (claimed) exactly: a claim of 10 bytes needs 14
        // characters, and 20 characters would be reported as 15 bytes.
        if ((size_t) (end - dot - 1) != base64Length ((size_t) claimed))
            return "the " + what + " claims " + juce::String (claimed) + " bytes but holds "
                + juce::String ((juce::int64) (end - dot - 1) * 6 / 8) + " bytes of data";

        return {};
    }
}

size_t maxHostStateFileBytes (const HostStateLimits& limits)
{
    // Each state as base64 with its byte count, and a few kilobytes for the XML around them.
    return headerBytes + base64Length (limits.maxComponentBytes) + base64Length (limits.maxControllerBytes) + 64 * 1024;
}

juce::String findHostStateFault (const void* data, size_t numBytes, const HostStateLimits& limits)
{
    const auto* bytes = static_cast<const char*> (data);
    const auto notAState = juce::String ("not a VST3 plug-in state saved by this host");

    // The header needs more than its 8 bytes, and its first four bytes, read little-endian, must
    // hold the magic number.
    if (bytes == nullptr || numBytes <= headerBytes || juce::ByteOrder::littleEndianInt (bytes) != xmlMagic)
        return notAState;

    // Checked before any scan, so the cost of every later pass is bounded by the limits.
    if (numBytes > maxHostStateFileBytes (limits))
        return "it is " + juce::String ((juce::uint64) numBytes) + " bytes, more than a state of the plug-in can be ("
            + juce::String ((juce::uint64) maxHostStateFileBytes (limits)) + ")";

    // The text length must be nonzero and fit within the bytes after the header; bytes beyond it
    // are ignored.
    const auto textLength = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (textLength == 0 || textLength > numBytes - headerBytes)
        return "its header claims " + juce::String ((juce::uint64) textLength) + " bytes of XML but "
            + juce::String ((juce::uint64) (numBytes - headerBytes)) + " follow it";

    const auto* text = bytes + headerBytes;
    const auto* end = text + textLength;
    end = std::find (text, end, '\0'); // where JUCE's reader stops

    // The UTF-8 check covers only the text up to the NUL, the same text that is scanned and parsed
    // next.
    if (! juce::CharPointer_UTF8::isValidString (text, (int) (end - text)))
        return "its XML is not valid UTF-8";

    if (auto fault = findNestingFault (text, end, limits.maxDepth); fault.isNotEmpty())
        return fault;

    // Parsing comes only after findNestingFault, so the reader's recursion is bounded by maxDepth.
    juce::XmlDocument document (juce::String::fromUTF8 (text, (int) (end - text)));
    const auto xml = document.getDocumentElement();
    if (xml == nullptr)
        return "its XML does not parse: " + document.getLastParseError();

    if (! xml->hasTagName ("VST3PluginState"))
        return notAState;

    // The component state is required and the controller state optional, each checked against its
    // own limit.
    const struct
    {
        const char* tag;
        const char* what;
        size_t maxBytes;
        bool required;
    } parts[] { { "IComponent", "plug-in state", limits.maxComponentBytes, true },
                { "IEditController", "controller state", limits.maxControllerBytes, false } };

    for (const auto& part : parts)
    {
        const auto* child = xml->getChildByName (part.tag);
        if (child == nullptr)
        {
            if (part.required)
                return juce::String ("it holds no ") + part.what + " (no " + part.tag + " element)";
            continue;
        }

        // getAllSubText joins all text under the child, so base64 split across text elements is
        // checked as a single string.
        if (auto fault = findBase64Fault (child->getAllSubText(), part.what, part.maxBytes); fault.isNotEmpty())
            return fault;
    }

    return {};
}
}
