/*
 * Checks how the delay processor turns its output bus, the host identity and the stored
 * channel-order choice into a channel mapping: layout key, channel names, LFE index and six
 * position masks. Helpers build a processor with a fixed host and a given bus, and read values
 * back from a fully serialised state, so setters are checked by what a host would store. Later
 * tests cover when refreshChannelMapping rebuilds (counted by layoutRevision) and when it reports
 * a change, user labels kept per layout key, and how channel groups and masks reach the sequencer
 * settings. A parameterised suite drives the engine harness through layout switches and expects
 * exactly one rebuild for each.
 */
#include <gtest/gtest.h>

#include "processor/ChannelMapping.h"
#include "processor/PluginProcessor.h"
#include "tests/processor/EngineTestHarness.h"

#include <limits>
#include <memory>
#include <ostream>

namespace ombrel
{
using Set = juce::AudioChannelSet;

namespace
{
    // Identity provider that reports the host type given at construction on every call, so the
    // automatic channel-order standard stays fixed for the whole test.
    struct FixedHost final : ombrel::HostIdentityProvider
    {
        explicit FixedHost (juce::PluginHostType::HostType type) { identity.host.type = type; }
        ombrel::HostIdentity identifyHost() const override { return identity; }
        ombrel::HostIdentity identity;
    };

    // Asks for a layout whose main input matches the output and whose second input bus is
    // disabled; setBusesLayout can refuse a layout, so the result is returned for the caller to
    // check.
    bool setOutput (KestrovaDelayAudioProcessor& processor, const Set& output)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (output);
        layout.inputBuses.add (Set::disabled());
        layout.outputBuses.add (output);
        return processor.setBusesLayout (layout);
    }

    /** A processor in a given host with its output (and main input) set to a channel layout. */
    std::unique_ptr<KestrovaDelayAudioProcessor> makeProcessor (const Set& output,
                                                                 juce::PluginHostType::HostType host = juce::PluginHostType::SteinbergCubase10)
    {
        auto processor = std::make_unique<KestrovaDelayAudioProcessor>();
        // The identity is set before the mapping is built, because the automatic standard (0)
        // resolves from the host type.
        processor->useHostIdentity (FixedHost (host));
        // EXPECT rather than ASSERT, because a googletest ASSERT needs a function returning void
        // and this helper returns the processor.
        EXPECT_TRUE (setOutput (*processor, output)) << output.getDescription();
        // Builds the mapping now instead of waiting for an audio block, so the getters already
        // reflect the requested bus.
        processor->updateChannelMapping();
        return processor;
    }

    /** A property of the state the processor saves now. */
    juce::var stateProperty (KestrovaDelayAudioProcessor& processor, const char* name)
    {
        juce::MemoryBlock saved;
        // Serialises the whole state and parses it back, so the property read is what the saved
        // data holds rather than the live tree.
        processor.getStateInformation (saved);
        return juce::ValueTree::readFromData (saved.getData(), saved.getSize()).getProperty (name);
    }

