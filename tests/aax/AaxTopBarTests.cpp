#include "tests/ui/editor/TopBarTestSupport.h"

#include "base/ParameterIds.h"

#include <gtest/gtest.h>

// The AAX revision's top bar pastes from the copy slot that every instance in the process shares.

namespace kesui
{
namespace ids = ombrel::ids;
using namespace topbartest;

namespace
{
    /** A second plug-in instance in the same process, with its own preset manager and top bar. */
    struct SecondInstance
    {
        explicit SecondInstance (const ombrel::PluginFolders& folders, PresetFixture& services)
        {
            processor.setPluginFolders (folders);
            processor.prepareToPlay (48000.0, 512);
            manager = std::make_unique<ombrel::PresetManager> (
                processor, ombrel::PresetManager::Services { services.messageBoxes, services.choosers,
                                                             services.launcher, {} });
            bar = std::make_unique<TopBar> (processor, *manager, popups.make());
        }

        float value (const juce::String& id) const
        {
            return processor.parameterTree.getRawParameterValue (id)->load();
        }

        KestrovaDelayAudioProcessor processor;
        RecordingPopups popups;
        std::unique_ptr<ombrel::PresetManager> manager;
        std::unique_ptr<TopBar> bar;
    };
} // namespace

TEST_F (TopBarFixture, PasteInOneInstanceTakesWhatAnotherCopied)
{
    SecondInstance other (processor.getPluginFolders(), *this);
    other.manager->toggleLock_fadeSwell();

    set (ids::DELAY_MS, 640.0f);
    set (ids::DECAY_END_DB, -12.0f);
    ASSERT_TRUE (triggerItem (bar->buildPresetMenu(), "Copy"));

    // The copying instance goes away; what it copied stays.
    closeBar();

    ASSERT_TRUE (triggerItem (other.bar->buildPresetMenu(), "Paste"));
    EXPECT_FLOAT_EQ (other.value (ids::DELAY_MS), 640.0f);
    EXPECT_FLOAT_EQ (other.value (ids::DECAY_END_DB), -24.0f) << "the pasting instance's lock holds";

    // The popup at a screen point pastes the same shared state.
    ombrel::statetest::setParameter (other.processor, ids::DELAY_MS, 100.0f);
    other.bar->showPresetPopupAtScreenPoint ({ 10, 10 });
    ASSERT_EQ (other.popups.menus.size(), 1u);
    ASSERT_TRUE (triggerItem (other.popups.menus[0].menu, "Paste"));
    EXPECT_FLOAT_EQ (other.value (ids::DELAY_MS), 640.0f);

    // A copy in the second instance is what the first pastes next.
    ombrel::statetest::setParameter (other.processor, ids::DELAY_MS, 321.0f);
    ASSERT_TRUE (triggerItem (other.bar->buildPresetMenu(), "Copy"));
    openBar();
    ASSERT_TRUE (triggerItem (bar->buildPresetMenu(), "Paste"));
    EXPECT_FLOAT_EQ (value (ids::DELAY_MS), 321.0f);
}
} // namespace kesui
