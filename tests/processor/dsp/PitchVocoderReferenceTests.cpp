/*
 * Checks the optimised vocoder voice against ReferenceVoice, a direct version of the same
 * algorithm using complex JUCE transforms and double trigonometry. Every 256 samples, the
 * reference windows the last 1024 with a Hann window and estimates each bin's true frequency from
 * its phase advance. It moves each bin to the one nearest its shifted frequency and advances a
 * phase accumulator there. In high quality only, it resets phases on transients and locks bins to
 * nearby peaks. It then inverse-transforms and overlap-adds. Both voices receive the same signal,
 * ratio and smoothing sample by sample.
 */
#include <gtest/gtest.h>

#include "processor/dsp/PitchShifterVoice.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace ombrel
{
// The vocoder voice is built for speed: real transforms, vector trigonometry, phasors instead
// of angles, rings instead of moving frames. Its output must stay what the plain algorithm
// computes, up to float rounding. The reference below is that plain algorithm, step by step,
// with complex transforms and double trigonometry.

using namespace ombrel::dsp;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double twoPi = 2.0 * std::numbers::pi;

// Maps x into [−π, π] by removing the nearest multiple of 2π: for example, 4 becomes 4 − 2π ≈
// −2.28.
double wrap (double x)
{
    return x - twoPi * std::round (x / twoPi);
}

class ReferenceVoice
{
public:
    // Order 10 gives a 1024-point transform. The window is periodic (it divides by 1024, not
    // 1023), so its square summed at four-fold overlap is a constant 1.5.
    ReferenceVoice() : fft (10)
    {
        for (int n = 0; n < 1024; ++n)
            window[(size_t) n] = (float) (0.5 - 0.5 * std::cos (twoPi * n / 1024.0));
    }

    float process (float x, double r, bool high, double smoothing)
    {
        // Non-finite or non-positive requests become 1.0. All others are held to [0.1, 8].
        const auto target = std::isfinite (r) && r > 0.0 ? std::clamp (r, 0.1, 8.0) : 1.0;
        // On the first call, or if the stored ratio has gone bad, the ratio jumps to the target.
        // Otherwise it moves a fraction `smoothing` of the remaining gap each sample.
        if (! ratioStarted || ! (std::isfinite (ratio) && ratio > 0.0))
        {
            ratio = target;
            ratioStarted = true;
        }
        else
        {
            ratio += (target - ratio) * smoothing;
        }

        input[(size_t) pos] = x;
        // Input fills positions 768–1023, while output is read from 0–255. Each call therefore
        // returns one sample of the hop produced by the previous frame.
        const auto y = output[(size_t) (pos - 768)];
        output[(size_t) (pos - 768)] = 0.0f;
        if (++pos < 1024)
            return y;

        pos = 768;
        // The frame uses the ratio as it stands at the hop boundary, so a glide changes the shift
        // once every 256 samples.
        frame (std::clamp (ratio, 0.1, 8.0), high);
        return y;
    }

private:
    void frame (double R, bool high)
    {
        const auto binHz = sampleRate / 1024.0;
        for (int n = 0; n < 1024; ++n)
            work[(size_t) n] = { window[(size_t) n] * input[(size_t) n], 0.0f };
        fft.perform (work.data(), result.data(), false);

        float peak = 0.0f;
        for (int k = 0; k <= 512; ++k)
        {
            magnitude[(size_t) k] = std::abs (result[(size_t) k]);
            peak = std::max (peak, magnitude[(size_t) k]);
        }
        // Bins below 1e−5 of the frame's peak, or below 1e−7, count as noise. They keep their
        // bin-centre frequency and are never shifted.
        const auto floor = std::max (peak * 1.0e-5f, 1.0e-7f);

        double flux = 0.0, energy = 0.0;
        for (int k = 0; k <= 512; ++k)
        {
            const auto i = (size_t) k;
            phase[i] = std::atan2 ((double) result[i].imag(), (double) result[i].real());
            if (magnitude[i] > previousMagnitude[i])
                flux += std::pow ((double) magnitude[i] - previousMagnitude[i], 2.0);
            auto omega = twoPi * k / 1024.0;
            // This is the measured phase advance over one hop, minus the advance expected at the
            // bin centre. Example: a 1000 Hz tone in bin 21 (984.375 Hz) gives 2π·15.625·256/48000
            // ≈ 0.524 rad. Dividing by 256 adds the missing 15.625 Hz.
            const auto d = wrap (phase[i] - analysisPhase[i] - 256.0 * omega);
            if (magnitude[i] > floor && previousMagnitude[i] > floor)
                omega += d / 256.0;
            trueFrequency[i] = sampleRate * omega / twoPi;
            analysisPhase[i] = phase[i];
            previousMagnitude[i] = magnitude[i];
            energy += (double) magnitude[i] * magnitude[i];
        }

        auto transient = false;
        if (high)
        {
            if (holdOff > 0)
                --holdOff;
            const auto e = std::isnan (energy) ? 0.0 : std::clamp (energy, 0.0, 1.0e30);
            const auto f = std::isnan (flux) ? 0.0 : std::clamp (flux, 0.0, 1.0e30);
            const auto signal = peak > 1.0e-7f && e > 1.0e-12;
            const auto g = previousEnergy > 1.0e-12 ? e / previousEnergy : (signal ? 100.0 : 1.0);
            const auto normalisedFlux = f / (e + 1.0e-12);
            // The hold-off is decremented before the check, so the three frames after a transient
            // see 3, 2 and 1 and cannot trigger. Otherwise any of these counts as a transient: the
            // first frame with signal, energy rising more than 25 times, or a gain above 3 or 1.5
            // together with enough normalised positive flux. If the previous frame was silent, g
            // is taken as 100.
            transient = holdOff < 1 && signal
                        && (! energyStarted || previousEnergy < 0.04 * e || (g > 3.0 && normalisedFlux > 0.1)
                            || (g > 1.5 && normalisedFlux > 0.24));
            if (transient)
                holdOff = 4;
            // Silent frames store zero energy, so the next sound counts as an onset from silence.
            previousEnergy = signal ? e : 0.0;
            energyStarted = true;
        }

        std::vector<double> shifted (513), frequencySum (513), magnitudeSum (513), cosineSum (513), sineSum (513), synthesis (513);
        for (int k = 1; k <= 511; ++k)
        {
            const auto i = (size_t) k;
            if (! (magnitude[i] > floor))
                continue;
            // The target bin is the one nearest the shifted frequency: R = 1.5 sends 1000 Hz to
            // 1500/46.875 = bin 32. Targets below bin 1 or at 512 and above are dropped. Sources
            // landing on the same bin add their magnitudes and average their frequencies and
            // phasors, weighted by magnitude.
            const auto f = R * trueFrequency[i];
            if (f / binHz < 1.0 || f / binHz >= 512.0)
                continue;
            const auto j = (size_t) std::clamp ((int) std::round (f / binHz), 1, 511);
            shifted[j] += magnitude[i];
            frequencySum[j] += f * magnitude[i];
            magnitudeSum[j] += magnitude[i];
            cosineSum[j] += std::cos (phase[i]) * magnitude[i];
            sineSum[j] += std::sin (phase[i]) * magnitude[i];
        }

        double P = 0.0;
        for (size_t j = 1; j <= 511; ++j)
            P = std::max (P, shifted[j]);

        for (int jj = 0; jj <= 512; ++jj)
        {
            const auto j = (size_t) jj;
            if (shifted[j] <= 1.0e-7)
                continue;
            const auto frequency = magnitudeSum[j] > 1.0e-9 ? frequencySum[j] / magnitudeSum[j] : jj * binHz;
            // This is the phase a bin advances over one 256-sample hop at its weighted mean
            // frequency.
            auto advance = frequency * twoPi * 256.0 / sampleRate;
            if (! std::isfinite (advance))
                advance = jj * twoPi * 256.0 / 1024.0;
            accumulator[j] = wrap (accumulator[j] + advance);
            // On a high-quality transient, every bin above 1e−4 of the strongest target bin
            // restarts from its weighted input phase instead of the accumulated one.
            if (high && transient && P > 1.0e-7 && shifted[j] > std::max (P * 1.0e-4, 1.0e-7)
                && std::hypot (cosineSum[j], sineSum[j]) > 1.0e-7)
                accumulator[j] = wrap (std::atan2 (sineSum[j], cosineSum[j]));
            synthesis[j] = accumulator[j];
        }

        if (high && P > 1.0e-7)
        {
            std::vector<int> peaks;
            for (int w = 1; w <= 511; ++w)
            {
                const auto m = shifted[(size_t) w], l = shifted[(size_t) w - 1], r = shifted[(size_t) w + 1];
                // A peak is at least as large as its left neighbour and larger than its right one,
                // and above 0.4% of P. It must also stand 0.6% above its larger neighbour or
                // exceed 3% of P.
                if (m > std::max (P * 0.004, 1.0e-7) && m >= l && m > r && (m > 1.006 * std::max (l, r) || m > 0.03 * P))
                    peaks.push_back (w);
            }

            const auto hasPhase = [&] (int j) { return std::hypot (cosineSum[(size_t) j], sineSum[(size_t) j]) > 1.0e-7; };
            for (int w = 1; w <= 511 && ! peaks.empty(); ++w)
            {
                const auto m = shifted[(size_t) w];
                if (! (m > std::max (P * 4.0e-4, 1.0e-7)))
                    continue;
                auto p = peaks.front();
                // The peaks are in ascending order and ties replace, so a bin halfway between two
                // peaks follows the higher one.
                for (const auto candidate : peaks)
                    if (std::abs (candidate - w) <= std::abs (p - w))
                        p = candidate;
                // A bin is locked only within 6 bins of its peak, only if it is the peak itself or
                // at most 92% of it, and only if both have a defined phase. Its output phase is
                // then the peak's output phase plus their input phase difference.
                if (std::abs (p - w) > 6 || ! (w == p || m <= 0.92 * shifted[(size_t) p]) || ! hasPhase (w) || ! hasPhase (p))
                    continue;
                const auto offset = std::atan2 (sineSum[(size_t) w], cosineSum[(size_t) w]) - std::atan2 (sineSum[(size_t) p], cosineSum[(size_t) p]);
                synthesis[(size_t) w] = wrap (synthesis[(size_t) p] + wrap (offset));
            }
        }

        std::fill (work.begin(), work.end(), juce::dsp::Complex<float> {});
        for (int jj = 0; jj <= 512; ++jj)
        {
            const auto j = (size_t) jj;
            const auto M = shifted[j];
            if (M <= 1.0e-7)
                continue;
            const auto re = (float) (M * std::cos (synthesis[j]));
            // DC and Nyquist stay real, and each other bin is mirrored as its conjugate, so the
            // inverse transform is real.
            const auto im = (jj == 0 || jj == 512) ? 0.0f : (float) (M * std::sin (synthesis[j]));
            work[j] = { re, im };
            if (jj >= 1 && jj <= 511)
                work[1024 - j] = { re, -im };
        }
        fft.perform (work.data(), result.data(), true);

        // Gain 2/3 cancels the 1.5 that the analysis and synthesis windows sum to at four-fold
        // overlap.
        for (size_t n = 0; n < 1024; ++n)
            overlap[n] += window[n] * result[n].real() * 0.6666667f;
        // The first 256 overlap samples become the next hop's output. Overlap and input then shift
        // down by one hop, and the freed overlap tail is zeroed.
        std::copy (overlap.begin(), overlap.begin() + 256, output.begin());
        std::copy (overlap.begin() + 256, overlap.end(), overlap.begin());
        std::fill (overlap.begin() + 768, overlap.end(), 0.0f);
        std::copy (input.begin() + 256, input.end(), input.begin());
    }

    juce::dsp::FFT fft;
    std::vector<float> input = std::vector<float> (1024), output = std::vector<float> (256), overlap = std::vector<float> (1024),
                       window = std::vector<float> (1024);
    std::vector<float> magnitude = std::vector<float> (513), previousMagnitude = std::vector<float> (513);
    std::vector<double> phase = std::vector<double> (513), analysisPhase = std::vector<double> (513),
                        trueFrequency = std::vector<double> (513), accumulator = std::vector<double> (513);
    std::vector<juce::dsp::Complex<float>> work = std::vector<juce::dsp::Complex<float>> (1024),
                                           result = std::vector<juce::dsp::Complex<float>> (1024);
    // Starting at 768, with zeroed input, means the first frame runs after 256 samples.
    int pos = 768;
    double ratio = 1.0, previousEnergy = 0.0;
    int holdOff = 0;
    bool ratioStarted = false, energyStarted = false;
};

/** Silence, a chord that starts on a transient, noise, a ratio glide and a second onset. */
float testSignal (int n, juce::Random& random)
{
    // The signal is silent until sample 3000, then a three-tone chord begins. Noise is added from
    // 9000 to 15000, and a 97 Hz tone decaying with a 4000-sample time constant from 20000.
    const auto t = n / sampleRate;
    auto x = 0.0;
    if (n >= 3000)
        x += 0.3 * std::sin (twoPi * 440.0 * t) + 0.2 * std::sin (twoPi * 554.37 * t) + 0.15 * std::sin (twoPi * 659.26 * t);
    if (n >= 9000 && n < 15000)
        x += 0.2 * (random.nextDouble() - 0.5);
    if (n >= 20000)
        x += 0.5 * std::sin (twoPi * 97.0 * t) * std::exp (-(n - 20000) / 4000.0);
    return (float) x;
}
}

