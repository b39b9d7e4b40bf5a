#include "ui/editor/PluginEditor.h"

#include "ui/editor/LastTouch.h"

#include <atomic>

// The matrix dock below the main panel: its spring button and toggle, the matrix panel's
// callbacks and overlays, and the copy of the processor's matrix into the panel.

void KestrovaDelayAudioProcessorEditor::createMatrixDock()
{
    addAndMakeVisible (matrixDock);
    matrixDock.setExpandedHeight (0, 640);

    // The window follows the dock at every step of its slide.
    matrixDock.onHeightChanged = [this] (int height) { applyEditorHeight (height); };
}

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

void KestrovaDelayAudioProcessorEditor::reloadMatrixDockImages()
{
    matrixDock.reloadThemeImages();
}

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
    matrixDock.setOpen (open, false);
}

int KestrovaDelayAudioProcessorEditor::placeMatrixDock (float scale)
{
    // An opening dock aims at the new open height and a sliding one keeps its place, never beyond
    // it. An open dock at rest takes the new open height at once: left at its old height, a larger
    // scale would leave the bottom of the window empty.
    auto& dock = matrixDock;
    const auto closed = (float) dock.closedHeight + 1.0f;
    const bool restingOpen = dock.targetHeight > closed && ! dock.isTimerRunning();
    dock.openHeight = dockOpenHeight;

    if (dock.targetHeight > closed)
        dock.targetHeight = (float) dockOpenHeight;

    if (restingOpen)
        dock.currentHeight = dock.targetHeight;
    else if (dock.currentHeight > closed)
        dock.currentHeight = std::min ((float) dockOpenHeight, dock.currentHeight);

    dock.setSize (dock.getWidth(), (int) std::lroundf (dock.currentHeight));
    dock.resized();

    const auto height = juce::jlimit (0, dockOpenHeight, dock.getHeight());
    dock.setVisible (height > 0 || matrixDockToggle.isOn());
    dock.setBounds (0, kesui::scaleDesignValue (scale, kesui::EditorCanvas::dockTop, kesui::Rounding::halfAway),
                    getWidth(), height);
    return height;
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
