#include "tests/presets/PresetTestSupport.h"

#include "undo/UndoHistoryManager.h"

#include <vector>

namespace ombrel
{
// A host sets parameters to any normalised value, switches and choices included, and then restores
// a state. Afterwards every parameter must show the host the value the state implies, not an
// in-between value whose plain meaning happened to match.

namespace
{
using namespace presettest;

std::vector<float> normalisedValues (KestrovaDelayAudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

/** What a value stands for, as the parameter itself would show it after taking its plain value. */
float settled (const juce::AudioProcessorParameter& base, float normalised)
{
    const auto& parameter = dynamic_cast<const juce::RangedAudioParameter&> (base);
    return parameter.convertTo0to1 (parameter.convertFrom0to1 (normalised));
}

struct RestoredValues : PresetFixture
{
    juce::Random random { 0x1cce50a };

    RestoredValues()
    {
        // A state away from the defaults, with switches on both sides of theirs.
        for (const auto& [id, value] : std::initializer_list<std::pair<const char*, float>> {
                 { "DELAY_MS", 250.0f }, { "WARP_SAFE", 0.0f }, { "REVERSE", 1.0f }, { "CROSSFEED", 40.0f },
                 { "PAD_ON_T3_C2", 1.0f }, { "NUM_TAPS", 5.0f }, { "ANA_DRIVE_DB", 3.0f } })
            setParameter (processor, id, value);
    }

    /** Every parameter to a random value between its steps, as pluginval does. */
    std::vector<float> scramble()
    {
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (random.nextFloat());
        return normalisedValues (processor);
    }

    /** The saved values, except for the IDs that the restore leaves as they were. */
    void expectRestored (const std::vector<float>& saved, const std::vector<float>& scrambled = {},
                         const juce::StringArray& keptIds = {})
    {
        const auto& parameters = processor.getParameters();
        int mismatches = 0;

        for (int i = 0; i < parameters.size() && mismatches < 10; ++i)
        {
            const auto id = dynamic_cast<juce::RangedAudioParameter&> (*parameters[i]).getParameterID();
            const auto expected = keptIds.contains (id) ? settled (*parameters[i], scrambled[(size_t) i]) : saved[(size_t) i];
            const auto actual = parameters[i]->getValue();

            if (std::abs (actual - expected) > 1.0e-6f)
            {
                ++mismatches;
                ADD_FAILURE() << id << " shows " << actual << ", the restored state implies " << expected;
            }
        }
    }
};
}

TEST_F (RestoredValues, HostStateRestore)
{
    const auto state = saveState (processor);
    const auto saved = normalisedValues (processor);

    scramble();
    restoreState (processor, state);
    expectRestored (saved);
}

TEST_F (RestoredValues, PresetLoad)
{
    auto& manager = openManager();
    const auto file = root.folder.getChildFile ("restored.ombrel");
    manager.savePresetToFile (file);
    const auto saved = normalisedValues (processor);

    // The tempo belongs to the session: a preset leaves it as it is.
    const auto scrambled = scramble();
    manager.loadPresetFromFile (file);
    expectRestored (saved, scrambled, { "BPM_MANUAL", "SYNC_TO_HOST" });
}

TEST_F (RestoredValues, AbRecall)
{
    auto& manager = openManager();
    const auto saved = normalisedValues (processor);
    manager.storeCurrentInAbSlot();   // the state into A; B is empty

    const auto scrambled = scramble();
    manager.storeCurrentInAbSlot();   // the scrambled state into B, A recalled
    ASSERT_TRUE (manager.getAbIsA());
    expectRestored (saved, scrambled, { "BPM_MANUAL", "SYNC_TO_HOST" });
}

TEST_F (RestoredValues, UndoStep)
{
    juce::uint32 now = 0;
    processor.undoHistory = std::make_unique<UndoHistoryManager> (processor, processor.parameterTree, 16, 250, [&now] { return now; });
    auto& history = *processor.undoHistory;
    const auto saved = normalisedValues (processor);

    const auto advance = [&]
    {
        for (int ms = 0; ms < 400; ms += 10)
        {
            now += 10;
            history.processPendingWork();
        }
    };

    scramble();
    advance();
    ASSERT_TRUE (history.canUndo());
    history.requestUndo();
    advance();
    expectRestored (saved);
}
} // namespace ombrel
