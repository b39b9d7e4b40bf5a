#include "presets/PresetManager.h"

#include "base/ParameterIds.h"
#include "base/StateKeys.h"
#include "presets/StoredValues.h"
#include "processor/ChannelMappingState.h"
#include "processor/PluginProcessor.h"
#include "processor/StateApplication.h"

namespace ombrel
{
namespace
{
    namespace keys = ombrel::statekeys;

    void removeAbSlotsChildren (juce::ValueTree& tree)
    {
        for (auto child = tree.getChildWithName (keys::abSlots); child.isValid(); child = tree.getChildWithName (keys::abSlots))
            tree.removeChild (child, nullptr);
    }

    /** The first state below a "slotA" or "slotB" holder, copied, without nested slots. */
    juce::ValueTree readSlot (const juce::ValueTree& abSlots, const juce::Identifier& holderName)
    {
        const auto holder = abSlots.getChildWithName (holderName);
        if (holder.getNumChildren() == 0)
            return {};

        auto slot = holder.getChild (0).createCopy();
        removeAbSlotsChildren (slot);
        return slot;
    }

    void writeSlot (juce::ValueTree& abSlots, const juce::Identifier& holderName, const juce::ValueTree& slot)
    {
        if (! slot.isValid())
            return;

        juce::ValueTree holder (holderName);
        holder.appendChild (slot.createCopy(), nullptr);
        abSlots.appendChild (holder, nullptr);
    }

    /** What a recall takes from the live state rather than the slot: the tempo, which belongs to
        the session, the locked groups' parameters and, with the matrix locked, the matrix's gains
        and pitches, which its lists carry as well. */
    bool keptByRecall (const juce::String& parameterId, const ombrel::LockState& locks)
    {
        if (parameterId == ids::BPM_MANUAL || parameterId == ids::SYNC_TO_HOST
            || ombrel::isLockedParameter (locks, parameterId))
            return true;

        if (locks.matrix)
            for (auto* prefix : { ids::CH_GAIN_DB_prefix, ids::TAP_GAIN_DB_prefix, ids::CH_PITCH_SEMI_prefix,
                                  ids::TAP_PITCH_SEMI_prefix })
                if (parameterId.startsWith (prefix))
                    return true;

        return false;
    }

    void takeProperty (juce::ValueTree& target, const juce::ValueTree& source, const juce::Identifier& key)
    {
        if (const auto* value = source.getPropertyPointer (key))
            target.setProperty (key, *value, nullptr);
        else
            target.removeProperty (key, nullptr);
    }

    /** The slot with what a recall keeps taken from the live state: the kept parameters' entries,
        the channel mapping, which a slot never changes, and a locked matrix's cells, pad offsets,
        gains and pitches. */
    juce::ValueTree slotWithKeptValues (const juce::ValueTree& slot, const juce::ValueTree& live,
                                        const ombrel::LockState& locks)
    {
        auto merged = slot.createCopy();
        const auto liveEntries = ombrel::storedvalues::parameterEntriesOf (live);

        for (int i = merged.getNumChildren(); --i >= 0;)
        {
            auto entry = merged.getChild (i);
            const auto id = entry["id"].toString();
            if (! keptByRecall (id, locks))
                continue;

            // With no live entry to take, the slot's goes too: a parameter without one keeps its
            // value through the restore.
            if (const auto found = liveEntries.find (id); found != liveEntries.end())
                entry.copyPropertiesFrom (found->second, nullptr);
            else
                merged.removeChild (i, nullptr);
        }

        takeProperty (merged, live, ombrel::channelMappingStandardProperty);
        takeProperty (merged, live, ombrel::channelLayoutOverrideProperty);

        if (locks.matrix)
            for (const auto* key : { &keys::matrixRows, &keys::matrixCols, &keys::matrixData, &keys::channelGainDb,
                                     &keys::tapGainDb, &keys::channelPitchSemis, &keys::tapPitchSemis,
                                     &keys::padOffsetsMs, &keys::padOffsetModes, &keys::padOffsetMusicalSteps })
                takeProperty (merged, live, *key);

        return merged;
    }
}

juce::ValueTree PresetManager::captureSlotState()
{
    // A slot that carried the slots would double the state at every store.
    auto tree = captureStateTree();
    removeAbSlotsChildren (tree);
    return tree;
}

void PresetManager::storeCurrentInAbSlot()
{
    if (auto live = captureSlotState(); live.isValid())
        (abIsA ? slotA : slotB) = live;

    abIsA = ! abIsA;

    if (const auto next = abIsA ? slotA : slotB; next.isValid())
        recallAbSlot (next);
}

void PresetManager::recallAbSlot (const juce::ValueTree& slotState)
{
    if (! slotState.isValid())
        return;

    // Without the live state nothing could be kept: the recall would lose the locked values.
    const auto live = captureStateTree();
    if (! live.isValid())
        return;

    // Stored values arriving: the analog values the slot brings must not be overwritten by the
    // profile that arrives with them.
    processor.storedValuesArriving();
    const ombrel::ScopedStateApplication applying (&processor);

    // One swap with the kept values already in place. Put back one by one after the slot's, they
    // would let the blocks in between play the slot's values, and show the host gestures that end
    // where they began.
    const auto merged = slotWithKeptValues (slotState, live, locks);
    const bool skipNextPadFlip = processor.skipNextAutoFlip;

    juce::MemoryOutputStream bytes (256);
    merged.writeToStream (bytes);
    processor.setStateInformation (bytes.getData(), (int) bytes.getDataSize());

    // A locked matrix keeps the reverse-slice mode as it is, so the engine sees no switch-on that
    // the restore's "leave the pads" could be meant for; left set, it would eat the user's next one.
    if (locks.matrix)
        processor.skipNextAutoFlip = skipNextPadFlip;

    if (onMatrixDataApplied != nullptr)
        onMatrixDataApplied();

    // The slot's state brought its own "locks" child; the locks in force are the ones the user
    // sees, so they are what the state keeps.
    saveLocks();
}

void PresetManager::loadAbSlots()
{
    const auto child = stateTree().getChildWithName (keys::abSlots);
    if (! child.isValid())
        return;

    abIsA = (bool) child.getProperty (keys::abIsA, true);

    if (auto slot = readSlot (child, keys::slotA); slot.isValid())
        slotA = slot;
    if (auto slot = readSlot (child, keys::slotB); slot.isValid())
        slotB = slot;
}

void PresetManager::saveAbSlots()
{
    processor.editStateTree ([this] (juce::ValueTree& state)
    {
        auto child = state.getOrCreateChildWithName (keys::abSlots, nullptr);
        child.removeAllChildren (nullptr);

        writeSlot (child, keys::slotA, slotA);
        writeSlot (child, keys::slotB, slotB);
        child.setProperty (keys::abIsA, abIsA, nullptr);
    });
}
} // namespace ombrel
