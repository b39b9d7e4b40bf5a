/*
 * Checks readStateTree, isWellFormedStateStream and readStateTreeFromFile against streams written
 * by the framework's own ValueTree writer and against streams built byte by byte. The helpers turn
 * a tree into bytes, let a lambda write raw bytes, and call the reader with optional limits, so
 * each test only states its input and whether the result is valid. A stream counts as refused when
 * the reader returns an invalid ValueTree. The limit tests change one field of StateReadLimits at
 * a time and leave the others at their defaults.
 */
#include <gtest/gtest.h>

#include "base/ParameterIds.h"
#include "processor/StateReader.h"

#include <cmath>
#include <functional>
#include <limits>

namespace ombrel
{
namespace
{
    // Starts from a default StateReadLimits so that any field not passed keeps its default;
    // because maxEntries defaults to the default struct's own value, a caller can tighten the byte
    // cap alone.
    ombrel::StateReadLimits limitsWith (size_t maxBytes, int maxEntries = ombrel::StateReadLimits{}.maxEntries)
    {
        ombrel::StateReadLimits limits;
        limits.maxBytes = maxBytes;
        limits.maxEntries = maxEntries;
        return limits;
    }

    juce::MemoryBlock toBytes (const juce::ValueTree& tree)
    {
        juce::MemoryBlock block;
        // The false argument writes from the start of the block instead of appending; the block is
        // empty here either way.
        juce::MemoryOutputStream out (block, false);
        // The framework's writer sets the reference format, so whatever it produces must read back
        // unchanged.
        tree.writeToStream (out);
        return block;
    }

    /** Builds a stream by hand, for data the framework's writer would never produce. */
    juce::MemoryBlock handWritten (const std::function<void (juce::MemoryOutputStream&)>& write)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        // The lambda writes the fields directly, so counts, sizes and bytes can disagree with what
        // follows them.
        write (out);
        return block;
    }

    juce::ValueTree read (const juce::MemoryBlock& block, const ombrel::StateReadLimits& limits = {})
    {
        // The reader sees only this pointer and size, so appended or missing bytes reach it
        // exactly as written.
        return ombrel::readStateTree (block.getData(), block.getSize(), limits);
    }

    // Builds one property of each value kind the writer handles, plus a child with properties and
    // a child with none, so a round trip passes through every branch of the reader.
    juce::ValueTree everyKindOfValue()
    {
        juce::ValueTree root ("PARAMS");
        root.setProperty ("int", 42, nullptr);
        // A shift of 40 bits does not fit in 32, so the value has to stay an int64 and cannot come
        // back as an int.
        root.setProperty ("int64", (juce::int64) 1 << 40, nullptr);
        root.setProperty ("yes", true, nullptr);
        root.setProperty ("no", false, nullptr);
        root.setProperty ("double", -1.25, nullptr);
        root.setProperty ("text", juce::String::fromUTF8 ("Gr\xc3\xbc\xc3\x9f" "e, \xe2\x82\xac"), nullptr);
        root.setProperty ("empty", juce::String(), nullptr);
        // The block holds a zero byte in the middle; the size of 3 is passed explicitly, so the
        // reader must go by the stored length and not stop at a terminator.
        root.setProperty ("binary", juce::var (juce::MemoryBlock ("\x01\x00\x02", 3)), nullptr);

        juce::Array<juce::var> inner { 1, "two" };
        // The array nests a second array and ends with a void var, so reading elements has to
        // recurse and accept empty values.
        root.setProperty ("array", juce::Array<juce::var> { 3.5, juce::var (inner), juce::var() }, nullptr);

        juce::ValueTree child ("PARAM");
        child.setProperty ("id", ids::DELAY_MS, nullptr);
        child.setProperty ("value", 250.0, nullptr);
        root.appendChild (child, nullptr);
        root.appendChild (juce::ValueTree ("locks"), nullptr);
        return root;
    }
}

TEST (StateReader, ReadsEveryKindOfValueTheFrameworkWrites)
{
    const auto original = everyKindOfValue();
    // Equivalence compares type, properties and children recursively, so any value that changes
    // its kind on the way back fails here.
    const auto restored = read (toBytes (original));

    ASSERT_TRUE (restored.isValid());
    EXPECT_TRUE (restored.isEquivalentTo (original));

    // Bytes after the tree are ignored, as the framework's own reader ignores them.
    auto padded = toBytes (original);
    // The extra bytes come after the end of the tree, where a reader that stops once the tree is
    // complete never looks.
    padded.append ("junk", 4);
    EXPECT_TRUE (read (padded).isEquivalentTo (original));
}

