#include "processor/dsp/PitchShifterVoice.h"

#include "processor/dsp/PitchVectorMath.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace ombrel::dsp
{
using pitchmath::Float4;
using vocoder::frameSize;
using vocoder::hopSize;
using vocoder::numBins;
using vocoder::paddedBins;

namespace
{
    constexpr int lastShiftableBin = numBins - 2;   // 511: bins 0 and Nyquist never receive energy

    // The four Hann windows of a hop sum to 2; 2/3 brings the analysis and synthesis windows'
    // squared sum down to 4/3, which a steady tone keeps as its level change.
    constexpr float overlapScale = 0.6666667f;

    /** Lanes k..k+3 as floats. */
    Float4 binIndices (int k) noexcept
    {
        const auto f = (float) k;
        return Float4::lanes (f, f + 1.0f, f + 2.0f, f + 3.0f);
    }

    float finiteOrZero (float x, float limit) noexcept
    {
        return std::isnan (x) ? 0.0f : std::clamp (x, 0.0f, limit);
    }
}

//==================================================================================================
PitchFftEngine::PitchFftEngine (PitchQuality q)
    : quality (q == PitchQuality::high ? PitchQuality::high : PitchQuality::mid),
      fft (vocoder::fftOrder),
      work (std::make_unique<Workspace>())
{
    for (int n = 0; n < frameSize; ++n)
        work->window[(size_t) n] = (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * n / frameSize));
}

//==================================================================================================
PitchShifterVoice::PitchShifterVoice() noexcept = default;

void PitchShifterVoice::prepare (double sampleRate) noexcept
{
    inputFrame.fill (0.0f);
    outputHop.fill (0.0f);
    overlapAdd.fill (0.0f);
    analysisPhase.fill (0.0f);
    previousMagnitude.fill (0.0f);
    synthesisAccumulator.fill (0.0f);
    lastSynthesizedMagnitude.fill (0.0f);

    writePosition = firstNewSample;
    frameStart = 0;
    currentRatio = 1.0;
    ratioStarted = false;
    previousEnergy = 0.0f;
    energyStarted = false;
    holdOff = 0;
    prepared = sampleRate > 0.0;
}

