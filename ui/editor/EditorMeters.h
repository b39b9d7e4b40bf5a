#pragma once

namespace kesui
{
/** What one channel's meter column shows: the lit bar and the peak dot in level mode, the bar
    growing down from the top in gain-reduction mode, the clip LED, and the smoothing behind them.
    Segments are numbered from 0 at the bottom to 31, the clip LED, at the top. */
struct MeterChannelState
{
    int litTop = -1;            // highest lit segment of the level bar, -1 for none
    int peakIndex = -1;         // segment showing the peak dot, -1 for none
    float peakDb = -60.0f;      // peak hold, floor -60 dB
    float levelEnvelope = 0.0f; // smoothed linear level
    int grTop = 31;             // lowest lit segment of the gain-reduction bar, 31 for none
    float grSmoothDb = 0.0f;    // smoothed gain reduction
    bool clipShown = false;
    bool meterReady = false; // false until a tick has hidden every segment
};

inline constexpr int meterSegmentCount = 32;
inline constexpr int meterChannelCount = 16;
} // namespace kesui
