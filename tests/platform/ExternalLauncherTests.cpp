#include <gtest/gtest.h>

#include "platform/ExternalLauncher.h"
#include "tests/processor/StateTestSupport.h"

namespace ombrel
{
namespace
{
    /** An opener that writes the arguments it received, one per line, to a file beside it. */
    struct RecordingOpener
    {
        statetest::TemporaryFolder root;
        juce::File script = root.folder.getChildFile ("opener.sh");
        juce::File record = root.folder.getChildFile ("arguments.txt");

        RecordingOpener()
        {
            const auto part = root.folder.getChildFile ("arguments.part").getFullPathName();
            script.replaceWithText ("#!/bin/sh\n"
                                    "printf '%s\\n' \"$#\" > '" + part + "'\n"
                                    "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" + part + "'; done\n"
                                    "mv '" + part + "' '" + record.getFullPathName() + "'\n",
                                    false, false, "\n");
            script.setExecutePermission (true);
        }

        /** What the opener received; the empty string if it has not run within a generous while. */
        juce::String waitForArguments() const
        {
            for (int i = 0; i < 2000 && ! record.existsAsFile(); ++i)
                juce::Thread::sleep (10);

            const auto text = record.loadFileAsString();
            record.deleteFile();
            return text;
        }
    };
}

TEST (ArgvLauncher, HandsTheTargetOverAsOneUntouchedArgument)
{
    RecordingOpener opener;
    ombrel::ArgvLauncher launcher (opener.script.getFullPathName());

    const auto document = opener.root.folder.getChildFile ("a manual; touch pwned $(id) `id`.pdf");
    ASSERT_TRUE (document.replaceWithText ("%PDF"));

    ASSERT_TRUE (launcher.openFile (document));
    EXPECT_EQ (opener.waitForArguments(), "1\n[" + document.getFullPathName() + "]\n");

    const juce::String link = "https://kestrovastudios.example/?a=1&b=$(id)";
    ASSERT_TRUE (launcher.openLink (link));
    EXPECT_EQ (opener.waitForArguments(), "1\n[" + link + "]\n");

    ASSERT_TRUE (launcher.openLink ("mailto:support@kestrovastudios.example"));
    EXPECT_EQ (opener.waitForArguments(), "1\n[mailto:support@kestrovastudios.example]\n");

    EXPECT_FALSE (opener.root.folder.getChildFile ("pwned").exists());
}

TEST (ArgvLauncher, RefusesWhatTheOpenerCouldMisread)
{
    RecordingOpener opener;
    ombrel::ArgvLauncher launcher (opener.script.getFullPathName());

    EXPECT_FALSE (launcher.openFile (opener.root.folder.getChildFile ("missing.pdf")));
    EXPECT_FALSE (launcher.openFile (opener.root.folder)) << "a folder is no document";
    EXPECT_FALSE (launcher.openFile (juce::File()));

    for (const auto* link : { "", "javascript:alert(1)", "file:///etc/passwd", "--help", "https://", "mailto:",
                              "https://example.invalid/\nsecond line" })
        EXPECT_FALSE (launcher.openLink (link)) << link;

    EXPECT_FALSE (ombrel::ArgvLauncher::isSafeArgument ("-n"));
    EXPECT_FALSE (ombrel::ArgvLauncher::isSafeArgument ("tab\there"));
    EXPECT_TRUE (ombrel::ArgvLauncher::isSafeArgument ("/path/with spaces & ; $(x)"));
}
} // namespace ombrel
