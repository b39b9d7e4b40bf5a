/*
 * Checks that LiveParameter reads what the processor's parameter tree holds. Choices, whole
 * numbers and switches read as the parameter's own index, value or state, floats read in their
 * plain range, and the caller's fallback comes back when the ID is absent or the reader was never
 * bound.
 */
#include <gtest/gtest.h>

#include "processor/LiveParameter.h"
#include "processor/PluginProcessor.h"

namespace ombrel
{
// Choices, whole numbers and switches are read as int and bool. The tree must hold them as exact
// whole numbers for that read to give the parameter's own index: at the default the tree starts
// from, and after any value a host may send, on or off the grid.
TEST (LiveParameter, ChoicesWholeNumbersAndSwitchesReadAsTheParameterHoldsThem)
{
    KestrovaDelayAudioProcessor processor;
    auto& tree = processor.parameterTree;
    int checked = 0;

    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        const auto id = ranged->getParameterID();

        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter);
        auto* whole = dynamic_cast<juce::AudioParameterInt*> (parameter);
        auto* toggle = dynamic_cast<juce::AudioParameterBool*> (parameter);
        if (choice == nullptr && whole == nullptr && toggle == nullptr)
            continue;

        const LiveParameter<int> asInt { tree, id };
        const LiveParameter<bool> asBool { tree, id };
        // The fallbacks, -1 and the opposite of the switch, can never be the right answer, so any
        // read that misses the tree fails.
        auto expectHeld = [&] (const char* when)
        {
            if (choice != nullptr)
                EXPECT_EQ (asInt.read (-1), choice->getIndex()) << id << " " << when;
            else if (whole != nullptr)
                EXPECT_EQ (asInt.read (-1), whole->get()) << id << " " << when;
            else
                EXPECT_EQ (asBool.read (! toggle->get()), toggle->get()) << id << " " << when;
        };

        expectHeld ("at its default");
        // Normalised values 0, 0.007 and so on up to 0.994 mostly fall between grid steps, so
        // off-grid host values must still read back as whole numbers.
        for (int step = 0; step <= 1000; step += 7)
        {
            parameter->setValueNotifyingHost ((float) step / 1000.0f);
            expectHeld ("after a host value");
        }
        ++checked;
    }

    // The exact total means adding or removing a discrete parameter, or changing its kind, fails
    // here until the count is updated.
    EXPECT_EQ (checked, 403 + 18 + 27);
}

TEST (LiveParameter, FloatsReadTheValueInTheParameterRange)
{
    KestrovaDelayAudioProcessor processor;
    const LiveParameter<float> delay { processor.parameterTree, ids::DELAY_MS };
    auto* parameter = processor.parameterTree.getParameter (ids::DELAY_MS);

    // The fallback 0 differs from both expected values, so these reads come from the parameter:
    // 500 ms at its default and 4000 ms at the top of its range.
    EXPECT_FLOAT_EQ (delay.read (0.0f), 500.0f);
    parameter->setValueNotifyingHost (1.0f);
    EXPECT_FLOAT_EQ (delay.read (0.0f), 4000.0f);
}

TEST (LiveParameter, AParameterTheLayoutLacksReadsTheFallback)
{
    KestrovaDelayAudioProcessor processor;
    const LiveParameter<float> missingFloat { processor.parameterTree, "NOT_IN_THE_LAYOUT" };
    const LiveParameter<int> missingInt { processor.parameterTree, "NOT_IN_THE_LAYOUT" };
    const LiveParameter<bool> missingBool { processor.parameterTree, "NOT_IN_THE_LAYOUT" };
    const LiveParameter<int> unset;

    EXPECT_FALSE (missingFloat.exists());
    EXPECT_FALSE (unset.exists());
    EXPECT_TRUE ((LiveParameter<int> { processor.parameterTree, ids::NUM_TAPS }.exists()));

    EXPECT_EQ (missingFloat.read (-3.5f), -3.5f);
    EXPECT_EQ (missingInt.read (7), 7);
    EXPECT_EQ (unset.read (-2), -2);
    // Both fallbacks come back, so a missing switch returns the caller's value rather than a fixed
    // false.
    EXPECT_TRUE (missingBool.read (true));
    EXPECT_FALSE (missingBool.read (false));
}
}
