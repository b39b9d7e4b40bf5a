/*
 * Gives the matrix panel tests an owner object and input helpers. FakeMatrixOwner keeps 24-tap by
 * 16-channel arrays for the panel's getters to read and its setters to update, and appends one
 * text entry per callback to a log. Rig builds a MatrixDock at a chosen editor width, opens it,
 * wires the owner to its panel and refreshes the widgets. The mouse helpers turn screen points
 * into events local to a child, then call the panel's own mouse handlers in order. A test usually
 * builds a Rig, acts through these helpers, and compares owner.take() with the expected entries.
 */
#pragma once

#include "PanelTestSupport.h"
#include "tests/ui/toolkit/WidgetTestSupport.h"

#include "ui/panels/MatrixDock.h"
#include "ui/panels/MatrixPanel.h"

#include <array>
#include <cmath>

// A stand-in for the editor around the matrix panel: it keeps the values the panel reads, applies
// what the panel sends as the editor would, and writes every call into a log that tests read.
namespace paneltest
{
using kesui::KnobFamily;
using kesui::MatrixPanel;

struct FakeMatrixOwner
{
    // Outer index is the tap (0–23), inner the channel (0–15); the lambdas index with operator[]
    // after a size_t cast, so the panel must pass indices inside those ranges.
    std::array<std::array<int, 16>, 24> padStates {}; // [tap][channel]
    std::array<std::array<int, 16>, 24> zones {};
    std::array<std::array<float, 16>, 24> offsets {};
    // Per-tap values take 24 entries and per-channel values 16, matching the dimensions of the pad
    // arrays above.
    std::array<double, 24> tapGain {}, tapPitch {};
    std::array<double, 16> channelGain {}, channelPitch {};
    bool tapturn = false;
    float musicalStep = 0.0f;
    // Only callbacks that change or report something append here; the getters wired below read the
    // arrays and leave the log alone.
    juce::StringArray log;

    void record (const juce::String& entry) { log.add (entry); }

    /** The log as one line, "first | second | ...", and cleared. */
    juce::String take()
    {
        // For example, entries "tapGain 0 1.500" and "layout" give "tapGain 0 1.500 | layout"; an
        // empty log gives an empty string.
        const auto joined = log.joinIntoString (" | ");
        log.clear();
        return joined;
    }

    // Fixed three decimal places, so 1.5 logs as "1.500" and 0 as "0.000", keeping expected
    // strings exact.
    static juce::String number (double v) { return juce::String (v, 3); }

    // Each lambda captures this, so the owner must stay alive while the panel can still call them.
    // Setters both store and log, so a later getter sees what the panel just sent.
    void wire (MatrixPanel& p)
    {
        p.onPadStateChange = [this] (int t, int c, int s)
        {
            // Storing here is what feeds isPadOn and getPadState, which both read this array.
            padStates[(size_t) t][(size_t) c] = s;
            record ("pad " + juce::String (t) + " " + juce::String (c) + " " + juce::String (s));
        };
        // Only logs: unlike onPadStateChange it leaves padStates unchanged, so isPadOn does not
        // follow it.
        p.onPadOnChange = [this] (int t, int c, bool on)
        { record ("padOn " + juce::String (t) + " " + juce::String (c) + " " + juce::String ((int) on)); };
        p.onEditFinished = [this] { record ("editFinished"); };
        p.getPadOffsetMs = [this] (int t, int c) { return offsets[(size_t) t][(size_t) c]; };
        p.getPadOffsetZone = [this] (int t, int c) { return zones[(size_t) t][(size_t) c]; };
        p.getMusicalStepMs = [this] { return musicalStep; };
#if OMBREL_AAX_REVISION
        // With OMBREL_AAX_REVISION set, the callback takes three arguments; otherwise the variant
        // below adds a musical flag that appends " musical" to the entry.
        p.setPadOffset = [this] (int t, int c, float ms)
        {
            offsets[(size_t) t][(size_t) c] = ms;
            record ("offset " + juce::String (t) + " " + juce::String (c) + " " + number (ms));
        };
#else
        p.setPadOffset = [this] (int t, int c, float ms, bool musical)
        {
            offsets[(size_t) t][(size_t) c] = ms;
            record ("offset " + juce::String (t) + " " + juce::String (c) + " " + number (ms)
                    + (musical ? " musical" : ""));
        };
#endif

        p.setTapGainDb = [this] (int i, double v)
        {
            tapGain[(size_t) i] = v;
            record ("tapGain " + juce::String (i) + " " + number (v));
        };
        p.setChannelGainDb = [this] (int i, double v)
        {
            channelGain[(size_t) i] = v;
            record ("channelGain " + juce::String (i) + " " + number (v));
        };
        p.setTapPitch = [this] (int i, double v)
        {
            tapPitch[(size_t) i] = v;
            record ("tapPitch " + juce::String (i) + " " + number (v));
        };
        p.setChannelPitch = [this] (int i, double v)
        {
            channelPitch[(size_t) i] = v;
            record ("channelPitch " + juce::String (i) + " " + number (v));
        };
        p.getTapGainDb = [this] (int i) { return tapGain[(size_t) i]; };
        p.getChannelGainDb = [this] (int i) { return channelGain[(size_t) i]; };
        p.getTapPitch = [this] (int i) { return tapPitch[(size_t) i]; };
        p.getChannelPitch = [this] (int i) { return channelPitch[(size_t) i]; };

        // Nothing is stored, so the pitch mode is visible to tests only through the log.
        p.setPitchConstTime = [this] (bool constTime, bool shiftHeld)
        { record ("constTime " + juce::String ((int) constTime) + " shift " + juce::String ((int) shiftHeld)); };
        p.onTapTempo = [this] { record ("tapTempo"); };
        p.hideOverlay = [this] (const juce::MouseEvent&) { record ("hideOverlay"); };
        p.onKnobGestureStart = [this] (juce::String id) { record ("begin " + id); };
        p.onKnobGestureEnd = [this] (juce::String id) { record ("end " + id); };
        p.showOverlayAt = [this] (juce::String id, juce::Rectangle<int>) { record ("show " + id); };
        p.editOverlayAt = [this] (juce::String id, juce::Rectangle<int>) { record ("edit " + id); };

        // A pad counts as on when its stored state is non-zero, whichever non-zero value it holds.
        p.isPadOn = [this] (int t, int c) { return padStates[(size_t) t][(size_t) c] != 0; };
        p.getPadState = [this] (int t, int c) { return padStates[(size_t) t][(size_t) c]; };
        p.isTapturnOn = [this] { return tapturn; };

        p.onTapCountGestureStart = [this] { record ("tapCount begin"); };
        p.onTapCountChange = [this] (int n) { record ("tapCount " + juce::String (n)); };
        p.onTapCountGestureEnd = [this] { record ("tapCount end"); };
        // Quality and repeat take their begin, value and end callbacks through setter methods
        // rather than fields, and each of the three logs its own entry.
        p.setPitchQualityCallbacks ([this] { record ("quality begin"); },
                                    [this] (int q) { record ("quality " + juce::String (q)); },
                                    [this] { record ("quality end"); });
        p.setOnLayoutChanged ([this] { record ("layout"); });
        p.onReverseGestureStart = [this] { record ("reverse begin"); };
        p.onReverseChange = [this] (bool on) { record ("reverse " + juce::String ((int) on)); };
        p.onReverseGestureEnd = [this] { record ("reverse end"); };
        p.setChannelLabel = [this] (int c, juce::String name) { record ("label " + juce::String (c) + " " + name); };
        p.setRepeatCallbacks ([this] { record ("repeat begin"); },
                              [this] (int n) { record ("repeat " + juce::String (n)); },
                              [this] { record ("repeat end"); });
    }
};

/** A dock at one editor width with its panel laid out and wired to a fake owner. */
struct Rig
{
    // Expanded height scales 978 by width over 1651: the default width gives 978, and width 825
    // gives round(825 / 1651 × 978) = round(488.7) = 489.
    explicit Rig (int editorWidth = 1651)
    {
        dock.setBounds (0, 0, editorWidth, 10);
        dock.setExpandedHeight (0, juce::roundToInt (editorWidth / 1651.0 * 978.0));
        dock.setOpen (true, false);
        // Wiring comes before refreshWidgets so the refresh reads this owner's arrays; clearing
        // the log afterwards drops anything setup recorded, so tests see only their own actions.
        owner.wire (panel());
        panel().refreshWidgets();
        owner.log.clear();
    }

