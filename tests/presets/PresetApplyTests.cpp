/*
 * Tests of how the preset manager applies a stored state tree through applyPresetTree and how it
 * keeps its lock flags. Apply is checked against each lock group, the reading of each stored value
 * as plain or normalised, the defaults older presets get for missing channel-strip sections, the
 * matrix lists, the analog profile and the reverse-slice flag. Lock flags are read from the
 * "locks" child of the processor state when a manager opens, with legacy keys mapped onto today's
 * groups, and written back under every current key.
 */
#include "tests/presets/PresetTestSupport.h"

#include "processor/StateApplication.h"

#include <limits>
#include <map>
#include <ostream>

namespace ombrel
{
using namespace presettest;

namespace
{
    // Parameter -1 means no group is locked; 0 and up index getLockGroups().
    class LockGroupApply : public PresetFixture, public ::testing::WithParamInterface<int> {};
}

// Lock one group (or none, -1), apply a state where everything differs: exactly that group and
// the tempo keep their values.
TEST_P (LockGroupApply, ExactlyTheLockedGroupAndTheTempoStay)
{
    const auto groupIndex = GetParam();
    auto& manager = openManager();

    ombrel::LockState locks;
    const ombrel::LockGroup* locked = nullptr;
    if (groupIndex >= 0)
    {
        locked = &ombrel::getLockGroups()[(size_t) groupIndex];
        // flag is a pointer to a bool member of LockState, so this sets just that group's flag.
        locks.*locked->flag = true;
    }
    manager.setLocks (locks);

    // stored holds both the tree and the plain value it carries for each id, every one unlike the
    // processor's current value.
    const auto stored = everythingDifferentFrom (processor);
    const auto before = parameterValuesById (processor);
    manager.applyPresetTree (stored.tree);
    const auto after = parameterValuesById (processor);

    for (const auto& [id, value] : after)
    {
        // The tempo pair is kept in every run, locked or not; a locked group keeps exactly the ids
        // its table entry contains.
        const bool keeps = id == ids::BPM_MANUAL || id == ids::SYNC_TO_HOST || (locked != nullptr && locked->contains (id));

        if (keeps)
            EXPECT_FLOAT_EQ (value, before.at (id)) << id << " should keep its value";
        else if (id == ids::FEEDBACK)   // the revisions read a stored FEEDBACK differently; both take it
            EXPECT_FALSE (juce::exactlyEqual (value, before.at (id))) << id << " should follow the preset";
        else
            EXPECT_NEAR (value, stored.values.at (id), 1.0e-4f) << id << " should follow the preset";
    }
}

// Range is half open, so the runs cover -1 and each group index up to numLockGroups - 1, each
// named after its group key or "None".
INSTANTIATE_TEST_SUITE_P (Locks, LockGroupApply, ::testing::Range (-1, ombrel::numLockGroups),
                          [] (const auto& param) -> std::string
                          {
                              return param.param < 0 ? "None" : ombrel::getLockGroups()[(size_t) param.param].key;
                          });

TEST (LockGroups, TableMatchesTheLayout)
{
    KestrovaDelayAudioProcessor p;
    int channelStripCount = 0;

    // Each id in the lock group table must name a real parameter of the processor.
    for (const auto& group : ombrel::getLockGroups())
        for (auto* id : group.parameterIds)
            EXPECT_NE (p.parameterTree.getParameter (id), nullptr) << group.key << ": " << id;

    for (auto* parameter : rangedParameters (p))
        channelStripCount += PresetManager::isChannelStripParameter (parameter->getParameterID()) ? 1 : 0;

    // 27 is the channel-strip count among the ranged parameters; HPF_HZ must not be one of them.
    EXPECT_EQ (channelStripCount, 27);
    EXPECT_FALSE (PresetManager::isChannelStripParameter (ids::HPF_HZ));
}

//==================================================================================================
// How stored values are read.

namespace
{
    // One stored entry: the id, the raw var put in the tree, and the plain value the parameter
    // should end on.
    struct ValueCase
    {
        const char* name;
        const char* id;
        juce::var stored;
        float expectedPlain;
    };

