/*
 * Google Test cases that load the built VST3 bundle through the host helpers and check what a host
 * sees: identity, buses, program list, module info, parameter table, channel layouts, sidechain
 * rules, audio passing, bypass, state round trips and refusal of bad input. Each test loads its
 * own fresh instance through loadPlugin, so no test depends on another's parameter changes. The
 * render, setting, state and file helpers come from the host session code, and the sound-event and
 * level measurements come from the report code. A few tests build a processor directly only to
 * compare its parameter list with the hosted one.
 */
#include <gtest/gtest.h>

#include "HostSession.h"
#include "RenderReport.h"
#include "processor/PluginProcessor.h"

#include <cmath>
#include <limits>
#include <regex>
#include <set>

// What a DAW sees of the freshly built bundle: it is loaded through JUCE's VST3 hosting, exactly
// as ombrel-host loads it. The processor's own tests cover its layout and behaviour; these check
// them again only where the VST3 wrapper stands between the host and the processor and could
// change what the host sees.

namespace
{
using namespace ombrel::host;
namespace ids = ombrel::ids;

// The path comes from a build-time macro, so these tests always run against the bundle the build
// just produced.
const juce::File bundle { OMBREL_TEST_VST3_BUNDLE };

// Opens the bundle at 48 kHz with 512-sample blocks. It uses EXPECT rather than ASSERT because a
// gtest fatal assertion only works in a function returning void, so every caller repeats the null
// check with ASSERT_NE before using the instance.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin()
{
    juce::String error;
    // On failure the loader fills error, which is streamed into the failure message.
    auto plugin = loadVst3 (bundle, 48000.0, 512, error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

/** A setting as ombrel-host takes it on its command line: "ID=value". */
juce::String assignment (const juce::String& id, const juce::String& value)
{
    return id + "=" + value;
}

// Looks a parameter up by its string ID and returns a reference so callers can chain calls on it.
juce::AudioProcessorParameter& hostedParameter (juce::AudioPluginInstance& plugin, const juce::String& id)
{
    auto* parameter = findParameter (plugin, id);
    EXPECT_NE (parameter, nullptr) << id;
    // If the lookup fails, the EXPECT above already records the failure, and this static
    // placeholder lets the test go on without dereferencing null. The same placeholder object is
    // shared by every failed lookup.
    static juce::AudioParameterBool missing { juce::ParameterID { "missing", 1 }, "missing", false };
    return parameter != nullptr ? *parameter : missing;
}
}

TEST (HostLevel, ModuleLoadsWithItsIdentityAndBuses)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    const auto description = plugin->getPluginDescription();
    EXPECT_EQ (description.name, "Ombrel Delay");
    EXPECT_EQ (description.manufacturerName, "Kestrova Studios");
    EXPECT_EQ (description.version, "1.0.2");
    EXPECT_EQ (description.category, "Fx|Delay");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());

    // The expected buses in host order: the main input, then a sidechain input that starts
    // disabled, then the single output. Every bus is expected to default to stereo.
    const struct { bool isInput; int index; const char* name; bool enabled; } buses[] {
        { true, 0, "Input", true },
        { true, 1, "Sidechain", false },
        { false, 0, "Output", true },
    };

    // Both counts are asserted first so the getBus calls in the loop never index past the real
    // buses.
    ASSERT_EQ (plugin->getBusCount (true), 2);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    for (const auto& b : buses)
    {
        SCOPED_TRACE (b.name);
        const auto* bus = plugin->getBus (b.isInput, b.index);
        EXPECT_EQ (bus->getName(), b.name);
        EXPECT_EQ (bus->getDefaultLayout(), juce::AudioChannelSet::stereo());
        EXPECT_EQ (bus->isEnabled(), b.enabled);
    }

    // Latency and tail are read only after prepareToPlay, since a wrapper may report them only
    // once prepared. Both must be zero.
    plugin->prepareToPlay (48000.0, 512);
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
    plugin->releaseResources();
}

TEST (HostLevel, TheProgramListHasOneNamedProgram)
{
    // A validator reads the list through IUnitInfo and fails a program without a name.
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    const auto lists = readProgramLists (*plugin);
    ASSERT_EQ (lists.size(), 1u);
    // Exactly one list holding exactly one program, whose name must be "Default".
    EXPECT_EQ (lists[0].programNames, juce::StringArray { "Default" });
}

