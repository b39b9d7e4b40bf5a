/*
 * Builds and tears down the delay editor's component tree, and maps text names to its components.
 * The constructor reads the starting states from the processor's parameter tree, adds and wires
 * each group of controls, sets the first size, and starts a 30 Hz timer. visibilityChanged and
 * parentHierarchyChanged both run forceEditorSurfaceRefresh and then applyPendingUiScale once the
 * editor has a window, so the stored GUI size is applied at most once. The destructor closes
 * callouts and ends any drags, held pads, gestures and bindings before it releases the shared
 * image cache and typefaces. controlDirectory and findControl turn names such as "mixKnob" or
 * "meterLedImages[2][5]" into component pointers.
 */
#include "ui/editor/PluginEditor.h"

#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "ui/editor/EditorImages.h"
#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/EmbeddedTypefaces.h"
#include "ui/toolkit/ResizeRepaintFilter.h"
#include "ui/toolkit/ThemedImageCache.h"

namespace ids = ombrel::ids;

namespace
{
// Walks the whole child tree depth first and ends any open drag on each rotating knob layer or
// image knob slider. It also descends into those knobs, so knobs nested inside docks, strips or
// other knobs are reached too.
void endOpenKnobDrags (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* knob = dynamic_cast<kesui::RotatingImageLayer*> (child))
            knob->endOpenDrag();
        else if (auto* gain = dynamic_cast<kesui::ImageKnobSlider*> (child))
            gain->endOpenDrag(); // while its binding still hears the slider

        // Every child is searched, whether or not it was a knob, so the walk reaches components at
        // any depth.
        endOpenKnobDrags (*child);
    }
}
} // namespace

// Delegates with an empty Services. The main constructor then falls back to the system millisecond
// clock when no clock is supplied.
KestrovaDelayAudioProcessorEditor::KestrovaDelayAudioProcessorEditor (KestrovaDelayAudioProcessor& p)
    : KestrovaDelayAudioProcessorEditor (p, Services {})
{
}

