#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "platform/MillisecondClock.h"
#include "presets/GuiSizeEditor.h"
#include "presets/PresetManager.h"
#include "ui/editor/AutomationHalo.h"
#include "ui/editor/EditorBindings.h"
#include "ui/editor/EditorLayout.h"
#include "ui/editor/EditorMeters.h"
#include "ui/editor/TopBar.h"
#include "ui/panels/ChStripPanel.h"
#include "ui/panels/MatrixDock.h"
#include "ui/panels/QvldPalettes.h"
#include "ui/toolkit/BpmLabel.h"
#include "ui/toolkit/DrawingBufferKeeper.h"
#include "ui/toolkit/HelpModeOverlay.h"
#include "ui/toolkit/HoverOverlayManager.h"
#include "ui/toolkit/ImageKnobSlider.h"
#include "ui/toolkit/LedDot.h"
#include "ui/toolkit/LongPressTimer.h"
#include "ui/toolkit/NativeWindowGravity.h"
#include "ui/toolkit/PolledParameterBinding.h"
#include "ui/toolkit/PrescaledImage.h"
#include "ui/toolkit/PressAnimation.h"
#include "ui/toolkit/RotatingImageLayer.h"
#include "ui/toolkit/StickyButtons.h"
#include "ui/toolkit/VarnelToggle.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class KestrovaDelayAudioProcessor;

namespace kesui
{
class AnalogDevRow;
}

/** The plug-in's editor window: every control of the main panel on the scaled design canvas, bound
    to its parameter, kept current by a 30 Hz refresh timer, with the instance's preset manager.

    The class is spread over one file per concern, so a control's code sits where its group lives:
    EditorConstruction (building and tearing down, surface refresh), EditorLayout (canvas, scale,
    height, paint), EditorSkin (images per colour theme), EditorRefresh (the timer), EditorBindings
    (the shared knob binding), EditorInventory (the controls by name) and one file per control
    group: EditorTopBar, EditorLevels, EditorTime, EditorFilters, EditorModulation, EditorPedal,
    EditorMeters, EditorDynamics, EditorSequencing, EditorMatrixDock (with EditorMatrixValues),
    EditorChannelStrip, EditorHelp, EditorHighlight and EditorAnalog.

    Members are declared in construction order, and the destructor relies on the reverse order.
    Children are added by the constructor's steps, each later child above the earlier ones. */
