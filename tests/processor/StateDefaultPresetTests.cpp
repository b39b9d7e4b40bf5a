/*
 * Checks the default-preset load and the section resets that restoring a stored state can trigger.
 * A fixture points a processor's plug-in folders at a temporary root, so the preset file can be
 * written, damaged and replaced. distinctivePreset saves a processor whose parameters, matrix, pad
 * offset and channel mapping all differ from a fresh one, so a load shows which parts arrive.
 * Parameterised suites then cross host restores with preset loads over which channel-strip marker
 * entries a state lacks. Others step the start-up countdown through blocks and message-thread runs
 * to see when the preset lands and when the host's own state cancels it.
 */
#include <gtest/gtest.h>

#include "processor/SectionResets.h"
#include "tests/processor/EngineTestHarness.h"
#include "tests/processor/StateTestSupport.h"

#include <limits>
#include <ostream>

namespace ombrel
{
using namespace statetest;

namespace
{
    /** A processor whose default preset lives below a temporary root. */
    struct DefaultPresetFixture : ::testing::Test
    {
        // Declared before the processor, so the folder exists before the constructor body points
        // the processor at it, and it is destroyed only after the processor.
        TemporaryFolder root;
        KestrovaDelayAudioProcessor processor;

        // Every preset file the fixture's tests touch is then resolved below root.folder.
        DefaultPresetFixture() { processor.setPluginFolders (ombrel::PluginFolders::under (root.folder)); }

        void writeDefaultPreset (const juce::MemoryBlock& bytes)
        {
            // ASSERT_TRUE in a void helper returns only from the helper: a failed write is
            // recorded as fatal, but the calling test body carries on.
            ASSERT_TRUE (processor.getDefaultPresetFile().replaceWithData (bytes.getData(), bytes.getSize()));
        }
    };

    // Each setting here differs from a fresh processor, so the load test can tell which of them a
    // default-preset load reads and which it leaves alone.
    juce::MemoryBlock distinctivePreset()
    {
        KestrovaDelayAudioProcessor source;
        // Prepared first so the matrix has rows; a state saved before prepare carries no matrix
        // lists, as StateHost shows.
        source.prepareToPlay (48000.0, 512);
        setParameter (source, ids::DELAY_MS, 640.0f);
        setParameter (source, ids::channelGain (1), -9.0f);
        // pad (3, 1) is read back as padStates[1][3] and matrix cell (1, 3): the parameter id
        // takes tap first, the arrays and matrixCell take channel first.
        setParameter (source, ids::pad (3, 1), (float) ombrel::padNormal);
        // 0 is the TAPTURN-on value, which the load test expects to raise skipNextAutoFlip.
        setParameter (source, ids::PITCH_CONST_TIME, 0.0f);
        // Tap 7, channel 0 at 0.25, read back as matrixCell (p, 0, 7); the load test expects 0
        // there, since a preset load does not read matrix levels.
        source.setMatrixCell (7, 0, true, 0.25f);
        source.setPadOffsetMs (1, 1, 40.0f);
        // Standard 5 here against the expected 0 after the load shows the stored mapping was not
        // applied.
        source.channelMappingChoice = ombrel::StoredChannelMapping { 5, -1 };
        return saveState (source);
    }
}

// Each of three bad inputs makes loadDefaultPreset return false, and the state saved at the end
// must match the one saved before them byte for byte.
TEST_F (DefaultPresetFixture, MissingOrUnreadablePresetChangesNothing)
{
    const auto before = saveState (processor);
    EXPECT_FALSE (processor.loadDefaultPreset()) << "no file";

    // Eleven bytes: the length of the text, without its terminator.
    writeDefaultPreset (juce::MemoryBlock ("not a state", 11));
    EXPECT_FALSE (processor.loadDefaultPreset()) << "garbage";

    // The garbage file is deleted first so a directory of the same name can take its path.
    ASSERT_TRUE (processor.getDefaultPresetFile().deleteFile());
    ASSERT_TRUE (processor.getDefaultPresetFile().createDirectory());
    EXPECT_FALSE (processor.loadDefaultPreset()) << "a folder of that name";

    // One comparison at the end covers all three failed loads.
    EXPECT_EQ (saveState (processor), before);
}

// The test expects the parent directory to exist already, with only the fixture's setPluginFolders
// having run.
TEST_F (DefaultPresetFixture, PresetFileLivesInTheUserFolderWhichIsCreated)
{
    const auto file = processor.getDefaultPresetFile();
    EXPECT_EQ (file.getFileName(), "DefaultPreset.ombrel");
    EXPECT_EQ (file.getParentDirectory(), processor.getPluginFolders().userPluginFolder);
    EXPECT_TRUE (file.getParentDirectory().isDirectory());

    // With empty plug-in folders there is no user folder, so the preset file is an empty File and
    // a load has nothing to read.
    processor.setPluginFolders ({});
    EXPECT_EQ (processor.getDefaultPresetFile(), juce::File());
    EXPECT_FALSE (processor.loadDefaultPreset());
}

// A preset load applies only parameters: matrix levels, pad offsets and the channel mapping in the
// file are ignored.
TEST_F (DefaultPresetFixture, LoadsParametersButLeavesMatrixDataAndMappingAlone)
{
    writeDefaultPreset (distinctivePreset());
    // Prepared, like the source, so the target has matrix rows for the pad parameter to switch on.
    processor.prepareToPlay (48000.0, 512);

    ASSERT_TRUE (processor.loadDefaultPreset());

    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 640.0f);
    EXPECT_FLOAT_EQ (processor.channelGainDb[1], -9.0f) << "through the gain parameter";
    EXPECT_EQ ((int) processor.padStates[1][3], ombrel::padNormal);
    // Full level 1 because the pad parameter switched the cell on, not because the stored matrix
    // data was read.
    EXPECT_FLOAT_EQ (matrixCell (processor, 1, 3), 1.0f) << "a pad parameter that changed";

