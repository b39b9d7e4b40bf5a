#include "tests/ui/editor/EditorTestFixture.h"
#include "tests/ui/panels/PanelTestSupport.h"

#include "ui/panels/AnalogDevRow.h"

#include <algorithm>
#include <functional>
#include <map>

// The window closing as a host closes it, under the user's hand: whatever is held ends as if let
// go, and the callouts the window opened go with it, before the host can delete the processor.

namespace kesui
{
namespace ids = ombrel::ids;
using namespace editortest;

namespace
{
    /** An editor as a host opens one: on the desktop, with callouts of its own (no recorder to
        keep them). The preset manager talks to recording stand-ins. */
    struct HostedEditor
    {
        /** False when there is no display to open windows on. */
        static bool displayReady()
        {
            if (! hasDisplay())
                return false;

            // The window system's library first: the error handler goes into it.
            if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
                paneltest::ignoreXErrors();

            return true;
        }

        explicit HostedEditor (KestrovaDelayAudioProcessor& processor)
        {
            KestrovaDelayAudioProcessorEditor::Services services;
            services.presets = { messageBoxes, choosers, std::make_shared<ombrel::presettest::RecordingLauncher>(),
                                 [this]() -> ombrel::GuiSizeEditor* { return editor.get(); } };
            editor = std::make_unique<KestrovaDelayAudioProcessorEditor> (processor, std::move (services));
            editor->stopTimer();
            editor->addToDesktop (0);
            editor->setVisible (true);
        }

        std::shared_ptr<ombrel::presettest::RecordingMessageBoxes> messageBoxes =
            std::make_shared<ombrel::presettest::RecordingMessageBoxes>();
        std::shared_ptr<ombrel::presettest::ScriptedFileChoosers> choosers =
            std::make_shared<ombrel::presettest::ScriptedFileChoosers>();
        std::unique_ptr<KestrovaDelayAudioProcessorEditor> editor;
    };

    class ClosingEditor : public EditorTestFixture
    {
    protected:
        /** The editor deleted with the button still down, as a host closes its window. */
        void closeUnderTheHand() { editor.reset(); }

        /** Lets go of the button the last window closed under, in an empty corner of this one. */
        void letGoInTheNewWindow()
        {
            const auto corner = editor->getLocalBounds().getBottomRight().toFloat() - juce::Point<float> (2.0f, 2.0f);
            release (*editor, corner);
        }

        /** Every parameter the host heard more begins than ends of (or the other way round). */
        juce::StringArray unbalancedGestures (const paneltest::HostRecorder& host) const
        {
            std::map<int, int> open;

            for (const auto& e : host.events)
                if (e.kind != 'c')
                    open[e.index] += e.kind == 'b' ? 1 : -1;

            juce::StringArray unbalanced;

            for (const auto& [index, count] : open)
                if (count != 0)
                    unbalanced.add (
                        static_cast<juce::RangedAudioParameter*> (processor.getParameters()[index])->getParameterID()
                        + " " + juce::String (count));

            return unbalanced;
        }

        int beginsOf (const paneltest::HostRecorder& host, const juce::String& id) const
        {
            const auto index = processor.parameterTree.getParameter (id)->getParameterIndex();
            return (int) std::count_if (host.events.begin(), host.events.end(),
                                        [index] (const auto& e) { return e.kind == 'b' && e.index == index; });
        }

        /** A double click where the control takes the mouse, then text typed but not committed. */
        void openEntry (juce::Component& c)
        {
            clock.advance (1000);
            doubleClick (c, hitPoint (c));
            ASSERT_TRUE (editor->getHoverOverlays()->isEditing());

            auto* field = overlay().label.getCurrentTextEditor();
            ASSERT_NE (field, nullptr);
            field->setText ("1", false);
        }

        /** Pressed where the control takes the mouse, and moved up a little. */
        void grab (juce::Component& c)
        {
            const auto at = hitPoint (c);
            press (c, at);
            dragTo (c, at + juce::Point<float> (0.0f, -20.0f));
        }

