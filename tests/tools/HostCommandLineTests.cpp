/*
 * Runs the built ombrel-host tool as a child process and checks its exit codes, its printed text
 * and the files it leaves. The tests cover command-line errors, the info and params listings,
 * float WAV renders, state save and restore round trips, and damaged state files and bad values
 * that must be refused before anything runs. They also cover the tap timing of the example presets
 * and their PNG plots, what a fresh instance sounds like, how non-finite settings are handled, and
 * editor screenshots and live play. Every test goes through runHost. burstRender and example only
 * build the argument lists that are passed to it.
 */
#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include <sys/resource.h>
#include <vector>

// ombrel-host as a user runs it: exit codes, what it prints and the files it leaves.

namespace
{
struct Run
{
    // The value stays -1 when the process cannot be started, so exit-code expectations then fail
    // instead of passing by chance.
    int exitCode = -1;
    juce::String output; // stdout and stderr together
};

Run runHost (const juce::StringArray& args)
{
    // The executable's path comes from a preprocessor macro set by the build, and it goes first as
    // argv[0].
    juce::StringArray argv { OMBREL_TEST_HOST_EXECUTABLE };
    argv.addArray (args);

    juce::ChildProcess process;
    Run run;
    if (! process.start (argv, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;

    // Output is drained before waiting. A child that writes more than the pipe holds would
    // otherwise block, and the wait would run into its timeout.
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    run.exitCode = (int) process.getExitCode();
    return run;
}

// Every test runs against this one plug-in bundle, whose path is also given by a build macro.
const juce::String bundle { OMBREL_TEST_VST3_BUNDLE };

juce::String example (const char* name)
{
    // Turns an example name such as "Stereo Ping-Pong" into the path of the .ombrel preset file in
    // the examples directory.
    return juce::File (OMBREL_TEST_EXAMPLES_DIR).getChildFile (juce::String (name) + ".ombrel").getFullPathName();
}

juce::StringArray burstRender (const juce::String& wav, juce::StringArray extra)
{
    // The common render command: the burst input for 2.2 seconds into the given WAV. The extra
    // arguments are appended after it, so --set, --preset and --state options follow the fixed
    // ones.
    juce::StringArray args { "render", bundle, "--out", wav, "--input", "burst", "--seconds", "2.2" };
    args.addArray (extra);
    return args;
}
}

TEST (HostCommandLine, UsageAndErrors)
{
    // Each case is an argument list, the exit code expected and a fragment that must appear
    // somewhere in the combined output. An empty argument list prints usage and exits 0, while
    // "info" with no bundle prints usage and exits 2.
    const struct { juce::StringArray args; int exitCode; const char* expected;
    } cases[] {
        { {}, 0, "usage:" },
        { { "--help" }, 0, "ombrel-host render <bundle>" },
        { { "info" }, 2, "usage:" },
        { { "frobnicate", bundle }, 1, "unknown command frobnicate" },
        { { "info", "/no/such/bundle.vst3" }, 1, "no such bundle" },
        { { "render", bundle }, 1, "render needs --out" },
        { { "render", bundle, "--out" }, 1, "--out needs a value" },
        { { "render", bundle, "--out", "x.wav", "--rate", "-5" }, 1, "--rate expects a positive number" },
        { { "render", bundle, "--out", "x.wav", "--channels", "17" }, 1, "refuses every layout of 17 channels" },
        { { "render", bundle, "--out", "x.wav", "--input", "chirp" }, 1, "--input is one of" },
        { { "render", bundle, "--out", "x.wav", "--set", "NO_SUCH_ID=3" }, 2, "no parameter with ID NO_SUCH_ID" },
        { { "params", bundle, "--out", "x" }, 1, "unknown option --out" },
        { { "restore-state", bundle, "--in", "/no/such/state" }, 2, "no such file" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        const auto run = runHost (c.args);
        EXPECT_EQ (run.exitCode, c.exitCode);
        // contains only checks for a substring, so each expected fragment can be the start of a
        // longer message, and the full output is printed when it is missing.
        EXPECT_TRUE (run.output.contains (c.expected)) << run.output;
    }
}

TEST (HostCommandLine, InfoAndParams)
{
    const auto info = runHost ({ "info", bundle });
    EXPECT_EQ (info.exitCode, 0);
    // The listing shows which speaker layouts the bus accepts for each channel count from 0 to 17,
    // as well as the parameter count of 592.
    for (const char* line : { "plug-in: Ombrel Delay", "vendor: Kestrova Studios", "version: 1.0.2",
                              "input 1 \"Sidechain\": default Stereo, disabled by default",
                              " 0 ch: accepted: none", " 6 ch: accepted: 5.1 Surround", "16 ch: accepted: 9.1.6 Surround",
                              "17 ch: accepted: none", "latency: 0 samples", "parameters: 592" })
        EXPECT_TRUE (info.output.contains (line)) << line << "\n" << info.output;

    const auto params = runHost ({ "params", bundle });
    EXPECT_EQ (params.exitCode, 0);
    const auto lines = juce::StringArray::fromLines (params.output.trimEnd());
    // trimEnd drops the trailing newline so that no empty last line is counted: one header line
    // plus one line per parameter gives 593.
    ASSERT_EQ (lines.size(), 1 + 592);
    // Params lines are tab-separated and begin with the index and the parameter ID. The end of
    // this line is matched as written, without reading meaning into its last two fields.
    EXPECT_TRUE (lines[1].startsWith ("0\tDELAY_MS\tDelay (ms)\t")) << lines[1];
    EXPECT_TRUE (lines[1].endsWith ("\t500.00\t500.00")) << lines[1];
    EXPECT_TRUE (lines[178].startsWith ("177\tPAD_ON_T0_C0\tPad T1 Ch1\t1.0")) << lines[178];
    EXPECT_TRUE (lines[591].startsWith ("590\tQVLD_RETRACE_CYCLE\t")) << lines[591];
    // The last line, index 591, is the host's bypass parameter.
    EXPECT_TRUE (lines[592].contains ("(host bypass)\tBypass\t")) << lines[592];
}

TEST (HostCommandLine, RendersAFloatWavAndRoundTripsState)
{
    const juce::TemporaryFile wavFile (".wav");
    // Half a second at 44100 Hz is 22050 samples, and in blocks of 256 that makes ceil(22050 /
    // 256) = 87 blocks, the number the output must report.
    const auto render = runHost ({ "render", bundle, "--out", wavFile.getFile().getFullPathName(), "--channels", "6",
                                   "--seconds", "0.5", "--block", "256", "--rate", "44100", "--input", "sine",
                                   "--set", "DELAY_MS=250" });
    ASSERT_EQ (render.exitCode, 0) << render.output;
    EXPECT_TRUE (render.output.contains ("set DELAY_MS = 250.00")) << render.output;
    EXPECT_TRUE (render.output.contains ("layout 5.1 Surround")) << render.output;
    EXPECT_TRUE (render.output.contains ("87 blocks")) << render.output;
    // The sixth channel of 5.1 is Rs, and the sine input peaks at -12 dBFS on it.
    EXPECT_TRUE (render.output.contains ("ch  6 Rs: in peak -12.0 dBFS")) << render.output;

    juce::WavAudioFormat wav;
    // release() hands the stream to the reader, and true makes the format delete the stream if it
    // cannot open it, so nothing leaks either way.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (wavFile.getFile().createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->numChannels, 6u);
    EXPECT_EQ (reader->lengthInSamples, 22050);
    EXPECT_EQ (reader->sampleRate, 44100.0);
    // A float WAV with 32 bits per sample.
    EXPECT_EQ (reader->bitsPerSample, 32u);
    EXPECT_TRUE (reader->usesFloatingPointData);

    const juce::TemporaryFile first (".state"), second (".state");
    // The state is saved with a setting that differs from the default, so the round trip carries
    // something real.
    const auto save = runHost ({ "save-state", bundle, "--out", first.getFile().getFullPathName(), "--set", "NUM_TAPS=5" });
    ASSERT_EQ (save.exitCode, 0) << save.output;

    const auto restore = runHost ({ "restore-state", bundle, "--in", first.getFile().getFullPathName(),
                                    "--out", second.getFile().getFullPathName() });
    ASSERT_EQ (restore.exitCode, 0) << restore.output;
    // Restoring and then saving again must report that nothing changed, and the two files are then
    // compared byte for byte.
    EXPECT_TRUE (restore.output.contains ("(identical)")) << restore.output;

    juce::MemoryBlock a, b;
    ASSERT_TRUE (first.getFile().loadFileAsData (a));
    ASSERT_TRUE (second.getFile().loadFileAsData (b));
    EXPECT_EQ (a, b);

    // A file that is not a saved state is refused, not silently ignored.
    const juce::TemporaryFile bogus (".state");
    // A file of plain text, which the restore must refuse with exit code 2 and its own message.
    ASSERT_TRUE (bogus.getFile().replaceWithText ("hello"));
    const auto refused = runHost ({ "restore-state", bundle, "--in", bogus.getFile().getFullPathName() });
    EXPECT_EQ (refused.exitCode, 2);
    EXPECT_TRUE (refused.output.contains ("not a VST3 plug-in state")) << refused.output;
}

TEST (HostCommandLine, BadStateFilesAndValuesAreRefusedBeforeAnythingIsApplied)
{
    // Shapes of a damaged or hostile host state, made from a real one: JUCE's XML in its binary
    // wrapper, with the plug-in's state inside as base64 behind its byte count.
    const juce::TemporaryFile good (".state");
    // A real saved state is the basis for every damaged variant below.
    ASSERT_EQ (runHost ({ "save-state", bundle, "--out", good.getFile().getFullPathName() }).exitCode, 0);
    juce::MemoryBlock saved;
    ASSERT_TRUE (good.getFile().loadFileAsData (saved));
    // The saved file is JUCE's binary XML wrapper: a 4-byte tag, a 4-byte length, the UTF-8 text
    // and a closing zero byte. Skipping 8 bytes at the front and 1 at the end leaves only the XML
    // text.
    const auto xml = juce::String::fromUTF8 (static_cast<const char*> (saved.getData()) + 8, (int) saved.getSize() - 9);

    const auto wrapped = [] (const juce::String& text)
    {
        juce::MemoryBlock bytes;
        juce::MemoryOutputStream out (bytes, false);
        // wrapped rebuilds the same wrapper around any text: the tag, the text's byte count, the
        // text and a zero byte.
        out.writeInt (0x21324356);
        out.writeInt ((int) text.getNumBytesAsUTF8());
        out << text;
        out.writeByte (0);
        return bytes;
    };
    const auto withByteCount = [&] (const juce::String& count)
    {
        // withByteCount replaces only the digits between "<IComponent>" and the first '.' after
        // it. The byte count in front of the base64 data changes and the data itself stays the
        // same.
        const auto start = xml.indexOf ("<IComponent>") + juce::String ("<IComponent>").length();
        return wrapped (xml.substring (0, start) + count + xml.substring (xml.indexOfChar (start, '.')));
    };

    const struct
    {
        const char* name;
        juce::MemoryBlock bytes;
        const char* expected;
    } files[] {
        { "nested 100,000 deep",
          wrapped ("<VST3PluginState>" + juce::String::repeatedString ("<a>", 100000) + "</VST3PluginState>"),
          "its XML nests deeper than 16 elements" },
        { "a byte count of -5", withByteCount ("-5"), "the plug-in state has no byte count in front of its data" },
        { "a byte count of 4e9", withByteCount ("4000000000"),
          "the plug-in state claims 4000000000 bytes, more than the" },
        { "1e9 bytes claimed", withByteCount ("1000000000"),
          "the plug-in state claims 1000000000 bytes, more than the" },
        { "INT_MAX bytes claimed", withByteCount ("2147483647"),
          "the plug-in state claims 2147483647 bytes, more than the" },
        { "a byte count that is not its data's", withByteCount ("40000"),
          "the plug-in state claims 40000 bytes but holds" },
        { "text", juce::MemoryBlock ("hello", 5), "not a VST3 plug-in state saved by this host" },
    };

    // The WAV is never created by the TemporaryFile itself, so its existence after a run would
    // mean a render started.
    const juce::TemporaryFile bad (".state"), wav (".wav");
    for (const auto& f : files)
    {
        SCOPED_TRACE (f.name);
        ASSERT_TRUE (bad.getFile().replaceWithData (f.bytes.getData(), f.bytes.getSize()));

        // Each damaged file goes through both ways of loading a state: render --state and
        // restore-state.
        for (const auto& command :
             { juce::StringArray { "render", bundle, "--out", wav.getFile().getFullPathName(), "--state" },
               juce::StringArray { "restore-state", bundle, "--in" } })
        {
            auto args = command;
            args.add (bad.getFile().getFullPathName());
            const auto run = runHost (args);
            EXPECT_EQ (run.exitCode, 2) << run.output;
            EXPECT_TRUE (run.output.contains ("ombrel-host: " + bad.getFile().getFullPathName() + ": " + f.expected))
                << run.output;
            // The refusal must be the only line printed, with nothing printed before or after it.
            EXPECT_EQ (juce::StringArray::fromLines (run.output.trim()).size(), 1) << run.output;
            EXPECT_FALSE (run.output.contains ("render:")) << "the render never starts";
            EXPECT_FALSE (wav.getFile().exists());
        }
    }

    // The largest host among them held no more than a sound state's worth: none decoded a claim.
    rusage children {};
    // On Linux, ru_maxrss for RUSAGE_CHILDREN is in kilobytes and is the largest peak of any child
    // waited for so far. The limit of 1024 × 1024 kB is 1 GiB, which a host allocating one of the
    // large claimed sizes of 1e9 bytes or more would reach.
    getrusage (RUSAGE_CHILDREN, &children);
    EXPECT_LT (children.ru_maxrss, 1024L * 1024L) << "kB";

    // A choice or switch takes only its names, in any case.
    for (const auto& [setting, expected] :
         { std::pair { "PAD_ON_T2_C0=1", "PAD_ON_T2_C0 is one of Off, Reversed, Normal; got '1'" },
           std::pair { "REVERSE=yes", "REVERSE is one of Off, On; got 'yes'" } })
    {
        const auto run = runHost (burstRender (wav.getFile().getFullPathName(), { "--set", setting }));
        EXPECT_EQ (run.exitCode, 2) << run.output;
        EXPECT_TRUE (run.output.contains (expected)) << run.output;
        EXPECT_FALSE (run.output.contains ("render:")) << run.output;
    }

    // Names are matched in any case: "reversed" and "ON" are accepted and printed back as Reversed
    // and On.
    const auto named = runHost (
        burstRender (wav.getFile().getFullPathName(), { "--set", "PAD_ON_T2_C0=reversed", "--set", "REVERSE=ON" }));
    EXPECT_EQ (named.exitCode, 0) << named.output;
    EXPECT_TRUE (named.output.contains ("set PAD_ON_T2_C0 = Reversed")) << named.output;
    EXPECT_TRUE (named.output.contains ("set REVERSE = On")) << named.output;
}

TEST (HostCommandLine, ExamplesSoundWhereTheirTapsAre)
{
    const juce::TemporaryFile wav (".wav"), png (".png");
    // Each example has a preset name, a channel count and output fragments. A fragment ending in
    // "\n" must be the whole remainder of its line, so no later tap may follow it.
    const struct { const char* name; const char* channels; std::vector<const char*> lines;
    } examples[] {
        { "Stereo Ping-Pong",
          "2",
          { "ch  1 L: dry -12.1 dBFS, 250.0 ms -12.1 dBFS, 750.0 ms -19.0 dBFS",
            "ch  2 R: dry -12.1 dBFS, 500.0 ms -15.5 dBFS, 1000.0 ms -22.4 dBFS" } },
        { "5.1 Spread with Pitched Taps",
          "6",
          { "ch  3 C: dry -14.0 dBFS, 180.0 ms -10.5 dBFS", "ch  4 Lfe: dry -14.0 dBFS\n" } },
        // Its even taps are reversed: each plays its interval backwards, so the burst at the start of
        // one comes out at the end of the next, 80 ms after a forward tap's time.
        { "16-Channel Sequenced Pattern",
          "16",
          { "ch  1 L: 90.0 ms -6.1 dBFS\n", "ch  9 Trl: 260.0 ms -7.5 dBFS\n", "ch 16 Tsr: 270.0 ms -8.9 dBFS\n",
            "ch  8 Tfr: 440.0 ms -10.4 dBFS\n", "ch  4 Lfe: silent" } },
    };

    for (const auto& e : examples)
    {
        SCOPED_TRACE (e.name);
        const auto run = runHost (burstRender (wav.getFile().getFullPathName(),
                                               { "--preset", example (e.name), "--channels", e.channels,
                                                 "--png", png.getFile().getFullPathName() }));
        ASSERT_EQ (run.exitCode, 0) << run.output;
        EXPECT_TRUE (run.output.contains ("loaded preset ")) << run.output;
        for (const auto* line : e.lines)
            EXPECT_TRUE (run.output.contains (line)) << line << "\n" << run.output;

        // Every channel's input above its output.
        const auto image = juce::ImageFileFormat::loadFrom (png.getFile());
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), 1400);
        // The plot is 44 pixels of header, 120 per channel and 30 of footer. For 2 channels that
        // is 314 pixels high, and for 16 it is 1994.
        EXPECT_EQ (image.getHeight(), 44 + juce::String (e.channels).getIntValue() * 120 + 30);
    }

    // The WAV file is passed where a preset is expected, and it must be refused with exit code 1.
    const auto refused = runHost (burstRender (wav.getFile().getFullPathName(), { "--preset", wav.getFile().getFullPathName() }));
    EXPECT_EQ (refused.exitCode, 1);
    EXPECT_TRUE (refused.output.contains ("is not an Ombrel Delay preset")) << refused.output;
}

TEST (HostCommandLine, AFreshInstanceSoundsWhereTheHostShowsPadsOn)
{
    // No state, no settings: pads T1 Ch1 and T2 Ch2 are Normal, a dotted eighth apart at 120 BPM,
    // and the pattern repeats once.
    const juce::TemporaryFile wav (".wav");
    const auto run = runHost (burstRender (wav.getFile().getFullPathName(), {}));
    ASSERT_EQ (run.exitCode, 0) << run.output;
    // At 120 BPM a quarter note is 500 ms, so a dotted eighth is 375 ms. T1 on channel 1 sounds at
    // 375 ms and again 750 ms later at 1125 ms, while T2 on channel 2 sounds at 750 ms.
    EXPECT_TRUE (run.output.contains ("ch  1 L: 375.0 ms -6.1 dBFS, 1125.0 ms")) << run.output;
    EXPECT_TRUE (run.output.contains ("ch  2 R: 750.0 ms ")) << run.output;
    // Channel 2 must not also carry tap 1, which would mean pad T1 Ch2 was on by default.
    EXPECT_FALSE (run.output.contains ("ch  2 R: 375.0 ms")) << run.output;
}

TEST (HostCommandLine, SettingsArriveOnceThePlugInIsPrepared)
{
    // Settings arrive once the plug-in is prepared and its matrix has its rows. Pad T1 Ch2 joins
    // the default pads T1 Ch1 and T2 Ch2; tap 1 now sounds on two channels, at half its level.
    const juce::TemporaryFile wav (".wav");
    const auto run = runHost (burstRender (wav.getFile().getFullPathName(),
                                           { "--set", "TIME_MODE=Milliseconds", "--set", "DELAY_MS=100",
                                             "--set", "PAD_ON_T0_C1=Normal" }));
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("set PAD_ON_T0_C1 = Normal")) << run.output;
    // Tap 1 at 100 ms now feeds two channels, so it is 6 dB down, at -12.1 dBFS against the -6.1
    // dBFS of a single channel.
    EXPECT_TRUE (run.output.contains ("ch  1 L: 100.0 ms -12.1 dBFS, 300.0 ms")) << run.output;
    EXPECT_TRUE (run.output.contains ("ch  2 R: 100.0 ms -12.1 dBFS, 200.0 ms -14.1 dBFS")) << run.output;

