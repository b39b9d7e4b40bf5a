#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kesui
{

/** Where the pads, the small knobs with their LEDs, the tap numbers and the channel nametags of the
    matrix panel sit for a given panel size and channel and tap count.

    The matrix panel lays itself out with it, and the help hotspots are computed with it, so the
    two can never disagree. Channels are rows and taps are columns; indices are 0-based. Every
    size of the knobs, LEDs, gaps and labels follows the rounded cell, not the raw scale. */
struct MatrixGridLayout
{
    int numChannels = 1;
    int numTaps = 1;
    int cell = 1;
    int gap = 0;
    int gridX = 0;
    int gridY = 0;
    int knobSize = 0;
    int ledSize = 0;
    int knobGap = 0;
    int tapDisplaySize = 0;
    int nametagWidth = 0;
    int nametagHeight = 0;

    /** width and height: the panel's own pixels; scale: design scale (panel width / 1651).
        The counts are clamped to 1..16 channels and 1..24 taps. */
    static MatrixGridLayout compute (int width, int height, float scale, int numChannels, int numTaps);

    juce::Rectangle<int> pad (int tap, int channel) const;

    juce::Rectangle<int> tapGainKnob (int tap) const;
    juce::Rectangle<int> tapGainLed (int tap) const;
    juce::Rectangle<int> tapPitchKnob (int tap) const;
    juce::Rectangle<int> tapPitchLed (int tap) const;

    juce::Rectangle<int> channelGainKnob (int channel) const;
    juce::Rectangle<int> channelGainLed (int channel) const;
    juce::Rectangle<int> channelPitchKnob (int channel) const;
    juce::Rectangle<int> channelPitchLed (int channel) const;

    /** The tap number, a square centred above the tap's gain LED. */
    juce::Rectangle<int> tapDisplay (int tap) const;

    /** The channel name, left of the channel's gain LED and centred on it. */
    juce::Rectangle<int> channelNametag (int channel) const;
};

} // namespace kesui