    void setParameter (KestrovaDelayAudioProcessor& processor, const juce::String& id, float value)
    {
        auto* parameter = processor.parameterTree.getParameter (id);
        // A fatal assertion inside this void helper returns from the helper only; the calling test
        // keeps running.
        ASSERT_NE (parameter, nullptr) << id;
        // Values are given in the parameter's own units and converted to the normalised 0..1 value
        // that setValueNotifyingHost takes.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
}

TEST (ChannelMappingProcessor, MapsTheBusThroughTheHostsConvention)
{
    // Standard is left at 0 (automatic), so the host type passed here resolves it to 3.
    auto processor = makeProcessor (Set::create7point1(), juce::PluginHostType::Reaper);

    EXPECT_EQ (processor->getEffectiveChannelOrderStandard(), 3);
    // The key is "map", the effective standard, an underscore and the active entry's key.
    EXPECT_EQ (processor->getLayoutKey(), "map3_seven_1");
    EXPECT_EQ (processor->mappedChannelCount, 8);
    EXPECT_EQ (processor->getChannelNames(), juce::StringArray ({ "L", "R", "C", "LFE", "LS", "RS", "LRS", "RRS" }));
    // The entry's own order puts the LFE at index 3, the same as the names listed above.
    EXPECT_EQ (processor->getLfeChannelIndex(), 3);
    // Channel 0 is left only and channel 1 right only; channel 6 is a rear speaker, so it is in
    // the rear mask and not the front one.
    EXPECT_TRUE (processor->leftMask[0] && ! processor->leftMask[1] && processor->rightMask[1]);
    EXPECT_TRUE (processor->rearMask[6] && ! processor->frontMask[6]);

    // Standard 8 has no 12-channel entry: the key lists the bus speakers and the names their initials.
    auto immersive = makeProcessor (Set::create7point1point4());
    immersive->setChannelOrderStandard (8);
    EXPECT_EQ (immersive->getLayoutKey(), "L,R,C,LFE,LS,RS,LTF,RTF,LTR,RTR,LRS,RRS");
    // The key abbreviates channel 4 by speaker type ("LS"), while the names abbreviate the bus's
    // full speaker name, giving "LSS".
    EXPECT_EQ (immersive->getChannelNames()[4], "LSS");
}

TEST (ChannelMappingProcessor, SettersClampAndWriteBothProperties)
{
    auto processor = makeProcessor (Set::stereo());

    // 12 lies above the highest standard, 10, so it is stored as 10.
    processor->setChannelOrderStandard (12);
    EXPECT_EQ (processor->getChannelOrderStandard(), 10);
    EXPECT_EQ ((int) stateProperty (*processor, "channel_mapping_standard"), 10);
    // Setting only the standard still writes the override, here its default -1 (no override).
    EXPECT_EQ ((int) stateProperty (*processor, "channel_layout_override"), -1);

    processor->setChannelOrderStandard (3);
    processor->setChannelLayoutOverride (99);
    // Under standard 3 an override of 99 clamps to 13, the highest index that standard accepts.
    EXPECT_EQ (processor->channelMappingChoice.load().layoutOverride, 13);
    EXPECT_EQ ((int) stateProperty (*processor, "channel_layout_override"), 13);

    // A smaller table limits what is read and written, not what is kept.
    processor->setChannelOrderStandard (8);
    // Standard 8 allows at most 6, so the getter and the saved state show 6 while
    // channelMappingChoice still holds 13 for a later return to a larger table.
    EXPECT_EQ (processor->getChannelLayoutOverride(), 6);
    EXPECT_EQ ((int) stateProperty (*processor, "channel_layout_override"), 6);
    EXPECT_EQ (processor->channelMappingChoice.load().layoutOverride, 13);

    processor->setChannelLayoutOverride (-9);
    // Any negative override becomes -1, the "no override" value.
    EXPECT_EQ (processor->getChannelLayoutOverride(), -1);
}

TEST (ChannelMappingProcessor, StoredMappingIsReadWithDefaultsAndAppliedClamped)
{
    juce::ValueTree incoming ("PARAMS");
    // An empty tree yields the defaults: standard 0 (automatic) and override -1.
    EXPECT_EQ (ombrel::readChannelMappingFromState (incoming).standard, 0);
    EXPECT_EQ (ombrel::readChannelMappingFromState (incoming).layoutOverride, -1);

    incoming.setProperty ("channel_mapping_standard", std::numeric_limits<double>::quiet_NaN(), nullptr);
    incoming.setProperty ("channel_layout_override", 1.0e30, nullptr);
    // A NaN standard falls back to 0.
    EXPECT_EQ (ombrel::readChannelMappingFromState (incoming).standard, 0);
    // An override far out of int range saturates at INT_MAX instead of wrapping; clamping to the
    // table happens only when the choice is applied.
    EXPECT_EQ (ombrel::readChannelMappingFromState (incoming).layoutOverride, std::numeric_limits<int>::max());

    auto processor = makeProcessor (Set::stereo());
    incoming.setProperty ("channel_mapping_standard", 3, nullptr);
    incoming.setProperty ("channel_layout_override", 99, nullptr);
    // Applying clamps like the setters do: 99 becomes 13 under standard 3, and both state
    // properties are rewritten.
    processor->applyStoredChannelMapping (ombrel::readChannelMappingFromState (incoming));

    EXPECT_EQ (processor->getChannelOrderStandard(), 3);
    EXPECT_EQ (processor->getChannelLayoutOverride(), 13);
    EXPECT_EQ ((int) stateProperty (*processor, "channel_mapping_standard"), 3);
    EXPECT_EQ ((int) stateProperty (*processor, "channel_layout_override"), 13);

    juce::ValueTree other ("PARAMS");
    // writeChannelMappingToState fills any tree passed in with the clamped values, not just the
    // processor's own state.
    processor->writeChannelMappingToState (other);
    EXPECT_EQ ((int) other.getProperty ("channel_mapping_standard"), 3);
    EXPECT_EQ ((int) other.getProperty ("channel_layout_override"), 13);
}

TEST (ChannelMappingProcessor, MappingIsRebuiltOnlyWhenItsInputsChange)
{
    auto processor = makeProcessor (Set::stereo());
    // Revision taken after makeProcessor has built the mapping once, so later counts cover only
    // what follows.
    const auto rebuilds = processor->layoutRevision.load();

    for (int block = 0; block < 5; ++block)
        EXPECT_FALSE (processor->refreshChannelMapping());
    EXPECT_EQ (processor->layoutRevision, rebuilds);

    // In a Steinberg host, choosing its convention by hand keeps the key: rebuilt, nothing restarts.
    processor->setChannelOrderStandard (1);
    EXPECT_FALSE (processor->refreshChannelMapping());
    // The default host type resolves automatic to 1, so choosing 1 leaves the key as it was:
    // refresh returns false, yet layoutRevision still rises by one.
    EXPECT_EQ (processor->layoutRevision, rebuilds + 1);

    ASSERT_TRUE (setOutput (*processor, Set::create7point0()));
    // A new bus width means a new key, so refresh returns true.
    EXPECT_TRUE (processor->refreshChannelMapping());
    EXPECT_EQ (processor->getLayoutKey(), "map1_seven_0");
    EXPECT_EQ (processor->mappedChannelCount, 7);

    processor->setChannelLayoutOverride (7);
    // Override 7 names another 7-channel entry of standard 1, which replaces the first entry of
    // that width and so changes the key.
    EXPECT_TRUE (processor->refreshChannelMapping());
    EXPECT_EQ (processor->getLayoutKey(), "map1_five_0_2");
    // A second refresh with unchanged inputs returns false.
    EXPECT_FALSE (processor->refreshChannelMapping());

    ASSERT_TRUE (setOutput (*processor, Set::discreteChannels (7)));
    EXPECT_FALSE (processor->refreshChannelMapping()) << "same entry, same width";
    // The masks follow the bus, which names no speakers here, so left alternates: channels 0 and 2
    // in, 1 out.
    EXPECT_TRUE (processor->leftMask[0] && ! processor->leftMask[1] && processor->leftMask[2]);
}

TEST (ChannelMappingProcessor, UserLabelsAreStoredPerLayoutOneFieldPerChannel)
{
    auto processor = makeProcessor (Set::stereo());
    // Each layout key has its own state property, so switching layouts switches label lists.
    const auto stereoKey = "mx_label_overrides_" + processor->getLayoutKey();

    processor->setChannelLabelOverride (1, "bass");
    // "bass" is stored as "BAS"; channel 0 has no label yet, so its field is empty, giving ",BAS".
    EXPECT_EQ (stateProperty (*processor, stereoKey.toRawUTF8()).toString(), ",BAS");
    EXPECT_EQ (processor->getChannelLabelOverrides(), juce::StringArray ({ "", "BAS" }));

    // A comma typed into a label never becomes a field separator.
    processor->setChannelLabelOverride (0, ",x");
    // ",x" is stored as " X": the comma is replaced by a space.
    EXPECT_EQ (processor->getChannelLabelOverrides(), juce::StringArray ({ " X", "BAS" }));

    // Out-of-range channels change nothing but the list is still written at the bus width.
    processor->parameterTree.state.setProperty (stereoKey, "A,B,C,D", nullptr);
    processor->setChannelLabelOverride (5, "zz");
    // The stored list had four fields; the setter ignores channel 5 on a 2-channel bus but writes
    // the existing list back cut to its first two fields.
    EXPECT_EQ (stateProperty (*processor, stereoKey.toRawUTF8()).toString(), "A,B");

    // Another layout has its own labels; the stereo ones come back with the stereo bus.
    ASSERT_TRUE (setOutput (*processor, Set::create5point1()));
    // The 5.1 bus has its own key, whose property has never been written.
    EXPECT_TRUE (processor->getChannelLabelOverrides().isEmpty());
    ASSERT_TRUE (setOutput (*processor, Set::stereo()));
    EXPECT_EQ (processor->getChannelLabelOverrides(), juce::StringArray ({ "A", "B" }));
}

TEST (ChannelMappingProcessor, UserLabelsTravelWithTheSavedState)
{
    auto source = makeProcessor (Set::create5point1());
    source->setChannelLabelOverride (4, "Sur");
    source->setChannelLabelOverride (0, "lft");

    juce::MemoryBlock saved;
    source->getStateInformation (saved);

    auto restored = makeProcessor (Set::create5point1());
    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    // The labels come back at channels 0 and 4, the other four fields empty, because they travel
    // in the saved state under the same layout key.
    EXPECT_EQ (restored->getChannelLabelOverrides(), juce::StringArray ({ "LFT", "", "", "", "SUR", "" }));
}

TEST (ChannelMappingProcessor, ChannelGroupsAndGroupCountComeFromTheParameters)
{
    KestrovaDelayAudioProcessor processor;

    struct CountCase { int choiceIndex; int groups; };
    // The count is a choice index: index 0 gives 0 groups and index n from 1 up gives n + 1, e.g.
    // 3 gives 4 and 15 gives 16.
    for (const auto& c : { CountCase { 0, 0 }, CountCase { 1, 2 }, CountCase { 3, 4 }, CountCase { 15, 16 } })
    {
        setParameter (processor, ids::QVLD_GATE_COUNT, (float) c.choiceIndex);
        EXPECT_EQ (processor.getOrbelleGroupCount(), c.groups) << c.choiceIndex;
    }

    setParameter (processor, ids::channelGroup (0), 3.0f);
    setParameter (processor, ids::channelGroup (4), 7.0f);
    setParameter (processor, ids::channelGroup (15), 16.0f);
    EXPECT_EQ (processor.getChannelGroup (4), 7);
    // The channel index is clamped into 0..15: -3 reads channel 0 (group 3) and 40 reads channel
    // 15 (group 16).
    EXPECT_EQ (processor.getChannelGroup (-3), 3);
    EXPECT_EQ (processor.getChannelGroup (40), 16);
    // Channel 1 was never set and reads 0.
    EXPECT_EQ (processor.getChannelGroup (1), 0);
}

TEST (ChannelMappingProcessor, SequencerSettingsCarryTheParametersAndPositionPairs)
{
    auto processor = makeProcessor (Set::create5point1());
    setParameter (*processor, ids::fb_gate_mode, 2.0f);
    setParameter (*processor, ids::QVLD_GATE_COUNT, 2.0f);
    setParameter (*processor, ids::QVLD_GLIDE, 40.0f);
    setParameter (*processor, ids::QVLD_RETRACE_CYCLE, 1.0f);
    setParameter (*processor, ids::channelGroup (1), 2.0f);

    const auto settings = processor->makeOrbelleSettings();
    EXPECT_EQ (settings.mode, 2);
    // Count index 2 gives 3 groups by the n + 1 rule.
    EXPECT_EQ (settings.customGroupCount, 3);
    EXPECT_NEAR (settings.glidePercent, 40.0f, 0.01f);
    EXPECT_TRUE (settings.retrace);
    EXPECT_EQ (settings.channelGroups[1], 2);
    // Each position pair is the processor's own masks, index 0 holding left, front and ear level,
    // index 1 right, rear and top.
    EXPECT_EQ (settings.positions.leftRight[0], processor->leftMask);
    EXPECT_EQ (settings.positions.leftRight[1], processor->rightMask);
    EXPECT_EQ (settings.positions.frontBack[0], processor->frontMask);
    EXPECT_EQ (settings.positions.frontBack[1], processor->rearMask);
    EXPECT_EQ (settings.positions.downUp[0], processor->earLevelMask);
    EXPECT_EQ (settings.positions.downUp[1], processor->topMask);
}

//==================================================================================================
// The engine follows the host's bus: the block after a layout change rebuilds what the editor
// reads (labels, key, count) and the position masks of the channel-group sequencing.

namespace
{
    using Channels = std::vector<int>;

