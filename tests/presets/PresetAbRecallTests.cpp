#include "tests/presets/PresetTestSupport.h"

#include <ostream>

namespace ombrel
{
using namespace presettest;

// A recall swaps the whole sound for the slot's, except what the slot never changes (the tempo
// and the channel mapping) and what the user locked. The audio thread runs blocks while it
// happens: whatever is kept must not move even for a moment, or a block plays the slot's value.

namespace
{
    /** Everything a block plays from, in a fixed order: every parameter's normalised value, the
        channel mapping, and the matrix's cells, pad offsets and the gains and pitches the engine
        reads. Names are given only when asked for. */
    std::vector<float> soundOf (KestrovaDelayAudioProcessor& p, juce::StringArray* names = nullptr)
    {
        std::vector<float> values;
        const auto add = [&] (const auto& name, float value)
        {
            values.push_back (value);
            if (names != nullptr)
                names->add (name);
        };

        for (auto* parameter : rangedParameters (p))
            add (parameter->getParameterID(), parameter->getValue());

        add ("mapping standard", (float) p.getChannelOrderStandard());
        add ("mapping layout", (float) p.getChannelLayoutOverride());

        for (int channel = 0; channel < numChannels; ++channel)
        {
            const auto at = [channel] (const char* what, int tap)
            { return "matrix " + juce::String (what) + " " + juce::String (channel) + "/" + juce::String (tap); };

            for (int tap = 0; tap < numTaps; ++tap)
            {
                add (at ("cell", tap), matrixCell (p, channel, tap));
                add (at ("offset", tap), p.getPadOffsetMs (tap, channel));
            }

            add ("matrix channel gain " + juce::String (channel), p.channelGainDb[channel]);
            add ("matrix channel pitch " + juce::String (channel), (float) p.getChannelPitchSemis (channel));
        }

        for (int tap = 0; tap < numTaps; ++tap)
        {
            add ("matrix tap gain " + juce::String (tap), p.tapGainDb[tap]);
            add ("matrix tap pitch " + juce::String (tap), (float) p.getTapPitchSemis (tap));
        }

        return values;
    }

    /** Whether a recall under these locks keeps the named value as it is. */
    bool keeps (const juce::String& name, const LockState& locks)
    {
        if (name == ids::BPM_MANUAL || name == ids::SYNC_TO_HOST || name.startsWith ("mapping "))
            return true;

        if (locks.matrix)
            for (auto* prefix : { "matrix ", ids::CH_GAIN_DB_prefix, ids::TAP_GAIN_DB_prefix, ids::CH_PITCH_SEMI_prefix,
                                  ids::TAP_PITCH_SEMI_prefix })
                if (name.startsWith (prefix))
                    return true;

        return isLockedParameter (locks, name);
    }

    /** The lock groups by index, -1 for none and numLockGroups for all of them. */
    LockState locksFor (int index)
    {
        LockState locks;
        for (int g = 0; g < numLockGroups; ++g)
            if (index == g || index == numLockGroups)
                locks.*getLockGroups()[(size_t) g].flag = true;
        return locks;
    }

    std::string lockCaseName (int index)
    {
        if (index < 0)
            return "None";
        return index == numLockGroups ? "All" : getLockGroups()[(size_t) index].key;
    }

    bool near (float actual, float expected)
    {
        return std::abs (actual - expected) <= 1.0e-4f * juce::jmax (1.0f, std::abs (expected));
    }

    /** Slot A holds one sound; the live sound, B, differs from it in every parameter, in the
        matrix and in the channel mapping. */
    struct AbRecall : PresetFixture, ::testing::WithParamInterface<int>
    {
        PresetManager& manager = openManager();
        juce::StringArray names;
        std::vector<float> soundA, soundB;

        AbRecall()
        {
            processor.setMatrixCell (3, 1, true, 0.2f);
            processor.setPadOffsetMs (3, 1, 25.0f);
            processor.setChannelOrderStandard (5);
            soundA = soundOf (processor, &names);
            manager.storeCurrentInAbSlot();

            restoreState (processor, bytesOf (everythingDifferentFrom (processor).tree));
            processor.setMatrixCell (3, 1, true, 0.8f);
            processor.setMatrixCell (23, 0, true, 0.6f);
            processor.setPadOffsetMs (3, 1, 40.0f);
            processor.setChannelOrderStandard (3);
            processor.setChannelLayoutOverride (1);
            soundB = soundOf (processor);
        }
    };

    juce::String parameterIdAt (juce::AudioProcessor& p, int index)
    {
        const auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p.getParameters()[index]);
        return parameter != nullptr ? parameter->getParameterID() : juce::String();
    }

    /** What the host and a block see during the recall: at every parameter change, every kept
        value is read again, as a block running between two changes would read it. */
    struct KeptValuesWatcher final : juce::AudioProcessorListener
    {
        KeptValuesWatcher (KestrovaDelayAudioProcessor& p, const juce::StringArray& soundNames,
                           const LockState& lockState)
            : processor (p),
              names (soundNames),
              locks (lockState),
              held (soundOf (p))
        {
            processor.addListener (this);
        }

