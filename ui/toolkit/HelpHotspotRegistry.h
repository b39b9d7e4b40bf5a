#pragma once

#include "ui/toolkit/HelpModeOverlay.h"

#include <span>
#include <vector>

namespace kesui
{
/** What the hotspot registry reads from the editor and its panels; all values in editor pixels. */
struct HelpHotspotInputs
{
    int editorWidth = 0;
    int editorHeight = 0;
    juce::Rectangle<int> helpButtonBounds;
    bool helpModeOn = false;
    bool fxPedalShown = false;

    bool matrixDockVisible = false;
    int matrixDockHeight = 0;
    int matrixDockY = 0;
    int matrixChannels = 8;   // clamped to 1..16
    int matrixTaps = 8;       // clamped to 1..24

    bool channelStripVisible = false;
    int channelStripHeight = 0;
    int channelStripY = 0;
};

/** One fixed hotspot on the 1651-unit design canvas; y is relative to the panel top for the
    matrix and channel-strip rows. */
struct HelpHotspotRow
{
    const char* id;
    const char* title;
    int x, y, w, h;
    int zone;
    bool onlyWithPedal = false;
};

/** The pedal's rows, at their two places among the main panel's rows: after CHORUS_LED and after
    QVLD_RETRACE_CYCLE (HelpHotspotPedalRows.cpp; the earlier revision, whose pedal is another,
    swaps that file). */
struct PedalHelpRows
{
    std::span<const HelpHotspotRow> afterChorusLed, afterRetraceCycle;
};

PedalHelpRows pedalHelpRows();

std::span<const HelpHotspotRow> mainPanelHelpRows();
std::span<const HelpHotspotRow> matrixPanelHelpRows();
std::span<const HelpHotspotRow> channelStripHelpRows();

/** Every hotspot of the current layout, in the order they are added to the overlay (the later
    wins where they overlap): main panel, fixed matrix controls, matrix grid, channel strip. */
std::vector<HelpHotspot> buildHelpHotspots (const HelpHotspotInputs& inputs);

/** Fits the overlay to the editor, lets clicks on the help button (enlarged by 6 pixels) through,
    replaces the overlay's hotspots with those of buildHelpHotspots and, in help mode, brings the
    overlay to the front. The editor calls it whenever its layout or the help mode changes. */
void applyHelpHotspots (HelpModeOverlay& overlay, const HelpHotspotInputs& inputs);
} // namespace kesui
