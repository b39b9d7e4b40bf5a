/*
 * Drives the plug-in the way an AAX host does, through the effect description and EffectInstance.
 * The description lists one component for each track format, with input equal to output, and a
 * side-chain only on mono. An instance builds an AAX-typed processor whose host parameters are the
 * processor's own plus MasterBypass. initialise takes only matching stem formats and must come
 * before process, while release stops processing. Host bypass passes audio unchanged, and a chunk
 * from one instance restores another and reports the restored values back to the host.
 */
#include <gtest/gtest.h>

#include "aax/shim/AaxEffect.h"
#include "tests/processor/BusLayouts.h"
#include "tests/processor/StateTestSupport.h"

#include <cmath>

// What an AAX host sees of the module, through the stand-in for the wrapper.

namespace ombrel
{
using namespace statetest;

namespace
{
    // Each channel gets its own ramp, base + channel + 0.001 per sample, so a swapped or shifted
    // channel fails an equality check; with base 0.1, channel 2 starts at 2.1.
    std::vector<std::vector<float>> channelsOf (int count, int length, float base)
    {
        std::vector<std::vector<float>> channels ((size_t) count, std::vector<float> ((size_t) length));
        for (int c = 0; c < count; ++c)
            for (int i = 0; i < length; ++i)
                channels[(size_t) c][(size_t) i] = base + (float) c + 0.001f * (float) i;
        return channels;
    }

    // The pointers stay valid only while the vectors are not resized; callers build them right
    // before each process call.
    std::vector<float*> pointersTo (std::vector<std::vector<float>>& channels)
    {
        std::vector<float*> pointers;
        for (auto& channel : channels)
            pointers.push_back (channel.data());
        return pointers;
    }
}

TEST (AaxWrapper, EffectDescription)
{
    const auto description = aax::describeEffect();

    EXPECT_EQ (description.effectId, "com.KestrovaStudios.OmbrelDelay");
    EXPECT_EQ (description.names.joinIntoString ("|"), "Ombrel Delay|Ombrel Delay v1.0.2");
    EXPECT_EQ (description.category, "Delay");
    EXPECT_EQ (description.manufacturer, "Kestrova Studios");
    EXPECT_EQ (description.packageNames.joinIntoString ("|"), "Immersive Delay & MultiFX Tool|Ombrel Delay");
    EXPECT_EQ (description.versionCode, 0x010002);

    // Every track format of one to sixteen channels, in as out; the host's side-chain is mono, so
    // only a mono track offers it (the compressor keys from a side-chain of the output's width).
    juce::StringArray pairs, sideChained;
    // Each component must use the same format in and out. pairs collects output names in
    // description order, and sideChained collects only those that offer a side-chain.
    for (const auto& component : description.components)
    {
        EXPECT_EQ (component.input, component.output) << component.input->name << " / " << component.output->name;
        pairs.add (component.output->name);
        if (component.sideChain)
            sideChained.add (component.output->name);
    }

    // The whole list and its order are compared, so adding, dropping or reordering a format fails
    // here.
    EXPECT_EQ (pairs.joinIntoString (" "), "Mono Stereo LCR LCRS Quad 5.0 5.1 6.0 6.1 7.0 SDDS 7.1 SDDS 7.0 DTS 7.1 DTS "
                                           "7.0.2 7.1.2 Ambisonics 1 Ambisonics 2 Ambisonics 3 5.0.2 5.1.2 5.0.4 5.1.4 "
                                           "7.0.4 7.1.4 7.0.6 7.1.6 9.0.4 9.1.4 9.0.6 9.1.6");
    EXPECT_EQ (sideChained.joinIntoString (" "), "Mono");
}

TEST (AaxWrapper, AnInstanceIsAnAaxProcessorWithTheWrappersBypass)
{
    aax::EffectInstance instance;
    auto& processor = instance.getProcessor();
    EXPECT_EQ (processor.wrapperType, juce::AudioProcessor::wrapperType_AAX);
    EXPECT_EQ (juce::PluginHostType::getPluginLoadedAs(), juce::AudioProcessor::wrapperType_Undefined)
        << "only the creation is marked, so other tests of this process keep their view";

    auto* ombrelProcessor = dynamic_cast<KestrovaDelayAudioProcessor*> (&processor);
    ASSERT_NE (ombrelProcessor, nullptr);
    // The processor also records in hostIdentity that it was loaded as AAX.
    EXPECT_TRUE (ombrelProcessor->hostIdentity.loadedAsAax);

    const auto hostIds = instance.getHostParameterIds();
    // 579 is the processor's 578 parameters plus MasterBypass at the end; index 0 is DELAY_MS and
    // 577 is the last processor parameter.
    EXPECT_EQ (hostIds.size(), 579);
    EXPECT_EQ (hostIds[0], ids::DELAY_MS);
    EXPECT_EQ (hostIds[577], ids::QVLD_RETRACE_CYCLE);
    EXPECT_EQ (hostIds[578], "MasterBypass");
}

TEST (AaxWrapper, InitialisesWithAStemPairAndRunsInTheHostsChannelOrder)
{
    aax::EffectInstance instance;
    const auto* fivePointOne = aax::findStemFormat ("5.1");
    ASSERT_NE (fivePointOne, nullptr);
    // Mismatched input and output formats are refused, and the next call shows that a refusal
    // still lets the instance initialise.
    EXPECT_FALSE (instance.initialise (*fivePointOne, *aax::findStemFormat ("Stereo"), 48000.0, 256));
    ASSERT_TRUE (instance.initialise (*fivePointOne, *fivePointOne, 48000.0, 256));

    auto& processor = instance.getProcessor();
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 6);
    // Bus 1 is the side-chain input; it has no channels on a 5.1 track.
    EXPECT_EQ (processor.getChannelCountOfBus (true, 1), 0);
    EXPECT_FALSE (instance.hasSideChain());

