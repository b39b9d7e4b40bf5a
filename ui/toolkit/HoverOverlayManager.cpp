/*
 * Shows one value read-out over controls registered by id in a host component, and turns that
 * read-out into a text field for typed entry. Each binding supplies the control, an offset,
 * colours and callbacks to get, format, parse and set its value. show and showAt place the
 * read-out, refresh updates its text and position, and hide and hideIfNoButton clear it. These act
 * only on the id held in currentId. While an entry is open the editing flag makes all of them
 * return early, until the entry's finish callback clears it.
 */
#include "ui/toolkit/HoverOverlayManager.h"
#include "ui/toolkit/CallIfSet.h"
#include "ui/toolkit/MouseState.h"

#include <algorithm>
#include <cmath>

namespace kesui
{
namespace
{
// Hovering never shows a read-out narrower than this, so it does not jump about with the text.
constexpr int hoverMinWidth = 96;

// A minWidth of 40 gives 96, while a minWidth of 120 keeps 120.
int hoverWidthFor (const ControlOverlayBinding& binding)
{
    return std::max (binding.minWidth, hoverMinWidth);
}
} // namespace

// The manager owns the overlay and adds it to the host once, here.
HoverOverlayManager::HoverOverlayManager (juce::Component& hostComponent)
    : host (hostComponent), overlay (std::make_unique<ValueOverlay>())
{
    host.addAndMakeVisible (*overlay);
}

HoverOverlayManager::~HoverOverlayManager()
{
    // Closes any open entry before the overlay is destroyed.
    cancelEntry();
}

void HoverOverlayManager::registerControl (const juce::String& id, const ControlOverlayBinding& binding)
{
    // Registering an id again replaces its binding.
    bindings[id] = binding;
}

ControlOverlayBinding* HoverOverlayManager::findEntry (const juce::String& id)
{
    const auto found = bindings.find (id);
    // Null for an unknown id, so every caller checks before use.
    return found != bindings.end() ? &found->second : nullptr;
}

juce::StringArray HoverOverlayManager::getIds() const
{
    juce::StringArray ids;

    // The ids come out in the map's iteration order.
    for (const auto& entry : bindings)
        ids.add (entry.first);

    return ids;
}

//==============================================================================
juce::Rectangle<int> HoverOverlayManager::hoverAreaInHost (const ControlOverlayBinding& binding) const
{
    // The control's screen bounds, moved down by yOffset, in host coordinates.
    return host.getLocalArea (nullptr, binding.target->getScreenBounds().translated (0, binding.yOffset));
}

juce::String HoverOverlayManager::currentText (const ControlOverlayBinding& binding) const
{
    // Without a formatter the read-out is empty. Without a getter the formatter is given 0.
    if (binding.valueToText == nullptr)
        return {};

    return binding.valueToText (binding.getValue != nullptr ? binding.getValue() : 0.0f);
}

void HoverOverlayManager::showText (const ControlOverlayBinding& binding)
{
    overlay->label.setColour (juce::Label::textColourId, binding.textColour);
    overlay->label.setText (currentText (binding), juce::dontSendNotification);
}

void HoverOverlayManager::hideOverlay()
{
    overlay->setVisible (false);
    // With no current id, later refresh or hide calls for the old id do nothing.
    currentId.clear();
    anchored = false;
    anchorMinWidth = 0;
}

void HoverOverlayManager::fitAnchored (int minWidth)
{
    overlay->toFront (true);
    // A width fixed when the read-out was anchored wins over the one passed in. Zero means none,
    // so the caller's width applies.
    overlay->fitToText (anchorArea, anchorMinWidth > 0 ? anchorMinWidth : minWidth);
}

//==============================================================================
void HoverOverlayManager::show (const juce::String& id)
{
    // During entry the overlay is the edit field, so hovering must not move or retext it.
    if (editing)
        return;

    auto* binding = findEntry (id);

    if (binding == nullptr || binding->target == nullptr)
        return;

    showAt (id, binding->target->getScreenBounds().translated (0, binding->yOffset));
}

void HoverOverlayManager::showAt (const juce::String& id, juce::Rectangle<int> screenArea)
{
    if (editing)
        return;

    auto* binding = findEntry (id);

    if (binding == nullptr)
        return;

    // Set before fitting so that refresh and hide calls for this id find it current.
    currentId = id;
    showText (*binding);
    // Kept in host coordinates so refresh can refit to the same place during a drag.
    anchorArea = host.getLocalArea (nullptr, screenArea);
    anchored = true;
    anchorMinWidth = hoverWidthFor (*binding);
    fitAnchored (anchorMinWidth);
}

void HoverOverlayManager::hideIfNoButton (const juce::String& id)
{
    // A control left mid-drag keeps its read-out until the button is released.
    if (editing || kesui::isAnyMouseButtonDown() || id != currentId)
        return;

    hideOverlay();
}

void HoverOverlayManager::hide (const juce::String& id)
{
    // An empty id hides whatever is shown.
    if (editing || (id.isNotEmpty() && id != currentId))
        return;

    hideOverlay();
}

void HoverOverlayManager::refresh (const juce::String& id)
{
    if (editing || id != currentId)
        return;

    auto* binding = findEntry (id);

    if (binding == nullptr)
        return;

    overlay->label.setText (currentText (*binding), juce::dontSendNotification);

    if (binding->target == nullptr)
    {
        // A binding without a control stays wherever showAt anchored it.
        if (anchored)
            fitAnchored (hoverWidthFor (*binding));

        return;
    }

    if (kesui::isAnyMouseButtonDown())
    {
        // A drag keeps the read-out where it began, however far the control turns or moves.
        if (! anchored)
        {
            anchorArea = hoverAreaInHost (*binding);
            anchorMinWidth = hoverWidthFor (*binding);
            anchored = true;
        }

        fitAnchored (hoverWidthFor (*binding));
        return;
    }

    // With no button down and the pointer gone from the control, the read-out goes.
    if (! kesui::isMouseOver (*binding->target))
    {
        hideOverlay();
        return;
    }

    // Follows the control's current bounds, leaving any anchor untouched.
    overlay->fitToText (hoverAreaInHost (*binding), hoverWidthFor (*binding));
}

//==============================================================================
void HoverOverlayManager::onDoubleClick (const juce::String& id, std::function<void()> onBegin, std::function<void()> onEnd)
{
    auto* binding = findEntry (id);

    if (binding == nullptr || binding->target == nullptr)
        return;

    // No yOffset is applied here, so the field covers the control itself.
    beginEntry (id, *binding, host.getLocalArea (nullptr, binding->target->getScreenBounds()),
                std::move (onBegin), std::move (onEnd));
}

void HoverOverlayManager::onDoubleClickAt (const juce::String& id, juce::Rectangle<int> screenArea,
                                           std::function<void()> onBegin, std::function<void()> onEnd)
{
    auto* binding = findEntry (id);

    if (binding == nullptr)
        return;

    beginEntry (id, *binding, host.getLocalArea (nullptr, screenArea), std::move (onBegin), std::move (onEnd));
}

void HoverOverlayManager::cancelEntry()
{
    if (editing)
        overlay->cancelEdit();
}

void HoverOverlayManager::beginEntry (const juce::String& id, ControlOverlayBinding& binding, juce::Rectangle<int> hostArea,
                                      std::function<void()> onBegin, std::function<void()> onEnd)
{
    // One entry at a time: the one open ends first, or its gesture would never close.
    cancelEntry();
    // Set before the callbacks run, so hover calls made from onBegin are ignored.
    editing = true;

    // The text goes in before the overlay is sized, so the field fits the value it opens with.
    const auto text = currentText (binding);
    showText (binding);
    overlay->toFront (true);
    overlay->fitToText (hostArea, binding.minWidth);

    kesui::callIfSet (onBegin);

    host.grabKeyboardFocus();

    // One closure serves both commit and cancel, so onEnd runs either way. It copies onEnd because
    // the overlay keeps it after this call returns.
    auto finish = [this, onEnd]
    {
        kesui::callIfSet (onEnd);

        overlay->restoreDisplayStyle();
        editing = false;
        currentId.clear();
        anchored = false;
    };

    overlay->enterEdit (
        text,
        [this, id, finish] (const juce::String& typed)
        {
            // Looked up again: the binding may have been replaced while the field was open.
            if (auto* entry = findEntry (id); entry != nullptr && entry->textToValue != nullptr)
            {
                // A typed value outside 0..1 is clamped before it is set, so 1.7 becomes 1.0 and
                // -0.2 becomes 0.
                const float typedValue = entry->textToValue (typed);

                // Text that converts to no number at all leaves the value as it was.
                if (! std::isnan (typedValue) && entry->setValue != nullptr)
                    entry->setValue (std::clamp (typedValue, 0.0f, 1.0f));
            }

            finish();
        },
        finish);
}
} // namespace kesui
