#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"
#include "tests/processor/BusLayouts.h"

// A VST3 host proposes a set for the inactive sidechain too, which the processor accepts until
// the sidechain is switched on; the AAX revision judges the proposed set alone (tests/aax).

namespace ombrel
{
using Set = juce::AudioChannelSet;
using ombrel::test::makeLayout;

TEST (Vst3SidechainProposal, AProposedSidechainCountsOnlyOnceItIsOn)
{
    const auto surround = Set::create5point1();
    KestrovaDelayAudioProcessor processor;
    EXPECT_TRUE (processor.checkBusesLayoutSupported (makeLayout (surround, Set::stereo(), surround)));
}

TEST (Vst3SidechainProposal, AppliedLayoutsAndTheInactiveSidechain)
{
    KestrovaDelayAudioProcessor processor;
    const auto surround = Set::create7point1point4();

    // A VST3 wrapper proposes a set for every bus and keeps inactive ones off; the plug-in keeps
    // the proposal, since the host reads it back.
    ASSERT_TRUE (processor.setBusesLayoutWithoutEnabling (makeLayout (surround, Set::stereo(), surround)));
    EXPECT_EQ (processor.getChannelLayoutOfBus (false, 0), surround);
    EXPECT_EQ (processor.getChannelLayoutOfBus (true, 0), surround);
    EXPECT_FALSE (processor.getBus (true, 1)->isEnabled());
    EXPECT_EQ (processor.getBus (true, 1)->getLastEnabledLayout(), Set::stereo());
    EXPECT_EQ (processor.getMainOutputChannelCount(), 12);

    // Once switched on, the sidechain has to follow the output.
    EXPECT_TRUE (processor.setBusesLayout (makeLayout (surround, surround, surround)));
    EXPECT_TRUE (processor.getBus (true, 1)->isEnabled());
    EXPECT_FALSE (processor.setBusesLayout (makeLayout (Set::stereo(), surround, Set::stereo())));

    EXPECT_TRUE (processor.setBusesLayout (makeLayout (Set::mono(), Set::disabled(), Set::mono())));
    EXPECT_EQ (processor.getMainOutputChannelCount(), 1);

    // A refused layout leaves the current one in place.
    EXPECT_FALSE (processor.setBusesLayout (makeLayout (Set::stereo(), Set::disabled(), Set::mono())));
    EXPECT_EQ (processor.getChannelLayoutOfBus (false, 0), Set::mono());
}
} // namespace ombrel
