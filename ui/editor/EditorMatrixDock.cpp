#include "ui/editor/PluginEditor.h"

#include "ui/editor/LastTouch.h"

#include <atomic>

// The matrix dock below the main panel: its spring button and toggle, the matrix panel's
// callbacks and overlays, and the copy of the processor's matrix into the panel. The dock's
// heights are the editor's until the dock itself is wired in; the layout and the height rules
// already follow them.

// The dock, added collapsed with open height 640, and its height callback, which resizes the
// editor step by step while it slides (applyEditorHeight with the dock's current height).
void KestrovaDelayAudioProcessorEditor::createMatrixDock() {}

// The preset manager's matrix-applied callback, the toggle's on/off callback (the dock slides,
// the LED and the spring image follow) and the spring button's click.
void KestrovaDelayAudioProcessorEditor::bindMatrixDockToggle()
{
    matrixDockToggle.setOn (false, false);
}

// The panel's tap-count, repeater, pitch-quality, layout-changed and reverse callbacks.
void KestrovaDelayAudioProcessorEditor::bindMatrixPanel() {}

// The const-time toggle, the delay-bypass attachment, the value and edit callbacks (each edit
// stamps the last touch first), the gain, pitch and pad-offset overlays, and the channel and tap
// counts.
void KestrovaDelayAudioProcessorEditor::bindMatrixPanelValues() {}

void KestrovaDelayAudioProcessorEditor::reloadMatrixDockImages() {}

// The processor's matrix copied into the panel under the processor's matrix lock.
void KestrovaDelayAudioProcessorEditor::syncMatrixFromProcessor() {}

// The panel's number of channel columns.
void KestrovaDelayAudioProcessorEditor::showMatrixChannelCount (int) {}

// The layout's channel names, with the user's overrides in place, into the panel's labels.
void KestrovaDelayAudioProcessorEditor::showMatrixChannelLabels() {}

// Per tick: tap count, repeater and pitch quality (unless dragged), then REVERSE and the matrix
// itself only once isMatrixTouchHoldOver, and the const-time pitch toggle.
void KestrovaDelayAudioProcessorEditor::refreshMatrixPanel() {}

void KestrovaDelayAudioProcessorEditor::openOrCloseMatrixDock (bool open)
{
    dockHeights.targetHeight = open ? (float) dockHeights.openHeight : 0.0f;
    dockHeights.currentHeight = dockHeights.targetHeight;
}

int KestrovaDelayAudioProcessorEditor::placeMatrixDock (float)
{
    // A dock that is open or opening takes the new open height; one that is sliding keeps its
    // place but never exceeds it. The dock itself then sits at (0, 612 scaled, width, the height
    // returned), visible while that height is above 0 or the toggle is on.
    dockHeights.openHeight = dockOpenHeight;

    if (dockHeights.targetHeight > (float) dockHeights.closedHeight + 1.0f)
        dockHeights.targetHeight = (float) dockOpenHeight;

    if (dockHeights.currentHeight > (float) dockHeights.closedHeight + 1.0f)
        dockHeights.currentHeight = std::min ((float) dockOpenHeight, dockHeights.currentHeight);

    return juce::jlimit (0, dockOpenHeight, (int) std::lroundf (dockHeights.currentHeight));
}

//==================================================================================================
namespace
{
std::atomic<juce::uint32> processLastTouchMs { 0 };
}

juce::uint32 kesui::getProcessLastTouchMs()
{
    return processLastTouchMs.load (std::memory_order_relaxed);
}

void kesui::stampProcessLastTouch (juce::uint32 now)
{
    if (replacesLastTouch (processLastTouchMs.load (std::memory_order_relaxed), now))
        processLastTouchMs.store (now, std::memory_order_relaxed);
}

void KestrovaDelayAudioProcessorEditor::stampLastTouch()
{
    const auto now = nowMs();
    kesui::stampProcessLastTouch (now);
    lastUserTouchMs = now;
}

bool KestrovaDelayAudioProcessorEditor::isMatrixTouchHoldOver() const
{
    return kesui::isTouchHoldOver (nowMs(), lastUserTouchMs);
}
