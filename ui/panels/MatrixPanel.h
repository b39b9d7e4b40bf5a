#pragma once

#include "ui/toolkit/ImagePad.h"
#include "ui/toolkit/LedDot.h"
#include "ui/toolkit/SmallKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>

namespace kesui
{
/** The four rows of small knobs around the pad grid, in the order the panel builds, refreshes and
    resets them. */
enum class KnobFamily
{
    tapGain,      // above the grid, one per tap
    channelGain,  // left of the grid, one per channel
    channelPitch, // right of the grid, one per channel
    tapPitch      // below the grid, one per tap
};

inline constexpr std::array<KnobFamily, 4> allKnobFamilies { KnobFamily::tapGain, KnobFamily::channelGain,
                                                             KnobFamily::channelPitch, KnobFamily::tapPitch };

/** Receives each control that stands for a host parameter, with that parameter's ID. */
using ParameterControlVisitor = std::function<void (const juce::String& parameterId, juce::Component* control)>;

/** The tap-by-channel routing matrix: 24 x 16 pads with a gain and a pitch knob per tap and per
    channel, the tap-count jog wheel, the repeat knob, the tap-tempo pad, the TAPTURN and SWELL
    DECAY selectors, the delay power button, the pitch-quality fader and three reset buttons.

    The panel knows nothing of the processor or the parameter tree. Values come in through the
    getter callbacks and the setters below; edits go out through the callbacks. Every callback may
    be left empty: the panel then falls back on its own widgets' state. Its owner (the matrix dock)
    gives it the dock's full width; the design scale is the parent's width / 1651.

    Knob ids are the family prefix and the 0-based index ("TAP_GAIN_3", "CH_PITCH_0"), pad ids
    "PAD_OFFSET_T<tap>_C<channel>"; the panel reports hover, gestures and typed entry under these
    ids (knobId, padOffsetId). Pad states are 0 off, 1 reversed, 2 normal: the PAD_ON choices.

    The panel repaints only when something changed, and paint itself refreshes every widget from
    the getters first, so a repaint always shows current values. Message thread only. */
class MatrixPanel : public juce::Component
{
public:
    MatrixPanel();

    /** Calls no callback: a gesture still open is the owner's to end (see endOpenGestures). */
    ~MatrixPanel() override;

    //==============================================================================================
    // Callbacks, filled in by the owner.

    /** A pad's state changed through the panel and onPadStateChange is empty. */
    std::function<void (int tap, int channel, bool on)> onPadOnChange;
    /** A pad's state (0..2) changed through the panel: a click, a row or column toggle, "Clear all
        matrix pads". */
    std::function<void (int tap, int channel, int state)> onPadStateChange;
    /** After "Clear all matrix pads" reported every pad it turned off. */
    std::function<void()> onEditFinished;

    /** The pad's timing offset in milliseconds, read at the press that may start an offset drag. */
    std::function<float (int tap, int channel)> getPadOffsetMs;
    /** 0 no offset, 1 offset inside the tap sequence, 2 outside: picks the gold and red faces. */
    std::function<int (int tap, int channel)> getPadOffsetZone;
    /** The snap length of an offset drag with Ctrl held; 0 or less: no snapping. */
    std::function<float()> getMusicalStepMs;
    /** One step of an offset drag; musical is true when Ctrl was held at the press (the earlier
        revision keeps offsets in milliseconds only and is not told). No gesture: the offset is not
        a host parameter. */
#if OMBREL_AAX_REVISION
    using PadOffsetSetter = std::function<void (int tap, int channel, float ms)>;
#else
    using PadOffsetSetter = std::function<void (int tap, int channel, float ms, bool musical)>;
#endif
    PadOffsetSetter setPadOffset;