    // One bus and what the block after switching to it must produce: key, names and the channel
    // lists from which each mask is built.
    struct BusCase
    {
        const char* name;
        Set layout;
        const char* key;
        juce::StringArray labels;
        Channels left, right, front, rear, earLevel, top;
    };

    // googletest prints a parameter through PrintTo in failure messages; only the case name is
    // shown.
    void PrintTo (const BusCase& c, std::ostream* os) { *os << c.name; }

    /** The mask with the listed channels set; channels at or beyond the bus width count as set. */
    std::array<bool, 16> maskOf (const Channels& channels, int width)
    {
        // Example: maskOf({0, 2}, 4) sets channels 0 and 2 and every channel from 4 to 15.
        std::array<bool, 16> mask {};
        for (int c = width; c < 16; ++c)
            mask[(size_t) c] = true;
        for (const auto c : channels)
            mask[(size_t) c] = true;
        return mask;
    }

    // allOf(3) is {0, 1, 2}.
    Channels allOf (int width)
    {
        Channels all;
        for (int c = 0; c < width; ++c)
            all.push_back (c);
        return all;
    }

    // everyOther(1, 5) is {1, 3}: the odd channels below the width.
    Channels everyOther (int first, int width)
    {
        Channels channels;
        for (int c = first; c < width; c += 2)
            channels.push_back (c);
        return channels;
    }

