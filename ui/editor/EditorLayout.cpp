/*
 * Turns design-unit rectangles into the editor's pixel bounds. A fixed table of rows is placed in
 * order at designScale(width), each row with one of two rounding rules, and some rows trigger a
 * follow-up placement. resized lays out the top bar, meter, cloud LEDs and main panel, then
 * placeBelowMainPanel places the dock and strip and records the height. editorHeightFor derives
 * the window height from the width, the dock and the strip, so resized can snap a host's height
 * back. During the dock's slide, applyEditorHeight sets heightOnlyLayout so that resized skips the
 * full layout.
 */
#include "ui/editor/PluginEditor.h"

#include "ui/toolkit/EmbeddedTypefaces.h"
#include "ui/toolkit/FittedFont.h"
#include "ui/toolkit/ResizeRepaintFilter.h"

#include <cmath>

namespace kesui
{
namespace
{
    // Short aliases for the table below. The rule matters on exact halves: a product of 34.5 gives
    // 34 under nearestEven and 35 under halfAway.
    constexpr auto R = Rounding::nearestEven;
    constexpr auto L = Rounding::halfAway;

    // Unfilled control slots are null pointers, and placeRow skips them. The returned row has no
    // transform reset and no timer font.
    ControlPlacement at (std::array<const char*, 3> controls, int x, int y, int w, int h, Rounding rounding,
                         ThenPlace then = ThenPlace::nothing)
    {
        return { controls, { x, y, w, h }, rounding, false, {}, then };
    }

    ControlPlacement withTransformReset (ControlPlacement placement)
    {
        placement.resetTransform = true;
        return placement;
    }

    // The span refers to the file-scope arrays below, so it stays valid after this returns.
    ControlPlacement withTimerFont (ControlPlacement placement, std::span<const char* const> longestTexts)
    {
        placement.timerFontTexts = longestTexts;
        return placement;
    }

    // The widest texts each read-out shows: the decay down to -79.9 dB and then "-inf", the group
    // count or the gate mode, and a tempo (the host's may have three digits before the point).
    constexpr const char* decayTexts[] { "-79.9", "-inf" };
    constexpr const char* groupTexts[] { "16", "LR", "FB", "DU" };
    constexpr const char* tempoTexts[] { "240.00", "999.99" };

