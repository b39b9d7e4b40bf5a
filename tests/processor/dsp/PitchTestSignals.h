#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "processor/dsp/PitchGrains.h"

// Measurements on steady tones for the pitch shifter tests: frequency, level and delay; and a
// source that lets a test watch where the grains read.
namespace ombrel::pitchtest
{
/** A ring too long to wrap in any test, which hands every grain read (whole index and
    fraction) to a callback and reads silence, or the read position itself when asked to. */
template <typename Callback>
struct ProbeSource
{
    Callback onRead;
    bool readPositions = false;

    static constexpr int ringLength() noexcept { return 1 << 30; }
    static double wrap (double position) noexcept { return position; }

    dsp::CubicTaps tapsAt (int index, float t) const
    {
        onRead (index, t);
        const auto at = readPositions ? (float) index + t : 0.0f;
        return { at, at, at, at, 0.0f };
    }
};

template <typename Callback>
ProbeSource<Callback> probeSource (Callback callback, bool readPositions = false)
{
    return { callback, readPositions };
}

inline double cents (double measured, double expected)
{
    return 1200.0 * std::log2 (measured / expected);
}

inline double rms (const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 0.0;
    for (auto n = from; n < to; ++n)
        sum += (double) x[n] * x[n];
    return std::sqrt (sum / (double) (to - from));
}

/** Mean frequency from the upward zero crossings between from and to, interpolated between
    samples. Coarse, but it cannot alias. */
inline double zeroCrossingFrequency (const std::vector<float>& x, size_t from, size_t to, double sampleRate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (auto n = from + 1; n < to; ++n)
    {
        if (x[n - 1] < 0.0f && x[n] >= 0.0f)
        {
            const auto at = (double) (n - 1) + (double) -x[n - 1] / (double) (x[n] - x[n - 1]);
            if (first < 0.0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * sampleRate / (last - first) : 0.0;
}

/** Mean frequency between from and to: the phase of the signal demodulated at a first guess,
    block by block, unwrapped and fitted with a line. Blocks are a whole number of 256-sample
    hops long, so a vocoder's hop-rate phase steps average out. */
inline double measureFrequency (const std::vector<float>& x, size_t from, size_t to, double sampleRate)
{
    const auto guess = zeroCrossingFrequency (x, from, to, sampleRate);
    if (guess <= 0.0)
        return 0.0;

    constexpr size_t blockSize = 4096;
    const auto w = 2.0 * std::numbers::pi * guess / sampleRate;
    std::vector<double> times, phases;

    for (auto start = from; start + blockSize <= to; start += blockSize)
    {
        std::complex<double> sum;
        for (auto n = start; n < start + blockSize; ++n)
            sum += (double) x[n] * std::polar (1.0, -w * (double) n);

        auto phase = std::arg (sum);
        if (! phases.empty())
            phase += 2.0 * std::numbers::pi * std::round ((phases.back() - phase) / (2.0 * std::numbers::pi));
        times.push_back ((double) start + 0.5 * blockSize);
        phases.push_back (phase);
    }

    const auto count = (double) times.size();
    double st = 0.0, sp = 0.0, stt = 0.0, stp = 0.0;
    for (size_t i = 0; i < times.size(); ++i)
    {
        st += times[i];
        sp += phases[i];
        stt += times[i] * times[i];
        stp += times[i] * phases[i];
    }
    const auto slope = (count * stp - st * sp) / (count * stt - st * st);
    return guess + slope * sampleRate / (2.0 * std::numbers::pi);
}

/** Phase, in radians, of the slow level modulation at modulationHz in x's power between from
    and to (a whole number of modulation periods). */
inline double envelopePhase (const std::vector<float>& x, size_t from, size_t to, double modulationHz, double sampleRate)
{
    const auto w = 2.0 * std::numbers::pi * modulationHz / sampleRate;
    std::complex<double> sum;
    for (auto n = from; n < to; ++n)
        sum += (double) x[n] * x[n] * std::polar (1.0, -w * (double) n);
    return std::arg (sum);
}

/** How many samples later y's level modulation runs than x's, within half a modulation period. */
inline double envelopeDelay (const std::vector<float>& x, const std::vector<float>& y, size_t from, size_t to,
                             double modulationHz, double sampleRate)
{
    auto difference = envelopePhase (x, from, to, modulationHz, sampleRate) - envelopePhase (y, from, to, modulationHz, sampleRate);
    difference -= 2.0 * std::numbers::pi * std::round (difference / (2.0 * std::numbers::pi));
    return difference / (2.0 * std::numbers::pi * modulationHz) * sampleRate;
}
}