    /** A knob's value changed (drag, LED reset, reset button). Sent without a gesture of its own:
        knob drags and resets are wrapped in onKnobGestureStart / onKnobGestureEnd. */
    std::function<void (int channel, double dB)> setChannelGainDb;
    std::function<void (int channel, double semitones)> setChannelPitch;
    std::function<void (int tap, double dB)> setTapGainDb;
    std::function<void (int tap, double semitones)> setTapPitch;

    /** The TAPTURN selector was clicked. constTime is the new PITCH_CONST_TIME (false: TAPTURN
        turns on); shiftHeld asks for the deferred pad flip and is only ever true while turning
        TAPTURN on. */
    std::function<void (bool constTime, bool shiftHeld)> setPitchConstTime;

    /** The tap-tempo pad was clicked. */
    std::function<void()> onTapTempo;

    /** A release or the mouse leaving: hide the value overlay unless a button is held. */
    std::function<void (const juce::MouseEvent&)> hideOverlay;
    /** A knob was pressed (begin the host gesture) or released; an LED reset and each reset button
        send a start and an end of their own. */
    std::function<void (juce::String knobId)> onKnobGestureStart;
    std::function<void (juce::String knobId)> onKnobGestureEnd;
    /** Show the value overlay of a knob or pad id beside an area in screen coordinates. */
    std::function<void (juce::String id, juce::Rectangle<int> screenArea)> showOverlayAt;
    /** Open typed value entry for an id there (double-click on a knob, Shift double-click on a pad). */
    std::function<void (juce::String id, juce::Rectangle<int> screenArea)> editOverlayAt;

    /** The current values the knobs show. */
    std::function<double (int channel)> getChannelGainDb;
    std::function<double (int tap)> getTapGainDb;
    std::function<double (int channel)> getChannelPitch;
    std::function<double (int tap)> getTapPitch;

    /** Whether a pad is on; only "Clear all matrix pads" asks, besides the pad's own state. */
    std::function<bool (int tap, int channel)> isPadOn;
    /** A pad's state 0..2 (clamped); every refresh and every pad action reads it. */
    std::function<int (int tap, int channel)> getPadState;
    /** True while PITCH_CONST_TIME is off. TAPTURN on changes the pad cycle and colours and turns
        off offset drags. */
    std::function<bool()> isTapturnOn;

    /** The jog wheel: press, every drag step (the new tap count 1..24), release. The panel does not
        change its own tap count: the owner calls setNumTaps. */
    std::function<void()> onTapCountGestureStart;
    std::function<void (int numTaps)> onTapCountChange;
    std::function<void()> onTapCountGestureEnd;

    /** The fader: press, each change of zone (0 LoQ, 1 MidQ, 2 HiQ), release. */
    std::function<void()> onPitchQualityGestureStart;
    std::function<void (int quality)> onPitchQualityChange;
    std::function<void()> onPitchQualityGestureEnd;

    /** After every placement of the fader, so the owner can move what it draws over it. */
    std::function<void()> onLayoutChanged;

    /** The SWELL DECAY button: start, the new state, end, all within one click. */
    std::function<void()> onReverseGestureStart;
    std::function<void (bool on)> onReverseChange;
    std::function<void()> onReverseGestureEnd;

    /** A channel name was edited; the name is already in its stored form (see commitChannelLabelEdit). */
    std::function<void (int channel, juce::String name)> setChannelLabel;

    /** The repeat knob: press, each change of the shown count (1..16), release. */
    std::function<void()> onRepeatGestureStart;
    std::function<void (int count)> onRepeatChange;
    std::function<void()> onRepeatGestureEnd;

    void setRepeatCallbacks (std::function<void()> gestureStart, std::function<void (int)> change,
                             std::function<void()> gestureEnd);
    void setPitchQualityCallbacks (std::function<void()> gestureStart, std::function<void (int)> change,
                                   std::function<void()> gestureEnd);
    void setOnLayoutChanged (std::function<void()> callback);

    //==============================================================================================
    // Ids.

