#include "ui/toolkit/ResizeRepaintFilter.h"

#include <vector>

namespace kesui
{
bool ResizeRepaintFilter::installOn (juce::Component& component)
{
    if (component.getCachedComponentImage() == nullptr)
        component.setCachedComponentImage (new ResizeRepaintFilter (component));

    return of (component) != nullptr;
}

ResizeRepaintFilter* ResizeRepaintFilter::of (juce::Component& component)
{
    return dynamic_cast<ResizeRepaintFilter*> (component.getCachedComponentImage());
}

void ResizeRepaintFilter::paint (juce::Graphics& g)
{
    // What the framework draws for a component without a cached image.
    owner.paintEntireComponent (g, false);
}

//==================================================================================================
void resizeKeepingPixels (juce::Component& component, juce::Rectangle<int> newBounds)
{
    const auto old = component.getBounds();

    if (old.getPosition() != newBounds.getPosition() || ! component.isShowing())
    {
        component.setBounds (newBounds);
        return;
    }

    {
        // Only the resize itself runs held: it repaints nothing else, and a host answers the
        // window's new size within it.
        std::vector<juce::Component::SafePointer<juce::Component>> held;

        for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        {
            if (auto* filter = ResizeRepaintFilter::of (*c); filter != nullptr && ! filter->held)
            {
                filter->held = true;
                held.emplace_back (c);
            }
        }

        component.setBounds (newBounds);

        // Found again: a component may have given up its filter meanwhile.
        for (auto& c : held)
            if (c != nullptr)
                if (auto* filter = ResizeRepaintFilter::of (*c))
                    filter->held = false;
    }

    const auto local = old.withZeroOrigin();
    const auto now = newBounds.withZeroOrigin();

    // What it gained: the rows below and the columns right of its old size.
    if (now.getBottom() > local.getBottom())
        component.repaint (now.withTop (local.getBottom()));

    if (now.getRight() > local.getRight())
        component.repaint (now.withLeft (local.getRight()).withBottom (std::min (now.getBottom(), local.getBottom())));

    // What it gave up, in its parent.
    if (auto* parent = component.getParentComponent())
    {
        if (local.getBottom() > now.getBottom())
            parent->repaint (old.withTop (newBounds.getBottom()));

        if (local.getRight() > now.getRight())
            parent->repaint (
                old.withLeft (newBounds.getRight()).withBottom (std::min (old.getBottom(), newBounds.getBottom())));
    }
}
} // namespace kesui