    // Prints the case name, so failures show the name instead of a byte dump of the struct.
    void PrintTo (const ValueCase& c, std::ostream* os) { *os << c.name; }

    class StoredValueReading : public PresetFixture, public ::testing::WithParamInterface<ValueCase> {};
}

TEST_P (StoredValueReading, IsReadAsPlainOrNormalised)
{
    const auto& c = GetParam();
    auto& manager = openManager();

    // The tree holds only this one entry, so nothing else in it can move the parameter.
    manager.applyPresetTree (stateWith ({ { c.id, c.stored } }));
    EXPECT_NEAR (parameterValue (processor, c.id), c.expectedPlain, 1.0e-3f);
}

// From the cases: numbers above 1 are plain and clamped into range, so 1e9 ms gives 4000; within
// 0..1 a bool and the bias read as normalised (bias 0.5 lands on plain 0), while MIX and a choice
// index read as plain; text is parsed as a number; infinity, and "1e999", which overflows to
// infinity, fall back to the 500 ms default. FEEDBACK ends within 0..0.98.
INSTANTIATE_TEST_SUITE_P (Apply, StoredValueReading, ::testing::Values (
    ValueCase { "FeedbackAboveTheLimit", ids::FEEDBACK, 1.5, 0.98f },
    ValueCase { "FeedbackBelowZero", ids::FEEDBACK, -2.0, 0.0f },
    ValueCase { "MixHalfPercentIsPlain", ids::MIX, 0.5, 0.5f },
    ValueCase { "BoolOneIsNormalisedOne", ids::DELAY_BP, 1, 1.0f },
    ValueCase { "BiasExactlyHalfAwayIsNormalised", ids::ANA_BIAS, 0.5, 0.0f },
    ValueCase { "AboveOneIsPlain", ids::DELAY_MS, 640.0, 640.0f },
    ValueCase { "PlainOutsideTheRangeIsClamped", ids::DELAY_MS, 1.0e9, 4000.0f },
    ValueCase { "TextIsReadAsANumber", ids::DELAY_MS, "640", 640.0f },
    ValueCase { "ChoiceIndexOneIsPlain", ids::NOTE_DIVISION, 1, 1.0f },
    ValueCase { "NotFiniteIsTheDefault", ids::DELAY_MS, std::numeric_limits<double>::infinity(), 500.0f },
    ValueCase { "HugeNumberTextIsTheDefault", ids::DELAY_MS, "1e999", 500.0f }));

TEST_F (PresetFixture, EntriesWithoutAValueAndMissingEntriesKeepTheCurrentValue)
{
    setParameter (processor, ids::DELAY_MS, 1234.0f);
    setParameter (processor, ids::MIX, 33.0f);
    auto& manager = openManager();

    // An entry with a void value counts as absent, and MIX has no entry at all; both stay at what
    // was set before.
    manager.applyPresetTree (stateWith ({ { ids::DELAY_MS, juce::var() } }));

    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 1234.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::MIX), 33.0f);
}

TEST_F (PresetFixture, TheAnalogProfileArrivesAsAStoredValueNotAnEdit)
{
    // Records, for each profile change, whether the processor was inside a state application at
    // that moment.
    struct ProfileWatcher : juce::AudioProcessorValueTreeState::Listener
    {
        const void* owner = nullptr;
        std::vector<bool> asStored;
        void parameterChanged (const juce::String&, float) override { asStored.push_back (ombrel::ScopedStateApplication::isActiveFor (owner)); }
    } watcher;

    watcher.owner = &processor;
    processor.parameterTree.addParameterListener (ids::ANA_PROFILE, &watcher);
    auto& manager = openManager();

    // The preset sets profile 3 and its own drive of 5 dB together; the drive must not be replaced
    // by the profile's.
    manager.applyPresetTree (stateWith ({ { ids::ANA_PROFILE, 3 }, { ids::ANA_DRIVE_DB, 5.0 } }));
    // Runs the message loop for 50 ms so any change posted asynchronously has landed before the
    // check.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::ANA_DRIVE_DB), 5.0f) << "the preset's own value, not the profile's";

    // A user choice of profile rather than a stored one, so the profile's own values may move the
    // drive.
    manager.setAnalogProfile (1);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::ANA_PROFILE), 1.0f);
    EXPECT_NE (parameterValue (processor, ids::ANA_DRIVE_DB), 5.0f) << "a chosen profile brings its values";

    processor.parameterTree.removeParameterListener (ids::ANA_PROFILE, &watcher);
    // One change arrived during the apply and one from setAnalogProfile, in that order.
    EXPECT_EQ (watcher.asStored, std::vector<bool> ({ true, false }));
}

