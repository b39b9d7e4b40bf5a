/*
 * Converts a division index into seconds. The index picks a beat count from one of two tables,
 * clamped to the table's ends, and that count is multiplied by the length of one beat.
 */
#include "processor/dsp/NoteTables.h"

#include <algorithm>
#include <array>

namespace ombrel::dsp
{
namespace
{
    constexpr std::array<double, 17> noteBeats { 1.0 / 12.0, 1.0 / 8.0, 3.0 / 16.0, 1.0 / 6.0, 1.0 / 4.0, 3.0 / 8.0,
                                                 1.0 / 3.0, 1.0 / 2.0, 3.0 / 4.0, 2.0 / 3.0, 1.0, 3.0 / 2.0,
                                                 4.0 / 3.0, 2.0, 3.0, 4.0, 8.0 };

    constexpr std::array<double, 20> modBeats { 1.0 / 24.0, 1.0 / 16.0, 1.0 / 12.0, 3.0 / 32.0, 1.0 / 8.0,
                                                1.0 / 6.0, 3.0 / 16.0, 1.0 / 4.0, 1.0 / 3.0, 3.0 / 8.0,
                                                1.0 / 2.0, 2.0 / 3.0, 3.0 / 4.0, 1.0, 4.0 / 3.0,
                                                3.0 / 2.0, 2.0, 8.0 / 3.0, 3.0, 4.0 };

    template <size_t N>
    double beatsAt (const std::array<double, N>& table, int index) noexcept
    {
        // For example, index 25 into the 20-entry modBeats gives its last entry, 4 beats.
        return table[(size_t) std::clamp (index, 0, (int) N - 1)];
    }
}

double secondsPerBeat (double bpm) noexcept
{
    // Raising the tempo to at least 1 BPM keeps the divisor positive. At 120 BPM a beat lasts 0.5
    // s, so note index 10 (1 beat) also gives 0.5 s.
    return 60.0 / std::max (bpm, 1.0);
}

double noteDivisionSeconds (int index, double bpm) noexcept
{
    return secondsPerBeat (bpm) * beatsAt (noteBeats, index);
}

double modDivisionSeconds (int index, double bpm) noexcept
{
    return secondsPerBeat (bpm) * beatsAt (modBeats, index);
}
}