    // Order matters because each then-step runs right after its row. The hpf knob copies lpfKnob's
    // pixels, so the lpf row must come first. The pedal is laid out after fx1ModLed, and the help
    // hotspots after the help LED, by which point the help button is in place.
    const std::vector<ControlPlacement> mainPanel {
        at ({ "inGainKnob" }, 90, 69, 164, 164, L),
        at ({ "outGainKnob" }, 1396, 69, 164, 164, L),
        at ({ "gateCountKnob" }, 475, 253, 39, 39, R),
        withTimerFont (at ({ "qvldGroupLabel" }, 525, 258, 86, 31, R), groupTexts),
        at ({ "glideKnob" }, 475, 302, 39, 39, R),
        at ({ "feedbackKnob" }, 475, 351, 39, 39, R),
        at ({ "qvldPresetLed" }, 619, 253, 33, 33, R),
        at ({ "retraceButton" }, 807, 324, 32, 32, R),
        withTransformReset (at ({ "meterResetButton" }, 501, 576, 38, 36, R)),
        withTransformReset (at ({ "channelStripButton" }, 112, 565, 38, 36, R)),
        at ({ "meterGlass" }, 499, 403, 631, 166, R),
        at ({ "meterSourceButton" }, 1101, 576, 38, 36, R),
        at ({ "meterOutputLed" }, 738, 578, 32, 32, R),
        at ({ "meterCompLed" }, 894, 578, 32, 32, R),
        at ({ "meterLimiterLed" }, 1048, 577, 33, 33, R),
        at ({ "meterInputLed" }, 623, 577, 33, 33, R),
        withTransformReset (at ({ "dynPowerButton" }, 985, 352, 38, 36, L)),
        at ({ "dynPowerLed" }, 1006, 340, 20, 20, L),
        at ({ "quorvexThreshKnob" }, 1018, 97, 39, 39, R),
        at ({ "quorvexMakeupKnob" }, 1096, 97, 39, 39, R),
        at ({ "salvineLed" }, 1135, 106, 20, 20, R),
        at ({ "quorvexRatioKnob" }, 1018, 175, 39, 39, R),
        at ({ "quorvexLinkKnob" }, 1096, 175, 39, 39, R),
        at ({ "quorvexScFilterLed" }, 1215, 212, 20, 20, R),
        at ({ "quorvexAttackKnob" }, 1018, 253, 39, 39, R),
        at ({ "quorvexReleaseKnob" }, 1096, 253, 39, 39, R),
        at ({ "quorvexAutoReleaseLed" }, 1135, 262, 20, 20, R),
        at ({ "quorvexSidechainKnob" }, 1057, 323, 39, 39, R),
        withTransformReset (at ({ "analogDevButton" }, 306, 550, 150, 50, R)),
        at ({ "crossfeedKnob", "mixKnob", "mixCap" }, 95, 289, 158, 158, R),
        at ({ "predelayKnob", "timeKnob", "timeCap" }, 313, 74, 158, 158, R),
        at ({ "decayKnob", "decayCap" }, 489, 78, 158, 158, R),
        withTimerFont (at ({ "decayLabel" }, 523, 208, 89, 33, R), decayTexts),
        at ({ "lpfKnob" }, 1183, 74, 158, 158, L, ThenPlace::filterInnerKnobAndSlopes),
        at ({ "fx1RateKnob", "fx1DepthKnob", "fx1Cap" }, 1183, 256, 158, 158, R),
        at ({ "fx2RateKnob", "fx2DepthKnob", "fx2Cap" }, 1183, 429, 158, 158, R),
        withTransformReset (at ({ "timeModeButton" }, 322, 249, 75, 42, L)),
        at ({ "timeModeLed" }, 408, 254, 32, 32, L, ThenPlace::altClockButton0),
        at ({ "predelayAltClockLed" }, 329, 195, 20, 20, L, ThenPlace::altClockButton1),
        at ({ "tremAltClockLed" }, 1209, 556, 20, 20, L, ThenPlace::altClockButton2),
        at ({ "vibAltClockLed" }, 1297, 556, 20, 20, L, ThenPlace::altClockLeds),
        at ({ "bpmKnob" }, 1527, 454, 39, 39, L),
        withTimerFont (at ({ "bpmDisplay" }, 1311, 381, 259, 66, L), tempoTexts),
        withTransformReset (at ({ "syncButton" }, 322, 319, 75, 42, L)),
        at ({ "syncLed" }, 408, 324, 32, 32, L),
        withTransformReset (at ({ "helpButton" }, 322, 389, 75, 42, L)),
        at ({ "helpLed" }, 408, 394, 32, 32, L, ThenPlace::helpHotspots),
        withTransformReset (at ({ "dryKillPad" }, 97, 474, 150, 50, L)),
        withTransformReset (at ({ "wetKillPad" }, 308, 474, 150, 50, L)),
        at ({ "springButton" }, 1507, 531, 75, 75, L),
        withTransformReset (at ({ "fx1Selector" }, 1372, 310, 75, 42, L)),
        at ({ "fx1ChorusLed" }, 1458, 285, 32, 32, L),
        at ({ "fx1ModLed" }, 1458, 341, 32, 32, L, ThenPlace::fxPedal),
        withTransformReset (at ({ "fx2Selector" }, 1370, 477, 75, 42, L)),
        at ({ "fx2TremLed" }, 1458, 453, 32, 32, L),
        at ({ "fx2VibLed" }, 1458, 510, 32, 32, L),
    };

