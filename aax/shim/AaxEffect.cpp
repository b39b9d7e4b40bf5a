/*
 * Lets an AAX host describe and drive the effect through a small interface over a
 * juce::AudioProcessor. describeEffect builds its own AAX-typed processor and tries every pair of
 * stem formats through layoutForStems, which asks the processor's buses what they accept and
 * prefers a layout with a mono side-chain. EffectInstance owns one processor: initialise picks the
 * layout and prepares it, and process copies the host's channels into a buffer in the framework's
 * order and back. The parameter and chunk calls keep a cache of the values the host last learnt.
 * Set-up and processing share the processor's callback lock.
 */
#include "aax/shim/AaxEffect.h"

#include "base/PluginIdentity.h"


namespace ombrel::aax
{
namespace
{
    using Layout = juce::AudioProcessor::BusesLayout;

    /** Every bus in its default set, the optional ones enabled. */
    Layout defaultLayoutWithEveryBus (const juce::AudioProcessor& processor)
    {
        Layout layout;
        // Input buses come first, then output buses, each in bus index order, so index 0 is the
        // main bus and input index 1 is the side-chain that layoutForStems edits.
        for (int i = 0; i < processor.getBusCount (true); ++i)
            layout.inputBuses.add (processor.getBus (true, i)->getDefaultLayout());
        for (int i = 0; i < processor.getBusCount (false); ++i)
            layout.outputBuses.add (processor.getBus (false, i)->getDefaultLayout());
        return layout;
    }

