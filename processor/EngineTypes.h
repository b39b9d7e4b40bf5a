#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "base/ParameterIds.h"
#include "processor/LiveParameter.h"
#include "processor/dsp/EngineMath.h"
#include "processor/dsp/ModulationLines.h"

#include <array>
#include <cstdint>

// Per-block values and scratch memory of the audio engine. All of it lives inside the processor
// object, so processBlock needs no allocation while the channel count stays the same.
namespace ombrel
{
inline constexpr int maxRepeats = 16;

/** The sample loop runs in slices of at most this many samples: first the per-sample work that
    all channels share, then each channel through the whole slice. */
inline constexpr int sliceLength = 256;

using MatrixRow = std::array<float, numTaps>;

/** The matrix's rows, at most one per channel, held in place so that adding one never allocates. */
class MatrixRows
{
public:
    size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }

    MatrixRow& operator[] (size_t row) noexcept { return rows[row]; }
    const MatrixRow& operator[] (size_t row) const noexcept { return rows[row]; }

    const MatrixRow* begin() const noexcept { return rows.data(); }
    const MatrixRow* end() const noexcept { return rows.data() + count; }

    /** Ignored once every channel has its row. */
    void push_back (const MatrixRow& row) noexcept
    {
        if (count < rows.size())
            rows[count++] = row;
    }

private:
    std::array<MatrixRow, numChannels> rows {};
    size_t count = 0;
};

/** A channel's or a tap's pitch: the semitones the editor shows and the ratio the engine plays,
    stored as one word so that whichever thread sets it last sets both. */
struct alignas (8) PitchValue
{
    float semitones = 0.0f;
    float ratio = 1.0f;

    static PitchValue of (float semitones) noexcept;
};

/** A pad's timing offset as one word: milliseconds, or (musical) sixteenths of a beat that follow
    the tempo. A musical offset's milliseconds are those it had when it was set, for when the time
    mode has no beat. */
struct alignas (8) PadOffset
{
    float ms = 0.0f;
    std::int16_t steps = 0;
    bool musical = false;

    /** Sixteenths beyond this would lie beyond any delay this program keeps; a hostile count is
        held here. */
    static constexpr int maxSteps = 30000;

    static PadOffset milliseconds (float ms) noexcept { return { ms, 0, false }; }
    static PadOffset inSteps (int steps, float stepMs) noexcept;

    /** Where the offset puts the echo now, given a sixteenth's length (0 when there is no beat). */
    float msAt (float stepMs) const noexcept { return musical && stepMs > 0.0f ? (float) steps * stepMs : ms; }
};

/** A channel's meter as a block left it: a level (0..1) for the output and input sources, a
    reduction in dB for the compressor and limiter ones; the source (METER_SRC's index) comes
    with it, so a reader never takes one kind for the other. */
struct alignas (8) MeterReading
{
    float value = 0.0f;
    std::int32_t source = 0;

    bool isGainReduction() const noexcept { return source == 1 || source == 2; }
};

/** The host's transport as a block saw it. */
struct HostTransport
{
    bool playing = false;
    bool bpmValid = false;
    bool positionValid = false;
    float bpm = 120.0f;
    juce::int64 positionSamples = 0;
};

/** What the editor reads of the last block's timing; the audio thread publishes it once per block
    as one unit. */
struct BlockTiming
{
    HostTransport host;
    float bpm = 120.0f;   // the block's tempo: the host's when followed, else the manual one
    int intervalSamples = 1;
    int tapCount = 1;
    double sampleRate = 44100.0;
};

/** Parameters the matrix delay and its frame read each block. */
struct EngineParameters
{
    explicit EngineParameters (juce::AudioProcessorValueTreeState& tree);

    LiveParameter<float> inGainDb;
    LiveParameter<float> outGainDb;
    LiveParameter<float> delayMs;
    LiveParameter<float> preDelayMs;
    LiveParameter<int> preDelayDivision;
    LiveParameter<bool> preDelayAltClock;
    LiveParameter<float> feedback;
    LiveParameter<float> mix;
    LiveParameter<bool> wetKill;
    LiveParameter<bool> dryKill;
    LiveParameter<int> timeMode;
    LiveParameter<bool> syncToHost;
    LiveParameter<float> bpmManual;
    LiveParameter<int> noteDivision;
    LiveParameter<int> numTaps;
    LiveParameter<int> repeater;
    LiveParameter<float> crossfeed;
    LiveParameter<float> decayEndDb;
    LiveParameter<bool> reverse;
};

/** One sounding pad of a channel for the current block. */
struct PadRead
{
    int tap = 0;
    int delay = 1;        // samples behind the write head
    float gain = 0.0f;    // level x channel gain x tap gain x echo gain x tap normalisation
    double ratio = 1.0;   // tap pitch ratio x channel pitch ratio
    bool pitched = false;
    bool reversed = false;
};

/** A pad read while the tap interval crossfades: plain reads at the old and the new interval,
    each gain 0 when that side's echo lies outside the memory or the pattern. */