TEST (PitchVocoderReference, VoiceComputesThePlainAlgorithmUpToFloatRounding)
{
    constexpr int length = 30000;

    // The frame runs on the widest vector instructions the processor has; the baseline must
    // compute the same.
    for (const auto instructions : { PitchFftEngine::Instructions::widest, PitchFftEngine::Instructions::baseline })
    for (const auto quality : { PitchQuality::mid, PitchQuality::high })
    {
        // Ratios that put no bin exactly halfway between two targets, where rounding decides.
        for (const auto semitones : { -11.0, 4.0, 17.0 })
        {
            PitchFftEngine engine (quality, instructions);
            SCOPED_TRACE (testing::Message() << (quality == PitchQuality::high ? "HiQ" : "MidQ") << " " << semitones << " semitones"
                                             << (engine.usesAvx2() ? ", AVX2" : ""));
            const auto ratio = std::exp2 (semitones / 12.0);

            PitchShifterVoice voice;
            voice.prepare (sampleRate);
            ReferenceVoice reference;
            auto block = PitchBlockInfo::next ({}, sampleRate);
            // The fixed seed makes the noise the same on every run. Both voices receive the
            // identical x.
            juce::Random random (7);

            auto worst = 0.0f, loudest = 0.0f;
            for (int n = 0; n < length; ++n)
            {
                const auto x = testSignal (n, random);
                const auto r = n < 17000 ? ratio : ratio * 1.1;   // a glide part-way through
                const auto expected = reference.process (x, r, quality == PitchQuality::high, block.smoothing);
                const auto actual = voice.processFft (x, r, engine, block);
                worst = std::max (worst, std::abs (actual - expected));
                loudest = std::max (loudest, std::abs (expected));
            }

            EXPECT_GT (loudest, 0.1f);
            // The worst difference is measured relative to the loudest reference sample and must
            // stay below one thousandth of it.
            EXPECT_LT (worst, 1.0e-3f * loudest);
        }
    }
}
} // namespace ombrel
