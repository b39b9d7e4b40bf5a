#pragma once

namespace ombrel::dsp
{
/** Per-block settings of the gate/expander, as plain parameter values. */
struct GateSettings
{
    bool enabled = false;       // strip on and the gate not bypassed
    float rangeDb = 80.0f;
    float thresholdDb = -40.0f;
    float releaseMs = 100.0f;
    bool fastAttack = true;
    bool expander = false;
};

/** The channel strip's linked gate / downward expander: one detector and one gain for the whole
    bus. The gate opens at the threshold and closes 2 dB below it; the expander turns the level
    down 1:2 below the threshold, never deeper than the range. */
class GateExpander
{
public:
    void prepare (double sampleRate) noexcept;

    /** Reads the settings for the block; a disabled gate lets everything through and forgets its
        envelope. */
    void beginBlock (const GateSettings& settings) noexcept;

    /** Advances one sample with the bus's detector level (the largest absolute pre-gate sample over
        the channels) and returns the gain for that sample. */
    float processSample (float detectorLevel) noexcept;

    float getGain() const noexcept { return gain; }
    bool isOpen() const noexcept { return open; }

    /** The deepest reduction since beginBlock in dB, 0..80; 0 while disabled. */
    float getBlockReductionDb() const noexcept;

private:
    double sampleRate = 44100.0;
    bool enabled = false;
    bool expander = false;
    float rangeDb = 0.0f;
    float thresholdDb = 0.0f;
    float closedGain = 1.0f;
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;

    float envelope = 0.0f;
    float gain = 1.0f;
    bool open = true;
    float smallestGain = 1.0f;
};
}
