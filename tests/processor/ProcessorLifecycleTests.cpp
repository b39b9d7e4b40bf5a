/*
 * Exercises the delay processor as a host first meets it: its reported identity and single
 * program, its three stereo buses and the layouts it accepts, and the parameter IDs it listens to.
 * It also checks its state right after construction and after prepareToPlay, the held values that
 * track single parameters, and processBlock on empty or oversized buffers. Each test builds its
 * own processors, so no test depends on another's order. RecordingProcessor logs each ID that
 * reaches parameterChanged before forwarding to the base, so the subscription test can compare the
 * logged IDs with an expected set.
 */
#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"
#include "tests/processor/BusLayouts.h"
#include "undo/UndoHistoryManager.h"

#include <set>
#include <type_traits>

namespace ombrel
{
namespace
{
using Set = juce::AudioChannelSet;
using Layout = juce::AudioProcessor::BusesLayout;
using ombrel::test::makeLayout;

/** Records the parameter callbacks the processor registered itself for. */
struct RecordingProcessor : KestrovaDelayAudioProcessor
{
    // Reached only for IDs the processor registered a listener for; the ID is logged, then
    // forwarded so the base still updates its cached state.
    void parameterChanged (const juce::String& id, float value) override
    {
        changed.push_back (id.toStdString());
        KestrovaDelayAudioProcessor::parameterChanged (id, value);
    }

    // Kept in call order with repeats, so the test can check both the number of callbacks and the
    // set of IDs.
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
    EXPECT_EQ (processor.getProgramName (0), "Default");
    // With a single program, renaming and switching change nothing: the name stays Default and the
    // index stays 0, even for the out-of-range index 3.
    processor.changeProgramName (0, "Renamed");
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
}

TEST (ProcessorLifecycle, DeclaresItsThreeBuses)
{
    KestrovaDelayAudioProcessor processor;
    // Asserted rather than expected, so a wrong bus count stops the test before the loop
    // dereferences a null bus pointer from getBus.
    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);

    // The sidechain is the only bus disabled by default; all three default to stereo.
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

    // Comes from the stereo output bus that is enabled at construction.
    EXPECT_EQ (processor.getMainOutputChannelCount(), 2);
}

TEST (ProcessorLifecycle, BusLayoutAcceptance)
{
    const auto mono = Set::mono(), stereo = Set::stereo(), surround = Set::create5point1(), off = Set::disabled();

    // Each case gives a layout (makeLayout takes main input, sidechain, output), whether the
    // sidechain is switched on beforehand, and the verdict. From the cases: the output must be
    // non-empty and at most 16 channels, and the input must equal the output. For example, 5.1
    // against 6 discrete fails although both have six channels. An enabled sidechain must also
    // equal the main input.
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
        // A fresh processor per case, so a sidechain switched on for one case cannot carry over
        // into the next.
        KestrovaDelayAudioProcessor processor;
        if (c.sidechainOn)
        {
            // The sidechain is switched on through an all-stereo layout, which must itself be
            // accepted.
            ASSERT_TRUE (processor.setBusesLayout (makeLayout (stereo, stereo, stereo)));
        }
        // Confirms the precondition the case assumes before its candidate layout is judged.
        ASSERT_EQ (processor.getBus (true, 1)->isEnabled(), c.sidechainOn);

        EXPECT_EQ (processor.checkBusesLayoutSupported (c.layout), c.accepted);
    }

    KestrovaDelayAudioProcessor processor;
    // Every count from 1 to 16 discrete channels is accepted, both with a matching input and with
    // the input disabled.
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
    // Called directly rather than through checkBusesLayoutSupported, which in JUCE rejects a
    // layout whose bus counts differ from the processor's.
    EXPECT_TRUE (processor.isBusesLayoutSupported (mainOnly));
    // Widening the output past 16 channels turns the same main-only layout into a rejection.
    mainOnly.outputBuses.getReference (0) = Set::discreteChannels (17);
    EXPECT_FALSE (processor.isBusesLayoutSupported (mainOnly));
}

