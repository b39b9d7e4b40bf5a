#pragma once

#include "processor/dsp/BiquadLanes.h"
#include "processor/dsp/CrossoverLanes.h"

#include <array>

namespace ombrel::dsp
{
/** Per-block settings of the de-esser, as plain parameter values. */
struct DeEsserSettings
{
    bool enabled = false;           // strip on and the de-esser not bypassed
    float frequencyHz = 10000.0f;
    float amountDb = -20.0f;
    float q = 2.0f;
    bool split = true;              // DEESS_SHELF on: turn down the crossover's high band
};

/** The channel strip's de-esser for up to 16 channels.

    The sibilance band is either a band-pass around the frequency or the high band of a
    Linkwitz-Riley split there. Its fast envelope is compared with the programme's own slow
    full-band level plus the amount; whatever the band rises above that threshold is taken off
    at 2/3 of the excess, never more than 24 dB. Band-pass mode subtracts that much of the band
    from the signal; split mode turns down the high band alone. */
class DeEsser
{
public:
    /** Clears every filter and both envelopes and forgets the design. */
    void prepare (double sampleRate) noexcept;

    /** A disabled de-esser passes frames untouched and forgets its envelopes. */
    void beginBlock (const DeEsserSettings& settings) noexcept;

    /** One sample of channels 0 .. numChannels - 1 (at most 16), in place. */
    void processFrame (float* frame, int numChannels) noexcept;

    /** The deepest reduction since beginBlock in dB, 0..50; 0 while disabled. */
    float getBlockReductionDb() const noexcept;

    const Biquad& getBandPass() const noexcept { return bandPass.getSection (0); }

private:
    template <int lanes>
    void processLanes (float* frame, int numChannels) noexcept;

    double sampleRate = 44100.0;
    bool enabled = false;
    bool split = false;
    float amountGain = 0.1f;
    float fullAttack = 0.0f, fullRelease = 0.0f, bandAttack = 0.0f, bandRelease = 0.0f;

    float designedFrequency = -1.0f;
    float designedQ = -1.0f;
    bool designedSplit = false;

    // The band-pass that finds the sibilance is also the one whose output is subtracted: both see
    // the same input through the same coefficients, so one filter serves as both.
    BiquadLanes<1> bandPass;
    CrossoverLanes crossover;
    std::array<float, maxDspChannels> bandEnvelope {};
    std::array<float, maxDspChannels> fullEnvelope {};
    float smallestGain = 1.0f;
};
}