    int versionCode()
    {
        const auto parts = juce::StringArray::fromTokens (OMBREL_VERSION_STRING, ".", {});
        // Packs major.minor.patch into one int, with a byte each for minor and patch: "1.2.3"
        // gives (1 << 16) | (2 << 8) | 3 = 66051.
        return (parts[0].getIntValue() << 16) | (parts[1].getIntValue() << 8) | parts[2].getIntValue();
    }
}

std::unique_ptr<juce::AudioProcessor> createAaxProcessor()
{
    // The wrapper marks the whole module as AAX; in this process only the creation is, so that
    // processors made elsewhere keep their own view of the host.
    const juce::ScopedValueSetter<juce::AudioProcessor::WrapperType> loadedAs (
        juce::PluginHostType::jucePlugInClientCurrentWrapperType, juce::AudioProcessor::wrapperType_AAX);

    // Makes the processor constructed next report AAX as its wrapper type; resetting to Undefined
    // afterwards keeps a later processor made in this process from inheriting it.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

bool layoutForStems (const juce::AudioProcessor& processor, const juce::AudioChannelSet& input,
                     const juce::AudioChannelSet& output, Layout& layout)
{
    auto current = defaultLayoutWithEveryBus (processor);
    auto* mainInput = processor.getBus (true, 0);
    auto* mainOutput = processor.getBus (false, 0);

    // Each isLayoutSupported call writes into current the whole layout the processor would settle
    // on for that set. The third test rejects a pair where asking for the output moved the main
    // input away from the one requested.
    if ((mainInput != nullptr && ! mainInput->isLayoutSupported (input, &current))
        || (mainOutput != nullptr && ! mainOutput->isLayoutSupported (output, &current))
        || (mainInput != nullptr && current.inputBuses.getReference (0) != input))
        return false;

    // The main buses alone, every other bus off.
    auto found = false;
    auto onlyMains = current;
    for (int i = 1; i < onlyMains.inputBuses.size(); ++i)
        onlyMains.inputBuses.getReference (i) = juce::AudioChannelSet::disabled();
    for (int i = 1; i < onlyMains.outputBuses.size(); ++i)
        onlyMains.outputBuses.getReference (i) = juce::AudioChannelSet::disabled();

    // A mains-only layout that is accepted is kept as the answer, unless the side-chain version
    // below replaces it.
    if (processor.checkBusesLayoutSupported (onlyMains))
    {
        layout = onlyMains;
        found = true;
    }

    // The host's side-chain is mono: it is offered only where the processor takes a mono one
    // with this pair of main formats.
    auto* sideChain = processor.getBus (true, 1);
    if (sideChain == nullptr || ! sideChain->isLayoutSupported (juce::AudioChannelSet::mono(), &current)
        || current.inputBuses.getReference (0) != input || current.outputBuses.getReference (0) != output
        || current.inputBuses.getReference (1) != juce::AudioChannelSet::mono())
        return found;

    // Built from onlyMains, so any buses past the side-chain stay disabled. When accepted it
    // overwrites layout, so a pair that takes both is reported with its side-chain.
    auto withSideChain = onlyMains;
    withSideChain.inputBuses.getReference (1) = juce::AudioChannelSet::mono();
    if (processor.checkBusesLayoutSupported (withSideChain))
    {
        layout = withSideChain;
        found = true;
    }

    return found;
}

EffectDescription describeEffect()
{
    // Declared before the processor, so the library stays initialised until the processor has been
    // destroyed.
    const juce::ScopedJuceInitialiser_GUI libraryInitialiser;
    const auto processor = createAaxProcessor();

    EffectDescription description;
    description.effectId = OMBREL_AAX_IDENTIFIER;
    description.names = processor->getAlternateDisplayNames();
    // The product name goes first; removeDuplicates (false) then compares case-sensitively and
    // keeps only the first occurrence of each name.
    description.names.insert (0, OMBREL_PRODUCT_NAME);
    description.names.removeDuplicates (false);
    description.category = "Delay";
    description.manufacturer = OMBREL_COMPANY_NAME;
    description.packageNames = { OMBREL_DESCRIPTION, OMBREL_PRODUCT_NAME };
    description.versionCode = versionCode();

    // Every ordered pair is tried, including pairs whose input and output formats differ; each
    // accepted pair becomes one component.
    for (const auto& input : stemFormats())
    {
        for (const auto& output : stemFormats())
        {
            Layout layout;
            if (layoutForStems (*processor, input.channels, output.channels, layout))
            {
                // The flag comes from the chosen layout, so it is true only where that layout kept
                // a mono second input bus.
                const auto sideChain = layout.getChannelSet (true, 1) == juce::AudioChannelSet::mono();
                description.components.push_back ({ &input, &output, sideChain });
            }
        }
    }

    return description;
}

//==================================================================================================
EffectInstance::EffectInstance() : processor (createAaxProcessor())
{
    // Seeds the cache from each parameter, the wrapper's bypass included, so getHostParameterValue
    // answers before any automation or chunk arrives.
    for (const auto& id : getHostParameterIds())
        if (auto* parameter = findParameter (id))
            hostValues[id] = parameter->getValue();
}

EffectInstance::~EffectInstance()
{
    release();
}

bool EffectInstance::initialise (const StemFormat& input, const StemFormat& output, double newSampleRate,
                                 int newMaxBlockSize)
{
    // Held through the whole reconfiguration so a block cannot run against a half-set layout.
    // release takes the same lock again, which JUCE's re-entrant CriticalSection allows.
    const juce::ScopedLock lock (processor->getCallbackLock());
    // Releasing first means a rejected pair leaves the processor released, not prepared for the
    // previous pair.
    release();

    Layout layout;
    if (! layoutForStems (*processor, input.channels, output.channels, layout))
        return false;

    // A side-chain the host has not connected stays off until it does, where the processor can
    // run without one.
    sideChainOffered = layout.getNumChannels (true, 1) == 1;
    if (sideChainOffered)
    {
        auto withoutSideChain = layout;
        withoutSideChain.inputBuses.getReference (1) = juce::AudioChannelSet::disabled();
        if (processor->checkBusesLayoutSupported (withoutSideChain))
            layout = withoutSideChain;
    }

    if (! processor->setBusesLayout (layout))
        return false;

    inputFormat = &input;
    outputFormat = &output;
    sampleRate = newSampleRate;
    // A block size below 1 becomes 1, so the piece loop in process always advances.
    maxBlockSize = juce::jmax (1, newMaxBlockSize);
    prepare();
    return true;
}

void EffectInstance::prepare()
{
    processor->setRateAndBufferSizeDetails (sampleRate, maxBlockSize);
    processor->prepareToPlay (sampleRate, maxBlockSize);
    // Sized for every input and output channel, at least one, over a whole prepared block.
    // silentSideChain is a zero block of the same length, fed in when the host sends no
    // side-chain.
    channels.setSize (juce::jmax (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels(), 1),
                      maxBlockSize);
    silentSideChain.assign ((size_t) maxBlockSize, 0.0f);
    prepared = true;
}

void EffectInstance::setSideChainConnected (bool connected)
{
    const juce::ScopedLock lock (processor->getCallbackLock());
    auto* bus = processor->getBus (true, 1);
    // Nothing changes before initialise, for a pair without a side-chain, or when the bus is
    // already in the requested state, so a repeated call does not prepare again.
    if (! prepared || ! sideChainOffered || bus == nullptr || bus->isEnabled() == connected)
        return;

    // The bus changes between a release and a fresh prepare, and that prepare also resizes
    // channels for the new input count.
    processor->releaseResources();
    bus->setCurrentLayout (connected ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::disabled());
    prepare();
}

void EffectInstance::release()
{
    const juce::ScopedLock lock (processor->getCallbackLock());
    // releaseResources runs only after a prepare, so the destructor calling release after an
    // explicit release does not call it a second time.
    if (prepared)
        processor->releaseResources();

    prepared = false;
}

void EffectInstance::process (const float* const* inputs, float* const* outputs, const float* sideChain, int numSamples)
{
    const juce::ScopedLock lock (processor->getCallbackLock());
    // Nothing runs unprepared. Otherwise a block of 2500 samples with maxBlockSize 1024 runs as
    // pieces of 1024, 1024 and 452, and a block of 0 runs none.
    if (! prepared)
        return;

    // Preparing again here would allocate on the audio thread.
    for (int start = 0; start < numSamples; start += maxBlockSize)
        processPiece (inputs, outputs, sideChain, start, juce::jmin (maxBlockSize, numSamples - start));
}

void EffectInstance::processPiece (const float* const* inputs, float* const* outputs, const float* sideChain, int start,
                                   int numSamples)
{
    const auto mainIns = processor->getMainBusNumInputChannels();
    const auto mainOuts = processor->getMainBusNumOutputChannels();
    const auto totalIns = processor->getTotalNumInputChannels();

    // The framework's channel order, taken from the host's; the side-chain follows the main
    // inputs, silent when the host sends none.
    channels.clear();
    // Main input channel c is read from the host's buffer at hostIndexOf (c), and start offsets
    // into that buffer for this piece.
    for (int c = 0; c < mainIns; ++c)
        channels.copyFrom (c, 0, inputs[inputFormat->hostIndexOf (c)] + start, numSamples);
    // Every channel past the main inputs gets the same side-chain samples.
    for (int c = mainIns; c < totalIns; ++c)
        channels.copyFrom (c, 0, sideChain != nullptr ? sideChain + start : silentSideChain.data(), numSamples);

    // Wraps channels' pointers with this piece's length, so a short last piece needs no resize of
    // channels.
    juce::AudioBuffer<float> block (channels.getArrayOfWritePointers(), channels.getNumChannels(), numSamples);
    midi.clear();

    // The wrapper's bypass applies only when the processor has no bypass parameter of its own.
    if (masterBypass.get() && processor->getBypassParameter() == nullptr)
        processor->processBlockBypassed (block, midi);
    else
        processor->processBlock (block, midi);

    // Only main output channels are copied back, each to the host index its format gives.
    for (int c = 0; c < mainOuts; ++c)
        juce::FloatVectorOperations::copy (outputs[outputFormat->hostIndexOf (c)] + start, channels.getReadPointer (c),
                                           numSamples);
}

//==================================================================================================
juce::StringArray EffectInstance::getHostParameterIds() const
{
    juce::StringArray ids;
    // Only parameters that carry an id are listed, and the wrapper's bypass id is appended last.
    for (auto* parameter : processor->getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            ids.add (withId->paramID);

    ids.add (masterBypassId);
    return ids;
}

juce::AudioProcessorParameter* EffectInstance::findParameter (const juce::String& id)
{
    // Checked first, so a processor parameter with this same id is never returned.
    if (id == masterBypassId)
        return &masterBypass;

    for (auto* parameter : processor->getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            if (withId->paramID == id)
                return parameter;

    return nullptr;
}

float EffectInstance::getHostParameterValue (const juce::String& id) const
{
    const auto found = hostValues.find (id);
    // An unknown id reads 0.
    return found != hostValues.end() ? found->second : 0.0f;
}

void EffectInstance::setHostParameter (const juce::String& id, float normalisedValue)
{
    if (auto* parameter = findParameter (id))
    {
        // The value is clamped to 0..1, and the cache is read back from the parameter, so it holds
        // what the parameter kept (a bool rounds to 0 or 1), not the host's raw number.
        parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalisedValue));
        hostValues[id] = parameter->getValue();
    }
}

juce::MemoryBlock EffectInstance::getChunk (std::uint32_t chunkId) const
{
    juce::MemoryBlock chunk;
    // Any other id yields an empty block.
    if (chunkId == juceChunkId)
        processor->getStateInformation (chunk);
    return chunk;
}

bool EffectInstance::setChunk (std::uint32_t chunkId, const void* data, size_t size)
{
    if (chunkId != juceChunkId)
        return false;

    // setStateInformation takes an int size, so a larger size is cut to the largest int.
    processor->setStateInformation (data, (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max()));

    // The host keeps its own copy of every value; the wrapper brings it up to date, all but the
    // bypass, which belongs to the host.
    for (const auto& id : getHostParameterIds())
        if (id != masterBypassId)
            if (auto* parameter = findParameter (id))
                hostValues[id] = parameter->getValue();

    return true;
}
}
