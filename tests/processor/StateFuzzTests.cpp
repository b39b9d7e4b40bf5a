/*
 * Feeds the processor random bytes, truncations and byte mutations of a real saved state, then
 * real states with single hostile property values. After each input, a stream that fails the
 * well-formedness check must have changed nothing, and whatever came in, the processor must still
 * save a readable state with at most 16 matrix rows. One processor takes every input in turn, so
 * damage left by one input would show in the checks of later ones.
 */
#include <gtest/gtest.h>

#include "processor/StateReader.h"
#include "tests/processor/StateTestSupport.h"

#include <cmath>
#include <limits>

namespace ombrel
{
using namespace statetest;

namespace
{
    // Prepared and given one matrix cell and one pad offset, so the saved state carries non-empty
    // matrix and offset lists for the mutations to hit.
    juce::MemoryBlock realState()
    {
        KestrovaDelayAudioProcessor source;
        source.prepareToPlay (48000.0, 512);
        source.setMatrixCell (2, 1, true, 0.5f);
        source.setPadOffsetMs (3, 0, 20.0f);
        return saveState (source);
    }

    /** Feeds the bytes to the processor: when they are no valid tree nothing may change, and
        whatever they are the processor must still save a state it can read back. */
    void feed (KestrovaDelayAudioProcessor& p, const juce::MemoryBlock& bytes)
    {
        // Taken on every call, so the comparison refers to the state just before this input.
        const auto before = saveState (p);
        restoreState (p, bytes);

        // Only a stream that fails the check must leave the state unchanged; a well-formed tree
        // may change it.
        if (! ombrel::isWellFormedStateStream (bytes.getData(), bytes.getSize()))
        {
            ASSERT_EQ (saveState (p), before);
        }

        const auto after = saveState (p);
        ASSERT_TRUE (ombrel::readStateTree (after.getData(), after.getSize()).isValid());
        // 16 is the bound the host tests give for row counts clamped to the channel count.
        ASSERT_LE (p.matrixRows.size(), 16u);
    }
}

TEST (StateFuzz, RandomBytesTruncationsAndMutationsOfARealState)
{
    const auto real = realState();
    KestrovaDelayAudioProcessor p;
    // A fixed seed makes every run feed the same inputs, so a failure repeats.
    juce::Random random (0x5eed);

    for (int i = 0; i < 200; ++i)
    {
        // Lengths from 0 to 399 bytes, the empty stream included.
        juce::MemoryBlock bytes ((size_t) random.nextInt (400));
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        feed (p, bytes);
    }

    // Prefixes of the real state, starting with the empty one and growing by 1 to 97 bytes a step,
    // so cuts fall at many points of the stream.
    for (size_t length = 0; length < real.getSize(); length += 1 + (size_t) random.nextInt (97))
        feed (p, juce::MemoryBlock (real.getData(), length));

    for (int i = 0; i < 300; ++i)
    {
        auto bytes = real;
        // One to four bytes overwritten at random positions; the same position may be hit twice.
        for (int flips = 1 + random.nextInt (4); --flips >= 0;)
            bytes[random.nextInt ((int) bytes.getSize())] = (char) random.nextInt (256);
        feed (p, bytes);
    }
}

TEST (StateFuzz, HostileValuesInsideAWellFormedState)
{
    const auto real = treeOf (realState());

    // Each case sets one top-level property to an extreme, non-numeric, overflowing or wrongly
    // typed value.
    const std::pair<const char*, juce::var> cases[] = {
        { "mx_rows", std::numeric_limits<int>::max() },
        { "mx_rows", std::numeric_limits<int>::min() },
        { "mx_rows", -1.0e300 },
        { "mx_rows", "99999999999999999999" },
        { "mx_cols", "24" },
        { "mx_data", juce::String::repeatedString ("nan,", 100000) },
        { "mx_chGainDb", "inf,-inf,1e999,-1e999,nan" },
        { "mx_padOffsetsMs", juce::String::repeatedString ("1e999,", 400) },
        { "mx_padOffsetMusicalSteps", juce::String::repeatedString ("-99999999999,", 400) },
        { "mx_padOffsetModes", juce::String::repeatedString ("1,", 400) },
        { "channel_mapping_standard", 1.0e12 },
        { "channel_layout_override", -1.0e12 },
        { "mx_init_applied", "maybe" },
    };

    KestrovaDelayAudioProcessor p;
    for (const auto& [key, value] : cases)
    {
        // A fresh copy per case, so only one property is hostile at a time.
        auto tree = real.createCopy();
        tree.setProperty (key, value, nullptr);
        feed (p, bytesOf (tree));

        // Whatever was stored, the mapping standard stays within 0 to 10 and the layout override
        // not below -1.
        EXPECT_GE (p.channelMappingChoice.load().standard, 0) << key;
        EXPECT_LE (p.channelMappingChoice.load().standard, 10) << key;
        EXPECT_GE (p.channelMappingChoice.load().layoutOverride, -1) << key;

        for (int channel = 0; channel < KestrovaDelayAudioProcessor::maxChannels; ++channel)
            for (int tap = 0; tap < KestrovaDelayAudioProcessor::maxTaps; ++tap)
                ASSERT_TRUE (std::isfinite (p.getPadOffsetMs (tap, channel))) << key;
    }

    // Parameter entries with values that are no finite number give the parameter its default.
    auto tree = real.createCopy();
    // 1e999 as text overflows a double and NaN is stored as a number; both should give their
    // parameter's default, 500 ms and 0.
    tree.getChildWithProperty ("id", ids::DELAY_MS).setProperty ("value", "1e999", nullptr);
    tree.getChildWithProperty ("id", ids::FEEDBACK).setProperty ("value", std::numeric_limits<double>::quiet_NaN(), nullptr);
    // 900 first, so a result of 500 shows the default and not an unchanged value.
    setParameter (p, ids::DELAY_MS, 900.0f);
    feed (p, bytesOf (tree));
    EXPECT_FLOAT_EQ (parameterValue (p, ids::DELAY_MS), 500.0f);
    EXPECT_FLOAT_EQ (parameterValue (p, ids::FEEDBACK), 0.0f);
}
} // namespace ombrel