    // Top-left corners of the sixteen cloud LEDs in design units; each is cloudLedSize square and
    // scaled with nearestEven in resized.
    const std::array<juce::Point<int>, 16> cloudLeds { {
        { 721, 92 },
        { 892, 92 },
        { 806, 68 },
        { 806, 113 },
        { 680, 216 },
        { 930, 216 },
        { 721, 347 },
        { 891, 347 },
        { 680, 140 },
        { 931, 140 },
        { 747, 158 },
        { 864, 158 },
        { 747, 220 },
        { 864, 220 },
        { 747, 283 },
        { 864, 283 },
    } };

    // Each button is 28 units square when raised and 23 when latched, at the same origin, so a
    // latched button shrinks toward its top-left corner. The order (pre-delay, tremolo, vibrato)
    // is the index used by placeMainPanelControls.
    const std::array<StickyPlacement, 3> altClocks { {
        { "predelayAltClockButton", { 300, 194, 28, 28 }, { 300, 194, 23, 23 }, L },
        { "tremAltClockButton", { 1184, 555, 28, 28 }, { 1184, 555, 23, 23 }, L },
        { "vibAltClockButton", { 1321, 555, 28, 28 }, { 1321, 555, 23, 23 }, L },
    } };
} // namespace


// The product is taken in float before rounding. At scale 0.5 and value 69 it is 34.5, which gives
// 34 under nearestEven and 35 under halfAway.
int scaleDesignValue (float scale, int value, Rounding rounding)
{
    const float product = scale * (float) value;

    if (rounding == Rounding::nearestEven)
        return juce::roundToInt ((double) product);

    return (int) std::lroundf (product);
}

// The four values are rounded separately, so the right edge is round(x) + round(w), which can be
// one pixel off round(x + w).
juce::Rectangle<int> scaleDesignRect (float scale, juce::Rectangle<int> design, Rounding rounding)
{
    return { scaleDesignValue (scale, design.getX(), rounding), scaleDesignValue (scale, design.getY(), rounding),
             scaleDesignValue (scale, design.getWidth(), rounding),
             scaleDesignValue (scale, design.getHeight(), rounding) };
}

// NaN gives 100, anything below the minimum gives the minimum, and anything above the maximum
// gives the maximum, so 300 becomes 250 and 20 becomes 50.
double clampUiScalePercent (double percent)
{
    if (std::isnan (percent))
        return 100.0;

    return percent < EditorCanvas::minScalePercent ? EditorCanvas::minScalePercent
                                                   : std::min (EditorCanvas::maxScalePercent, percent);
}

// For example, a reference width of 1100 at 125 % gives 1375.
int widthForScalePercent (int referenceWidth, double percent)
{
    return (int) std::lround ((double) referenceWidth * percent / 100.0);
}

// All parts use halfAway. At scale 1 with the dock open, the height is max(630, 612 + 978) = 1590,
// plus 205 with the strip shown: 1795.
int editorHeightFor (int width, bool dockOpen, int dockHeight, bool channelStripShown)
{
    const auto scale = designScale (width);
    const auto base = scaleDesignValue (scale, EditorCanvas::mainPanelHeight, L);
    const auto dockTop = scaleDesignValue (scale, EditorCanvas::dockTop, L);
    // A non-negative dockHeight is a step of the slide and wins over the open flag.
    const auto dock =
        dockHeight >= 0 ? dockHeight : (dockOpen ? scaleDesignValue (scale, EditorCanvas::dockOpenHeight, L) : 0);
    // The dock starts above the panel's bottom, so a short dock does not grow the window: at scale
    // 1 a 10-pixel dock ends at 622, and the height stays 630.
    const auto main = dock > 0 ? std::max (base, dockTop + dock) : base;

    return main + (channelStripShown ? scaleDesignValue (scale, EditorCanvas::channelStripHeight, L) : 0);
}

std::span<const ControlPlacement> mainPanelPlacements()
{
    return mainPanel;
}

std::span<const juce::Point<int>> cloudLedPositions()
{
    return cloudLeds;
}

// The lpf column sits at x 1381 and the hpf column at x 1339; button k sits at y 92 + 24k. The
// latched face is 16 square, inset 3 from the top-left, so for k = 2 it is at (x + 3, 143).
StickyPlacement slopeButtonPlacement (bool lowPass, int index)
{
    const int x = lowPass ? 1381 : 1339;
    const int y = 92 + 24 * index;
    return { lowPass ? "lpfSlopeButtons" : "hpfSlopeButtons", { x, y, 24, 24 }, { x + 3, y + 3, 16, 16 }, R };
}

std::span<const StickyPlacement> altClockPlacements()
{
    return altClocks;
}
} // namespace kesui