        ~KeptValuesWatcher() override { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
        {
            const auto now = soundOf (processor);
            for (size_t i = 0; i < now.size(); ++i)
                if (keeps (names[(int) i], locks) && ! near (now[i], held[i]) && ! moved.contains (names[(int) i]))
                {
                    moved.add (names[(int) i]);
                    if (moves.size() < 10)
                        moves.add (names[(int) i] + ": " + juce::String (held[i]) + " -> " + juce::String (now[i])
                                   + " at a change of " + parameterIdAt (processor, index));
                }
        }

        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
        {
            if (const auto id = parameterIdAt (processor, index); keeps (id, locks))
                gestures.addIfNotAlreadyThere (id);
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        KestrovaDelayAudioProcessor& processor;
        const juce::StringArray& names;
        const LockState locks;
        const std::vector<float> held;
        juce::StringArray moved, moves, gestures;
    };

    /** Runs blocks of noise and keeps the largest difference between a block's input and output. */
    struct NoiseBlocks
    {
        explicit NoiseBlocks (KestrovaDelayAudioProcessor& p)
            : processor (p),
              buffer (juce::jmax (p.getTotalNumInputChannels(), p.getTotalNumOutputChannels()), 64)
        {
        }

        void run()
        {
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (c, i, random.nextFloat() - 0.5f);

            const juce::AudioBuffer<float> input (buffer);
            processor.processBlock (buffer, midi);

            for (int c = 0; c < processor.getTotalNumOutputChannels(); ++c)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    largestChange =
                        juce::jmax (largestChange, std::abs (buffer.getSample (c, i) - input.getSample (c, i)));
        }

        KestrovaDelayAudioProcessor& processor;
        juce::AudioBuffer<float> buffer;
        juce::MidiBuffer midi;
        juce::Random random { 0xab };
        float largestChange = 0.0f;
    };
}

TEST_P (AbRecall, WhatItKeepsNeverMovesAndTheHostSeesNoGestureForIt)
{
    const auto locks = locksFor (GetParam());
    manager.setLocks (locks);

    KeptValuesWatcher watcher (processor, names, locks);
    manager.storeCurrentInAbSlot();

    EXPECT_TRUE (watcher.moved.isEmpty()) << watcher.moved.size() << " kept values moved, the first:\n"
                                          << watcher.moves.joinIntoString ("\n");
    EXPECT_TRUE (watcher.gestures.isEmpty())
        << watcher.gestures.size()
        << " gestures for kept parameters, the first: " << watcher.gestures.joinIntoString (", ", 0, 10);
}

TEST_P (AbRecall, EndsWithTheSlotBesideWhatItKeeps)
{
    const auto locks = locksFor (GetParam());
    manager.setLocks (locks);
    manager.storeCurrentInAbSlot();
    ASSERT_TRUE (manager.getAbIsA());

    const auto after = soundOf (processor);
    int mismatches = 0;

    for (int i = 0; i < names.size() && mismatches < 10; ++i)
    {
        const auto kept = keeps (names[i], locks);
        const auto expected = kept ? soundB[(size_t) i] : soundA[(size_t) i];

        if (! near (after[(size_t) i], expected))
        {
            ++mismatches;
            ADD_FAILURE() << names[i] << " is " << after[(size_t) i] << ", expected " << expected
                          << (kept ? " (kept)" : " (the slot's)");
        }
    }

    const auto locksChild = processor.parameterTree.state.getChildWithName ("locks");
    for (const auto& group : getLockGroups())
        EXPECT_EQ ((bool) locksChild[group.key], locks.*group.flag) << group.key;
}

INSTANTIATE_TEST_SUITE_P (Locks, AbRecall, ::testing::Range (-1, numLockGroups + 1),
                          [] (const auto& param) { return lockCaseName (param.param); });

TEST_F (PresetFixture, ALockedBypassKeepsEveryBlockOfTheRecallBypassed)
{
    auto& manager = openManager();
    setParameter (processor, ids::bypass_main, 0.0f);
    setParameter (processor, ids::DELAY_MS, 500.0f);
    manager.storeCurrentInAbSlot();

    setParameter (processor, ids::bypass_main, 1.0f);
    setParameter (processor, ids::DELAY_MS, 120.0f);
    manager.toggleLock_bypasses();

    // Long enough for the bypass to have faded fully in.
    NoiseBlocks blocks (processor);
    for (int block = 0; block < 400; ++block)
        blocks.run();
    blocks.largestChange = 0.0f;
    blocks.run();
    ASSERT_LT (blocks.largestChange, 1.0e-4f) << "bypassed, a block passes its input";

    // A host's audio thread may run a block between any two parameter changes.
    struct BlockBetweenChanges final : juce::AudioProcessorListener
    {
        explicit BlockBetweenChanges (NoiseBlocks& b) : blocks (b) {}

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
        {
            ++count;
            blocks.run();
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        NoiseBlocks& blocks;
        int count = 0;
    } between (blocks);

    processor.addListener (&between);
    manager.storeCurrentInAbSlot();
    processor.removeListener (&between);

    ASSERT_GT (between.count, 0) << "the slot's delay time arrived";
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::DELAY_MS), 500.0f) << "slot A is back";
    EXPECT_LT (blocks.largestChange, 1.0e-4f) << "no block let the effect through";
}

TEST_F (PresetFixture, ALockedMatrixLeavesTheNextPadFlipToTheUser)
{
    // The slot has the reverse-slice mode on, the live sound has it off, and the matrix lock keeps
    // it off: the engine sees no switch, so nothing may be left to skip the user's own next one.
    auto& manager = openManager();
    setParameter (processor, ids::PITCH_CONST_TIME, 0.0f);
    manager.storeCurrentInAbSlot();
    setParameter (processor, ids::PITCH_CONST_TIME, 1.0f);
    manager.toggleLock_matrix();
    ASSERT_FALSE ((bool) processor.skipNextAutoFlip);

    manager.storeCurrentInAbSlot();
    EXPECT_FLOAT_EQ (parameterValue (processor, ids::PITCH_CONST_TIME), 1.0f);
    EXPECT_FALSE ((bool) processor.skipNextAutoFlip);

    setParameter (processor, ids::PITCH_CONST_TIME, 0.0f);
    NoiseBlocks (processor).run();
    EXPECT_TRUE ((bool) processor.padFlipRequested) << "the user's switch flips the pads";
}
} // namespace ombrel