    // The host's 5.1 is L C R Ls Rs LFE; the framework's is L R C LFE Ls Rs.
    EXPECT_EQ (fivePointOne->hostIndexOf (2), 1);
    // hostIndexOf maps a framework channel to the host's: framework 2 (C) is host 1, and framework
    // 3 (LFE) is host 5.
    EXPECT_EQ (fivePointOne->hostIndexOf (3), 5);

    // Bypassed by the host, every channel comes back where it went in.
    auto inputs = channelsOf (6, 256, 0.1f);
    auto outputs = channelsOf (6, 256, 0.0f);
    // Bypass is set through the host parameter's normalised value, with 1 for on.
    instance.setHostParameter (aax::masterBypassId, 1.0f);
    const auto in = pointersTo (inputs);
    // The temporary pointer vector for the outputs lives until the end of this statement, which is
    // long enough for the call.
    instance.process (in.data(), pointersTo (outputs).data(), nullptr, 256);
    EXPECT_EQ (outputs, inputs);

    // Running, the effect changes the signal (full mix, the first echo lands inside the block).
    instance.setHostParameter (aax::masterBypassId, 0.0f);
    // At 48 kHz, 1 ms is 48 samples, so echoes fall well inside each 256-sample block.
    setParameter (*dynamic_cast<KestrovaDelayAudioProcessor*> (&processor), ids::DELAY_MS, 1.0f);
    for (int block = 0; block < 4; ++block)
        instance.process (in.data(), pointersTo (outputs).data(), nullptr, 256);
    EXPECT_NE (outputs, inputs);

    // Released, the instance runs nothing until it is initialised again.
    instance.release();
    // Copying the outputs first lets the next call show that it wrote nothing.
    const auto before = outputs;
    instance.process (in.data(), pointersTo (outputs).data(), nullptr, 256);
    EXPECT_EQ (outputs, before);
}

TEST (AaxWrapper, OnlyAMonoTrackTakesTheSideChain)
{
    aax::EffectInstance mono;
    const auto* monoFormat = aax::findStemFormat ("Mono");
    ASSERT_TRUE (mono.initialise (*monoFormat, *monoFormat, 44100.0, 128));
    EXPECT_TRUE (mono.hasSideChain());
    EXPECT_EQ (mono.getProcessor().getChannelCountOfBus (true, 1), 0) << "off until the host connects one";

    mono.setSideChainConnected (true);
    EXPECT_EQ (mono.getProcessor().getChannelCountOfBus (true, 1), 1);
    // Once connected, the inputs are the mono main channel plus the one key channel.
    EXPECT_EQ (mono.getProcessor().getTotalNumInputChannels(), 2);

    std::vector<float> key (128, 0.5f), signal (128, 0.25f), out (128, 0.0f);
    const float* in[] = { signal.data() };
    float* outs[] = { out.data() };
    // The key goes in as the third argument; nothing is asserted about out, only that a block runs
    // with the key connected.
    mono.process (in, outs, key.data(), 128);

    mono.setSideChainConnected (false);
    EXPECT_EQ (mono.getProcessor().getChannelCountOfBus (true, 1), 0);

    aax::EffectInstance stereo;
    const auto* stereoFormat = aax::findStemFormat ("Stereo");
    ASSERT_TRUE (stereo.initialise (*stereoFormat, *stereoFormat, 44100.0, 128));
    EXPECT_FALSE (stereo.hasSideChain());
    // On a stereo track the connect request is ignored and bus 1 keeps zero channels.
    stereo.setSideChainConnected (true);
    EXPECT_EQ (stereo.getProcessor().getChannelCountOfBus (true, 1), 0);
}

