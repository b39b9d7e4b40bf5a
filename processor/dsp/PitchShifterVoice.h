#pragma once

#include "processor/dsp/PitchRatio.h"
#include "processor/dsp/RealFft.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

namespace ombrel::dsp
{
namespace vocoder
{
    inline constexpr int fftOrder = 10;
    inline constexpr int frameSize = 1 << fftOrder;             // analysis window, 1024 samples
    inline constexpr int hopSize = frameSize / 4;               // 75 % overlap
    inline constexpr int numBins = frameSize / 2 + 1;           // 0 Hz to Nyquist
    inline constexpr int paddedBins = (numBins + 7) / 8 * 8;    // whole vectors of up to eight; the extra bins stay silent

    /** A frame completed at one call is emitted over the next frameSize calls. */
    inline constexpr int latencySamples = frameSize;

    /** What one voice carries from one frame to the next. */
    struct FrameState
    {
        // The input frame and the overlap-add accumulator are rings that start at frameStart,
        // so a hop moves a start index instead of 768 samples of each.
        alignas (64) std::array<float, frameSize> input {};          // the last 1024 input samples
        alignas (64) std::array<float, hopSize> output {};           // the finished output, read one per call
        alignas (64) std::array<float, frameSize> overlapAdd {};
        alignas (64) std::array<float, paddedBins> analysisPhase {};
        alignas (64) std::array<float, paddedBins> previousMagnitude {};
        alignas (64) std::array<float, paddedBins> synthesisAccumulator {};
        int frameStart = 0;                     // ring index of the frame's oldest sample, a multiple of hopSize
        float previousEnergy = 0.0f;
        int holdOff = 0;                        // frames before another transient may be declared
        bool energyStarted = false;
    };

    /** Bins padded by one vector on each side, so that neighbour reads need no bounds checks;
        everything outside 0..numBins - 1 stays 0 unless a step says otherwise. */
    struct BinArray
    {
        alignas (64) std::array<float, paddedBins + 16> storage {};
        float* operator()() noexcept             { return storage.data() + 8; }
        const float* operator()() const noexcept { return storage.data() + 8; }
    };

    /** Two sums per bin side by side, (magnitude, magnitude-weighted frequency) or (re, im),
        for the summing step. Eight spare pairs below bin 0 take what no bin may receive. */
    struct BinPairs
    {
        static constexpr int spare = 8;
        alignas (64) std::array<float, 2 * (paddedBins + spare)> storage {};
        float* operator()() noexcept             { return storage.data() + 2 * spare; }
        const float* operator()() const noexcept { return storage.data() + 2 * spare; }
    };

    /** The working memory of one frame. */
    struct Workspace
    {
        alignas (64) std::array<float, frameSize> frame {};          // the windowed frame, then the resynthesis
        alignas (64) std::array<float, 2 * paddedBins> spectrum {};  // interleaved (re, im); padding bins silent
        alignas (64) std::array<float, frameSize> window {};   // periodic Hann
        BinArray magnitude, phase, weightedFrequency;
        BinArray shifted, frequencySum, cosineSum, sineSum;
        BinPairs magnitudeSums, componentSums;                  // the four above while they are summed
        BinArray phasorCos, phasorSin;                          // the resynthesis phase of each bin
        BinArray unitCos, unitSin;                              // each bin's summed component as a unit phasor
        BinArray peakLimit;                                     // the locking limit of each bin as a peak
        BinArray lockLimit, lockTurnCos, lockTurnSin;           // what phase locking does to each bin
        alignas (64) std::array<std::int32_t, paddedBins> target {};
        std::array<int, paddedBins + 8> peaks {};   // room for a whole vector's lanes past the last peak
    };

    /** Everything a frame needs besides the voice's own state. */
    struct FrameContext
    {
        Workspace& work;
        const RealFft& fft;
        bool high;
        double sampleRate;
        float ratio;
    };

    using FrameFunction = void (*) (FrameState&, const FrameContext&) noexcept;

    /** The frame on the x86-64 baseline (or plain C++ elsewhere), and on AVX2 with FMA. */
    void processFrameBaseline (FrameState&, const FrameContext&) noexcept;
    void processFrameAvx2 (FrameState&, const FrameContext&) noexcept;
    /** Whether the processor and the operating system run AVX2 and FMA. */
    bool cpuHasAvx2() noexcept;
}

/** The 1024-point transforms of one pitch quality and the working memory of a frame. Every voice of
    that quality shares it: a voice finishes its whole frame inside the call that completes the
    hop, so nothing in here has to outlive a call. Audio thread only, one voice at a time. */
class PitchFftEngine
{
public:
    /** Which vector instructions the frames use: the widest the processor has, or the x86-64
        baseline everywhere (the two differ by float rounding only). */
    enum class Instructions { widest, baseline };

    /** MidQ or HiQ; HiQ adds transient snapping and phase locking. */
    explicit PitchFftEngine (PitchQuality quality, Instructions instructions = Instructions::widest);