// Services lets a caller supply the clock, preset storage and popup launchers. Any service left
// empty takes the default chosen by the receiving member.
KestrovaDelayAudioProcessorEditor::KestrovaDelayAudioProcessorEditor (KestrovaDelayAudioProcessor& p, Services services)
    : juce::AudioProcessorEditor (p),
      audioProcessor (p),
      clock (services.clock != nullptr ? std::move (services.clock) : ombrel::systemMillisecondClock()),
      launchCallout (services.popups.launchCallout),
      presetManager (p, std::move (services.presets)),
      topBar (p, presetManager, std::move (services.popups))
{
    auto& parameters = audioProcessor.parameterTree;

    // Meter columns sit 39 px apart from x = 503: column 0 at 503, column 1 at 542, column 2 at
    // 581, and so on for as many entries as meterColumnX holds.
    for (size_t c = 0; c < meterColumnX.size(); ++c)
        meterColumnX[c] = 503 + 39 * (int) c;

    // The editor declares that it paints its whole area, so JUCE need not paint what lies behind
    // it.
    setOpaque (true);
    setWantsKeyboardFocus (true);

    // The window follows the matrix dock's slide step by step; each step repaints only the rows
    // it uncovers (see applyEditorHeight).
    kesui::ResizeRepaintFilter::installOn (*this);

    createTopBar();
    // The current name is remembered as well as shown, so it is kept as the last name seen.
    lastPresetName = presetManager.getCurrentPresetName();
    showPresetNameInTopBar (lastPresetName);

    buildMeterSegments();

    bindMatrixDockToggle();

    addAndMakeVisible (springButton);
    springButton.addMouseListener (&noBoundsPress, false);
    bindSpringButton();

    addAndMakeVisible (channelStripButton);
    channelStripButton.addMouseListener (&mainUiPress, false);
    refreshChannelStripButtonImage();
    channelStripButton.onClick = [this] { setChannelStripShown (! channelStripShown); };

    addAndMakeVisible (analogDevButton);
    analogDevButton.addMouseListener (&mainUiPress, false);
    kesui::setButtonFace (analogDevButton, kesui::getThemedImage ("AnalogDev_Button.png"));
    // The button is added with its face but stays hidden until other code shows it.
    analogDevButton.setVisible (false);

    loadCloudLedImages (true);
    for (auto& led : cloudLeds)
        setupCloudLed (led);
    // The palette is added hidden (addChildComponent), so it takes no clicks until it is made
    // visible.
    cloudPalette = std::make_unique<kesui::QvldCloudPaletteComponent>();
    addChildComponent (*cloudPalette);
    refreshCloudLeds();

    // Meter row.
    for (auto* button : { &meterResetButton, &dynPowerButton })
    {
        addAndMakeVisible (*button);
        button->addMouseListener (&mainUiPress, false);
    }
    addImageChild (dynPowerLed);
    meterGlass.setImage (kesui::getThemedImage ("MeterGlass.png"), juce::RectanglePlacement::stretchToFit);
    addImageChild (meterGlass);
    addAndMakeVisible (meterSourceButton);
    meterSourceButton.addMouseListener (&mainUiPress, false);
    for (auto* led : { &meterOutputLed, &meterCompLed, &meterLimiterLed, &meterInputLed })
        addImageChild (*led);

    // If the parameter is missing, dynPowerOn keeps the value it already had. Otherwise any stored
    // value of 0.5 or more counts as on, and that choice picks the LED image.
    if (auto* power = parameters.getRawParameterValue (ids::DYN_POWER))
        dynPowerOn = power->load() >= 0.5f;
    dynPowerLed.setImage (kesui::getThemedImage (dynPowerOn ? "MatrixLEDCyan_On.png" : "MatrixLEDCyan_Off.png"),
                          juce::RectanglePlacement::centred);
    bindMeterButtons();
    bindDynamicsControls();

    // Channel groups and feedback.
    addKnobLayer (glideKnob);
    glideKnob.addMouseListener (&mainUiPress, false);
    addAndMakeVisible (qvldPresetLed);
    qvldPresetLed.setClickingTogglesState (false);
    qvldPresetLed.addMouseListener (&mainUiPress, false);
    addAndMakeVisible (retraceButton);
    retraceButton.setClickingTogglesState (false);
    retraceButton.addMouseListener (&mainUiPress, false);
    addKnobLayer (gateCountKnob);
    qvldGroupLabel.setJustificationType (juce::Justification::centred);
    qvldGroupLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    qvldGroupLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    qvldGroupLabel.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    qvldGroupLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (qvldGroupLabel);
    addKnobLayer (feedbackKnob);
    feedbackKnob.addMouseListener (&mainUiPress, false);
    bindSequencingControls();
    presetPalette = std::make_unique<kesui::QvldPresetPaletteComponent>();
    addChildComponent (*presetPalette);
    // The stored mode is a float and is rounded to the nearest int: 2.4 gives mode 2, 2.6 gives
    // mode 3.
    if (auto* mode = parameters.getRawParameterValue (ids::fb_gate_mode))
        shownGateMode = juce::roundToInt (mode->load());
    setQvldPresetLabel (shownGateMode);
    refreshQvldPresetLeds();
    refreshRetraceLed();

    // Dynamics: the seven knobs wear the shared gold sticker.
    dynamicsStickerImage = kesui::getThemedImage ("1_KnobSticker_Gold.png");
    // All seven dynamics knobs share the one sticker image loaded just above, set up before each
    // is added.
    for (auto* knob : { &quorvexRatioKnob, &quorvexLinkKnob, &quorvexAttackKnob, &quorvexReleaseKnob,
                        &quorvexSidechainKnob, &quorvexThreshKnob, &quorvexMakeupKnob })
    {
        kesui::setupKnobLayerImages (*knob, dynamicsStickerImage);
        addAndMakeVisible (*knob);
    }
    // Only the release and makeup knobs get the press listener; the other five dynamics knobs do
    // not.
    quorvexReleaseKnob.addMouseListener (&mainUiPress, false);
    quorvexMakeupKnob.addMouseListener (&mainUiPress, false);
    for (auto* led : { &quorvexAutoReleaseLed, &quorvexScFilterLed, &salvineLed })
        addImageChild (*led);

    mainBackgroundImage = kesui::getThemedImage ("MainUI_BG.png");
    matrixBackgroundImage = kesui::getThemedImage ("MatrixUI_BG.png");

    addAndMakeVisible (matrixDockLed);
    matrixDockLed.setOn (false);
    createMatrixDock();
    createChannelStrip();

    // First size: a new window has no width yet.
    setSize (getWidth() > 0 ? getWidth() : kesui::EditorCanvas::referenceWidth, 420);
    currentHeight = 420;
    currentHeightF = 420.0f;
    // The dock is opened or closed to match the toggle's current state before the height is
    // applied.
    openOrCloseMatrixDock (matrixDockToggle.isOn());
    applyEditorHeight (-1);
    uiScalePercent = 100.0;
    // Records the width at 100 percent scale. The preset manager's saved GUI size is only stored
    // as pending here; applyPendingUiScale applies it once the editor is showing in a window.
    referenceWidth = getWidth();
    pendingUiScalePercent = presetManager.getGuiSizePercent();

    // The hidden time slider converts delay times as text; it is never seen or touched.
    timeSlider.setTextValueSuffix (" ms");
    timeSliderLabel.setText ("Time", juce::dontSendNotification);
    // The slider and its label are added hidden and disabled, and the slider takes no clicks.
    addChildComponent (timeSlider);
    addChildComponent (timeSliderLabel);
    timeSlider.setEnabled (false);
    timeSlider.setInterceptsMouseClicks (false, false);

    hoverOverlays = std::make_unique<kesui::HoverOverlayManager> (*this);
    registerQvldCloudHoverOverlays();
    registerChannelStripOverlays();
    bindFeedbackKnob();
    bindTimeKnobs();
    bindGlideKnob();

    bindMatrixPanel();

    // Levels.
    bindAnalogDevButton();
    // The size and both height fields are set back to 420 before the level controls are built.
    setSize (getWidth() > 0 ? getWidth() : kesui::EditorCanvas::referenceWidth, 420);
    currentHeight = 420;
    currentHeightF = 420.0f;
    buildLevelControls();

    // The knob stacks: each outer ring goes to the back, its inner knob and then its cap to the
    // front, so a click on a cap reaches the knob beneath and a click on the ring's hole the
    // inner knob.
    const auto addStack =
        [this] (kesui::RotatingImageLayer* outer, kesui::RotatingImageLayer& inner, juce::ImageComponent& cap)
    {
        // A null outer ring means the stack has no ring (the decay stack); only the inner knob and
        // its cap are added.
        if (outer != nullptr)
        {
            addKnobLayer (*outer);
            // toBack puts the ring behind every sibling, so the knob and cap added next always sit
            // above it.
            outer->toBack();
        }

        addKnobLayer (inner);
        inner.toFront (false);
        addImageChild (cap);
        // The cap is decoration: addImageChild already stops it taking clicks, and it also takes
        // no keyboard focus.
        cap.setWantsKeyboardFocus (false);
        cap.toFront (false);
    };

    addStack (&crossfeedKnob, mixKnob, mixCap);
    addStack (&predelayKnob, timeKnob, timeCap);
    addStack (nullptr, decayKnob, decayCap);
    addAndMakeVisible (decayLabel);
    addStack (&lpfKnob, hpfKnob, hpfCap);
    buildSlopeButtons();
    addStack (&fx1RateKnob, fx1DepthKnob, fx1Cap);
    addStack (&fx2RateKnob, fx2DepthKnob, fx2Cap);
    bindLevelKnobs();
    bindDecayControls();

    // Buttons, LEDs and displays.
    selectorButtonImage = kesui::getThemedImage ("SelectorButton.png");
    for (auto* selector : { &timeModeButton, &syncButton, &fx1Selector, &fx2Selector })
        kesui::setButtonFace (*selector, selectorButtonImage);

    if (auto* mode = parameters.getRawParameterValue (ids::TIME_MODE))
        timeModeMusical = (int) mode->load() == 1;
    if (auto* sync = parameters.getRawParameterValue (ids::SYNC_TO_HOST))
        syncLedOn = sync->load() >= 0.5f;
    if (auto* fx1 = parameters.getRawParameterValue (ids::FXSEL1))
        fx1ChorusSelected = fx1->load() >= 0.5f;
    if (auto* fx2 = parameters.getRawParameterValue (ids::FXSEL2))
        fx2VibratoSelected = fx2->load() >= 0.5f;

    addAndMakeVisible (timeModeButton);
    timeModeButton.addMouseListener (&mainUiPress, false);
    addImageChild (timeModeLed);
    addKnobLayer (bpmKnob);
    bpmDisplay.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (bpmDisplay);
    addAndMakeVisible (syncButton);
    syncButton.addMouseListener (&mainUiPress, false);
    addImageChild (syncLed);
    addAndMakeVisible (helpButton);
    helpButton.addMouseListener (&mainUiPress, false);
    addImageChild (helpLed);
    for (auto* pad : { &dryKillPad, &wetKillPad })
    {
        addAndMakeVisible (*pad);
        pad->addMouseListener (&mainUiPress, false);
    }
    addAndMakeVisible (fx1Selector);
    fx1Selector.addMouseListener (&mainUiPress, false);
    addImageChild (fx1ChorusLed);
    addImageChild (fx1ModLed);
    buildFxPedal();
    addAndMakeVisible (fx2Selector);
    fx2Selector.addMouseListener (&mainUiPress, false);
    addImageChild (fx2TremLed);
    addImageChild (fx2VibLed);

    // Pairs each alt-clock LED with its button. The tooltip array below is indexed in the same
    // order, so all three arrays must keep the same length and order.
    const std::array<std::pair<juce::ImageComponent*, StickyAltClockButton*>, 3> altClocks {
        { { &predelayAltClockLed, &predelayAltClockButton },
          { &tremAltClockLed, &tremAltClockButton },
          { &vibAltClockLed, &vibAltClockButton } }
    };
    const std::array<const char*, 3> altClockTooltips { "Pre-Delay ALT Clock", "Tremolo ALT Clock",
                                                        "Vibrato ALT Clock" };
    for (size_t i = 0; i < altClocks.size(); ++i)
    {
        addImageChild (*altClocks[i].first);
        addAndMakeVisible (*altClocks[i].second);
        altClocks[i].second->setTooltip (altClockTooltips[i]);
    }

    bindTimeButtons();
    bindTempoControls();
    bindHelpButton();
    bindKillPads();
    bindModulationSelectors();
    bindAltClockButtons();

    showFxPedal (false);
    reloadThemedButtonImages();

    bindFilterKnobs();
    bindModulationKnobs();
    bindPedalControls();
    bindDynamicsKnobs();

    // Division names are read only when the parameter is a choice parameter; otherwise
    // noteDivisionNames keeps its earlier contents.
    if (auto* division = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (ids::NOTE_DIVISION)))
        noteDivisionNames = division->choices;
    refreshTimeSlider();

    bindTapTempo();
    // Records the theme version now in force, so later checks can tell when the colour theme has
    // changed.
    themeVersionSeen = kesui::getColourThemeVersion();
    // The refresh timer runs at 30 Hz until the destructor stops it.
    startTimerHz (30);
    syncMatrixFromProcessor();

    bindMatrixPanelValues();

    // Later preset loads update the top bar's name through this callback; the call after it shows
    // the current name at once.
    presetManager.onPresetLoaded = [this] (const juce::String& name) { showPresetNameInTopBar (name); };
    showPresetNameInTopBar (presetManager.getCurrentPresetName());

    addAndMakeVisible (helpOverlay);
    // The help overlay is added visible but starts inactive.
    helpOverlay.setActive (false);
    registerHelpHotspots();

    initialiseAutomationControlBindings();

    forceEditorSurfaceRefresh();
}

