/*
 * Builds the contents of the two callouts that the top bar opens from its locks and analog-profile
 * buttons, and opens or closes them. Each opening calls a create function for a fresh component,
 * so the toggles start from the preset manager's locks, or from the ANA_PROFILE value, at that
 * moment. Clicks go back through the preset manager, and then the callout rereads the state into
 * its toggles. toggleCallout serves both buttons: a click on the button of an open callout closes
 * it, and any other click anchors new content on the button's area in the popup parent.
 */
#include "ui/editor/TopBar.h"

#include "base/ParameterIds.h"
#include "presets/LockGroups.h"
#include "presets/PresetManager.h"
#include "processor/PluginProcessor.h"

#include <algorithm>

namespace kesui
{
namespace
{
    // In the order of ombrel::getLockGroups().
    constexpr const char* lockToggleTexts[] = { "IO Gain", "Mix/Crossfeed", "Time",          "Fade/Swell", "Orbelle",
                                                "Matrix",  "Dynamics",      "Channel Strip", "HPF/LPF",    "FX",
                                                "Analog",  "Bypasses" };
    // Index i of this table labels lock group i, so adding a group without a label fails to
    // compile instead of reading past the array.
    static_assert (std::size (lockToggleTexts) == ombrel::numLockGroups);

    // By ANA_PROFILE choice index.
    constexpr const char* profileToggleTexts[] = { "Off",       "Mastering Tape", "Tape to Console",
                                                   "Tube Gear", "FET Gear",       "Velmora Tape-Delay" };
    // Also bounds the clamp on the ANA_PROFILE reading, so any stored value ticks one of these
    // toggles.
    constexpr int numProfiles = (int) std::size (profileToggleTexts);
    // A nonzero id shared by sibling toggles makes the framework untick the others when one is
    // ticked.
    constexpr int profileRadioGroup = 659881;

    constexpr int calloutMargin = 8;
    // Both callout sizes follow from these values: locks need 8 + 28 + 6 + 12 × 24 + 8 = 338 of
    // their 348 pixels, and profiles need 8 + 6 × 24 + 8 = 160 exactly.
    constexpr int rowHeight = 24;

    /** Shows the state as it was when built and after each of its own clicks: it listens to
        nothing, so locks changed elsewhere show at the next click or opening. */
    class LocksCallout final : public juce::Component
    {
    public:
        explicit LocksCallout (ombrel::PresetManager& manager) : presetManager (manager)
        {
            allLocksButton.setButtonText ("Lock/Unlock ALL");
            addAndMakeVisible (allLocksButton);
            // toggleAllLocks may change every flag, so all toggles are read back from the manager
            // instead of being flipped here.
            allLocksButton.onClick = [this]
            {
                presetManager.toggleAllLocks();
                refreshToggles();
            };

            for (int i = 0; i < ombrel::numLockGroups; ++i)
            {
                auto* toggle = lockToggles.add (new juce::ToggleButton (lockToggleTexts[i]));
                // The click ticks the box first, then the refreshToggles in flipLock overwrites
                // that tick with the manager's flag, so the box ends up showing what the manager
                // holds.
                toggle->setClickingTogglesState (true);
                addAndMakeVisible (toggle);
                toggle->onClick = [this, i] { flipLock (i); };
            }

            refreshToggles();
            setSize (220, 348);
        }

        // Each group names a bool member of the locks struct through a pointer to member;
        // dontSendNotification keeps this from firing onClick.
        void refreshToggles()
        {
            const auto& groups = ombrel::getLockGroups();
            const auto& locks = presetManager.getLocks();

            for (int i = 0; i < ombrel::numLockGroups; ++i)
                lockToggles[i]->setToggleState (locks.*(groups[(size_t) i].flag), juce::dontSendNotification);
        }

        void resized() override
        {
            auto area = getLocalBounds().reduced (calloutMargin);
            allLocksButton.setBounds (area.removeFromTop (std::min (area.getHeight(), 28)));
            area.removeFromTop (std::min (area.getHeight(), 6));

            for (auto* toggle : lockToggles)
                toggle->setBounds (area.removeFromTop (std::min (area.getHeight(), rowHeight)));
        }