//==================================================================================================
// The editor's canvas: size, height, painting and the placing of every child.

using kesui::EditorCanvas;

// The strip's visibility is read from the editor's own channelStripShown; the dock arguments pass
// straight through.
int KestrovaDelayAudioProcessorEditor::computeEditorHeight (int width, bool dockOpen, int dockHeight) const
{
    return kesui::editorHeightFor (width, dockOpen, dockHeight, channelStripShown);
}

void KestrovaDelayAudioProcessorEditor::applyEditorHeight (int dockHeight)
{
    // Called at every step of the dock's slide: only what lies below the main panel moves, and
    // nothing is painted again that the new height does not uncover or move (the strip repaints
    // itself where it left and where it went).
    const auto dockBottomBefore = placedDockBottom;
    {
        // The flag is set only for this resize, so the resized call it triggers returns at once;
        // it is restored when the scope ends.
        const juce::ScopedValueSetter<bool> heightOnly (heightOnlyLayout, true);
        kesui::resizeKeepingPixels (
            *this, getBounds().withHeight (computeEditorHeight (getWidth(), matrixDockToggle.isOn(), dockHeight)));
    }

    // Only the dock and strip are placed again; main-panel controls keep their pixels because the
    // width has not changed.
    placeBelowMainPanel (kesui::designScale (getWidth()));

    // A step of the slide: what lies below its top edge is painted once more after the slide
    // (see timerCallback).
    if (dockHeight >= 0)
        slideEdgeToRepaint = std::min (dockBottomBefore, placedDockBottom);
}

void KestrovaDelayAudioProcessorEditor::setUiScalePercent (double percent)
{
    // The clamped value is what is stored, and -1 clears any pending scale request.
    const auto clamped = kesui::clampUiScalePercent (percent);
    uiScalePercent = clamped;
    pendingUiScalePercent = -1.0;

    const auto width = kesui::widthForScalePercent (referenceWidth, clamped);
    // Passing -1 lets the dock's open state choose its height, not a mid-slide value.
    setBounds (getX(), getY(), width, computeEditorHeight (width, matrixDockToggle.isOn(), -1));
    // Called directly because setBounds does not lay out again when the size is unchanged, and the
    // layout must still run.
    resized();
    forceEditorSurfaceRefresh();
}

void KestrovaDelayAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The black fill shows wherever the background does not reach, and it is all that shows if the
    // image is unusable.
    g.fillAll (juce::Colours::black);

    const auto width = getWidth();
    const auto& image = mainBackgroundImage;

    // A missing or empty image, or a zero-sized editor, leaves only the black fill.
    if (! image.isValid() || width <= 0 || getHeight() <= 0 || image.getWidth() <= 0 || image.getHeight() <= 0)
        return;

    // The background covers the main panel only; the dock and the strip draw their own.
    juce::Graphics::ScopedSaveState saved (g);
    // The clip height is the main panel's height scaled by width over the design width, so nothing
    // of the image spills below the panel.
    g.reduceClipRegion (
        0, 0, width,
        (int) std::lroundf ((float) width / (float) EditorCanvas::designWidth * (float) EditorCanvas::mainPanelHeight));
    // The image is stretched to the full width with its aspect ratio kept; its height may pass the
    // clip.
    mainBackground.draw (
        g, image, { 0.0f, 0.0f, (float) width, (float) width / (float) image.getWidth() * (float) image.getHeight() });
}