        /** The delay-time knob, which takes typed times only in milliseconds. */
        juce::Component& timeKnobInMilliseconds()
        {
            setPlain (ids::TIME_MODE, 0.0f);
            tick();
            return control ("timeKnob");
        }

        /** A knob of the pedal, opened. */
        juce::Component& pedalKnob (const char* name)
        {
            click (control ("fxPedalOpenButton"));
            return control (name);
        }

        MatrixPanel& openDock()
        {
            click (control ("springButton"));
            clock.advance (1000);
            finishDockSlide();
            return control<MatrixDock> ("matrixDock").getPanel();
        }

        juce::Component& matrixGainKnob() { return openDock().getKnobImage (KnobFamily::channelGain, 1); }

        /** The channel strip's knob for a parameter, shown. */
        juce::Component& stripKnob (const juce::String& parameterId)
        {
            click (control ("channelStripButton"));
            juce::Component* found = nullptr;
            control<ChStripPanel> ("channelStrip")
                .visitParameterControls (
                    [&] (const juce::String& id, juce::Component& c)
                    {
                if (id == parameterId)
                    found = &c;
                });

            if (found == nullptr)
                throw std::runtime_error (("no strip knob for " + parameterId).toStdString());

            return *found;
        }
    };
} // namespace

TEST_F (ClosingEditor, WhateverIsHeldWhenTheWindowClosesEndsOnceAsIfLetGo)
{
    struct Held
    {
        const char* what;
        std::function<void()> hold;
        juce::String parameterId; // the parameter the held state began a gesture on, if any
        bool typed = false;       // an entry: the value stays as it was before it
    };

    const auto entryOn = [this] (const char* name) { return [this, name] { openEntry (control (name)); }; };
    const auto grabbing = [this] (const char* name) { return [this, name] { grab (control (name)); }; };

    const std::vector<Held> cases {
        // A typed entry open on a knob of every group.
        { "entry on the mix knob", entryOn ("mixKnob"), ids::MIX, true },
        { "entry on the input gain", entryOn ("inGainKnob"), ids::IN_GAIN_DB, true },
        { "entry on the feedback knob", entryOn ("feedbackKnob"), ids::FEEDBACK, true },
        { "entry on the delay time", [&] { openEntry (timeKnobInMilliseconds()); }, ids::DELAY_MS, true },
        { "entry on the tempo read-out", entryOn ("bpmDisplay"), ids::BPM_MANUAL, true },
        { "entry on the decay read-out", entryOn ("decayLabel"), ids::DECAY_END_DB, true },
        { "entry on the low-pass ring", entryOn ("lpfKnob"), ids::LPF_HZ, true },
        { "entry on a modulation depth", entryOn ("fx1DepthKnob"), ids::MOD_DEPTH_PC, true },
        { "entry on a pedal knob", [&] { openEntry (pedalKnob ("pedalDelayKnob")); }, ids::CHORUS_DELAY_MS, true },
        { "entry on the compressor threshold", entryOn ("quorvexThreshKnob"), ids::QUORVEX_THRESH_DB, true },
        { "entry on the glide", entryOn ("glideKnob"), ids::QVLD_GLIDE, true },
        { "entry on a strip knob", [&] { openEntry (stripKnob (ids::EQ_B2_GAIN)); }, ids::EQ_B2_GAIN, true },
        // Typed matrix values write without a gesture of their own.
        { "entry on a matrix gain", [&] { openEntry (matrixGainKnob()); }, {}, true },

        // Drags.
        { "the input gain held", grabbing ("inGainKnob"), ids::IN_GAIN_DB },
        { "the output gain held", grabbing ("outGainKnob"), ids::OUT_GAIN_DB },
        { "the feedback knob held", grabbing ("feedbackKnob"), ids::FEEDBACK },
        { "the crossfeed ring held", grabbing ("crossfeedKnob"), ids::CROSSFEED },
        { "the low-pass ring held", grabbing ("lpfKnob"), ids::LPF_HZ },
        { "the modulation rate ring held", grabbing ("fx1RateKnob"), ids::MOD_RATE_HZ },
        { "the glide held", grabbing ("glideKnob"), ids::QVLD_GLIDE },
        { "the ratio held", grabbing ("quorvexRatioKnob"), ids::QUORVEX_RATIO },
        { "a pedal knob held", [&] { grab (pedalKnob ("pedalDepthKnob")); }, ids::CHORUS_MOD_DEPTH_PC },
        { "a matrix gain held", [&] { grab (matrixGainKnob()); }, ids::channelGain (1) },
        { "a matrix pad held", [&] { press (openDock().getPad (0, 1)); }, {} },

        // Kill pads.
        { "the dry kill pad held", [&] { press (control ("dryKillPad")); }, ids::DRYKILL },
        { "the wet kill pad held", [&] { press (control ("wetKillPad")); }, ids::WETKILL },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        reopenEditor();
        letGoInTheNewWindow();

        const paneltest::HostRecorder host (processor);
        const auto before = c.parameterId.isNotEmpty() ? normalisedValue (c.parameterId) : 0.0f;

        c.hold();
        if (c.parameterId.isNotEmpty())
        {
            ASSERT_GE (beginsOf (host, c.parameterId), 1) << "the case holds nothing";
        }

        closeUnderTheHand();

        EXPECT_EQ (unbalancedGestures (host).joinIntoString (", "), juce::String())
            << host.describe().joinIntoString (" ");
        EXPECT_EQ (plainValue (ids::DRYKILL), 0.0f);
        EXPECT_EQ (plainValue (ids::WETKILL), 0.0f);

        if (c.typed && c.parameterId.isNotEmpty())
        {
            EXPECT_EQ (normalisedValue (c.parameterId), before) << "the entry was cancelled";
        }
    }

    reopenEditor();
    letGoInTheNewWindow();
}

//==================================================================================================
// Callouts. A host that removes an insert with its window open often deletes the editor and then
// the processor in one turn of the message loop; nothing of a callout may be left to reach the
// processor's parameters afterwards. Under the address sanitizer this is the test that would see
// the row's bindings let go of freed parameters.

TEST (EditorCallouts, EachGoesWithTheWindowBeforeTheProcessorCan)
{
    if (! HostedEditor::displayReady())
        GTEST_SKIP() << "no X display";

    using Editor = KestrovaDelayAudioProcessorEditor;
    const struct
    {
        const char* what;
        std::function<void (Editor&)> open;
    } callouts[] {
        { "the analog profile row",
          [] (Editor& e) { dynamic_cast<juce::Button&> (*e.findControl ("analogDevButton")).onClick(); } },
        { "the locks", [] (Editor& e) { dynamic_cast<TopBar&> (*e.findControl ("topBar")).showLocksCallout(); } },
        { "the analog profiles",
          [] (Editor& e) { dynamic_cast<TopBar&> (*e.findControl ("topBar")).showAnalogProfileCallout(); } },
    };

    for (const auto& c : callouts)
    {
        SCOPED_TRACE (c.what);
        ombrel::presettest::TemporaryFolder root;
        auto processor = std::make_unique<KestrovaDelayAudioProcessor>();
        processor->setPluginFolders (ombrel::PluginFolders::under (root.folder));

        HostedEditor hosted (*processor);
        auto& editor = hosted.editor;
        c.open (*editor);

        juce::Component::SafePointer<juce::CallOutBox> box;
        for (auto* child : editor->getChildren())
            if (auto* found = dynamic_cast<juce::CallOutBox*> (child))
                box = found;

        ASSERT_NE (box, nullptr);
        ASSERT_TRUE (box->isCurrentlyModal());
        const juce::Component::SafePointer<juce::Component> content (box->getChildComponent (0));
        ASSERT_NE (content, nullptr);

        editor.reset();
        EXPECT_EQ (box, nullptr) << "the box is gone with the window";
        EXPECT_EQ (content, nullptr) << "and so is what it showed";

        processor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }
}

//==================================================================================================
// File dialogs: "Save Preset As...", "Load Preset..." and the analog row's JSON export. A host
// that closes the window (or switches tracks) while one is open takes the dialog with it: no
// answer can arrive for a window that is gone, where it would have been lost without a word.

TEST (EditorDialogs, EachIsTheWindowsAndGoesWithIt)
{
    if (! HostedEditor::displayReady())
        GTEST_SKIP() << "no X display";

    using Editor = KestrovaDelayAudioProcessorEditor;

    const auto fromPresetMenu = [] (const char* item)
    {
        return [item] (Editor& e)
        {
            auto& bar = dynamic_cast<TopBar&> (*e.findControl ("topBar"));
            ASSERT_TRUE (ombrel::presettest::triggerItem (bar.buildPresetMenu(), item));
        };
    };

    const auto exportAnalogJson = [] (Editor& e)
    {
        dynamic_cast<juce::Button&> (*e.findControl ("analogDevButton")).onClick();

        juce::Button* save = nullptr;
        for (auto* child : e.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                if (auto* row = dynamic_cast<AnalogDevRow*> (box->getChildComponent (0)))
                    for (auto* control : row->getChildren())
                        if (auto* button = dynamic_cast<juce::Button*> (control);
                            button != nullptr && button->getButtonText() == "Save JSON...")
                            save = button;

        ASSERT_NE (save, nullptr);
        save->onClick();
    };

    const auto presetNameOf = [] (KestrovaDelayAudioProcessor& p)
    { return p.parameterTree.state["currentPresetName"].toString(); };

    const struct
    {
        const char* what;
        std::function<void (Editor&)> open;
        const char* answeredOpen; // what the user picks below the test's folder, window open
        const char* answeredLate; // and after it closed
        std::function<bool (KestrovaDelayAudioProcessor&, const juce::File&)> tookEffect;
    } dialogs[] {
        { "save preset as", fromPresetMenu ("Save Preset As..."), "Mine", "Late save",
          [] (auto&, const juce::File& answer) { return answer.withFileExtension ("ombrel").existsAsFile(); } },
        { "load preset", fromPresetMenu ("Load Preset..."), "Picked.ombrel", "Late.ombrel",
          [presetNameOf] (auto& p, const juce::File& answer)
          { return presetNameOf (p) == answer.getFileNameWithoutExtension(); } },
        { "analog row's JSON export", exportAnalogJson, "profile.json", "late.json",
          [] (auto&, const juce::File& answer) { return answer.existsAsFile(); } },
    };

    for (const auto& d : dialogs)
    {
        SCOPED_TRACE (d.what);
        ombrel::presettest::TemporaryFolder root;
        auto processor = std::make_unique<KestrovaDelayAudioProcessor>();
        processor->setPluginFolders (ombrel::PluginFolders::under (root.folder));

        for (const auto* name : { "Picked.ombrel", "Late.ombrel" })
            ombrel::presettest::writePresetOf (*processor, root.folder.getChildFile (name));

        HostedEditor hosted (*processor);
        auto& editor = hosted.editor;
        const auto& choosers = hosted.choosers;

        // Answered while the window is open, the answer is acted on.
        d.open (*editor);
        ASSERT_EQ (choosers->requests.size(), 1u) << "through the window's own choosers";
        const auto answeredOpen = root.folder.getChildFile (d.answeredOpen);
        ASSERT_TRUE (choosers->answerLast (answeredOpen));
        EXPECT_TRUE (d.tookEffect (*processor, answeredOpen));

        // Open when the window closes, it closes too.
        d.open (*editor);
        ASSERT_EQ (choosers->requests.size(), 2u);
        ASSERT_TRUE (choosers->requests.back().isOpen());
        const auto nameBefore = presetNameOf (*processor);

        editor.reset();
        ASSERT_FALSE (choosers->requests.back().isHeld()) << "the dialog went with the window";

        const auto answeredLate = root.folder.getChildFile (d.answeredLate);
        EXPECT_FALSE (choosers->answerLast (answeredLate)) << "and takes no answer";
        EXPECT_FALSE (d.tookEffect (*processor, answeredLate));
        EXPECT_EQ (presetNameOf (*processor), nameBefore);
        EXPECT_TRUE (hosted.messageBoxes->shown.empty());

        processor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }
}
} // namespace kesui