struct CrossfadeRead
{
    int oldDelay = 1;
    int newDelay = 1;
    float oldGain = 0.0f;
    float newGain = 0.0f;
};

struct ChannelPlan
{
    int numReads = 0;
    std::array<PadRead, numTaps> reads {};
    int numCrossfadeReads = 0;
    std::array<CrossfadeRead, numTaps> crossfadeReads {};
    bool anyStatefulRead = false;   // pitched or reversed reads, which must only run while wet
};

template <size_t size>
constexpr std::array<float, size> unityGains()
{
    std::array<float, size> gains {};
    gains.fill (1.0f);
    return gains;
}

/** Values computed once per block before the sample loop. */
struct BlockSettings
{
    int numOutputs = 0;
    int numInputs = 0;
    int numSamples = 0;
    std::array<int, numChannels> inputOfChannel {};   // min(channel mod inputs, 15)
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    std::array<float, numChannels> inputPeak {};   // with input gain, for the input meters

    bool tapturn = false;
    int pitchQuality = 0;
    bool autoFlipPending = false;

    juce::int64 blockStart = 0;
    bool blockStartFromInternalClock = true;

    int taps = 1;
    int repeats = 1;
    int echoes = 1;
    float mix = 1.0f;
    float crossfeed = 0.0f;
    float feedback = 0.0f;
    bool wetKill = false;
    bool dryKill = false;
    bool delayBypass = false;

    dsp::EchoLaw echoLaw;
    std::array<float, numTaps> echoGain {};
    // What echoLaw and echoGain were last worked out from (the decay in dB as bits).
    bool echoLawKnown = false;
    std::uint32_t echoLawDecayBits = 0;
    int echoLawEchoes = 0;
    int echoLawTaps = 0;
    bool echoLawReversed = false;
    std::array<float, numTaps> tapGain = unityGains<numTaps>();
    std::array<float, numTaps> tapNormalisation {};
    std::array<float, numChannels> channelGain = unityGains<numChannels>();
    // The levels in dB that tapGain and channelGain were last worked out from.
    std::array<float, numTaps> tapGainDb {};
    std::array<float, numChannels> channelGainDb {};

    std::array<MatrixRow, numChannels> matrix {};
    int matrixRowCount = 0;
    std::array<bool, numChannels> channelActive {};

    double bpm = 120.0;   // the tempo in use: the host's when followed, else the manual one
    int interval = 1;
    int preDelay = 0;
    int lineLength = 1;
    double sliceEdgeFadeSamples = 1.0;   // reverse-slice edge fade

    int repeatCount = 0;
    std::array<int, maxRepeats> repeatDelay {};
    std::array<float, maxRepeats> repeatGain {};

    int sliceCap = 1;   // at most sliceLength; smaller only for reads near the end of the memory

    // Set by the stages' per-block set-up; a stage that is off costs no call per sample.
    bool gateOn = false;
    bool channelStripOn = false;
    bool analogOn = false;
    bool analogFeedbackDriveOn = false;
    bool modulationPerSample = false;
    bool readOffsetsOn = false;
    double longestReadOffsetBack = 0.0;   // samples a modulated read may lie behind its tap
    bool chorusOn = false;
    bool tremoloOn = false;
    int orbelleGroups = 0;
};

/** Per-sample values of one slice. The shared part is filled before the channels run; the
    channel part is reused by every channel in turn. */
struct SliceScratch
{
    std::array<std::array<float, sliceLength>, numChannels> preDelayed {};   // input gain applied
    std::array<const float*, numChannels> preDelayedSignal {};   // each input's: preDelayed or the dry copy
    std::array<float, sliceLength> mono {};
    std::array<float, sliceLength> gateGain {};
    std::array<float, sliceLength> wetGain {};
    std::array<std::uint8_t, sliceLength> wetActive {};
    std::array<std::uint8_t, sliceLength> delayBypass {};
    // Per channel, filled only while the stage runs: the write signal after the channel strip,
    // and the channel-group gain on it.
    std::array<std::array<float, sliceLength>, numChannels> stripped {};
    std::array<std::array<float, sliceLength>, numChannels> groupGain {};
    bool allWet = true;          // every sample of the slice has the wet path active
    bool wetAtUnity = false;     // wetGain is 1 throughout the slice
    bool anyDelayBypass = false;

    std::array<float, sliceLength> writeSignal {};
    std::array<float, sliceLength> wet {};
    std::array<float, sliceLength> crossfadeOld {};
    std::array<float, sliceLength> crossfadeNew {};
    std::array<float, sliceLength> bypassSignal {};
    std::array<double, sliceLength> readOffset {};
    dsp::SplitReadOffsets splitReadOffset;   // the channel's offsets split for plain taps
    std::array<double, sliceLength> readPosition {};
    std::array<float, sliceLength> padSamples {};
    std::array<std::uint8_t, sliceLength> skip {};   // read only while anySkip is set
    bool anySkip = false;
};
}