    // The preset stored 0.25 here; 0 shows the matrix list was skipped.
    EXPECT_FLOAT_EQ (matrixCell (processor, 0, 7), 0.0f) << "matrix levels are not read";
    EXPECT_FLOAT_EQ (processor.padOffsets[1][1].load().ms, 0.0f) << "pad offsets are not read";
    EXPECT_EQ (processor.channelMappingChoice.load().standard, 0) << "the mapping is not applied";
    // The flag stays false, so a preset load is not counted as a host restore.
    EXPECT_FALSE (processor.hostStateRestored) << "the load is not a host restore";
    EXPECT_TRUE (processor.skipNextAutoFlip) << "the preset switches TAPTURN on";
}

//==================================================================================================
// Which channel-strip sections a stored state lacks, and what the processor does about it, for a
// host restore and a default-preset load alike.

enum class ApplyBy { hostRestore, defaultPreset };

// Lets gtest print the enum in parameter descriptions instead of its raw bytes.
void PrintTo (ApplyBy applyBy, std::ostream* os)
{
    *os << (applyBy == ApplyBy::hostRestore ? "HostRestore" : "DefaultPreset");
}

// One stored-state shape: which of the four bypass marker entries survive in the tree, and the
// strip bypass value expected after applying it.
struct SectionCase
{
    const char* name;
    const char* what;
    bool strip, gate, eq, deEsser;    // which marker entries the stored state holds
    // 1 is bypassed; among the cases only None, with no marker at all, expects 1.
    float expectedStripBypass;
};

void PrintTo (const SectionCase& c, std::ostream* os) { *os << c.name; }

// Each run crosses one way of applying the state with one SectionCase.
class SectionResetTest : public ::testing::TestWithParam<std::tuple<ApplyBy, SectionCase>> {};