    static juce::String knobId (KnobFamily family, int index);
    static juce::String padOffsetId (int tap, int channel);

    //==============================================================================================
    // Values coming in (the owner's refresh).

    /** The channel display names; at most 16 are taken, the rest become empty. A label being
        edited keeps the user's text. */
    void setChannelNames (const juce::StringArray& names);
    /** Clamped to 1..16 / 1..24; the current count does nothing, not even a repaint. */
    void setNumChannels (int count);
    void setNumTaps (int count);
    /** PITCH_CONST_TIME: TAPTURN is on while it is off. */
    void setConstTimePitch (bool on);
    /** Quality clamped to 0..2; onPitchQualityChange only with notify and an actual change. */
    void setPitchQuality (int quality, bool notify);
    /** REVERSE: the SWELL DECAY button and its LED. */
    void setReverseState (bool on);
    void setWheelAngle (double radians);
    /** Turns the repeat knob to a count (clamped to 1..16, fractions turn it part of a step). */
    void setRepeatKnobAngle (double count);
    /** The repeat knob and its display from the committed repeat count. */
    void refreshRepeatDisplay();
    /** "X 01" .. "X 16"; counts are clamped to 1..16. */
    static juce::String repeatCountText (int count);
    /** Takes a repeat count (clamped to 1..16) as the committed one and as the start of the next
        drag, as the owner's refresh does before refreshRepeatDisplay; leaves the display alone. */
    void setRepeatCount (int count);

    /** Turn one knob image; an index outside its family is ignored. */
    void setTapGainKnob (int tap, double dB);
    void setChannelGainKnob (int channel, double dB);
    void setTapPitchKnob (int tap, double semitones);
    void setChannelPitchKnob (int channel, double semitones);

    /** getPadState clamped to 0..2, or 2 / 0 from the pad's toggle state when it is empty. */
    int padStateAt (int tap, int channel) const;

    /** Pads, knobs and LEDs from the getters. Runs on every paint; changes only what differs. */
    void refreshWidgets();

    /** Every control that stands for a parameter, in a fixed order, hidden ones included. */
    void visitParameterControls (const ParameterControlVisitor& visitor);

    //==============================================================================================
    // Actions (the reset buttons, the click laws and the channel name edit).

    void resetAllPitchKnobs();
    void resetAllGainKnobs();
    void clearAllPads();
    /** Sets one pad (state clamped to 0..2) and reports it. */
    void setPadState (int tap, int channel, int state);
    void toggleTapRow (int tap);
    void toggleChannelColumn (int channel);
    /** Puts the typed name into its stored form (trimmed, at most three characters, upper case, a
        comma turned into a space so it can never split the stored list), shows it and reports it. */
    void commitChannelLabelEdit (int channel);

    //==============================================================================================
    // Gestures still open when the owner goes away.

    struct OpenGestures
    {
        juce::StringArray knobIds; // knob drags pressed and not yet released
        bool tapCount = false;     // jog wheel
        bool repeat = false;       // repeat knob
        bool pitchQuality = false; // fader
    };

    OpenGestures getOpenGestures() const;

    /** Sends the gesture-end callback of every press not yet released and forgets the presses,
        so the host is not left with an open gesture. For the owner's destructor. */
    void endOpenGestures();

    //==============================================================================================
    // State and children the owner reads.

    int getNumChannels() const noexcept { return numChannels; }
    int getNumTaps() const noexcept { return numTaps; }
    int getPitchQuality() const noexcept { return pitchQuality; }
    bool isTapturnShown() const noexcept { return tapturnOn; }
    bool getReverseState() const noexcept { return swellOn; }
    double getWheelAngle() const noexcept { return wheelAngle; }
    int getRepeatCount() const noexcept { return repeatCount; }
    bool isRepeatDragging() const noexcept { return repeatDrag.dragging; }
    bool isFaderDragging() const noexcept { return faderDragging; }
    const juce::String& getChannelNameOverride (int channel) const;