    // Fixture only carrying the parameter; each case builds its own harness.
    class MappingFollowsTheBus : public ::testing::TestWithParam<BusCase> {};
}

TEST_P (MappingFollowsTheBus, NextBlockRebuildsLabelsKeyAndMasks)
{
    const auto& c = GetParam();
    // The harness starts in stereo, and a first run settles the mapping before the revision is
    // taken.
    ombrel::test::EngineHarness h (Set::stereo());
    auto& processor = h.processor;
    // This host type resolves the automatic standard to 1, which the "map1_" keys below expect.
    processor.useHostIdentity (FixedHost (juce::PluginHostType::SteinbergCubase10));
    processor.prepareToPlay (h.sampleRate, h.samplesPerBlock);
    h.runAll (ombrel::test::Signal (64, 0.0f));
    const auto revision = processor.layoutRevision.load();

    h.setLayout (c.layout);
    h.runAll (ombrel::test::Signal (64, 0.0f));

    const auto width = c.layout.size();
    // One rebuild for the switch, however many blocks the run covers.
    EXPECT_EQ (processor.layoutRevision, revision + 1);
    EXPECT_EQ (processor.getLayoutKey(), c.key);
    EXPECT_EQ (processor.mappedChannelCount, width);
    EXPECT_EQ (processor.getChannelNames(), c.labels);
    EXPECT_EQ (processor.leftMask, maskOf (c.left, width));
    EXPECT_EQ (processor.rightMask, maskOf (c.right, width));
    EXPECT_EQ (processor.frontMask, maskOf (c.front, width));
    EXPECT_EQ (processor.rearMask, maskOf (c.rear, width));
    EXPECT_EQ (processor.earLevelMask, maskOf (c.earLevel, width));
    EXPECT_EQ (processor.topMask, maskOf (c.top, width));

    // Steady blocks leave it alone.
    h.runAll (ombrel::test::Signal (256, 0.0f));
    EXPECT_EQ (processor.layoutRevision, revision + 1);
}

// The last lambda names each instance after its case; in the 5.1 case the LFE (3) is in left,
// right, front, rear and top, the centre (2) in left, right and front, and every channel is at ear
// level.
INSTANTIATE_TEST_SUITE_P (
    Buses, MappingFollowsTheBus,
    ::testing::Values (
        BusCase { "FivePointOne", Set::create5point1(), "map1_five_1", { "L", "R", "C", "LFE", "LS", "RS" },
                  { 0, 2, 3, 4 }, { 1, 2, 3, 5 }, { 0, 1, 2, 3 }, { 3, 4, 5 }, allOf (6), { 3 } },
        BusCase { "SevenOneFour", Set::create7point1point4(), "map1_seven_1_4",
                  { "L", "R", "C", "LFE", "LS", "RS", "LTF", "RTF", "LTR", "RTR", "LRS", "RRS" },
                  { 0, 2, 3, 4, 6, 8, 10 }, { 1, 2, 3, 5, 7, 9, 11 }, { 0, 1, 2, 3, 6, 7 }, { 3, 4, 5, 8, 9, 10, 11 },
                  { 0, 1, 2, 3, 4, 5, 10, 11 }, { 3, 6, 7, 8, 9 } },
        // Discrete channels name no speakers: the labels come from the built-in entry of that
        // width, the groups alternate left and right.
        BusCase { "SixteenDiscrete", Set::discreteChannels (16), "map1_nine_1_6",
                  { "L", "R", "C", "LFE", "LS", "RS", "LTF", "RTF", "LTR", "RTR", "LRS", "RRS", "LW", "RW", "LTM", "RTM" },
                  everyOther (0, 16), everyOther (1, 16), allOf (16), allOf (16), allOf (16), allOf (16) }),
    [] (const auto& testParam) { return std::string (testParam.param.name); });
} // namespace ombrel