    // The same for a saved state: the pad is in it with its matrix cell.
    const juce::TemporaryFile state (".state");
    const auto save = runHost ({ "save-state", bundle, "--out", state.getFile().getFullPathName(), "--set", "TIME_MODE=Milliseconds",
                                 "--set", "DELAY_MS=100", "--set", "PAD_ON_T0_C1=Normal" });
    ASSERT_EQ (save.exitCode, 0) << save.output;
    const auto restored = runHost (burstRender (wav.getFile().getFullPathName(), { "--state", state.getFile().getFullPathName() }));
    ASSERT_EQ (restored.exitCode, 0) << restored.output;
    // The restored state must give channel 2 the same taps as the run with --set, which shows the
    // pad was saved with its matrix cell.
    EXPECT_TRUE (restored.output.contains ("ch  2 R: 100.0 ms -12.1 dBFS, 200.0 ms -14.1 dBFS")) << restored.output;
}

TEST (HostCommandLine, NonFiniteSettingsLeaveTheOutputFinite)
{
    const juce::TemporaryFile wav (".wav");
    const auto run = runHost (burstRender (wav.getFile().getFullPathName(),
                                           { "--preset", example ("Stereo Ping-Pong"), "--set", "CHORUS_DEPTH_PC=50",
                                             "--set", "CHORUS_DELAY_MS=nan", "--set", "FEEDBACK=nan", "--set", "MIX=-inf" }));
    ASSERT_EQ (run.exitCode, 0) << run.output;
    // The host prints back what the parameter holds after each setting: 15.00 for a NaN chorus
    // delay, 0 for a NaN feedback and 0.00 for a mix of -inf.
    EXPECT_TRUE (run.output.contains ("set CHORUS_DELAY_MS = 15.00")) << run.output;
    EXPECT_TRUE (run.output.contains ("set FEEDBACK = 0.0000")) << run.output;
    EXPECT_TRUE (run.output.contains ("set MIX = 0.00")) << run.output;
    // The run must go through without any non-finite warning in the output.
    EXPECT_FALSE (run.output.contains ("non-finite")) << run.output;
}