KestrovaDelayAudioProcessorEditor::~KestrovaDelayAudioProcessorEditor()
{
    // The callouts go at once, with everything their contents hold: a host may delete the
    // processor in the same turn of the message loop.
    analogRowCallout.close();
    topBar.closeCallouts();

    // Whatever the user still holds when the window closes ends as if let go, so the host is not
    // left with a gesture open or a kill on: a typed entry is cancelled, the knobs end their drags
    // through their own release path, a held kill pad lets go, and the matrix panel ends what it
    // tracks.
    hoverOverlays->cancelEntry();
    endOpenKnobDrags (*this);
    releaseHeldKillPads();
    matrixDock.getPanel().endOpenGestures();

    stopTimer();
    finishTempoDrag();
    clearAutomationBindings();
    juce::PopupMenu::dismissAllActiveMenus();

    // The look-and-feels are declared after the knobs and go first.
    inGainKnob.setLookAndFeel (nullptr);
    outGainKnob.setLookAndFeel (nullptr);

    // These caches and typefaces are shared. They are released here only after every child that
    // used them has ended its interaction.
    kesui::clearThemedImageCache();
    kesui::releaseEmbeddedTypefaces();
}

//==================================================================================================
void KestrovaDelayAudioProcessorEditor::addImageChild (juce::ImageComponent& image)
{
    // Image children are pure decoration: they and their children pass clicks through to whatever
    // lies beneath.
    image.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (image);
}