TEST (ProcessorLifecycle, ListensToAnalogProfileAndTheMatrixFamiliesOnly)
{
    RecordingProcessor processor;
    EXPECT_TRUE (processor.changed.empty()) << "no callback during construction";

    // The expected subscriptions: the analog profile, gain and pitch for 16 channels, gain and
    // pitch for 24 taps, and one pad per tap and channel, so 1 + 32 + 48 + 384 = 465.
    std::set<std::string> expected { ids::ANA_PROFILE };
    for (int c = 0; c < 16; ++c)
    {
        expected.insert (ids::CH_GAIN_DB_prefix + std::to_string (c));
        expected.insert (ids::CH_PITCH_SEMI_prefix + std::to_string (c));
    }
    for (int t = 0; t < 24; ++t)
    {
        expected.insert (ids::TAP_GAIN_DB_prefix + std::to_string (t));
        expected.insert (ids::TAP_PITCH_SEMI_prefix + std::to_string (t));
        for (int c = 0; c < 16; ++c)
            expected.insert (ids::PAD_ON_prefix + std::to_string (t) + "_C" + std::to_string (c));
    }
    // Guards the expected set itself: colliding IDs would shrink it below 465.
    ASSERT_EQ (expected.size(), 465u);

    // Sends each parameter to the opposite end from its current value, so every one really changes
    // and fires its listeners; parameters nobody listens to leave no entry.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getValue() < 0.5f ? 1.0f : 0.0f);

    // Each registration calls back exactly once.
    EXPECT_EQ (processor.changed.size(), expected.size());
    // The set comparison catches IDs outside the families; the size check above catches repeated
    // callbacks.
    EXPECT_EQ (std::set<std::string> (processor.changed.begin(), processor.changed.end()), expected);
}

TEST (ProcessorLifecycle, ConstructionState)
{
    KestrovaDelayAudioProcessor processor;

    // The cached pad choices are the pad parameters' defaults: Normal for T1 Ch1 and T2 Ch2.
    for (int c = 0; c < 16; ++c)
        for (int t = 0; t < 24; ++t)
            ASSERT_EQ (processor.padStates[c][t].load(), c == t && t < 2 ? ombrel::padNormal : ombrel::padOff)
                << "pad " << c << "," << t;

    // editMatrix hands its callback the current rows; before prepareToPlay there are none.
    processor.editMatrix ([] (const ombrel::MatrixRows& rows) { EXPECT_TRUE (rows.empty()); });

    ASSERT_NE (processor.getUndoHistory(), nullptr);
    // The default history keeps at most 512 snapshots and captures 250 ms after an edit, the same
    // figures the undo test below rebuilds with its own clock.
    EXPECT_EQ (processor.getUndoHistory()->getMaxSnapshots(), 512);
    EXPECT_EQ (processor.getUndoHistory()->getDebounceMs(), 250);

    // The rate stays at 44100 until prepareToPlay supplies a usable one; see the zero-rate case at
    // the end of the empty-block test.
    EXPECT_EQ (processor.sampleRate, 44100.0);
    EXPECT_EQ (processor.crossfadeMs.load(), 50);
    EXPECT_EQ (processor.channelMappingChoice.load().layoutOverride, -1);
    // With no host tempo yet, both the effective tempo and the host-reported tempo start at 120
    // BPM.
    EXPECT_EQ (processor.getBlockTiming().bpm, 120.0f);
    EXPECT_EQ (processor.getBlockTiming().host.bpm, 120.0f);
    EXPECT_FALSE (processor.isHostPlaying());
    EXPECT_EQ (processor.heldIntervalSamples, -1);
    EXPECT_TRUE (processor.delayBypassKnown);
    EXPECT_FALSE (processor.initApplied);

    // Prepared, the matrix has a row per channel, each cell as its pad says.
    processor.prepareToPlay (48000.0, 256);
    // With the default stereo output that is 2 rows, and only cells (0,0) and (1,1) are 1, because
    // those are the only pads that default to Normal.
    processor.editMatrix ([] (const ombrel::MatrixRows& rows)
    {
        ASSERT_EQ (rows.size(), 2u);
        for (size_t c = 0; c < 2; ++c)
            for (size_t t = 0; t < 24; ++t)
                EXPECT_EQ (rows[c][t], c == t ? 1.0f : 0.0f) << "pad " << c << "," << t;
    });
}