void KestrovaDelayAudioProcessorEditor::resized()
{
    if (heightOnlyLayout)
        return; // applyEditorHeight places what moved

    const auto width = getWidth();
    const auto scale = kesui::designScale (width);

    // The top bar and meter go first, then the cloud LEDs, and then the table rows.
    layoutTopBar (width);
    placeMeterSegments (scale);

    const auto cloud = kesui::cloudLedPositions();
    // The loop runs over the member LEDs, which are paired by index with the sixteen design
    // positions.
    for (size_t i = 0; i < cloudLeds.size(); ++i)
        cloudLeds[i].setBounds (kesui::scaleDesignRect (
            scale, { cloud[i].x, cloud[i].y, kesui::cloudLedSize, kesui::cloudLedSize }, kesui::Rounding::nearestEven));

    placeMainPanelControls (scale);

    // Stored here for placeBelowMainPanel and placeMatrixDock, which read them instead of
    // recomputing.
    mainPanelHeight = kesui::scaleDesignValue (scale, EditorCanvas::mainPanelHeight, kesui::Rounding::halfAway);
    dockOpenHeight = kesui::scaleDesignValue (scale, EditorCanvas::dockOpenHeight, kesui::Rounding::halfAway);

    // Never shown: any place below the top bar does.
    auto hiddenRow = getLocalBounds().withTrimmedTop (
        kesui::scaleDesignValue (scale, EditorCanvas::topBarHeight, kesui::Rounding::halfAway));
    // A 100-wide column is kept for the slider and its label beneath the top bar.
    layoutStackedPair (hiddenRow, timeSlider, timeSliderLabel, 100);

    // The dock and strip are placed after this repaint, so halos and hotspots see their final
    // bounds.
    repaintAll();
    placeBelowMainPanel (scale);

    // The glass and the open pedal came to the front above; the help layer stays on top of all.
    helpOverlay.toFront (false);

    // The height follows from the width, the dock and the strip alone. A host's zoom rounds the
    // window to whole pixels at its scale and hands that back (1197 at 50 % returns as 1198), so a
    // height the layout does not give is taken back, not kept through every later zoom.
    const auto dockSliding = matrixDock.isTimerRunning();
    // While the dock slides, its current height is used so the window is not snapped to the open
    // or closed size. A setSize here calls resized again, which then finds a matching height and
    // stops.
    if (const auto height = computeEditorHeight (width, matrixDockToggle.isOn(), dockSliding ? matrixDock.getHeight() : -1);
        height != getHeight())
        setSize (width, height);
}

// The strip goes below the panel, or below the dock when that ends lower. At scale 1 with a 978
// dock, stripTop is max(630, 1590) = 1590. The dock's bottom and the height are recorded for
// applyEditorHeight and the timer.
void KestrovaDelayAudioProcessorEditor::placeBelowMainPanel (float scale)
{
    const auto width = getWidth();
    const int dock = placeMatrixDock (scale);
    const auto dockTop = kesui::scaleDesignValue (scale, EditorCanvas::dockTop, kesui::Rounding::halfAway);
    const int stripTop = dock > 0 ? std::max (mainPanelHeight, dockTop + dock) : mainPanelHeight;
    const int stripHeight = channelStripShown
        ? kesui::scaleDesignValue (scale, EditorCanvas::channelStripHeight, kesui::Rounding::halfAway)
        : 0;
    placeChannelStrip ({ 0, stripTop, width, stripHeight });
    placedDockBottom = matrixDock.getBottom();

    refreshAutomationHalos();
    registerHelpHotspots();

    currentHeight = getHeight();
    currentHeightF = (float) currentHeight;
}

// Every named control in the row gets the same rectangle. A name that findControl does not resolve
// asserts in debug builds and is skipped otherwise.
void KestrovaDelayAudioProcessorEditor::placeRow (const kesui::ControlPlacement& placement, float scale)
{
    const auto area = kesui::scaleDesignRect (scale, placement.design, placement.rounding);

    for (const auto* name : placement.controls)
    {
        if (name == nullptr)
            continue;

        auto* control = findControl (name);
        jassert (control != nullptr);

        if (control == nullptr)
            continue;

        control->setBounds (area);

        if (placement.resetTransform)
            control->setTransform ({});

        // Only labels are fitted. The font is 92 % of the area's height with a floor of 10, so 33
        // pixels gives 30.36 and 8 pixels gives 10.
        if (! placement.timerFontTexts.empty())
            if (auto* label = dynamic_cast<juce::Label*> (control))
                kesui::fitLcdLabel (*label, kesui::makeTimerFont (std::max (0.92f * (float) area.getHeight(), 10.0f)),
                                    placement.timerFontTexts);
    }
}

