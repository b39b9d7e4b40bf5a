#pragma once

// One phase-vocoder frame, written once for any vector type V (Float4, Float8) and compiled by
// each file that includes it for its own instruction set. Everything here has internal
// linkage, so the two compilations never stand in for each other at link time. Include after
// PitchVectorMath.h (and, for Float8, after PitchVectorMathAvx2.h), and after the standard
// headers named below, which must not be compiled for a wider instruction set than the
// baseline: <algorithm>, <array>, <bit>, <cmath>, <cstdint>, <limits>.

#include "processor/dsp/PitchShifterVoice.h"

namespace ombrel::dsp::vocoder
{
namespace
{
    using pitchmath::select;
    using pitchmath::wrapPhase;

    constexpr int lastShiftableBin = numBins - 2;   // 511: bins 0 and Nyquist never receive energy
    constexpr int frameMask = frameSize - 1;
    constexpr int discard = -4;                     // the spare bin of the bins that move nowhere

    // Four Hann windows a hop apart sum to 2 and their squares to 3/2, so 2/3 brings a frame
    // that comes back unchanged out at its level. A steady tone's resynthesised frames carry no
    // window shape, so it comes out 2 x 2/3 = 4/3 (2.5 dB) louder.
    constexpr float overlapScale = 0.6666667f;

    /** For every 8-bit lane mask, the positions of its set bits, first to last. */
    constexpr auto setBitPositions = []
    {
        std::array<std::array<std::uint8_t, 8>, 256> table {};
        for (unsigned mask = 0; mask < 256; ++mask)
        {
            int count = 0;
            for (unsigned bit = 0; bit < 8; ++bit)
                if ((mask >> bit) & 1u)
                    table[mask][(size_t) count++] = (std::uint8_t) bit;
        }
        return table;
    }();

    float finiteOrZero (float x, float limit) noexcept
    {
        return std::isnan (x) ? 0.0f : std::clamp (x, 0.0f, limit);
    }

    /** Calls fn (frameIndex, ringIndex, count) for the one or two runs of the frame in a ring
        that starts at frameStart. */
    template <typename Fn>
    void forEachFrameSegment (int frameStart, Fn&& fn) noexcept
    {
        const auto firstPart = frameSize - frameStart;
        fn (0, frameStart, firstPart);
        if (frameStart > 0)
            fn (firstPart, 0, frameStart);
    }

    /** HiQ's transient detector: true when this frame's energy jumps, or its spectrum changes
        sharply, and none was declared in the three frames before. */
    bool detectTransient (FrameState& state, float energy, float flux, float peak) noexcept
    {
        if (state.holdOff > 0)
            --state.holdOff;

        const auto e = finiteOrZero (energy, 1.0e30f);
        const auto f = finiteOrZero (flux, 1.0e30f);
        const auto signal = peak > 1.0e-7f && e > 1.0e-12f;
        const auto growth = state.previousEnergy > 1.0e-12f ? e / state.previousEnergy : (signal ? 100.0f : 1.0f);
        const auto normalisedFlux = f / (e + 1.0e-12f);

        const auto transient = state.holdOff < 1 && signal
                               && (! state.energyStarted || state.previousEnergy < 0.04f * e
                                   || (growth > 3.0f && normalisedFlux > 0.1f) || (growth > 1.5f && normalisedFlux > 0.24f));
        if (transient)
            state.holdOff = 4;

        state.previousEnergy = signal ? e : 0.0f;
        state.energyStarted = true;
        return transient;
    }

