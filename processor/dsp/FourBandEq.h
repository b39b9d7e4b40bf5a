#pragma once

#include "processor/dsp/BiquadLanes.h"

#include <array>

namespace ombrel::dsp
{
/** Per-block settings of the four-band EQ, as plain parameter values. */
struct EqSettings
{
    bool enabled = false;                                   // strip on and the EQ not bypassed
    std::array<float, 4> frequencyHz { 100.0f, 500.0f, 2000.0f, 12000.0f };
    std::array<float, 4> gainDb {};
    std::array<float, 4> q { 1.0f, 1.0f, 1.0f, 1.0f };
    bool band1Bell = false;                                 // EQ_B1_SHELF on: band 1 is a peak, not a low shelf
    bool band4Bell = false;                                 // EQ_B4_SHELF on: band 4 is a peak, not a high shelf
};

/** The channel strip's four-band EQ for up to 16 channels: band 1 a low shelf or a peak, bands 2
    and 3 peaks, band 4 a high shelf or a peak, applied in that order. All channels share each
    band's coefficients, which are rewritten in place when a control moves (never allocating) and
    only when it moves by more than 0.001. */
class FourBandEq
{
public:
    static constexpr int numBands = 4;

    /** Clears every filter and forgets the design, so the next enabled block designs all bands. */
    void prepare (double sampleRate) noexcept;

    /** While disabled nothing is designed and frames pass untouched; the filters keep their state. */
    void beginBlock (const EqSettings& settings) noexcept;

    /** One sample of channels 0 .. numChannels - 1 (at most 16), in place. */
    void processFrame (float* frame, int numChannels) noexcept;

    const Biquad& getBand (int band) const noexcept { return bands.getSection (band); }

private:
    struct BandDesign
    {
        float frequencyHz = -1.0f;
        float gainDb = 999.0f;
        float q = -1.0f;
        bool shelf = false;
    };

    double sampleRate = 44100.0;
    bool enabled = false;
    std::array<BandDesign, numBands> designs {};
    BiquadLanes<numBands> bands;
};
}
