#pragma once

/** The dB-to-position law of every gain knob: -100 dB (and below) is 0, 0 dB is 0.5, +12 dB (and
    above) is 1. The two halves are shaped differently so that the useful range around unity gets
    most of the travel. Not-a-number reads as silence. */
double knobAngleForDb (double dB);

/** The inverse of knobAngleForDb for a position in 0..1 (clamped). */
double knobDbForAngle (double position);

namespace kesui
{
/** The nearest multiple of step, halves away from zero. */
double snapToStep (double value, double step);
} // namespace kesui
