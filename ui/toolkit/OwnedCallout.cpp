#include "ui/toolkit/OwnedCallout.h"

namespace kesui
{
OwnedCallout::~OwnedCallout()
{
    close();
}

juce::CallOutBox& OwnedCallout::open (std::unique_ptr<juce::Component> newContent, juce::Rectangle<int> area,
                                      juce::Component* parent, const Launcher& launcher)
{
    close();

    if (launcher != nullptr)
    {
        auto& shown = launcher (std::move (newContent), area, parent);
        launched = &shown;
        return shown;
    }

    content = std::move (newContent);
    box = std::make_unique<juce::CallOutBox> (*content, area, parent);
    box->setVisible (true);

    // The modal manager reports the end of the box's modal state a turn after a dismissal; by
    // then this holder may be gone, or showing another box.
    const auto whenDismissed = [holder = juce::WeakReference<OwnedCallout> (this), shown = generation] (int)
    {
        if (holder != nullptr && holder->generation == shown)
            holder->close();
    };
    box->enterModalState (true, juce::ModalCallbackFunction::create (whenDismissed), false);
    return *box;
}

void OwnedCallout::close()
{
    ++generation;

    if (auto* shown = launched.getComponent())
    {
        launched = nullptr;
        shown->dismiss();
    }

    if (box != nullptr)
    {
        box->exitModalState (0);
        box.reset();
    }

    content.reset();
}

juce::CallOutBox* OwnedCallout::getBox() const noexcept
{
    return box != nullptr ? box.get() : launched.getComponent();
}
} // namespace kesui
