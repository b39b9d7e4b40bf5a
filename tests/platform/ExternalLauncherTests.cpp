#include <gtest/gtest.h>

#include "platform/ChildReaper.h"
#include "platform/ExternalLauncher.h"
#include "tests/processor/StateTestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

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

    /** An opener that stays open, as a viewer does, until the test closes its gate: it writes its
        process id, then waits for the end of what comes through a pipe. */
    struct ViewerOpener
    {
        statetest::TemporaryFolder root;
        juce::File script = root.folder.getChildFile ("viewer.sh");
        juce::File gate = root.folder.getChildFile ("gate");
        juce::File pidFile = root.folder.getChildFile ("pid");
        int gateFd = -1;

        ViewerOpener()
        {
            [this] { ASSERT_EQ (mkfifo (gate.getFullPathName().toRawUTF8(), 0600), 0); }();
            script.replaceWithText ("#!/bin/sh\n"
                                    "echo $$ > '"
                                        + pidFile.getFullPathName()
                                        + "'\n"
                                          "cat '"
                                        + gate.getFullPathName() + "' > /dev/null\n",
                                    false, false, "\n");
            script.setExecutePermission (true);
        }

        ~ViewerOpener()
        {
            // A test that stopped early still lets a viewer waiting at the gate go.
            if (gateFd < 0)
                gateFd = open (gate.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);

            letEnd();
        }

        /** Once the viewer is up: opening the gate's writing end waits for the viewer to open
            its reading end, which it does after writing its id. */
        pid_t waitUntilOpen()
        {
            gateFd = open (gate.getFullPathName().toRawUTF8(), O_WRONLY | O_CLOEXEC);
            return (pid_t) pidFile.loadFileAsString().trim().getIntValue();
        }

        /** The end of the pipe: the viewer ends. */
        void letEnd()
        {
            if (gateFd >= 0)
                close (std::exchange (gateFd, -1));
        }
    };

    /** The state letter of a process of ours as the kernel shows it ('Z' for a zombie), or 0 when
        there is no such process. */
    char processState (pid_t pid)
    {
        const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
        const auto afterName = stat.fromLastOccurrenceOf (") ", false, false);
        return afterName.isEmpty() ? 0 : (char) afterName[0];
    }

    /** Blocks until the child has ended, and leaves it for its parent to collect. */
    void waitUntilEnded (pid_t pid)
    {
        siginfo_t info {};
        ASSERT_EQ (waitid (P_PID, (id_t) pid, &info, WEXITED | WNOWAIT), 0);
    }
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

TEST (ArgvLauncher, AViewerStillOpenWhenTheWindowClosesIsCollectedWhenItEnds)
{
    ViewerOpener viewer;
    ChildReaper reaper (1);

    auto launcher = std::make_unique<ArgvLauncher> (viewer.script.getFullPathName(), &reaper);
    ASSERT_TRUE (launcher->openLink ("https://kestrovastudios.example/manual"));
    const auto pid = viewer.waitUntilOpen();
    ASSERT_GT (pid, 0);

    launcher.reset(); // the window closes; the viewer stays open
    reaper.reapFinished();
    EXPECT_NE (processState (pid), 0) << "the viewer is left running";
    EXPECT_NE (processState (pid), 'Z');
    EXPECT_EQ (reaper.getNumChildren(), 1);
    EXPECT_TRUE (reaper.isPolling());

    viewer.letEnd();
    ASSERT_NO_FATAL_FAILURE (waitUntilEnded (pid));
    ASSERT_EQ (processState (pid), 'Z') << "ended, it waits to be collected";

    // The reaper's timer, run by the message loop, is all that collects it.
    for (int turn = 0; turn < 1000 && processState (pid) == 'Z'; ++turn)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    EXPECT_NE (processState (pid), 'Z') << "collected: no zombie left";
    EXPECT_EQ (reaper.getNumChildren(), 0);
    EXPECT_FALSE (reaper.isPolling()) << "with nothing left to collect, it stops looking";
}

TEST (ArgvLauncher, WithoutAReaperOfItsOwnItHandsTheOpenerToTheModulesReaper)
{
    ViewerOpener viewer;
    auto& reaper = ChildReaper::forModule();
    const auto before = reaper.getNumChildren();

    {
        ArgvLauncher launcher (viewer.script.getFullPathName());
        ASSERT_TRUE (launcher.openLink ("https://kestrovastudios.example/manual"));
    }

    ASSERT_GT (viewer.waitUntilOpen(), 0);
    EXPECT_EQ (reaper.getNumChildren(), before + 1);
    EXPECT_TRUE (reaper.isPolling());
}
} // namespace ombrel
