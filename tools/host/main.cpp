// ombrel-host: loads a VST3 bundle through JUCE's VST3 hosting and drives it from the command line.

#include "EditorBenchmark.h"
#include "EditorPlay.h"
#include "HostSession.h"
#include "PresetLoad.h"
#include "RenderReport.h"

#include "base/StateKeys.h"
#include "platform/PluginFolders.h"
#include "processor/PluginProcessor.h"
#include "processor/StateReader.h"
#include "ui/editor/PluginEditor.h"
#include "ui/toolkit/ColourTheme.h"

#include <cstdio>
#include <optional>

namespace
{
using namespace ombrel::host;

// Printed to stdout for --help, -h or no arguments. Printed to stderr with status 2 when the
// bundle is missing. Appended to the error for an unknown command.
constexpr const char* usageText =
    "usage:\n"
    "  ombrel-host info <bundle>\n"
    "  ombrel-host params <bundle>\n"
    "  ombrel-host render <bundle> --out <file.wav> [--rate 48000] [--block 512] [--channels 2]\n"
    "                     [--seconds 3] [--input pulses|burst|sine|noise|silence] [--state <file>]\n"
    "                     [--preset <file.ombrel>] [--set ID=value ...] [--png <file.png>]\n"
    "  ombrel-host save-state <bundle> --out <file> [--set ID=value ...]\n"
    "  ombrel-host restore-state <bundle> --in <file> [--out <file>]\n"
    "  ombrel-host editor <bundle> --out <file.png> [--scale 50..250] [--theme light|dark|orange-denim]\n"
    "                     [--state <file>] [--set ID=value ...]\n"
    "  ombrel-host editor <bundle> --measure <seconds> [--scale 50..250] [--state <file>] [--set ID=value ...]\n"
    "  ombrel-host editor <bundle> --play <seconds> [--scale 50..250] [--channels 2] [--rate 48000] [--block 256]\n"
    "                     [--state <file>] [--set ID=value ...]\n"
    "\n"
    "A value given with --set is one of its names for a choice or a switch (Normal, on; in any case),\n"
    "else it is read by the plug-in's own text parsing (250). For render and save-state a state is\n"
    "restored before the plug-in is prepared, as a host opens a project; the preset and the --set\n"
    "values arrive once it is prepared, as a user's preset choice and a host's automation do. With\n"
    "--input burst (one burst at the start) render lists where its echoes fall.\n"
    "editor opens the plug-in's editor on the X display in $DISPLAY and writes a PNG of it; --scale\n"
    "is the GUI size in percent, stored in the plug-in's state as the GUI size menu stores it. The\n"
    "colour theme lives inside the plug-in and a host cannot reach it: for --theme dark or\n"
    "orange-denim the bundle's state (after --state and --set) is loaded into this program's own\n"
    "build of the same plug-in code, whose editor is drawn in that theme without a window.\n"
    "editor --measure is a benchmark of the editor from the bundle on the X display: it prints the\n"
    "process's CPU share over that many seconds without and with the editor open at rest (no input,\n"
    "no audio), what the editor paints meanwhile, then opens and closes the matrix dock with real\n"
    "pointer clicks (XTEST) and prints how long each slide took and the longest the message thread\n"
    "was kept from its events during it.\n"
    "editor --play runs the plug-in as a DAW does while a user works in its editor, for that many\n"
    "seconds: an audio thread calls processBlock in blocks paced like a sound card's, with a noise\n"
    "input, a playing transport whose tempo changes and host automation of a few parameters, while\n"
    "real pointer input (XTEST) works the gains and the power switches, opens the matrix dock, drags\n"
    "knobs, clicks pads and closes the dock, one round at least; then it closes the editor while\n"
    "audio runs, stops audio and prints the blocks processed, the longest processBlock call, the\n"
    "inputs sent, the gestures the host heard, the process's CPU seconds and the message and audio\n"
    "threads' CPU shares of one core. Made for a sanitizer's build, and to compare drawing paths.\n"
    "\n"
    "Exit status: 0 done; 2 an input refused (a state file that is not a sound state of this plug-in,\n"
    "a --set that names no parameter or a value it does not take), before anything is applied; 1 any\n"
    "other failure.\n";

void print (const juce::String& text)
{
    // Each call prints one line, as UTF-8.
    std::fputs ((text + "\n").toRawUTF8(), stdout);
}

int fail (const juce::String& message)
{
    // Returns 1 so a caller can write return fail (...) to end with the general failure status.
    std::fputs (("ombrel-host: " + message + "\n").toRawUTF8(), stderr);
    return 1;
}

/** An input that is refused: a state file or a setting. */
int refuse (const juce::String& message)
{
    // Prints the same message as fail but returns 2, the status the usage reserves for a refused
    // input.
    fail (message);
    return 2;
}

juce::String decibels (float gain)
{
    // Zero or negative gain reads "-inf dBFS"; otherwise one decimal is shown, so gain 0.5 gives
    // "-6.0 dBFS".
    return gain > 0.0f ? juce::String (juce::Decibels::gainToDecibels (gain, -1000.0f), 1) + " dBFS" : "-inf dBFS";
}

juce::String describeLevels (const ChannelLevels& levels, double sampleRate)
{
    auto text = "peak " + decibels (levels.peak) + " rms " + decibels (levels.rms);
    // The first non-finite sample's index is turned into seconds at the render's rate.
    if (levels.nonFinite > 0)
        text << ", " << levels.nonFinite << " non-finite samples (the first at "
             << juce::String (levels.firstNonFinite / sampleRate, 3) << " s)";
    return text;
}

juce::String channelName (const juce::AudioChannelSet& layout, int channel)
{
    // A discrete layout has no channel types, so only the number is shown: channel 0 of stereo
    // gives "ch  1 L", of a discrete layout "ch  1".
    const auto abbreviation = layout.isDiscreteLayout() ? juce::String()
                                                        : juce::AudioChannelSet::getAbbreviatedChannelTypeName (layout.getTypeOfChannel (channel));
    return "ch " + juce::String (channel + 1).paddedLeft (' ', 2) + (abbreviation.isEmpty() ? "" : " " + abbreviation);
}

/** Options after the command and bundle: "--name value" pairs; --set may repeat. */
struct Options
{
    // Option name to value; a repeated option keeps its last value.
    juce::StringPairArray values;
    // Every --set, in command-line order.
    juce::StringArray settings;
    // Set by parseOptions at the first problem; empty when every option was accepted.
    juce::String error;