void PitchShifterVoice::processFrame (PitchFftEngine& engine, double sampleRate) noexcept
{
    auto& w = *engine.work;
    const bool high = engine.quality == PitchQuality::high;
    const auto fs = std::isfinite (sampleRate) ? std::max (sampleRate, 1.0) : 1.0;
    const auto binHz = (float) (fs / frameSize);
    const auto ratio = (float) limitPitchRatio (currentRatio);
    auto* spectrum = w.fft.data();

    // Analysis: the windowed frame, then its spectrum as interleaved (re, im) for bins
    // 0..numBins - 1. The floats after that stay 0, so the padding bins read as silence.
    forEachFrameSegment ([&] (int n, int ring, int count)
    {
        for (int i = 0; i < count; i += 4)
            (Float4::load (w.window.data() + n + i) * Float4::load (inputFrame.data() + ring + i)).store (spectrum + n + i);
    });
    std::fill (spectrum + 2 * numBins, spectrum + 2 * paddedBins, 0.0f);
    engine.fft.performRealOnlyForwardTransform (spectrum, true);

    auto* magnitude = w.magnitude();
    auto* phase = w.phase();
    auto energy4 = Float4::fill (0.0f);
    auto flux4 = Float4::fill (0.0f);
    auto peak4 = Float4::fill (0.0f);

    for (int k = 0; k < paddedBins; k += 4)
    {
        Float4 re, im;
        Float4::deinterleave (spectrum + 2 * k, re, im);
        const auto power = re * re + im * im;
        const auto mag = sqrt (power);
        const auto previous = Float4::load (previousMagnitude.data() + k);
        const auto rise = mag - previous;

        flux4 = flux4 + (pitchmath::select (mag > previous, rise * rise, Float4::fill (0.0f)));
        energy4 = energy4 + power;
        peak4 = max (peak4, mag);
        mag.store (magnitude + k);
        pitchmath::atan2 (im, re).store (phase + k);
    }

    const auto peak = pitchmath::horizontalMax (peak4);
    const auto floor = std::max (peak * 1.0e-5f, 1.0e-7f);

    // True frequencies from the phase advance since the last frame. The expected advance of bin
    // k over one hop is 256 * 2 pi k / 1024, which is k pi / 2 modulo 2 pi.
    {
        const auto expected = Float4::lanes (0.0f, 0.5f * pitchmath::pi, pitchmath::pi, 1.5f * pitchmath::pi);
        const auto floor4 = Float4::fill (floor);
        const auto binHz4 = Float4::fill (binHz);
        const auto hzPerRadian = Float4::fill ((float) (fs / (juce::MathConstants<double>::twoPi * hopSize)));
        auto* trueFrequency = w.trueFrequency();

        for (int k = 0; k < paddedBins; k += 4)
        {
            const auto mag = Float4::load (magnitude + k);
            const auto phi = Float4::load (phase + k);
            const auto previousMag = Float4::load (previousMagnitude.data() + k);
            const auto deviation = pitchmath::wrapPhase (phi - Float4::load (analysisPhase.data() + k) - expected);
            const auto tracked = (mag > floor4) & (previousMag > floor4);

            (binIndices (k) * binHz4 + (tracked & (deviation * hzPerRadian))).store (trueFrequency + k);
            phi.store (analysisPhase.data() + k);
            mag.store (previousMagnitude.data() + k);
        }
    }

    const auto transient = high && detectTransient (pitchmath::horizontalSum (energy4), pitchmath::horizontalSum (flux4), peak);

    if (high)
        shiftBins<true> (w, ratio, binHz, floor);
    else
        shiftBins<false> (w, ratio, binHz, floor);

    auto* shifted = w.shifted();
    const auto shiftedPeak = high ? pitchmath::horizontalMax ([&] {
        auto m = Float4::fill (0.0f);
        for (int k = 0; k < paddedBins; k += 4)
            m = max (m, Float4::load (shifted + k));
        return m;
    }()) : 0.0f;

    // Synthesis phases: each sounding bin advances at its magnitude-weighted shifted frequency;
    // on a HiQ transient the phases snap back to those of the analysis. The resynthesis needs
    // only their cosine and sine, which phase locking then adjusts.
    const auto lock = high && shiftedPeak > 1.0e-7f;
    {
        const auto silent = Float4::fill (1.0e-7f);
        const auto radiansPerHz = Float4::fill ((float) (juce::MathConstants<double>::twoPi * hopSize / fs));
        const auto largest = Float4::fill (std::numeric_limits<float>::max());
        const auto snapThreshold = Float4::fill (std::max (shiftedPeak * 1.0e-4f, 1.0e-7f));
        const auto minimumLength = Float4::fill (1.0e-14f);
        const auto snap = transient && shiftedPeak > 1.0e-7f;
        const auto* frequencySum = w.frequencySum();
        const auto* cosineSum = w.cosineSum();
        const auto* sineSum = w.sineSum();
        auto* phasorCos = w.phasorCos();
        auto* phasorSin = w.phasorSin();

        for (int j = 0; j < paddedBins; j += 4)
        {
            const auto m = Float4::load (shifted + j);
            const auto active = m > silent;
            auto advance = Float4::load (frequencySum + j) / m * radiansPerHz;
            advance = pitchmath::select (abs (advance) <= largest, advance, binIndices (j) * Float4::fill (0.5f * pitchmath::pi));

            auto accumulator = Float4::load (synthesisAccumulator.data() + j);
            accumulator = pitchmath::select (active, pitchmath::wrapPhase (accumulator + pitchmath::wrapPhase (advance)), accumulator);

            if (snap)
            {
                const auto c = Float4::load (cosineSum + j);
                const auto s = Float4::load (sineSum + j);
                const auto snapped = (m > snapThreshold) & (c * c + s * s > minimumLength);
                if (anyLane (snapped))
                    accumulator = pitchmath::select (snapped, pitchmath::wrapPhase (pitchmath::atan2 (s, c)), accumulator);
            }
            accumulator.store (synthesisAccumulator.data() + j);

            Float4 sine, cosine;
            pitchmath::sinCos (accumulator, sine, cosine);
            if (lock)
            {
                cosine.store (phasorCos + j);
                sine.store (phasorSin + j);
            }
            else
            {
                Float4::interleave (active & (m * cosine), active & (m * sine), spectrum + 2 * j);
            }
            (active & m).store (lastSynthesizedMagnitude.data() + j);
        }
    }

    if (lock)
    {
        lockPhases (w, shiftedPeak);

        const auto silent = Float4::fill (1.0e-7f);
        const auto* phasorCos = w.phasorCos();
        const auto* phasorSin = w.phasorSin();
        for (int j = 0; j < paddedBins; j += 4)
        {
            const auto m = Float4::load (shifted + j);
            const auto active = m > silent;
            Float4::interleave (active & (m * Float4::load (phasorCos + j)), active & (m * Float4::load (phasorSin + j)),
                                spectrum + 2 * j);
        }
    }

    // The real inverse transform mirrors the positive half.
    spectrum[1] = 0.0f;
    spectrum[2 * (numBins - 1) + 1] = 0.0f;
    engine.fft.performRealOnlyInverseTransform (spectrum);

    // Overlap-add, then hand out the oldest hop; its place in the ring becomes the newest hop.
    const auto scale = Float4::fill (overlapScale);
    forEachFrameSegment ([&] (int n, int ring, int count)
    {
        for (int i = 0; i < count; i += 4)
        {
            const auto windowed = Float4::load (w.window.data() + n + i) * Float4::load (spectrum + n + i) * scale;
            (Float4::load (overlapAdd.data() + ring + i) + windowed).store (overlapAdd.data() + ring + i);
        }
    });

    auto* oldest = overlapAdd.data() + frameStart;
    std::copy (oldest, oldest + hopSize, outputHop.begin());
    std::fill (oldest, oldest + hopSize, 0.0f);
    frameStart = (frameStart + hopSize) & frameMask;
}