TEST_F (PresetFixture, PresetSwitchingTheReverseSliceModeOnKeepsItsPads)
{
    auto& manager = openManager();
    ASSERT_FALSE ((bool) processor.skipNextAutoFlip);

    // PITCH_CONST_TIME 0 switches the reverse slice mode on; the flag marks that the engine's
    // coming flip must be skipped.
    manager.applyPresetTree (stateWith ({ { ids::PITCH_CONST_TIME, 0 } }));
    EXPECT_TRUE ((bool) processor.skipNextAutoFlip) << "the engine's flip must not change the preset's pads";

    // Already on: the engine sees no switch, so a flag left set would eat the user's next one.
    processor.skipNextAutoFlip = false;
    manager.applyPresetTree (stateWith ({ { ids::PITCH_CONST_TIME, 0 } }));
    EXPECT_FALSE ((bool) processor.skipNextAutoFlip);
}

//==================================================================================================
// Channel-strip sections of older presets.

TEST_F (PresetFixture, OlderPresetsWithoutChannelStripSectionsGetTheOldPresetValues)
{
    setParameter (processor, ids::CHSTRIP_BYPASS, 0.0f);
    setParameter (processor, ids::GATE_BYPASS, 0.0f);
    setParameter (processor, ids::GATE_THRESHOLD, 10.0f);
    setParameter (processor, ids::EQ_B2_Q, 5.0f);
    setParameter (processor, ids::DEESS_SHELF, 1.0f);
    auto& manager = openManager();

    // The tree has only a delay entry, so every channel-strip section is missing and takes the
    // values below: strip and gate bypassed, gate threshold -50 dB, fast attack off, band 2 Q 0.7,
    // band 4 at 8000 Hz, de-esser shelf off at -20.
    manager.applyPresetTree (stateWith ({ { ids::DELAY_MS, 800.0 } }));

    EXPECT_FLOAT_EQ (parameterValue (processor, ids::CHSTRIP_BYPASS), 1.0f) << "no section: the strip is bypassed";
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::GATE_BYPASS), 1.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::GATE_THRESHOLD), -50.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::GATE_FASTATTK), 0.0f);
    EXPECT_NEAR (parameterValue (processor, ids::EQ_B2_Q), 0.7f, 1.0e-4f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::EQ_B4_FREQ), 8000.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DEESS_SHELF), 0.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DEESS_AMOUNT), -20.0f);

    // A tree with a gate but no strip entry keeps the strip playing and takes its gate values.
    manager.applyPresetTree (stateWith ({ { ids::GATE_BYPASS, 0 }, { ids::GATE_THRESHOLD, 12.0 } }));
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::CHSTRIP_BYPASS), 0.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::GATE_BYPASS), 0.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::GATE_THRESHOLD), 12.0f);
    // The EQ has no entry in this tree, so it is bypassed while the gate plays.
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::EQ_BYPASS), 1.0f);
}

TEST_F (PresetFixture, LockedChannelStripIgnoresMissingSections)
{
    setParameter (processor, ids::CHSTRIP_BYPASS, 0.0f);
    setParameter (processor, ids::GATE_THRESHOLD, 10.0f);
    auto& manager = openManager();
    // With the channel strip locked, missing sections must not bring the old defaults; the delay
    // still follows the preset.
    manager.toggleLock_channelStrip();

    manager.applyPresetTree (stateWith ({ { ids::DELAY_MS, 800.0 } }));

    EXPECT_FLOAT_EQ (parameterValue (processor, ids::CHSTRIP_BYPASS), 0.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::GATE_THRESHOLD), 10.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 800.0f);
}

