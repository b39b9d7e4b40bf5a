#include "ui/toolkit/OwnedCallout.h"

#include <gtest/gtest.h>

// A callout box its opener owns: dismissed, it goes a turn later as JUCE's own box does; closed or
// with its holder, it goes at once.

namespace kesui
{
namespace
{
    using Pointer = juce::Component::SafePointer<juce::Component>;

    void runMessages()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    struct CalloutFixture : ::testing::Test
    {
        CalloutFixture() { parent.setSize (400, 300); }

        juce::CallOutBox& open (OwnedCallout& callout)
        {
            return callout.open (std::make_unique<juce::Label> ("content", "text"), { 10, 10, 20, 20 }, &parent);
        }

        juce::Component parent;
    };
} // namespace

TEST_F (CalloutFixture, ADismissedBoxGoesWithItsContentAtTheNextTurn)
{
    OwnedCallout callout;
    auto& box = open (callout);
    const Pointer shown (&box), content (box.getChildComponent (0));
    EXPECT_EQ (box.getParentComponent(), &parent);
    EXPECT_TRUE (box.isCurrentlyModal());
    EXPECT_TRUE (callout.isOpen());

    // Escape or a click outside ends the modal state; the box is deleted a turn later.
    box.exitModalState (0);
    EXPECT_NE (shown, nullptr);
    runMessages();
    EXPECT_EQ (shown, nullptr);
    EXPECT_EQ (content, nullptr);
    EXPECT_FALSE (callout.isOpen());
}

TEST_F (CalloutFixture, CloseAndTheHoldersEndDeleteAtOnce)
{
    Pointer shown, content;
    {
        OwnedCallout callout;
        auto& box = open (callout);
        shown = &box;
        content = box.getChildComponent (0);

        callout.close();
        EXPECT_EQ (shown, nullptr);
        EXPECT_EQ (content, nullptr);
        EXPECT_FALSE (callout.isOpen());

        shown = &open (callout);
    }

    EXPECT_EQ (shown, nullptr);
    EXPECT_EQ (parent.getNumChildComponents(), 0);
    runMessages(); // the modal manager's late report finds no holder
}

TEST_F (CalloutFixture, ALateReportOfAReplacedBoxLeavesTheNewOneAlone)
{
    OwnedCallout callout;
    auto& first = open (callout);
    const Pointer firstBox (&first);
    first.exitModalState (0);

    const Pointer second (&open (callout));
    EXPECT_EQ (firstBox, nullptr) << "opening another closes the one before at once";

    runMessages();
    EXPECT_NE (second, nullptr);
    EXPECT_TRUE (callout.isOpen());
}

TEST_F (CalloutFixture, ALaunchersBoxIsTheLaunchersAndCloseDismissesIt)
{
    std::unique_ptr<juce::Component> kept;
    std::unique_ptr<juce::CallOutBox> keptBox;
    const OwnedCallout::Launcher launcher = [&] (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area,
                                                 juce::Component* where) -> juce::CallOutBox&
    {
        keptBox.reset();
        kept = std::move (content);
        keptBox = std::make_unique<juce::CallOutBox> (*kept, area, where);
        return *keptBox;
    };

    OwnedCallout callout;
    auto& box = callout.open (std::make_unique<juce::Label>(), { 10, 10, 20, 20 }, &parent, launcher);
    EXPECT_EQ (&box, keptBox.get());
    EXPECT_TRUE (callout.isOpen());

    callout.close();
    EXPECT_FALSE (callout.isOpen());
    EXPECT_NE (keptBox, nullptr) << "not the holder's to delete";

    // A box its launcher deletes is no longer open.
    callout.open (std::make_unique<juce::Label>(), { 10, 10, 20, 20 }, &parent, launcher);
    keptBox.reset();
    EXPECT_FALSE (callout.isOpen());
}
} // namespace kesui
