#pragma once

// The shared fixture of the editor tests: the real editor on a real processor, in a window on the
// X display, driven the way a user drives it.
//
// How to use it:
//
//     class MyEditorTest : public kesui::editortest::EditorTestFixture {};
//
//     TEST_F (MyEditorTest, KnobFollowsTheHost)
//     {
//         setParameter (ombrel::ids::MIX, 0.25f);        // as the host would, normalised
//         tick();                                         // one refresh-timer tick
//         EXPECT_NEAR (control<kesui::RotatingImageLayer> ("mixKnob").getAngle(), ...);
//         drag (control ("mixKnob"), { 0, -40 });         // press, move, release through the peer
//     }
//
// - SetUp builds the processor with its plug-in folders below a private temporary root (presets,
//   settings and the default preset land there), opens the editor and puts it on the desktop at
//   the top-left of the screen. Without a display (DISPLAY unset) every test is skipped; the test
//   script starts its own Xvfb.
// - The editor's own 30 Hz timer is stopped: tick() runs the refresh by hand, so nothing happens
//   between two lines of a test. Tests never wait on wall time.
// - The editor's millisecond clock is `clock`, which only moves when the test moves it; mouse
//   events carry its time too, so two clicks at the same clock time are a double-click and a
//   click after clock.advance (1000) is a new single click.
// - Mouse events go through the window's peer (ComponentPeer::handleMouseEvent), so hit tests,
//   held buttons, hover and double-click counting are JUCE's own. Positions are given in the
//   target component's coordinates (its centre when omitted).
// - The preset manager talks to recording stand-ins: message boxes, file choosers and the
//   launcher never open anything (see tests/presets/PresetTestSupport.h); the top bar's menus and
//   callouts are recorded in `popups`, never shown (tests/ui/editor/TopBarTestSupport.h).
// - To build the editor differently (a stored GUI size, a state, another theme), override
//   prepareProcessor(), which runs before the editor is created, or call reopenEditor().

#include "tests/ui/editor/TopBarTestSupport.h"

#include "base/ParameterIds.h"
#include "ui/editor/PluginEditor.h"

#include <gtest/gtest.h>

#include <memory>

namespace kesui::editortest
{
/** A millisecond counter that moves only when told to. */
struct ManualClock
{
    juce::uint32 now = 100000;

    void advance (juce::uint32 milliseconds) { now += milliseconds; }
    ombrel::MillisecondClock function()
    {
        return [this] { return now; };
    }
};

class EditorTestFixture : public ::testing::Test
{
protected:
    EditorTestFixture();
    ~EditorTestFixture() override;

    void SetUp() override;
    void TearDown() override;

    /** Runs before the editor is created. */
    virtual void prepareProcessor() {}

    /** Closes the editor (if open) and opens a new one on the same processor, in a window unless
        told otherwise. */
    void reopenEditor (bool onDesktop = true);

    /** Puts an editor built without a window on the desktop. */
    void showEditor();
    void closeEditor();

    /** A control of the editor by member name; fails the test when there is none. */
    template <typename ComponentType = juce::Component>
    ComponentType& control (const juce::String& name)
    {
        auto* found = dynamic_cast<ComponentType*> (editor->findControl (name));
        if (found == nullptr)
            throw std::runtime_error (("no control " + name + " of that class").toStdString());
        return *found;
    }

    /** Refresh-timer ticks, run by hand. */
    void tick (int count = 1);

    /** Runs the matrix dock's slide to its end, step by step. */
    void finishDockSlide();

    /** One step of the matrix dock's slide, its interval later by the clock. */
    void stepDockSlide();

    /** Runs messages posted to the message thread (asynchronous updates, a text editor's keys). */
    static void runPostedMessages();

    /** The editor's one value overlay, and typing into it once typed entry is open: the text
        replaces the field's and Return commits it. */
    ValueOverlay& overlay();
    void typeIntoOverlay (const juce::String& text);

    //==============================================================================================
    // The mouse, through the window's peer; positions in the component's own coordinates.

    void moveTo (juce::Component& target, std::optional<juce::Point<float>> position = {});
    void press (juce::Component& target, std::optional<juce::Point<float>> position = {},
                juce::ModifierKeys modifiers = {});
    void dragTo (juce::Component& target, juce::Point<float> position);
    void release (juce::Component& target, std::optional<juce::Point<float>> position = {});
    void click (juce::Component& target, std::optional<juce::Point<float>> position = {});
    void doubleClick (juce::Component& target, std::optional<juce::Point<float>> position = {});

    /** A point, in the component's coordinates, where the mouse reaches the component itself and
        not a child or a sibling above it (a ring around a knob, a knob under a cap): the nearest
        to its centre. Fails the test when there is none. */
    juce::Point<float> hitPoint (juce::Component& target);

    /** Press at the centre, move by offset in steps, release there. */
    void drag (juce::Component& target, juce::Point<float> offset, int steps = 4);

    /** Turns the mouse wheel by whole notches (up is positive) over the component, each notch an
        event of its own as a wheel that clicks sends them, a millisecond apart. */
    void wheel (juce::Component& target, int notches, std::optional<juce::Point<float>> position = {});

    //==============================================================================================
    // The host's side.

    /** Sets a parameter as a host does, normalised. */
    void setParameter (const juce::String& id, float normalised);
    float normalisedValue (const juce::String& id) const;
    float plainValue (const juce::String& id) const;
    juce::RangedAudioParameter& parameter (const juce::String& id);
    /** Sets a parameter to a plain value, as a host would. */
    void setPlain (const juce::String& id, float plain);

    ombrel::presettest::TemporaryFolder root;
    KestrovaDelayAudioProcessor processor;
    ManualClock clock;
    std::shared_ptr<ombrel::presettest::RecordingMessageBoxes> messageBoxes =
        std::make_shared<ombrel::presettest::RecordingMessageBoxes>();
    std::shared_ptr<ombrel::presettest::ScriptedFileChoosers> choosers =
        std::make_shared<ombrel::presettest::ScriptedFileChoosers>();
    std::shared_ptr<ombrel::presettest::RecordingLauncher> launcher =
        std::make_shared<ombrel::presettest::RecordingLauncher>();
    topbartest::RecordingPopups popups;
    std::unique_ptr<KestrovaDelayAudioProcessorEditor> editor;

private:
    void sendMouse (juce::Component& target, std::optional<juce::Point<float>> position, juce::ModifierKeys buttons);

    juce::ModifierKeys heldModifiers;
};

/** True when an X display is there to open windows on. */
bool hasDisplay();

/** Counts what a host hears of one parameter: gesture begins and ends, and value changes. */
struct GestureRecorder final : juce::AudioProcessorParameter::Listener
{
    explicit GestureRecorder (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureRecorder() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override { ++sets; }
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& parameter;
    int begins = 0, ends = 0, sets = 0;
};

/** Where a knob layer points for a position. */
double angleFor (const kesui::RotatingImageLayer& knob, float position);

/** Whether a shown image is the one the themed cache holds under that name. */
bool sameImage (const juce::Image& shown, const char* fileName);
} // namespace kesui::editortest