TEST_P (SectionResetTest, MissingSectionsGetTheirResetValues)
{
    const auto [applyBy, c] = GetParam();

    // The stored sections hold values that are neither the defaults nor the reset values.
    KestrovaDelayAudioProcessor source;
    setParameter (source, ids::CHSTRIP_BYPASS, 0.0f);
    // Reset values, per the expectations below: gate range 80, EQ band 2 at 500 Hz, de-esser at
    // 6000 Hz, each section bypass at 1.
    setParameter (source, ids::GATE_RANGE, 40.0f);
    setParameter (source, ids::EQ_B2_FREQ, 1000.0f);
    setParameter (source, ids::DEESS_FREQ, 9000.0f);
    setParameter (source, ids::DEESS_BYPASS, 0.0f);

    // The saved tree then loses the parameter entry of every marker the case leaves out, so those
    // sections look absent from the stored state.
    auto tree = treeOf (saveState (source));
    const std::pair<const char*, bool> markers[] = {
        { ids::CHSTRIP_BYPASS, c.strip }, { ids::GATE_BYPASS, c.gate },
        { ids::EQ_BYPASS, c.eq }, { ids::DEESS_BYPASS, c.deEsser },
    };
    for (const auto& [id, present] : markers)
        if (! present)
            removeParameterEntry (tree, id);

    // A target with its own temporary folders, so the preset branch has somewhere to write its
    // file.
    TemporaryFolder root;
    KestrovaDelayAudioProcessor target;
    target.setPluginFolders (ombrel::PluginFolders::under (root.folder));

    if (applyBy == ApplyBy::hostRestore)
    {
        // Both branches apply the same bytes, so the expectations below hold for either path.
        restoreState (target, bytesOf (tree));
    }
    else
    {
        const auto bytes = bytesOf (tree);
        ASSERT_TRUE (target.getDefaultPresetFile().replaceWithData (bytes.getData(), bytes.getSize()));
        ASSERT_TRUE (target.loadDefaultPreset());
    }

    // A present marker keeps its section's stored values; an absent one leaves the section at its
    // reset values with its bypass on. GateOnly, for example: gate range 40 and bypass 0 stay, EQ
    // band 2 reads 500 Hz, the de-esser 6000 Hz, and the strip stays on at 0 because one section
    // is known.
    EXPECT_FLOAT_EQ (parameterValue (target, ids::CHSTRIP_BYPASS), c.expectedStripBypass) << c.what;
    EXPECT_FLOAT_EQ (parameterValue (target, ids::GATE_RANGE), c.gate ? 40.0f : 80.0f) << c.what;
    EXPECT_FLOAT_EQ (parameterValue (target, ids::GATE_BYPASS), c.gate ? 0.0f : 1.0f) << c.what;
    EXPECT_FLOAT_EQ (parameterValue (target, ids::EQ_B2_FREQ), c.eq ? 1000.0f : 500.0f) << c.what;
    EXPECT_FLOAT_EQ (parameterValue (target, ids::EQ_BYPASS), c.eq ? 0.0f : 1.0f) << c.what;
    EXPECT_FLOAT_EQ (parameterValue (target, ids::DEESS_FREQ), c.deEsser ? 9000.0f : 6000.0f) << c.what;
    EXPECT_FLOAT_EQ (parameterValue (target, ids::DEESS_BYPASS), c.deEsser ? 0.0f : 1.0f) << c.what;
}

// Ten runs: two ways of applying times five marker sets.
INSTANTIATE_TEST_SUITE_P (
    Markers, SectionResetTest,
    ::testing::Combine (::testing::Values (ApplyBy::hostRestore, ApplyBy::defaultPreset),
                        ::testing::Values (SectionCase { "None", "no section known: strip bypassed", false, false, false, false, 1.0f },
                                           SectionCase { "GateOnly", "only the gate known: strip on", false, true, false, false, 0.0f },
                                           SectionCase { "EqOnly", "only the EQ known: strip on", false, false, true, false, 0.0f },
                                           SectionCase { "StripOnly", "strip known, sections not", true, false, false, false, 0.0f },
                                           SectionCase { "All", "everything known: no reset", true, true, true, true, 0.0f })),
    [] (const auto& testParam)
    {
        // Joins the printed enum with the case name, giving names such as HostRestoreNone or
        // DefaultPresetGateOnly.
        return ::testing::PrintToString (std::get<0> (testParam.param)) + std::get<1> (testParam.param).name;
    });

