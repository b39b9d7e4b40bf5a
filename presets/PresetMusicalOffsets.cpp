#include "presets/PresetManager.h"

#include "base/StateKeys.h"
#include "base/StateLists.h"
#include "processor/PluginProcessor.h"

namespace ombrel
{
void PresetManager::applyMusicalPadOffsets (const juce::ValueTree& tree)
{
    namespace keys = ombrel::statekeys;
    namespace lists = ombrel::statelists;

    constexpr int numPads = ombrel::numChannels * ombrel::numTaps;
    // A hostile step count must not turn into an offset beyond the longest delay.
    constexpr int maxOffsetSteps = 30000;

    // The musical lists only mean something together.
    if (! tree.hasProperty (keys::padOffsetModes) || ! tree.hasProperty (keys::padOffsetMusicalSteps))
        return;

    const auto modes = lists::parseInts (tree[keys::padOffsetModes].toString(), numPads);
    const auto steps = lists::parseInts (tree[keys::padOffsetMusicalSteps].toString(), numPads);

    for (size_t pad = 0; pad < modes.size() && pad < steps.size(); ++pad)
        if (modes[pad] != 0)
            processor.setPadOffsetSteps ((int) pad % numTaps, (int) pad / numTaps,
                                         juce::jlimit (-maxOffsetSteps, maxOffsetSteps, steps[pad]));
}
} // namespace ombrel