template <typename Fn>
void PitchShifterVoice::forEachFrameSegment (Fn&& fn) const noexcept
{
    const auto firstPart = frameSize - frameStart;
    fn (0, frameStart, firstPart);
    if (frameStart > 0)
        fn (firstPart, 0, frameStart);
}

void PitchShifterVoice::finishFrame (PitchFftEngine& engine, double sampleRate) noexcept
{
    processFrame (engine, sampleRate);
    writePosition = firstNewSample;
}

void PitchShifterVoice::processFftRun (const float* input, float* output, int count, double ratio, PitchFftEngine& engine,
                                       const PitchBlockInfo& block) noexcept
{
    enter (block);
    const auto target = limitPitchRatio (ratio);

    while (count > 0)
    {
        const auto n = std::min (count, frameSize - writePosition);
        glideRatio (target, block.smoothing, n);

        // The new samples of a frame lie in one hop of the ring, never across its end.
        auto* in = inputFrame.data() + ((frameStart + writePosition) & frameMask);
        auto* hop = outputHop.data() + (writePosition - firstNewSample);
        for (int i = 0; i < n; ++i)
        {
            in[i] = limitInput (input[i]);
            output[i] = hop[i];
            hop[i] = 0.0f;
        }

        input += n;
        output += n;
        count -= n;
        writePosition += n;
        if (writePosition == frameSize)
            finishFrame (engine, block.sampleRate);
    }
}

bool PitchShifterVoice::detectTransient (float energy, float flux, float peak) noexcept
{
    if (holdOff > 0)
        --holdOff;

    const auto e = finiteOrZero (energy, 1.0e30f);
    const auto f = finiteOrZero (flux, 1.0e30f);
    const auto signal = peak > 1.0e-7f && e > 1.0e-12f;
    const auto growth = previousEnergy > 1.0e-12f ? e / previousEnergy : (signal ? 100.0f : 1.0f);
    const auto normalisedFlux = f / (e + 1.0e-12f);

    const auto transient = holdOff < 1 && signal
                           && (! energyStarted || previousEnergy < 0.04f * e || (growth > 3.0f && normalisedFlux > 0.1f)
                               || (growth > 1.5f && normalisedFlux > 0.24f));
    if (transient)
        holdOff = 4;

    previousEnergy = signal ? e : 0.0f;
    energyStarted = true;
    return transient;
}

template <bool high>
void PitchShifterVoice::shiftBins (PitchFftEngine::Workspace& w, float ratio, float binHz, float floor) noexcept
{
    const auto* magnitude = w.magnitude();
    const auto* trueFrequency = w.trueFrequency();
    auto* target = w.target.data();
    auto* weightedFrequency = w.weightedFrequency();
    auto* shifted = w.shifted();
    auto* frequencySum = w.frequencySum();
    auto* cosineSum = w.cosineSum();
    auto* sineSum = w.sineSum();

    // Target bins for the whole spectrum at once: round (f / binHz) for bins above the floor
    // whose shifted frequency f stays within bins 1..511. The others go to a spare slot below
    // bin 0 that nothing reads, so the summing loop below needs no branch.
    constexpr int discard = -4;
    {
        const auto ratio4 = Float4::fill (ratio);
        const auto binHz4 = Float4::fill (binHz);
        const auto floor4 = Float4::fill (floor);
        const auto one = Float4::fill (1.0f);
        const auto top = Float4::fill ((float) (numBins - 1));
        const auto firstBin = Float4::fill (1.0f);
        const auto lastBin = Float4::fill ((float) lastShiftableBin);
        const auto none = Float4::fill ((float) discard);

        for (int k = 0; k < paddedBins; k += 4)
        {
            const auto mag = Float4::load (magnitude + k);
            const auto f = ratio4 * Float4::load (trueFrequency + k);
            const auto position = f / binHz4;
            const auto bins = binIndices (k);
            const auto valid = (mag > floor4) & (position >= one) & (top > position) & (bins >= firstBin) & (bins <= lastBin);
            const auto nearest = min (max (truncate (position + Float4::fill (0.5f)), firstBin), lastBin);

            pitchmath::storeIntegers (pitchmath::select (valid, nearest, none), target + k);
            (f * mag).store (weightedFrequency + k);
        }
    }

    std::fill (shifted - 4, shifted + paddedBins + 4, 0.0f);
    std::fill (frequencySum - 4, frequencySum + paddedBins, 0.0f);
    if constexpr (high)
    {
        std::fill (cosineSum - 4, cosineSum + paddedBins, 0.0f);
        std::fill (sineSum - 4, sineSum + paddedBins, 0.0f);
    }

    // In ascending bin order, as the sums are defined. A bin's (re, im) is its magnitude times
    // the cosine and sine of its phase.
    const auto* spectrum = w.fft.data();
    for (int k = 1; k <= lastShiftableBin; ++k)
    {
        const auto j = target[k];
        shifted[j] += magnitude[k];
        frequencySum[j] += weightedFrequency[k];
        if constexpr (high)
        {
            cosineSum[j] += spectrum[2 * k];
            sineSum[j] += spectrum[2 * k + 1];
        }
    }
    shifted[discard] = 0.0f;
}

