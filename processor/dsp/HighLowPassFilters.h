#pragma once

#include "processor/dsp/IirCascade.h"

namespace ombrel::dsp
{
/** The output high-pass and low-pass filters with selectable slopes, and the identical pair that
    the compressor's internal side-chain listens through.

    Coefficients are redesigned only when a cut-off moves by more than 0.01 Hz or a slope changes;
    a slope change also clears the affected cascades, a cut-off move keeps their state. */
class HighLowPassFilters
{
public:
    /** Forgets the design and clears every cascade, so the next update designs from scratch. */
    void prepare (double sampleRate) noexcept;

    /** The output channel count changed: the output cascades start from silence and the next
        update redesigns both filters. The side-chain cascades keep their state. */
    void resetOutputCascades() noexcept;

    /** Once per block, before any processing, with the raw HPF_HZ, LPF_HZ and slope indices. */
    void update (float highPassHz, float lowPassHz, int highPassSlope, int lowPassSlope) noexcept;

    /** The high-pass is in the signal path above 1 Hz, the low-pass below 0.49 times the rate. */
    bool isHighPassEngaged() const noexcept { return highPassEngaged; }
    bool isLowPassEngaged() const noexcept { return lowPassEngaged; }

    /** The output pass: each engaged filter over channels 0 .. numChannels - 1 (at most 16). */
    void processOutput (float* const* channels, int numChannels, int numSamples) noexcept;

    /** The same filters on the compressor's detector signal, through their own state. */
    void processSidechain (float* const* channels, int numChannels, int numSamples) noexcept;

    const IirCascade& getOutputHighPass() const noexcept { return outputHighPass; }
    const IirCascade& getOutputLowPass() const noexcept { return outputLowPass; }

private:
    struct Remembered
    {
        float cutoffHz = -1.0f;
        int slope = -1;
    };

    void redesign (PassType type, float rawCutoffHz, float designCutoffHz, int slope, Remembered& remembered,
                   IirCascade& output, IirCascade& sidechain) noexcept;
    void run (IirCascade& highPass, IirCascade& lowPass, float* const* channels, int numChannels,
              int numSamples) noexcept;
    float cutoffLimit() const noexcept;

    double sampleRate = 44100.0;
    Remembered highPassDesign, lowPassDesign;
    bool highPassEngaged = false, lowPassEngaged = false;
    IirCascade outputHighPass, outputLowPass, sidechainHighPass, sidechainLowPass;
};
}
