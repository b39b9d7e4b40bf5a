/*
 * Tests the top bar's two callouts. The locks callout is a "Lock/Unlock ALL" text button over
 * twelve toggles, one per lock group. The analog profile callout is six radio toggles tied to
 * ANA_PROFILE. Each test either builds a callout straight from the fixture's bar or clicks the
 * bar's button, and the recording popups keep that callout as a non-modal CallOutBox instead of
 * showing it. The helpers below read toggle ticks and lock flags in the same group order, so a
 * single vector comparison checks the callout against the manager's LockState.
 */
#include "tests/ui/editor/TopBarTestSupport.h"

#include "base/ParameterIds.h"
#include "presets/LockGroups.h"

namespace kesui
{
using namespace topbartest;
using Id = TopBar::ButtonId;
namespace ids = ombrel::ids;

namespace
{
    // Labels in the order the callout adds its ToggleButton children; label i must belong to lock
    // group i of getLockGroups(), or the index-based checks below compare the wrong groups.
    const juce::StringArray lockTexts { "IO Gain",  "Mix/Crossfeed", "Time",    "Fade/Swell", "Orbelle", "Matrix",
                                        "Dynamics", "Channel Strip", "HPF/LPF", "FX",         "Analog",  "Bypasses" };
    // Labels in ANA_PROFILE value order: the toggle at index n stands for value n, as the clicks
    // on index 3 and the set to 5.0 show.
    const juce::StringArray profileTexts { "Off",       "Mastering Tape", "Tape to Console",
                                           "Tube Gear", "FET Gear",       "Velmora Tape-Delay" };

    // Collects ticks in child order, which the tests take to be the order of lockTexts or
    // profileTexts.
    std::vector<bool> toggleStates (juce::Component& callout)
    {
        std::vector<bool> states;
        for (auto* toggle : childrenOf<juce::ToggleButton> (callout))
            states.push_back (toggle->getToggleState());
        return states;
    }

    // Reads each group's flag through its pointer-to-member in getLockGroups() order, so the
    // result lines up entry for entry with toggleStates.
    std::vector<bool> lockFlags (const ombrel::LockState& locks)
    {
        std::vector<bool> flags;
        for (const auto& group : ombrel::getLockGroups())
            flags.push_back (locks.*group.flag);
        return flags;
    }

    // Uses .at, so an index past the last toggle throws instead of reading out of range.
    juce::ToggleButton& toggleAt (juce::Component& callout, int index)
    {
        return *childrenOf<juce::ToggleButton> (callout).at ((size_t) index);
    }
}

//==================================================================================================
// Locks.

TEST_F (TopBarFixture, LocksCalloutListsTheTwelveGroupsUnderTheAllButton)
{
    const auto callout = bar->createLocksCallout();
    // The last toggle ends at 42 + 24 * 11 + 24 = 330, which leaves 18 pixels below it in the
    // 348-high callout.
    EXPECT_EQ (callout->getBounds(), juce::Rectangle<int> (0, 0, 220, 348));

    const auto buttons = childrenOf<juce::TextButton> (*callout);
    ASSERT_EQ (buttons.size(), 1u);
    EXPECT_EQ (buttons[0]->getButtonText(), "Lock/Unlock ALL");
    EXPECT_EQ (buttons[0]->getBounds(), juce::Rectangle<int> (8, 8, 204, 28));

    const auto toggles = childrenOf<juce::ToggleButton> (*callout);
    ASSERT_EQ (toggles.size(), 12u);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (toggles[(size_t) i]->getButtonText(), lockTexts[i]);
        // The ALL button spans y 8 to 36. The toggles start 6 below it and step by 24, so toggle
        // 11 sits at y 306.
        EXPECT_EQ (toggles[(size_t) i]->getBounds(), juce::Rectangle<int> (8, 42 + 24 * i, 204, 24));
        EXPECT_TRUE (toggles[(size_t) i]->isVisible() && toggles[(size_t) i]->getClickingTogglesState());
    }
}

