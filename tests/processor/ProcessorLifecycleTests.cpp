#include <gtest/gtest.h>

#include "presets/UndoHistoryManager.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/PluginEditor.h"

#include <set>

namespace ombrel
{
namespace
{
using Set = juce::AudioChannelSet;
using Layout = juce::AudioProcessor::BusesLayout;

Layout makeLayout (Set input, Set sidechain, Set output)
{
    Layout layout;
    layout.inputBuses.add (input);
    layout.inputBuses.add (sidechain);
    layout.outputBuses.add (output);
    return layout;
}

/** Records the parameter callbacks the processor registered itself for. */
struct RecordingProcessor : KestrovaDelayAudioProcessor
{
    void parameterChanged (const juce::String& id, float value) override
    {
        changed.push_back (id.toStdString());
        KestrovaDelayAudioProcessor::parameterChanged (id, value);
    }

    std::vector<std::string> changed;
};
}

TEST (ProcessorLifecycle, IdentityTowardsTheHost)
{
    KestrovaDelayAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Ombrel Delay v1.0.2");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    // No bypass of its own: the format wrapper adds the host's.
    EXPECT_EQ (processor.getBypassParameter(), nullptr);

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    processor.changeProgramName (0, "Renamed");
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
}

TEST (ProcessorLifecycle, DeclaresItsThreeBuses)
{
    KestrovaDelayAudioProcessor processor;
    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);

    const struct { bool isInput; int index; const char* name; bool enabled; } buses[] {
        { true, 0, "Input", true },
        { true, 1, "Sidechain", false },
        { false, 0, "Output", true },
    };

    for (const auto& b : buses)
    {
        SCOPED_TRACE (b.name);
        const auto* bus = processor.getBus (b.isInput, b.index);
        EXPECT_EQ (bus->getName(), b.name);
        EXPECT_EQ (bus->getDefaultLayout(), Set::stereo());
        EXPECT_EQ (bus->isEnabled(), b.enabled);
        EXPECT_EQ (bus->isEnabledByDefault(), b.enabled);
    }

    EXPECT_EQ (processor.getMainOutputChannelCount(), 2);
}

TEST (ProcessorLifecycle, BusLayoutAcceptance)
{
    const auto mono = Set::mono(), stereo = Set::stereo(), surround = Set::create5point1(), off = Set::disabled();

    const struct { const char* what; Layout layout; bool sidechainOn; bool accepted; } cases[] {
        { "stereo track", makeLayout (stereo, off, stereo), false, true },
        { "no output channels", makeLayout (off, off, off), false, false },
        { "17 output channels", makeLayout (Set::discreteChannels (17), off, Set::discreteChannels (17)), false, false },
        { "16 discrete channels", makeLayout (Set::discreteChannels (16), off, Set::discreteChannels (16)), false, true },
        { "stereo in, mono out", makeLayout (stereo, off, mono), false, false },
        { "mono in, stereo out", makeLayout (mono, off, stereo), false, false },
        { "5.1 in, 5.1 out", makeLayout (surround, off, surround), false, true },
        { "5.1 in, 6 discrete out", makeLayout (surround, off, Set::discreteChannels (6)), false, false },
        { "enabled sidechain differs", makeLayout (surround, stereo, surround), true, false },
        { "enabled sidechain matches", makeLayout (surround, surround, surround), true, true },
        { "sidechain switched off", makeLayout (surround, off, surround), true, true },
        { "enabled sidechain, no output", makeLayout (off, stereo, off), true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        KestrovaDelayAudioProcessor processor;
        if (c.sidechainOn)
        {
            ASSERT_TRUE (processor.setBusesLayout (makeLayout (stereo, stereo, stereo)));
        }
        ASSERT_EQ (processor.getBus (true, 1)->isEnabled(), c.sidechainOn);

        EXPECT_EQ (processor.checkBusesLayoutSupported (c.layout), c.accepted);
    }

    KestrovaDelayAudioProcessor processor;
    for (int channels = 1; channels <= 16; ++channels)
    {
        SCOPED_TRACE (channels);
        const auto set = Set::discreteChannels (channels);
        EXPECT_TRUE (processor.checkBusesLayoutSupported (makeLayout (set, off, set)));
        EXPECT_TRUE (processor.checkBusesLayoutSupported (makeLayout (off, off, set)));
    }

    // A layout without the sidechain entry, as a host may hand over, is judged by its main buses.
    Layout mainOnly;
    mainOnly.inputBuses.add (stereo);
    mainOnly.outputBuses.add (stereo);
    EXPECT_TRUE (processor.isBusesLayoutSupported (mainOnly));
    mainOnly.outputBuses.getReference (0) = Set::discreteChannels (17);
    EXPECT_FALSE (processor.isBusesLayoutSupported (mainOnly));
}

TEST (ProcessorLifecycle, ListensToAnalogProfileAndTheMatrixFamiliesOnly)
{
    RecordingProcessor processor;
    EXPECT_TRUE (processor.changed.empty()) << "no callback during construction";

    std::set<std::string> expected { "ANA_PROFILE" };
    for (int c = 0; c < 16; ++c)
    {
        expected.insert ("CH_GAIN_DB_" + std::to_string (c));
        expected.insert ("CH_PITCH_SEMI_" + std::to_string (c));
    }
    for (int t = 0; t < 24; ++t)
    {
        expected.insert ("TAP_GAIN_DB_" + std::to_string (t));
        expected.insert ("TAP_PITCH_SEMI_" + std::to_string (t));
        for (int c = 0; c < 16; ++c)
            expected.insert ("PAD_ON_T" + std::to_string (t) + "_C" + std::to_string (c));
    }
    ASSERT_EQ (expected.size(), 465u);

    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getValue() < 0.5f ? 1.0f : 0.0f);

    // Each registration calls back exactly once.
    EXPECT_EQ (processor.changed.size(), expected.size());
    EXPECT_EQ (std::set<std::string> (processor.changed.begin(), processor.changed.end()), expected);
}