    PitchQuality getQuality() const noexcept { return quality; }
    const RealFft& getFft() const noexcept { return fft; }
    bool usesAvx2() const noexcept { return processFrame == &vocoder::processFrameAvx2; }

private:
    friend class PitchShifterVoice;

    PitchQuality quality;
    std::unique_ptr<vocoder::Workspace> work;
    RealFft fft;    // on work's frame and spectrum
    vocoder::FrameFunction processFrame;
};

/** One phase-vocoder pitch shifter: one sample in, one sample out, 1024 samples later. Frames of
    1024 samples are analysed every 256 samples; every spectral peak's energy moves to the bin of
    its shifted true frequency, and the phases advance at the shifted frequencies. In HiQ a
    transient snaps the phases back to the analysis phases, and the bins around each peak keep
    their phase offsets to it (phase locking), which keeps chords and percussive material from
    smearing.

    The voice holds only what lives from one frame to the next; the frame's working memory is the
    engine's. */
class PitchShifterVoice
{
public:
    PitchShifterVoice() noexcept;

    /** Silent, ratio 1 again; ready when the rate is above 0. */
    void prepare (double sampleRate) noexcept;

    /** The next use starts from a clean state, whenever it comes; costs nothing now. */
    void requestReset() noexcept { presence.requestReset(); }

    /** One sample through the shifter at a ratio (limited to 0.1..8; anything that is not a
        finite positive number counts as 1), gliding there with the block's 20 ms smoothing. */
    float processFft (float input, double ratio, PitchFftEngine& engine, const PitchBlockInfo& block) noexcept
    {
        enter (block);
        glideRatio (limitPitchRatio (ratio), block.smoothing, 1);

        state.input[(size_t) ((state.frameStart + writePosition) & frameMask)] = limitInput (input);
        auto& slot = state.output[(size_t) (writePosition - firstNewSample)];
        const auto y = slot;
        slot = 0.0f;

        if (++writePosition == vocoder::frameSize)
            finishFrame (engine, block.sampleRate);

        return y;
    }

    /** count samples through the shifter at one ratio: the same as processFft on each in turn,
        up to float rounding of the ratio glide. output may be input. */
    void processFftRun (const float* input, float* output, int count, double ratio, PitchFftEngine& engine,
                        const PitchBlockInfo& block) noexcept;

    double getCurrentRatio() const noexcept { return currentRatio; }
    int getWritePosition() const noexcept { return writePosition; }

    /** 4 right after a frame that declared a transient, counting down by one per frame. */
    int getTransientHoldOff() const noexcept { return state.holdOff; }

    static constexpr float inputLimit = 1.0e8f;

private:
    static constexpr int firstNewSample = vocoder::frameSize - vocoder::hopSize;
    static constexpr int frameMask = vocoder::frameSize - 1;

    void enter (const PitchBlockInfo& block) noexcept
    {
        if (presence.enter (block.index) || ! prepared)
            prepare (block.sampleRate);
    }

    /** The ratio after `samples` more steps of the one-pole glide towards target. */
    void glideRatio (double target, double smoothing, int samples) noexcept
    {
        if (! ratioStarted || ! (std::isfinite (currentRatio) && currentRatio > 0.0))
        {
            currentRatio = target;
            ratioStarted = true;
            --samples;
        }

        if (samples == 1)
            currentRatio += (target - currentRatio) * smoothing;
        else if (samples > 1)
            currentRatio = target + (currentRatio - target) * std::pow (1.0 - smoothing, (double) samples);
    }

    /** Nothing outside a sane audio range may reach the spectra, where one infinity would turn
        the phase accumulators into NaN for good. */
    static float limitInput (float x) noexcept
    {
        if (std::abs (x) <= inputLimit)
            return x;
        return std::isnan (x) ? 0.0f : std::copysign (inputLimit, x);
    }

    void finishFrame (PitchFftEngine& engine, double sampleRate) noexcept;

    vocoder::FrameState state;
    int writePosition = firstNewSample;     // within the frame, 768..1023
    double currentRatio = 1.0;
    bool ratioStarted = false;
    bool prepared = false;
    BlockPresence presence;
};

/** A fixed number of voices in one heap block, allocated once with its owner: hundreds of
    voices are far too large for the owner's own storage or a stack. */
template <size_t count>
class PitchVoiceBank
{
public:
    PitchVoiceBank() : voices (std::make_unique<std::array<PitchShifterVoice, count>>()) {}

    PitchShifterVoice& operator[] (size_t index) noexcept             { return (*voices)[index]; }
    const PitchShifterVoice& operator[] (size_t index) const noexcept { return (*voices)[index]; }
    auto begin() noexcept { return voices->begin(); }
    auto end() noexcept   { return voices->end(); }
    static constexpr size_t size() noexcept { return count; }

private:
    std::unique_ptr<std::array<PitchShifterVoice, count>> voices;
};
}
