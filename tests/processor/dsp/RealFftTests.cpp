/*
 * Checks a real-input FFT wrapper of order 10 (1024 points). The first test checks the layout and
 * scaling: the forward transform writes bins 0 to 512 as interleaved (real, imaginary) pairs with
 * no scaling, and forward then inverse multiplies the signal by 1024. The second test runs
 * transformOnce before and after timing-based planning of the same transforms in this process.
 * Both runs must give bit-identical results. The last test asks a freshly built transform whether
 * it loaded the shipped wisdom, and it only runs on x86-64 processors with AVX.
 */
#include <gtest/gtest.h>

#include "processor/dsp/RealFft.h"

#include <fftw3.h>

#include <array>
#include <cmath>
#include <numbers>

namespace ombrel
{
using dsp::RealFft;

namespace
{
constexpr int order = 10;
constexpr int size = 1 << order;

/** A transform's buffers, aligned as the vocoder's are. */
struct Buffers
{
    alignas (64) std::array<float, size> time {};
    // Bins 0 to size / 2 inclusive are 513 complex values, which take size + 2 floats as (real,
    // imaginary) pairs.
    alignas (64) std::array<float, size + 2> spectrum {};
};

/** A signal with energy in every bin and nothing symmetric about it. */
float testSignal (int n)
{
    // The two sinusoids have frequencies in radians per sample that are not whole multiples of
    // 2π/1024, so their energy leaks into every bin, and the small modulo term adds an irregular
    // component.
    return (float) (std::sin (0.37 * n) + 0.5 * std::cos (2.9 * n + 0.2) + 0.01 * ((n * 7919) % 101));
}

/** The spectrum and the inverse of it that a freshly planned transform gives for testSignal. */
std::pair<std::array<float, size + 2>, std::array<float, size>> transformOnce()
{
    // The struct is over-aligned, and C++17's aligned operator new gives the heap copy its 64-byte
    // alignment.
    auto buffers = std::make_unique<Buffers>();
    const RealFft fft (order, buffers->time.data(), buffers->spectrum.data());
    for (int n = 0; n < size; ++n)
        buffers->time[(size_t) n] = testSignal (n);

    fft.forward();
    // The spectrum is copied before the inverse runs, so the pair returned holds the forward
    // result whatever the inverse leaves in the spectrum buffer.
    const auto spectrum = buffers->spectrum;
    fft.inverse();
    return { spectrum, buffers->time };
}
}

TEST (RealFft, TransformsKeepTheRealSpectrumLayoutWithoutScaling)
{
    auto buffers = std::make_unique<Buffers>();
    const RealFft fft (order, buffers->time.data(), buffers->spectrum.data());

    for (int n = 0; n < size; ++n)
        buffers->time[(size_t) n] = (float) std::cos (2.0 * std::numbers::pi * 5.0 * n / size);
    const auto original = buffers->time;

    fft.forward();
    for (int bin = 0; bin <= size / 2; ++bin)
    {
        // Five whole cycles over 1024 samples split their energy between bins 5 and -5, so an
        // unscaled forward transform gives 1024 / 2 = 512 in the real part of bin 5 and zero
        // everywhere else.
        EXPECT_NEAR (buffers->spectrum[(size_t) (2 * bin)], bin == 5 ? 512.0f : 0.0f, 1.0e-3f) << bin;
        EXPECT_NEAR (buffers->spectrum[(size_t) (2 * bin + 1)], 0.0f, 1.0e-3f) << bin;
    }

    fft.inverse();
    for (int n = 0; n < size; ++n)
        ASSERT_NEAR (buffers->time[(size_t) n], (float) size * original[(size_t) n], 2.0e-2f) << n;
}

TEST (RealFft, EveryPlanGivesTheSameOutputWhateverElseWasMeasured)
{
    const auto [spectrum, inverse] = transformOnce();

    // What this process measures for itself, for the very same transforms, must not change the
    // plans made after it.
    {
        auto other = std::make_unique<Buffers>();
        auto* bins = reinterpret_cast<fftwf_complex*> (other->spectrum.data());
        // FFTW_MEASURE times candidate algorithms and adds what it learns to the process's wisdom.
        // The plans are destroyed at once because only that side effect matters here.
        for (auto* plan : { fftwf_plan_dft_r2c_1d (size, other->time.data(), bins, FFTW_MEASURE | FFTW_DESTROY_INPUT),
                            fftwf_plan_dft_c2r_1d (size, bins, other->time.data(), FFTW_MEASURE | FFTW_DESTROY_INPUT) })
            fftwf_destroy_plan (plan);
    }

    const auto [spectrumAgain, inverseAgain] = transformOnce();
    // std::array's == compares each float exactly, so any change of algorithm that alters rounding
    // fails the test.
    EXPECT_EQ (spectrum, spectrumAgain);
    EXPECT_EQ (inverse, inverseAgain);
}

TEST (RealFft, ShippedWisdomAppliesOnProcessorsWithAvx)
{
#if defined(__GNUC__) && defined(__x86_64__)
    // This checks the processor that runs the test at run time, not the target the code was
    // compiled for.
    if (! __builtin_cpu_supports ("avx"))
        GTEST_SKIP() << "the shipped wisdom is for processors with AVX";

    auto buffers = std::make_unique<Buffers>();
    EXPECT_TRUE (RealFft (order, buffers->time.data(), buffers->spectrum.data()).usesShippedWisdom())
        << "measure it again with ombrel_fft_wisdom";
#else
    GTEST_SKIP() << "the shipped wisdom is for x86-64";
#endif
}
} // namespace ombrel