    MatrixPanel& panel() { return dock.getPanel(); }

    kesui::MatrixDock dock;
    FakeMatrixOwner owner;
};

/** A mouse event on a child of the panel at a point given in screen coordinates (the panel's
    top-level coordinates when it is not on the desktop), so that rotated knob images move the
    way the screen does. */
inline juce::MouseEvent eventAt (juce::Component& target, juce::Point<int> screen, juce::ModifierKeys mods = {},
                                 juce::Point<int> screenDown = {}, int clicks = 1)
{
    // Converting from the top-level space applies every transform between it and the target, so on
    // a rotated knob an upward screen move becomes the matching local direction.
    const auto local = target.getLocalPoint (nullptr, screen.toFloat());
    const auto localDown = target.getLocalPoint (nullptr, screenDown.toFloat());
    return widgettest::mouseAt (target, local, mods, localDown, clicks);
}

/** Press, optional vertical drag steps (pixels upwards from the press), release; all on one
    child, delivered to the panel as its mouse listener hears them. */
inline void pressDragRelease (MatrixPanel& panel, juce::Component& target, std::initializer_list<int> upwardSteps,
                              juce::ModifierKeys mods = {}, int clicks = 1)
{
    // Every event carries the press point as its down position, so drag distance is measured from
    // the press. The left-button flag goes only on the down and drag events; the release uses the
    // plain mods, as a real release has no button held.
    const auto start = target.getScreenBounds().getCentre();
    const auto held = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
    panel.mouseDown (eventAt (target, start, held, start, clicks));

    auto last = start;
    for (const int up : upwardSteps)
    {
        // Steps are absolute offsets from the press point, not cumulative: {10, 20} drags to 10
        // and then to 20 pixels above it.
        last = start.translated (0, -up);
        panel.mouseDrag (eventAt (target, last, held, start, clicks));
    }

    // Released at the last drag point, or at the press point when there were no steps.
    panel.mouseUp (eventAt (target, last, mods, start, clicks));
}

inline void click (MatrixPanel& panel, juce::Component& target, juce::ModifierKeys mods = {}, int clicks = 1)
{
    pressDragRelease (panel, target, {}, mods, clicks);
}

/** The rotation that a transform applies, in radians. */
inline double rotationOf (const juce::Component& c)
{
    const auto t = c.getTransform();
    // For a rotation θ with uniform scale s, mat00 = s·cosθ and mat10 = s·sinθ, so s cancels; a
    // 90° turn gives atan2(1, 0) = π/2.
    return std::atan2 ((double) t.mat10, (double) t.mat00);
}

// Multiply by this to turn degrees into radians, e.g. 90 * degrees ≈ 1.5708.
inline constexpr double degrees = 3.14159265358979323846 / 180.0;

inline const juce::ModifierKeys shift { juce::ModifierKeys::shiftModifier };
inline const juce::ModifierKeys ctrl { juce::ModifierKeys::ctrlModifier };
} // namespace paneltest
