#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "base/AliveToken.h"
#include "base/ParameterIds.h"
#include "base/PublishedSnapshot.h"
#include "base/RelaxedAtomic.h"
#include "platform/HostIdentity.h"
#include "platform/PluginFolders.h"
#include "processor/AnalogParameters.h"
#include "processor/ChannelLayouts.h"
#include "processor/ChannelMapping.h"
#include "processor/ChannelMappingState.h"
#include "processor/EngineTypes.h"
#include "processor/LiveParameter.h"
#include "processor/ModulationChorus.h"
#include "processor/ModulationStage.h"
#include "processor/ParameterLayout.h"
#include "processor/dsp/AnalogColour.h"
#include "processor/dsp/DeEsser.h"
#include "processor/dsp/FourBandEq.h"
#include "processor/dsp/GateExpander.h"
#include "processor/dsp/HighLowPassFilters.h"
#include "processor/dsp/OrbelleSequencer.h"
#include "processor/dsp/PitchShifting.h"
#include "processor/dsp/QuorvexCompressor.h"
#include "processor/dsp/SalvineLimiter.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace ombrel { class UndoHistoryManager; }

/** The plug-in's processor: one per host insert. Per-pad and per-channel DSP state are plain
    members, so processBlock has nothing to allocate for them; only the delay memory and the
    per-channel work buffers, whose sizes follow the sample rate and channel count, are allocated
    when those are known. */