TEST (StateReader, RefusesEveryTruncationOfAValidStream)
{
    const auto bytes = toBytes (everyKindOfValue());

    // Every prefix from empty up to one byte short of the full stream must be refused; for
    // example, a 100-byte stream has its 100 prefixes checked, lengths 0 through 99.
    for (size_t length = 0; length < bytes.getSize(); ++length)
        EXPECT_FALSE (ombrel::isWellFormedStateStream (bytes.getData(), length)) << "length " << length;
}

TEST (StateReader, RefusesMalformedOrHostileStructure)
{
    using Out = juce::MemoryOutputStream;

    // Each case pairs a label, printed when it fails, with a writer that breaks exactly one rule
    // of the format.
    const struct
    {
        const char* what;
        std::function<void (Out&)> write;
    } cases[] = {
        { "empty root type", [] (Out& o) { o.writeString ({}); o.writeCompressedInt (0); o.writeCompressedInt (0); } },
        { "children count far beyond the data",
          [] (Out& o) { o.writeString ("PARAMS"); o.writeCompressedInt (0); o.writeCompressedInt (std::numeric_limits<int>::max()); } },
        { "property count far beyond the data",
          [] (Out& o) { o.writeString ("PARAMS"); o.writeCompressedInt (1 << 30); } },
        { "negative property count",
          [] (Out& o) { o.writeString ("PARAMS"); o.writeCompressedInt (-3); o.writeCompressedInt (0); } },
        { "compressed int wider than four bytes",
          [] (Out& o) { o.writeString ("PARAMS"); o.writeByte (5); o.writeInt (0); o.writeByte (0); o.writeCompressedInt (0); } },
        { "binary value larger than the data",
          [] (Out& o) { o.writeString ("PARAMS"); o.writeCompressedInt (1); o.writeString ("b");
                        o.writeCompressedInt (1 << 29); o.writeByte (8); } },
        { "int value with the wrong size",
          [] (Out& o) { o.writeString ("PARAMS"); o.writeCompressedInt (1); o.writeString ("i");
                        o.writeCompressedInt (2); o.writeByte (1); o.writeByte (7); o.writeCompressedInt (0); } },
        { "array count far beyond the data",
          [] (Out& o) { o.writeString ("PARAMS"); o.writeCompressedInt (1); o.writeString ("a");
                        o.writeCompressedInt (6); o.writeByte (7); o.writeCompressedInt (1 << 28); } },
        { "empty property name",
          [] (Out& o) { o.writeString ("PARAMS"); o.writeCompressedInt (1); o.writeString ({});
                        o.writeCompressedInt (0); o.writeCompressedInt (0); } },
        { "child with an empty type",
          [] (Out& o) { o.writeString ("PARAMS"); o.writeCompressedInt (0); o.writeCompressedInt (1);
                        o.writeString ({}); o.writeCompressedInt (0); o.writeCompressedInt (0); } },
        { "invalid UTF-8 in a type",
          [] (Out& o) { o.write ("PA\xff" "AMS", 6); o.writeByte (0); o.writeCompressedInt (0); o.writeCompressedInt (0); } },
        { "overlong UTF-8 in a property name",
          [] (Out& o) { o.writeString ("PARAMS"); o.writeCompressedInt (1); o.write ("\xc0\xaf", 2); o.writeByte (0);
                        o.writeCompressedInt (0); o.writeCompressedInt (0); } },
        { "UTF-8 sequence cut off inside a text value",
          [] (Out& o) { o.writeString ("PARAMS"); o.writeCompressedInt (1); o.writeString ("t");
                        o.writeCompressedInt (3); o.writeByte (5); o.write ("\xe2\x82", 2); o.writeCompressedInt (0); } },
        { "encoded surrogate in a text value",
          [] (Out& o) { o.writeString ("PARAMS"); o.writeCompressedInt (1); o.writeString ("t");
                        o.writeCompressedInt (4); o.writeByte (5); o.write ("\xed\xa0\x80", 3); o.writeCompressedInt (0); } },
    };

    for (const auto& c : cases)
    {
        const auto bytes = handWritten (c.write);
        // A single accepted case is enough to fail the test, and the label names which rule let it
        // through.
        EXPECT_FALSE (read (bytes).isValid()) << c.what;
    }
}