namespace
{
/** The held value follows the parameter with that ID from one end of its range to the other. */
template <typename T>
void expectFollows (KestrovaDelayAudioProcessor& p, const LiveParameter<T>& live, const juce::String& id)
{
    SCOPED_TRACE (id.toStdString());
    auto* parameter = p.parameterTree.getParameter (id);
    ASSERT_NE (parameter, nullptr);
    EXPECT_TRUE (live.exists());

    // Drives the parameter to both normalised ends, so a held value stuck at either end fails one
    // of the two passes.
    for (const auto end : { 0.0f, 1.0f })
    {
        parameter->setValueNotifyingHost (end);
        // The denormalised value that the held copy should now report.
        const auto value = parameter->convertFrom0to1 (end);

        // read takes a fallback value. The bool branch passes the opposite of the expected result,
        // so only a value actually read can pass. The int branch compares against the rounded
        // value because the parameter converts to float.
        if constexpr (std::is_same_v<T, bool>)
            EXPECT_EQ (live.read (end < 0.5f), end > 0.5f);
        else if constexpr (std::is_same_v<T, int>)
            EXPECT_EQ (live.read (-1), juce::roundToInt (value));
        else
            EXPECT_EQ (live.read (-1.0e9f), value);
    }
}
}

TEST (ProcessorLifecycle, HeldParametersFollowTheirParameters)
{
    KestrovaDelayAudioProcessor p;

    // Each held value is paired with the ID it should track; a wrong pairing fails, because the
    // held value stays put while a different parameter moves.
    expectFollows (p, p.fbGateModeParam, ids::fb_gate_mode);
    expectFollows (p, p.qvldGlideParam, ids::QVLD_GLIDE);
    expectFollows (p, p.qvldGateCountParam, ids::QVLD_GATE_COUNT);
    expectFollows (p, p.qvldRetraceCycleParam, ids::QVLD_RETRACE_CYCLE);
    expectFollows (p, p.pitchConstTimeParam, ids::PITCH_CONST_TIME);
    expectFollows (p, p.pitchQualityParam, ids::PITCH_QUALITY);
    expectFollows (p, p.fxSel1Param, ids::FXSEL1);
    expectFollows (p, p.fxSel2Param, ids::FXSEL2);
    expectFollows (p, p.meterSrcParam, ids::METER_SRC);
    expectFollows (p, p.dynPowerParam, ids::DYN_POWER);
    expectFollows (p, p.quorvexAutoRelParam, ids::QUORVEX_AUTO_REL);
    expectFollows (p, p.salvineEnableParam, ids::SALVINE_ENABLE);
    expectFollows (p, p.quorvexThreshDbParam, ids::QUORVEX_THRESH_DB);
    expectFollows (p, p.quorvexMakeupDbParam, ids::QUORVEX_MAKEUP_DB);
    expectFollows (p, p.quorvexAttackMsParam, ids::QUORVEX_ATTACK_MS);
    expectFollows (p, p.quorvexReleaseMsParam, ids::QUORVEX_RELEASE_MS);
    expectFollows (p, p.bypassMainParam, ids::bypass_main);
    expectFollows (p, p.delayBypassParam, ids::DELAY_BP);
    expectFollows (p, p.quorvexScModeParam, ids::QUORVEX_SC_MODE);
    expectFollows (p, p.chStripBypassParam, ids::CHSTRIP_BYPASS);
    expectFollows (p, p.gateBypassParam, ids::GATE_BYPASS);
    expectFollows (p, p.gateRangeParam, ids::GATE_RANGE);
    expectFollows (p, p.gateThresholdParam, ids::GATE_THRESHOLD);
    expectFollows (p, p.gateReleaseParam, ids::GATE_RELEASE);
    expectFollows (p, p.expanderParam, ids::EXPANDER);
    expectFollows (p, p.gateFastAttackParam, ids::GATE_FASTATTK);
    expectFollows (p, p.eqBypassParam, ids::EQ_BYPASS);
    expectFollows (p, p.eqFreqParams[0], ids::EQ_B1_FREQ);
    expectFollows (p, p.eqGainParams[1], ids::EQ_B2_GAIN);
    expectFollows (p, p.eqQParams[2], ids::EQ_B3_Q);
    expectFollows (p, p.eqFreqParams[3], ids::EQ_B4_FREQ);
    expectFollows (p, p.eqGainParams[3], ids::EQ_B4_GAIN);
    expectFollows (p, p.eqQParams[3], ids::EQ_B4_Q);
    expectFollows (p, p.eqB1ShelfParam, ids::EQ_B1_SHELF);
    expectFollows (p, p.eqB4ShelfParam, ids::EQ_B4_SHELF);
    expectFollows (p, p.deessBypassParam, ids::DEESS_BYPASS);
    expectFollows (p, p.deessFreqParam, ids::DEESS_FREQ);
    expectFollows (p, p.deessAmountParam, ids::DEESS_AMOUNT);
    expectFollows (p, p.deessQParam, ids::DEESS_Q);
    expectFollows (p, p.deessShelfParam, ids::DEESS_SHELF);
    expectFollows (p, p.hpfHzParam, ids::HPF_HZ);
    expectFollows (p, p.lpfSlopeParam, ids::LPF_SLOPE);
    // Every channel up to maxChannels has its own group parameter.
    for (int channel = 0; channel < KestrovaDelayAudioProcessor::maxChannels; ++channel)
        expectFollows (p, p.channelGroupParams[(size_t) channel], ids::channelGroup (channel));

    // These two are compared as pointers with the parameter tree's own objects.
    EXPECT_EQ (p.quorvexRatioParam, p.parameterTree.getParameter (ids::QUORVEX_RATIO));
    EXPECT_EQ (p.quorvexLinkModeParam, p.parameterTree.getParameter (ids::QUORVEX_LINK_MODE));
    // Rules out both sides being null, which would let the equality above pass on its own.
    EXPECT_NE (p.quorvexRatioParam, nullptr);
}