TEST (HostLevel, BundleCarriesItsModuleInfo)
{
    // moduleinfo.json is JSON5: drop its trailing commas so the plain JSON reader takes it.
    const auto text = bundle.getChildFile ("Contents/Resources/moduleinfo.json").loadFileAsString().toStdString();
    // The regex removes a comma that comes just before a closing bracket or brace and keeps the
    // whitespace between them. For example, "[1, 2,\n]" becomes "[1, 2\n]".
    const auto json = juce::JSON::parse (std::regex_replace (text, std::regex (",(\\s*[\\]}])"), "$1"));
    ASSERT_TRUE (json.isObject()) << text;
    EXPECT_EQ (json["Name"].toString(), "Ombrel Delay");
    EXPECT_EQ (json["Version"].toString(), "1.0.2");
    EXPECT_EQ (json["Factory Info"]["Vendor"].toString(), "Kestrova Studios");

    juce::StringArray classNames;
    ASSERT_NE (json["Classes"].getArray(), nullptr);
    // Every class must carry the bundle's version. Only classes that list sub-categories must list
    // exactly two, with "Fx" first and "Delay" last.
    for (const auto& c : *json["Classes"].getArray())
    {
        classNames.add (c["Category"].toString());
        EXPECT_EQ (c["Version"].toString(), "1.0.2");

        if (const auto* subCategories = c["Sub Categories"].getArray())
        {
            EXPECT_EQ (subCategories->size(), 2);
            EXPECT_EQ (subCategories->getFirst().toString(), "Fx");
            EXPECT_EQ (subCategories->getLast().toString(), "Delay");
        }
    }

    // Both the audio module class and the controller class must appear somewhere among the
    // categories.
    EXPECT_TRUE (classNames.contains ("Audio Module Class"));
    EXPECT_TRUE (classNames.contains ("Component Controller Class"));
}

TEST (HostLevel, HostSeesTheProcessorsParametersInOrderThenTheWrapperBypass)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    // A processor built in-process is the reference for the order, names and defaults that the
    // hosted instance must mirror.
    KestrovaDelayAudioProcessor processor;
    const auto& own = processor.getParameters();
    const auto rows = listParameters (*plugin);

    // The processor has 591 parameters and the host sees 592. The one extra entry is the wrapper's
    // bypass, which the checks below expect to be last.
    ASSERT_EQ (own.size(), 591);
    ASSERT_EQ (rows.size(), 592u);

    for (int i = 0; i < own.size(); ++i)
    {
        const auto& ranged = dynamic_cast<const juce::RangedAudioParameter&> (*own[i]);
        SCOPED_TRACE (ranged.getParameterID());
        // Row i must carry the numeric VST3 ID derived from processor parameter i's string ID, so
        // the wrapper keeps the processor's order.
        EXPECT_EQ (rows[(size_t) i].vst3Id, vst3ParameterIdFor (ranged.getParameterID()));
        EXPECT_EQ (rows[(size_t) i].name, ranged.getName (1024));
        EXPECT_NEAR (rows[(size_t) i].defaultValue, ranged.getDefaultValue(), 1.0e-6);
        EXPECT_FALSE (rows[(size_t) i].isHostBypass);
    }

    // Uniqueness is checked over all rows, the bypass included, so a derived ID colliding with the
    // bypass ID would also fail.
    std::set<juce::uint32> distinct;
    for (const auto& row : rows)
        distinct.insert (row.vst3Id);
    EXPECT_EQ (distinct.size(), rows.size()) << "two parameters share a VST3 ID";

    const auto& bypass = rows.back();
    EXPECT_TRUE (bypass.isHostBypass);
    EXPECT_EQ (bypass.vst3Id, 0x62797073u); // 'byps', the wrapper's own bypass ID
    EXPECT_EQ (bypass.defaultValue, 0.0f);
}