void KestrovaDelayAudioProcessorEditor::addKnobLayer (kesui::RotatingImageLayer& layer)
{
    // Every knob layer added this way gets the shared normal and fine drag distances per full
    // turn.
    layer.setDragSensitivity (kesui::knobDragPixelsPerTurn, kesui::knobFineDragPixelsPerTurn);
    addAndMakeVisible (layer);
}

//==================================================================================================
void KestrovaDelayAudioProcessorEditor::visibilityChanged()
{
    if (isShowing())
    {
        forceEditorSurfaceRefresh();
        applyPendingUiScale();
    }
}

void KestrovaDelayAudioProcessorEditor::parentHierarchyChanged()
{
    // A peer means the editor is now in a real window, so the top-level component can take the
    // resize filter and the renderer can be chosen.
    if (getPeer() != nullptr)
    {
        // A host's window around the editor is resized with it and would repaint all of itself at
        // every step of the dock's slide (the window system's part is in timerCallback).
        kesui::ResizeRepaintFilter::installOn (*getTopLevelComponent());

        forceEditorSurfaceRefresh();
        applyPendingUiScale();
    }
}

void KestrovaDelayAudioProcessorEditor::forceEditorSurfaceRefresh()
{
    // The renderer is chosen first, then the image cache is emptied and the theme version
    // recorded. reloadSkinImages then loads images for the current theme before resized lays them
    // out and everything repaints.
    applyRendererChoice();
    kesui::clearThemedImageCache();
    themeVersionSeen = kesui::getColourThemeVersion();
    reloadSkinImages();
    resized();
    repaintAll();

    // Some hosts show the window only after the constructor returns; paint once more then.
    juce::MessageManager::callAsync (
        [safeThis = juce::Component::SafePointer<KestrovaDelayAudioProcessorEditor> (this)]
        {
        if (safeThis != nullptr)
            safeThis->repaintAll();
    });
}

