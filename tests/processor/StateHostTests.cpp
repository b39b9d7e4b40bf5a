/*
 * Checks the state a host saves and restores: the full round trip with identical bytes, the text
 * formats of the list properties the writer adds, and how the reader skips or clamps missing,
 * short or hostile lists. It also checks the order of pad parameters and stored matrix levels
 * around prepare, that only a valid tree cancels the pending start-up load, and how a restored
 * TAPTURN setting sets skipNextAutoFlip. A last test saves on a worker thread while the message
 * thread edits the live tree.
 */
#include <gtest/gtest.h>

#include "processor/StateReader.h"
#include "tests/processor/StateTestSupport.h"

#include <cmath>
#include <atomic>
#include <cstring>
#include <thread>

namespace ombrel
{
using namespace statetest;

namespace
{
    /** A processor whose state differs from the defaults in every part the state carries. */
    void makeDistinctive (KestrovaDelayAudioProcessor& p)
    {
        p.prepareToPlay (48000.0, 512);   // two rows for the stereo output
        // Cells are set tap first, then channel; matrixCell reads them channel first.
        p.setMatrixCell (3, 1, true, 0.5f);
        // 0.123456 fits exactly into the six-decimal text the writer uses.
        p.setMatrixCell (0, 0, true, 0.123456f);

        setParameter (p, ids::channelGain (2), -6.5f);
        setParameter (p, ids::tapGain (7), 3.25f);
        setParameter (p, ids::channelPitch (1), 7.0f);
        setParameter (p, ids::tapPitch (4), -12.0f);
        setParameter (p, ids::pad (5, 0), (float) ombrel::padReversed);
        setParameter (p, ids::DELAY_MS, 777.0f);

        // Read back within 1e-6 after passing through that six-decimal text.
        p.setPadOffsetMs (2, 1, 12.345678f);

        p.channelMappingChoice = ombrel::StoredChannelMapping { 3, -1 };
        // Adds layout override 2 to standard 3; the round trip expects both back.
        p.setChannelLayoutOverride (2);
        p.initApplied = true;
    }

    // Changes one top-level property by going through a tree and back to bytes.
    juce::MemoryBlock withProperty (const juce::MemoryBlock& bytes, const juce::Identifier& key, const juce::var& value)
    {
        auto tree = treeOf (bytes);
        tree.setProperty (key, value, nullptr);
        return bytesOf (tree);
    }

