/*
 * Feeds random, truncated, byte-flipped and crafted preset files to the preset manager and checks
 * that no load leaves the processor broken. loadFuzzed writes the bytes and records the state and
 * the current name, then loads the file. It then checks that a stream isWellFormedStateStream
 * rejects changed neither, that every normalised parameter lies in 0..1, that there are at most 16
 * matrix rows and that the saved state reads back. realPreset builds a valid base on a separate
 * processor with a few non-default settings.
 */
#include "tests/presets/PresetTestSupport.h"

#include "processor/StateReader.h"

#include <cmath>
#include <limits>

namespace ombrel
{
using namespace presettest;

namespace
{
    /** Loads the bytes as a preset file. Bytes the bounded reader refuses must change nothing;
        whatever they hold, every parameter stays finite and within its range, the matrix keeps
        at most one row per channel and the state can still be saved and read back. */
    void loadFuzzed (PresetManager& manager, KestrovaDelayAudioProcessor& processor, const juce::File& file,
                     const void* data, size_t size)
    {
        writeBytes (file, data, size);
        const auto before = saveState (processor);
        const auto nameBefore = manager.getCurrentPresetName();

        manager.loadPresetFromFile (file);

        // Only refused streams must change nothing; well-formed but hostile ones may apply in part
        // and are covered by the bounds checks below.
        if (! ombrel::isWellFormedStateStream (data, size))
        {
            ASSERT_EQ (saveState (processor), before);
            ASSERT_EQ (manager.getCurrentPresetName(), nameBefore);
        }

        for (auto* parameter : processor.getParameters())
        {
            const auto value = parameter->getValue();
            ASSERT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << parameter->getName (64);
        }

        ASSERT_LE (processor.matrixRows.size(), 16u);
        const auto after = saveState (processor);
        // Re-saving and reading back shows the load left nothing the writer or the reader fails
        // on.
        ASSERT_TRUE (ombrel::readStateTree (after.getData(), after.getSize()).isValid());
    }

    // Overload for MemoryBlock inputs, passing its data and size through.
    void loadFuzzed (PresetManager& manager, KestrovaDelayAudioProcessor& processor, const juce::File& file,
                     const juce::MemoryBlock& bytes)
    {
        loadFuzzed (manager, processor, file, bytes.getData(), bytes.getSize());
    }

    juce::MemoryBlock realPreset()
    {
        KestrovaDelayAudioProcessor source;
        source.prepareToPlay (48000.0, 512);
        // A non-default delay, one matrix cell and one pad offset make the preset carry parameter
        // entries and matrix lists for the hostile test to corrupt.
        setParameter (source, ids::DELAY_MS, 640.0f);
        source.setMatrixCell (2, 1, true, 0.5f);
        source.setPadOffsetMs (3, 0, 20.0f);
        return saveState (source);
    }
}

TEST_F (PresetFixture, FuzzedPresetFilesNeverCrashAndBrokenOnesApplyNothing)
{
    auto& manager = openManager();
    const auto file = presetsFolder().getChildFile ("Fuzzed.ombrel");
    const auto real = realPreset();
    // A fixed seed makes every run replay the same inputs, so a failure can be reproduced.
    juce::Random random (0x0b5e1);

    for (int i = 0; i < 150; ++i)
    {
        // Between 0 and 599 bytes of pure noise.
        juce::MemoryBlock bytes ((size_t) random.nextInt (600));
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        loadFuzzed (manager, processor, file, bytes);
    }

    // Cuts the real preset short at growing lengths, in steps of 1 to 211 bytes, starting with an
    // empty file.
    for (size_t length = 0; length < real.getSize(); length += 1 + (size_t) random.nextInt (211))
        loadFuzzed (manager, processor, file, real.getData(), length);

    for (int i = 0; i < 200; ++i)
    {
        auto bytes = real;
        // Overwrites 1 to 6 random bytes of an otherwise valid preset, so many inputs pass the
        // header and reach deep into the parser.
        for (int flips = 1 + random.nextInt (6); --flips >= 0;)
            bytes[random.nextInt ((int) bytes.getSize())] = (char) random.nextInt (256);
        loadFuzzed (manager, processor, file, bytes);
    }
}

TEST_F (PresetFixture, HostileButWellFormedPresetsStayInBounds)
{
    auto& manager = openManager();
    const auto file = presetsFolder().getChildFile ("Hostile.ombrel");

    // Huge counts: a root claiming two billion properties.
    const char hugeCount[] = { 'P', 'A', 'R', 'A', 'M', 'S', 0, 4, '\xff', '\xff', '\xff', '\x7f' };
    loadFuzzed (manager, processor, file, hugeCount, sizeof (hugeCount));

    // Deep nesting.
    juce::ValueTree deep ("PARAMS");
    // Three thousand nested PARAMS levels must load without the reader recursing out of bounds.
    for (int depth = 0; depth < 3000; ++depth)
    {
        juce::ValueTree parent ("PARAMS");
        parent.appendChild (deep, nullptr);
        deep = parent;
    }
    loadFuzzed (manager, processor, file, bytesOf (deep));

    // Numbers that are not finite, in parameter entries and in the matrix lists.
    setParameter (processor, ids::DELAY_MS, 1234.0f);
    auto tree = treeOf (realPreset());
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();
    tree.getChildWithProperty ("id", ids::DELAY_MS).setProperty ("value", nan, nullptr);
    tree.getChildWithProperty ("id", ids::MIX).setProperty ("value", -inf, nullptr);
    tree.getChildWithProperty ("id", ids::FEEDBACK).setProperty ("value", "inf", nullptr);
    tree.setProperty ("mx_rows", inf, nullptr);
    tree.setProperty ("mx_data", juce::String::repeatedString ("nan,1e999,", 500), nullptr);
    tree.setProperty ("mx_chGainDb", "inf,-inf,nan", nullptr);
    tree.setProperty ("mx_padOffsetMusicalSteps", juce::String::repeatedString ("99999999999999,", 400), nullptr);
    tree.setProperty ("mx_padOffsetModes", juce::String::repeatedString ("1,", 400), nullptr);
    loadFuzzed (manager, processor, file, bytesOf (tree));

    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 1234.0f) << "a value that is no number is no value";
    // Four hundred entries of 99999999999999 must be held down: the first pad's step offset ends
    // at 30000.
    EXPECT_EQ ((int) processor.padOffsetSteps[0][0], 30000);
}
} // namespace ombrel