// A click sets only its own group and a second click clears it again. Each loop pass therefore
// starts from all twelve clear.
TEST_F (TopBarFixture, LockToggleFlipsItsGroupAndSavesIntoTheState)
{
    const auto callout = bar->createLocksCallout();

    for (int i = 0; i < ombrel::numLockGroups; ++i)
    {
        click (toggleAt (*callout, i));
        auto expected = std::vector<bool> (12, false);
        expected[(size_t) i] = true;
        EXPECT_EQ (lockFlags (manager->getLocks()), expected) << lockTexts[i];
        EXPECT_EQ (toggleStates (*callout), expected);
        // The lock is also written as a property of the "locks" child of the parameter tree, under
        // the group's key; this is what carries it into saved state.
        EXPECT_TRUE (
            (bool) processor.parameterTree.state.getChildWithName ("locks")[ombrel::getLockGroups()[(size_t) i].key]);

        click (toggleAt (*callout, i));
        EXPECT_EQ (lockFlags (manager->getLocks()), std::vector<bool> (12, false));
        EXPECT_FALSE (
            (bool) processor.parameterTree.state.getChildWithName ("locks")[ombrel::getLockGroups()[(size_t) i].key]);
    }
}

// With eleven groups set and only bypasses clear, one ALL click sets all twelve; with all twelve
// set, the next ALL click clears every group.
TEST_F (TopBarFixture, LockAllSetsTheRestThenClearsEverything)
{
    auto locks = manager->getLocks();
    for (const auto& group : ombrel::getLockGroups())
        locks.*group.flag = true;
    // Bypasses is the twelfth group, the last label in lockTexts.
    locks.bypasses = false;
    manager->setLocks (locks);

    const auto callout = bar->createLocksCallout();
    auto& all = *childrenOf<juce::TextButton> (*callout).at (0);

    click (all);
    EXPECT_EQ (lockFlags (manager->getLocks()), std::vector<bool> (12, true)) << "eleven set: the twelfth follows";
    EXPECT_EQ (toggleStates (*callout), std::vector<bool> (12, true));

    click (all);
    EXPECT_EQ (lockFlags (manager->getLocks()), std::vector<bool> (12, false)) << "all set: all cleared";
    EXPECT_EQ (toggleStates (*callout), std::vector<bool> (12, false));
}

// The callout does not follow lock changes made through the manager. Its toggles keep their ticks
// until a click in the callout itself; after that, the matrix lock (index 5) shows next to IO
// Gain.
TEST_F (TopBarFixture, LocksShowAsTheyWereUntilTheCalloutIsClicked)
{
    const auto callout = bar->createLocksCallout();
    manager->toggleLock_matrix(); // from elsewhere, the locks menu for one
    EXPECT_EQ (toggleStates (*callout), std::vector<bool> (12, false));

    click (toggleAt (*callout, 0));
    auto expected = std::vector<bool> (12, false);
    expected[0] = expected[5] = true;
    EXPECT_EQ (toggleStates (*callout), expected);
}

// Locks survive a save and restore. A second processor restored from the saved state, with its own
// manager and bar, ticks groups 2 and 10.
TEST_F (TopBarFixture, LocksLiveOnInTheStateForTheNextEditor)
{
    const auto callout = bar->createLocksCallout();
    click (toggleAt (*callout, 2));
    click (toggleAt (*callout, 10));

    const auto saved = saveState (processor);
    KestrovaDelayAudioProcessor other;
    // Places the second processor's plugin folders under the fixture's temporary root.
    other.setPluginFolders (ombrel::PluginFolders::under (root.folder));
    restoreState (other, saved);

    ombrel::PresetManager otherManager (other,
                                        ombrel::PresetManager::Services { messageBoxes, choosers, launcher, {} });
    TopBar otherBar (other, otherManager, popups.make());
    const auto reopened = otherBar.createLocksCallout();

    auto expected = std::vector<bool> (12, false);
    expected[2] = expected[10] = true;
    EXPECT_EQ (toggleStates (*reopened), expected) << "time and analog, read back from the host's state";
}

// The locks button toggles its callout. The first click opens one box over the button's bounds
// inside the host, the second hides it without making another box, and the third opens a new box.
TEST_F (TopBarFixture, SecondClickOnTheLocksButtonClosesTheCallout)
{
    click (button (Id::locks));
    ASSERT_EQ (popups.callouts.size(), 1u);
    EXPECT_TRUE (bar->isLocksCalloutOpen());
    const auto& opened = popups.callouts[0];
    EXPECT_EQ (opened.parent, host.get());
    EXPECT_EQ (opened.area, button (Id::locks).getBounds()) << "the bar sits at the editor's origin";
    EXPECT_EQ (opened.content->getBounds().getWidth(), 220);
    EXPECT_EQ (childrenOf<juce::ToggleButton> (*opened.content).size(), 12u);

    click (button (Id::locks));
    EXPECT_EQ (popups.callouts.size(), 1u) << "no second box";
    EXPECT_FALSE (bar->isLocksCalloutOpen());
    EXPECT_FALSE (opened.box->isVisible()) << "dismissed";

    click (button (Id::locks));
    EXPECT_EQ (popups.callouts.size(), 2u) << "opens again";

    // A box closed by a click elsewhere deletes itself; the bar then opens a new one.
    popups.callouts.back().box.reset();
    // After the box is destroyed, the bar reports the callout closed, and the next click makes a
    // third box.
    EXPECT_FALSE (bar->isLocksCalloutOpen());
    click (button (Id::locks));
    EXPECT_EQ (popups.callouts.size(), 3u);
}

