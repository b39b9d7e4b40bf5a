#include "ui/editor/PluginEditor.h"

#include "processor/PluginProcessor.h"

// A pad-offset drag's steps: offsets are milliseconds only, a snapped drag included.
void KestrovaDelayAudioProcessorEditor::bindPadOffsetSetter()
{
    matrixDock.getPanel().setPadOffset = [this] (int tap, int channel, float ms)
    {
        stampLastTouch();
        audioProcessor.setPadOffsetMs (tap, channel, ms);

        if (hoverOverlays != nullptr)
            hoverOverlays->refresh (kesui::MatrixPanel::padOffsetId (tap, channel));
    };
}
