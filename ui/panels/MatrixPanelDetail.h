#pragma once

// Shared by the matrix panel's source files only.

#include "ui/panels/MatrixPanel.h"

#include <functional>

namespace kesui::matrixpanel
{
/** What differs between the four knob rows. */
struct FamilySpec
{
    const char* idPrefix;
    int count;
    bool gain; // gain law and range, else pitch
    const char* knobImageFile;
    const char* ledOffFile;
    const char* ledOnFile;
    std::function<double (int)> MatrixPanel::*get;
    std::function<void (int, double)> MatrixPanel::*set;
};

const FamilySpec& spec (KnobFamily family);

constexpr bool isTapFamily (KnobFamily family)
{
    return family == KnobFamily::tapGain || family == KnobFamily::tapPitch;
}

inline constexpr double gainMinimum = -100.0, gainMaximum = 12.0;
inline constexpr double pitchSpan = 24.0;

/** A LED is lit, and a knob counts as moved, strictly above this distance from 0. */
inline constexpr double litThreshold = 1e-6;

/** The event's vertical screen position. Taken from the exact position rather than from the
    event's rounded one, which a turned knob image would carry through its rotation and so put a
    pixel of jitter into every drag. */
int screenYOf (const juce::MouseEvent& e);

/** The same for both coordinates. */
juce::Point<int> screenPositionOf (const juce::MouseEvent& e);
} // namespace kesui::matrixpanel
