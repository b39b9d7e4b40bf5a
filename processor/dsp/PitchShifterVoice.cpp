/*
 * Runs the phase-vocoder shifter of the mid and high qualities for one stream at a time.
 * PitchFftEngine holds the FFT, the workspace, a Hann window and the frame kernel, chosen once at
 * construction (the AVX2 kernel only when the widest instructions are asked for and the CPU has
 * them), and any quality but high runs as mid. A PitchShifterVoice holds one stream's input ring
 * and output buffer: processFftRun stores input and hands out output until a frame fills, then
 * finishFrame runs the kernel and starts the next frame.
 */
#include "processor/dsp/PitchShifterVoice.h"

#include "processor/dsp/CpuFeatures.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "processor/dsp/PitchVectorMath.h"
#include "processor/dsp/PitchVocoderKernel.h"

namespace ombrel::dsp
{
using vocoder::frameSize;

void vocoder::processFrameBaseline (FrameState& state, const FrameContext& context) noexcept
{
    processFrame<pitchmath::Float4> (state, context);
}

bool vocoder::cpuHasAvx2() noexcept
{
    return cpuSupportsAvx2 (true);
}

//==================================================================================================
PitchFftEngine::PitchFftEngine (PitchQuality q, Instructions instructions)
    : quality (q == PitchQuality::high ? PitchQuality::high : PitchQuality::mid),
      work (std::make_unique<vocoder::Workspace>()),
      fft (vocoder::fftOrder, work->frame.data(), work->spectrum.data()),
      processFrame (instructions == Instructions::widest && vocoder::cpuHasAvx2() ? &vocoder::processFrameAvx2
                                                                                 : &vocoder::processFrameBaseline)
{
    // Periodic Hann window: dividing by frameSize rather than frameSize - 1 leaves the last sample
    // just above zero.
    for (int n = 0; n < frameSize; ++n)
        work->window[(size_t) n] = (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * n / frameSize));
}

//==================================================================================================
PitchShifterVoice::PitchShifterVoice() noexcept = default;

void PitchShifterVoice::prepare (double sampleRate) noexcept
{
    state = {};
    writePosition = firstNewSample;
    currentRatio = 1.0;
    ratioStarted = false;
    // A rate that is not positive, or NaN, leaves the voice unprepared.
    prepared = sampleRate > 0.0;
}

void PitchShifterVoice::finishFrame (PitchFftEngine& engine, double sampleRate) noexcept
{
    // The kernel runs at the limited current ratio, with the high quality's extras only for
    // PitchQuality::high.
    const vocoder::FrameContext context { *engine.work, engine.fft, engine.quality == PitchQuality::high, sampleRate,
                                          (float) limitPitchRatio (currentRatio) };
    engine.processFrame (state, context);
    writePosition = firstNewSample;
}

void PitchShifterVoice::processFftRun (const float* input, float* output, int count, double ratio, PitchFftEngine& engine,
                                       const PitchBlockInfo& block) noexcept
{
    enter (block);
    const auto target = limitPitchRatio (ratio);

    while (count > 0)
    {
        // Pieces end at the frame's end: with writePosition 10 short of frameSize and count 25, 10
        // samples complete the frame and the other 15 go to the next one.
        const auto n = std::min (count, frameSize - writePosition);
        glideRatio (target, block.smoothing, n);

        // The new samples of a frame lie in one hop of the ring, never across its end.
        auto* in = state.input.data() + ((state.frameStart + writePosition) & frameMask);
        // Output lags input: each slot read here holds what earlier frames left at this position,
        // and it is cleared once read.
        auto* hop = state.output.data() + (writePosition - firstNewSample);
        // Input first: output may be input. Three plain passes vectorise where one would not.
        for (int i = 0; i < n; ++i)
            in[i] = limitInput (input[i]);
        std::copy (hop, hop + n, output);
        std::fill (hop, hop + n, 0.0f);

        input += n;
        output += n;
        count -= n;
        writePosition += n;
        if (writePosition == frameSize)
            finishFrame (engine, block.sampleRate);
    }
}
}
