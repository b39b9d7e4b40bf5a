#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace ombrel::host
{
struct PlaySettings
{
    double seconds = 8.0; // wall time from the start of audio to the editor's closing, one round at least
    double sampleRate = 48000.0;
    int blockSize = 256;
    int numChannels = 2;

    /** Called once the plug-in is prepared, before audio starts, where a host's automation and the
        user's settings arrive (see RenderSettings::onPrepared). False stops with the error it set. */
    std::function<bool (juce::AudioPluginInstance&, juce::String& error)> onPrepared;
};

/** `ombrel-host editor --play`: the plug-in from the bundle running as in a DAW while a user works
    in its editor, with the threads a DAW has.

    An audio thread calls processBlock in blocks of the given size, each when a sound card would ask
    for it, with a noise input, a transport that plays and changes tempo every few blocks, and host
    automation of a few parameters (a channel and a tap pitch, a pad, a channel gain, the mix, the
    input gain, the plug-in's power and the delay's) through the hosted plug-in's parameters every
    few blocks. Meanwhile the message thread runs the editor on the X display, where real pointer
    input (XTEST) drags the input gain, turns the output gain's wheel, clicks the power switch,
    opens the matrix dock with its spring button, drags knobs, clicks pads and the delay power and
    closes the dock, round after round; the first round runs whole however short the time. When
    the time is up the editor is closed while audio still runs, then audio stops and the plug-in is
    released. The summary counts the gestures the host heard on the gains and the power switches,
    and says what the run cost: the process's CPU seconds, and the CPU share of one core that the
    message thread (the editor) and the audio thread each took, read from each thread's own clock.

    Made to run the bundle under a sanitizer. Runs the message loop, and so only once per process
    (see measureEditor). Returns the summary's lines, or fails with the reason. */
juce::Result playWithEditor (juce::AudioPluginInstance& plugin, const PlaySettings& settings,
                             juce::StringArray& report);
} // namespace ombrel::host