void PitchShifterVoice::lockPhases (PitchFftEngine::Workspace& w, float peak) noexcept
{
    const auto* shifted = w.shifted();
    const auto* cosineSum = w.cosineSum();
    const auto* sineSum = w.sineSum();
    auto* phasorCos = w.phasorCos();
    auto* phasorSin = w.phasorSin();
    auto* unitCos = w.unitCos();
    auto* unitSin = w.unitSin();
    auto* peaks = w.peaks.data();

    // Peaks: above 0.4 % of the largest bin, at least the left neighbour and above the right
    // one, and standing out from them (or large in their own right). The bins outside 1..511
    // hold 0 and never qualify. Alongside, each bin's summed analysis component as a unit
    // phasor, or 0 where it has no phase to speak of.
    int numPeaks = 0;
    {
        const auto threshold = Float4::fill (std::max (peak * 0.004f, 1.0e-7f));
        const auto standOut = Float4::fill (1.006f);
        const auto large = Float4::fill (0.03f * peak);
        const auto minimumLength = Float4::fill (1.0e-7f);

        for (int j = 0; j < paddedBins; j += 4)
        {
            const auto m = Float4::load (shifted + j);
            const auto left = Float4::loadUnaligned (shifted + j - 1);
            const auto right = Float4::loadUnaligned (shifted + j + 1);
            const auto isPeak = (m > threshold) & (m >= left) & (m > right)
                                & ((m > standOut * max (left, right)) | (m > large));

            for (auto bits = laneBits (isPeak); bits != 0; bits &= bits - 1)
                peaks[numPeaks++] = j + std::countr_zero ((unsigned) bits);

            const auto c = Float4::load (cosineSum + j);
            const auto s = Float4::load (sineSum + j);
            const auto length = sqrt (c * c + s * s);
            const auto valid = length > minimumLength;
            (valid & (c / length)).store (unitCos + j);
            (valid & (s / length)).store (unitSin + j);
        }
    }

    const auto hasPhase = [&] (int bin) { return unitCos[bin] * unitCos[bin] + unitSin[bin] * unitSin[bin] > 0.5f; };
    const auto threshold = std::max (peak * 4.0e-4f, 1.0e-7f);

    // Every bin within 6 of its nearest peak (on equal distance the later one), above 0.04 % of
    // the largest bin and not above 92 % of the peak, keeps the phase offset it has to the peak
    // in the analysis: its phasor becomes the peak's, turned by the angle from the peak's summed
    // component to its own. Between peaks a < b, bin n is nearer to b when 2n >= a + b.
    for (int i = 0; i < numPeaks; ++i)
    {
        const auto p = peaks[i];
        if (! hasPhase (p))
            continue;

        const auto first = std::max (i == 0 ? 1 : (peaks[i - 1] + p + 1) / 2, p - 6);
        const auto last = std::min (i + 1 == numPeaks ? lastShiftableBin : (p + peaks[i + 1] + 1) / 2 - 1, p + 6);
        const auto limit = 0.92f * shifted[p];

        // The peak's phasor times the conjugate of its unit component.
        const auto turnCos = phasorCos[p] * unitCos[p] + phasorSin[p] * unitSin[p];
        const auto turnSin = phasorSin[p] * unitCos[p] - phasorCos[p] * unitSin[p];

        for (int bin = first; bin <= last; ++bin)
        {
            const auto m = shifted[bin];
            if (bin == p || ! (m > threshold) || m > limit || ! hasPhase (bin))
                continue;

            const auto c = unitCos[bin];
            const auto s = unitSin[bin];
            phasorCos[bin] = turnCos * c - turnSin * s;
            phasorSin[bin] = turnSin * c + turnCos * s;
        }
    }
}
}
