/*
 * Builds the real editor on a real processor for tests and drives it the way a user and a host
 * would. The constructor points the processor's plug-in folders at a temporary root. SetUp skips
 * the test without a display, runs prepareProcessor and then opens the editor; TearDown closes it
 * and restores the light theme. Every mouse helper goes through sendMouse, which stores the
 * buttons it sends in heldModifiers so that moveTo, dragTo and release keep them and closeEditor
 * can let go of a button still down. Refresh ticks and dock steps run only when a test calls them,
 * on a clock that moves only when told.
 */
#include "tests/ui/editor/EditorTestFixture.h"
#include "tests/ui/panels/PanelTestSupport.h"

#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/ThemedImageCache.h"

namespace kesui::editortest
{
namespace
{
    // Mouse events carry the fixture's clock, offset to a plausible date.
    constexpr juce::int64 eventEpochMs = 1700000000000;
} // namespace

bool hasDisplay()
{
    // An unset or empty DISPLAY both count as no display.
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}

EditorTestFixture::EditorTestFixture()
{
    // Set in the constructor, so presets and settings land under the private root before SetUp or
    // any override runs.
    processor.setPluginFolders (ombrel::PluginFolders::under (root.folder));
}

EditorTestFixture::~EditorTestFixture()
{
    closeEditor();
}

void EditorTestFixture::SetUp()
{
    if (! hasDisplay())
        GTEST_SKIP() << "no X display";

    // Runs before the editor exists, so an override's state is what the editor sees at
    // construction.
    prepareProcessor();
    reopenEditor();
}

void EditorTestFixture::TearDown()
{
    closeEditor();
    // Puts the theme back so that a test that switched it does not leave it switched for the next
    // test.
    kesui::setColourTheme (kesui::ColourTheme::light);
}

void EditorTestFixture::reopenEditor (bool onDesktop)
{
    // Closing first releases any button held on the old editor and clears the global modifiers
    // before the new one is built.
    closeEditor();

    // Loads the window system first: the error handler goes into the library it loads.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
        paneltest::ignoreXErrors();

    KestrovaDelayAudioProcessorEditor::Services services;
    // The size-editor lambda reads `editor` when it is called, so it returns the current editor
    // after a reopen and null once the editor is closed.
    services.presets = { messageBoxes, choosers, launcher,
                         [this]() -> ombrel::GuiSizeEditor* { return editor.get(); } };
    services.popups = popups.make();
    services.clock = clock.function();
    editor = std::make_unique<KestrovaDelayAudioProcessorEditor> (processor, std::move (services));
    // With the editor's own timer stopped, tick() is the only thing that refreshes it.
    editor->stopTimer();

    if (onDesktop)
        showEditor();
}

void EditorTestFixture::showEditor()
{
    // The pointer goes to the screen's far corner, out of the window's way, so that the X server
    // sends no crossing events of its own.
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        juce::Desktop::setMousePosition (display->totalArea.getBottomRight() - juce::Point<int> (1, 1));

    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);
}

void EditorTestFixture::closeEditor()
{
    // A button a test left down gets its mouse-up through the peer while the editor still exists.
    if (heldModifiers.isAnyMouseButtonDown() && editor != nullptr)
        release (*editor);

    editor.reset();
    // Clears the global state that sendMouse wrote, so no button seems held afterwards.
    juce::ModifierKeys::currentModifiers = {};
}

void EditorTestFixture::tick (int count)
{
    for (int i = 0; i < count; ++i)
        editor->timerCallback();
}

void EditorTestFixture::finishDockSlide()
{
    auto& dock = control<MatrixDock> ("matrixDock");

    // The 200-step cap ends the loop even if the dock's timer never stops.
    for (int step = 0; step < 200 && dock.isTimerRunning(); ++step)
        stepDockSlide();
}

void EditorTestFixture::stepDockSlide()
{
    // Moving the clock by exactly one interval before each callback makes every callback see one
    // step's worth of time.
    clock.advance (MatrixDock::stepIntervalMs);
    control<MatrixDock> ("matrixDock").timerCallback();
}

void EditorTestFixture::runPostedMessages()
{
    // Runs the message loop for 20 ms of wall time.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

ValueOverlay& EditorTestFixture::overlay()
{
    return editor->getHoverOverlays()->getOverlay();
}

void EditorTestFixture::typeIntoOverlay (const juce::String& text)
{
    auto* field = overlay().label.getCurrentTextEditor();
    ASSERT_NE (field, nullptr) << "no typed entry open";
    field->setText (text, false);
    field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    runPostedMessages();
}

//==================================================================================================
void EditorTestFixture::sendMouse (juce::Component& target, std::optional<juce::Point<float>> position,
                                   juce::ModifierKeys buttons)
{
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr) << "the editor is not on the desktop";

    // When omitted, the position is the centre; for a 40×20 component that is (20, 10).
    const auto local = position.value_or (target.getLocalBounds().getCentre().toFloat());
    // The peer takes points in the editor's coordinates.
    const auto inPeer = editor->getLocalPoint (&target, local);

    heldModifiers = buttons;
    // The global modifiers are set too, so code that reads them during the event sees the same
    // buttons.
    juce::ModifierKeys::currentModifiers = buttons;
    // The time comes from the manual clock, so two events at the same clock time fall inside
    // JUCE's double-click window.
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer, buttons,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            eventEpochMs + (juce::int64) clock.now);
}

