#include "processor/dsp/RealFft.h"

#include <fftw3.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace ombrel::dsp
{
/** FFTW's wisdom for the transforms the plug-in makes (RealFftWisdom.cpp). */
extern const char* const shippedFftWisdom;

namespace
{
// How thoroughly the shipped wisdom was measured; a request at this rigour with FFTW_WISDOM_ONLY
// is answered by that wisdom or not at all.
constexpr unsigned shippedRigour = FFTW_EXHAUSTIVE;

// The time buffer is scratch on the way in: letting the forward transform overwrite it allows
// faster plans. (The inverse always may.)
constexpr unsigned bufferFlags = FFTW_DESTROY_INPUT;

/** FFTW's planner is not thread-safe, and hosts may make plug-in instances on several threads. */
std::mutex& plannerLock()
{
    static std::mutex lock;
    return lock;
}

struct Plans
{
    fftwf_plan forward = nullptr;
    fftwf_plan inverse = nullptr;

    bool complete() const noexcept { return forward != nullptr && inverse != nullptr; }

    void destroy() noexcept
    {
        for (auto* plan : { forward, inverse })
            if (plan != nullptr)
                fftwf_destroy_plan (plan);
        forward = inverse = nullptr;
    }
};

Plans makePlans (int size, float* time, float* spectrum, unsigned flags)
{
    auto* bins = reinterpret_cast<fftwf_complex*> (spectrum);
    return { fftwf_plan_dft_r2c_1d (size, time, bins, flags), fftwf_plan_dft_c2r_1d (size, bins, time, flags) };
}
}

RealFft::RealFft (int order, float* time, float* spectrum)
{
    const auto size = 1 << order;
    const std::lock_guard lock (plannerLock());

    // Every planning starts from the shipped wisdom alone, so nothing that was measured in this
    // process since (FFTW keeps what it measures) can change the plans. Plans already made keep
    // what they are.
    fftwf_forget_wisdom();
    const auto imported = fftwf_import_wisdom_from_string (shippedFftWisdom) != 0;

    auto plans = imported ? makePlans (size, time, spectrum, shippedRigour | FFTW_WISDOM_ONLY | bufferFlags) : Plans {};
    fromShippedWisdom = plans.complete();

    if (! fromShippedWisdom)
    {
        plans.destroy();
        plans = makePlans (size, time, spectrum, FFTW_ESTIMATE | bufferFlags);
    }

    forwardPlan = plans.forward;
    inversePlan = plans.inverse;
}

RealFft::~RealFft()
{
    const std::lock_guard lock (plannerLock());
    Plans { forwardPlan, inversePlan }.destroy();
}

void RealFft::forward() const noexcept
{
    fftwf_execute (forwardPlan);
}

void RealFft::inverse() const noexcept
{
    fftwf_execute (inversePlan);
}

std::string RealFft::measureWisdom (int order)
{
    const auto size = 1 << order;
    struct Free
    {
        void operator() (float* p) const noexcept { std::free (p); }
    };

    // Aligned as the plug-in's buffers are: FFTW's plans depend on the alignment they see.
    const auto allocate = [] (int floats)
    {
        const auto bytes = ((size_t) floats * sizeof (float) + 63) / 64 * 64;
        return std::unique_ptr<float, Free> (static_cast<float*> (std::aligned_alloc (64, bytes)));
    };
    const auto time = allocate (size);
    const auto spectrum = allocate (size + 2);

    const std::lock_guard lock (plannerLock());
    fftwf_forget_wisdom();
    auto plans = makePlans (size, time.get(), spectrum.get(), shippedRigour | bufferFlags);
    plans.destroy();

    std::unique_ptr<char, decltype (&std::free)> wisdom (fftwf_export_wisdom_to_string(), &std::free);
    return wisdom != nullptr ? std::string (wisdom.get()) : std::string();
}
}
