#pragma once

namespace testsupport
{
/** Readies a bare X server (Xvfb without a window manager) for JUCE windows; call before JUCE
    opens the display. JUCE looks the window-manager atoms up without creating them and then uses
    atom 0 for the ones a bare server lacks, which the server rejects, and Xlib ends the process.
    Creating the atoms first avoids that. Does nothing without DISPLAY. */
void prepareBareXServer();
} // namespace testsupport
