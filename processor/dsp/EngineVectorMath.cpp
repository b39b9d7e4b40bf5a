/*
 * Sends peakMagnitude and monoEstimate to either the AVX2 or the baseline build of the shared
 * kernels. The processor check runs once, when this file's statics are initialised. The baseline
 * functions instantiate the kernel templates with a local tag, and the public functions only
 * forward to whichever one the flag picks.
 */
#include "processor/dsp/CpuFeatures.h"
#include "processor/dsp/EngineMath.h"
#include "processor/dsp/EngineVectorKernels.h"

namespace ombrel::dsp
{
namespace
{
// Declared and never defined: it only has to be a distinct type with internal linkage, so these
// instantiations stay apart from the AVX2 file's.
struct Baseline;

// Asked once: the answer never changes while the plug-in runs.
const bool useAvx2 = detail::cpuHasAvx2();
}

bool detail::cpuHasAvx2() noexcept
{
    return cpuSupportsAvx2();
}

float detail::peakMagnitudeBaseline (const float* samples, int count) noexcept
{
    return vectorkernels::peakMagnitude<Baseline> (samples, count);
}

void detail::monoEstimateBaseline (const float* const* inputs, int numInputs, int numSamples, float* out) noexcept
{
    vectorkernels::monoEstimate<Baseline> (inputs, numInputs, numSamples, out);
}

float peakMagnitude (const float* samples, int count) noexcept
{
    return useAvx2 ? detail::peakMagnitudeAvx2 (samples, count) : detail::peakMagnitudeBaseline (samples, count);
}

void monoEstimate (const float* const* inputs, int numInputs, int numSamples, float* out) noexcept
{
    if (useAvx2)
        detail::monoEstimateAvx2 (inputs, numInputs, numSamples, out);
    else
        detail::monoEstimateBaseline (inputs, numInputs, numSamples, out);
}
}