// Runs the three section resets on a fresh processor's tree and compares every parameter of their
// tables with its reset value.
TEST (SectionResets, SetEveryValueOfTheirTable)
{
    KestrovaDelayAudioProcessor p;
    auto& tree = p.parameterTree;
    ombrel::resetGateSection (tree);
    ombrel::resetEqSection (tree);
    ombrel::resetDeEsserSection (tree);

    // Compared within 1e-4, so a Q read back as slightly off 0.7 still passes.
    const std::pair<const char*, float> expected[] = {
        { ids::GATE_BYPASS, 1 }, { ids::GATE_RANGE, 80 }, { ids::GATE_THRESHOLD, -50 }, { ids::GATE_RELEASE, 150 },
        { ids::EXPANDER, 0 }, { ids::GATE_FASTATTK, 0 },
        { ids::EQ_BYPASS, 1 },
        { ids::EQ_B1_FREQ, 100 }, { ids::EQ_B1_GAIN, 0 }, { ids::EQ_B1_Q, 0.7f }, { ids::EQ_B1_SHELF, 0 },
        { ids::EQ_B2_FREQ, 500 }, { ids::EQ_B2_GAIN, 0 }, { ids::EQ_B2_Q, 0.7f },
        { ids::EQ_B3_FREQ, 2500 }, { ids::EQ_B3_GAIN, 0 }, { ids::EQ_B3_Q, 0.7f },
        { ids::EQ_B4_FREQ, 8000 }, { ids::EQ_B4_GAIN, 0 }, { ids::EQ_B4_Q, 0.7f }, { ids::EQ_B4_SHELF, 0 },
        { ids::DEESS_BYPASS, 1 }, { ids::DEESS_FREQ, 6000 }, { ids::DEESS_AMOUNT, -20 }, { ids::DEESS_Q, 2 },
        { ids::DEESS_SHELF, 0 },
    };

    for (const auto& [id, value] : expected)
        EXPECT_NEAR (parameterValue (p, id), value, 1.0e-4f) << id;

    // true turns the strip on (bypass 0), false bypasses it (1).
    ombrel::resetChannelStripBypass (tree, true);
    EXPECT_FLOAT_EQ (parameterValue (p, ids::CHSTRIP_BYPASS), 0.0f);
    ombrel::resetChannelStripBypass (tree, false);
    EXPECT_FLOAT_EQ (parameterValue (p, ids::CHSTRIP_BYPASS), 1.0f);
}

// setFloatParameter clamps to the range, uses the default for a non-finite value and ignores a
// bool parameter; setBoolParameter ignores a float parameter and an unknown id.
TEST (SectionResets, ParameterSettersClampAndCheckTheType)
{
    KestrovaDelayAudioProcessor p;
    auto& tree = p.parameterTree;

    ombrel::setFloatParameter (tree, ids::DELAY_MS, 99999.0f);
    // 99999 ms clamps to the top of the range, 4000.
    EXPECT_FLOAT_EQ (parameterValue (p, ids::DELAY_MS), 4000.0f);
    ombrel::setFloatParameter (tree, ids::DELAY_MS, std::numeric_limits<float>::quiet_NaN());
    // NaN gives the default 500, not the 4000 set just before.
    EXPECT_FLOAT_EQ (parameterValue (p, ids::DELAY_MS), 500.0f) << "not finite: the default";

    ombrel::setFloatParameter (tree, ids::GATE_BYPASS, 1.0f);
    // Still 0: the float setter left the bool parameter untouched.
    EXPECT_FLOAT_EQ (parameterValue (p, ids::GATE_BYPASS), 0.0f) << "a bool is no float parameter";
    ombrel::setBoolParameter (tree, ids::DELAY_MS, false);
    EXPECT_FLOAT_EQ (parameterValue (p, ids::DELAY_MS), 500.0f) << "a float is no bool parameter";
    // An unknown id is only expected to pass without failing the test; nothing can be read back
    // for it.
    ombrel::setBoolParameter (tree, "NO_SUCH_PARAMETER", true);

    ombrel::setBoolParameter (tree, ids::GATE_BYPASS, true);
    EXPECT_FLOAT_EQ (parameterValue (p, ids::GATE_BYPASS), 1.0f);

    // stateHasParameter looks up the id in a copied state tree.
    EXPECT_TRUE (ombrel::stateHasParameter (tree.copyState(), ids::GATE_BYPASS));
    EXPECT_FALSE (ombrel::stateHasParameter (tree.copyState(), "NO_SUCH_PARAMETER"));
}

