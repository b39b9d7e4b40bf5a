#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ombrel::host
{
/** The benchmark behind `ombrel-host editor --measure`: the plug-in's editor opened from the bundle
    on the X display, as a DAW opens it, with the message thread waiting for events as a DAW's does.

    In turn: the process's CPU share over that many seconds with the plug-in loaded and no editor;
    the same with the editor open and at rest (no input, no audio, the pointer elsewhere) and what
    it paints meanwhile, as the X server sees it; then the matrix dock opened and closed by clicks on
    its spring button through XTEST, each slide timed from the click's release to the window's last
    change of height, with the longest time the message thread was kept from its events.

    The host's own window lies wholly under the plug-in's and takes no repaint requests of its
    own: JUCE's host window would repaint all of itself in software, unseen, at every change of
    size, and its time would count as the plug-in's.

    Runs the message loop until it is done, and only once per process (the loop cannot be entered
    again after it stops). Returns the report's lines, or fails with the reason. */
juce::Result measureEditor (juce::AudioPluginInstance& plugin, double seconds, juce::StringArray& report);
} // namespace ombrel::host