//==================================================================================================
// Analog profiles.

TEST_F (TopBarFixture, AnalogCalloutOffersTheProfilesAsRadioToggles)
{
    const auto callout = bar->createAnalogProfileCallout();
    // Six rows from y 8, each 24 high, end at 152; with 8 below, the height is 160.
    EXPECT_EQ (callout->getBounds(), juce::Rectangle<int> (0, 0, 220, 160));

    const auto toggles = childrenOf<juce::ToggleButton> (*callout);
    ASSERT_EQ (toggles.size(), 6u);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (toggles[(size_t) i]->getButtonText(), profileTexts[i]);
        EXPECT_EQ (toggles[(size_t) i]->getBounds(), juce::Rectangle<int> (8, 8 + 24 * i, 204, 24));
        // All six share one radio group id, so ticking one toggle unticks the others.
        EXPECT_EQ (toggles[(size_t) i]->getRadioGroupId(), 659881);
    }

    // A fresh processor ticks "Off". A callout created after ANA_PROFILE is set to 5.0 ticks the
    // sixth toggle.
    EXPECT_EQ (toggleStates (*callout), std::vector<bool> ({ true, false, false, false, false, false }));

    set (ids::ANA_PROFILE, 5.0f);
    EXPECT_EQ (toggleStates (*bar->createAnalogProfileCallout()),
               std::vector<bool> ({ false, false, false, false, false, true }));
}

// Clicking a toggle sets ANA_PROFILE to that toggle's index inside one begin/end gesture pair.
TEST_F (TopBarFixture, ChoosingAProfileSetsItWithAGesture)
{
    const auto callout = bar->createAnalogProfileCallout();
    GestureRecorder gestures (processor);

    click (toggleAt (*callout, 3));
    EXPECT_EQ (value (ids::ANA_PROFILE), 3.0f);
    EXPECT_EQ (toggleStates (*callout), std::vector<bool> ({ false, false, false, true, false, false }));
    EXPECT_EQ (gestures.eventsOf (ids::ANA_PROFILE), juce::StringArray ("begin ANA_PROFILE", "end ANA_PROFILE"))
        << gestures.events.joinIntoString (",");

    // Clicking the ticked toggle again keeps the value at 3 but still sends a second gesture pair,
    // making four events.
    click (toggleAt (*callout, 3));
    EXPECT_EQ (value (ids::ANA_PROFILE), 3.0f) << "the ticked one again";
    EXPECT_EQ (toggleStates (*callout), std::vector<bool> ({ false, false, false, true, false, false }));
    EXPECT_EQ (gestures.eventsOf (ids::ANA_PROFILE).size(), 4);

    // The ticks are read only when the callout is made, so a later parameter change leaves them as
    // they were.
    set (ids::ANA_PROFILE, 1.0f);
    EXPECT_EQ (toggleStates (*callout), std::vector<bool> ({ false, false, false, true, false, false }))
        << "automation while open does not move the tick";
}

// The analog button keeps its own open state, separate from the locks callout, and a second click
// closes it the same way.
TEST_F (TopBarFixture, SecondClickOnTheAnalogButtonClosesItsCallout)
{
    click (button (Id::analogProfile));
    ASSERT_EQ (popups.callouts.size(), 1u);
    EXPECT_EQ (popups.callouts[0].area, button (Id::analogProfile).getBounds());
    EXPECT_EQ (childrenOf<juce::ToggleButton> (*popups.callouts[0].content).size(), 6u);
    EXPECT_TRUE (bar->isAnalogCalloutOpen());
    EXPECT_FALSE (bar->isLocksCalloutOpen()) << "each button has its own callout";

    click (button (Id::analogProfile));
    EXPECT_FALSE (bar->isAnalogCalloutOpen());
    EXPECT_EQ (popups.callouts.size(), 1u);
}
} // namespace kesui
