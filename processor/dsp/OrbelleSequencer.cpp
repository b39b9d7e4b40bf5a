/*
 * Steps a repeating pattern through groups of output channels and turns the current step into a
 * gain for each channel. beginBlock runs once per block: it resolves the mode, group count and
 * cycle from the settings and fills gainTable with each step's gain for each channel.
 * setSingleTapLevels, called after it, may rescale that table, and followHost can move the
 * position to match the host. blendAt reads group, step and counter; channelGain and channelGains
 * then mix the current step's row with a neighbour's when glide is above 0.
 */
#include "processor/dsp/OrbelleSequencer.h"

#include <algorithm>

namespace ombrel::dsp
{
int OrbelleSequencer::groupCountForIndex (int index) noexcept
{
    // An index of 0 or below switches the sequencer off. Index 1 gives 2 groups, and the count is
    // capped at maxGroups.
    if (index <= 0)
        return 0;
    return std::min (index + 1, maxGroups);
}

int OrbelleSequencer::cycleLength (bool retrace, int groups) noexcept
{
    const auto n = std::clamp (groups, 1, maxGroups);
    // Retrace walks back without repeating the ends, so 4 groups give 6 steps: 0 1 2 3 2 1. The n
    // > 2 test also keeps a single group at length 1 instead of 0, which stepIndex divides by.
    return retrace && n > 2 ? 2 * n - 2 : n;
}

int OrbelleSequencer::stepIndex (bool retrace, int step, int groups) noexcept
{
    const auto n = std::clamp (groups, 1, maxGroups);
    const auto length = cycleLength (retrace, n);
    // Maps any step, including negative ones, into the cycle and mirrors the way back. With 4
    // groups and retrace, step 4 plays group 2 and step -1 plays group 1.
    const auto s = ((step % length) + length) % length;
    return s < n ? s : length - s;
}

void OrbelleSequencer::prepare() noexcept
{
    reset();
    // A fresh start counts as not playing, so the next playing block is treated as a transport
    // start.
    wasPlaying = false;
}

void OrbelleSequencer::reset() noexcept
{
    counter = 0;
    group = 0;
    step = 0;
}

void OrbelleSequencer::beginBlock (const Settings& settings) noexcept
{
    mode = std::clamp (settings.mode, (int) custom, (int) downUp);
    // The preset modes always use two groups. Custom mode needs at least two; anything less gives
    // 0, which means off.
    groupCount = mode != custom ? 2 : (settings.customGroupCount >= 2 ? std::min (settings.customGroupCount, maxGroups) : 0);
    retrace = settings.retrace;
    cycleSteps = groupCount > 0 ? cycleLength (retrace, groupCount) : 0;

    // Off, fewer groups or a shorter cycle than the current position: start over.
    if (groupCount <= 0 || group >= groupCount || step >= cycleSteps)
        reset();

    // A channel numbered 0 is in no group. Outside custom mode every number stays 0 and the
    // position sets decide membership instead.
    channelGroups.fill (0);
    if (mode == custom && groupCount > 0)
        for (size_t c = 0; c < channelGroups.size(); ++c)
            channelGroups[c] = std::clamp (settings.channelGroups[c], 0, maxGroups);

    positions = settings.positions;
    glide = std::clamp (settings.glidePercent * 0.01f, 0.0f, 1.0f);
    // Normalisation stays off until setSingleTapLevels reports a single tap.
    singleTap = false;
    fillGainTable();
}

void OrbelleSequencer::fillGainTable() noexcept
{
    // Only the steps of the current groups are ever looked up.
    for (int s = 0; s < groupCount; ++s)
        for (int c = 0; c < maxChannels; ++c)
            gainTable[(size_t) s][(size_t) c] = stepGain (s, c);
}

void OrbelleSequencer::setSingleTapLevels (int tapCount, std::span<const float> firstTapLevels) noexcept
{
    const auto wasSingleTap = singleTap;
    singleTap = tapCount == 1 && groupCount > 0;
    stepNormalisation.fill (1.0f);

    if (singleTap)
    {
        const auto channels = std::min ((int) firstTapLevels.size(), maxChannels);
        // Counts the channels that both sound on the first tap and belong to step s. Three such
        // channels each get 1/3; if there are none, the step's gain becomes 0.
        for (int s = 0; s < std::clamp (groupCount, 1, maxGroups); ++s)
        {
            int sounding = 0;
            for (int c = 0; c < channels; ++c)
                if (firstTapLevels[(size_t) c] > 0.0f && groupMembership (s, c) > 0.0f)
                    ++sounding;

            stepNormalisation[(size_t) s] = sounding > 0 ? 1.0f / (float) sounding : 0.0f;
        }
    }

    // The table is refilled only when normalisation is or was in force; otherwise it already holds
    // plain membership.
    if (singleTap || wasSingleTap)
        fillGainTable();
}

void OrbelleSequencer::followHost (bool playing, bool hasPosition, std::int64_t positionSamples, int interval) noexcept
{
    if (groupCount > 0)
    {
        if (playing && hasPosition)
        {
            const auto groups = std::clamp (groupCount, 1, maxGroups);
            const auto n = cycleLength (retrace, groups);
            const auto i = (std::int64_t) std::max (1, interval);
            const auto period = (std::int64_t) n * i;
            // The position is taken modulo one full cycle and stays non-negative for negative
            // positions. With a 4-step cycle and interval 100, position 250 gives step 2 and
            // counter 49, while position 200 gives step 1 and counter 99.
            const auto m = period > 0 ? ((positionSamples % period) + period) % period : 0;
            const auto q = (int) (m / i);
            const auto r = (int) (m % i);

            // One sample short of the host position: the block's first advance lands on it.
            if (r == 0)
            {
                step = (q - 1 + n) % n;
                counter = (int) i - 1;
            }
            else
            {
                step = q;
                counter = r - 1;
            }
            group = stepIndex (retrace, step, groups);
        }
        else if (playing && ! wasPlaying)
        {
            // Playing without a host position restarts only when the transport starts. A stopped
            // host leaves the position where it was.
            reset();
        }
    }

    wasPlaying = playing;
}

float OrbelleSequencer::groupMembership (int stepToPlay, int channel) const noexcept
{
    const auto d = std::clamp (stepToPlay, 0, std::max (groupCount - 1, 0));
    const auto ch = (size_t) std::clamp (channel, 0, maxChannels - 1);

    if (mode == custom)
    {
        const auto f = channelGroups[ch];
        // A custom channel sounds on step d when its number is d + 1, so a channel numbered 2
        // plays on step 1.
        return f > 0 && f <= groupCount && f == d + 1 ? 1.0f : 0.0f;
    }

    const auto& pair = mode == leftRight ? positions.leftRight : mode == frontBack ? positions.frontBack : positions.downUp;
    // The preset modes alternate between the two position sets: even steps use the first set and
    // odd steps the second.
    return pair[(size_t) (d % 2)][ch] ? 1.0f : 0.0f;
}

float OrbelleSequencer::stepGain (int stepToPlay, int channel) const noexcept
{
    const auto d = std::clamp (stepToPlay, 0, std::max (groupCount - 1, 0));
    const auto gain = groupMembership (d, channel);
    // Normalisation is applied only with a single tap.
    return singleTap ? gain * stepNormalisation[(size_t) std::min (d, maxGroups - 1)] : gain;
}

OrbelleSequencer::Blend OrbelleSequencer::blendAt (int interval) const noexcept
{
    Blend blend;
    // Without glide, both sides are the current group and the other weight stays 0.
    blend.current = blend.other = std::clamp (group, 0, groupCount - 1);
    if (glide <= 0.0f || interval <= 1)
        return blend;

    // With glide at 50 % and interval 100, halfWidth is 25. At counter 10 the previous step gets 1
    // - (0.4 x 0.5 + 0.5) = 0.3. At counter 90 (rest 10) the next step gets (15 / 25) x 0.5 = 0.3.
    const auto halfWidth = glide * 0.5f * (float) std::max (1, interval);
    if (halfWidth <= 0.0f)
        return blend;

    const auto position = (float) std::clamp (counter, 0, interval);
    const auto rest = (float) interval - position;

    // The crossfade spans halfWidth on either side of each step boundary, where both sides meet
    // at the half-way mix of the two steps.
    if (halfWidth > position)
    {
        blend.other = stepIndex (retrace, (step - 1 + cycleSteps) % cycleSteps, groupCount);
        blend.otherWeight = 1.0f - (std::clamp (position / halfWidth, 0.0f, 1.0f) * 0.5f + 0.5f);
    }
    else if (halfWidth >= rest)
    {
        blend.other = stepIndex (retrace, (step + 1) % cycleSteps, groupCount);
        blend.otherWeight = std::clamp ((halfWidth - rest) / halfWidth, 0.0f, 1.0f) * 0.5f;
    }

    return blend;
}

float OrbelleSequencer::channelGain (int channel, int interval) const noexcept
{
    if (groupCount <= 0)
        return 1.0f;

    const auto blend = blendAt (interval);
    const auto c = (size_t) std::clamp (channel, 0, maxChannels - 1);
    const auto current = gainTable[(size_t) blend.current][c];
    return current + (gainTable[(size_t) blend.other][c] - current) * blend.otherWeight;
}

void OrbelleSequencer::channelGains (float* gains, int numChannels, int interval) const noexcept
{
    const auto count = std::clamp (numChannels, 0, maxChannels);
    if (groupCount <= 0)
    {
        std::fill (gains, gains + count, 1.0f);
        return;
    }

    // The blend is worked out once and then applied to every channel.
    const auto blend = blendAt (interval);
    const auto& current = gainTable[(size_t) blend.current];
    const auto& other = gainTable[(size_t) blend.other];
    for (int c = 0; c < count; ++c)
        gains[c] = current[(size_t) c] + (other[(size_t) c] - current[(size_t) c]) * blend.otherWeight;
}
}
