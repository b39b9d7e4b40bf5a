#pragma once

#include "ui/toolkit/ValueOverlay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <unordered_map>

namespace kesui
{
/** How the overlay reads and writes one control: values normalised to 0..1, their text both ways,
    the overlay's text colour, a minimum width and a vertical offset for the hover position. */
struct ControlOverlayBinding
{
    juce::Component::SafePointer<juce::Component> target;   // not owned; may be null
    juce::Colour textColour { 0xff00ffffu };
    std::function<float()> getValue;
    std::function<void (float)> setValue;
    std::function<juce::String (float)> valueToText;
    std::function<float (const juce::String&)> textToValue;
    int minWidth = 0;
    int yOffset = 0;
};

/** Owns an editor's one value overlay and decides when it shows, what it says, where it sits and
    how a typed value is applied. Controls are known by an id (normally the parameter ID); an id
    without a binding is ignored everywhere. While a text entry is open, hovering and refreshing
    leave the overlay alone. Each entry calls its onBegin once and its onEnd once, so the host sees
    one gesture per typed value: a new entry first cancels the one open. */
class HoverOverlayManager
{
public:
    explicit HoverOverlayManager (juce::Component& host);
    ~HoverOverlayManager();

    /** Adds the binding or replaces every field of the one with that id. */
    void registerControl (const juce::String& id, const ControlOverlayBinding& binding);
    ControlOverlayBinding* findEntry (const juce::String& id);

    /** Every id with a binding, in no particular order. */
    juce::StringArray getIds() const;

    /** Shows the value beside the control's target (moved down by its yOffset). */
    void show (const juce::String& id);

    /** Shows the value beside an area given in screen coordinates. */
    void showAt (const juce::String& id, juce::Rectangle<int> screenArea);

    /** Hides the overlay if it shows id and no mouse button is held (for mouse exits). */
    void hideIfNoButton (const juce::String& id);

    /** Hides the overlay if it shows id; an empty id hides whatever it shows. */
    void hide (const juce::String& id);

    /** Updates the shown text. During a drag the overlay stays where the drag began; on hover it
        follows the control, and hides once the pointer has left it. */
    void refresh (const juce::String& id);

    /** Opens text entry beside the target of id. */
    void onDoubleClick (const juce::String& id, std::function<void()> onBegin, std::function<void()> onEnd);

    /** Opens text entry beside an area in screen coordinates; the binding needs no target. */
    void onDoubleClickAt (const juce::String& id, juce::Rectangle<int> screenArea,
                          std::function<void()> onBegin, std::function<void()> onEnd);

    /** Closes an open text entry without applying it; its onEnd runs. The manager's destruction
        does the same, but an owner whose onEnd callbacks reach its other members calls this
        while they still exist. */
    void cancelEntry();

    ValueOverlay& getOverlay() noexcept { return *overlay; }
    bool isEditing() const noexcept { return editing; }
    const juce::String& getCurrentId() const noexcept { return currentId; }
    bool isAnchored() const noexcept { return anchored; }
    juce::Rectangle<int> getAnchorArea() const noexcept { return anchorArea; }

private:
    juce::Rectangle<int> hoverAreaInHost (const ControlOverlayBinding& binding) const;
    juce::String currentText (const ControlOverlayBinding& binding) const;
    void showText (const ControlOverlayBinding& binding);
    void hideOverlay();
    void fitAnchored (int minWidth);
    void beginEntry (const juce::String& id, ControlOverlayBinding& binding, juce::Rectangle<int> hostArea,
                     std::function<void()> onBegin, std::function<void()> onEnd);

    juce::Component& host;
    std::unique_ptr<ValueOverlay> overlay;
    bool editing = false;
    juce::String currentId;
    std::unordered_map<juce::String, ControlOverlayBinding> bindings;
    bool anchored = false;
    juce::Rectangle<int> anchorArea;
    int anchorMinWidth = 0;

    JUCE_DECLARE_NON_COPYABLE (HoverOverlayManager)
};
} // namespace kesui