    /** Pads are indexed [tap][channel]; the owner's matrix sync sets their toggle states directly. */
    ImagePad& getPad (int tap, int channel);
    SmallKnob& getValueKnob (KnobFamily family, int index);
    juce::ImageComponent& getKnobImage (KnobFamily family, int index);
    juce::ImageComponent& getKnobLed (KnobFamily family, int index);
    juce::Label& getTapLabel (int tap);
    juce::Label& getChannelLabel (int channel);

    juce::ImageComponent& getJogWheel() noexcept { return jogWheel; }
    juce::Label& getTapCountDisplay() noexcept { return tapCountDisplay; }
    juce::ImageButton& getTapTempoPad() noexcept { return tapTempoPad; }
    juce::ImageComponent& getRepeatKnob() noexcept { return repeatKnob; }
    juce::Label& getRepeatDisplay() noexcept { return repeatDisplay; }
    juce::ImageButton& getTapturnSelector() noexcept { return tapturnSelector; }
    juce::ImageComponent& getTapturnLed() noexcept { return tapturnLed; }
    juce::ImageButton& getSwellButton() noexcept { return swellButton; }
    juce::ImageComponent& getSwellLed() noexcept { return swellLed; }
    juce::ImageComponent& getFader() noexcept { return fader; }
    juce::ImageButton& getResetPitchButton() noexcept { return resetPitchButton; }
    juce::ImageButton& getResetGainButton() noexcept { return resetGainButton; }
    juce::ImageButton& getClearPadsButton() noexcept { return clearPadsButton; }
    juce::ToggleButton& getConstTimeToggle() noexcept { return constTimeToggle; }

    /** Fetches every image again under the current colour theme. */
    void reloadThemeImages();

    //==============================================================================================
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Bound to DELAY_BP by the owner; on while the delay is bypassed. */
    juce::ImageButton powerButton;

private:
    /** What a mouse event's component is. */
    struct Control
    {
        enum class Kind
        {
            none,
            pad,
            knobImage,
            knobLed,
            jogWheel,
            repeatKnob,
            fader,
            tapturnSelector
        };
        Kind kind = Kind::none;
        KnobFamily family = KnobFamily::tapGain;
        int index = -1; // knob index
        int tap = -1, channel = -1;
    };

    struct PadPress
    {
        int tap = -1, channel = -1;
        int startScreenY = 0;
        float startOffsetMs = 0.0f;
        bool moved = false, armed = false, musical = false;
    };

    struct KnobDrag
    {
        int index = -1;
        int startScreenY = 0;
        double startValue = 0.0;
        bool moved = false;
    };

    struct KnobRow
    {
        juce::Image ledOff, ledOn;
        juce::OwnedArray<juce::ImageComponent> knobImages, ledImages;
        juce::OwnedArray<SmallKnob> valueKnobs;
        juce::OwnedArray<LedDot> dots;
        KnobDrag drag;
    };

    struct WheelDrag
    {
        juce::Point<int> startScreen;
        int startCount = 0;
        double startAngle = 0.0;
        bool dragging = false;
    };

    struct RepeatDrag
    {
        bool dragging = false;
        int startScreenY = 0;
        int startCount = 1;
        double lastValue = 1.0; // the knob's unrounded count at the last drag step
        int shown = 1;
    };

    Control locate (const juce::Component* component) const;
    KnobRow& row (KnobFamily family) { return knobRows[(size_t) family]; }
    const KnobRow& row (KnobFamily family) const { return knobRows[(size_t) family]; }
    int activeCount (KnobFamily family) const;
    float designScale() const;
    juce::Rectangle<int> scaled (juce::Rectangle<int> design) const;

    void buildKnobRows();
    void buildPads();
    void buildLcds();
    void registerControls();
    /** Clamps and stores a new channel or tap count and lays the panel out for it. */
    void applyCount (int& count, int requested, int maximum);
    void showActiveParts();
    void layOutGrid();
    void placeFader();