void KestrovaDelayAudioProcessorEditor::applyPendingUiScale()
{
    // Does nothing unless a size is pending (a value above zero) and the editor is showing in a
    // window.
    if (pendingUiScalePercent <= 0.0 || ! isShowing() || getPeer() == nullptr)
        return;

    const auto percent = pendingUiScalePercent;
    // Pending is cleared before the call, so re-entry during setUiScalePercent finds nothing to
    // apply. For example, a pending 150 is applied once and then set to -1.
    pendingUiScalePercent = -1.0;
    setUiScalePercent (percent);
}

void KestrovaDelayAudioProcessorEditor::applyRendererChoice()
{
    auto* peer = getPeer();

    if (peer == nullptr)
        return;

    // Looks up the engine by name. If no engine has that name the index is -1 and the renderer is
    // left as it is; it is also left alone when already current.
    const auto index = peer->getAvailableRenderingEngines().indexOf ("Software Renderer");

    if (index >= 0 && index != peer->getCurrentRenderingEngine())
        peer->setCurrentRenderingEngine (index);
}

void KestrovaDelayAudioProcessorEditor::repaintAll()
{
    // Repaints the editor and its direct children only; deeper components repaint through their
    // parents.
    repaint();

    for (auto* child : getChildren())
        child->repaint();
}