TEST (HostLevel, SpotParametersByIdNameAndDefaultText)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    // Sampled positions across the parameter table. The pad rows follow index = 177 + channel * 24
    // + tap. For example, tap 23 of channel 15 gives 177 + 360 + 23 = 560. Among the sampled pads,
    // only tap 1 on channel 1 and tap 2 on channel 2 default to "Normal".
    const struct { int index; const char* id; const char* name; const char* defaultText; } spots[] {
        { 0, "DELAY_MS", "Delay (ms)", "500.00" },
        { 17, "QUORVEX_SC_MODE", "Quorvex Sidechain", "Off" },
        { 49, "fb_gate_mode", "Feedback Gate", "Custom / LED Cloud" },
        { 54, "bypass_main", "Bypass", "Off" },
        { 79, "TREM_RATE_HZ", "Trem Rate (Hz)", "0.9250622" },
        { 92, "NUM_TAPS", "Num Taps", "2" },
        { 94, "DECAY_END_DB", "Decay", "-24.0 dB" },
        { 97, "CH_GAIN_DB_0", "Ch Gain (dB) 1", "0.00" },
        { 136, "TAP_GAIN_DB_23", "Tap Gain (dB) 24", "0.00" },
        { 176, "TAP_PITCH_SEMI_23", "Tap Pitch (semitones) 24", "0.00" },
        { 177, "PAD_ON_T0_C0", "Pad T1 Ch1", "Normal" },
        { 178, "PAD_ON_T1_C0", "Pad T2 Ch1", "Off" },
        { 201, "PAD_ON_T0_C1", "Pad T1 Ch2", "Off" },
        { 202, "PAD_ON_T1_C1", "Pad T2 Ch2", "Normal" },
        { 560, "PAD_ON_T23_C15", "Pad T24 Ch16", "Off" },
        { 572, "QVLD_GATE_COUNT", "QVLD Gate Count", "00" },
        { 573, "QVLD_CH_GROUP_01", "QVLD Ch 01 Group", "0" },
        { 588, "QVLD_CH_GROUP_16", "QVLD Ch 16 Group", "0" },
        { 590, "QVLD_RETRACE_CYCLE", "QVLD Retrace Cycle", "Off" },
    };

    for (const auto& s : spots)
    {
        SCOPED_TRACE (s.id);
        auto& p = hostedParameter (*plugin, s.id);
        EXPECT_EQ (p.getParameterIndex(), s.index);
        EXPECT_EQ (p.getName (1024), s.name);
        // Checking the default's text and the current text together proves that a fresh instance
        // starts at its defaults.
        EXPECT_EQ (p.getText (p.getDefaultValue(), 1024), s.defaultText);
        EXPECT_EQ (p.getCurrentValueAsText(), s.defaultText);
    }

    // The decay's own text conversions reach the host both ways.
    auto& decay = hostedParameter (*plugin, ids::DECAY_END_DB);
    // Normalised zero must read "-inf", and "-inf" must parse back to zero.
    EXPECT_EQ (decay.getText (0.0f, 1024), "-inf");
    EXPECT_EQ (decay.getValueForText ("-inf"), 0.0f);
    // Parsing text must land on 68/80 of the normalised range, within 1e-6.
    EXPECT_NEAR (decay.getValueForText ("-12 dB"), 68.0f / 80.0f, 1.0e-6);
}

TEST (HostLevel, AcceptsTracksOfOneToSixteenChannels)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    for (int channels = 1; channels <= 16; ++channels)
    {
        SCOPED_TRACE (channels);
        // Only the first candidate set for each channel count is tried. For more than one channel
        // it must be a named set rather than a discrete one.
        const auto set = candidateTrackSets (channels).getFirst();
        EXPECT_FALSE (set.isDiscreteLayout() && channels > 1) << "a named set comes first";
        EXPECT_TRUE (acceptsTrackSet (*plugin, set)) << describeSet (set);
    }

    // Neither an empty track nor 17 distinct speakers, which VST3 can express but the plug-in refuses.
    for (int channels : { 0, 17 })
    {
        // For 0 and 17 channels, only candidates that have a VST3 speaker arrangement are tried,
        // because only those could reach the plug-in through a VST3 host.
        for (const auto& set : candidateTrackSets (channels))
        {
            if (hasVst3Arrangement (set))
            {
                EXPECT_FALSE (acceptsTrackSet (*plugin, set)) << describeSet (set);
            }
        }
    }

    // Asking changes nothing.
    EXPECT_EQ (plugin->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
}

