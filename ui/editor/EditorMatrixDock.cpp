#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/EditorImages.h"
#include "ui/editor/LastTouch.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <atomic>

// The matrix dock below the main panel: the spring button and the toggle that hold it open, the
// window following its slide, the matrix panel's controls bound to their parameters, and the copy
// of the processor's matrix into the panel. The knobs' and pads' values are in
// EditorMatrixValues.cpp.
//
// Edits through the dock stamp the editor's last touch, which holds the refresh of the matrix back
// for a moment, so a pad or knob the user is working on is not overwritten by a value that is
// about to change anyway.

namespace ids = ombrel::ids;

void KestrovaDelayAudioProcessorEditor::createMatrixDock()
{
    addAndMakeVisible (matrixDock);
    matrixDock.setExpandedHeight (0, 640);
    matrixDock.setClock (clock);

    // The window follows the dock at every step of its slide.
    matrixDock.onHeightChanged = [this] (int height) { applyEditorHeight (height); };
}

void KestrovaDelayAudioProcessorEditor::bindMatrixDockToggle()
{
    presetManager.onMatrixDataApplied = [this] { syncMatrixFromProcessor(); };

    // Off before the callback exists, so nothing runs yet; the dock starts closed in every new
    // window.
    matrixDockToggle.setOn (false, false);

    // A second click while the dock slides turns it from where it is.
    matrixDockToggle.onToggle = [this] (bool open)
    {
        matrixDockLed.setOn (open);
        matrixDock.setOpen (open, true);
        refreshSpringButtonImage();
    };
}

void KestrovaDelayAudioProcessorEditor::bindSpringButton()
{
    // Fetched once: the spring has the same face in every theme.
    springHidingImage = kesui::getThemedImage ("SpringButton_Hiding.png");
    springShowingImage = kesui::getThemedImage ("SpringButton_Showing.png");
    refreshSpringButtonImage();

    // The toggle jumps to the other state without its own easing; the dock does the sliding.
    springButton.onClick = [this] { matrixDockToggle.setOn (matrixDockToggle.getTarget() < 0.5f, false); };
}

void KestrovaDelayAudioProcessorEditor::refreshSpringButtonImage()
{
    kesui::setButtonFace (springButton, matrixDockToggle.getTarget() >= 0.5f ? springShowingImage : springHidingImage);
    springButton.repaint();
}

void KestrovaDelayAudioProcessorEditor::openOrCloseMatrixDock (bool open)
{
    matrixDock.setOpen (open, false);
}

int KestrovaDelayAudioProcessorEditor::placeMatrixDock (float scale)
{
    // An opening dock aims at the new open height and a sliding one keeps its place, never beyond
    // it. An open dock at rest takes the new open height at once: left at its old height, a larger
    // scale would leave the bottom of the window empty.
    auto& dock = matrixDock;
    const auto closed = (float) dock.closedHeight + 1.0f;
    const bool restingOpen = dock.targetHeight > closed && ! dock.isTimerRunning();
    dock.openHeight = dockOpenHeight;

    if (dock.targetHeight > closed)
        dock.targetHeight = (float) dockOpenHeight;

    if (restingOpen)
        dock.currentHeight = dock.targetHeight;
    else if (dock.currentHeight > closed)
        dock.currentHeight = std::min ((float) dockOpenHeight, dock.currentHeight);

    dock.setSize (dock.getWidth(), (int) std::lroundf (dock.currentHeight));
    dock.resized();

    const auto height = juce::jlimit (0, dockOpenHeight, dock.getHeight());
    dock.setVisible (height > 0 || matrixDockToggle.isOn());
    dock.setBounds (0, kesui::scaleDesignValue (scale, kesui::EditorCanvas::dockTop, kesui::Rounding::halfAway),
                    getWidth(), height);
    return height;
}

void KestrovaDelayAudioProcessorEditor::reloadMatrixDockImages()
{
    matrixDock.reloadThemeImages();
}