    /** Every bin from 1 to 511 adds its magnitude, weighted frequency and (re, im) to the sums
        of its target, in ascending bin order as the sums are defined; bins that are to move
        nowhere aim at a spare pair that nothing reads. A bin is one vector addition to all of
        its target's sums, and a run of bins with the same target adds up in a register, so
        each sum still sees the same additions in the same order. MidQ has no use for the
        (re, im) sums. */
    template <typename V, bool high>
    void sumIntoTargets (Workspace& w) noexcept
    {
        using pitchmath::Float4;
        const auto* spectrum = w.spectrum.data();
        const auto* magnitude = w.magnitude();
        const auto* weightedFrequency = w.weightedFrequency();
        const auto* target = w.target.data();
        auto* magnitudeSums = w.magnitudeSums();
        auto* componentSums = w.componentSums();
        std::fill (magnitudeSums + 2 * discard, magnitudeSums + 2 * paddedBins, 0.0f);
        if constexpr (high)
            std::fill (componentSums + 2 * discard, componentSums + 2 * paddedBins, 0.0f);

        const auto load = [&] (int j) { return pitchmath::loadPairs (magnitudeSums + 2 * j, high ? componentSums + 2 * j : nullptr); };
        const auto store = [&] (int j, Float4 sums) { pitchmath::storePairs (sums, magnitudeSums + 2 * j, high ? componentSums + 2 * j : nullptr); };

        // Bin 0 is included for whole vectors: it always aims at a spare pair.
        auto current = target[0];
        auto sum = load (current);
        for (int k = 0; k <= lastShiftableBin; k += 4)
        {
            Float4 quads[4];
            pitchmath::makeQuads (Float4::load (magnitude + k), Float4::load (weightedFrequency + k), spectrum + 2 * k, quads);
            for (int i = 0; i < 4; ++i)
            {
                if (const auto j = target[k + i]; j != current)
                {
                    store (current, sum);
                    current = j;
                    sum = load (current);
                }
                sum = sum + quads[i];
            }
        }
        store (current, sum);

        // Back to one array per sum; their padding bins stay 0 from the start.
        auto* shifted = w.shifted();
        auto* frequencySum = w.frequencySum();
        auto* cosineSum = w.cosineSum();
        auto* sineSum = w.sineSum();
        for (int j = 0; j < paddedBins; j += V::width)
        {
            V a, b;
            V::deinterleave (magnitudeSums + 2 * j, a, b);
            a.store (shifted + j);
            b.store (frequencySum + j);
            if constexpr (high)
            {
                V::deinterleave (componentSums + 2 * j, a, b);
                a.store (cosineSum + j);
                b.store (sineSum + j);
            }
        }
    }

    /** Analysis and shift: true frequencies from the phase advance since the last frame, then
        every bin above the floor moves its magnitude to the bin of its shifted frequency.
        Returns the frame's peak magnitude, energy and flux through the references. */
    template <typename V, bool high>
    void shiftSpectrum (FrameState& state, Workspace& w, double fs, float ratio, float& peak, float& energy, float& flux) noexcept
    {
        const auto* spectrum = w.spectrum.data();
        auto* magnitude = w.magnitude();
        auto* phase = w.phase();
        auto energyV = V::fill (0.0f);
        auto fluxV = V::fill (0.0f);
        auto peakV = V::fill (0.0f);

        for (int k = 0; k < paddedBins; k += V::width)
        {
            V re, im;
            V::deinterleave (spectrum + 2 * k, re, im);
            const auto power = re * re + im * im;
            const auto mag = sqrt (power);
            const auto rise = mag - V::load (state.previousMagnitude.data() + k);

            fluxV = fluxV + ((rise > V::fill (0.0f)) & (rise * rise));
            energyV = energyV + power;
            peakV = max (peakV, mag);
            mag.store (magnitude + k);
            pitchmath::atan2 (im, re).store (phase + k);
        }

        peak = pitchmath::horizontalMax (peakV);
        energy = pitchmath::horizontalSum (energyV);
        flux = pitchmath::horizontalSum (fluxV);
        const auto floor = V::fill (std::max (peak * 1.0e-5f, 1.0e-7f));

        // The expected advance of bin k over one hop is 256 * 2 pi k / 1024, which is k pi / 2
        // modulo 2 pi. Targets are round (f / binHz) for bins above the floor whose shifted
        // frequency f stays within bins 1..511; the others go to a spare slot below bin 0 that
        // nothing reads, so the summing step needs no test of its own.
        {
            const auto expected = V::repeat4 (0.0f, 0.5f * pitchmath::pi, pitchmath::pi, 1.5f * pitchmath::pi);
            const auto binHz = V::fill ((float) (fs / frameSize));
            const auto hzPerRadian = V::fill ((float) (fs / (juce::MathConstants<double>::twoPi * hopSize)));
            const auto ratioV = V::fill (ratio);
            const auto one = V::fill (1.0f);
            const auto top = V::fill ((float) (numBins - 1));
            const auto lastBin = V::fill ((float) lastShiftableBin);
            const auto none = V::fill ((float) discard);
            auto* target = w.target.data();
            auto* weightedFrequency = w.weightedFrequency();

            for (int k = 0; k < paddedBins; k += V::width)
            {
                const auto mag = V::load (magnitude + k);
                const auto phi = V::load (phase + k);
                const auto previousMag = V::load (state.previousMagnitude.data() + k);
                const auto deviation = wrapPhase (phi - V::load (state.analysisPhase.data() + k) - expected);
                const auto tracked = (mag > floor) & (previousMag > floor);
                const auto bins = V::ramp ((float) k);
                const auto trueFrequency = bins * binHz + (tracked & (deviation * hzPerRadian));
                phi.store (state.analysisPhase.data() + k);
                mag.store (state.previousMagnitude.data() + k);

                const auto f = ratioV * trueFrequency;
                const auto position = f / binHz;
                const auto valid = (mag > floor) & (position >= one) & (top > position) & (bins >= one) & (bins <= lastBin);
                const auto nearest = min (max (truncate (position + V::fill (0.5f)), one), lastBin);
                pitchmath::storeIntegers (select (valid, nearest, none), target + k);
                (f * mag).store (weightedFrequency + k);
            }
        }

        sumIntoTargets<V, high> (w);
    }

