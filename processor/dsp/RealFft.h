#pragma once

#include <string>

struct fftwf_plan_s;

namespace ombrel::dsp
{
/** A real FFT of 2^order points on FFTW, planned out of place on two buffers its owner keeps
    alive for as long as the plans: the time signal (2^order floats) and the spectrum
    (2^(order-1) + 1 interleaved re, im pairs), both aligned to 64 bytes. Planning happens in the
    constructor, off the audio thread; running a plan allocates nothing.

    The plans give the same output on every run: they come from wisdom measured once and
    shipped with the plug-in, or, where that wisdom does not apply (another processor family or
    FFTW build), from FFTW's estimate, which measures nothing. */
class RealFft
{
public:
    RealFft (int order, float* time, float* spectrum);
    ~RealFft();

    RealFft (const RealFft&) = delete;
    RealFft& operator= (const RealFft&) = delete;

    /** time -> spectrum; the time buffer may be overwritten. */
    void forward() const noexcept;

    /** spectrum -> time, 2^order times the signal the spectrum came from (no 1/N scaling); the
        spectrum is overwritten. The imaginary parts of bin 0 and the top bin are ignored. */
    void inverse() const noexcept;

    /** True when both plans came from the shipped wisdom. */
    bool usesShippedWisdom() const noexcept { return fromShippedWisdom; }

    /** Measures this machine for the transforms of 2^order points, as thoroughly as FFTW can (a
        minute or so), and returns the wisdom to ship. */
    static std::string measureWisdom (int order);

private:
    fftwf_plan_s* forwardPlan = nullptr;
    fftwf_plan_s* inversePlan = nullptr;
    bool fromShippedWisdom = false;
};
}