TEST (HostCommandLine, EditorWritesAPictureOfTheEditorWindow)
{
    // Argument errors need no display and exit with code 1, so they are checked before the display
    // test below.
    const auto errors = [] (const juce::StringArray& args, const char* expected)
    {
        const auto run = runHost (args);
        EXPECT_EQ (run.exitCode, 1) << args.joinIntoString (" ");
        EXPECT_TRUE (run.output.contains (expected)) << run.output;
    };

    errors ({ "editor", bundle }, "editor needs --out");
    errors ({ "editor", bundle, "--out", "x.png", "--scale", "40" }, "--scale is a GUI size of 50 to 250 percent");
    errors ({ "editor", bundle, "--out", "x.png", "--theme", "purple" }, "--theme is light, dark or orange-denim");

    // Everything below opens a window, so without an X display it is skipped.
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display";

    const juce::TemporaryFile picture (".png");

    // At 100 % the editor is 1100 × 420 pixels, and 50 % halves both sides to 550 × 210.
    for (const auto& [scale, width, height] : { std::tuple { "100", 1100, 420 }, std::tuple { "50", 550, 210 } })
    {
        const auto run = runHost ({ "editor", bundle, "--out", picture.getFile().getFullPathName(), "--scale", scale });
        ASSERT_EQ (run.exitCode, 0) << run.output;

        const auto image = juce::ImageFileFormat::loadFrom (picture.getFile());
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), width);
        EXPECT_EQ (image.getHeight(), height);

        // The plug-in drew its window: its background, not the black of an empty one.
        EXPECT_NE (image.getPixelAt (width / 20, height / 2), juce::Colours::black) << scale;
    }

    // The other themes are drawn from the bundle's state by the host's own build of the code: the
    // same size, a darker panel than Light's.
    const auto brightness = [] (const juce::Image& image) { return image.getPixelAt (5, image.getHeight() / 2).getBrightness(); };
    juce::Image light;
    for (const auto* theme : { "light", "dark", "orange-denim" })
    {
        const auto run = runHost ({ "editor", bundle, "--out", picture.getFile().getFullPathName(), "--theme", theme });
        ASSERT_EQ (run.exitCode, 0) << run.output;

        const auto image = juce::ImageFileFormat::loadFrom (picture.getFile());
        ASSERT_TRUE (image.isValid()) << theme;
        EXPECT_EQ (image.getWidth(), 1100) << theme;
        EXPECT_EQ (image.getHeight(), 420) << theme;

        // The first theme, light, is kept as the reference, and dark and orange-denim must each be
        // darker at the same pixel.
        if (! light.isValid())
            light = image;
        else
            EXPECT_LT (brightness (image), brightness (light)) << theme;
    }
}