// Each row is placed, then its then-step runs before the next row, so a follow-up sees the bounds
// of every row before it.
void KestrovaDelayAudioProcessorEditor::placeMainPanelControls (float scale)
{
    for (const auto& placement : kesui::mainPanelPlacements())
    {
        placeRow (placement, scale);

        switch (placement.then)
        {
            case kesui::ThenPlace::nothing:
                break;

            case kesui::ThenPlace::filterInnerKnobAndSlopes:
                // The inner knob and its cap take the outer ring's pixels, rounding included.
                hpfKnob.setBounds (lpfKnob.getBounds());
                hpfCap.setBounds (lpfKnob.getBounds());

                // Five buttons per filter: the hpf row first, then the lpf row.
                for (int k = 0; k < 5; ++k)
                    placeStickyButton (hpfSlopeButtons[(size_t) k], kesui::slopeButtonPlacement (false, k), scale);

                for (int k = 0; k < 5; ++k)
                    placeStickyButton (lpfSlopeButtons[(size_t) k], kesui::slopeButtonPlacement (true, k), scale);
                break;

            case kesui::ThenPlace::altClockButton0:
                // The indices follow the order of the altClocks table.
                placeStickyButton (predelayAltClockButton, kesui::altClockPlacements()[0], scale);
                break;

            case kesui::ThenPlace::altClockButton1:
                placeStickyButton (tremAltClockButton, kesui::altClockPlacements()[1], scale);
                break;

            case kesui::ThenPlace::altClockButton2:
                placeStickyButton (vibAltClockButton, kesui::altClockPlacements()[2], scale);
                break;

            case kesui::ThenPlace::altClockLeds:
                // Runs at the vibrato LED's row, after all three alternate-clock buttons have
                // their bounds.
                refreshAltClockLeds();
                break;

            case kesui::ThenPlace::helpHotspots:
                registerHelpHotspots();
                break;

            case kesui::ThenPlace::fxPedal:
                layoutFxPedal (scale);
                break;
        }
    }
}

// Both rectangles are stored first. Only the selector and alt-clock subclasses then apply the one
// for their current state; any other button keeps its old bounds until it applies them itself.
void KestrovaDelayAudioProcessorEditor::placeStickyButton (kesui::StickyButtonBase& button,
                                                           const kesui::StickyPlacement& placement, float scale)
{
    button.normalBounds = kesui::scaleDesignRect (scale, placement.normal, placement.rounding);
    button.downBounds = kesui::scaleDesignRect (scale, placement.latched, placement.rounding);

    if (auto* selector = dynamic_cast<StickySelectorButton*> (&button))
        selector->updateBoundsForState();
    else if (auto* altClock = dynamic_cast<StickyAltClockButton*> (&button))
        altClock->updateBoundsForState();
}

// The row is consumed from the left by up to width pixels, then inset 6 on every side. The top
// widget is at most 110 high at the column's top and the bottom one at most 18 high at its bottom,
// so they overlap in columns under 128 high.
void KestrovaDelayAudioProcessorEditor::layoutStackedPair (juce::Rectangle<int>& row, juce::Component& top,
                                                           juce::Component& bottom, int width)
{
    auto column = row.removeFromLeft (std::min (width, row.getWidth()));
    column = column.reduced (6);

    top.setBounds (column.getX(), column.getY(), column.getWidth(), std::min (110, column.getHeight()));
    bottom.setBounds (column.getX(), column.getBottom() - std::min (18, column.getHeight()), column.getWidth(),
                      std::min (18, column.getHeight()));
}