    // An option never given yields fallback.
    juce::String get (const juce::String& name, const juce::String& fallback = {}) const
    {
        return values.containsKey (name) ? values[name] : fallback;
    }
};

Options parseOptions (const juce::StringArray& args, int first, const juce::StringArray& allowed)
{
    Options options;

    // Every option takes exactly one value. The word after a name is taken as its value even if it
    // starts with "--".
    for (int i = first; i < args.size(); ++i)
    {
        const auto& name = args[i];

        // Parsing stops at the first problem, so one error at most is reported.
        if (! allowed.contains (name))
        {
            options.error = "unknown option " + name;
            return options;
        }

        if (i + 1 >= args.size())
        {
            options.error = name + " needs a value";
            return options;
        }

        const auto& value = args[++i];
        if (name == "--set")
            options.settings.add (value);
        else
            options.values.set (name, value);
    }

    return options;
}

bool readNumber (const Options& options, const juce::String& name, double fallback, double& result, juce::String& error)
{
    // An absent or blank option uses the fallback.
    const auto text = options.get (name).trim();
    if (text.isEmpty())
    {
        result = fallback;
        return true;
    }

    // Only digits and at most one dot pass, so signs, exponents and commas are refused before
    // getDoubleValue reads the text.
    if (! text.containsOnly ("0123456789.") || text.indexOfChar ('.') != text.lastIndexOfChar ('.'))
    {
        error = name + " expects a positive number, got '" + text + "'";
        return false;
    }

    result = text.getDoubleValue();
    return true;
}

/** --rate, --block and --channels, within what a host's audio settings and tracks may have. */
bool readStreamFormat (const Options& options, int defaultBlockSize, double& sampleRate, int& blockSize,
                       int& numChannels, juce::String& error)
{
    double block = 0.0, channels = 0.0;
    if (! readNumber (options, "--rate", 48000.0, sampleRate, error)
        || ! readNumber (options, "--block", (double) defaultBlockSize, block, error)
        || ! readNumber (options, "--channels", 2.0, channels, error))
        return false;

    // Truncated towards zero: --block 512.9 gives 512 and 0.5 gives 0, which the range check below
    // refuses.
    blockSize = (int) block;
    numChannels = (int) channels;
    if (blockSize < 1 || blockSize > 65536 || numChannels < 1 || numChannels > 64 || sampleRate < 1000.0
        || sampleRate > 768000.0)
    {
        error = "out of range: --rate 1000..768000, --block 1..65536, --channels 1..64";
        return false;
    }

    return true;
}

/** The plug-in's own parameter IDs, so that the VST3 IDs a host sees can be shown by name. */
ParameterNames ombrelParameterNames()
{
    // A local instance of this program's own build of the plug-in. Only ranged parameters have IDs
    // to collect.
    KestrovaDelayAudioProcessor processor;
    juce::StringArray ids;
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            ids.add (ranged->getParameterID());
    return nameParameterIds (ids);
}

bool applySettings (juce::AudioPluginInstance& plugin, const juce::StringArray& settings, juce::String& error)
{
    for (const auto& setting : settings)
    {
        // Stops at the first setting that fails; the earlier ones stay applied.
        if (! applySetting (plugin, setting, error))
            return false;

        const auto id = setting.upToFirstOccurrenceOf ("=", false, false).trim();
        // Echoes the value as the plug-in itself now shows it, after its own parsing and rounding.
        print ("set " + id + " = " + findParameter (plugin, id)->getCurrentValueAsText());
    }

    return true;
}

juce::File argumentFile (const juce::String& path)
{
    // Relative paths resolve against the current directory; an absolute path is used as given.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

/** The plug-in's own limit on its state, with room for what the VST3 wrapper appends to it: a
    file that claims more is refused before anything in it is decoded. */
HostStateLimits stateFileLimits()
{
    HostStateLimits limits;
    // 4096 bytes of headroom above the plug-in's own state limit, for what the VST3 wrapper
    // appends.
    limits.maxComponentBytes = ombrel::StateReadLimits {}.maxBytes + 4096;
    return limits;
}

/** Refuses, with the file's name, a state file that is missing, too large or malformed. */
bool restoreFromFile (juce::AudioPluginInstance& plugin, const juce::File& file, juce::MemoryBlock& state,
                      juce::String& error)
{
    const auto limits = stateFileLimits();
    // state receives the file's bytes, which runRestoreState later compares with the state it
    // saves.
    if (! readFileBounded (file, maxHostStateFileBytes (limits), state, error))
        return false;

    if (! restoreState (plugin, state, error, limits))
    {
        // The file's path goes in front, so the refusal names which file failed.
        error = file.getFullPathName() + ": " + error;
        return false;
    }

    print ("restored " + juce::String ((juce::int64) state.getSize()) + " bytes of state from " + file.getFullPathName());
    return true;
}

/** The state of --state, if given. */
bool restoreStateOption (juce::AudioPluginInstance& plugin, const Options& options, juce::String& error)
{
    const auto stateFile = options.get ("--state");
    juce::MemoryBlock state;
    // Without --state nothing is read and the plug-in is left as loaded.
    return stateFile.isEmpty() || restoreFromFile (plugin, argumentFile (stateFile), state, error);
}

/** The state of --state, if given, then the --set values. */
bool restoreAndApply (juce::AudioPluginInstance& plugin, const Options& options, juce::String& error)
{
    // The state comes first, so --set values override it. A failed restore applies no setting.
    return restoreStateOption (plugin, options, error) && applySettings (plugin, options.settings, error);
}

//==================================================================================================
int runInfo (juce::AudioPluginInstance& plugin)
{
    const auto description = plugin.getPluginDescription();
    print ("plug-in: " + description.name);
    print ("vendor: " + description.manufacturerName);
    print ("version: " + description.version);
    print ("category: " + description.category);
    print ("format: " + description.pluginFormatName + ", " + description.fileOrIdentifier);

    print ("buses:");
    // Inputs are listed first, then outputs.
    for (const auto isInput : { true, false })
        for (int i = 0; i < plugin.getBusCount (isInput); ++i)
        {
            const auto* bus = plugin.getBus (isInput, i);
            print (juce::String ("  ") + (isInput ? "input " : "output ") + juce::String (i) + " \"" + bus->getName()
                   + "\": default " + describeSet (bus->getDefaultLayout())
                   + (bus->isEnabledByDefault() ? ", enabled by default" : ", disabled by default"));
        }

    print ("output layouts (main input the same, other buses as the host has them):");
    // Each channel count from 0 to 17 is tried against its candidate track sets.
    for (int channels = 0; channels <= 17; ++channels)
    {
        juce::StringArray accepted, refused, inexpressible;
        for (const auto& set : candidateTrackSets (channels))
        {
            // A set with no VST3 speaker arrangement is never put to the plug-in. Every other set
            // is sorted by the plug-in's answer into accepted or refused.
            auto& list = ! hasVst3Arrangement (set) ? inexpressible : acceptsTrackSet (plugin, set) ? accepted : refused;
            list.add (describeSet (set));
        }

        auto line = "  " + juce::String (channels).paddedLeft (' ', 2) + " ch: accepted: "
                    + (accepted.isEmpty() ? juce::String ("none") : accepted.joinIntoString (", "));
        if (! refused.isEmpty())
            line << "; refused: " << refused.joinIntoString (", ");
        if (! inexpressible.isEmpty())
            line << "; no VST3 arrangement: " << inexpressible.joinIntoString (", ");
        print (line);
    }

    // Latency and tail are read while prepared at 48 kHz and 512 samples, and resources are
    // released again afterwards.
    plugin.prepareToPlay (48000.0, 512);
    print ("latency: " + juce::String (plugin.getLatencySamples()) + " samples");
    print ("tail: " + juce::String (plugin.getTailLengthSeconds()) + " s");
    plugin.releaseResources();

    print ("parameters: " + juce::String (plugin.getParameters().size())
           + (plugin.getBypassParameter() != nullptr ? " (including the host bypass)" : ""));
    return 0;
}

int runParams (juce::AudioPluginInstance& plugin)
{
    print ("index\tID\tname\tdefault\tdefault text\tvalue text");
    // One tab-separated row per parameter, in the host's order, with IDs shown by the plug-in's
    // own parameter names.
    for (const auto& row : listParameters (plugin, ombrelParameterNames()))
        print (juce::String (row.index) + "\t" + row.id + (row.isHostBypass ? " (host bypass)" : "") + "\t" + row.name
               + "\t" + juce::String (row.defaultValue, 6) + "\t" + row.defaultText + "\t" + row.valueText);
    return 0;
}

int runRender (juce::AudioPluginInstance& plugin, const Options& options)
{
    const auto out = options.get ("--out");
    if (out.isEmpty())
        return fail ("render needs --out <file.wav>");

    RenderSettings settings;
    juce::String error;
    if (! readStreamFormat (options, 512, settings.sampleRate, settings.blockSize, settings.numChannels, error)
        || ! readNumber (options, "--seconds", 3.0, settings.seconds, error))
        return fail (error);

    // Signs never get past readNumber, so the range left to check is 0 to 600.
    if (settings.seconds > 600.0)
        return fail ("out of range: --seconds 0..600");

    const auto signal = parseTestSignal (options.get ("--input", "pulses"));
    if (! signal.has_value())
        return fail ("--input is one of pulses, burst, sine, noise, silence");
    settings.signal = *signal;

    // Restored before render prepares the plug-in, as when a host opens a project. A refused state
    // gives exit status 2.
    if (! restoreStateOption (plugin, options, error))
        return refuse (error);

    const auto presetFile = options.get ("--preset");
    // Called by render once the plug-in is prepared. The preset goes first and the --set values
    // after it, so settings win over the preset. A failed preset fails the render.
    settings.onPrepared = [&] (juce::AudioPluginInstance& prepared, juce::String& settingError)
    {
        if (presetFile.isNotEmpty())
        {
            const auto file = argumentFile (presetFile);
            if (! loadPreset (prepared, file, settingError))
                return false;
            print ("loaded preset " + file.getFullPathName());
        }

        return applySettings (prepared, options.settings, settingError);
    };

    RenderResult result;
    if (! render (plugin, settings, result, error))
        return fail (error);

    const auto file = argumentFile (out);
    if (! writeWav (file, result.output, settings.sampleRate, result.layout, error))
        return fail (error);

    print ("render: " + plugin.getName() + ", layout " + describeSet (result.layout) + " in and out, sidechain "
           + (plugin.getBusCount (true) > 1 ? describeSet (plugin.getChannelLayoutOfBus (true, 1)) : juce::String ("none")));
    print ("render: " + juce::String (settings.sampleRate, 0) + " Hz, " + juce::String (result.numBlocks) + " blocks of up to "
           + juce::String (settings.blockSize) + " samples, " + juce::String (result.output.getNumSamples()) + " samples ("
           + juce::String (settings.seconds, 3) + " s) of " + toString (settings.signal));

    const auto in = measureChannels (result.input);
    const auto outLevels = measureChannels (result.output);
    int nonFinite = 0;
    // Levels are printed per input channel. Non-finite output samples are summed over all channels
    // for the check at the end.
    for (size_t c = 0; c < in.size(); ++c)
    {
        print ("  " + channelName (result.layout, (int) c) + ": in " + describeLevels (in[c], settings.sampleRate)
               + " | out " + describeLevels (outLevels[c], settings.sampleRate));
        nonFinite += outLevels[c].nonFinite;
    }

    print ("render: wrote " + file.getFullPathName() + " (32-bit float WAV)");

    // With a single burst in, where its echoes fall: times from the burst's peak.
    const auto rate = settings.sampleRate;
    const auto samples = result.output.getNumSamples();
    const bool listEchoes = settings.signal == TestSignal::burst;
    // The input burst is looked for on channel 0 only, and at most one event is kept.
    const auto inputEvents = findSoundEvents (result.input.getReadPointer (0), samples, rate, 1);
    // Echo times are measured from the input burst's peak. Without the burst signal, or when no
    // burst is found, the offset is 0.
    const auto burstSeconds = listEchoes && ! inputEvents.empty() ? inputEvents.front().seconds : 0.0;
    std::vector<ChannelPicture> pictures;

    if (listEchoes)
        print ("echoes of the burst (delay after it, level):");

    for (int c = 0; c < result.output.getNumChannels(); ++c)
    {
        ChannelPicture picture { channelName (result.layout, c), {} };

        if (listEchoes)
        {
            juce::StringArray texts;
            // At most 7 bursts are listed per output channel.
            for (auto event : findSoundEvents (result.output.getReadPointer (c), samples, rate, 7))
            {
                event.seconds -= burstSeconds;
                // An event within 2 ms of the input burst is the dry signal: it is listed but not
                // marked. An event at 0.252 s after a burst at 0.002 s is listed as "250.0 ms".
                const auto isDry = std::abs (event.seconds) < 0.002;
                texts.add ((isDry ? juce::String ("dry") : juce::String (event.seconds * 1000.0, 1) + " ms") + " "
                           + juce::String (event.decibels, 1) + " dBFS");
                if (! isDry)
                    picture.echoes.push_back (event);
            }

            print ("  " + picture.name + ": " + (texts.isEmpty() ? juce::String ("silent") : texts.joinIntoString (", ")));
        }

        // Every output channel gets a picture entry, with or without echoes, so the PNG labels
        // each lane.
        pictures.push_back (std::move (picture));
    }

    if (const auto png = options.get ("--png"); png.isNotEmpty())
    {
        // The title holds the plug-in's name, the preset file's name if one was given, the layout
        // and the test signal.
        const auto title = plugin.getName() + (presetFile.isNotEmpty() ? " - " + argumentFile (presetFile).getFileNameWithoutExtension() : juce::String())
                           + ", " + describeSet (result.layout) + ", " + toString (settings.signal);
        const auto pngFile = argumentFile (png);
        if (! writePng (pngFile, drawRenderPicture (result.input, result.output, rate, pictures, title, burstSeconds), error))
            return fail (error);
        print ("render: wrote " + pngFile.getFullPathName());
    }

    // This check comes after the WAV and any PNG are written, so those files exist even when the
    // status is 1.
    if (nonFinite > 0)
        return fail ("the output holds " + juce::String (nonFinite) + " samples that are not finite numbers");

    return 0;
}

/** Saves the state; with previous, also says whether it came out identical. */
int saveToFile (juce::AudioPluginInstance& plugin, const juce::File& file, const juce::MemoryBlock* previous = nullptr)
{
    // An empty state counts as a failure, and nothing is written.
    const auto state = saveState (plugin);
    if (state.isEmpty())
        return fail ("the plug-in returned no state");

    juce::String error;
    if (! writeFileReplacing (file, state, error))
        return fail (error);

    print ("saved " + juce::String ((juce::int64) state.getSize()) + " bytes of state to " + file.getFullPathName()
           + (previous == nullptr ? "" : *previous == state ? " (identical)" : " (differs)"));
    return 0;
}

int runSaveState (juce::AudioPluginInstance& plugin, const Options& options)
{
    const auto out = options.get ("--out");
    if (out.isEmpty())
        return fail ("save-state needs --out <file>");

    // Prepared, as in a running session, so that the settings find the plug-in's channels and
    // matrix rows; the state is saved once the values have reached it.
    plugin.prepareToPlay (48000.0, 512);
    juce::String error;
    const auto applied = applySettings (plugin, options.settings, error);
    // Released whether or not the settings applied. A failure here gives status 1, not 2, because
    // run has already checked every setting.
    plugin.releaseResources();
    if (! applied)
        return fail (error);

    return saveToFile (plugin, argumentFile (out));
}

int runRestoreState (juce::AudioPluginInstance& plugin, const Options& options)
{
    const auto in = options.get ("--in");
    if (in.isEmpty())
        return fail ("restore-state needs --in <file>");

    juce::String error;
    juce::MemoryBlock state;
    // A refused state file gives status 2, and nothing is saved.
    if (! restoreFromFile (plugin, argumentFile (in), state, error))
        return refuse (error);

    const auto out = options.get ("--out");
    // Without --out the restore alone is the test. With it, the saved state is compared with the
    // bytes that were read.
    return out.isEmpty() ? 0 : saveToFile (plugin, argumentFile (out), &state);
}

/** Stores the GUI size in the plug-in's own state tree, where its GUI size menu keeps it. */
bool storeGuiSize (juce::AudioPluginInstance& plugin, double percent, juce::String& error)
{
    const auto hostState = saveState (plugin);
    juce::MemoryBlock componentState;

    // The plug-in's component part is taken out of the host state.
    if (! readComponentState (hostState, componentState, error))
        return false;

    // The tree comes first; whatever the format wrapper appended after it stays as it is.
    juce::MemoryInputStream in (componentState, false);
    // readFromStream leaves in just past the tree, and the copy of the remainder below starts from
    // there.
    auto tree = juce::ValueTree::readFromStream (in);

    if (! tree.isValid())
    {
        error = "the plug-in's state is not one this host can read";
        return false;
    }

    tree.setProperty (ombrel::statekeys::guiSizePercent, percent, nullptr);

    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    // -1 copies everything left, so the appended data follows the rewritten tree unchanged.
    out.writeFromInputStream (in, -1);

    // The new component state is wrapped back into the host state and restored, so the size
    // arrives through the plug-in's usual restore.
    return restoreState (plugin, withComponentState (hostState, out.getMemoryBlock()), error);
}

std::optional<int> themeNamed (const juce::String& name)
{
    // Names match in any case: "Dark" and "DARK" both give the dark theme.
    if (name.equalsIgnoreCase ("light"))
        return kesui::ColourTheme::light;
    if (name.equalsIgnoreCase ("dark"))
        return kesui::ColourTheme::dark;
    if (name.equalsIgnoreCase ("orange-denim"))
        return kesui::ColourTheme::orangeDenim;
    return std::nullopt;
}

/** The plug-in's colour theme is process-wide inside its module and saved nowhere, so no host can
    set it. For the other themes the bundle's state goes into this program's own build of the same
    code, and that editor is drawn without a window after a few refresh ticks. */
juce::Image drawEditorInTheme (juce::AudioPluginInstance& plugin, int theme, double scalePercent)
{
    juce::MemoryBlock state;
    // The hosted bundle's state, after any --state and --set.
    plugin.getStateInformation (state);

    // The editor's preset manager makes its folders: below a temporary root, never the user's.
    const auto root = juce::File::createTempFile ("ombrel-host-editor");
    const juce::ScopeGuard removeRoot { [&root] { root.deleteRecursively(); } };

    KestrovaDelayAudioProcessor processor;
    processor.setPluginFolders (ombrel::PluginFolders::under (root));
    // Same layout as the hosted plug-in. It is prepared at the hosted rate (48 kHz if there is
    // none) and block size (at least 1) before the state is applied.
    processor.setBusesLayout (plugin.getBusesLayout());
    processor.prepareToPlay (plugin.getSampleRate() > 0.0 ? plugin.getSampleRate() : 48000.0,
                             juce::jmax (1, plugin.getBlockSize()));
    processor.setStateInformation (state.getData(), (int) state.getSize());

    const auto previousTheme = kesui::getColourTheme();
    kesui::setColourTheme (theme);
    // Restores the previous process-wide theme on return. It is declared before the editor, so the
    // editor is destroyed while its theme is still set, and before the processor it draws from.
    const juce::ScopeGuard restoreTheme { [previousTheme] { kesui::setColourTheme (previousTheme); } };

    KestrovaDelayAudioProcessorEditor editor (processor);
    editor.setUiScalePercent (scalePercent);
    // Three timer ticks let the editor refresh from the processor before the snapshot.
    for (int tick = 0; tick < 3; ++tick)
        editor.timerCallback();

    auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    return image;
}

/** editor --play. As for render, the --set values arrive once the plug-in is prepared. */
int runPlay (juce::AudioPluginInstance& plugin, const Options& options, double seconds, double scale)
{
    PlaySettings settings;
    settings.seconds = seconds;
    juce::String error;
    // --play defaults to 256-sample blocks, where render uses 512.
    if (! readStreamFormat (options, 256, settings.sampleRate, settings.blockSize, settings.numChannels, error))
        return fail (error);

    if (! restoreStateOption (plugin, options, error))
        return refuse (error);
    // The GUI size is written after the state, so it replaces any size that state held.
    if (! storeGuiSize (plugin, scale, error))
        return fail (error);

    // The settings wait for onPrepared, unlike --measure, which applies them before the GUI size
    // is stored.
    settings.onPrepared = [&options] (juce::AudioPluginInstance& prepared, juce::String& settingError)
    { return applySettings (prepared, options.settings, settingError); };

    juce::StringArray report;
    if (const auto result = playWithEditor (plugin, settings, report); result.failed())
        return fail (result.getErrorMessage());

    print ("editor play: GUI size " + juce::String (scale, 1) + " %, " + report.joinIntoString ("\n"));
    return 0;
}

int runEditor (juce::AudioPluginInstance& plugin, const Options& options)
{
    const auto out = options.get ("--out");
    const bool measuring = options.values.containsKey ("--measure");
    const bool playing = options.values.containsKey ("--play");
    // Counts the modes given; exactly one of --out, --measure and --play must be present.
    const auto modes = (int) out.isNotEmpty() + (int) measuring + (int) playing;
    if (modes == 0)
        return fail ("editor needs --out <file.png>, --measure <seconds> or --play <seconds>");
    if (modes > 1)
        return fail ("editor takes one of --out, --measure and --play");
    // Stream options are refused for --out and --measure.
    if (! playing
        && (options.values.containsKey ("--channels") || options.values.containsKey ("--rate")
            || options.values.containsKey ("--block")))
        return fail ("--channels, --rate and --block go with --play");

    juce::String error;
    double scale = 0.0;
    if (! readNumber (options, "--scale", 100.0, scale, error))
        return fail (error);
    // Checked for every mode, with 100 when --scale is not given.
    if (scale < 50.0 || scale > 250.0)
        return fail ("--scale is a GUI size of 50 to 250 percent");

    if (measuring || playing)
    {
        const juce::String mode = measuring ? "--measure" : "--play";
        double seconds = 0.0;
        // An absent or blank value gives 10 seconds, then 1 to 600 are allowed.
        if (! readNumber (options, mode, 10.0, seconds, error))
            return fail (error);
        if (seconds < 1.0 || seconds > 600.0)
            return fail (mode + " is 1 to 600 seconds");
        if (options.values.containsKey ("--theme"))
            return fail (mode + " runs the bundle's own editor, whose theme a host cannot set");
        if (playing)
            return runPlay (plugin, options, seconds, scale);

        if (! restoreAndApply (plugin, options, error))
            return refuse (error);
        if (! storeGuiSize (plugin, scale, error))
            return fail (error);

        juce::StringArray report;
        if (const auto result = measureEditor (plugin, seconds, report); result.failed())
            return fail (result.getErrorMessage());

        print ("editor measure: GUI size " + juce::String (scale, 1) + " %, " + report.joinIntoString ("\n"));
        return 0;
    }

    // The light theme is the default.
    const auto theme = themeNamed (options.get ("--theme", "light"));
    if (! theme.has_value())
        return fail ("--theme is light, dark or orange-denim, got '" + options.get ("--theme") + "'");

    if (! restoreAndApply (plugin, options, error))
        return refuse (error);

    // For the picture, the GUI size is stored only when --scale is given, so otherwise the light
    // capture uses the state's own size. drawEditorInTheme always receives scale, 100 by default.
    if (options.values.containsKey ("--scale") && ! storeGuiSize (plugin, scale, error))
        return fail (error);

    juce::Image image;
    if (*theme == kesui::ColourTheme::light)
    {
        // The light theme is captured from the bundle's own editor on the X display.
        if (! captureEditor (plugin, 500, image, error))
            return fail (error);
    }
    else
    {
        image = drawEditorInTheme (plugin, *theme, scale);
    }

    juce::MemoryOutputStream png;
    // Encoded in memory before the file is touched.
    if (! juce::PNGImageFormat().writeImageToStream (image, png))
        return fail ("cannot encode the PNG");

    const auto file = argumentFile (out);
    if (! writeFileReplacing (file, png.getMemoryBlock(), error))
        return fail (error);

    print ("editor: wrote " + file.getFullPathName() + " (" + juce::String (image.getWidth()) + "x"
           + juce::String (image.getHeight()) + ")");
    return 0;
}

int run (const juce::StringArray& args)
{
    if (args.isEmpty() || args[0] == "--help" || args[0] == "-h")
    {
        // Help goes to stdout with status 0.
        std::fputs (usageText, stdout);
        return 0;
    }

    if (args.size() < 2)
    {
        // A command without a bundle prints the usage to stderr and gives status 2.
        std::fputs (usageText, stderr);
        return 2;
    }

    const auto& command = args[0];
    const juce::StringArray commands { "info", "params", "render", "save-state", "restore-state", "editor" };
    if (! commands.contains (command))
        return fail ("unknown command " + command + "\n" + usageText);

    // The options each command accepts; any other name stops parsing with an error.
    const std::map<juce::String, juce::StringArray> allowedOptions {
        { "info", {} },
        { "params", {} },
        { "render",
          { "--out", "--rate", "--block", "--channels", "--seconds", "--input", "--state", "--preset", "--set",
            "--png" } },
        { "save-state", { "--out", "--set" } },
        { "restore-state", { "--in", "--out" } },
        { "editor",
          { "--out", "--scale", "--theme", "--state", "--set", "--measure", "--play", "--channels", "--rate",
            "--block" } },
    };

    // Options start after the command and the bundle.
    const auto options = parseOptions (args, 2, allowedOptions.at (command));
    if (options.error.isNotEmpty())
        return fail (options.error);

    juce::String error;
    const auto bundle = argumentFile (args[1]);
    // The bundle is loaded at 48 kHz and 512 samples before any option is acted on.
    auto plugin = loadVst3 (bundle, 48000.0, 512, error);
    if (plugin == nullptr)
        return fail (error);

    // Every --set is checked before a state is restored or a block rendered.
    for (const auto& setting : options.settings)
        if (! checkSetting (*plugin, setting, error))
            return refuse ("--set " + setting + ": " + error);

    if (command == "info")          return runInfo (*plugin);
    if (command == "params")        return runParams (*plugin);
    if (command == "render")        return runRender (*plugin, options);
    if (command == "save-state")    return runSaveState (*plugin, options);
    if (command == "editor")
        return runEditor (*plugin, options);
    // restore-state is the only command left, as the command list above admits no other.
    return runRestoreState (*plugin, options);
}
}

int main (int argc, char** argv)
{
    // Sets up JUCE's GUI and message system for the whole run, which editors and image drawing
    // need.
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    // argv[0], the program's own path, is left out, so args[0] is the command.
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    return run (args);
}
