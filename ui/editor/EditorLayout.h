#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <span>

#include "ui/toolkit/DesignCanvas.h"

/** The editor's design canvas: every control has a rectangle in units of a 1651-wide main panel,
    630 high, turned into pixels by editor width / 1651 and rounded by one of two rules. The
    matrix dock slides out from 612 (18 units above the panel's bottom, so an open dock overlaps
    it) and is 978 units tall when open; the channel strip, 205 units, sits below both. */
namespace kesui
{
struct EditorCanvas
{
    static constexpr int designWidth = designCanvasWidth;
    static constexpr int mainPanelHeight = 630;
    static constexpr int dockTop = 612;
    static constexpr int dockOpenHeight = 978;
    static constexpr int channelStripHeight = 205;
    static constexpr int topBarHeight = 50;

    /** The width that 100 % means for a new window. */
    static constexpr int referenceWidth = 1100;
    static constexpr double minScalePercent = 50.0;
    static constexpr double maxScalePercent = 250.0;
};

/** How a design value becomes pixels, from the float product of scale and value. */
enum class Rounding
{
    nearestEven, // juce::roundToInt of the product widened to double: ties to even
    halfAway     // lroundf: ties away from zero
};

int scaleDesignValue (float scale, int value, Rounding rounding);
juce::Rectangle<int> scaleDesignRect (float scale, juce::Rectangle<int> design, Rounding rounding);

/** Below 50 gives 50, anything else at most 250 (a not-a-number size gives 100). */
double clampUiScalePercent (double percent);

/** The editor width for a scale: referenceWidth * percent / 100, rounded. */
int widthForScalePercent (int referenceWidth, double percent);

/** The editor height: the main panel, or the dock's bottom when that lies lower, plus the strip.
    A negative dockHeight means the dock's open state decides (open: its full scaled height). */
int editorHeightFor (int width, bool dockOpen, int dockHeight, bool channelStripShown);

/** What the layout does right after placing a row, to keep the placing order of the rows that
    are not plain rectangles: the inner filter knob copies the outer one's pixels and the slope
    rows follow it; each alternate-clock button goes just before its LED; the LEDs are refreshed
    once all three sit; the help hotspots follow the help button; the FX pedal follows FX 1. */
enum class ThenPlace
{
    nothing,
    filterInnerKnobAndSlopes,
    altClockButton0,
    altClockButton1,
    altClockButton2,
    altClockLeds,
    helpHotspots,
    fxPedal
};

/** Up to three children sharing one rectangle (a concentric knob and its cap). */
struct ControlPlacement
{
    std::array<const char*, 3> controls;
    juce::Rectangle<int> design;
    Rounding rounding;
    bool resetTransform = false; // pressed buttons keep a transform that a new size must drop
    // Read-outs take the timer face at 92 % of their height, smaller where their longest texts
    // (these) would not fit; empty for every other row.
    std::span<const char* const> timerFontTexts {};
    ThenPlace then = ThenPlace::nothing;
};

/** A button that sits raised in its normal area and recessed in its latched area. */
struct StickyPlacement
{
    const char* control;
    juce::Rectangle<int> normal;
    juce::Rectangle<int> latched;
    Rounding rounding;
};

/** The main panel's controls in the order they are placed. */
std::span<const ControlPlacement> mainPanelPlacements();

/** The sixteen LEDs of the channel-group cloud, 32 units square, in channel order
    L, R, C, LFE, LS, RS, LRS, RRS, LW, RW, LTF, RTF, LTM, RTM, LTR, RTR. */
std::span<const juce::Point<int>> cloudLedPositions();

inline constexpr int cloudLedSize = 32;

/** The slope buttons of one filter row: five at a pitch of 24 units, button k for slope k. */
StickyPlacement slopeButtonPlacement (bool lowPass, int index);

/** The alternate-clock buttons: pre-delay, tremolo, vibrato. */
std::span<const StickyPlacement> altClockPlacements();

} // namespace kesui
