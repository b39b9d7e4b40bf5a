/*
 * Maps a gain in dB to a knob position and back, with a separate power curve on each side of 0 dB,
 * and rounds values to a step.
 */
#include "ui/toolkit/KnobLaws.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double topDb = 12.0;
constexpr double floorDb = -100.0;
constexpr double upperExponent = 0.8;
constexpr double lowerExponent = 1.8;
// The inverse exponents, written out so that both directions use the same constants everywhere.
constexpr double upperInverse = 1.25;
constexpr double lowerInverse = 0.5555555555555556;
} // namespace

double knobAngleForDb (double dB)
{
    if (std::isnan (dB))
        return 0.0;

    // Above 0 dB, 6 dB gives 0.5 + 0.5 * 0.5^0.8, about 0.79.
    if (dB >= 0.0)
        return 0.5 + 0.5 * std::pow (std::min (dB, topDb) / topDb, upperExponent);

    // Below 0 dB, -20 dB gives 0.5 * 0.8^1.8, about 0.33, and anything under -100 dB clamps to 0.
    return 0.5 * std::pow ((std::clamp (dB, floorDb, 0.0) - floorDb) / -floorDb, lowerExponent);
}

double knobDbForAngle (double position)
{
    const auto p = std::isnan (position) ? 0.0 : std::clamp (position, 0.0, 1.0);

    if (p >= 0.5)
        return topDb * std::pow ((p - 0.5) * 2.0, upperInverse);

    return -floorDb * std::pow (2.0 * p, lowerInverse) + floorDb;
}

namespace kesui
{
double snapToStep (double value, double step)
{
    return step * std::round (value / step);
}
} // namespace kesui
