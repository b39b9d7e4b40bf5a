#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "aax/shim/AaxStemFormats.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace ombrel::aax
{
/** The id of the one state chunk the wrapper keeps: the processor's whole state. */
inline constexpr std::uint32_t juceChunkId = ('j' << 24) | ('u' << 16) | ('c' << 8) | 'e';

/** The id of the host bypass parameter the wrapper adds when the processor has none of its own. */
inline constexpr const char* masterBypassId = "MasterBypass";

/** What the module tells the host about its one effect. */
struct EffectDescription
{
    /** One way the effect can sit on a track: its input and output stem formats, and whether it
        offers the host its side-chain input (the wrapper's side-chain is always mono). */
    struct Component
    {
        const StemFormat* input = nullptr;
        const StemFormat* output = nullptr;
        bool sideChain = false;
    };

    juce::String effectId;
    juce::StringArray names;
    juce::String category;
    juce::String manufacturer;
    juce::StringArray packageNames;
    int versionCode = 0;
    std::vector<Component> components;
};

/** The module's description entry point: builds a processor of its own to learn which stem
    formats it accepts, as the wrapper does. */
EffectDescription describeEffect();

/** The bus layout the wrapper gives the processor for a pair of main stem formats: the side-chain
    mono where the processor accepts that, else disabled; false when the pair is not accepted. */
bool layoutForStems (const juce::AudioProcessor& processor, const juce::AudioChannelSet& input,
                     const juce::AudioChannelSet& output, juce::AudioProcessor::BusesLayout& layout);

/** The processor as the wrapper creates it: typed as an AAX plug-in. */
std::unique_ptr<juce::AudioProcessor> createAaxProcessor();

/** One instance on a track, driven as the wrapper drives the processor: initialised with a pair
    of stem formats, run on the host's buffers (in the host's channel order, with the host's
    bypass), saved and restored through the chunk, and released. Message thread, except
    process. */
class EffectInstance
{
public:
    EffectInstance();
    ~EffectInstance();

    /** Sets the processor's buses for the stem pair and prepares it; false (and the processor
        left released) when the pair is not one it accepts. */
    bool initialise (const StemFormat& input, const StemFormat& output, double sampleRate, int maxBlockSize);
    /** The host connected or disconnected a side-chain: the side-chain bus follows, where the
        stem pair has one, and the processor is prepared again. */
    void setSideChainConnected (bool connected);
    bool hasSideChain() const noexcept { return sideChainOffered; }
    void release();

    /** Runs one block (the audio thread). inputs and outputs hold the stem pair's channels in the
        host's order; sideChain is the mono side-chain or null. While bypassed, the processor's
        bypassed processing runs instead. A block longer than the prepared size runs in pieces of
        that size; nothing runs before initialise or after release. The set-up calls above take
        the processor's callback lock, which a block holds while it runs, so a block never meets
        the buffers half reconfigured. */
    void process (const float* const* inputs, float* const* outputs, const float* sideChain, int numSamples);

    /** The host's parameter ids: the processor's, then the wrapper's own bypass. */
    juce::StringArray getHostParameterIds() const;
    /** The value the host last learnt for a parameter (after setChunk, or its own setting). */
    float getHostParameterValue (const juce::String& id) const;
    /** Host automation: sets a parameter, or the wrapper's bypass, by id. */
    void setHostParameter (const juce::String& id, float normalisedValue);

    /** The chunk the host stores with its session; empty for any other id than juceChunkId. */
    juce::MemoryBlock getChunk (std::uint32_t chunkId) const;
    /** Restores a chunk; false for any other id. Afterwards the host learns every parameter's
        value, as the wrapper tells it. */
    bool setChunk (std::uint32_t chunkId, const void* data, size_t size);

    juce::AudioProcessor& getProcessor() noexcept { return *processor; }

private:
    void prepare();
    void processPiece (const float* const* inputs, float* const* outputs, const float* sideChain, int start, int count);
    juce::AudioProcessorParameter* findParameter (const juce::String& id);

    std::unique_ptr<juce::AudioProcessor> processor;
    juce::AudioParameterBool masterBypass { juce::ParameterID { masterBypassId, 0 }, "Master Bypass", false };
    std::map<juce::String, float> hostValues;

    const StemFormat* inputFormat = nullptr;
    const StemFormat* outputFormat = nullptr;
    bool prepared = false;
    bool sideChainOffered = false;
    double sampleRate = 44100.0;
    int maxBlockSize = 1024;
    juce::AudioBuffer<float> channels;
    std::vector<float> silentSideChain;
    juce::MidiBuffer midi;
};
}