//==================================================================================================
// The controls of the panel that are plain parameters: tap count, repeats, pitch quality, swell.

void KestrovaDelayAudioProcessorEditor::bindMatrixPanel()
{
    auto& panel = matrixDock.getPanel();

    struct Gesture
    {
        std::function<void()> begin;
        std::function<void (float normalised)> write;
        std::function<void()> end; // also asks for an undo step: the control has settled
    };

    // The parameter is found once; a missing one leaves its control without callbacks.
    const auto gestureOn = [this] (const char* parameterId, bool touches) -> std::optional<Gesture>
    {
        auto* parameter = audioProcessor.parameterTree.getParameter (parameterId);

        if (parameter == nullptr)
            return std::nullopt;

        const auto touch = [this, touches]
        {
            if (touches)
                stampLastTouch();
        };

        Gesture gesture;
        gesture.begin = [parameter, touch]
        {
            touch();
            parameter->beginChangeGesture();
        };
        gesture.write = [parameter, touch] (float normalised)
        {
            touch();
            parameter->setValueNotifyingHost (normalised);
        };
        gesture.end = [this, parameter, touch]
        {
            touch();
            parameter->endChangeGesture();
            audioProcessor.requestUndoCapture();
        };
        return gesture;
    };

    // The tap count alone does not hold the matrix refresh back: the panel's count is set here.
    if (const auto taps = gestureOn (ids::NUM_TAPS, false))
    {
        panel.onTapCountGestureStart = taps->begin;
        panel.onTapCountChange = [&panel, write = taps->write] (int count)
        {
            count = juce::jlimit (1, ombrel::numTaps, count);
            write ((float) (count - 1) / (float) (ombrel::numTaps - 1));
            panel.setNumTaps (count);
        };
        panel.onTapCountGestureEnd = taps->end;
    }

    if (const auto repeats = gestureOn (ids::REPEATER, true))
        panel.setRepeatCallbacks (
            repeats->begin,
            [write = repeats->write] (int count) { write ((float) (juce::jlimit (1, 16, count) - 1) / 15.0f); },
            repeats->end);

    if (const auto quality = gestureOn (ids::PITCH_QUALITY, true))
    {
        panel.setPitchQualityCallbacks (
            quality->begin, [write = quality->write] (int q) { write ((float) juce::jlimit (0, 2, q) * 0.5f); },
            quality->end);

        // The halo drawn over the fader follows it.
        panel.setOnLayoutChanged ([this] { refreshAutomationHalos(); });
    }

    if (const auto swell = gestureOn (ids::REVERSE, true))
    {
        panel.onReverseGestureStart = swell->begin;
        panel.onReverseChange = [write = swell->write] (bool on) { write (on ? 1.0f : 0.0f); };
        panel.onReverseGestureEnd = swell->end;
    }
}

//==================================================================================================
// Pads, the TAPTURN selector, channel names, the overlays and the delay power button.

void KestrovaDelayAudioProcessorEditor::bindMatrixPanelValues()
{
    auto& panel = matrixDock.getPanel();
    auto& parameters = audioProcessor.parameterTree;

    if (const auto* constTime = parameters.getRawParameterValue (ids::PITCH_CONST_TIME))
        panel.setConstTimePitch (constTime->load() >= 0.5f);

    delayBypassBinding = kesui::bindPolled (parameters, ids::DELAY_BP, panel.powerButton);
    bindMatrixPanelEdits();
    bindMatrixKnobValues();
    bindMatrixPadOffsets();
    registerMatrixOverlays();

    panel.setNumChannels (audioProcessor.getMainOutputChannelCount());
    if (const auto* taps = parameters.getRawParameterValue (ids::NUM_TAPS))
        panel.setNumTaps ((int) taps->load());
}

