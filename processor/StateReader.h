#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>

namespace ombrel
{
/** Bounds for stored state coming from outside: host projects, preset files, snapshots. A real
    state is tens of kilobytes with a few thousand entries; the A/B slots nest a few whole states. */
struct StateReadLimits
{
    size_t maxBytes = 16 * 1024 * 1024;
    int maxDepth = 96;
    int maxEntries = 1 << 18;   // trees, properties and array elements together
};

/** True when the bytes hold one value tree in the framework's binary stream format that stays
    within the limits: every count fits in the bytes that remain, every text is valid UTF-8,
    every value has the size its type needs and no nesting goes deeper than the limit. Bytes after
    the tree are ignored, as the framework's reader ignores them. */
bool isWellFormedStateStream (const void* data, size_t numBytes, const StateReadLimits& limits = {});

/** The one way stored state becomes a tree: the bytes are checked in full first and only then
    handed to the framework's reader. Malformed or oversized data gives an invalid tree.
    Numbers that are not finite are cleaned up (see sanitiseStateNumbers). */
juce::ValueTree readStateTree (const void* data, size_t numBytes, const StateReadLimits& limits = {});

/** Reads at most limits.maxBytes from the stream; a longer stream gives an invalid tree. */
juce::ValueTree readStateTree (juce::InputStream& input, const StateReadLimits& limits = {});

/** Reads a state file; a missing, unreadable, oversized or malformed file gives an invalid tree. */
juce::ValueTree readStateTreeFromFile (const juce::File& file, const StateReadLimits& limits = {});

/** Throughout the tree: a parameter entry (a "PARAM" child) whose "value" is not a finite number
    loses that value, so the framework gives the parameter its default; any other property holding
    a non-finite number becomes 0. */
void sanitiseStateNumbers (juce::ValueTree& tree);
}