TEST (HostLevel, SidechainRules)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    const auto surround = juce::AudioChannelSet::create5point1();
    const auto stereo = juce::AudioChannelSet::stereo();

    // Builds a three-bus layout in the order the plug-in declares its buses: main input,
    // sidechain, output.
    auto layout = [&] (juce::AudioChannelSet in, juce::AudioChannelSet sidechain, juce::AudioChannelSet out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.inputBuses.add (sidechain);
        l.outputBuses.add (out);
        return l;
    };

    // The host's default: a disabled sidechain whose proposed arrangement stays stereo.
    ASSERT_TRUE (plugin->setBusesLayout (trackLayout (*plugin, surround)));
    EXPECT_TRUE (plugin->getBus (true, 1)->getLastEnabledLayout() == stereo);
    EXPECT_FALSE (plugin->getBus (true, 1)->isEnabled());

    // A disabled sidechain does not free the main input: stereo in with surround out is refused,
    // while both inputs disabled with surround out is accepted.
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (stereo, juce::AudioChannelSet::disabled(), surround)));
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout (juce::AudioChannelSet::disabled(), juce::AudioChannelSet::disabled(), surround)));

    // Once the sidechain is on, it must carry the output's set.
    ASSERT_TRUE (plugin->setBusesLayout (layout (surround, surround, surround)));
    EXPECT_TRUE (plugin->getBus (true, 1)->isEnabled());
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (surround, stereo, surround)));
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout (stereo, stereo, stereo)));
}

TEST (HostLevel, TracksLoadAndAudioPasses)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    // Only the dry path (mix 0), with the bus compressor out of the way, to see every channel pass.
    juce::String settingError;
    // With MIX at 0 and DYN_POWER Off, the output should equal the input, so any channel loss or
    // swap shows up as a sample mismatch.
    ASSERT_TRUE (applySetting (*plugin, assignment (ids::MIX, "0"), settingError)) << settingError;
    ASSERT_TRUE (applySetting (*plugin, assignment (ids::DYN_POWER, "Off"), settingError)) << settingError;

    for (int channels : { 1, 2, 6, 12, 16 })
    {
        SCOPED_TRACE (channels);
        RenderSettings settings;
        settings.numChannels = channels;
        settings.blockSize = 480;
        settings.seconds = 0.25; // ends on a partial block
        settings.signal = TestSignal::noise;

        RenderResult result;
        juce::String error;
        ASSERT_TRUE (render (*plugin, settings, result, error)) << error;

        // render must leave both main buses in the layout it reports, and that layout must have
        // the requested channel count.
        EXPECT_EQ (result.layout.size(), channels);
        EXPECT_EQ (plugin->getChannelLayoutOfBus (false, 0), result.layout);
        EXPECT_EQ (plugin->getChannelLayoutOfBus (true, 0), result.layout);
        // The block count is pinned for these settings.
        EXPECT_EQ (result.numBlocks, 25);
        ASSERT_EQ (result.output.getNumChannels(), channels);

        // Every channel keeps its own noise.
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < result.output.getNumSamples(); ++i)
                ASSERT_NEAR (result.output.getSample (c, i), result.input.getSample (c, i), 1.0e-6f)
                    << "channel " << c << " sample " << i;
    }
}

TEST (HostLevel, HostBypassPassesAudioUnchanged)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_NE (plugin->getBypassParameter(), nullptr);
    // 1.0 is the fully engaged end of the wrapper's bypass parameter.
    plugin->getBypassParameter()->setValue (1.0f);

    RenderSettings settings;
    settings.numChannels = 6;
    settings.seconds = 0.1;
    settings.signal = TestSignal::sine;

    RenderResult result;
    juce::String error;
    ASSERT_TRUE (render (*plugin, settings, result, error)) << error;

    for (int c = 0; c < 6; ++c)
        for (int i = 0; i < result.output.getNumSamples(); ++i)
            ASSERT_EQ (result.output.getSample (c, i), result.input.getSample (c, i)) << "channel " << c << " sample " << i;
}