//==================================================================================================
// The start-up load: armed by the first prepare, taken by the message thread after the second
// block, and given up for good when the host brings its own state first.

namespace
{
    // What the host does between the first and the second audio block.
    enum class Between { nothing, validRestore, garbageRestore, secondPrepare };

    struct StartupCase
    {
        const char* what;
        Between betweenBlocks;
        bool restoreAfterSecondBlock;   // the host state arrives before the message thread acts
        float expectedDelayMs;          // 640 from the default preset, 300 from the host, 500 untouched
    };

    void PrintTo (const StartupCase& c, std::ostream* os) { *os << c.what; }

    class StartupLoadTest : public ::testing::TestWithParam<StartupCase> {};

    // State bytes with a delay of 300 ms, so a result of 300 shows the host's state won.
    juce::MemoryBlock hostState()
    {
        KestrovaDelayAudioProcessor source;
        setParameter (source, ids::DELAY_MS, 300.0f);
        return saveState (source);
    }
}

TEST_P (StartupLoadTest, DefaultPresetArrivesAfterTheSecondBlockUnlessTheHostRestoredFirst)
{
    const auto& c = GetParam();
    ombrel::test::EngineHarness h;   // prepared once, with its own temporary plug-in folders
    auto& processor = h.processor;
    const auto preset = distinctivePreset();
    // The preset file is in place before any block runs, so only the countdown decides when it
    // loads.
    ASSERT_TRUE (processor.getDefaultPresetFile().replaceWithData (preset.getData(), preset.getSize()));
    const ombrel::test::Signal oneBlock ((size_t) h.samplesPerBlock, 0.0f);

    h.runMono (oneBlock);
    h.runMessageThread();
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 500.0f) << "nothing after the first block";

    // Garbage does not cancel the load, and a second prepare neither restarts nor cancels the
    // count, as the expected 640 in those cases shows.
    switch (c.betweenBlocks)
    {
        case Between::nothing: break;
        case Between::validRestore: restoreState (processor, hostState()); break;
        case Between::garbageRestore: restoreState (processor, juce::MemoryBlock ("\x01\x02 not a tree", 13)); break;
        case Between::secondPrepare: processor.prepareToPlay (h.sampleRate, h.samplesPerBlock); break;
    }

    h.runMono (oneBlock);
    // A valid host state that arrives after the second block but before the message thread acts
    // still cancels the load (300).
    if (c.restoreAfterSecondBlock)
        restoreState (processor, hostState());
    h.runMessageThread();
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), c.expectedDelayMs);

    // Never again: not after more blocks, nor after the host prepares anew.
    setParameter (processor, ids::DELAY_MS, 200.0f);
    processor.prepareToPlay (h.sampleRate * 2.0, h.samplesPerBlock);
    h.runMono (ombrel::test::Signal ((size_t) h.samplesPerBlock * 4, 0.0f));
    h.runMessageThread();
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 200.0f);
    // Both flags are down afterwards in every case, the cancelled ones included.
    EXPECT_FALSE (processor.defaultLoadPending.load());
    EXPECT_FALSE (processor.defaultLoadRequested.load());
}

// Only ValidRestoreCancels and RestoreBeforeTheMessageThreadWins end at the host's 300; the rest
// load the preset's 640.
INSTANTIATE_TEST_SUITE_P (
    Countdown, StartupLoadTest,
    ::testing::Values (StartupCase { "Plain", Between::nothing, false, 640.0f },
                       StartupCase { "ValidRestoreCancels", Between::validRestore, false, 300.0f },
                       StartupCase { "GarbageRestoreDoesNot", Between::garbageRestore, false, 640.0f },
                       StartupCase { "SecondPrepareKeepsTheCount", Between::secondPrepare, false, 640.0f },
                       StartupCase { "RestoreBeforeTheMessageThreadWins", Between::nothing, true, 300.0f }),
    [] (const auto& testParam) { return std::string (testParam.param.what); });
} // namespace ombrel
