#include "processor/PluginProcessor.h"

#include "base/StateKeys.h"
#include "base/StateLists.h"
#include "processor/MatrixPads.h"
#include "processor/SectionResets.h"
#include "processor/StateApplication.h"
#include "processor/StateReader.h"

#include <algorithm>
#include <span>

namespace
{
    namespace keys = ombrel::statekeys;
    namespace lists = ombrel::statelists;

    /** Whether TAPTURN will be on once the tree is in place: the tree's entry wins, an entry
        without a value brings the default, and without an entry the parameter keeps its value. */
    bool tapturnOnAfterRestore (juce::AudioProcessorValueTreeState& parameters, const juce::ValueTree& incoming)
    {
        auto* parameter = parameters.getParameter (ombrel::ids::PITCH_CONST_TIME);
        if (parameter == nullptr)
            return false;

        const auto entry = incoming.getChildWithProperty ("id", ombrel::ids::PITCH_CONST_TIME);
        if (! entry.isValid())
            return parameter->convertFrom0to1 (parameter->getValue()) <= 0.5f;

        const auto defaultValue = parameter->convertFrom0to1 (parameter->getDefaultValue());
        return (float) entry.getProperty ("value", defaultValue) <= 0.5f;
    }

    template <size_t N>
    std::array<float, N> copyOf (const ombrel::RelaxedAtomic<float> (&values)[N])
    {
        std::array<float, N> copy {};
        for (size_t i = 0; i < N; ++i)
            copy[i] = values[i];
        return copy;
    }

    template <size_t N>
    void assignClamped (ombrel::RelaxedAtomic<float> (&target)[N], const std::vector<float>& pieces, float low, float high)
    {
        for (size_t i = 0; i < N && i < pieces.size(); ++i)
            target[i] = juce::jlimit (low, high, pieces[i]);
    }
}

void KestrovaDelayAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // Hosts save on worker threads too: the live tree is only read here, inside the lock that the
    // message thread's own edits of it take, and everything the save adds goes into its copy.
    // copyState first brings every parameter's latest value into the tree, so a change made just
    // before the save is in the bytes.
    juce::ValueTree state;
    {
        const juce::ScopedLock lock (stateTreeLock);
        state = parameterTree.copyState();
    }

    writeChannelMappingToState (state);

    // Copied with the matrix held, formatted after: a block that meets the matrix held keeps its
    // last copy.
    std::array<float, (size_t) (maxChannels * maxTaps)> cells {};
    size_t numRows = 0;
    editMatrix ([&] (const ombrel::MatrixRows& matrix)
    {
        numRows = matrix.size();
        for (size_t row = 0; row < numRows; ++row)
            std::copy (matrix[row].begin(), matrix[row].end(), cells.begin() + (std::ptrdiff_t) (row * maxTaps));
    });

    state.setProperty (keys::matrixRows, (int) numRows, nullptr);
    state.setProperty (keys::matrixCols, maxTaps, nullptr);
    state.setProperty (keys::matrixData, lists::formatFloats (std::span (cells).first (numRows * maxTaps), 6), nullptr);

    const auto channelGains = copyOf (channelGainDb);
    const auto tapGains = copyOf (tapGainDb);
    state.setProperty (keys::channelGainDb, lists::formatFloats (channelGains, 6), nullptr);
    state.setProperty (keys::tapGainDb, lists::formatFloats (tapGains, 6), nullptr);
    writePitchAndOffsetLists (state);
    state.setProperty (keys::initApplied, initApplied.load(), nullptr);

    juce::MemoryOutputStream stream (destData, true);
    state.writeToStream (stream);
}

void KestrovaDelayAudioProcessor::replaceParameterState (const juce::ValueTree& incoming)
{
    // Decided before the swap, so that no block in between can flip the restored pads.
    skipNextAutoFlip = tapturnOnAfterRestore (parameterTree, incoming);

    storedValuesArriving();
    const ombrel::ScopedStateApplication restoring (this);
    const juce::ScopedLock lock (stateTreeLock);
    parameterTree.replaceState (incoming);
}

void KestrovaDelayAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto incoming = ombrel::readStateTree (data, sizeInBytes > 0 ? (size_t) sizeInBytes : 0);
    if (! incoming.isValid())
        return;

    hostStateRestored = true;
    defaultLoadArmed = true;
    defaultLoadPending = false;
    defaultLoadCountdown = 0;

    const auto sections = ombrel::ChannelStripSections::of (incoming);
    const auto storedMapping = ombrel::readChannelMappingFromState (incoming);

    replaceParameterState (incoming);

    ombrel::cachePadChoices (*this);

    applyStoredChannelMapping (storedMapping);

    ombrel::resetMissingChannelStripSections (parameterTree, sections);
    ombrel::settleParameterValues (*this);

    const auto& state = parameterTree.state;
    const auto rowCount = juce::jmin (lists::readIntProperty (state, keys::matrixRows, 0), (int) maxChannels);
    if (rowCount <= 0 || lists::readIntProperty (state, keys::matrixCols, 0) != maxTaps)
        return;

    // Parsed first, then only copied with the matrix held.
    auto cells = lists::parseFloats (state[keys::matrixData].toString(), rowCount * maxTaps);
    const auto channelGains = lists::parseFloats (state[keys::channelGainDb].toString(), maxChannels);
    const auto tapGains = lists::parseFloats (state[keys::tapGainDb].toString(), maxTaps);
    const auto pitchAndOffsets = parsePitchAndOffsetLists (state);
    const bool restoredInitApplied = state[keys::initApplied];

    // Levels outside 0..1 never come from this program; the engine multiplies by them.
    for (auto& cell : cells)
        cell = juce::jlimit (0.0f, 1.0f, cell);

    // The pads this restore changed (and any changed before it) are settled as the matrix is
    // taken, rows it does not have yet included, so the stored cells, which may hold any level,
    // are what the first block plays. Pads changed after this land over them as usual.
    editMatrix ([&] (ombrel::MatrixRows& matrix)
    {
        growMatrixRows (rowCount);
        for (size_t k = 0; k < cells.size(); ++k)
            if (k / maxTaps < matrix.size())
                matrix[k / maxTaps][k % maxTaps] = cells[k];
    });

    assignClamped (channelGainDb, channelGains, -100.0f, 12.0f);
    assignClamped (tapGainDb, tapGains, -100.0f, 12.0f);
    applyPitchAndOffsetLists (pitchAndOffsets);
    initApplied = restoredInitApplied;
}