TEST (HostLevel, StateRoundTripsByteForByte)
{
    auto first = loadPlugin();
    ASSERT_NE (first, nullptr);

    juce::String error;
    ASSERT_TRUE (applySetting (*first, assignment (ids::DELAY_MS, "250"), error)) << error;
    ASSERT_TRUE (applySetting (*first, assignment (ids::pad (3, 2), "Reversed"), error)) << error;
    const auto saved = saveState (*first);
    ASSERT_FALSE (saved.isEmpty());

    // Through a file, into a fresh instance, and out again.
    const juce::TemporaryFile file (".state");
    // The bytes go through a real file, bounded by the host's state size limit, and must read back
    // identical.
    ASSERT_TRUE (writeFileReplacing (file.getFile(), saved, error)) << error;
    juce::MemoryBlock read;
    ASSERT_TRUE (readFileBounded (file.getFile(), maxHostStateFileBytes ({}), read, error)) << error;
    EXPECT_EQ (read, saved);

    auto second = loadPlugin();
    ASSERT_NE (second, nullptr);
    // The fresh instance first shows the 500.00 default, so the 250.00 read after restore can only
    // come from the restored state.
    EXPECT_EQ (hostedParameter (*second, ids::DELAY_MS).getCurrentValueAsText(), "500.00");
    ASSERT_TRUE (restoreState (*second, read, error)) << error;
    EXPECT_EQ (hostedParameter (*second, ids::DELAY_MS).getCurrentValueAsText(), "250.00");
    EXPECT_EQ (hostedParameter (*second, ids::pad (3, 2)).getCurrentValueAsText(), "Reversed");
    // Saving the restored instance must give the same bytes as the original save.
    EXPECT_EQ (saveState (*second), saved);
}

TEST (HostLevel, BadInputIsRefusedAndChangesNothing)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    const auto before = saveState (*plugin);

    juce::String error;
    // Each bad setting covers a different way to fail: an unknown ID, a bare ID with no "=", an
    // empty ID, an empty value, a number given to a pad, and a word REVERSE does not accept.
    for (const auto& bad : juce::StringArray { "NO_SUCH_ID=1", ids::DELAY_MS, "=5", assignment (ids::DELAY_MS, {}),
                                               assignment (ids::pad (2, 0), "1"), assignment (ids::REVERSE, "maybe") })
    {
        // The error is cleared on every pass so a message left from an earlier rejection cannot
        // satisfy the check below.
        error.clear();
        EXPECT_FALSE (applySetting (*plugin, bad, error)) << bad;
        EXPECT_TRUE (error.isNotEmpty());
    }

    juce::MemoryBlock garbage ("not a state", 11);
    // Both a short garbage block and an empty block must be refused, and the saved state must stay
    // byte-identical to the state taken before any bad input.
    EXPECT_FALSE (restoreState (*plugin, garbage, error));
    EXPECT_FALSE (restoreState (*plugin, {}, error));
    EXPECT_EQ (saveState (*plugin), before);

    // Out-of-range values from a host are clamped.
    auto& delay = hostedParameter (*plugin, ids::DELAY_MS);
    // 7.0 is far above the normalised maximum of 1.0. The host-side value must clamp to the
    // parameter's top, shown as 4000.00.
    delay.setValue (7.0f);
    EXPECT_EQ (delay.getCurrentValueAsText(), "4000.00");
}

TEST (HostLevel, RestoredStateShowsEveryParameterAsSaved)
{
    // As a validating host does it: save, move every parameter (the wrapper's bypass included) to
    // a random in-between value, restore, and read every value back.
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    juce::String error;
    // These four settings move the state away from the defaults before the save, so a restore that
    // only resets to defaults would not pass.
    for (const char* setting : { "DELAY_MS=250", "WARP_SAFE=off", "REVERSE=on", "PAD_ON_T3_C2=Reversed" })
        ASSERT_TRUE (applySetting (*plugin, setting, error)) << error;

    const auto saved = saveState (*plugin);
    std::vector<float> values;
    // Values are recorded in getParameters order, so they can be indexed by parameter index below.
    for (auto* parameter : plugin->getParameters())
        values.push_back (parameter->getValue());

    // A fixed seed makes the scrambled values the same on every run.
    juce::Random random (0x1cce50a);
    for (auto* parameter : plugin->getParameters())
        parameter->setValue (random.nextFloat());

    ASSERT_TRUE (restoreState (*plugin, saved, error)) << error;

    int mismatches = 0;
    for (auto* parameter : plugin->getParameters())
        if (std::abs (parameter->getValue() - values[(size_t) parameter->getParameterIndex()]) > 1.0e-6f && ++mismatches <= 10)
            ADD_FAILURE() << parameter->getName (64) << " shows " << parameter->getValue() << " instead of "
                          << values[(size_t) parameter->getParameterIndex()];

    EXPECT_EQ (saveState (*plugin), saved);
}

