#pragma once

#include "processor/dsp/GainMath.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace ombrel::dsp
{
class HighLowPassFilters;

enum class CompressorLink { groupLink = 0, linkAll = 1, multiMono = 2 };
enum class CompressorSidechain { external = 0, off = 1, internalFiltered = 2 };

/** Per-block settings of the bus compressor, as plain parameter values. */
struct CompressorSettings
{
    bool power = true;                                      // DYN_POWER
    float thresholdDb = 0.0f;
    float makeupDb = 0.0f;
    float attackMs = 6.0f;
    float releaseMs = 313.0f;
    bool autoRelease = true;
    int ratioIndex = 2;                                     // 1.5:1, 3:1, 4:1, 10:1
    CompressorLink link = CompressorLink::linkAll;
    CompressorSidechain sidechain = CompressorSidechain::off;
    std::array<int, maxDspChannels> channelGroups {};       // 0 none, 1..16 the channel's group

    static CompressorLink linkFromIndex (int index) noexcept;
    static CompressorSidechain sidechainFromIndex (int index) noexcept;
};

/** The host's side-chain input; only used when it has exactly as many channels as the output. */
struct SidechainInput
{
    const float* const* channels = nullptr;
    int numChannels = 0;
};

/** The bus compressor for up to 16 channels.

    Each channel has its own envelope; 17 linked envelopes follow the sum of all channels' levels
    and the sums per channel group. "Link All" and "Group-Link" key a channel from those sums, so a
    signal on N channels reads N times as loud as on one. The gain glides 15 % of the way to its
    target per sample.

    The dynamics fade, the amount by which the compressor is crossfaded out after DYN_POWER goes
    off, belongs to the caller; advanceFade moves it once per block. */
class QuorvexCompressor
{
public:
    static constexpr int numLinkedEnvelopes = maxDspChannels + 1;
    // Where each channel reads its level: 0..16 the linked envelopes, 17..32 its own envelope.
    static constexpr int numLevelSources = numLinkedEnvelopes + maxDspChannels;

    /** Sizes the pre-compressor copy and the detector work buffer and zeroes the linked envelopes;
        channel envelopes and gains carry on. */
    void prepare (double sampleRate, int maximumBlockSize);

    /** Moves the fade one block of numSamples toward DYN_POWER's state: 0 fully in, 1 fully out. */
    static float advanceFade (float fadeAmount, bool power, int numSamples, double sampleRate) noexcept;

    /** Reads the settings for the block and computes its coefficients. */
    void beginBlock (const CompressorSettings& settings) noexcept;

    /** Whether a block with this fade amount runs the compressor at all. */
    bool isActive (float fadeAmount) const noexcept;

    /** Compresses channels 0 .. numChannels - 1 (at most 16) in place and crossfades toward the
        uncompressed signal by fadeAmount. The internal side-chain listens through the side-chain
        cascades of keyFilters. Grows its buffers when the block is longer than prepared for. */
    void process (float* const* channels, int numChannels, int numSamples, float fadeAmount,
                  SidechainInput sidechain, HighLowPassFilters& keyFilters);

    /** Channel c's deepest reduction in the last processed block, 0..20 dB (0 when it did not run). */
    float getBlockReductionDb (int channel) const noexcept;

    static float ratioForIndex (int index) noexcept;

private:
    void compress (float* const* channels, const float* const* key, int numChannels, int numSamples) noexcept;

    double sampleRate = 44100.0;
    CompressorSettings settings;
    float thresholdGain = 1.0f;
    float makeupGain = 1.0f;
    float exponent = 0.0f;
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;

    std::array<float, maxDspChannels> envelope {};
    std::array<float, numLinkedEnvelopes> linkedEnvelope {};
    std::array<float, maxDspChannels> gain {};
    std::array<float, maxDspChannels> smallestGain {};
    bool ranLastBlock = false;

    std::array<int, maxDspChannels> levelSource {};          // index into the packed used sources
    std::array<int, numLevelSources> usedSources {};
    int numUsedSources = 0;

    juce::AudioBuffer<float> preCompressor;
    juce::AudioBuffer<float> keyWork;
};
}
