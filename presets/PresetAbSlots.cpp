#include "presets/PresetManager.h"

#include "base/StateKeys.h"
#include "presets/StoredValues.h"
#include "processor/ChannelMapping.h"
#include "processor/PluginProcessor.h"
#include "processor/StateApplication.h"

#include <cmath>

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

    // Stored values arriving: the analog values put back below must not be overwritten by the
    // profile that arrives with them.
    processor.storedValuesArriving();
    const ombrel::ScopedStateApplication applying (&processor);

    const auto before = captureStateTree();
    const ombrel::StoredChannelMapping mapping { juce::jlimit (0, ombrel::numChannelOrderStandards - 1, processor.getChannelOrderStandard()),
                                                 processor.getChannelLayoutOverride() };

    juce::MemoryOutputStream bytes (256);
    slotState.writeToStream (bytes);
    processor.setStateInformation (bytes.getData(), (int) bytes.getDataSize());

    processor.applyStoredChannelMapping (mapping);

    restoreParameterFromTree (before, ids::BPM_MANUAL);
    restoreParameterFromTree (before, ids::SYNC_TO_HOST);

    for (const auto& group : ombrel::getLockGroups())
    {
        if (! (locks.*group.flag))
            continue;

        for (auto* id : group.parameterIds)
            restoreParameterFromTree (before, id);

        if (group.familyPrefix != nullptr)
            for (const auto& entry : before)
                if (const auto id = entry["id"].toString(); id.startsWith (group.familyPrefix))
                    restoreParameterFromTree (before, id);

        // After the pads, whose switching sets their cells to full level, and over every tap:
        // a locked matrix stays as it was, cells beyond the tap count included.
        if (group.flag == &ombrel::LockState::matrix)
            applyMatrixDataUpToTap (before, ombrel::numTaps);
    }

    // The slot's state brought its own "locks" child; the locks in force are the ones the user
    // sees, so they are what the state keeps.
    saveLocks();
}

void PresetManager::restoreParameterFromTree (const juce::ValueTree& tree, const juce::String& parameterId)
{
    auto* parameter = parameters.getParameter (parameterId);
    if (parameter == nullptr)
        return;

    const auto entry = tree.getChildWithProperty ("id", parameterId);
    const auto* value = entry.isValid() ? entry.getPropertyPointer ("value") : nullptr;
    if (value == nullptr)
        return;

    const auto plain = ombrel::storedvalues::numberOf (*value);
    if (! std::isfinite (plain))
        return;

    ombrel::storedvalues::setWithGesture (*parameter, ombrel::storedvalues::normalisedFromPlain (*parameter, plain));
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
