#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace ombrel::dsp
{
/** Steps new delay input through groups of output channels, one group per tap interval: while a
    step lasts, only its group's channels take new input, so successive echoes come from different
    speakers. Groups come from per-channel group numbers (custom mode) or from speaker-position
    pairs (left/right, front/back, down/up). The sequence runs forward, or forward and back
    (retrace), can glide across step boundaries and follows the host timeline while it plays.

    Per block: beginBlock, then setSingleTapLevels, then followHost (after any reset for an interval
    change). Per sample: advance, then channelGain for each output channel. */
class OrbelleSequencer
{
public:
    static constexpr int maxChannels = 16;
    static constexpr int maxGroups = 16;
    using ChannelMask = std::array<bool, maxChannels>;

    enum Mode : int { custom = 0, leftRight = 1, frontBack = 2, downUp = 3 };

    /** Speaker-position pairs of the three position modes. The first mask of a pair (left, front,
        lower) opens at even steps, the second (right, back, upper) at odd ones. */
    struct PositionPairs
    {
        std::array<ChannelMask, 2> leftRight {};
        std::array<ChannelMask, 2> frontBack {};
        std::array<ChannelMask, 2> downUp {};
    };

    struct Settings
    {
        int mode = custom;            // clamped to custom .. downUp
        int customGroupCount = 0;     // groups of the custom mode; below 2 turns it off
        bool retrace = false;
        float glidePercent = 0.0f;
        std::array<int, maxChannels> channelGroups {}; // 1-based group per channel, 0 for none
        PositionPairs positions {};
    };

    /** The group count that a gate-count choice index stands for: 0 (off), then 2 to 16. */
    static int groupCountForIndex (int index) noexcept;
    /** Steps in one cycle: the group count, or there and back without repeating the ends. */
    static int cycleLength (bool retrace, int groups) noexcept;
    /** The group that a step of the cycle plays. */
    static int stepIndex (bool retrace, int step, int groups) noexcept;

    /** Transport memory and step back to the start, as for a fresh start of playback. */
    void prepare() noexcept;
    /** Back to the first step; used whenever the interval or the channel layout changes. */
    void reset() noexcept;

    void beginBlock (const Settings& settings) noexcept;

    /** Divides a lone tap's level among the channels that sound in the same step. firstTapLevels
        holds the matrix level of tap 1 for each output channel that has a matrix row. */
    void setSingleTapLevels (int tapCount, std::span<const float> firstTapLevels) noexcept;

    /** While the host plays with a position, places the sequence on the host timeline so that step
        boundaries fall on multiples of the interval; without a position, playback start restarts
        it; a stopped host lets it run on. */
    void followHost (bool playing, bool hasPosition, std::int64_t positionSamples, int interval) noexcept;

    bool isActive() const noexcept { return groupCount > 0; }
    int getGroupCount() const noexcept { return groupCount; }

    /** One sample on; a step lasts one interval. */
    void advance (int interval) noexcept
    {
        if (groupCount <= 0)
            return;

        const auto length = interval > 0 ? interval : 1;
        if (++counter >= length)
        {
            counter -= length;
            step = (step + 1) % cycleSteps;
            group = stepIndex (retrace, step, groupCount);
        }
    }

    /** The gain on a channel's new input at the current sample, glide included. */
    float channelGain (int channel, int interval) const noexcept;
    /** channelGain of channels 0 .. numChannels - 1 at once (at most maxChannels). */
    void channelGains (float* gains, int numChannels, int interval) const noexcept;

    /** Whether a channel belongs to the group of a step (0 or 1), before any normalisation. */
    float groupMembership (int step, int channel) const noexcept;
    /** groupMembership with the single-tap normalisation of the step. */
    float stepGain (int step, int channel) const noexcept;

    int getStep() const noexcept { return step; }
    int getGroup() const noexcept { return group; }
    int getCounter() const noexcept { return counter; }

private:
    /** Glide at the current sample: the gain is the current step's, moved toward a neighbouring
        step's by a weight. */
    struct Blend
    {
        int current = 0;
        int other = 0;
        float otherWeight = 0.0f;
    };

    Blend blendAt (int interval) const noexcept;
    void fillGainTable() noexcept;

    // Step state.
    int counter = 0;
    int group = 0;
    int step = 0;
    bool wasPlaying = false;

    // Block values.
    int mode = custom;
    int groupCount = 0;
    bool retrace = false;
    int cycleSteps = 0;
    float glide = 0.0f;
    std::array<int, maxChannels> channelGroups {};
    PositionPairs positions {};
    bool singleTap = false;
    std::array<float, maxGroups> stepNormalisation {};
    // stepGain of every step and channel for this block, so the per-sample work is lookups.
    std::array<std::array<float, maxChannels>, maxGroups> gainTable {};
};
}