TEST (ProcessorLifecycle, ConstructionState)
{
    KestrovaDelayAudioProcessor processor;

    for (int c = 0; c < 16; ++c)
        for (int t = 0; t < 24; ++t)
            ASSERT_EQ (processor.padStates[c][t].load(), 0) << "pad " << c << "," << t;

    {
        const juce::ScopedLock lock (processor.matrixLock);
        EXPECT_TRUE (processor.matrixRows.empty());
    }

    ASSERT_NE (processor.getUndoHistory(), nullptr);
    EXPECT_EQ (processor.getUndoHistory()->getMaxSnapshots(), 512);
    EXPECT_EQ (processor.getUndoHistory()->getDebounceMs(), 250);

    EXPECT_EQ (processor.sampleRate, 44100.0);
    EXPECT_EQ (processor.crossfadeMs.load(), 50);
    EXPECT_EQ (processor.channelLayoutOverride.load(), -1);
    EXPECT_EQ (processor.publishedBpm.load(), 120.0f);
    EXPECT_EQ (processor.hostBpm, 120.0f);
    EXPECT_EQ (processor.heldIntervalSamples, -1);
    EXPECT_TRUE (processor.delayBypassKnown);
    EXPECT_FALSE (processor.initApplied);

    processor.prepareToPlay (48000.0, 256);
    const juce::ScopedLock lock (processor.matrixLock);
    ASSERT_EQ (processor.matrixRows.size(), 2u);
    for (const auto& row : processor.matrixRows)
        for (auto cell : row)
            EXPECT_EQ (cell, 0.0f);
}

