/*
 * Keeps the lock flags in step with the "locks" child of the processor's state tree. Each group
 * from getLockGroups pairs a property key with a member pointer into LockState, so saving and
 * loading loop over the groups instead of naming every flag. loadLocks reads either today's keys
 * or the keys of earlier versions; it maps the latter onto today's groups and writes them straight
 * back. Every setter and toggle changes the locks member first and then calls saveLocks, so the
 * tree stays in step.
 */
#include "presets/PresetManager.h"

#include "base/StateKeys.h"
#include "processor/PluginProcessor.h"

#include <algorithm>
#include <cstring>

namespace ombrel
{
namespace
{
    // The keys earlier versions wrote; any stored key of today's that is not in this list marks a
    // tree in today's layout.
    constexpr const char* legacyKeys[] = { "wetDry", "crossfeed", "delayInterval", "feedback", "ioGain",
                                           "hpfLpf", "fx", "matrix", "analogProfiles", "delayOnOff" };

    bool isLegacyKey (const char* key)
    {
        return std::any_of (std::begin (legacyKeys), std::end (legacyKeys),
                            [key] (const char* legacy) { return std::strcmp (legacy, key) == 0; });
    }

    // A missing key reads as the fallback.
    bool readFlag (const juce::ValueTree& locksChild, const char* key, bool fallback)
    {
        return (bool) locksChild.getProperty (key, fallback);
    }
}

void PresetManager::saveLocks()
{
    processor.editStateTree ([this] (juce::ValueTree& state)
    {
        // The child is created on the first save, and every group is written, locked or not.
        auto child = state.getOrCreateChildWithName (ombrel::statekeys::locks, nullptr);

        for (const auto& group : ombrel::getLockGroups())
            child.setProperty (group.key, locks.*group.flag, nullptr);
    });
}

void PresetManager::loadLocks()
{
    const auto child = stateTree().getChildWithName (ombrel::statekeys::locks);
    const auto& groups = ombrel::getLockGroups();

    // "ioGain", "hpfLpf", "fx" and "matrix" were keys before as well, and earlier versions wrote
    // every key they had: only a key of today's that they lacked tells the two apart.
    const bool hasCurrentKeys = std::any_of (groups.begin(), groups.end(), [&] (const auto& group)
    {
        // A tree holding only keys from legacyKeys takes the legacy path, even when some of those
        // keys are also today's. A missing child holds no keys, so it takes the legacy path too,
        // and everything reads as unlocked.
        return child.hasProperty (group.key) && ! isLegacyKey (group.key);
    });

    if (hasCurrentKeys)
    {
        for (const auto& group : groups)
            locks.*group.flag = readFlag (child, group.key, false);

        // The Orbelle group split off the fade group; a tree from before the split locks both.
        locks.orbelle = readFlag (child, "orbelle", locks.fadeSwell);
        return;
    }

    // Keys of earlier versions, mapped onto today's groups once and then written back.
    const auto legacy = [&child] (const char* key) { return readFlag (child, key, false); };

    // Groups with no earlier key, such as dynamics and channelStrip, go back to LockState's
    // default values.
    locks = {};
    locks.ioGain = legacy ("ioGain");
    // Either of the two earlier locks locks the merged group.
    locks.mixCrossfeed = legacy ("wetDry") || legacy ("crossfeed");
    locks.time = legacy ("delayInterval");
    // The single earlier feedback lock maps onto both fadeSwell and orbelle.
    locks.fadeSwell = legacy ("feedback");
    locks.orbelle = legacy ("feedback");
    locks.matrix = legacy ("matrix");
    locks.hpfLpf = legacy ("hpfLpf");
    locks.fx = legacy ("fx");
    locks.analog = legacy ("analogProfiles");
    locks.bypasses = legacy ("delayOnOff");
    // Writing back in today's layout means the next load takes the current path; it also creates
    // the child when the tree had none.
    saveLocks();
}

void PresetManager::setAllLocks (bool locked)
{
    for (const auto& group : ombrel::getLockGroups())
        locks.*group.flag = locked;

    saveLocks();
}

void PresetManager::setLocks (const ombrel::LockState& newLocks)
{
    locks = newLocks;
    saveLocks();
}

void PresetManager::toggleAllLocks()
{
    const auto& groups = ombrel::getLockGroups();
    // If every group is locked, all are unlocked; if even one is unlocked, all are locked.
    const bool allLocked = std::all_of (groups.begin(), groups.end(), [this] (const auto& group) { return locks.*group.flag; });
    setAllLocks (! allLocked);
}

// The member pointer picks the flag, so each toggleLock_ wrapper differs only in the member it
// passes.
void PresetManager::toggleLock (bool ombrel::LockState::* flag)
{
    locks.*flag = ! (locks.*flag);
    saveLocks();
}

void PresetManager::toggleLock_ioGain()        { toggleLock (&ombrel::LockState::ioGain); }
void PresetManager::toggleLock_mixCrossfeed()  { toggleLock (&ombrel::LockState::mixCrossfeed); }
void PresetManager::toggleLock_time()          { toggleLock (&ombrel::LockState::time); }
void PresetManager::toggleLock_fadeSwell()     { toggleLock (&ombrel::LockState::fadeSwell); }
void PresetManager::toggleLock_orbelle()       { toggleLock (&ombrel::LockState::orbelle); }
void PresetManager::toggleLock_matrix()        { toggleLock (&ombrel::LockState::matrix); }
void PresetManager::toggleLock_dynamics()      { toggleLock (&ombrel::LockState::dynamics); }
void PresetManager::toggleLock_channelStrip()  { toggleLock (&ombrel::LockState::channelStrip); }
void PresetManager::toggleLock_hpfLpf()        { toggleLock (&ombrel::LockState::hpfLpf); }
void PresetManager::toggleLock_fx()            { toggleLock (&ombrel::LockState::fx); }
void PresetManager::toggleLock_analog()        { toggleLock (&ombrel::LockState::analog); }
void PresetManager::toggleLock_bypasses()      { toggleLock (&ombrel::LockState::bypasses); }
} // namespace ombrel