    private:
        void flipLock (int index)
        {
            // Works on a copy and hands back the whole set, so the other flags are written back
            // unchanged.
            auto locks = presetManager.getLocks();
            auto& flag = locks.*(ombrel::getLockGroups()[(size_t) index].flag);
            flag = ! flag;
            presetManager.setLocks (locks); // saves them into the state as well
            refreshToggles();
        }

        ombrel::PresetManager& presetManager;
        juce::TextButton allLocksButton;
        juce::OwnedArray<juce::ToggleButton> lockToggles;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LocksCallout)
    };

    /** The analog profiles as radio toggles on ANA_PROFILE. Like the locks callout it follows no
        automation while open. */
    class AnalogProfileCallout final : public juce::Component
    {
    public:
        AnalogProfileCallout (ombrel::PresetManager& manager, juce::AudioProcessorValueTreeState& tree)
            : presetManager (manager),
              parameters (tree)
        {
            for (int i = 0; i < numProfiles; ++i)
            {
                auto* toggle = profileToggles.add (new juce::ToggleButton (profileToggleTexts[i]));
                toggle->setClickingTogglesState (true);
                addAndMakeVisible (toggle);
                toggle->setRadioGroupId (profileRadioGroup);
                // Ticking one toggle of a radio group also "clicks" the one it unticks; only the
                // toggle that ends up ticked chooses, or the host would see the old profile set again
                // before the new one.
                toggle->onClick = [this, i, toggle]
                {
                    if (toggle->getToggleState())
                        selectProfile (i);
                };
            }

            refreshToggles();
            setSize (220, 160);
        }

        // A missing parameter reads as profile 0; otherwise the float is truncated and clamped, so
        // 2.7 ticks index 2 and 9 ticks index 5.
        void refreshToggles()
        {
            int profile = 0;
            if (const auto* raw = parameters.getRawParameterValue (ombrel::ids::ANA_PROFILE))
                profile = juce::jlimit (0, numProfiles - 1, (int) raw->load());

            for (int i = 0; i < numProfiles; ++i)
                profileToggles[i]->setToggleState (i == profile, juce::dontSendNotification);
        }

        void selectProfile (int index)
        {
            // Goes through the preset manager rather than setting the parameter, then rereads
            // ANA_PROFILE, so the ticks follow the stored value.
            presetManager.setAnalogProfile (index);
            refreshToggles();
        }

        void resized() override
        {
            auto area = getLocalBounds().reduced (calloutMargin);

            for (auto* toggle : profileToggles)
                toggle->setBounds (area.removeFromTop (std::min (area.getHeight(), rowHeight)));
        }

    private:
        ombrel::PresetManager& presetManager;
        juce::AudioProcessorValueTreeState& parameters;
        juce::OwnedArray<juce::ToggleButton> profileToggles;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnalogProfileCallout)
    };
} // namespace

std::unique_ptr<juce::Component> TopBar::createLocksCallout()
{
    return std::make_unique<LocksCallout> (presetManager);
}

std::unique_ptr<juce::Component> TopBar::createAnalogProfileCallout()
{
    return std::make_unique<AnalogProfileCallout> (presetManager, processor.parameterTree);
}

// Converts through the shared coordinate space, so the result is the area the component covers, in
// the parent's local pixels.
juce::Rectangle<int> TopBar::screenAreaOf (const juce::Component& component, const juce::Component& parent)
{
    return parent.getLocalArea (&component, component.getLocalBounds());
}

// createContent points at one of the create functions and is called only when a callout is about
// to open, so closing never builds content.
void TopBar::toggleCallout (OwnedCallout& callout, juce::Component& button,
                            std::unique_ptr<juce::Component> (TopBar::*createContent)())
{
    // A second click on the button closes its callout instead of stacking another one.
    if (callout.isOpen())
    {
        callout.close();
        return;
    }

    auto& parent = findPopupParent();
    // The anchor area and the parent must share coordinates, which is why screenAreaOf maps into
    // the parent found here.
    callout.open ((this->*createContent)(), screenAreaOf (button, parent), &parent, popups.launchCallout);
}

void TopBar::closeCallouts()
{
    locksCallout.close();
    analogCallout.close();
}

void TopBar::showLocksCallout()
{
    toggleCallout (locksCallout, getButton (ButtonId::locks), &TopBar::createLocksCallout);
}

void TopBar::showAnalogProfileCallout()
{
    toggleCallout (analogCallout, getButton (ButtonId::analogProfile), &TopBar::createAnalogProfileCallout);
}
} // namespace kesui