class KestrovaDelayAudioProcessorEditor :
    public juce::AudioProcessorEditor,
    public juce::Timer,
    public ombrel::GuiSizeEditor
{
public:
    /** What the editor talks to outside the plug-in; left empty, the system's own. */
    struct Services
    {
        ombrel::PresetManager::Services presets;
        kesui::TopBar::Popups popups; // the top bar's menus and callouts, and the analog row's
        ombrel::MillisecondClock clock;
    };

    explicit KestrovaDelayAudioProcessorEditor (KestrovaDelayAudioProcessor& processor);
    KestrovaDelayAudioProcessorEditor (KestrovaDelayAudioProcessor& processor, Services services);
    ~KestrovaDelayAudioProcessorEditor() override;

    //==============================================================================================
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** One refresh tick: parameters and processor state into the widgets. */
    void timerCallback() override;

    // The editor listens to the cloud LEDs and the preset LED: presses, long presses and the
    // palettes they open (EditorSequencing.cpp). A double click on one spot of the bare panel
    // reveals the analog development button (EditorAnalog.cpp).
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    //==============================================================================================
    // The host's automation highlight (EditorHighlight.cpp). Either may be asked for at any time;
    // a highlight asked for off the message thread is drawn on it, later.

    /** The host parameter that the control (or the control it is part of) edits now, or -1. */
    int getControlParameterIndex (juce::Component& control) override;
    void setControlHighlight (ParameterControlHighlightInfo info) override;

    //==============================================================================================
    /** Help mode covers the editor with the help layer; it opens the matrix dock and the channel
        strip while on and puts both back as they were when it goes off (EditorHelp.cpp). */
    void setHelpMode (bool on);
    bool isHelpModeActive() const noexcept { return helpModeActive; }

    //==============================================================================================
    // Size. 100 % is the reference width (1100 px for a new window); the height follows the
    // width, the matrix dock and the channel strip.

    double getCurrentGuiSizePercent() const override { return uiScalePercent; }
    void setUiScalePercent (double percent) override;

    /** The editor height for a width. A negative dockHeight counts the dock as open or closed by
        dockOpen; otherwise it is the dock's current height in pixels. */
    int computeEditorHeight (int width, bool dockOpen, int dockHeight) const;

    /** Resizes the editor to the height for its width and lays it out again. */
    void applyEditorHeight (int dockHeight);

    double getPendingUiScalePercent() const noexcept { return pendingUiScalePercent; }
    bool isChannelStripShown() const noexcept { return channelStripShown; }

    //==============================================================================================
    ombrel::PresetManager& getPresetManager() noexcept { return presetManager; }

    /** A control of the main window by its member name ("timeKnob", "cloudLeds[3]",
        "meterLedImages[2][31]"); null for an unknown name. */
    juce::Component* findControl (const juce::String& name);

    /** The overlay manager; exists from construction on. */
    kesui::HoverOverlayManager* getHoverOverlays() noexcept { return hoverOverlays.get(); }

    /** One tap on the tap-tempo pad, at the editor's clock (EditorTime.cpp). */
    void registerTapTempoTap();

private:
    struct ControlEntry
    {
        const char* name;
        juce::Component& (*get) (KestrovaDelayAudioProcessorEditor&);
    };

    /** Every single control by member name; the arrays are resolved by findControl. */
    static std::span<const ControlEntry> controlDirectory();

    //==============================================================================================
    // Construction (EditorConstruction.cpp).
    void forceEditorSurfaceRefresh();
    void applyPendingUiScale();
    void applyRendererChoice();
    void repaintAll();
    juce::uint32 nowMs() const { return clock(); }

    /** Shows a child as a plain image: no clicks for it or its children. */
    void addImageChild (juce::ImageComponent& image);
    /** Shows a knob layer with the shared drag distances. */
    void addKnobLayer (kesui::RotatingImageLayer& layer);

    // Layout (EditorLayout.cpp).
    void placeMainPanelControls (float scale);
    /** The dock and the strip, and what follows them; all a change of height alone moves. */
    void placeBelowMainPanel (float scale);
    void placeRow (const kesui::ControlPlacement& placement, float scale);
    void placeStickyButton (kesui::StickyButtonBase& button, const kesui::StickyPlacement& placement, float scale);
    void layoutStackedPair (juce::Rectangle<int>& row, juce::Component& top, juce::Component& bottom, int width);

    // Skin (EditorSkin.cpp).
    void reloadSkinImages();
    void reloadThemedButtonImages();
    void refreshChannelStripButtonImage();

    //==============================================================================================
    // Control groups. Each group keeps its construction, callbacks and refresh in its own file.

    // Top bar (EditorTopBar.cpp).
    void createTopBar();
    void showPresetNameInTopBar (const juce::String& name);
    void layoutTopBar (int width);
    void refreshTopBarImages();

    // Levels, mix, feedback, decay and the kill pads (EditorLevels.cpp).
    void buildLevelControls();
    /** The refresh tick's part: the gain knobs show their parameters, but one the user holds. */
    void refreshGainKnobs();
    void bindLevelKnobs();
    void bindFeedbackKnob();
    void bindDecayControls();
    void bindKillPads();
    /** Lets go of a kill pad still held down, as a release would: the window is closing. */
    void releaseHeldKillPads();

    // Time, tempo, host sync and the alternate clocks (EditorTime.cpp).
    void bindTimeKnobs();
    void bindTempoControls();
    void bindTimeButtons();
    void bindAltClockButtons();
    void refreshTimeSlider();
    void bindTapTempo();
    void toggleTimeMode();
    /** Ends the tempo knob's gesture and the delay-length hold, if its drag opened them. */
    void finishTempoDrag();
    /** TIME_MODE's integer value (1 is musical); the LED's state when the parameter is missing. */
    int isTimeModeMusical() const;
    void refreshAltClockLeds();
    bool isPredelaySynced() const;
    bool isTremoloSynced() const;
    bool isVibratoSynced() const;
    bool isSyncedWith (const char* altClockParameterId) const;

    // Filters (EditorFilters.cpp).
    void buildSlopeButtons();
    void bindFilterKnobs();
    void refreshSlopeLeds();

    // Modulation slots (EditorModulation.cpp).
    void bindModulationSelectors();
    void bindModulationKnobs();

    // FX pedal (EditorPedal.cpp; the earlier revision swaps this file). What every pedal has:
    // its parts and their images, opening and closing (EditorPedalBody.cpp).
    void buildFxPedal();
    void bindPedalControls();
    /** Spread, delay and depth. */
    std::array<kesui::RotatingImageLayer*, 3> pedalKnobLayers();
    void loadPedalImages (const char* backgroundImageName);
    /** Adds the opener, the body, the knobs and the stomp switch, in that order, with their images. */
    void addPedalBody();
    void bindPedalOpenAndClose();
    /** The loaded images onto the knobs and the two buttons; the body's image is the pedal's. */
    void applyPedalBodyImages();
    void showFxPedal (bool show);
    /** The pedal's parts that open with it, in the order they come to the front. */
    std::vector<juce::Component*> openPedalParts();
    /** The refresh tick's part: knobs and overlays from their parameters, and what the pedal shows. */
    void refreshFxPedal();
    void layoutFxPedal (float scale);
    void reloadPedalImages();
    /** A part of the pedal by its member name ("pedalDelayKnob"); null for any other name. */
    juce::Component* findPedalControl (const juce::String& name);
    /** The automation highlight of controls that edit one of several parameters by the pedal's state. */
    void preferPedalParameters();
#if OMBREL_AAX_REVISION
    // The chorus pedal's knobs are bound once, to fixed parameters.
    void syncPedalKnob (kesui::RotatingImageLayer& knob, const char* parameterId, const juce::String& overlayId);
#else
    // The four-effect pedal's knobs edit the parameters of the effect shown.
    void bindPedalKnob (kesui::RotatingImageLayer& knob, int slot);
    void bindPedalOverlay (const juce::String& overlayId, kesui::RotatingImageLayer& knob, int slot);
    const char* pedalParameterIdFor (int knob) const;
    const char* pedalWaveParameterId() const;
    void refreshPedalGraphics();
    void syncPedalKnobs();
#endif

    // Meters (EditorMeters.cpp).
    void buildMeterSegments();
    void placeMeterSegments (float scale);
    void setMeterColourScheme (bool gainReduction);
    void updateMeters();
    void resetMeterPeaks();
    void bindMeterButtons();

    // Dynamics and the meter source (EditorDynamics.cpp).
    void bindDynamicsControls();
    void bindDynamicsKnobs();
    void showMeterSourceLeds (int source);
    void showDynamicsLeds();

    // Channel-group sequencing and the LED cloud (EditorSequencing.cpp).
    void loadCloudLedImages (bool allColours);
    void setupCloudLed (juce::ImageButton& led);
    void bindSequencingControls();
    void bindGateCountKnob();
    void bindGlideKnob();
    void registerQvldCloudHoverOverlays();
    /** The host channel a cloud LED stands for; -1 for none or for another component. */
    int cloudLedIndexOf (const juce::Component* led) const;
    juce::String cloudLedOverlayId (const juce::Component* c) const;
    juce::String cloudLedTooltip (int channel);
    /** The group parameter that a cloud LED edits now, empty when it stands for no channel. */
    juce::String cloudGroupParameterIdFor (const juce::Component* led) const;
    void setCloudLedImage (juce::ImageButton& led, int colourIndex);
    void setCloudLedState (juce::ImageButton& led, int channel, int groupCount);
    void refreshCloudLedOverlay (const juce::Component* led);
    void refreshCloudLeds();
    void setChannelGroup (int channel, int group);
    void clearAllChannelGroups();
    void cycleChannelGroup (int channel);
    void setGateMode (int index);
    void nextGateMode();
    void pressCloudLed (juce::ImageButton& led, const juce::MouseEvent& e);
    void pressQvldPresetLed (const juce::MouseEvent& e);
    void onCloudLedLongPress();
    void onPresetLedLongPress();
    /** Where a palette of this size opens beside a press, in editor pixels. */
    juce::Rectangle<int> palettePlacement (juce::Point<int> pressOnScreen, juce::Point<int> size) const;
    void closeQvldCloudPalette();
    void closeQvldPresetPalette();
    void refreshRetraceLed();
    void setQvldPresetLabel (int mode);
    void refreshQvldPresetLeds();

    // Matrix dock (EditorMatrixDock.cpp): the dock, its spring button, the panel's controls and
    // the copy of the processor's matrix into the panel.
    void createMatrixDock();
    void bindMatrixDockToggle();
    void bindSpringButton();
    void refreshSpringButtonImage();
    void bindMatrixPanel();
    void bindMatrixPanelValues();
    void bindMatrixPanelEdits();
    void setPitchConstTimeFromPanel (bool constTime, bool shiftHeld);
    void renameMatrixChannel (int channel, const juce::String& name);
    juce::StringArray channelDisplayNames() const;
    void openOrCloseMatrixDock (bool open);
    void reloadMatrixDockImages();
    int placeMatrixDock (float scale);
    void syncMatrixFromProcessor();
    void showMatrixChannelCount (int channels);
    void showMatrixChannelLabels();
    void refreshMatrixPanel();
    void stampLastTouch();
    bool isMatrixTouchHoldOver() const;

    // The matrix knobs' and pads' values and their overlays (EditorMatrixValues.cpp; the earlier
    // revision has whole-semitone pitches and pad offsets in milliseconds only).
    void bindMatrixKnobValues();
    void bindMatrixPadOffsets();
    void bindPadOffsetSetter(); // EditorPadOffsetSetter.cpp, which the earlier revision swaps
    void registerMatrixOverlays();

    // Channel strip (EditorChannelStrip.cpp).
    void createChannelStrip();
    void registerChannelStripOverlays();
    void bindChannelStripKnob (const juce::String& parameterId, juce::Component& control);
    void setChannelStripShown (bool shown);
    void placeChannelStrip (juce::Rectangle<int> area);
    void refreshChannelStrip();
    void reloadChannelStripImages();

    // Help mode (EditorHelp.cpp).
    void bindHelpButton();
    void refreshHelpButtonText();
    void registerHelpHotspots();

    // Automation highlight (EditorHighlight.cpp).
    using AutomationHaloOverlay = kesui::AutomationHaloOverlay;

    /** A control and the parameters it stands for. */
    struct ControlParameterBinding
    {
        juce::Component::SafePointer<juce::Component> control;
        juce::StringArray parameterIds;                     // in the order bound, each once
        std::function<juce::String()> dynamicParameterId;   // what it edits now, for a control that moves
        std::function<juce::String()> preferredParameterId; // of several, the one it edits now
        std::unique_ptr<AutomationHaloOverlay> halo;        // made at its first highlight, then kept
    };

    struct HighlightedParameter
    {
        int parameterIndex;
        juce::Colour colour;
    };

    void initialiseAutomationControlBindings();
    void bindControlToParameter (const juce::String& parameterId, juce::Component& control);
    void bindControlToDynamicParameter (juce::Component& control, std::function<juce::String()> source);
    void preferParameter (juce::Component& control, std::function<juce::String()> preferred);
    ControlParameterBinding* findBinding (const juce::Component* control) const;
    juce::StringArray parameterIdsOf (const ControlParameterBinding& binding) const;
    int parameterIndexForId (const juce::String& parameterId) const;
    int activeParameterIndexFor (const ControlParameterBinding& binding) const;
    void clearAutomationBindings();
    void refreshAutomationHalos();

    // Analog development access (EditorAnalog.cpp).
    void bindAnalogDevButton();
    bool analogDevRevealTest() const;
    void openAnalogDevRow();
    void refreshAnalogDevRow();

    //==============================================================================================
    // Members, in declaration (= construction) order.

    KestrovaDelayAudioProcessor& audioProcessor;
    const ombrel::MillisecondClock clock;
    const kesui::OwnedCallout::Launcher launchCallout; // the analog row's; empty: the editor owns the box

    // Press feedback, before every component that carries it.
    PressAnimMainUI mainUiPress;
    PressAnimNoBounds noBoundsPress;

    // The automation highlight's binding records, each with its halo, and what the host asked
    // to be highlighted (EditorHighlight.cpp). Emptied first by the destructor.
    std::vector<std::unique_ptr<ControlParameterBinding>> automationBindings;
    std::vector<HighlightedParameter> highlightedParameters;

    // Backgrounds and theme.
    juce::Image mainBackgroundImage, matrixBackgroundImage;
    kesui::PrescaledImage mainBackground;
    int themeVersionSeen = 0;

    ombrel::PresetManager presetManager;
    kesui::TopBar topBar;

    juce::String lastPresetName;

    // Hidden text sliders.
    juce::Slider timeSlider;
    juce::Label timeSliderLabel;

    // Levels.
    kesui::ImageKnobSlider inGainKnob, outGainKnob;
    kesui::ImageRotaryLF inGainLookAndFeel, outGainLookAndFeel;
    std::unique_ptr<kesui::PolledSliderBinding> inGainBinding, outGainBinding;
    kesui::RotatingImageLayer crossfeedKnob, mixKnob;
    juce::ImageComponent mixCap;

    // Time.
    kesui::RotatingImageLayer predelayKnob, timeKnob;
    juce::ImageComponent timeCap;

    // Decay.
    kesui::RotatingImageLayer decayKnob;
    juce::ImageComponent decayCap;
    kesui::BpmLabel decayLabel;

    // Filters.
    kesui::RotatingImageLayer lpfKnob, hpfKnob;
    juce::ImageComponent hpfCap;
    std::array<StickySelectorButton, 5> lpfSlopeButtons, hpfSlopeButtons;
    juce::Image lpfSlopeImage, hpfSlopeImage;
    float lastLpfPosition = -1.0f, lastHpfPosition = -1.0f;
    int lastLpfSlopeIndex = -1, lastHpfSlopeIndex = -1;

    // Hover overlays.
    std::unique_ptr<kesui::HoverOverlayManager> hoverOverlays;
    juce::String activeMatrixOverlayId;

    // FX 1 and the FX pedal.
    kesui::RotatingImageLayer fx1RateKnob, fx1DepthKnob;
    juce::ImageComponent fx1Cap;
    juce::ImageComponent fxPedalBackground;
    juce::ImageButton fxPedalOpenButton, fxPedalCloseButton;
#if ! OMBREL_AAX_REVISION
    std::array<StickySelectorButton, 4> pedalFxButtons; // chorus, mod, tremolo, vibrato
    StickySelectorButton waveButton;
    juce::ImageComponent waveImage;
#endif
    kesui::RotatingImageLayer pedalSpreadKnob, pedalDelayKnob, pedalDepthKnob;
    juce::Image pedalBackgroundImage, pedalKnobImage, stompImage, pedalOpenImage;
#if ! OMBREL_AAX_REVISION
    juce::Image sineWaveImage, triangleWaveImage;
    int pedalEffect = 0; // 0 chorus, 1 mod, 2 tremolo, 3 vibrato
#endif
    bool fxPedalShown = false;

    // FX 2.
    kesui::RotatingImageLayer fx2RateKnob, fx2DepthKnob;
    juce::ImageComponent fx2Cap;

    // Host sync and help.
    juce::ImageButton syncButton;
    juce::ImageComponent syncLed;
    juce::Image goldLedOffImage, goldLedOnImage;
    juce::ImageButton helpButton;
    juce::ImageComponent helpLed;
    juce::Image helpButtonImage, helpExitImage, helpLedOffImage, helpLedOnImage;
    bool helpModeActive = false, helpShownState = false;
    bool helpSavedValid = false, helpSavedDockOpen = false, helpSavedStripShown = false;

    kesui::HelpModeOverlay helpOverlay;

    // Tempo.
    kesui::RotatingImageLayer bpmKnob;
    kesui::BpmLabel bpmDisplay;
    float lastBpmPosition = -1.0f;
    double shownBpm = -1.0;
    bool tempoDragOpen = false;           // a tempo drag holds a gesture and the delay length
    std::vector<juce::uint32> tapTimesMs; // the last taps, at most eight

    juce::StringArray noteDivisionNames;

    // Time mode.
    juce::ImageButton timeModeButton;
    juce::ImageComponent timeModeLed;
    juce::Image selectorButtonImage, timeModeLedOffImage, timeModeLedOnImage;
    bool timeModeMusical = false;

    // Matrix dock opener.
    juce::ImageButton springButton;
    juce::Image springHidingImage, springShowingImage;

    // Channel strip: its open state is the editor's.
    kesui::ChStripPanel channelStrip;
    juce::ImageButton channelStripButton;
    juce::Image channelStripButtonImage;
    bool channelStripShown = false;

    // Kill pads.
    juce::ImageButton dryKillPad, wetKillPad;

    // FX selectors.
    juce::ImageButton fx1Selector;
    juce::ImageComponent fx1ChorusLed, fx1ModLed;
    juce::ImageButton fx2Selector;
    juce::ImageComponent fx2TremLed, fx2VibLed;
    juce::Image cyanLedOffImage, cyanLedOnImage;
    bool fx1ChorusSelected = false, fx2VibratoSelected = false;

    // Alternate clocks.
    StickyAltClockButton predelayAltClockButton, tremAltClockButton, vibAltClockButton;
    juce::ImageComponent predelayAltClockLed, tremAltClockLed, vibAltClockLed;
    juce::Image predelayAltClockImage, tremAltClockImage, vibAltClockImage;
    juce::Image predelayAltLedOffImage, predelayAltLedOnImage, tremAltLedOffImage, tremAltLedOnImage, vibAltLedOffImage,
        vibAltLedOnImage;
    bool predelayAltClockOn = false, tremAltClockOn = false, vibAltClockOn = false;

    // LED cloud: 21 colour images, 16 LEDs, the group palette and the press on an LED. A press
    // held 260 ms opens a palette (the cloud's or the preset LED's), timed on the editor's clock.
    std::array<juce::Image, 21> cloudLedImages;
    std::array<juce::ImageButton, 16> cloudLeds;
    std::unique_ptr<kesui::QvldCloudPaletteComponent> cloudPalette;
    bool cloudPressActive = false, cloudPaletteOpen = false;
    int pressedCloudChannel = -1;
    juce::Point<int> cloudPressPosition; // on the screen
    static constexpr juce::uint32 longPressMs = 260;
    kesui::LongPressTimer longPress { clock, longPressMs };

    // Meter row.
    juce::ImageButton meterResetButton, dynPowerButton;
    juce::ImageComponent dynPowerLed;
    bool dynPowerOn = true;
    juce::ImageComponent meterGlass;
    juce::ImageButton meterSourceButton;
    juce::ImageComponent meterInputLed, meterOutputLed, meterCompLed, meterLimiterLed;
    juce::Image meterOutputLedOffImage, meterOutputLedOnImage, meterCompLedOffImage, meterCompLedOnImage,
        meterLimiterLedOffImage, meterLimiterLedOnImage, meterInputLedOffImage, meterInputLedOnImage;
    int shownMeterSource = -1;

    // Channel groups.
    kesui::RotatingImageLayer glideKnob;
    juce::ImageButton qvldPresetLed, retraceButton;
    std::unique_ptr<kesui::QvldPresetPaletteComponent> presetPalette;
    bool presetPressActive = false, presetPaletteOpen = false;
    juce::Point<int> presetPressPosition; // on the screen
    kesui::RotatingImageLayer gateCountKnob;
    juce::Label qvldGroupLabel;
    std::array<juce::Image, 4> gateModeImages; // Custom, LR, FB, DU
    int shownGateMode = 0;
    int gateCountStep = -1;
    bool retraceLedOn = false;

    // Feedback.
    kesui::RotatingImageLayer feedbackKnob;
    juce::Image stickerImage;

    // Dynamics.
    juce::ImageComponent quorvexAutoReleaseLed, quorvexScFilterLed, salvineLed;
    juce::Image goldMatrixLedOffImage, goldMatrixLedOnImage, redMatrixLedOffImage, redMatrixLedOnImage,
        cyanMatrixLedOffImage, cyanMatrixLedOnImage;
    kesui::RotatingImageLayer quorvexRatioKnob, quorvexLinkKnob, quorvexAttackKnob, quorvexReleaseKnob,
        quorvexSidechainKnob, quorvexThreshKnob, quorvexMakeupKnob;
    juce::Image dynamicsStickerImage;
    int quorvexRatioStep = -1, quorvexLinkStep = -1, quorvexSidechainStep = -1;

    // Analog development: the button and the callout with the profile row it opens, which the
    // refresh tick keeps current while it is there.
    juce::ImageButton analogDevButton;
    kesui::OwnedCallout analogRowCallout;
    juce::Component::SafePointer<kesui::AnalogDevRow> analogDevRow;

    // Scale.
    double pendingUiScalePercent = -1.0;

    // Last touch of the matrix.
    juce::uint32 lastUserTouchMs = 0;

    // Matrix dock: the toggle, never placed, holds the dock's open state.
    kesui::VarnelToggle matrixDockToggle;
    kesui::LedDot matrixDockLed;
    kesui::MatrixDock matrixDock;
    std::unique_ptr<kesui::PolledParameterBinding> delayBypassBinding; // the panel's power button

    // Layout bookkeeping.
    int mainPanelHeight = 420;
    int dockOpenHeight = 640;
    double uiScalePercent = 100.0;
    int referenceWidth = kesui::EditorCanvas::referenceWidth;
    int currentHeight = 420;
    float currentHeightF = 420.0f;
    bool heightOnlyLayout = false; // while applyEditorHeight resizes
    kesui::NativeWindowPixelKeeper windowPixels; // asks the native window to keep its pixels at a resize
    kesui::DrawingBufferKeeper drawingBuffer { 60 }; // two seconds of the 30 Hz refresh tick
    int placedDockBottom = 0;
    int slideEdgeToRepaint = -1; // the top of the rows the dock's last step changed, until repainted

    // Refresh memory.
    int shownChannelCount = -1;
    bool hostWasPlaying = false;
    bool syncLedOn = false;

    // Meters.
    std::array<juce::Image, 3> meterBarImages; // cyan, gold, red
    std::array<std::array<juce::ImageComponent, kesui::meterSegmentCount>, kesui::meterChannelCount> meterLedImages;
    std::array<kesui::MeterChannelState, kesui::meterChannelCount> meterStates {};
    bool meterGainReductionMode = false;
    std::array<int, kesui::meterChannelCount> meterColumnX {};
    int meterBaseY = 562;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KestrovaDelayAudioProcessorEditor)
};
