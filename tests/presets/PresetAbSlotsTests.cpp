/*
 * Tests of the preset manager's A/B compare slots and its copy and paste. Each
 * storeCurrentInAbSlot call stores the current state into the side being left, flips getAbIsA, and
 * applies the other side's slot only when that slot holds a state. A switch or a paste brings back
 * the stored parameters but leaves the tempo, the channel mapping, the lock flags and any locked
 * group as they are. The slots live in the processor's state, so they outlive the manager, and no
 * stored slot or copy holds the slots themselves.
 */
#include "tests/presets/PresetTestSupport.h"

namespace ombrel
{
using namespace presettest;

TEST_F (PresetFixture, FirstSwitchStoresASecondBringsItBack)
{
    auto& manager = openManager();
    setParameter (processor, ids::DELAY_MS, 500.0f);

    // The first switch stores 500 ms in A and moves to B; B is still empty, so nothing is applied.
    manager.storeCurrentInAbSlot();
    EXPECT_FALSE (manager.getAbIsA());
    EXPECT_TRUE (manager.getSlotA().isValid());
    EXPECT_FALSE (manager.getSlotB().isValid());
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 500.0f) << "switching to an empty slot changes nothing";

    setParameter (processor, ids::DELAY_MS, 900.0f);
    // Now B takes the 900 ms state and A's 500 ms comes back, with the side on A again.
    manager.storeCurrentInAbSlot();
    EXPECT_TRUE (manager.getAbIsA());
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 500.0f);

    // A is stored again with 500 ms, and B's 900 ms returns.
    manager.storeCurrentInAbSlot();
    EXPECT_FALSE (manager.getAbIsA());
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 900.0f);
}

TEST_F (PresetFixture, SwitchKeepsTempoChannelMappingAndLockedGroups)
{
    auto& manager = openManager();
    processor.parameterTree.state.setProperty ("currentPresetName", "In A", nullptr);
    setParameter (processor, ids::BPM_MANUAL, 90.0f);
    setParameter (processor, ids::SYNC_TO_HOST, 1.0f);
    setParameter (processor, ids::IN_GAIN_DB, 0.0f);
    setParameter (processor, ids::DELAY_MS, 500.0f);
    processor.setChannelOrderStandard (5);
    // Slot A holds tempo 90, host sync on, 0 dB input, 500 ms, mapping 5 and the name "In A".
    manager.storeCurrentInAbSlot();

    setParameter (processor, ids::BPM_MANUAL, 120.0f);
    setParameter (processor, ids::SYNC_TO_HOST, 0.0f);
    setParameter (processor, ids::IN_GAIN_DB, -6.0f);
    setParameter (processor, ids::DELAY_MS, 900.0f);
    processor.setChannelOrderStandard (3);
    processor.setChannelLayoutOverride (1);
    ASSERT_EQ (processor.getChannelLayoutOverride(), 1);
    processor.parameterTree.state.setProperty ("currentPresetName", "In B", nullptr);
    // The locks are set after A was stored, so only the locks in force at switch time can explain
    // the kept input gain.
    manager.toggleLock_ioGain();
    manager.toggleLock_fx();

    manager.storeCurrentInAbSlot();

    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 500.0f) << "slot A is back";
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::BPM_MANUAL), 120.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::SYNC_TO_HOST), 0.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::IN_GAIN_DB), -6.0f) << "locked";
    EXPECT_EQ (processor.getChannelOrderStandard(), 3);
    EXPECT_EQ (processor.getChannelLayoutOverride(), 1);
    // The mapping is also checked in the saved state, so it is not only the getter that kept 3.
    EXPECT_EQ ((int) treeOf (saveState (processor))["channel_mapping_standard"], 3);
    EXPECT_EQ (manager.getCurrentPresetName(), "In A") << "the name comes with the slot";

    // The locks in force are the ones the state keeps, not the ones slot A was stored with.
    const auto locksChild = processor.parameterTree.state.getChildWithName ("locks");
    EXPECT_TRUE ((bool) locksChild["ioGain"]);
    EXPECT_TRUE ((bool) locksChild["fx"]);
}