TEST (StateReader, EnforcesItsLimits)
{
    juce::ValueTree deep ("PARAMS");
    // A ValueTree is a handle to shared data, so leaf starts as the root itself and then moves
    // down one level per pass, leaving a chain of 201 trees counting the root.
    auto leaf = deep;
    for (int level = 0; level < 200; ++level)
    {
        juce::ValueTree child ("level");
        leaf.appendChild (child, nullptr);
        leaf = child;
    }
    // Only the default limits are used here, so this shows that the default depth limit lies below
    // 201 levels.
    EXPECT_FALSE (read (toBytes (deep)).isValid()) << "nesting deeper than the limit";

    juce::ValueTree wide ("PARAMS");
    // One hundred empty children: small in bytes but high in entry count, so the two limits can be
    // tested apart.
    for (int i = 0; i < 100; ++i)
        wide.appendChild (juce::ValueTree ("PARAM"), nullptr);

    const auto wideBytes = toBytes (wide);
    // Accepted under the defaults, so each refusal below comes from the single limit that was
    // tightened.
    EXPECT_TRUE (read (wideBytes).isValid());
    // Keeps the default byte cap and allows only 50 entries against the 100 children.
    EXPECT_FALSE (read (wideBytes, limitsWith (ombrel::StateReadLimits{}.maxBytes, 50)).isValid()) << "more entries than the limit";
    // A cap one byte below the exact stream size is enough to refuse it, so the cap is measured
    // against the whole stream.
    EXPECT_FALSE (read (wideBytes, limitsWith (wideBytes.getSize() - 1)).isValid()) << "larger than the cap";

    juce::MemoryInputStream longStream (wideBytes, false);
    // The stream overload gets the same cap; 16 bytes is far below what this stream needs.
    EXPECT_FALSE (ombrel::readStateTree (longStream, limitsWith (16)).isValid());
}

TEST (StateReader, NonFiniteNumbersBecomeDefaultsOrZero)
{
    juce::ValueTree root ("PARAMS");
    // A non-finite number stored directly on the root is expected to come back as zero rather than
    // be dropped.
    root.setProperty ("uiGuiSizePercent", std::numeric_limits<double>::infinity(), nullptr);
    root.setProperty ("kept", 3.5, nullptr);

    // NaN as a number, and two strings that parse to infinities ("1e999" overflows a double),
    // cover non-finite values arriving both as numbers and as text; D is the finite control.
    const std::pair<const char*, juce::var> entries[] = {
        { "A", std::numeric_limits<double>::quiet_NaN() },
        { "B", "1e999" },
        { "C", "-inf" },
        { "D", 0.25 },
    };
    for (const auto& [id, value] : entries)
    {
        juce::ValueTree entry ("PARAM");
        entry.setProperty ("id", id, nullptr);
        entry.setProperty ("value", value, nullptr);
        root.appendChild (entry, nullptr);
    }

    const auto restored = read (toBytes (root));
    ASSERT_TRUE (restored.isValid());

    EXPECT_EQ ((double) restored["uiGuiSizePercent"], 0.0);
    EXPECT_EQ ((double) restored["kept"], 3.5);

    // Without a value the framework gives the parameter its default.
    for (const char* id : { "A", "B", "C" })
    {
        // The entry survives and only its value property is removed, so the parameter keeps its
        // identity.
        const auto entry = restored.getChildWithProperty ("id", id);
        ASSERT_TRUE (entry.isValid());
        EXPECT_FALSE (entry.hasProperty ("value")) << id;
    }
    // A finite value in the same tree is untouched, which shows the cleanup works per entry.
    EXPECT_EQ ((double) restored.getChildWithProperty ("id", "D")["value"], 0.25);
}

TEST (StateReader, ReadsFilesOnlyWhenTheyAreRegularAndWithinTheCap)
{
    // TemporaryFile only supplies a unique path here; createDirectory turns that path into a
    // folder holding the test's files.
    const juce::TemporaryFile temp;
    const auto folder = temp.getFile();
    ASSERT_TRUE (folder.createDirectory());

    const auto stateFile = folder.getChildFile ("state.bin");
    const auto bytes = toBytes (everyKindOfValue());
    ASSERT_TRUE (stateFile.replaceWithData (bytes.getData(), bytes.getSize()));

    EXPECT_TRUE (ombrel::readStateTreeFromFile (stateFile).isValid());
    // The same file with a cap one byte short of its size is refused, which shows the file reader
    // applies the cap.
    EXPECT_FALSE (ombrel::readStateTreeFromFile (stateFile, limitsWith (bytes.getSize() - 1)).isValid());
    EXPECT_FALSE (ombrel::readStateTreeFromFile (folder.getChildFile ("missing.bin")).isValid());
    // A directory exists but is not a regular file, so it is refused as well.
    EXPECT_FALSE (ombrel::readStateTreeFromFile (folder).isValid());
    EXPECT_FALSE (ombrel::readStateTreeFromFile (juce::File()).isValid());

    // Removes the folder together with the state file written into it.
    folder.deleteRecursively();
}
} // namespace ombrel
