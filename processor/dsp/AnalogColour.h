#pragma once

#include <juce_core/juce_core.h>
#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// The analog colouration: a saturating drive into the delay memory and inside the feedback loop,
// and on the echoes a head-bump resonance, a transformer resonance, a gentle low-pass and hiss.
namespace ombrel::dsp
{
/** The saturation curve, a tanh with a bias and a knee. The bias shifts the operating point off
    centre for asymmetric, even-order colour; subtracting the curve's value at the bias keeps the
    shift from turning into a DC offset on the echoes. The knee (0..1) adds a squared term that
    hardens the curve; dividing by its gain growth keeps the level steady as the knee turns up.
    Both change at most once a block, so what depends on them alone is worked out here once. */
class Saturator
{
public:
    explicit Saturator (float bias = 0.0f, float knee = 0.0f) noexcept
        : kneeTerm (0.65f * std::clamp (knee, 0.0f, 1.0f)),
          beta (0.02f * bias),
          offset (shape (beta)),
          gainCompensation (1.0f + 0.12f * std::clamp (knee, 0.0f, 1.0f))
    {
    }

    float operator() (float x) const noexcept
    {
        return (shape (x + beta) - offset) * 0.98f / gainCompensation;
    }

private:
    float shape (float u) const noexcept { return std::tanh (u + kneeTerm * u * std::abs (u)); }

    float kneeTerm, beta, offset, gainCompensation;
};

inline float analogSaturate (float x, float bias, float knee) noexcept
{
    return Saturator (bias, knee) (x);
}

/** One block's plain values of the analog controls, named after their parameters; the defaults
    are the parameters' defaults. */
struct AnalogControls
{
    int profile = 0;                 // ANA_PROFILE choice index, 0 "Off"
    bool developerMode = false;      // ANA_DEV_MODE
    float driveDb = 0.0f;
    float bias = 0.0f;
    float knee = 0.0f;
    float transformerDb = 0.0f;
    float bumpDb = 2.0f;
    float bumpHz = 80.0f;
    float lowPassHz = 12000.0f;
    float noiseDb = -80.0f;
    float feedbackDriveDb = 0.0f;
};

/** The stage sounds while a profile is chosen or the developer mode is on. */
inline bool analogStageActive (int profile, bool developerMode) noexcept
{
    return profile != 0 || developerMode;
}

/** Per-channel colouration state and the per-block values shared by all channels.

    prepare (sample rate, channels) outside the audio callback; beginBlock (controls) once per
    block; then per sample and channel drive (write signal), feedbackDrive (feedback signal) and
    colour (wet signal). While the stage is inactive each of them returns its input unchanged
    and the filters keep their state. */
class AnalogColouration
{
public:
    /** Every channel's hiss generator starts from this seed, so all channels carry the same hiss. */
    static constexpr std::int64_t hissSeed = 0x0C0DEB00;

    AnalogColouration();

    /** Sizes the per-channel states (new ones get the fixed hiss seed, existing ones keep their
        generator position), zeroes every filter and forgets the filter design so that the next
        block designs the filters for the new rate. */
    void prepare (double sampleRate, int numChannels);

    void beginBlock (const AnalogControls& controls) noexcept;

    /** Redesigns the three filters only when an input moved since the last design, so a steady
        block designs nothing; the filter states carry on through a redesign, so a moving control
        does not restart the resonances. True when it redesigned. */
    bool updateFilters (float bumpHz, float bumpDb, float transformerDb, float lowPassHz) noexcept;

    bool isActive() const noexcept { return active; }
    /** Inside the feedback loop only while the feedback drive is not exactly 0 dB. */
    bool isFeedbackDriveOn() const noexcept { return active && ! juce::exactlyEqual (feedbackDriveGain, 1.0f); }

    float drive (float sample) const noexcept;
    float feedbackDrive (float sample) const noexcept;
    /** Head bump, transformer and low-pass in that order, then the hiss (ducked by the gate's gain,
        1 while the gate is off). A channel without a state passes through. */
    float colour (int channel, float wet, float gateGain) noexcept;

private:
    using Filter = juce::dsp::IIR::Filter<float>;
    using Coefficients = juce::dsp::IIR::Coefficients<float>;

    struct ChannelState
    {
        explicit ChannelState (const AnalogColouration& owner);

        Filter headBump;
        Filter transformer;
        Filter lowPass;
        juce::Random hiss { hissSeed };
    };

    // Allocated once; each redesign overwrites their values in place, so the audio thread never
    // allocates.
    Coefficients::Ptr headBumpCoefficients, transformerCoefficients, lowPassCoefficients;
    std::vector<ChannelState> channels;

    std::array<float, 4> designInputs { -1.0f, -1.0f, -1.0f, -1.0f };
    double sampleRate = 44100.0;

    bool active = false;
    bool hissOn = false;
    float driveGain = 1.0f;
    float feedbackDriveGain = 1.0f;
    float hissGain = 0.0f;
    Saturator saturator;
};
}