    /** HiQ phase locking on the resynthesis phasors: every bin near a spectral peak keeps the
        phase offset to the peak that it has in the analysis. */
    template <typename V>
    void lockPhases (Workspace& w, float peak) noexcept
    {
        const auto* shifted = w.shifted();
        const auto* cosineSum = w.cosineSum();
        const auto* sineSum = w.sineSum();
        auto* phasorCos = w.phasorCos();
        auto* phasorSin = w.phasorSin();
        auto* unitCos = w.unitCos();
        auto* unitSin = w.unitSin();
        auto* peaks = w.peaks.data();
        auto* peakLimit = w.peakLimit();
        const auto unlocked = V::fill (-1.0f);
        const auto half = V::fill (0.5f);

        // Peaks: above 0.4 % of the largest bin, at least the left neighbour and above the
        // right one, and standing out from them (or large in their own right). The bins
        // outside 1..511 hold 0 and never qualify. Alongside, each bin's summed analysis
        // component as a unit phasor, or 0 where it has no phase to speak of.
        int numPeaks = 0;
        {
            const auto threshold = V::fill (std::max (peak * 0.004f, 1.0e-7f));
            const auto standOut = V::fill (1.006f);
            const auto large = V::fill (0.03f * peak);
            const auto minimumLength = V::fill (1.0e-7f);
            const auto limitShare = V::fill (0.92f);

            for (int j = 0; j < paddedBins; j += V::width)
            {
                const auto m = V::load (shifted + j);
                const auto left = V::loadUnaligned (shifted + j - 1);
                const auto right = V::loadUnaligned (shifted + j + 1);
                const auto isPeak = (m > threshold) & (m >= left) & (m > right) & ((m > standOut * max (left, right)) | (m > large));

                // All lanes' indices are written, the peaks' first; only they are counted.
                const auto bits = (unsigned) laneBits (isPeak);
                const auto& lanes = setBitPositions[bits];
                for (int k = 0; k < V::width; ++k)
                    peaks[numPeaks + k] = j + lanes[(size_t) k];
                numPeaks += std::popcount (bits);

                const auto c = V::load (cosineSum + j);
                const auto s = V::load (sineSum + j);
                const auto length = sqrt (c * c + s * s);
                const auto valid = length > minimumLength;
                const auto uc = valid & (c / length);
                const auto us = valid & (s / length);
                uc.store (unitCos + j);
                us.store (unitSin + j);

                // The limit this bin would set the bins around it, were it a peak.
                select (uc * uc + us * us > half, limitShare * m, unlocked).store (peakLimit + j);
            }
        }

        // Every bin within 6 of its nearest peak (on equal distance the later one), above 0.04 %
        // of the largest bin and not above 92 % of the peak (none where the peak has no phase):
        // its phasor becomes the peak's, turned by the angle from the peak's summed component
        // to its own. Between peaks a < b, bin n is nearer to b when 2n >= a + b. First each
        // peak marks its bins with its limit and its turn, sixteen from its first bin on; then
        // the sixteen past its last bin, and its own bin, get the limit -1, which no magnitude
        // is below, until the next peak marks its own (the bins' padding takes what passes
        // bin 511). A peak's bins always lie between its neighbours' and include its own. Then
        // one pass over all bins turns those that qualify. Fixed counts of whole vectors: a
        // count that followed the peak's would cost a mispredicted branch on most peaks.
        constexpr int markedBins = 16;
        static_assert (lastShiftableBin + 1 + markedBins <= paddedBins + 8);
        auto* lockLimit = w.lockLimit();
        auto* lockTurnCos = w.lockTurnCos();
        auto* lockTurnSin = w.lockTurnSin();
        for (int j = 0; j < paddedBins; j += V::width)
            unlocked.store (lockLimit + j);

        for (int i = 0; i < numPeaks; ++i)
        {
            const auto p = peaks[i];
            const auto first = std::max (i == 0 ? 1 : (peaks[i - 1] + p + 1) / 2, p - 6);
            const auto last = std::min (i + 1 == numPeaks ? lastShiftableBin : (p + peaks[i + 1] + 1) / 2 - 1, p + 6);
            const auto limit = V::fill (peakLimit[p]);

            // The peak's phasor times the conjugate of its unit component.
            const auto turnCos = V::fill (phasorCos[p] * unitCos[p] + phasorSin[p] * unitSin[p]);
            const auto turnSin = V::fill (phasorSin[p] * unitCos[p] - phasorCos[p] * unitSin[p]);

            for (int n = 0; n < markedBins; n += V::width)
            {
                limit.storeUnaligned (lockLimit + first + n);
                turnCos.storeUnaligned (lockTurnCos + first + n);
                turnSin.storeUnaligned (lockTurnSin + first + n);
            }
            for (int n = 0; n < markedBins; n += V::width)
                unlocked.storeUnaligned (lockLimit + last + 1 + n);
            lockLimit[p] = -1.0f;
        }

        if (numPeaks == 0)
            return;

        const auto threshold = V::fill (std::max (peak * 4.0e-4f, 1.0e-7f));
        for (int j = 0; j < paddedBins; j += V::width)
        {
            const auto m = V::load (shifted + j);
            const auto c = V::load (unitCos + j);
            const auto s = V::load (unitSin + j);
            const auto turnCos = V::load (lockTurnCos + j);
            const auto turnSin = V::load (lockTurnSin + j);
            const auto locked = (m > threshold) & (m <= V::load (lockLimit + j)) & (c * c + s * s > half);

            select (locked, turnCos * c - turnSin * s, V::load (phasorCos + j)).store (phasorCos + j);
            select (locked, turnSin * c + turnCos * s, V::load (phasorSin + j)).store (phasorSin + j);
        }
    }