void EditorTestFixture::wheel (juce::Component& target, int notches, std::optional<juce::Point<float>> position)
{
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr) << "the editor is not on the desktop";

    // The move comes first, so the wheel lands where the pointer already hovers; zero notches
    // moves the pointer and sends no wheel event.
    moveTo (target, position);
    const auto inPeer = editor->getLocalPoint (&target, position.value_or (target.getLocalBounds().getCentre().toFloat()));

    for (int notch = 0; notch < std::abs (notches); ++notch)
    {
        clock.advance (1);
        juce::MouseWheelDetails details {};
        // The sign follows the notch direction; each notch is a separate event one clock
        // millisecond after the last.
        details.deltaY = (notches > 0 ? 50.0f : -50.0f) / 256.0f; // what X11 reports for one notch
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, inPeer,
                                eventEpochMs + (juce::int64) clock.now, details);
    }
}

void EditorTestFixture::moveTo (juce::Component& target, std::optional<juce::Point<float>> position)
{
    sendMouse (target, position, heldModifiers);
}

void EditorTestFixture::press (juce::Component& target, std::optional<juce::Point<float>> position,
                               juce::ModifierKeys modifiers)
{
    moveTo (target, position);
    // A move with the current buttons, then the press with the left button added to the given
    // modifiers.
    sendMouse (target, position, modifiers.withFlags (juce::ModifierKeys::leftButtonModifier));
}

void EditorTestFixture::dragTo (juce::Component& target, juce::Point<float> position)
{
    sendMouse (target, position, heldModifiers);
}

void EditorTestFixture::release (juce::Component& target, std::optional<juce::Point<float>> position)
{
    // Only the mouse buttons are dropped, so keyboard modifiers given at the press stay on the
    // release.
    sendMouse (target, position, heldModifiers.withoutMouseButtons());
}

void EditorTestFixture::click (juce::Component& target, std::optional<juce::Point<float>> position)
{
    press (target, position);
    release (target, position);
}

void EditorTestFixture::doubleClick (juce::Component& target, std::optional<juce::Point<float>> position)
{
    click (target, position);
    // Both clicks carry the same clock time, so JUCE counts the second as a double-click.
    click (target, position);
}

juce::Point<float> EditorTestFixture::hitPoint (juce::Component& target)
{
    const auto centre = target.getLocalBounds().getCentre();
    std::optional<juce::Point<int>> best;

    // Scans every second pixel and keeps the point nearest the centre where the editor's hit test
    // returns the target itself.
    for (int y = 0; y < target.getHeight(); y += 2)
    {
        for (int x = 0; x < target.getWidth(); x += 2)
        {
            const juce::Point<int> p { x, y };

            // Points no nearer than the best so far are skipped without a hit test.
            if (best.has_value() && p.getDistanceFrom (centre) >= best->getDistanceFrom (centre))
                continue;

            if (editor->getComponentAt (editor->getLocalPoint (&target, p)) == &target)
                best = p;
        }
    }

    if (! best.has_value())
    {
        ADD_FAILURE() << "no point of " << target.getName() << " takes the mouse";
        return target.getLocalBounds().getCentre().toFloat();
    }

    return best->toFloat();
}

void EditorTestFixture::drag (juce::Component& target, juce::Point<float> offset, int steps)
{
    const auto start = target.getLocalBounds().getCentre().toFloat();
    press (target, start);

    for (int i = 1; i <= steps; ++i)
        dragTo (target, start + offset * ((float) i / (float) steps));

    release (target, start + offset);
}

//==================================================================================================
void EditorTestFixture::setParameter (const juce::String& id, float normalised)
{
    auto* parameter = processor.parameterTree.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (normalised);
}

float EditorTestFixture::normalisedValue (const juce::String& id) const
{
    return processor.parameterTree.getParameter (id)->getValue();
}

float EditorTestFixture::plainValue (const juce::String& id) const
{
    return processor.parameterTree.getRawParameterValue (id)->load();
}

juce::RangedAudioParameter& EditorTestFixture::parameter (const juce::String& id)
{
    auto* found = processor.parameterTree.getParameter (id);
    if (found == nullptr)
        throw std::runtime_error (("no parameter " + id).toStdString());
    return *found;
}

void EditorTestFixture::setPlain (const juce::String& id, float plain)
{
    // The parameter's own range maps the plain value to 0..1, and the result is then set as a host
    // would set it.
    setParameter (id, parameter (id).convertTo0to1 (plain));
}

//==================================================================================================
double angleFor (const kesui::RotatingImageLayer& knob, float position)
{
    // The angle is linear between the two angles; position 0.5 gives their midpoint.
    return knob.getMinAngle() + (knob.getMaxAngle() - knob.getMinAngle()) * (double) position;
}

bool sameImage (const juce::Image& shown, const char* fileName)
{
    // An invalid shown image never counts as a match.
    return shown.isValid() && shown == kesui::getThemedImage (fileName);
}
} // namespace kesui::editortest