//==================================================================================================
// Matrix data.

namespace
{
    // Joins count copies of value with commas, e.g. 3 and "7" give "7,7,7".
    juce::String repeatedList (int count, const juce::String& value)
    {
        juce::StringArray fields;
        for (int i = 0; i < count; ++i)
            fields.add (value);
        return fields.joinIntoString (",");
    }
}

TEST_F (PresetFixture, MatrixDataFillsRowsUpToTheTapCount)
{
    // Rows for all 16 channels exist, each with tap 20 at 0.3, beyond the 8 taps the tree asks
    // for.
    processor.ensureMatrixRows (16);
    for (int channel = 0; channel < 16; ++channel)
        processor.setMatrixCell (20, channel, true, 0.3f);

    auto& manager = openManager();
    int applied = 0;
    manager.onMatrixDataApplied = [&applied] { ++applied; };

    auto tree = stateWith ({ { ids::NUM_TAPS, 8 } });
    // mx_rows 0 still lets the 384 fields fill all 16 channels, as the checks below show.
    tree.setProperty ("mx_rows", 0, nullptr);
    tree.setProperty ("mx_data", repeatedList (384, "0.5"), nullptr);
    manager.applyPresetTree (tree);

    // The callback fires once for an apply that takes matrix data.
    EXPECT_EQ (applied, 1);
    for (int channel = 0; channel < 16; ++channel)
    {
        EXPECT_FLOAT_EQ (matrixCell (processor, channel, 0), 0.5f) << channel;
        EXPECT_FLOAT_EQ (matrixCell (processor, channel, 7), 0.5f) << channel;
        EXPECT_FLOAT_EQ (matrixCell (processor, channel, 8), 0.0f) << channel;
        EXPECT_FLOAT_EQ (matrixCell (processor, channel, 20), 0.3f) << "beyond NUM_TAPS the cell stays";
    }

    // A row count beyond the channels is held at 16; missing fields read as 0.
    tree.setProperty ("mx_rows", 1000000, nullptr);
    tree.setProperty ("mx_data", "1,,abc,0.25", nullptr);
    manager.applyPresetTree (tree);
    // Field i lands on channel 0, tap i: "1" gives 1, the empty and "abc" fields give 0, "0.25"
    // gives 0.25; channel 15 has no field and reads 0.
    EXPECT_FLOAT_EQ (matrixCell (processor, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ (matrixCell (processor, 0, 1), 0.0f);
    EXPECT_FLOAT_EQ (matrixCell (processor, 0, 2), 0.0f);
    EXPECT_FLOAT_EQ (matrixCell (processor, 0, 3), 0.25f);
    EXPECT_FLOAT_EQ (matrixCell (processor, 15, 0), 0.0f);
}

TEST_F (PresetFixture, MatrixListsSetOffsetsGainsAndPitches)
{
    auto& manager = openManager();

    auto tree = stateWith ({});
    // -99999 ms is out of range and is held at -30000.
    tree.setProperty ("mx_padOffsetsMs", "5,-99999,7", nullptr);   // channel 0, taps 0..2
    // "nan" reads as 0 dB and 40 dB is clamped to the 12 dB top.
    tree.setProperty ("mx_chGainDb", "-6,nan,40", nullptr);
    // 30 pitch fields are given; tap 23 still takes 7.
    tree.setProperty ("mx_tapPitchSemis", repeatedList (30, "7"), nullptr);
    manager.applyPresetTree (tree);

    EXPECT_FLOAT_EQ (processor.padOffsets[0][0].load().ms, 5.0f);
    EXPECT_FLOAT_EQ (processor.padOffsets[0][1].load().ms, -30000.0f) << "held within the longest delay";
    EXPECT_FLOAT_EQ (processor.padOffsets[0][2].load().ms, 7.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::channelGain (0)), -6.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::channelGain (1)), 0.0f) << "not a number reads as 0";
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::channelGain (2)), 12.0f) << "clamped to the range";
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::tapPitch (23)), 7.0f);
}

