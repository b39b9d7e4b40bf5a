#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "processor/ParameterLayout.h"
#include "processor/RelaxedAtomic.h"
#include "processor/dsp/DeEsser.h"
#include "processor/dsp/FourBandEq.h"
#include "processor/dsp/GateExpander.h"
#include "processor/dsp/HighLowPassFilters.h"
#include "processor/dsp/QuorvexCompressor.h"
#include "processor/dsp/SalvineLimiter.h"

#include <array>
#include <memory>
#include <vector>

class UndoHistoryManager;

/** The plug-in's processor: one per host insert. All per-pad and per-channel DSP state lives in
    the object itself; only the delay memory and per-channel work buffers are allocated later. */
class KestrovaDelayAudioProcessor : public juce::AudioProcessor,
                                    public juce::AudioProcessorValueTreeState::Listener
{
public:
    static constexpr int maxChannels = ombrel::numChannels;
    static constexpr int maxTaps = ombrel::numTaps;

    using RawValue = std::atomic<float>*;
    template <typename T> using Relaxed = ombrel::RelaxedAtomic<T>;
    using MatrixRow = std::array<float, maxTaps>;

    KestrovaDelayAudioProcessor();
    ~KestrovaDelayAudioProcessor() override;

    //==============================================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    bool applyBusLayouts (const BusesLayout& layouts) override;

    //==============================================================================================
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** Channels of the main output set in the current layout, limited to 0..16. */
    int getMainOutputChannelCount() const;

    UndoHistoryManager* getUndoHistory() const noexcept { return undoHistory.get(); }

    // Operations shared between the engine, host state and the editor; each lives in the file of
    // the subsystem that owns it.
    bool loadDefaultPreset();
    void setActivePadsReversed();
    void requestUndoCapture();

    //==============================================================================================
    // Members, in declaration order; construction runs in this order and destruction the other way.

    juce::AudioProcessorValueTreeState parameterTree;

    // Raw values, first block.
    RawValue fbGateModeParam = nullptr;
    RawValue qvldGlideParam = nullptr;
    RawValue qvldGateCountParam = nullptr;
    RawValue qvldRetraceCycleParam = nullptr;
    std::array<RawValue, maxChannels> channelGroupParams {};
    RawValue pitchConstTimeParam = nullptr;
    RawValue pitchQualityParam = nullptr;
    RawValue fxSel1Param = nullptr;
    RawValue fxSel2Param = nullptr;
    RawValue meterSrcParam = nullptr;
    RawValue dynPowerParam = nullptr;
    RawValue quorvexAutoRelParam = nullptr;
    RawValue salvineEnableParam = nullptr;
    RawValue quorvexThreshDbParam = nullptr;
    RawValue quorvexMakeupDbParam = nullptr;
    RawValue quorvexAttackMsParam = nullptr;
    RawValue quorvexReleaseMsParam = nullptr;
    juce::AudioParameterChoice* quorvexRatioParam = nullptr;
    juce::AudioParameterChoice* quorvexLinkModeParam = nullptr;

    juce::AudioBuffer<float> dryCopy;
    float bypassFade = 0.0f;
    RawValue bypassMainParam = nullptr;
    RawValue delayBypassParam = nullptr;

    float dynamicsFade = 0.0f;
    // Envelopes, gains and the pre-compressor copy of the bus compressor.
    ombrel::dsp::QuorvexCompressor compressor;

    // Raw values, second block.
    RawValue quorvexScModeParam = nullptr;
    RawValue chStripBypassParam = nullptr;
    RawValue gateBypassParam = nullptr;
    RawValue gateRangeParam = nullptr;
    RawValue gateThresholdParam = nullptr;
    RawValue gateReleaseParam = nullptr;
    RawValue expanderParam = nullptr;
    RawValue gateFastAttackParam = nullptr;
    RawValue eqBypassParam = nullptr;
    std::array<RawValue, 4> eqFreqParams {};
    std::array<RawValue, 4> eqGainParams {};
    std::array<RawValue, 4> eqQParams {};
    RawValue eqB1ShelfParam = nullptr;
    RawValue eqB4ShelfParam = nullptr;
    RawValue deessBypassParam = nullptr;
    RawValue deessFreqParam = nullptr;
    RawValue deessAmountParam = nullptr;
    RawValue deessQParam = nullptr;
    RawValue deessShelfParam = nullptr;

    ombrel::dsp::SalvineLimiter limiter;

    std::array<Relaxed<float>, maxChannels> compressorGainReductionDb {};
    std::array<Relaxed<float>, maxChannels> limiterGainReductionDb {};
    Relaxed<float> gateGainReductionDb { 0.0f };
    Relaxed<float> deEsserGainReductionDb { 0.0f };

    // Start-up countdown for the user's default preset.
    Relaxed<bool> hostStateRestored { false };
    Relaxed<bool> defaultLoadArmed { false };
    Relaxed<bool> defaultLoadPending { false };
    Relaxed<int> defaultLoadCountdown { 0 };

    Relaxed<int> channelMappingStandard { 0 };
    Relaxed<int> channelLayoutOverride { -1 };

    // Delay memory.
    std::vector<juce::AudioBuffer<float>> delayLines;
    std::vector<juce::AudioBuffer<float>> tapSumLines;
    std::vector<juce::AudioBuffer<float>> preDelayLines;
    std::vector<int> delayWritePositions;
    std::vector<int> preDelayWritePositions;

    // Per-pad data, indexed [channel][tap].
    Relaxed<float> padOffsetMs[maxChannels][maxTaps] {};
    Relaxed<bool> padOffsetMusical[maxChannels][maxTaps] {};
    Relaxed<int> padOffsetSteps[maxChannels][maxTaps] {};
    Relaxed<std::uint8_t> padStates[maxChannels][maxTaps] {};

    Relaxed<bool> skipNextAutoFlip { false };
    Relaxed<bool> autoFlipPending { false };
    Relaxed<int> publishedIntervalSamples { 1 };
    Relaxed<int> publishedTapCount { 1 };
    Relaxed<float> publishedBpm { 120.0f };

    // Channel-strip gate (envelope, gain, open flag).
    ombrel::dsp::GateExpander gate;

    // Channel-strip EQ and de-esser: filters, shared coefficients, design memory, envelopes and
    // the de-esser's crossover.
    ombrel::dsp::FourBandEq eq;
    ombrel::dsp::DeEsser deEsser;

    // Channel layout and mapping.
    juce::String layoutKey;
    int mappedChannelCount = 0;
    int layoutRevision = 0;
    int labelRevision = 0;
    std::array<bool, maxChannels> leftMask {}, rightMask {}, frontMask {}, rearMask {}, earLevelMask {}, topMask {};

    float groupGains[maxChannels] {};

    // Modulation rings.
    std::vector<std::vector<float>> chorusRings;
    std::vector<int> chorusWriteIndices;

    double sampleRate = 44100.0;

    // Modulation and timing accumulators.
    double modPhase = 0.0;
    double chorusPhase = 0.0;
    double tremPhase = 0.0;
    double vibPhase = 0.0;
    double timingAccumulator = 0.0;

    // High-pass and low-pass cascades for the output and the compressor's side-chain, with their
    // design memory.
    ombrel::dsp::HighLowPassFilters passFilters;

    // Wet fade, tap interval and pre-delay crossfades.
    bool wetKillLast = false;
    bool dryKillLast = false;
    float wetFadeGain = 1.0f;
    float wetFadeStart = 1.0f;
    float wetFadeTarget = 1.0f;
    int wetFadeRemaining = 0;
    int wetFadeLength = 0;
    bool wetKillClearing = false;
    int activeIntervalSamples = 0;
    int previousIntervalSamples = 0;
    int intervalFadeRemaining = 0;
    int intervalFadeLength = 0;
    int activePreDelaySamples = 0;
    int previousPreDelaySamples = 0;
    int preDelayFadeRemaining = 0;
    int preDelayFadeLength = 0;

    // Gains and pitches, in dB and semitones.
    Relaxed<float> channelGainDb[maxChannels] {};
    Relaxed<float> tapGainDb[maxTaps] {};
    Relaxed<float> channelPitchSemis[maxChannels] {};
    Relaxed<float> tapPitchSemis[maxTaps] {};

    juce::CriticalSection matrixLock;
    std::vector<MatrixRow> matrixRows;

    std::array<Relaxed<float>, maxChannels> channelPitchSemisAtomic {};
    std::array<Relaxed<float>, maxTaps> tapPitchSemisAtomic {};
    std::array<Relaxed<float>, maxChannels> channelPitchRatioAtomic {};
    std::array<Relaxed<float>, maxTaps> tapPitchRatioAtomic {};

    juce::int64 internalSampleClock = 0;
    bool tapturnWasActive = false;

    // Engine state.
    std::array<double, maxChannels> channelSmoothedA {};
    std::array<double, maxChannels> channelSmoothedB {};

    bool delayBypassLast = false;
    bool delayBypassKnown = true;

    std::unique_ptr<UndoHistoryManager> undoHistory;

    bool initApplied = false;
    Relaxed<int> crossfadeMs { 50 };
    Relaxed<bool> timeDragHold { false };
    bool heldIntervalLatched = false;
    int heldIntervalSamples = -1;

    std::array<Relaxed<float>, maxChannels> channelMeters {};
    std::array<Relaxed<bool>, maxChannels> clipFlags {};

    float hostBpm = 120.0f;
    bool hostBpmValid = false;
    bool hostIsPlaying = false;
    juce::int64 hostPositionSamples = 0;
    bool hostPositionValid = false;
    bool engineStarted = false;

private:
    template <size_t N>
    static constexpr std::array<float, N> filled (float v)
    {
        std::array<float, N> a {};
        a.fill (v);
        return a;
    }

    static BusesProperties makeBuses();
    void cacheParameterPointers();
    /** Calls f for every parameter this processor listens to besides ANA_PROFILE. */
    template <typename Fn> void forEachMatrixListenerParameter (Fn&& f);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrovaDelayAudioProcessor)
};