    template <typename V>
    void processFrame (FrameState& state, const FrameContext& context) noexcept
    {
        auto& w = context.work;
        const auto high = context.high;
        const auto fs = std::isfinite (context.sampleRate) ? std::max (context.sampleRate, 1.0) : 1.0;
        auto* spectrum = w.spectrum.data();

        // Analysis: the windowed frame, then its spectrum as interleaved (re, im) for bins
        // 0..numBins - 1. The floats after that stay 0, so the padding bins read as silence.
        forEachFrameSegment (state.frameStart, [&] (int n, int ring, int count)
        {
            for (int i = 0; i < count; i += V::width)
            {
                const auto windowed = V::load (w.window.data() + n + i) * V::load (state.input.data() + ring + i);
                windowed.store (w.frame.data() + n + i);
            }
        });
        std::fill (spectrum + 2 * numBins, spectrum + 2 * paddedBins, 0.0f);
        context.fft.forward();

        float peak, energy, flux;
        if (high)
            shiftSpectrum<V, true> (state, w, fs, context.ratio, peak, energy, flux);
        else
            shiftSpectrum<V, false> (state, w, fs, context.ratio, peak, energy, flux);

        const auto transient = high && detectTransient (state, energy, flux, peak);

        const auto* shifted = w.shifted();
        auto shiftedPeak = 0.0f;
        if (high)
        {
            auto m = V::fill (0.0f);
            for (int k = 0; k < paddedBins; k += V::width)
                m = max (m, V::load (shifted + k));
            shiftedPeak = pitchmath::horizontalMax (m);
        }

        // Synthesis phases: each sounding bin advances at its magnitude-weighted shifted
        // frequency; on a HiQ transient the phases snap back to those of the analysis. The
        // resynthesis needs only their cosine and sine, which phase locking then adjusts.
        const auto lock = high && shiftedPeak > 1.0e-7f;
        {
            const auto silent = V::fill (1.0e-7f);
            const auto radiansPerHz = V::fill ((float) (juce::MathConstants<double>::twoPi * hopSize / fs));
            const auto largest = V::fill (std::numeric_limits<float>::max());
            const auto snapThreshold = V::fill (std::max (shiftedPeak * 1.0e-4f, 1.0e-7f));
            const auto minimumLength = V::fill (1.0e-14f);
            const auto snap = transient && shiftedPeak > 1.0e-7f;
            const auto* frequencySum = w.frequencySum();
            const auto* cosineSum = w.cosineSum();
            const auto* sineSum = w.sineSum();
            auto* phasorCos = w.phasorCos();
            auto* phasorSin = w.phasorSin();
            auto* accumulators = state.synthesisAccumulator.data();

            for (int j = 0; j < paddedBins; j += V::width)
            {
                const auto m = V::load (shifted + j);
                const auto active = m > silent;
                auto advance = V::load (frequencySum + j) / m * radiansPerHz;
                advance = select (abs (advance) <= largest, advance, V::ramp ((float) j) * V::fill (0.5f * pitchmath::pi));

                auto accumulator = V::load (accumulators + j);
                accumulator = select (active, wrapPhase (accumulator + wrapPhase (advance)), accumulator);

                if (snap)
                {
                    const auto c = V::load (cosineSum + j);
                    const auto s = V::load (sineSum + j);
                    const auto snapped = (m > snapThreshold) & (c * c + s * s > minimumLength);
                    if (anyLane (snapped))
                        accumulator = select (snapped, wrapPhase (pitchmath::atan2 (s, c)), accumulator);
                }
                accumulator.store (accumulators + j);

                V sine, cosine;
                pitchmath::sinCos (accumulator, sine, cosine);
                if (lock)
                {
                    cosine.store (phasorCos + j);
                    sine.store (phasorSin + j);
                }
                else
                {
                    V::interleave (active & (m * cosine), active & (m * sine), spectrum + 2 * j);
                }
            }
        }

        if (lock)
        {
            lockPhases<V> (w, shiftedPeak);

            const auto silent = V::fill (1.0e-7f);
            const auto* phasorCos = w.phasorCos();
            const auto* phasorSin = w.phasorSin();
            for (int j = 0; j < paddedBins; j += V::width)
            {
                const auto m = V::load (shifted + j);
                const auto active = m > silent;
                V::interleave (active & (m * V::load (phasorCos + j)), active & (m * V::load (phasorSin + j)), spectrum + 2 * j);
            }
        }

        // The real inverse transform mirrors the positive half. It leaves out the 1/N, which the
        // overlap-add scale takes over (a power of two: the same result).
        spectrum[1] = 0.0f;
        spectrum[2 * (numBins - 1) + 1] = 0.0f;
        context.fft.inverse();

        // Overlap-add, then hand out the oldest hop; its place in the ring becomes the newest.
        const auto scale = V::fill (overlapScale / (float) frameSize);
        forEachFrameSegment (state.frameStart, [&] (int n, int ring, int count)
        {
            for (int i = 0; i < count; i += V::width)
            {
                const auto windowed = V::load (w.window.data() + n + i) * V::load (w.frame.data() + n + i) * scale;
                (V::load (state.overlapAdd.data() + ring + i) + windowed).store (state.overlapAdd.data() + ring + i);
            }
        });

        auto* oldest = state.overlapAdd.data() + state.frameStart;
        std::copy (oldest, oldest + hopSize, state.output.begin());
        std::fill (oldest, oldest + hopSize, 0.0f);
        state.frameStart = (state.frameStart + hopSize) & frameMask;
    }
}
}