TEST_F (PresetFixture, LockedMatrixKeepsPadsAndMatrixDataButNotGains)
{
    setParameter (processor, ids::pad (3, 1), (float) ombrel::padNormal);
    processor.setMatrixCell (3, 1, true, 0.8f);
    processor.setPadOffsetMs (3, 1, 25.0f);
    const auto tapsBefore = parameterValue (processor, ids::NUM_TAPS);

    KestrovaDelayAudioProcessor source;
    // The source sets 12 taps, a gain, a pitch, an offset and a cell, all unlike the processor's.
    source.prepareToPlay (48000.0, 512);
    setParameter (source, ids::NUM_TAPS, 12.0f);
    setParameter (source, ids::channelGain (1), -9.0f);
    setParameter (source, ids::tapPitch (3), 4.0f);
    source.setPadOffsetMs (3, 1, 99.0f);
    source.setMatrixCell (3, 1, true, 0.1f);

    auto& manager = openManager();
    manager.toggleLock_matrix();
    int applied = 0;
    manager.onMatrixDataApplied = [&applied] { ++applied; };
    // The source's full saved state is applied with the matrix locked: pads, tap count, cells and
    // offsets stay and no matrix-data callback fires, while channel gain and tap pitch take the
    // source's -9 and 4.
    manager.applyPresetTree (treeOf (saveState (source)));

    EXPECT_EQ (applied, 0);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::pad (3, 1)), (float) ombrel::padNormal);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::NUM_TAPS), tapsBefore);
    EXPECT_FLOAT_EQ (matrixCell (processor, 1, 3), 0.8f);
    EXPECT_FLOAT_EQ (processor.getPadOffsetMs (3, 1), 25.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::channelGain (1)), -9.0f) << "gains belong to no group";
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::tapPitch (3)), 4.0f);
}

//==================================================================================================
// Lock flags in the state tree.

namespace
{
    struct LegacyCase
    {
        const char* name;
        std::vector<const char*> setKeys;
        ombrel::LockState expected;
    };

    void PrintTo (const LegacyCase& c, std::ostream* os) { *os << c.name; }

    // Builds a LockState with only the listed member flags set, e.g. { &LockState::fx } gives fx
    // locked and the rest false.
    ombrel::LockState lockedOnly (std::initializer_list<bool ombrel::LockState::*> flags)
    {
        ombrel::LockState locks;
        for (auto flag : flags)
            locks.*flag = true;
        return locks;
    }

    class StoredLocks : public PresetFixture, public ::testing::WithParamInterface<LegacyCase> {};
}

TEST_P (StoredLocks, AreReadAndRewrittenWithTheCurrentKeys)
{
    const auto& c = GetParam();
    // The keys go into the state before openManager, since the manager reads the locks child as it
    // opens.
    auto locksChild = processor.parameterTree.state.getOrCreateChildWithName ("locks", nullptr);
    for (auto* key : c.setKeys)
        locksChild.setProperty (key, true, nullptr);

    auto& manager = openManager();
    EXPECT_EQ (manager.getLocks(), c.expected);

    // After saving, every group key must be present with the flag as read, whatever keys the child
    // held before.
    manager.saveLocks();
    const auto child = processor.parameterTree.state.getChildWithName ("locks");
    for (const auto& group : ombrel::getLockGroups())
    {
        ASSERT_TRUE (child.hasProperty (group.key)) << group.key;
        EXPECT_EQ ((bool) child[group.key], c.expected.*group.flag) << group.key;
    }
}

// Cases: no child gives no locks; legacy "feedback" locks fadeSwell and orbelle; the four legacy
// keys together lock mixCrossfeed, time, analog and bypasses; "fadeSwell" without an "orbelle" key
// locks orbelle too; once a current key such as "dynamics" is present, a legacy "feedback" is
// ignored.
INSTANTIATE_TEST_SUITE_P (Locks, StoredLocks, ::testing::Values (
    LegacyCase { "NoChild", {}, {} },
    LegacyCase { "LegacyFeedbackLocksFadeAndOrbelle", { "feedback" }, lockedOnly ({ &ombrel::LockState::fadeSwell, &ombrel::LockState::orbelle }) },
    LegacyCase { "LegacyKeys", { "wetDry", "delayInterval", "analogProfiles", "delayOnOff" },
                 lockedOnly ({ &ombrel::LockState::mixCrossfeed, &ombrel::LockState::time, &ombrel::LockState::analog, &ombrel::LockState::bypasses }) },
    LegacyCase { "FadeWithoutOrbelleKeyLocksOrbelle", { "fadeSwell" }, lockedOnly ({ &ombrel::LockState::fadeSwell, &ombrel::LockState::orbelle }) },
    LegacyCase { "CurrentKeysIgnoreLegacyOnes", { "dynamics", "feedback" }, lockedOnly ({ &ombrel::LockState::dynamics }) }));