TEST (ProcessorLifecycle, SurvivesEmptyBlocks)
{
    KestrovaDelayAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    juce::MidiBuffer midi;

    // A buffer with no channels and one with no samples must both go through processBlock without
    // fault.
    juce::AudioBuffer<float> noChannels (0, 512);
    processor.processBlock (noChannels, midi);

    juce::AudioBuffer<float> noSamples (2, 0);
    processor.processBlock (noSamples, midi);

    // More channels than the layout declares: the extra ones come back silent.
    juce::AudioBuffer<float> wide (4, 64);
    // Every channel starts at 0.5, so a channel the processor left untouched would read non-zero.
    for (int c = 0; c < 4; ++c)
        juce::FloatVectorOperations::fill (wide.getWritePointer (c), 0.5f, 64);
    processor.processBlock (wide, midi);
    EXPECT_EQ (wide.getMagnitude (2, 0, 64), 0.0f);
    EXPECT_EQ (wide.getMagnitude (3, 0, 64), 0.0f);

    processor.releaseResources();
    // A zero rate and block size after releaseResources are not adopted. The rate falls back to
    // 44100 rather than keeping the earlier 48000, and an empty block still runs.
    processor.prepareToPlay (0.0, 0);
    processor.processBlock (noSamples, midi);
    EXPECT_EQ (processor.sampleRate, 44100.0);
}
} // namespace ombrel
