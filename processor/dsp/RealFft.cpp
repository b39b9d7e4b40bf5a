#include "processor/dsp/RealFft.h"

#include <algorithm>
#include <mutex>

namespace ombrel::dsp
{
namespace
{
    // FFTW's planner is not thread-safe, and hosts create instances on more than one thread.
    std::mutex plannerMutex;
}

RealFft::RealFft (int order)
    : size (1 << std::clamp (order, 1, 16)),
      samples (fftwf_alloc_real ((size_t) size)),
      bins (fftwf_alloc_complex ((size_t) (size / 2 + 1)))
{
    // Estimated plans: the same algorithm, and so the same output, on every run.
    const std::lock_guard lock (plannerMutex);
    forwardPlan = fftwf_plan_dft_r2c_1d (size, samples, bins, FFTW_ESTIMATE);
    inversePlan = fftwf_plan_dft_c2r_1d (size, bins, samples, FFTW_ESTIMATE);
}

RealFft::~RealFft()
{
    const std::lock_guard lock (plannerMutex);
    fftwf_destroy_plan (forwardPlan);
    fftwf_destroy_plan (inversePlan);
    fftwf_free (bins);
    fftwf_free (samples);
}

void RealFft::forward (float* data) const noexcept
{
    std::copy (data, data + size, samples);
    fftwf_execute (forwardPlan);
    std::copy (&bins[0][0], &bins[0][0] + 2 * (size / 2 + 1), data);
}

void RealFft::inverse (float* data) const noexcept
{
    std::copy (data, data + 2 * (size / 2 + 1), &bins[0][0]);
    fftwf_execute (inversePlan);

    const auto scale = 1.0f / (float) size;
    std::transform (samples, samples + size, data, [scale] (float s) { return s * scale; });
}
}