TEST (HostLevel, ReportsSoundEventsAndNonFiniteSamples)
{
    // Two bursts 100 ms apart at 1 kHz, then a NaN and an infinity.
    constexpr double rate = 1000.0;
    // At 1000 Hz, each sample index equals milliseconds.
    juce::AudioBuffer<float> buffer (1, 400);
    buffer.clear();
    for (int i = 0; i < 5; ++i)
    {
        // The first burst peaks at 0.5 on sample 52 and the second at -0.25 on sample 153. These
        // peaks give the expected 0.052 s and 0.153 s, and 20·log10 of 0.5 and 0.25 gives about
        // -6.02 dB and -12.04 dB.
        buffer.setSample (0, 50 + i, i == 2 ? 0.5f : 0.1f);
        buffer.setSample (0, 150 + i, i == 3 ? -0.25f : 0.05f);
    }
    buffer.setSample (0, 300, std::numeric_limits<float>::quiet_NaN());
    buffer.setSample (0, 301, std::numeric_limits<float>::infinity());

    const auto events = findSoundEvents (buffer.getReadPointer (0), buffer.getNumSamples(), rate, 8);
    ASSERT_EQ (events.size(), 2u);
    EXPECT_DOUBLE_EQ (events[0].seconds, 0.052);
    EXPECT_NEAR (events[0].decibels, -6.02f, 0.01f);
    EXPECT_DOUBLE_EQ (events[1].seconds, 0.153);
    EXPECT_NEAR (events[1].decibels, -12.04f, 0.01f);
    // Lowering the last argument from 8 to 1 leaves only one event.
    EXPECT_EQ (findSoundEvents (buffer.getReadPointer (0), buffer.getNumSamples(), rate, 1).size(), 1u);

    // The non-finite samples are counted, and the first one's index is recorded. Peak and RMS stay
    // finite, so both must exclude those two samples.
    const auto levels = measureChannels (buffer).front();
    EXPECT_EQ (levels.nonFinite, 2);
    EXPECT_EQ (levels.firstNonFinite, 300);
    EXPECT_FLOAT_EQ (levels.peak, 0.5f);
    EXPECT_TRUE (std::isfinite (levels.rms) && levels.rms > 0.0f);
}

TEST (HostLevel, NanFromTheHostKeepsTheAudioFinite)
{
    // Every parameter of the bundle set to a normalised NaN, as a corrupted automation lane would,
    // while two pads sound with feedback and every effect mixed in.
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    RenderSettings settings;
    settings.seconds = 0.5;
    // The callback runs on the prepared instance inside render. Returning false, with error filled
    // by applySetting, makes render fail with that message.
    settings.onPrepared = [] (juce::AudioPluginInstance& prepared, juce::String& error)
    {
        // These settings turn on a second pad and add feedback, wet mix, modulation effects and a
        // gear profile, so the NaN values reach the processing paths and not only the dry signal.
        for (const char* setting : { "PAD_ON_T0_C1=Normal", "FEEDBACK=0.5", "MIX=50", "CHORUS_DEPTH_PC=50",
                                     "MOD_DEPTH_PC=50", "TREM_DEPTH_PC=50", "VIB_DEPTH_PC=50", "ANA_PROFILE=Tube Gear" })
            if (! applySetting (prepared, setting, error))
                return false;

        // The wrapper's bypass is left alone, because a NaN there could bypass the processing this
        // test is meant to exercise.
        for (auto* parameter : prepared.getParameters())
            if (parameter != prepared.getBypassParameter())
                parameter->setValue (std::numeric_limits<float>::quiet_NaN());
        return true;
    };

    RenderResult result;
    juce::String error;
    ASSERT_TRUE (render (*plugin, settings, result, error)) << error;
    // Every output channel must hold no NaN or infinity.
    for (const auto& levels : measureChannels (result.output))
        EXPECT_EQ (levels.nonFinite, 0);
}