//==================================================================================================
std::span<const KestrovaDelayAudioProcessorEditor::ControlEntry> KestrovaDelayAudioProcessorEditor::controlDirectory()
{
    using E = KestrovaDelayAudioProcessorEditor;
    // clang-format off
#define OMBREL_CONTROL(member)       ControlEntry { #member, [] (E& e) -> juce::Component& { return e.member; } }
// The stringized member name is the lookup key. The owned variant dereferences a pointer member,
// so cloudPalette and presetPalette must already exist when an entry is used.
#define OMBREL_OWNED_CONTROL(member) ControlEntry { #member, [] (E& e) -> juce::Component& { return *e.member; } }
    // clang-format on
    static const ControlEntry entries[] {
        // The table is built once, on first call. Its lambdas capture nothing and take the editor
        // as an argument, so one table serves any instance.
        OMBREL_CONTROL (timeSlider),
        OMBREL_CONTROL (timeSliderLabel),
        OMBREL_CONTROL (inGainKnob),
        OMBREL_CONTROL (outGainKnob),
        OMBREL_CONTROL (crossfeedKnob),
        OMBREL_CONTROL (mixKnob),
        OMBREL_CONTROL (mixCap),
        OMBREL_CONTROL (predelayKnob),
        OMBREL_CONTROL (timeKnob),
        OMBREL_CONTROL (timeCap),
        OMBREL_CONTROL (decayKnob),
        OMBREL_CONTROL (decayCap),
        OMBREL_CONTROL (decayLabel),
        OMBREL_CONTROL (lpfKnob),
        OMBREL_CONTROL (hpfKnob),
        OMBREL_CONTROL (hpfCap),
        OMBREL_CONTROL (fx1RateKnob),
        OMBREL_CONTROL (fx1DepthKnob),
        OMBREL_CONTROL (fx1Cap),
        OMBREL_CONTROL (fx2RateKnob),
        OMBREL_CONTROL (fx2DepthKnob),
        OMBREL_CONTROL (fx2Cap),
        OMBREL_CONTROL (syncButton),
        OMBREL_CONTROL (syncLed),
        OMBREL_CONTROL (helpButton),
        OMBREL_CONTROL (helpLed),
        OMBREL_CONTROL (helpOverlay),
        OMBREL_CONTROL (bpmKnob),
        OMBREL_CONTROL (bpmDisplay),
        OMBREL_CONTROL (timeModeButton),
        OMBREL_CONTROL (timeModeLed),
        OMBREL_CONTROL (springButton),
        OMBREL_CONTROL (channelStripButton),
        OMBREL_CONTROL (dryKillPad),
        OMBREL_CONTROL (wetKillPad),
        OMBREL_CONTROL (fx1Selector),
        OMBREL_CONTROL (fx1ChorusLed),
        OMBREL_CONTROL (fx1ModLed),
        OMBREL_CONTROL (fx2Selector),
        OMBREL_CONTROL (fx2TremLed),
        OMBREL_CONTROL (fx2VibLed),
        OMBREL_CONTROL (predelayAltClockButton),
        OMBREL_CONTROL (tremAltClockButton),
        OMBREL_CONTROL (vibAltClockButton),
        OMBREL_CONTROL (predelayAltClockLed),
        OMBREL_CONTROL (tremAltClockLed),
        OMBREL_CONTROL (vibAltClockLed),
        OMBREL_CONTROL (meterResetButton),
        OMBREL_CONTROL (dynPowerButton),
        OMBREL_CONTROL (dynPowerLed),
        OMBREL_CONTROL (meterGlass),
        OMBREL_CONTROL (meterSourceButton),
        OMBREL_CONTROL (meterInputLed),
        OMBREL_CONTROL (meterOutputLed),
        OMBREL_CONTROL (meterCompLed),
        OMBREL_CONTROL (meterLimiterLed),
        OMBREL_CONTROL (glideKnob),
        OMBREL_CONTROL (qvldPresetLed),
        OMBREL_CONTROL (retraceButton),
        OMBREL_CONTROL (gateCountKnob),
        OMBREL_CONTROL (qvldGroupLabel),
        OMBREL_CONTROL (feedbackKnob),
        OMBREL_CONTROL (quorvexAutoReleaseLed),
        OMBREL_CONTROL (quorvexScFilterLed),
        OMBREL_CONTROL (salvineLed),
        OMBREL_CONTROL (quorvexRatioKnob),
        OMBREL_CONTROL (quorvexLinkKnob),
        OMBREL_CONTROL (quorvexAttackKnob),
        OMBREL_CONTROL (quorvexReleaseKnob),
        OMBREL_CONTROL (quorvexSidechainKnob),
        OMBREL_CONTROL (quorvexThreshKnob),
        OMBREL_CONTROL (quorvexMakeupKnob),
        OMBREL_CONTROL (analogDevButton),
        OMBREL_CONTROL (matrixDockToggle),
        OMBREL_CONTROL (matrixDockLed),
        OMBREL_CONTROL (topBar),
        OMBREL_CONTROL (matrixDock),
        OMBREL_OWNED_CONTROL (cloudPalette),
        OMBREL_OWNED_CONTROL (presetPalette),
        OMBREL_CONTROL (channelStrip),
    };
#undef OMBREL_CONTROL
#undef OMBREL_OWNED_CONTROL
    // The returned span covers the static array, which lives for the whole program.
    return entries;
}