    juce::MemoryBlock withoutProperty (const juce::MemoryBlock& bytes, const juce::Identifier& key)
    {
        auto tree = treeOf (bytes);
        tree.removeProperty (key, nullptr);
        return bytesOf (tree);
    }
}

TEST (StateHost, RoundTripRestoresTheWholeProcessorAndSavesTheSameBytes)
{
    KestrovaDelayAudioProcessor source;
    makeDistinctive (source);
    const auto saved = saveState (source);

    KestrovaDelayAudioProcessor target;
    restoreState (target, saved);

    EXPECT_FLOAT_EQ (matrixCell (target, 1, 3), 0.5f);
    EXPECT_FLOAT_EQ (matrixCell (target, 0, 0), 0.123456f);
    // Pad (5, 0) reversed puts cell (0, 5) at full level.
    EXPECT_FLOAT_EQ (matrixCell (target, 0, 5), 1.0f) << "the reversed pad's level";
    EXPECT_FLOAT_EQ (target.channelGainDb[2], -6.5f);
    EXPECT_FLOAT_EQ (target.tapGainDb[7], 3.25f);
    EXPECT_FLOAT_EQ (target.getChannelPitchSemis (1), 7.0f);
    EXPECT_FLOAT_EQ (target.getTapPitchSemis (4), -12.0f);
    // The ratio is 2^(semitones/12): 7 semitones give about 1.498, and the -12 of tap 4 gives
    // exactly 0.5.
    EXPECT_FLOAT_EQ (target.channelPitches[1].load().ratio, std::exp2 (7.0f / 12.0f));
    EXPECT_FLOAT_EQ (target.tapPitches[4].load().ratio, 0.5f);
    EXPECT_EQ ((int) target.padStates[0][5], ombrel::padReversed);
    EXPECT_FLOAT_EQ (parameterValue (target, ids::DELAY_MS), 777.0f);

    EXPECT_NEAR (target.padOffsets[1][2].load().ms, 12.345678f, 1.0e-6f);

    EXPECT_EQ (target.channelMappingChoice.load().standard, 3);
    EXPECT_EQ (target.channelMappingChoice.load().layoutOverride, 2);
    EXPECT_TRUE (target.initApplied);

    // A second save of the restored processor must match the first byte for byte.
    EXPECT_EQ (saveState (target), saved) << "save, restore, save gives the same bytes";
}

TEST (StateHost, TheFirstBlockPlaysTheStoredMatrixWhetherRestoredBeforeOrAfterPrepare)
{
    // Pads that are on at levels other than full: a restore sets each pad's parameter before it
    // writes the stored cells, and a host restores a project before it prepares the plug-in.
    KestrovaDelayAudioProcessor source;
    source.prepareToPlay (48000.0, 512);
    setParameter (source, ids::pad (5, 0), (float) padReversed);
    setParameter (source, ids::pad (2, 1), (float) padNormal);
    source.setMatrixCell (5, 0, true, 0.25f);
    source.setMatrixCell (2, 1, true, 0.75f);
    const auto saved = saveState (source);

    // Runs once restoring before prepare and once after it.
    for (const bool preparedFirst : { false, true })
    {
        SCOPED_TRACE (preparedFirst ? "restored after prepare" : "restored before prepare");
        KestrovaDelayAudioProcessor target;
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        const auto playBlock = [&]
        {
            buffer.clear();
            target.processBlock (buffer, midi);
        };

        if (preparedFirst)
            target.prepareToPlay (48000.0, 512);

        // A pad the user switched on before the restore, already as the state has it: its
        // change is older than the stored level.
        setParameter (target, ids::pad (2, 1), (float) padNormal);
        restoreState (target, saved);

        if (! preparedFirst)
            target.prepareToPlay (48000.0, 512);

        playBlock();
        // block.matrix is what the audio thread plays; on the first block it holds the stored 0.25
        // and 0.75, not the full level a pad switch gives.
        EXPECT_FLOAT_EQ (target.block.matrix[0][5], 0.25f);
        EXPECT_FLOAT_EQ (target.block.matrix[1][2], 0.75f);
        EXPECT_FLOAT_EQ (matrixCell (target, 0, 5), 0.25f) << "and the editor shows it";

        // Pads changed after the restore land as ever.
        setParameter (target, ids::pad (5, 0), (float) padOff);
        playBlock();
        EXPECT_FLOAT_EQ (target.block.matrix[0][5], 0.0f);
        // padNormal now gives full level 1, while cell (1, 2), which no later change touched,
        // keeps 0.75.
        setParameter (target, ids::pad (5, 0), (float) padNormal);
        playBlock();
        EXPECT_FLOAT_EQ (target.block.matrix[0][5], 1.0f);
        EXPECT_FLOAT_EQ (target.block.matrix[1][2], 0.75f);
    }
}

// getStateInformation appends after the block's existing bytes, and writes each list as
// comma-separated text with six decimals.
TEST (StateHost, WriterUsesTheStoredTextFormatsAndAppends)
{
    KestrovaDelayAudioProcessor p;
    makeDistinctive (p);
    // -100 is the lowest channel gain, the same value the reader clamps -200 to.
    setParameter (p, ids::channelGain (0), -100.0f);

    juce::MemoryBlock block ("head", 4);
    p.getStateInformation (block);
    ASSERT_GT (block.getSize(), 4u);
    EXPECT_EQ (std::memcmp (block.getData(), "head", 4), 0);

    // The tree is read from the bytes after the four-byte head.
    const auto state = juce::ValueTree::readFromData (static_cast<const char*> (block.getData()) + 4, block.getSize() - 4);
    EXPECT_EQ ((int) state["mx_rows"], 2);
    EXPECT_EQ ((int) state["mx_cols"], 24);
    EXPECT_TRUE (state["mx_data"].toString().startsWith ("0.123456,0.000000,"));
    // 2 rows times 24 columns gives 48 cells.
    EXPECT_EQ (juce::StringArray::fromTokens (state["mx_data"].toString(), ",", "").size(), 48);
    EXPECT_TRUE (state["mx_chGainDb"].toString().startsWith ("-100.000000,0.000000,-6.500000,"));
    // The pad offset list has 384 entries even though the matrix has only 2 rows.
    EXPECT_EQ (juce::StringArray::fromTokens (state["mx_padOffsetsMs"].toString(), ",", "").size(), 384);
    EXPECT_TRUE (state["mx_padOffsetsMs"].toString().startsWith ("0.000000,"));
    EXPECT_TRUE ((bool) state["mx_init_applied"]);
    EXPECT_EQ ((int) state["channel_mapping_standard"], 3);

    // They go into the saved copy only: a host may save on another thread while the message
    // thread edits the live tree.
    for (const char* key : { "mx_rows", "mx_data", "mx_chGainDb", "mx_padOffsetsMs", "mx_init_applied", "channel_mapping_standard" })
        EXPECT_FALSE (p.parameterTree.state.hasProperty (key)) << key;

    // Two saves with no edit between them give equal bytes, as they should if saving leaves the
    // live tree as it was.
    EXPECT_EQ (saveState (p), saveState (p)) << "nothing changed in between";
}

// A processor never prepared saves 0 rows and empty matrix data; restoring that leaves the
// target's channel gains and pad offsets as they were.
TEST (StateHost, StateSavedBeforePrepareCarriesNoMatrixLists)
{
    KestrovaDelayAudioProcessor fresh;
    const auto saved = saveState (fresh);
    EXPECT_EQ ((int) treeOf (saved)["mx_rows"], 0);
    EXPECT_EQ (treeOf (saved)["mx_data"].toString(), "");

    KestrovaDelayAudioProcessor target;
    target.channelGainDb[4] = -3.0f;
    target.padOffsets[0][0] = ombrel::PadOffset::milliseconds (5.0f);
    restoreState (target, saved);

    EXPECT_FLOAT_EQ (target.channelGainDb[4], -3.0f);
    EXPECT_FLOAT_EQ (target.padOffsets[0][0].load().ms, 5.0f);
}

// A column count other than 24, a missing one or a negative row count makes the reader skip every
// list, while parameters and the channel mapping still restore.
TEST (StateHost, MatrixHeaderOtherThan24ColumnsSkipsEveryList)
{
    KestrovaDelayAudioProcessor source;
    makeDistinctive (source);
    const auto saved = saveState (source);

    for (const auto& bytes : { withProperty (saved, "mx_cols", 16), withoutProperty (saved, "mx_cols"),
                               withProperty (saved, "mx_rows", -5) })
    {
        KestrovaDelayAudioProcessor target;
        target.channelGainDb[2] = 1.0f;
        restoreState (target, bytes);

        EXPECT_FLOAT_EQ (parameterValue (target, ids::DELAY_MS), 777.0f);
        EXPECT_EQ ((int) target.padStates[0][5], ombrel::padReversed);
        EXPECT_EQ (target.channelMappingChoice.load().standard, 3);
        EXPECT_FLOAT_EQ (target.getTapPitchSemis (4), -12.0f) << "from the parameter, not the list";
        EXPECT_FLOAT_EQ (target.padOffsets[1][2].load().ms, 0.0f);
        // initApplied is skipped along with the lists.
        EXPECT_FALSE (target.initApplied);
    }
}

// Two entries: -200 clamps to -100 and 20 to 12, and channels past the list keep their values, 4
// dB on channel 5.
TEST (StateHost, ShortListsLeaveTheRestAndGainsAreClamped)
{
    KestrovaDelayAudioProcessor source;
    source.prepareToPlay (48000.0, 512);
    const auto saved = withProperty (saveState (source), "mx_chGainDb", "-200,20");

    KestrovaDelayAudioProcessor target;
    target.channelGainDb[5] = 4.0f;
    restoreState (target, saved);

    EXPECT_FLOAT_EQ (target.channelGainDb[0], -100.0f);
    EXPECT_FLOAT_EQ (target.channelGainDb[1], 12.0f);
    EXPECT_FLOAT_EQ (target.channelGainDb[5], 4.0f);
}

TEST (StateHost, HostileListValuesAreReadAsSafeNumbers)
{
    KestrovaDelayAudioProcessor source;
    source.prepareToPlay (48000.0, 512);
    auto tree = treeOf (saveState (source));
    // A billion rows, clamped to the channel count.
    tree.setProperty ("mx_rows", 1.0e9, nullptr);
    tree.setProperty ("mx_data", "5,-1,nan,0.5,1e999", nullptr);
    tree.setProperty ("mx_chGainDb", "nan,inf,-inf,1e999", nullptr);
    tree.setProperty ("mx_tapPitchSemis", "inf,30,-30", nullptr);
    tree.setProperty ("mx_padOffsetsMs", "1e9,-1e9,nan", nullptr);

    KestrovaDelayAudioProcessor target;
    for (int channel = 0; channel < 4; ++channel)
        target.channelGainDb[channel] = 5.0f;
    target.padOffsets[0][2] = ombrel::PadOffset::milliseconds (9.0f);
    restoreState (target, bytesOf (tree));

    EXPECT_EQ (target.matrixRows.size(), 16u) << "row counts are clamped to the channel count";

    // 5 clamps to 1, -1 to 0, NaN and 1e999 read as 0, 0.5 stays.
    const float expectedCells[] = { 1.0f, 0.0f, 0.0f, 0.5f, 0.0f };
    for (int tap = 0; tap < 5; ++tap)
        EXPECT_FLOAT_EQ (matrixCell (target, 0, tap), expectedCells[tap]) << "tap " << tap;

    // NaN, infinities and overflowing text read as 0 dB rather than as clamped extremes.
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_FLOAT_EQ (target.channelGainDb[channel], 0.0f) << "channel " << channel;

    // Infinite semitones read as 0, and 30 and -30 clamp to ±24; +24 is two octaves, a ratio of 4.
    EXPECT_FLOAT_EQ (target.getTapPitchSemis (0), 0.0f);
    EXPECT_FLOAT_EQ (target.getTapPitchSemis (1), 24.0f);
    EXPECT_FLOAT_EQ (target.getTapPitchSemis (2), -24.0f);
    EXPECT_FLOAT_EQ (target.tapPitches[1].load().ratio, 4.0f);

    // Offsets clamp to ±30000 ms, and NaN reads as 0, replacing the 9 ms set before.
    EXPECT_FLOAT_EQ (target.padOffsets[0][0].load().ms, 30000.0f);
    EXPECT_FLOAT_EQ (target.padOffsets[0][1].load().ms, -30000.0f);
    EXPECT_FLOAT_EQ (target.padOffsets[0][2].load().ms, 0.0f);
}

TEST (StateHost, OnlyAValidTreeCancelsTheStartUpLoad)
{
    KestrovaDelayAudioProcessor source;
    const auto valid = saveState (source);

    KestrovaDelayAudioProcessor p;
    setParameter (p, ids::DELAY_MS, 321.0f);
    // Arms the start-up load by hand with two blocks left on the countdown.
    p.defaultLoadArmed = true;
    p.defaultLoadPending = true;
    p.defaultLoadCountdown = 2;
    const auto before = saveState (p);

    // Half of a valid stream, so no tree can be read from it.
    juce::MemoryBlock truncated (valid.getData(), valid.getSize() / 2);
    for (const auto& garbage : { juce::MemoryBlock(), juce::MemoryBlock ("abc", 3), truncated })
    {
        restoreState (p, garbage);
        // A null pointer with a non-zero size is also expected to change nothing.
        p.setStateInformation (nullptr, 12);

        EXPECT_FALSE (p.hostStateRestored);
        EXPECT_TRUE (p.defaultLoadPending);
        EXPECT_EQ ((int) p.defaultLoadCountdown, 2);
        EXPECT_EQ (saveState (p), before);
    }

    // A valid tree cancels the load: pending goes down, the countdown to 0 and hostStateRestored
    // up, while armed stays true; its delay of 500 replaces 321.
    restoreState (p, valid);
    EXPECT_TRUE (p.hostStateRestored);
    EXPECT_TRUE (p.defaultLoadArmed);
    EXPECT_FALSE (p.defaultLoadPending);
    EXPECT_EQ ((int) p.defaultLoadCountdown, 0);
    EXPECT_FLOAT_EQ (parameterValue (p, ids::DELAY_MS), 500.0f);
}

TEST (StateHost, RestoredTapturnModeSkipsTheNextAutomaticPadFlip)
{
    KestrovaDelayAudioProcessor source;
    const auto saved = saveState (source);

    const struct
    {
        const char* what;
        float storedValue;        // -1: the state has no entry
        float currentValue;
        bool expectedSkip;
    } cases[] = {
        { "restored with TAPTURN on", 0.0f, 1.0f, true },
        { "restored with TAPTURN off", 1.0f, 0.0f, false },
        { "no entry, TAPTURN on before", -1.0f, 0.0f, true },
        { "no entry, TAPTURN off before", -1.0f, 1.0f, false },
    };

    for (const auto& c : cases)
    {
        auto tree = treeOf (saved);
        // Without an entry, the outcome follows the target's current value: 0 (on) skips the next
        // flip, 1 (off) does not.
        if (c.storedValue < 0.0f)
            removeParameterEntry (tree, ids::PITCH_CONST_TIME);
        else
            tree.getChildWithProperty ("id", ids::PITCH_CONST_TIME).setProperty ("value", c.storedValue, nullptr);

        KestrovaDelayAudioProcessor target;
        setParameter (target, ids::PITCH_CONST_TIME, c.currentValue);
        // Set to the opposite of the expectation, so each case shows the restore changing the
        // flag.
        target.skipNextAutoFlip = ! c.expectedSkip;
        restoreState (target, bytesOf (tree));

        EXPECT_EQ ((bool) target.skipNextAutoFlip, c.expectedSkip) << c.what;
    }
}

TEST (StateHost, SaveOnAWorkerThreadWhileTheMessageThreadEdits)
{
    // Several hosts save on a worker thread. Meanwhile the user renames channels, switches the
    // channel order and edits parameters on the message thread; the sanitizer script runs this
    // under ThreadSanitizer, which reports any access to the live tree the two do not share safely.
    KestrovaDelayAudioProcessor p;
    makeDistinctive (p);

    std::atomic<bool> saving { true };
    juce::MemoryBlock lastSave;
    std::thread worker ([&]
    {
        for (int i = 0; i < 200; ++i)
            p.getStateInformation (lastSave);
        // The message-thread loop below edits until the worker's 200 saves are done.
        saving = false;
    });

    for (int i = 0; saving; ++i)
    {
        p.setChannelLabelOverride (i % 2, "L" + juce::String (i % 100));
        p.setChannelOrderStandard (i % 3);
        setParameter (p, "DELAY_MS", (float) (100 + i % 50));
        p.editStateTree ([i] (juce::ValueTree& state) { state.setProperty ("currentPresetName", "Preset " + juce::String (i), nullptr); });
    }

    worker.join();

    // The last save must be a whole tree, with as many parameter children as the live tree and
    // with the matrix data.
    const auto saved = treeOf (lastSave);
    ASSERT_TRUE (saved.isValid());
    EXPECT_EQ (saved.getNumChildren(), p.parameterTree.state.getNumChildren());
    EXPECT_TRUE (saved.hasProperty ("mx_data"));
}
} // namespace ombrel