    void turnKnob (KnobFamily family, int index, double value);
    void knobValueChanged (KnobFamily family, int index, double value);
    void showKnobLed (KnobFamily family, int index, double value);
    void resetKnobFromLed (KnobFamily family, int index);
    void resetFamilies (KnobFamily first, KnobFamily second);
    void reportPadState (int tap, int channel, int state);
    void setLineOfPads (bool isTapRow, int index);
    bool tapturnFromOwner() const;
    void showTapturnLed();
    void showSwellLed();
    void showPowerImages();
    /** The TAPTURN selector's press and click (MatrixPanelTapturn.cpp). */
    void tapturnPressed (const juce::MouseEvent& e);
    void tapturnClicked();
    void swellClicked();

    void padPressed (const juce::MouseEvent& e, int tap, int channel);
    void padReleased (const juce::MouseEvent& e, int tap, int channel);
    void padDragged (const juce::MouseEvent& e, int tap, int channel);
    void knobPressed (const juce::MouseEvent& e, KnobFamily family, int index);
    void knobDragged (const juce::MouseEvent& e, KnobFamily family, int index);
    void knobReleased (const juce::MouseEvent& e, KnobFamily family, int index);
    void wheelPressed (const juce::MouseEvent& e);
    void wheelDragged (const juce::MouseEvent& e);
    void wheelReleased();
    void repeatPressed (const juce::MouseEvent& e);
    void repeatDragged (const juce::MouseEvent& e);
    void repeatReleased();
    void faderPressed (const juce::MouseEvent& e);
    void faderDragged (const juce::MouseEvent& e);
    void faderReleased();
    int faderZoneAt (const juce::MouseEvent& e) const;

    // Panel state.
    int numChannels = 8;
    int numTaps = 8;
    bool tapturnOn = false;
    bool swellOn = false;
#if ! OMBREL_AAX_REVISION
    bool shiftLatch = false; // Shift at the TAPTURN selector's press
#endif
    int pitchQuality = 0;
    bool faderDragging = false;
    PadPress padPress;
    WheelDrag wheelDrag;
    double wheelAngle = 0.0;
    int repeatCount = 1;
    RepeatDrag repeatDrag;
    std::array<juce::String, 16> channelNameOverrides;
    int themeVersionSeen = 0;
    juce::Font arcadeFont { juce::FontOptions (16.0f) };

    // Images, declared before the children that point at them.
    juce::Image padBase, padCyan, padGold, padRed, padPurple;
    juce::Image tapturnLedOn, tapturnLedOff, swellLedOn, swellLedOff, powerOn, powerOff;

    // Children, in the order they are built.
    juce::ToggleButton constTimeToggle { "Const-Time Pitch" };
    juce::ImageButton tapTempoPad;
    juce::ImageComponent repeatKnob;
    juce::Label repeatDisplay;
    juce::ImageButton tapturnSelector;
    juce::ImageComponent tapturnLed;
    juce::ImageButton swellButton;
    juce::ImageComponent swellLed;
    juce::ImageComponent fader;
    juce::ImageButton resetPitchButton, resetGainButton, clearPadsButton;
    juce::ImageComponent jogWheel;
    juce::Label tapCountDisplay;
    std::array<std::array<std::unique_ptr<ImagePad>, 16>, 24> pads;
    std::array<KnobRow, 4> knobRows;
    juce::OwnedArray<juce::ImageComponent> tapLcdBackgrounds;
    juce::OwnedArray<juce::Label> tapLcdLabels;
    juce::OwnedArray<juce::ImageComponent> channelLcdBackgrounds;
    juce::OwnedArray<juce::Label> channelLcdLabels;

    std::unordered_map<const juce::Component*, Control> controls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixPanel)
};
} // namespace kesui
