#include "ui/editor/PluginEditor.h"

#include "processor/PluginProcessor.h"

#include <cmath>

// A pad-offset drag's steps. The earlier revision keeps offsets in milliseconds only and swaps this
// file.

// A musical offset is kept as whole 1/64 notes, so it follows the tempo afterwards; without a
// musical time mode it is plain milliseconds.
void KestrovaDelayAudioProcessorEditor::bindPadOffsetSetter()
{
    matrixDock.getPanel().setPadOffset = [this] (int tap, int channel, float ms, bool musical)
    {
        stampLastTouch();

        if (const auto step = audioProcessor.getMusicalStepMs(); musical && step > 0.0f)
            audioProcessor.setPadOffsetSteps (tap, channel, (int) std::lroundf (ms / step));
        else
            audioProcessor.setPadOffsetMs (tap, channel, ms);

        if (hoverOverlays != nullptr)
            hoverOverlays->refresh (kesui::MatrixPanel::padOffsetId (tap, channel));
    };
}