juce::Component* KestrovaDelayAudioProcessorEditor::findControl (const juce::String& name)
{
    // Pedal parts are tried first, so a pedal name hides any directory entry with the same name.
    const auto bracket = name.indexOfChar ('[');

    // The pedal knows its own parts.
    if (auto* part = findPedalControl (name))
        return part;

    // A name without brackets is found by a linear search of the directory; an unknown name gives
    // nullptr.
    if (bracket < 0)
    {
        for (const auto& entry : controlDirectory())
            if (name == entry.name)
                return &entry.get (*this);

        return nullptr;
    }

    const auto member = name.substring (0, bracket);
    juce::Array<int> indices;

    // Parses each bracketed index in turn. For "meterLedImages[2][5]": member is "meterLedImages"
    // and rest is "[2][5]", giving digits "2"; rest becomes "[5]", giving "5"; rest becomes empty,
    // so indices are {2, 5}.
    for (auto rest = name.substring (bracket); rest.isNotEmpty(); rest = rest.fromFirstOccurrenceOf ("]", false, false))
    {
        const auto digits = rest.substring (1).upToFirstOccurrenceOf ("]", false, false);

        // Empty brackets, non-digit characters, and text between groups that does not start with
        // '[' all return nullptr. For example, "cloudLeds[]", "cloudLeds[x]" and "cloudLeds[1]x"
        // all fail.
        if (! rest.startsWithChar ('[') || digits.isEmpty() || ! digits.containsOnly ("0123456789"))
            return nullptr;

        indices.add (digits.getIntValue());
    }

    // Returns nullptr for an index outside the container instead of indexing past its end.
    const auto element = [] (auto& array, int i)
    { return juce::isPositiveAndBelow (i, (int) array.size()) ? &array[(size_t) i] : nullptr; };

    // One index is accepted only for the three one-dimensional arrays; any other member with one
    // index falls through.
    if (indices.size() == 1)
    {
        if (member == "cloudLeds")
            return element (cloudLeds, indices[0]);
        if (member == "lpfSlopeButtons")
            return element (lpfSlopeButtons, indices[0]);
        if (member == "hpfSlopeButtons")
            return element (hpfSlopeButtons, indices[0]);
    }

    // Two indices select a column and then an LED within it. Each step is bounds-checked, so
    // "meterLedImages[99][0]" gives nullptr.
    if (indices.size() == 2 && member == "meterLedImages")
        if (auto* column = element (meterLedImages, indices[0]))
            return element (*column, indices[1]);

    // Reached for an unknown member or an index count that member does not take.
    return nullptr;
}
