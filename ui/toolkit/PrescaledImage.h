#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kesui
{
/** A large image drawn stretched over an area that keeps its size, such as a panel's background.
    Resampling it at every paint costs more than anything else the panel draws, and a window that
    grows step by step repaints all of it at every step; so it is resampled once per area size and
    afterwards copied. The copy holds the same pixels the stretched drawing would give. */
class PrescaledImage
{
public:
    /** Draws source stretched to fill area's size (its top left at area's), with the quality
        given; transparent parts over whatever lies beneath. */
    void draw (juce::Graphics& g, const juce::Image& source, juce::Rectangle<float> area,
               juce::Graphics::ResamplingQuality quality = juce::Graphics::mediumResamplingQuality);

    /** Drops the resampled copy (the next draw makes it again). */
    void clear();

private:
    juce::Image source, scaled;
    juce::Rectangle<float> scaledArea;
    juce::Graphics::ResamplingQuality scaledQuality = juce::Graphics::mediumResamplingQuality;
};
} // namespace kesui
