/*
 * Checks replaceFileContents, which writes a file's whole content from a byte buffer: a write
 * replaces earlier content completely, no bytes leave an empty file, and a failed or short write
 * returns false with the old file and folders untouched. Each test counts the folder's entries
 * afterwards to show that no temporary file remains.
 */
#include <gtest/gtest.h>

#include "platform/SafeFileWriter.h"
#include "tests/platform/FileSizeLimit.h"
#include "tests/processor/StateTestSupport.h"

namespace ombrel
{
namespace
{
    bool write (const juce::File& target, const juce::String& text)
    {
        // Sends the text's UTF-8 bytes with their byte count, which exceeds the character count
        // for non-ASCII text.
        return ombrel::replaceFileContents (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    /** Hidden entries included: that is how a temporary file would hide. */
    int entriesIn (const juce::File& folder)
    {
        return folder.findChildFiles (juce::File::findFilesAndDirectories, false).size();
    }
}

TEST (SafeFileWriter, WritesAndReplacesWholeFilesLeavingNothingBehind)
{
    const statetest::TemporaryFolder root;
    const auto target = root.folder.getChildFile ("preset.ombrel");

    ASSERT_TRUE (write (target, "a longer first content"));
    EXPECT_EQ (target.loadFileAsString(), "a longer first content");

    // A shorter second content shows that no tail of the longer first one survives.
    ASSERT_TRUE (write (target, "short"));
    EXPECT_EQ (target.loadFileAsString(), "short") << "replaced, not overwritten in place";

    ASSERT_TRUE (ombrel::replaceFileContents (target, nullptr, 0));
    EXPECT_EQ (target.getSize(), 0) << "no bytes is an empty file, not a deleted one";
    EXPECT_TRUE (target.existsAsFile());

    EXPECT_EQ (entriesIn (root.folder), 1) << "no temporary file is left";
}

TEST (SafeFileWriter, FailuresLeaveEverythingAsItWas)
{
    const statetest::TemporaryFolder root;
    const auto plainFile = root.folder.getChildFile ("plain");
    ASSERT_TRUE (write (plainFile, "keep"));
    const auto folder = root.folder.getChildFile ("folder.ombrel");
    ASSERT_TRUE (folder.createDirectory());

    // Running as root, permissions stop nothing; a regular file where a folder should be does.
    EXPECT_FALSE (write (plainFile.getChildFile ("child.ombrel"), "x")) << "parent is a regular file";
    EXPECT_FALSE (write (root.folder.getChildFile ("missing/child.ombrel"), "x")) << "parent does not exist";
    EXPECT_FALSE (write (folder, "x")) << "a folder is never replaced";
    EXPECT_FALSE (write (juce::File(), "x"));

    EXPECT_EQ (plainFile.loadFileAsString(), "keep");
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_FALSE (root.folder.getChildFile ("missing").exists());
    // Two entries, the plain file and the folder: the failed writes created nothing.
    EXPECT_EQ (entriesIn (root.folder), 2);
}

TEST (SafeFileWriter, AWriteCutShortFailsAndKeepsTheOldFile)
{
    const statetest::TemporaryFolder root;
    const auto target = root.folder.getChildFile ("preset.ombrel");
    ASSERT_TRUE (write (target, "keep"));

    {
        // Only the first 16 bytes reach the disk, and the system reports no error for them.
        const platformtest::ScopedFileSizeLimit limit (16);
        // The text is 900 bytes against a 16-byte limit, so the write ends short while the system
        // reports no error; the call must still return false and leave "keep" in place.
        EXPECT_FALSE (write (target, juce::String::repeatedString ("too long ", 100)));
    }

    EXPECT_EQ (target.loadFileAsString(), "keep");
    EXPECT_EQ (entriesIn (root.folder), 1) << "the temporary file is removed";
}
} // namespace ombrel