class KestrovaDelayAudioProcessor : public juce::AudioProcessor,
                                    public juce::AudioProcessorValueTreeState::Listener
{
public:
    static constexpr int maxChannels = ombrel::numChannels;
    static constexpr int maxTaps = ombrel::numTaps;

    template <typename T> using Relaxed = ombrel::RelaxedAtomic<T>;
    using MatrixRow = std::array<float, maxTaps>;
    /** Channel and tap pitches: fractional semitones, or whole ones in the AAX revision. */
    using PitchSemitones = std::conditional_t<OMBREL_AAX_REVISION != 0, int, float>;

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

    ombrel::UndoHistoryManager* getUndoHistory() const noexcept { return undoHistory.get(); }

    /** Changes the live state tree's own entries (channel labels, what the preset manager keeps
        there); message thread. A save, which a host may run on another thread, copies the tree
        under the same lock, and a restore swaps it in under it, so neither meets a half-made edit. */
    template <typename Edit>
    void editStateTree (Edit&& edit)
    {
        const juce::ScopedLock lock (stateTreeLock);
        edit (parameterTree.state);
    }

    /** Reads the live state tree's own entries under the same lock, so a restore on another
        thread never swaps the tree away in the middle of the reading. */
    template <typename Read>
    auto readStateTree (Read&& read) const
    {
        const juce::ScopedLock lock (stateTreeLock);
        return read (std::as_const (parameterTree.state));
    }

    // Operations shared between the engine, host state and the editor; each lives in the file of
    // the subsystem that owns it.
    bool loadDefaultPreset();
    void setActivePadsReversed();
    void requestUndoCapture();

    //==============================================================================================
    // Audio block driver and matrix delay engine.

    /** Clears the 16 clip indicators (the editor's meter reset). */
    void clearClipFlags();
    /** The next switch-on of the reverse-slice mode leaves the pads as they are. */
    void suppressNextPadFlip();

    /** Reads the host's transport for this block (audio thread). */
    void updateHostTempo();
    /** The host tempo when followHost is set and the host reported one this block, else bpm
        (audio thread). */
    double resolveBpm (bool followHost, double bpm) const;
    /** The host tempo of the last block when the host reported one, else bpm (any thread). */
    double getEffectiveBpm (double bpm) const;
    /** Whether the host played in the last block (any thread). */
    bool isHostPlaying() const;
    /** The last block's timing as one unit (any thread). */
    ombrel::BlockTiming getBlockTiming() const noexcept { return publishedTiming.read(); }

    void ensureChannelCount (int numChannels);
    void resetChannelState (int numChannels);
    void clearDelayState();

    /** Cached pad choice: 0 Off, 1 Reversed, 2 Normal; 0 outside the matrix. */
    int getPadMode (int tap, int channel) const;
    /** Channel ratio x tap ratio, indices clamped into the matrix. */
    double getPadPitchRatio (int channel, int tap) const;

    //==============================================================================================
    // Channel mapping: the host's channel-order convention, the built-in layout that describes the
    // output bus, its key, channel labels and speaker-position masks.

    int getChannelOrderStandard() const;
    void setChannelOrderStandard (int standard);
    /** The convention in force (1..10): the chosen one, or for automatic the host's. */
    int getEffectiveChannelOrderStandard() const;
    int getChannelLayoutOverride() const;
    void setChannelLayoutOverride (int index);
    static std::span<const ombrel::ChannelLayoutEntry> getChannelLayoutTable (int standard);
    const ombrel::ChannelLayoutEntry* findActiveChannelLayout() const;

    /** Builds the key from the current bus and settings; the audio thread compares layoutIdentity. */
    juce::String getLayoutKey() const;
    /** Rebuilds layoutIdentity, mappedChannelCount and the position masks from the current bus. */
    void updateChannelMapping();
    /** Per block: rebuilds the mapping only when the bus layout, the output count, the standard or
        the override changed since the last rebuild. True when the layout key or the channel count
        changed, which restarts what follows the layout (the channel-group sequence). */
    bool refreshChannelMapping();

    juce::StringArray getChannelNames() const;
    juce::StringArray getChannelLabelOverrides() const;
    void setChannelLabelOverride (int channel, const juce::String& text);
    int getLfeChannelIndex() const;

    /** Writes the standard and the override into a tree about to be saved; the live tree never
        holds them. */
    void writeChannelMappingToState (juce::ValueTree& state) const;
    /** Takes a stored standard and override, read from a tree before it replaced the state. */
    void applyStoredChannelMapping (ombrel::StoredChannelMapping stored);

    /** Replaces the host identity read at construction; call before processing starts. */
    void useHostIdentity (const ombrel::HostIdentityProvider& provider);

    //==============================================================================================
    // Channel groups of the sequencer.

    int getChannelGroup (int channel) const;
    int getOrbelleGroupCount() const;
    static int orbelleGroupCountForIndex (int index);
    /** The sequencer's block settings from the parameters and the position masks. */
    ombrel::dsp::OrbelleSequencer::Settings makeOrbelleSettings() const;

    //==============================================================================================
    // Members, in declaration order; construction runs in this order and destruction the other way.

    juce::AudioProcessorValueTreeState parameterTree;
    juce::CriticalSection stateTreeLock;

    // Raw values, first block.
    ombrel::LiveParameter<int> fbGateModeParam { parameterTree, ombrel::ids::fb_gate_mode };
    ombrel::LiveParameter<float> qvldGlideParam { parameterTree, ombrel::ids::QVLD_GLIDE };
    ombrel::LiveParameter<int> qvldGateCountParam { parameterTree, ombrel::ids::QVLD_GATE_COUNT };
    ombrel::LiveParameter<bool> qvldRetraceCycleParam { parameterTree, ombrel::ids::QVLD_RETRACE_CYCLE };
    std::array<ombrel::LiveParameter<int>, maxChannels> channelGroupParams;
    ombrel::LiveParameter<bool> pitchConstTimeParam { parameterTree, ombrel::ids::PITCH_CONST_TIME };
    ombrel::LiveParameter<int> pitchQualityParam { parameterTree, ombrel::ids::PITCH_QUALITY };
    ombrel::LiveParameter<int> fxSel1Param { parameterTree, ombrel::ids::FXSEL1 };
    ombrel::LiveParameter<int> fxSel2Param { parameterTree, ombrel::ids::FXSEL2 };
    ombrel::LiveParameter<int> meterSrcParam { parameterTree, ombrel::ids::METER_SRC };
    ombrel::LiveParameter<bool> dynPowerParam { parameterTree, ombrel::ids::DYN_POWER };
    ombrel::LiveParameter<bool> quorvexAutoRelParam { parameterTree, ombrel::ids::QUORVEX_AUTO_REL };
    ombrel::LiveParameter<bool> salvineEnableParam { parameterTree, ombrel::ids::SALVINE_ENABLE };
    ombrel::LiveParameter<float> quorvexThreshDbParam { parameterTree, ombrel::ids::QUORVEX_THRESH_DB };
    ombrel::LiveParameter<float> quorvexMakeupDbParam { parameterTree, ombrel::ids::QUORVEX_MAKEUP_DB };
    ombrel::LiveParameter<float> quorvexAttackMsParam { parameterTree, ombrel::ids::QUORVEX_ATTACK_MS };
    ombrel::LiveParameter<float> quorvexReleaseMsParam { parameterTree, ombrel::ids::QUORVEX_RELEASE_MS };
    juce::AudioParameterChoice* quorvexRatioParam = nullptr;
    juce::AudioParameterChoice* quorvexLinkModeParam = nullptr;

    juce::AudioBuffer<float> dryCopy;
    float bypassFade = 0.0f;
    ombrel::LiveParameter<bool> bypassMainParam { parameterTree, ombrel::ids::bypass_main };
    ombrel::LiveParameter<bool> delayBypassParam { parameterTree, ombrel::ids::DELAY_BP };

    float dynamicsFade = 0.0f;
    // Envelopes, gains and the pre-compressor copy of the bus compressor.
    ombrel::dsp::QuorvexCompressor compressor;

    // Raw values, second block.
    ombrel::LiveParameter<int> quorvexScModeParam { parameterTree, ombrel::ids::QUORVEX_SC_MODE };
    ombrel::LiveParameter<bool> chStripBypassParam { parameterTree, ombrel::ids::CHSTRIP_BYPASS };
    ombrel::LiveParameter<bool> gateBypassParam { parameterTree, ombrel::ids::GATE_BYPASS };
    ombrel::LiveParameter<float> gateRangeParam { parameterTree, ombrel::ids::GATE_RANGE };
    ombrel::LiveParameter<float> gateThresholdParam { parameterTree, ombrel::ids::GATE_THRESHOLD };
    ombrel::LiveParameter<float> gateReleaseParam { parameterTree, ombrel::ids::GATE_RELEASE };
    ombrel::LiveParameter<bool> expanderParam { parameterTree, ombrel::ids::EXPANDER };
    ombrel::LiveParameter<bool> gateFastAttackParam { parameterTree, ombrel::ids::GATE_FASTATTK };
    ombrel::LiveParameter<bool> eqBypassParam { parameterTree, ombrel::ids::EQ_BYPASS };
    std::array<ombrel::LiveParameter<float>, 4> eqFreqParams;
    std::array<ombrel::LiveParameter<float>, 4> eqGainParams;
    std::array<ombrel::LiveParameter<float>, 4> eqQParams;
    ombrel::LiveParameter<bool> eqB1ShelfParam { parameterTree, ombrel::ids::EQ_B1_SHELF };
    ombrel::LiveParameter<bool> eqB4ShelfParam { parameterTree, ombrel::ids::EQ_B4_SHELF };
    ombrel::LiveParameter<bool> deessBypassParam { parameterTree, ombrel::ids::DEESS_BYPASS };
    ombrel::LiveParameter<float> deessFreqParam { parameterTree, ombrel::ids::DEESS_FREQ };
    ombrel::LiveParameter<float> deessAmountParam { parameterTree, ombrel::ids::DEESS_AMOUNT };
    ombrel::LiveParameter<float> deessQParam { parameterTree, ombrel::ids::DEESS_Q };
    ombrel::LiveParameter<bool> deessShelfParam { parameterTree, ombrel::ids::DEESS_SHELF };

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

    /** The channel-order convention chosen (0 automatic) with the layout chosen for it (-1
        automatic): one word, as the layout index means something only for its convention. */
    Relaxed<ombrel::StoredChannelMapping> channelMappingChoice { ombrel::StoredChannelMapping {} };
    ombrel::HostIdentity hostIdentity { ombrel::FrameworkHostIdentityProvider().identifyHost() };

    // Delay memory.
    std::vector<juce::AudioBuffer<float>> delayLines;
    std::vector<juce::AudioBuffer<float>> tapSumLines;
    std::vector<juce::AudioBuffer<float>> preDelayLines;
    std::vector<int> delayWritePositions;
    std::vector<int> preDelayWritePositions;

    // Per-pad data, indexed [channel][tap]. The AAX revision holds offsets in milliseconds only.
    Relaxed<ombrel::PadOffset> padOffsets[maxChannels][maxTaps] {};
    Relaxed<std::uint8_t> padStates[maxChannels][maxTaps] {};

    Relaxed<bool> skipNextAutoFlip { false };
    Relaxed<bool> autoFlipPending { false };
    /** The last block's transport, tempo, tap interval and tap count, for the editor. */
    ombrel::PublishedSnapshot<ombrel::BlockTiming> publishedTiming;

    // Channel-strip gate (envelope, gain, open flag).
    ombrel::dsp::GateExpander gate;

    // Channel-strip EQ and de-esser: filters, shared coefficients, design memory, envelopes and
    // the de-esser's crossover.
    ombrel::dsp::FourBandEq eq;
    ombrel::dsp::DeEsser deEsser;

    // Channel layout and mapping. The audio thread owns layoutIdentity and the masks; the editor
    // reads the channel count and the counters, which step at every rebuild and label change.
    ombrel::LayoutKeyIdentity layoutIdentity;
    Relaxed<int> mappedChannelCount { 0 };
    Relaxed<int> layoutRevision { 0 };
    Relaxed<int> labelRevision { 0 };
    std::array<bool, maxChannels> leftMask {}, rightMask {}, frontMask {}, rearMask {}, earLevelMask {}, topMask {};
    /** What the mapping was last built from, so a block rebuilds it only after one of them moved. */
    struct ChannelMappingInputs
    {
        bool valid = false;
        int totalOutputs = 0;
        int standard = 0;
        int layoutOverride = -1;
        bool hasOutputBus = false;
        juce::AudioChannelSet outputLayout;

        /** Whether the output bus (its presence, speakers and the channel count) is the one noted. */
        bool sameBus (const juce::AudioChannelSet* bus, int outputs) const
        {
            return valid && totalOutputs == outputs && hasOutputBus == (bus != nullptr)
                && (bus == nullptr || outputLayout == *bus);
        }
    };
    ChannelMappingInputs mappedInputs;

    Relaxed<float> groupGains[maxChannels] {};
    ombrel::dsp::OrbelleSequencer orbelle;

    // Modulation effects with their rings, phases and smoothed amount.
    ombrel::ModulationStage modulation { parameterTree };
    ombrel::ChorusStage chorus { parameterTree };

    double sampleRate = 44100.0;

    // Timing accumulator.
    double timingAccumulator = 0.0;

    // High-pass and low-pass cascades for the output and the compressor's side-chain, with their
    // design memory.
    ombrel::dsp::HighLowPassFilters passFilters;
    ombrel::LiveParameter<float> hpfHzParam { parameterTree, ombrel::ids::HPF_HZ };
    ombrel::LiveParameter<float> lpfHzParam { parameterTree, ombrel::ids::LPF_HZ };
    ombrel::LiveParameter<int> hpfSlopeParam { parameterTree, ombrel::ids::HPF_SLOPE };
    ombrel::LiveParameter<int> lpfSlopeParam { parameterTree, ombrel::ids::LPF_SLOPE };
    // SALVINE_ENABLE as this block read it.
    bool limiterOn = false;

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

    // Gains in dB; pitches as semitones with their ratios, each one word.
    Relaxed<float> channelGainDb[maxChannels] {};
    Relaxed<float> tapGainDb[maxTaps] {};
    Relaxed<ombrel::PitchValue> channelPitches[maxChannels] {};
    Relaxed<ombrel::PitchValue> tapPitches[maxTaps] {};

    // The matrix: read and written only with matrixLock held (editMatrix), so a copy never holds
    // half of an edit. The audio thread only ever tries the lock: when an edit holds it, the block
    // keeps the last copy and takes the edit the next block.
    juce::CriticalSection matrixLock;
    ombrel::MatrixRows matrixRows;
    /** Pads whose parameter changed since the cells last took them, one bit per tap, per row:
        whoever next holds matrixLock writes them (so a pad change never waits for the lock). */
    std::array<std::atomic<std::uint32_t>, maxChannels> padCellsPending {};

    juce::int64 internalSampleClock = 0;
    bool tapturnWasActive = false;

    // Pitch shifters, per pad (index channel * 24 + tap) and per channel of the delay-bypass
    // path. The voices are allocated once here: hundreds of them would not fit on a stack.
    std::array<ombrel::dsp::GrainState, (size_t) (maxChannels * maxTaps)> padGrainStates {};
    ombrel::dsp::PitchVoiceBank<(size_t) (maxChannels * maxTaps)> padVoicesMid;
    ombrel::dsp::PitchVoiceBank<(size_t) (maxChannels * maxTaps)> padVoicesHigh;
    ombrel::dsp::PitchFftEngine pitchFftMid { ombrel::dsp::PitchQuality::mid };
    ombrel::dsp::PitchFftEngine pitchFftHigh { ombrel::dsp::PitchQuality::high };
    std::array<ombrel::dsp::GrainState, maxChannels> channelGrainStates {};
    ombrel::dsp::PitchVoiceBank<maxChannels> channelVoicesMid;
    ombrel::dsp::PitchVoiceBank<maxChannels> channelVoicesHigh;

    // The delay-bypass path's recent signal per channel, for its grains; the shifters' block
    // (rate, glide factor, block count) and each channel's shifter set-up for the block.
    std::array<ombrel::dsp::ChannelPitchRing, maxChannels> channelPitchRings;
    ombrel::dsp::PitchBlockInfo pitchBlock;
    std::array<ombrel::dsp::PitchReadPlan, maxChannels> channelPitchPlans {};

    // Engine state.
    std::array<double, maxChannels> smoothedChannelRatios {};   // delay-bypass channel pitch glide
    std::array<double, maxChannels> targetChannelRatios {};
    ombrel::dsp::AnalogColouration analogColouration;

    bool delayBypassLast = false;
    bool delayBypassKnown = true;

    std::unique_ptr<ombrel::UndoHistoryManager> undoHistory;

    Relaxed<bool> initApplied { false };
    Relaxed<int> crossfadeMs { 50 };
    Relaxed<bool> timeDragHold { false };
    bool heldIntervalLatched = false;
    int heldIntervalSamples = -1;

    std::array<Relaxed<ombrel::MeterReading>, maxChannels> channelMeters {};
    std::array<Relaxed<bool>, maxChannels> clipFlags {};

    /** This block's timing, the audio thread's own; publishedTiming takes a copy at the block's end. */
    ombrel::BlockTiming blockTiming;
    bool engineStarted = false;

    //==============================================================================================
    // Editor-facing control API. Pads are addressed by tap 0..23 and channel 0..15; calls with an
    // index outside those ranges are ignored.

    /** The matrix rows, the rows the current output can use and the tap count, for the editor. */
    void getMatrixSnapshot (std::vector<MatrixRow>& rows, int& usableRowCount, int& tapCount);
    /** Grows the matrix to at least max(rowCount, 1) rows, at most one per channel; never shrinks.
        Not on the audio thread (it waits for the matrix lock). */
    void ensureMatrixRows (int rowCount);
    /** A cell's level, 0..1; not on the audio thread. */
    void setMatrixCell (int tap, int channel, bool on, float level);
    /** A pad parameter's new choice (0 Off, 1 Reversed, 2 Normal); any thread, never waits. Its
        cell follows when the matrix is next held, which every reader of the matrix does first. */
    void setPadChoice (int tap, int channel, int choice);

    /** Runs edit (ombrel::MatrixRows&) with the matrix held and its pending pad cells written; not
        on the audio thread. Nothing but copying belongs inside: the audio thread skips its copy
        for every block that meets the matrix held. */
    template <typename Edit>
    void editMatrix (Edit&& edit)
    {
        const juce::ScopedLock lock (matrixLock);
        writePendingPadCells();
        edit (matrixRows);
    }

    float getPadOffsetMs (int tap, int channel) const;
    void setPadOffsetMs (int tap, int channel, float ms);
#if ! OMBREL_AAX_REVISION
    void setPadOffsetSteps (int tap, int channel, int steps);
#endif
    void clearPadOffsets();

    /** Stores a gain clamped to -100..12 dB (not-a-number counts as 0) for the engine and asks for
        an undo capture; the gain parameter is left as it is. */
    void setChannelGainDb (int channel, float dB);
    void setTapGainDb (int tap, float dB);
    /** Stores a pitch clamped to -24..24 together with its ratio, and asks for an undo capture. */
    void setChannelPitchSemis (int channel, PitchSemitones semitones);
    void setTapPitchSemis (int tap, PitchSemitones semitones);
    /** The pitch the engine plays; indices are clamped into the matrix. */
    PitchSemitones getChannelPitchSemis (int channel) const;
    PitchSemitones getTapPitchSemis (int tap) const;
    /** A sixteenth of a beat at the last block's tempo, 0 in millisecond time mode. */
    float getMusicalStepMs() const;
    /** Where the pad's offset moves its echo, for the editor to show: 0 nowhere (no offset), 1 still
        within the span of the active taps, 2 beyond it. */
    int getPadOffsetZone (int tap, int channel) const;

    int getCrossfadeMs() const;
    int setCrossfadeMs (int ms);
    bool isQuorvexAutoRelease() const;
    void toggleQuorvexAutoRelease();
    bool isSalvineLimiterOn() const;
    void toggleSalvineLimiter();
    int getMeterSource() const;
    void cycleMeterSource();

    void requestUndo();
    void requestRedo();

    /** Puts an analog profile's values into the analog parameters; message thread only. */
    void applyAnalogProfile (int profileIndex);
    /** Called, on the message thread, before stored values (a host state, a preset, an A/B slot,
        an undo step) replace the parameters: profile choices made before them and not yet
        applied are dropped, so they cannot overwrite the analog values that arrive. */
    void storedValuesArriving() noexcept;

    //==============================================================================================
    // Default preset.

    /** "DefaultPreset.ombrel" in the per-user plug-in folder, which is created; the empty File
        when that folder is unknown. */
    juce::File getDefaultPresetFile() const;
    const ombrel::PluginFolders& getPluginFolders() const noexcept { return pluginFolders; }
    void setPluginFolders (ombrel::PluginFolders folders) { pluginFolders = std::move (folders); }

    ombrel::PluginFolders pluginFolders { ombrel::PluginFolders::systemDefault() };
    ombrel::AliveToken aliveToken;

    // Work the audio thread hands to the message thread, and the engine's working memory.
    Relaxed<bool> defaultLoadRequested { false };
    Relaxed<bool> padFlipRequested { false };
    /** An analog profile chosen off the message thread (host automation): the stored-values
        generation it was chosen in (high half) and the profile + 1 (low half); 0 for none. */
    Relaxed<std::uint64_t> analogProfileRequest { 0 };
    Relaxed<std::uint32_t> storedValuesGeneration { 0 };
    ombrel::EngineParameters engineParams { parameterTree };
    ombrel::BlockSettings block;
    std::array<ombrel::ChannelPlan, maxChannels> channelPlans {};
    ombrel::SliceScratch scratch;
    bool wetFadeCarried = false;

private:
    /** The pitch and pad-offset lists of a state tree, parsed before the matrix lock is taken. */
    struct PitchOffsetLists
    {
        std::vector<PitchSemitones> channelPitches, tapPitches;
        std::vector<float> padOffsets;
#if ! OMBREL_AAX_REVISION
        std::vector<int> musicalModes, musicalSteps;
#endif
    };

    void writePitchAndOffsetLists (juce::ValueTree& state) const;
    static PitchOffsetLists parsePitchAndOffsetLists (const juce::ValueTree& state);
    void applyPitchAndOffsetLists (const PitchOffsetLists& lists);

    // With matrixLock held: the cells of pads changed since, and rows for new channels.
    void writePendingPadCells();
    void growMatrixRows (int rowCount);
    /** Audio thread: the matrix into the block, grown to rowCount rows, unless an edit holds it. */
    void copyMatrixForBlock (int rowCount);

    // Pad offsets held in musical steps (MusicalPadOffsets.cpp); in the AAX revision, which has
    // none, these keep every offset in milliseconds and the musical lists out of a saved state.
    static void parseMusicalOffsetLists (const juce::ValueTree& state, PitchOffsetLists& lists);
    /** A restored pad's offset: the musical lists' entry for the pad in place of what it held. */
    static ombrel::PadOffset withMusicalOffset (const PitchOffsetLists& lists, size_t pad, ombrel::PadOffset offset);
    using PadOffsetTable = std::array<ombrel::PadOffset, (size_t) (maxChannels * maxTaps)>;
    static void writeMusicalOffsetLists (juce::ValueTree& state, const PadOffsetTable& offsets);
    /** The length of a sixteenth at this tempo; 0 in millisecond time mode. */
    float musicalStepMsAt (float bpm) const;
    /** The pitch families of parameterChanged; false when the ID is not one of them. */
    bool handlePitchParameterChange (const juce::String& parameterID, float newValue);
    /** Puts a stored tree in place of the parameter state, as a restore rather than an edit. */
    void replaceParameterState (const juce::ValueTree& incoming);
    void postAnalogProfile (int profileIndex);
    // The active layout and its key for one reading of channelMappingChoice.
    const ombrel::ChannelLayoutEntry* activeLayoutFor (ombrel::StoredChannelMapping choice) const;
    ombrel::LayoutKeyIdentity layoutIdentityFor (ombrel::StoredChannelMapping choice) const;
    /** Inside applyAnalogProfile (message thread only). */
    bool applyingAnalogProfile = false;

    template <size_t N>
    static constexpr std::array<float, N> filled (float v)
    {
        std::array<float, N> a {};
        a.fill (v);
        return a;
    }

    static BusesProperties makeBuses();

    //==============================================================================================
    // Block driver (AudioBlockDriver.cpp, EngineTiming.cpp, EngineRequests.cpp).
    void renderBlock (juce::AudioBuffer<float>& buffer);
    void runStartupCountdown();
    void updateReverseSliceMode();
    void readBlockParameters (int numOutputs, int numInputs, int numSamples);
    void applyMainBypass (juce::AudioBuffer<float>& buffer, int numOutputs, int numSamples);
    void publishMeters (const juce::AudioBuffer<float>& buffer, int numOutputs, int numSamples);
    void setUpTiming();
    void startIntervalCrossfadeOnChange();
    void startWetFade (float target);
    void handleEngineRequests();
    void runPadFlipMessage();

    // Matrix delay engine (MatrixEngineSetup.cpp, MatrixEngine.cpp, MatrixTaps.cpp).
    void setUpMatrixBlock();
    void planChannelReads();
    void renderDelay (juce::AudioBuffer<float>& buffer);
    int runSharedSlice (const juce::AudioBuffer<float>& buffer, int start, int end);
    int runWetFade (int start, int end);
    /** The input after pre-delay and input gain for a slice: the block's dry copy where it
        passes as it is, else the slice scratch. */
    const float* preDelayInput (int input, const juce::AudioBuffer<float>& buffer, int start, int count);
    void stepWetFade();
    void renderChannelSlice (juce::AudioBuffer<float>& buffer, int channel, int start, int end);
    void writeChannelSlice (int channel, int start, int end, int writeStart);
    void sumChannelTaps (int channel, int start, int end, int writeStart);
    /** Adds the plain taps' reads to the slice's tap sum from `from` on, or, when fresh, writes
        them there in place of what it held. */
    void sumPlainTaps (const ombrel::ChannelPlan& plan, const float* line, int from, int count, int readStart,
                       bool fresh);
    void sumCrossfadeTaps (const ombrel::ChannelPlan& plan, const float* line, int count, int readStart);
    void sumStatefulTaps (int channel, const float* line, int sliceStart, int from, int count, int readStart);
    void finishChannelSlice (juce::AudioBuffer<float>& buffer, int channel, int start, int end, int writeStart);

    //==============================================================================================
    // Stage hooks: each lives in the Stage*.cpp file named for its stage, which documents its
    // contract. Per-sample hooks that depend on state shared by all channels take the index of
    // the sample within the current slice of scratch memory.

    // Pitch (StagePitch.cpp).
    void preparePitchStage (int numChannels);
    void resetPadPitchState();
    void resetChannelPitchState (int numChannels);
    void beginPitchBlock();
    void readPitchedPad (int channel, int tap, const float* ring, int ringLength, const double* positions, int count,
                         double ratio, int padDelay, int writeIndex, float* out);
    /** Whether readPitchedPad reads the positions it is given this block. */
    bool pitchedPadsReadPositions() const;
    void pitchReversedPad (int channel, int tap, float* samples, int count, double ratio);
    float pitchBypassChannel (int channel, float sample);
    void planChannelPitch();

    // Modulation (StageModulation.cpp).
    void prepareModulationStage();
    void ensureModulationLines (int numChannels);
    void clearModulationLines();
    void beginModulationBlock();
    void advanceModulation (int sliceIndex);
    double modulationReadOffset (int channel, int sliceIndex);
    float modulateBypassLine (int channel, int sliceIndex, float sample);
    float vibratoBypassLine (int channel, int sliceIndex, float sample);
    float applyChorus (int channel, int sliceIndex, float wet);
    float tremoloGain (int channel, int sliceIndex);

    /** The mod and vibrato LFOs need their per-sample step this block (the chorus may need the
        per-sample clock on its own). */
    bool modulationClockPerSample = false;

    // Channel strip (StageChannelStrip.cpp).
    void prepareChannelStrip();
    void beginChannelStripBlock();
    float gateGainForLevel (float detectorLevel);
    void processChannelStrip (float* frame, int numChannels);
    void endChannelStripBlock();

    // Output high-pass and low-pass filters (StageOutputFilters.cpp).
    void resizeOutputFilters (int numChannels);
    void updateOutputFilterDesign();
    void applyOutputFilters (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples);
    /** DYN_POWER on with the "Internal (HPF)" side-chain this block: the filters key the
        compressor instead. Set with the compressor's settings, so both read the same values. */
    bool filtersKeyCompressor = false;
    /** The output cascades sat idle last block (keying the compressor): they hold old audio. */
    bool outputFiltersIdle = false;

    // Compressor and limiter (StageDynamics.cpp).
    void prepareDynamics (int samplesPerBlock);
    float restingDynamicsFade() const;
    void beginDynamicsBlock (int numSamples);
    void applyDynamics (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples,
                        const juce::AudioBuffer<float>& sidechain, int sidechainChannels);
    void publishDynamicsReductions (int numChannels);

    // Analog colouration (StageAnalog.cpp).
    void prepareAnalogStage (int numChannels);
    void beginAnalogBlock();
    float analogDrive (int channel, float sample);
    float analogFeedbackDrive (int channel, float sample);
    float analogColour (int channel, float wet, float gateGain);

    ombrel::AnalogParameters analogParams { parameterTree };

    // Channel-group sequencing (StageOrbelle.cpp).
    void resetOrbelleSequence();
    void beginOrbelleBlock();
    void prepareOrbelleSteps();
    void alignOrbelleToHost();
    void advanceOrbelle (float* channelGains, int numChannels);

    /** Polls the hand-off flags on the message thread; being a member, it stops with the
        processor, so no request can reach a deleted instance. */
    class EngineRequestTimer final : private juce::Timer
    {
    public:
        explicit EngineRequestTimer (KestrovaDelayAudioProcessor& processorToServe);
        ~EngineRequestTimer() override;

        /** Whether the caller is on the message thread, as the timer last saw it. The framework's
            own answer reads an id that a host moves under a lock (attaching its run loop makes
            its thread the message thread); the audio thread asks too, and must neither wait for
            that lock nor read the id without it. */
        bool isOnMessageThread() const noexcept;

    private:
        void timerCallback() override;
        KestrovaDelayAudioProcessor& owner;
        // The processor is made on the message thread; each tick notes where the timer runs now.
        Relaxed<juce::Thread::ThreadID> messageThread { juce::Thread::getCurrentThreadId() };
    };

    void cacheParameterPointers();
    /** Calls f for every parameter this processor listens to besides ANA_PROFILE. */
    template <typename Fn> void forEachMatrixListenerParameter (Fn&& f);

    EngineRequestTimer engineRequestTimer { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrovaDelayAudioProcessor)
};