void KestrovaDelayAudioProcessorEditor::bindMatrixPanelEdits()
{
    auto& panel = matrixDock.getPanel();

    // Every paint of the grid reads every pad: their values are found by name once.
    auto padValues =
        std::make_shared<std::array<std::atomic<float>*, (size_t) (ombrel::numTaps * ombrel::numChannels)>>();

    for (int t = 0; t < ombrel::numTaps; ++t)
        for (int c = 0; c < ombrel::numChannels; ++c)
            (*padValues)[(size_t) (t * ombrel::numChannels + c)] =
                audioProcessor.parameterTree.getRawParameterValue (ids::pad (t, c));

    const auto padValue = [padValues] (int tap, int channel) -> std::optional<float>
    {
        if (! juce::isPositiveAndBelow (tap, ombrel::numTaps)
            || ! juce::isPositiveAndBelow (channel, ombrel::numChannels))
            return std::nullopt;

        if (const auto* value = (*padValues)[(size_t) (tap * ombrel::numChannels + channel)])
            return value->load();

        return std::nullopt;
    };

    panel.getPadState = [padValue] (int tap, int channel)
    {
        const auto value = padValue (tap, channel);
        return value.has_value() ? juce::jlimit (0, 2, (int) std::lround (*value)) : 0;
    };
    panel.isPadOn = [padValue] (int tap, int channel) { return padValue (tap, channel).value_or (0.0f) > 0.01f; };

    panel.isTapturnOn = [this]
    {
        const auto* constTime = audioProcessor.parameterTree.getRawParameterValue (ids::PITCH_CONST_TIME);
        return constTime != nullptr && constTime->load() <= 0.5f;
    };

    panel.onPadStateChange = [this] (int tap, int channel, int state)
    {
        auto* pad = dynamic_cast<juce::AudioParameterChoice*> (
            audioProcessor.parameterTree.getParameter (ids::pad (tap, channel)));

        if (pad == nullptr)
            return;

        stampLastTouch();
        const auto& range = pad->getNormalisableRange();
        pad->beginChangeGesture();
        pad->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue ((float) juce::jlimit (0, 2, state))));
        pad->endChangeGesture();
    };

    panel.setPitchConstTime = [this] (bool constTime, bool shiftHeld)
    { setPitchConstTimeFromPanel (constTime, shiftHeld); };
    panel.setChannelLabel = [this] (int channel, juce::String name) { renameMatrixChannel (channel, name); };

    panel.showOverlayAt = [this] (juce::String id, juce::Rectangle<int> screenArea)
    {
        if (hoverOverlays != nullptr)
            hoverOverlays->showAt (id, screenArea);

        activeMatrixOverlayId = id;
    };

    // Typed entry into a matrix overlay writes without a gesture of its own; knob drags are
    // bracketed by the panel.
    panel.editOverlayAt = [this] (juce::String id, juce::Rectangle<int> screenArea)
    {
        if (hoverOverlays == nullptr)
            return;

        activeMatrixOverlayId = id;
        hoverOverlays->onDoubleClickAt (
            id, screenArea, [] {}, [] {});
    };

    panel.hideOverlay = [this] (const juce::MouseEvent&)
    {
        if (hoverOverlays != nullptr)
            hoverOverlays->hideIfNoButton (activeMatrixOverlayId);
    };
}

void KestrovaDelayAudioProcessorEditor::setPitchConstTimeFromPanel (bool constTime, bool shiftHeld)
{
    // Turning the reverse-slice mode on (constant-time pitch off) sends every active pad to
    // Reversed at once; with Shift the processor skips its own flip once and every pad keeps its
    // mode.
    if (! constTime)
    {
        if (shiftHeld)
            audioProcessor.suppressNextPadFlip();
        else
            audioProcessor.setActivePadsReversed();
    }

    kesui::setWithGesture (audioProcessor.parameterTree, ids::PITCH_CONST_TIME, constTime ? 1.0f : 0.0f);

    auto& panel = matrixDock.getPanel();
    panel.setConstTimePitch (constTime);
    panel.refreshWidgets();
}

