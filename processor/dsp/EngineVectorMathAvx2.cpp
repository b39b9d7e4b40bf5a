#include "processor/dsp/EngineMath.h"

// The engine's vector loops compiled for AVX2 alone: without FMA, so that every product and sum is
// rounded as in the baseline code. The standard headers come first so that nothing they define
// is compiled for these instructions.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
 #pragma GCC push_options
 #pragma GCC target ("avx2")
 #define OMBREL_MONO_AVX2 1
#else
 #define OMBREL_MONO_AVX2 0
#endif

#if OMBREL_MONO_AVX2
 #include "processor/dsp/EngineVectorKernels.h"

namespace
{
struct Avx2;
}

float ombrel::dsp::detail::peakMagnitudeAvx2 (const float* samples, int count) noexcept
{
    return vectorkernels::peakMagnitude<Avx2> (samples, count);
}

void ombrel::dsp::detail::monoEstimateAvx2 (const float* const* inputs, int numInputs, int numSamples, float* out) noexcept
{
    vectorkernels::monoEstimate<Avx2> (inputs, numInputs, numSamples, out);
}
#else
float ombrel::dsp::detail::peakMagnitudeAvx2 (const float* samples, int count) noexcept
{
    return peakMagnitudeBaseline (samples, count);
}

void ombrel::dsp::detail::monoEstimateAvx2 (const float* const* inputs, int numInputs, int numSamples, float* out) noexcept
{
    monoEstimateBaseline (inputs, numInputs, numSamples, out);
}
#endif

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
 #pragma GCC pop_options
#endif
