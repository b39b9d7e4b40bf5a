#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace kesui
{
/** A callout box that belongs to whoever opened it. JUCE's self-deleting box is deleted by the
    modal manager on a later turn of the message loop, so its content can outlive the window that
    opened it, and whatever the content points at (a processor's parameters, the window's preset
    manager). This one owns the box and its content: a dismissal (a click outside, Escape) still
    deletes both a turn later, but close() and the holder's own destruction delete them at once.

    Message thread only. */
class OwnedCallout
{
public:
    /** Shows a box in place of the holder's own; the launcher then owns it (tests record boxes). */
    using Launcher = std::function<juce::CallOutBox&(std::unique_ptr<juce::Component> content,
                                                     juce::Rectangle<int> area, juce::Component* parent)>;

    OwnedCallout() = default;
    ~OwnedCallout();

    /** Closes the box open before, then shows the content in a modal box pointing at area (in the
        parent's coordinates; the screen's without a parent). With a launcher the box is the
        launcher's, and the holder only keeps track of it. */
    juce::CallOutBox& open (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area,
                            juce::Component* parent, const Launcher& launcher = {});

    /** Deletes the holder's box and its content now; a launcher's box is dismissed instead. */
    void close();

    bool isOpen() const noexcept { return getBox() != nullptr; }
    juce::CallOutBox* getBox() const noexcept;

private:
    std::unique_ptr<juce::Component> content;
    std::unique_ptr<juce::CallOutBox> box; // after its content, so it goes first
    juce::Component::SafePointer<juce::CallOutBox> launched;
    int generation = 0; // which box a late dismissal belongs to

    JUCE_DECLARE_WEAK_REFERENCEABLE (OwnedCallout)
    JUCE_DECLARE_NON_COPYABLE (OwnedCallout)
};
} // namespace kesui