// Earlier versions wrote all of their keys, "ioGain", "hpfLpf", "fx" and "matrix" among them,
// which are keys of today's as well: such a child is still read as the old kind.
TEST_F (PresetFixture, LegacyChildWithEveryOldKeyIsReadTheOldWay)
{
    auto locksChild = processor.parameterTree.state.getOrCreateChildWithName ("locks", nullptr);
    // Every old key is written false first, so the child has the full legacy set, then three are
    // turned on.
    for (auto* key : { "wetDry", "crossfeed", "delayInterval", "feedback", "ioGain", "hpfLpf", "fx", "matrix", "analogProfiles", "delayOnOff" })
        locksChild.setProperty (key, false, nullptr);
    for (auto* key : { "feedback", "ioGain", "delayOnOff" })
        locksChild.setProperty (key, true, nullptr);

    auto& manager = openManager();
    // ioGain stays ioGain; "feedback" becomes fadeSwell plus orbelle and "delayOnOff" becomes
    // bypasses.
    EXPECT_EQ (manager.getLocks(), lockedOnly ({ &ombrel::LockState::ioGain, &ombrel::LockState::fadeSwell,
                                                 &ombrel::LockState::orbelle, &ombrel::LockState::bypasses }));
    EXPECT_TRUE ((bool) processor.parameterTree.state.getChildWithName ("locks")["orbelle"]) << "written back";
}

TEST_F (PresetFixture, LegacyLocksAreWrittenBackOnceRead)
{
    // Only the legacy "crossfeed" key is set; opening the manager alone must rewrite the child.
    processor.parameterTree.state.getOrCreateChildWithName ("locks", nullptr).setProperty ("crossfeed", true, nullptr);
    openManager();

    const auto child = processor.parameterTree.state.getChildWithName ("locks");
    EXPECT_TRUE ((bool) child["mixCrossfeed"]);
    // The rewrite adds every current key, bypasses among them, not only the ones that were set.
    EXPECT_TRUE (child.hasProperty ("bypasses"));
}

TEST_F (PresetFixture, ToggleAllSetsEveryFlagUnlessAllAreSet)
{
    auto& manager = openManager();
    manager.setAllLocks (true);
    // fx is cleared so that not all flags are set before toggling.
    manager.toggleLock_fx();
    ASSERT_FALSE (manager.getLocks().fx);

    // With one flag clear, toggling sets all twelve listed flags; with all set, the next toggle
    // clears them all.
    manager.toggleAllLocks();
    EXPECT_EQ (manager.getLocks(), lockedOnly ({ &ombrel::LockState::ioGain, &ombrel::LockState::mixCrossfeed, &ombrel::LockState::time,
                                                 &ombrel::LockState::fadeSwell, &ombrel::LockState::orbelle, &ombrel::LockState::matrix,
                                                 &ombrel::LockState::dynamics, &ombrel::LockState::channelStrip, &ombrel::LockState::hpfLpf,
                                                 &ombrel::LockState::fx, &ombrel::LockState::analog, &ombrel::LockState::bypasses }));

    manager.toggleAllLocks();
    EXPECT_EQ (manager.getLocks(), ombrel::LockState {});
    // The lock child is written at each change, so the cleared bypasses flag shows without a
    // saveLocks call.
    EXPECT_FALSE ((bool) processor.parameterTree.state.getChildWithName ("locks")["bypasses"]) << "written at every change";
}
} // namespace ombrel
