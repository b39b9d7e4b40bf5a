#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kesui
{
/** A large image drawn stretched over an area that keeps its size, such as a panel's background.
    Resampling it at every paint costs more than anything else the panel draws, and a window that
    grows step by step repaints it at every step; so it is resampled once per area size and
    afterwards copied. The copy holds the same pixels the stretched drawing would give.

    The copy is made a band of rows at a time: a paint makes the rows it shows, and prepare makes
    more ahead of the paints. A drawer that slides open shows a few more rows at each step; made
    at its first step, the whole copy would take longer than a step may. */
class PrescaledImage
{
public:
    /** Draws source stretched to fill area's size (its top left at area's), with the quality
        given; transparent parts over whatever lies beneath. */
    void draw (juce::Graphics& g, const juce::Image& source, juce::Rectangle<float> area,
               juce::Graphics::ResamplingQuality quality = juce::Graphics::mediumResamplingQuality);

    /** Makes up to maxRows more rows of the copy that a draw with the same arguments shows, from
        the top; true once the whole copy is made. */
    bool prepare (const juce::Image& source, juce::Rectangle<float> area, int maxRows,
                  juce::Graphics::ResamplingQuality quality = juce::Graphics::mediumResamplingQuality);

    /** Drops the resampled copy (the next draw makes it again). */
    void clear();

private:
    /** The copy for these arguments, empty and new when they changed; false for nothing to draw. */
    bool useFor (const juce::Image& image, juce::Rectangle<float> area, juce::Graphics::ResamplingQuality quality);
    /** Makes the rows of the range that are not made yet, at most maxRows of them. */
    void resampleMissing (juce::Range<int> rows, int maxRows);

    juce::Image source, scaled;
    juce::SparseSet<int> resampled; // the rows of the copy made so far
    juce::Rectangle<float> scaledArea;
    juce::Graphics::ResamplingQuality scaledQuality = juce::Graphics::mediumResamplingQuality;
};
} // namespace kesui