TEST (ProcessorLifecycle, CachedParameterPointersReachTheirParameters)
{
    KestrovaDelayAudioProcessor p;
    auto raw = [&p] (const juce::String& id) { return p.parameterTree.getRawParameterValue (id); };

    const std::pair<std::atomic<float>*, const char*> pointers[] {
        { p.fbGateModeParam, "fb_gate_mode" }, { p.qvldGlideParam, "QVLD_GLIDE" },
        { p.qvldGateCountParam, "QVLD_GATE_COUNT" }, { p.qvldRetraceCycleParam, "QVLD_RETRACE_CYCLE" },
        { p.pitchConstTimeParam, "PITCH_CONST_TIME" }, { p.pitchQualityParam, "PITCH_QUALITY" },
        { p.fxSel1Param, "FXSEL1" }, { p.fxSel2Param, "FXSEL2" }, { p.meterSrcParam, "METER_SRC" },
        { p.dynPowerParam, "DYN_POWER" }, { p.quorvexAutoRelParam, "QUORVEX_AUTO_REL" },
        { p.salvineEnableParam, "SALVINE_ENABLE" }, { p.quorvexThreshDbParam, "QUORVEX_THRESH_DB" },
        { p.quorvexMakeupDbParam, "QUORVEX_MAKEUP_DB" }, { p.quorvexAttackMsParam, "QUORVEX_ATTACK_MS" },
        { p.quorvexReleaseMsParam, "QUORVEX_RELEASE_MS" }, { p.bypassMainParam, "bypass_main" },
        { p.delayBypassParam, "DELAY_BP" }, { p.quorvexScModeParam, "QUORVEX_SC_MODE" },
        { p.chStripBypassParam, "CHSTRIP_BYPASS" }, { p.gateBypassParam, "GATE_BYPASS" },
        { p.gateRangeParam, "GATE_RANGE" }, { p.gateThresholdParam, "GATE_THRESHOLD" },
        { p.gateReleaseParam, "GATE_RELEASE" }, { p.expanderParam, "EXPANDER" },
        { p.gateFastAttackParam, "GATE_FASTATTK" }, { p.eqBypassParam, "EQ_BYPASS" },
        { p.eqFreqParams[0], "EQ_B1_FREQ" }, { p.eqGainParams[1], "EQ_B2_GAIN" }, { p.eqQParams[2], "EQ_B3_Q" },
        { p.eqFreqParams[3], "EQ_B4_FREQ" }, { p.eqGainParams[3], "EQ_B4_GAIN" }, { p.eqQParams[3], "EQ_B4_Q" },
        { p.eqB1ShelfParam, "EQ_B1_SHELF" }, { p.eqB4ShelfParam, "EQ_B4_SHELF" },
        { p.deessBypassParam, "DEESS_BYPASS" }, { p.deessFreqParam, "DEESS_FREQ" },
        { p.deessAmountParam, "DEESS_AMOUNT" }, { p.deessQParam, "DEESS_Q" }, { p.deessShelfParam, "DEESS_SHELF" },
        { p.channelGroupParams[0], "QVLD_CH_GROUP_01" }, { p.channelGroupParams[15], "QVLD_CH_GROUP_16" },
    };

    for (const auto& [pointer, id] : pointers)
    {
        EXPECT_NE (pointer, nullptr) << id;
        EXPECT_EQ (pointer, raw (id)) << id;
    }

    EXPECT_EQ (p.quorvexRatioParam, p.parameterTree.getParameter ("QUORVEX_RATIO"));
    EXPECT_EQ (p.quorvexLinkModeParam, p.parameterTree.getParameter ("QUORVEX_LINK_MODE"));
    EXPECT_NE (p.quorvexRatioParam, nullptr);
}

TEST (ProcessorLifecycle, SurvivesEmptyBlocks)
{
    KestrovaDelayAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    juce::MidiBuffer midi;

    juce::AudioBuffer<float> noChannels (0, 512);
    processor.processBlock (noChannels, midi);

    juce::AudioBuffer<float> noSamples (2, 0);
    processor.processBlock (noSamples, midi);

    // More channels than the layout declares: the extra ones come back silent.
    juce::AudioBuffer<float> wide (4, 64);
    for (int c = 0; c < 4; ++c)
        juce::FloatVectorOperations::fill (wide.getWritePointer (c), 0.5f, 64);
    processor.processBlock (wide, midi);
    EXPECT_EQ (wide.getMagnitude (2, 0, 64), 0.0f);
    EXPECT_EQ (wide.getMagnitude (3, 0, 64), 0.0f);

    processor.releaseResources();
    processor.prepareToPlay (0.0, 0);
    processor.processBlock (noSamples, midi);
    EXPECT_EQ (processor.sampleRate, 44100.0);
}

TEST (ProcessorLifecycle, EditorIsThePlaceholderOfTheDesignSize)
{
    // The editor's preset manager creates its folders: never the machine's real ones.
    const juce::File root = juce::File::createTempFile ("ombrel-editor");
    const juce::ScopeGuard removeRoot { [&root] { root.deleteRecursively(); } };
    KestrovaDelayAudioProcessor processor;
    processor.setPluginFolders (ombrel::PluginFolders::under (root));
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (dynamic_cast<KestrovaDelayAudioProcessorEditor*> (editor.get()), nullptr);
    EXPECT_EQ (editor->getWidth(), 1651);
    EXPECT_EQ (editor->getHeight(), 630);
}
} // namespace ombrel