TEST (HostCommandLine, EditorPlaysAudioWhileRealInputWorksTheEditor)
{
    const struct
    {
        juce::StringArray args;
        const char* expected;
    } refused[] {
        { { "editor", bundle, "--play", "3", "--measure", "3" }, "editor takes one of --out, --measure and --play" },
        { { "editor", bundle, "--out", "x.png", "--block", "128" }, "--channels, --rate and --block go with --play" },
        { { "editor", bundle, "--play", "0.5" }, "--play is 1 to 600 seconds" },
        { { "editor", bundle, "--play", "3", "--block", "0" }, "out of range: --rate 1000..768000, --block 1..65536" },
        { { "editor", bundle, "--play", "3", "--theme", "dark" }, "whose theme a host cannot set" },
    };

    for (const auto& r : refused)
    {
        SCOPED_TRACE (r.args.joinIntoString (" "));
        const auto run = runHost (r.args);
        EXPECT_EQ (run.exitCode, 1);
        EXPECT_TRUE (run.output.contains (r.expected)) << run.output;
    }

    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "no X display";

    // One second is shorter than a round of input, which runs whole all the same: the dock opened,
    // knobs dragged and pads clicked on a 5.1 track of five taps while audio plays.
    const auto run = runHost ({ "editor", bundle, "--play", "1", "--scale", "50", "--channels", "6", "--block", "128",
                                "--set", "NUM_TAPS=5" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("set NUM_TAPS = 5")) << run.output;
    EXPECT_TRUE (run.output.contains ("of 5.1 Surround at 48000 Hz in blocks of 128 samples, 5 taps")) << run.output;

    const auto count = [&run] (const char* label)
    { return run.output.fromFirstOccurrenceOf (label, false, false).getLargeIntValue(); };
    EXPECT_GT (count ("audio: "), 0) << run.output;
    EXPECT_GT (count ("user: "), 0) << run.output;
    EXPECT_TRUE (run.output.contains (" blocks processed")) << run.output;
    EXPECT_TRUE (run.output.contains (" X inputs sent in 1 round ")) << run.output;
    EXPECT_TRUE (run.output.contains ("editor: still open at the end, closed while audio ran")) << run.output;

    // What the run cost. The three clocks are read over the same run, so neither thread takes more
    // than one core, nor the two together more than the whole process (give or take the rounding
    // of three printed figures): a thread read from the wrong clock, or on the wrong thread, shows.
    const auto leadingNumber = [] (const juce::String& text)
    {
        const auto token = text.upToFirstOccurrenceOf (" ", false, false);
        // A first word that is not a plain decimal gives -1, so a missing or garbled figure fails
        // the >= 0 checks.
        return token.isNotEmpty() && token.containsOnly ("0123456789.") ? token.getDoubleValue() : -1.0;
    };
    const auto lineAfter = [&run] (const char* label)
    { return run.output.fromFirstOccurrenceOf (label, false, false).upToFirstOccurrenceOf ("\n", false, false); };

    const auto process = lineAfter ("cpu of the process: ");
    const auto processSeconds = leadingNumber (process);
    EXPECT_GE (processSeconds, 0.0) << run.output;
    EXPECT_TRUE (process.contains (" s since the process started)")) << run.output;

    auto threadsSeconds = 0.0;
    for (const auto* label : { "cpu of the message thread: ", "cpu of the audio thread: " })
    {
        SCOPED_TRACE (label);
        const auto line = lineAfter (label);
        const auto share = leadingNumber (line);
        // Each thread's line gives a share of one core, then its seconds in parentheses after " %
        // of one core (".
        const auto seconds = leadingNumber (line.fromFirstOccurrenceOf (" % of one core (", false, false));
        EXPECT_GE (share, 0.0) << run.output;
        EXPECT_LE (share, 100.0) << run.output;
        EXPECT_GE (seconds, 0.0) << run.output;
        threadsSeconds += seconds;
    }

    // The two threads' seconds together may exceed the process's only by 0.02 s, the slack for
    // rounding three printed figures.
    EXPECT_LE (threadsSeconds, processSeconds + 0.02) << run.output;
}
