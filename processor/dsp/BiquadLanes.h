#pragma once

#include "processor/dsp/GainMath.h"

#include <array>
#include <type_traits>

namespace ombrel::dsp
{
/** One second-order section, normalised so that a0 = 1. */
struct Biquad
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

    /** From the framework's { b0, b1, b2, a0, a1, a2 } coefficient arrays. */
    static Biquad fromArray (const std::array<double, 6>& c) noexcept
    {
        return { c[0] / c[3], c[1] / c[3], c[2] / c[3], c[4] / c[3], c[5] / c[3] };
    }
};

/** Calls fn with std::integral_constant<int, lanes> for the smallest lane count of 2, 4, 8 or 16
    that holds numChannels. Lane counts are powers of two so that every inner loop has a fixed trip
    count that the compiler turns into whole vectors; lanes past the last channel carry silence. */
template <typename Fn>
void withLanes (int numChannels, Fn&& fn)
{
    if (numChannels <= 2)
        fn (std::integral_constant<int, 2> {});
    else if (numChannels <= 4)
        fn (std::integral_constant<int, 4> {});
    else if (numChannels <= 8)
        fn (std::integral_constant<int, 8> {});
    else
        fn (std::integral_constant<int, 16> {});
}

/** A chain of biquads in transposed direct form II for up to 16 channels that share the
    coefficients, one vector lane per channel, in double precision: at low frequencies and high
    rates the poles sit so close to z = 1 that single-precision sections move the response and add
    audible rounding noise. */
template <int maxSections>
class BiquadLanes
{
public:
    void setSection (int index, const Biquad& section) noexcept { sections[(size_t) index] = section; }
    const Biquad& getSection (int index) const noexcept { return sections[(size_t) index]; }

    void reset() noexcept
    {
        for (auto* z : { &z1, &z2 })
            for (auto& row : *z)
                row.fill (0.0);
    }

    /** Runs the first numSections sections over one frame x[0 .. lanes - 1], in place. */
    template <int lanes>
    void run (double* x, int numSections) noexcept
    {
        for (size_t s = 0; s < (size_t) numSections; ++s)
        {
            const auto k = sections[s];
            auto* s1 = z1[s].data();
            auto* s2 = z2[s].data();

            for (int c = 0; c < lanes; ++c)
            {
                const auto in = x[c];
                const auto out = k.b0 * in + s1[c];
                s1[c] = k.b1 * in - k.a1 * out + s2[c];
                s2[c] = k.b2 * in - k.a2 * out;
                x[c] = out;
            }
        }
    }

private:
    std::array<Biquad, (size_t) maxSections> sections {};
    std::array<std::array<double, maxDspChannels>, (size_t) maxSections> z1 {};
    std::array<std::array<double, maxDspChannels>, (size_t) maxSections> z2 {};
};

/** Loads channels 0 .. numChannels - 1 of a frame into lanes, zeroing the spare lanes. */
template <int lanes>
void loadLanes (double* x, const float* frame, int numChannels) noexcept
{
    for (int c = 0; c < numChannels; ++c)
        x[c] = frame[c];

    for (int c = numChannels; c < lanes; ++c)
        x[c] = 0.0;
}
}
