#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kesui
{
/** Takes a component's cached-image place without caching anything: the component paints as it
    always does. While a resize holds it (see resizeKeepingPixels), it drops every repaint that
    reaches the component: the framework's repaint of the whole at a change of size, and of the
    area a resized child covered before. Message thread only. */
class ResizeRepaintFilter final : public juce::CachedComponentImage
{
public:
    /** Puts a filter in the component's cached-image place, unless it holds an image already (a
        filter or any other, which is left alone). True when the component has a filter now. */
    static bool installOn (juce::Component& component);

    /** The component's filter; null when it has none. */
    static ResizeRepaintFilter* of (juce::Component& component);

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override { return ! held; }
    bool invalidate (const juce::Rectangle<int>&) override { return ! held; }
    void releaseResources() override {}

private:
    explicit ResizeRepaintFilter (juce::Component& c) : owner (c) {}

    friend void resizeKeepingPixels (juce::Component&, juce::Rectangle<int>);
    juce::Component& owner;
    bool held = false;
};

/** Sets the bounds of a component whose contents keep their place when only its size changes (a
    drawer anchored at its top, a window growing at its bottom), and repaints only the part of it
    that the new size uncovered and the part of its parent that it gave up, instead of the whole
    of it and of the area it covered.

    That needs a filter (ResizeRepaintFilter) on the component and on each ancestor that a resize
    repaints as a whole: its parent, and a window's top-level component, which a host resizes
    along with the editor inside it. Each one that has a filter drops what the resize asks for;
    one without paints as usual. A move is a plain setBounds. */
void resizeKeepingPixels (juce::Component& component, juce::Rectangle<int> newBounds);
} // namespace kesui