TEST_F (PresetFixture, LockedMatrixStaysWhole)
{
    auto& manager = openManager();
    processor.setMatrixCell (3, 1, true, 0.2f);
    manager.storeCurrentInAbSlot();

    // Everything below differs from what slot A holds; then the matrix group is locked.
    setParameter (processor, ids::pad (3, 1), (float) ombrel::padNormal);
    processor.setMatrixCell (3, 1, true, 0.8f);
    processor.setMatrixCell (23, 0, true, 0.6f);
    processor.setPadOffsetMs (3, 1, 25.0f);
    setParameter (processor, ids::channelGain (1), -9.0f);
    setParameter (processor, ids::tapPitch (3), 4.0f);
    setParameter (processor, ids::NUM_TAPS, 2.0f);
    setParameter (processor, ids::DELAY_MS, 900.0f);
    manager.toggleLock_matrix();

    int applied = 0;
    manager.onMatrixDataApplied = [&applied] { ++applied; };
    manager.storeCurrentInAbSlot();

    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 500.0f) << "slot A is back";
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::pad (3, 1)), (float) ombrel::padNormal);
    // setMatrixCell takes the tap before the channel and matrixCell takes the channel before the
    // tap, so both name tap 3 of channel 1.
    EXPECT_FLOAT_EQ (matrixCell (processor, 1, 3), 0.8f) << "its level, not the full level the pad switch sets";
    EXPECT_FLOAT_EQ (matrixCell (processor, 0, 23), 0.6f) << "cells beyond the tap count stay too";
    EXPECT_FLOAT_EQ (processor.getPadOffsetMs (3, 1), 25.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::channelGain (1)), -9.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::tapPitch (3)), 4.0f);
    // The switch reports matrix data once even with the matrix locked.
    EXPECT_EQ (applied, 1);
}

TEST_F (PresetFixture, SlotsSurviveTheEditorClosing)
{
    auto& manager = openManager();
    setParameter (processor, ids::DELAY_MS, 500.0f);
    manager.storeCurrentInAbSlot();
    setParameter (processor, ids::DELAY_MS, 900.0f);
    manager.storeCurrentInAbSlot();
    manager.storeCurrentInAbSlot();
    ASSERT_FALSE (manager.getAbIsA());

    // Through the host: the slots travel inside the saved state.
    closeManager();
    const auto saved = saveState (processor);
    KestrovaDelayAudioProcessor reopened;
    reopened.setPluginFolders (processor.getPluginFolders());
    restoreState (reopened, saved);
    // A new manager on the restored processor must find both slots and the B side without any
    // switch of its own.
    PresetManager second (reopened, { messageBoxes, choosers, launcher, {} });

    EXPECT_FALSE (second.getAbIsA());
    EXPECT_TRUE (second.getSlotA().isValid());
    EXPECT_TRUE (second.getSlotB().isValid());

    second.storeCurrentInAbSlot();
    EXPECT_FLOAT_EQ (parameterValue (reopened, ids::DELAY_MS), 500.0f);
}

TEST_F (PresetFixture, SlotsNeverCarryTheSlotsSoTheStateDoesNotGrow)
{
    std::vector<size_t> sizes;

    // Each cycle opens a fresh manager, stores a slot, copies to the clipboard and closes again,
    // recording the saved state's size.
    for (int cycle = 0; cycle < 6; ++cycle)
    {
        auto& manager = openManager();
        setParameter (processor, ids::DELAY_MS, 100.0f + (float) cycle);
        manager.storeCurrentInAbSlot();
        manager.copyToClipboard();

        for (const auto* slot : { &manager.getSlotA(), &manager.getSlotB() })
        {
            EXPECT_FALSE (slot->getChildWithName ("abSlots").isValid()) << cycle;
        }
        EXPECT_FALSE (manager.readCopySlot().getChildWithName ("abSlots").isValid());

        closeManager();
        sizes.push_back (saveState (processor).getSize());
    }

    // Cycle 1 is the reference and the last cycle may exceed it by under a tenth; slots that
    // carried earlier slots would grow with every cycle.
    EXPECT_LT (sizes.back(), sizes[1] + sizes[1] / 10) << "one state per slot, however often the editor closes";
}

TEST_F (PresetFixture, PasteAppliesTheCopyLikeAPresetButIsNoPresetLoad)
{
    auto& manager = openManager();
    juce::StringArray loaded;
    manager.onPresetLoaded = [&loaded] (const juce::String& name) { loaded.add (name); };

    setParameter (processor, ids::DELAY_MS, 640.0f);
    setParameter (processor, ids::DECAY_END_DB, -12.0f);
    setParameter (processor, ids::BPM_MANUAL, 100.0f);
    processor.parameterTree.state.setProperty ("currentPresetName", "Copied", nullptr);
    manager.copyToClipboard();

    setParameter (processor, ids::DELAY_MS, 900.0f);
    setParameter (processor, ids::DECAY_END_DB, -40.0f);
    setParameter (processor, ids::BPM_MANUAL, 140.0f);
    processor.parameterTree.state.setProperty ("currentPresetName", "Now", nullptr);
    // Locking fadeSwell is what keeps the decay end at -40 dB in the paste below.
    manager.toggleLock_fadeSwell();
    manager.pasteClipboard();

    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 640.0f);
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DECAY_END_DB), -40.0f) << "locked";
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::BPM_MANUAL), 140.0f) << "never taken";
    // The copy's name "Copied" is not taken, and unlike a preset load no onPresetLoaded callback
    // fires.
    EXPECT_EQ (manager.getCurrentPresetName(), "Now");
    EXPECT_TRUE (loaded.isEmpty());
}
} // namespace ombrel
