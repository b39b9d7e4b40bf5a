#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

// The low-frequency oscillators of the modulation effects: their waves, the laws that turn a
// rate knob's 0..1 position into a frequency, tempo-synced rates, phase accumulators and the
// per-channel phase spread.
namespace ombrel::dsp
{
inline constexpr double twoPi = 2.0 * std::numbers::pi;

enum LfoWave : int { lfoSine = 0, lfoTriangle = 1 };

/** sin(theta), or a triangle of peak 1 that keeps the sine's phase (zero crossings and peaks at
    the same angles). Any wave index other than the triangle's plays the sine. */
inline double lfoShape (double theta, int wave) noexcept
{
    return wave == lfoTriangle ? (2.0 / std::numbers::pi) * std::asin (std::sin (theta)) : std::sin (theta);
}

/** The same triangle from a phase in turns (1 turn = 2 pi); avoids the arc sine, which also
    loses precision near the peaks. */
inline double triangleOfTurns (double turns) noexcept
{
    const auto u = turns - std::floor (turns);
    return u < 0.25 ? 4.0 * u : (u < 0.75 ? 2.0 - 4.0 * u : 4.0 * u - 4.0);
}

//==================================================================================================
// Rate laws. Each knob position is clamped to 0..1 first.

/** Mod: 0.1 Hz at 0 to 6500 Hz at 1 along a steep curve, so most of the travel stays slow and
    the top end reaches audio rate. */
inline double modRateHz (double position) noexcept
{
    return 0.1 * std::pow (65000.0, std::pow (std::clamp (position, 0.0, 1.0), 2.2));
}

/** Tremolo, free running: 0.1 to 20 Hz. */
inline double tremoloRateHz (double position) noexcept
{
    return 0.1 * std::pow (200.0, std::pow (std::clamp (position, 0.0, 1.0), 1.8));
}

/** Vibrato, free running: 0.1 to 20 Hz, exponential with no extra curve. */
inline double vibratoRateHz (double position) noexcept
{
    return 0.1 * std::pow (200.0, std::clamp (position, 0.0, 1.0));
}

/** Chorus: 0.05 to 5 Hz. */
inline double chorusRateHz (double position) noexcept
{
    return 0.05 * std::pow (100.0, std::clamp (position, 0.0, 1.0));
}

/** A synced effect follows the tempo in musical time mode unless its ALT clock is on, and in
    millisecond time mode only when its ALT clock is on. */
inline bool followsTempo (bool musicalTimeMode, bool altClock) noexcept
{
    return musicalTimeMode != altClock;
}

/** Radians per sample; 0 when the frequency or the sample rate is not above 0. */
inline double phaseIncrement (double hz, double sampleRate) noexcept
{
    return hz > 0.0 && sampleRate > 0.0 ? hz * twoPi / sampleRate : 0.0;
}

/** Phase offset of output channel c of C: spread 1 spaces the channels evenly around the cycle;
    a mono output keeps the offset 0 and a stereo one puts the two half a cycle apart. */
inline double spreadPhase (double spread, int channel, int numChannels) noexcept
{
    return spread * twoPi * (double) channel / (double) std::max (2, numChannels);
}

/** Phase step that wraps once it passes a full cycle. */
inline double advancePhase (double phase, double increment) noexcept
{
    phase += increment;
    return phase > twoPi ? phase - twoPi : phase;
}

//==================================================================================================
/** An LFO phase taken apart once per sample, so that every channel's value follows from its
    fixed spread offset with a few multiplications instead of its own sine. */
struct LfoPoint
{
    double sine = 0.0;
    double cosine = 1.0;
    double turns = 0.0;

    static LfoPoint at (double phase) noexcept
    {
        return { std::sin (phase), std::cos (phase), phase / twoPi };
    }
};

/** The LfoPoints of every channel's spread offset (spreadPhase), made again only when the
    spread or the channel count changes: each costs a sine and a cosine. */
template <int maxChannels>
class SpreadOffsets
{
public:
    void update (double spread, int numChannels) noexcept
    {
        const auto same = std::bit_cast<std::uint64_t> (spread) == std::bit_cast<std::uint64_t> (madeFor);
        if (same && numChannels == madeForChannels)
            return;

        for (int ch = 0; ch < maxChannels; ++ch)
            points[(size_t) ch] = LfoPoint::at (spreadPhase (spread, ch, numChannels));
        madeFor = spread;
        madeForChannels = numChannels;
    }

    const LfoPoint& operator[] (size_t channel) const noexcept { return points[channel]; }

private:
    std::array<LfoPoint, (size_t) maxChannels> points {};
    double madeFor = 0.0;
    int madeForChannels = -1;
};

/** lfoShape (offset + phase, wave) with the offset's LfoPoint computed once per block. */
inline double lfoValue (const LfoPoint& offset, const LfoPoint& phase, int wave) noexcept
{
    return wave == lfoTriangle ? triangleOfTurns (offset.turns + phase.turns)
                               : offset.sine * phase.cosine + offset.cosine * phase.sine;
}
}