juce::StringArray KestrovaDelayAudioProcessorEditor::channelDisplayNames() const
{
    auto names = audioProcessor.getChannelNames();
    const auto overrides = audioProcessor.getChannelLabelOverrides();

    for (int i = 0; i < std::min (names.size(), overrides.size()); ++i)
        if (overrides[i].isNotEmpty())
            names.set (i, overrides[i]);

    return names;
}

void KestrovaDelayAudioProcessorEditor::renameMatrixChannel (int channel, const juce::String& name)
{
    // An empty name gives the channel its layout name back.
    audioProcessor.setChannelLabelOverride (channel, name);
    matrixDock.getPanel().setChannelNames (channelDisplayNames());

    // The LED cloud's tooltips carry the same names.
    refreshCloudLeds();
}

//==================================================================================================
// The processor's matrix into the panel.

void KestrovaDelayAudioProcessorEditor::syncMatrixFromProcessor()
{
    auto& panel = matrixDock.getPanel();

    // Copied under the processor's matrix lock; the panel is filled after it is released.
    std::vector<KestrovaDelayAudioProcessor::MatrixRow> rows;
    int usableRows = 0, taps = 1;
    audioProcessor.getMatrixSnapshot (rows, usableRows, taps);

    panel.setNumChannels (usableRows);
    panel.setNumTaps (taps);

    const auto channels = std::min (panel.getNumChannels(), (int) rows.size());

    for (int c = 0; c < channels; ++c)
        for (int t = 0; t < panel.getNumTaps(); ++t)
            panel.getPad (t, c).setToggleState (rows[(size_t) c][(size_t) t] > 1.0e-4f, juce::dontSendNotification);

    // Runs at every refresh: each pad and knob draws itself again only when it changed.
    panel.refreshWidgets();
}

void KestrovaDelayAudioProcessorEditor::showMatrixChannelCount (int channels)
{
    matrixDock.getPanel().setNumChannels (channels);
}

void KestrovaDelayAudioProcessorEditor::showMatrixChannelLabels()
{
    matrixDock.getPanel().setChannelNames (channelDisplayNames());
}

void KestrovaDelayAudioProcessorEditor::refreshMatrixPanel()
{
    auto& panel = matrixDock.getPanel();
    auto& parameters = audioProcessor.parameterTree;
    const auto raw = [&parameters] (const char* id) -> std::optional<float>
    {
        if (const auto* value = parameters.getRawParameterValue (id))
            return value->load();

        return std::nullopt;
    };

    if (const auto taps = raw (ids::NUM_TAPS); taps.has_value() && (int) *taps != panel.getNumTaps())
        panel.setNumTaps ((int) *taps);

    if (const auto repeats = raw (ids::REPEATER))
    {
        const auto count = juce::jlimit (1, 16, (int) *repeats);

        if (! panel.isRepeatDragging() && count != panel.getRepeatCount())
        {
            panel.setRepeatCount (count);
            panel.refreshRepeatDisplay();
        }
    }

    if (const auto quality = raw (ids::PITCH_QUALITY); quality.has_value() && ! panel.isFaderDragging())
        panel.setPitchQuality (juce::jlimit (0, 2, (int) std::lroundf (*quality)), false);

    if (delayBypassBinding != nullptr)
        delayBypassBinding->refresh();

    // Left alone for a moment after the user touched the matrix.
    if (isMatrixTouchHoldOver())
    {
        if (const auto swell = raw (ids::REVERSE))
            panel.setReverseState (*swell > 0.5f);

        syncMatrixFromProcessor();
    }

    if (const auto constTime = raw (ids::PITCH_CONST_TIME))
        panel.setConstTimePitch (*constTime >= 0.5f);
}

//==================================================================================================
void KestrovaDelayAudioProcessorEditor::stampLastTouch()
{
    lastUserTouchMs = nowMs();
}

bool KestrovaDelayAudioProcessorEditor::isMatrixTouchHoldOver() const
{
    return kesui::isTouchHoldOver (nowMs(), lastUserTouchMs);
}
