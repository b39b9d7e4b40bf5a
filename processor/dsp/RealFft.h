#pragma once

#include <fftw3.h>

namespace ombrel::dsp
{
/** A real FFT of 2^order points with its own FFTW plans, made once on aligned, out-of-place
    buffers: executing them allocates nothing, where the framework's in-place, unaligned FFTW plans
    allocate a buffer on every call. The data layout is that of juce::dsp::FFT's real-only
    transforms. One thread at a time may run one object's transforms. */
class RealFft
{
public:
    explicit RealFft (int order);
    ~RealFft();

    RealFft (const RealFft&) = delete;
    RealFft& operator= (const RealFft&) = delete;

    int getSize() const noexcept { return size; }

    /** size real samples in; size / 2 + 1 bins out as interleaved (re, im). data holds 2 * size
        floats; those after the bins are left as they were. */
    void forward (float* data) const noexcept;

    /** The inverse of forward, scaled by 1 / size: the bins in, size real samples out. */
    void inverse (float* data) const noexcept;

private:
    int size;
    float* samples;
    fftwf_complex* bins;
    fftwf_plan forwardPlan;
    fftwf_plan inversePlan;
};
}