TEST (AaxWrapper, TheProcessorJudgesTheSideChainTheWrapperProposes)
{
    // The wrapper asks a processor whose side-chain is off which tracks may have one: the
    // proposed set counts, so only an output of the side-chain's width takes it.
    using Set = juce::AudioChannelSet;
    KestrovaDelayAudioProcessor processor;
    // The side-chain bus starts disabled, which is the state the wrapper asks about.
    ASSERT_FALSE (processor.getBus (true, 1)->isEnabled());

    // Mono with a mono key is accepted, a main of another width with a key is refused, and any
    // main with the side-chain disabled is accepted.
    const struct { Set main, sideChain; bool accepted; } cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::stereo(), false },
        { Set::create5point1(), Set::disabled(), true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (test::makeLayout (c.main, c.sideChain, c.main)), c.accepted)
            << c.main.getDescription();
}

TEST (AaxWrapper, ChunkRoundTripBetweenTwoInstances)
{
    aax::EffectInstance first, second;
    const auto* stereo = aax::findStemFormat ("Stereo");
    ASSERT_TRUE (first.initialise (*stereo, *stereo, 48000.0, 512));
    ASSERT_TRUE (second.initialise (*stereo, *stereo, 48000.0, 512));

    auto& source = *dynamic_cast<KestrovaDelayAudioProcessor*> (&first.getProcessor());
    // Host values are normalised: DELAY_MS is compared below as the parameter's normalised value,
    // and (24 + 5) / 48 is 5 semitones.
    first.setHostParameter (ids::DELAY_MS, 0.25f);
    first.setHostParameter (ids::tapPitch (2), (24.0f + 5.0f) / 48.0f);
    // Bypass is set on the source instance but must not travel with the chunk.
    first.setHostParameter (aax::masterBypassId, 1.0f);
    source.setMatrixCell (3, 1, true, 0.5f);
    source.setPadOffsetMs (3, 1, 20.0f);
    // Keeping the normalised delay makes the comparison independent of the parameter's range.
    const auto delay = source.parameterTree.getParameter (ids::DELAY_MS)->getValue();

    // Any chunk ID other than juceChunkId gives an empty chunk, and setChunk with such an ID
    // returns false.
    EXPECT_TRUE (first.getChunk ('elck').isEmpty()) << "only the wrapper's own chunk";
    const auto chunk = first.getChunk (aax::juceChunkId);
    ASSERT_FALSE (chunk.isEmpty());
    EXPECT_FALSE (second.setChunk ('elck', chunk.getData(), chunk.getSize()));
    ASSERT_TRUE (second.setChunk (aax::juceChunkId, chunk.getData(), chunk.getSize()));

    auto& target = *dynamic_cast<KestrovaDelayAudioProcessor*> (&second.getProcessor());
    EXPECT_FLOAT_EQ (target.parameterTree.getParameter (ids::DELAY_MS)->getValue(), delay);
    EXPECT_EQ ((int) target.getTapPitchSemis (2), 5);
    // matrixCell takes its indices in the reverse order of setMatrixCell, so the cell set as (3,
    // 1) is read as (1, 3).
    EXPECT_FLOAT_EQ (matrixCell (target, 1, 3), 0.5f);
    EXPECT_FLOAT_EQ (target.getPadOffsetMs (3, 1), 20.0f);
    // The restored instance saves the same bytes it was given.
    EXPECT_EQ (second.getChunk (aax::juceChunkId), chunk);

    // The host learns the restored values, all but its own bypass.
    EXPECT_FLOAT_EQ (second.getHostParameterValue (ids::DELAY_MS), delay);
    EXPECT_FLOAT_EQ (second.getHostParameterValue (ids::tapPitch (2)), (24.0f + 5.0f) / 48.0f);
    // MasterBypass reads 0 on the second instance even though the first one was bypassed when its
    // chunk was taken.
    EXPECT_FLOAT_EQ (second.getHostParameterValue (aax::masterBypassId), 0.0f);
}
} // namespace ombrel
