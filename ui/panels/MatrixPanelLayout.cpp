/*
 * Places the matrix panel's controls. Fixed controls come from design-unit rectangles multiplied
 * by a scale taken from the parent's width. The pad grid, the four knob rows and the tap and
 * channel LCDs come from a MatrixGridLayout computed for the current tap and channel counts.
 * resized places the fixed controls, calls placeFader and ends with layOutGrid, which shows only
 * what lies inside the counts. paint reloads theme images when the theme version changes.
 */
#include "ui/panels/MatrixPanel.h"
#include "ui/panels/MatrixPanelDetail.h"
#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/DesignCanvas.h"
#include "ui/toolkit/EmbeddedTypefaces.h"
#include "ui/toolkit/FittedFont.h"
#include "ui/toolkit/MatrixGridLayout.h"

#include <cmath>

namespace kesui
{
using namespace matrixpanel;

namespace
{

    // Fixed places, in design units.
    const juce::Rectangle<int> jogWheelArea { 1368, 370, 210, 210 };
    const juce::Rectangle<int> tapCountArea { 1415, 594, 116, 50 };
    const juce::Rectangle<int> tapTempoArea { 1402, 147, 150, 170 };
    const juce::Rectangle<int> repeatKnobArea { 118, 42, 100, 100 };
    const juce::Rectangle<int> repeatDisplayArea { 225, 87, 66, 27 };
    const juce::Rectangle<int> tapturnSelectorArea { 1433, 713, 75, 42 };
    const juce::Rectangle<int> tapturnLedArea { 1519, 719, 32, 32 };
    const juce::Rectangle<int> swellButtonArea { 1434, 790, 75, 42 };
    const juce::Rectangle<int> swellLedArea { 1519, 796, 32, 32 };
    const juce::Rectangle<int> powerButtonArea { 390, 8, 48, 48 };
    const juce::Rectangle<int> resetPitchArea { 1045, 25, 35, 35 };
    const juce::Rectangle<int> resetGainArea { 1084, 25, 35, 35 };
    const juce::Rectangle<int> clearPadsArea { 1122, 25, 36, 36 };

    // The fader's stops, LoQ, MidQ and HiQ, top edges in design units.
    constexpr int faderX = 73, faderWidth = 69, faderHeight = 46;
    constexpr int faderY[] = { 580, 464, 350 };

    constexpr int valueDotSize = 8;

    // The LCD texts shrink sideways before they are cut.
    constexpr float lcdMinimumHorizontalScale = 0.6f;

    // The widest texts of the LCD read-outs, which their fonts are fitted to. The timer face is
    // already its own bold cut: asking it for bold would drop it for a system font of that name.
    constexpr const char* tapCountTexts[] { "24" };
    constexpr const char* repeatTexts[] { "X 16" };
    constexpr const char* tapNumberTexts[] { "24" };
    constexpr float tapPlateBezel = 3.5f / 35.0f; // the frame of LCD_TapNumber.png around its glass
    constexpr float tapTextDrop = 0.1f;           // the digits sit high in their line: a nudge down

    // Scales one design coordinate and rounds half away from zero, as std::lround does: 35 at
    // scale 0.5 is 17.5, giving 18.
    int roundDesign (int value, float scale)
    {
        return (int) std::lround ((float) value * scale);
    }
} // namespace

// The scale uses the parent's width whenever the panel is attached, and the panel's own width only
// when it has no parent.
float MatrixPanel::designScale() const
{
    const int width = getParentComponent() != nullptr ? getParentWidth() : getWidth();
    return kesui::designScale (width);
}

// Each of x, y, width and height is rounded on its own, so at scale 0.5 tapCountArea {1415, 594,
// 116, 50} becomes {708, 297, 58, 25}.
juce::Rectangle<int> MatrixPanel::scaled (juce::Rectangle<int> design) const
{
    const float s = designScale();
    return { roundDesign (design.getX(), s), roundDesign (design.getY(), s), roundDesign (design.getWidth(), s),
             roundDesign (design.getHeight(), s) };
}

void MatrixPanel::placeFader()
{
    // pitchQuality is clamped to 0..2, so an out-of-range value picks the nearest stop instead of
    // reading past faderY.
    fader.setBounds (scaled ({ faderX, faderY[std::clamp (pitchQuality, 0, 2)], faderWidth, faderHeight }));
    fader.setTransform ({});
}

int MatrixPanel::faderZoneAt (const juce::MouseEvent& e) const
{
    const float s = designScale();
    // The pointer is mapped into panel coordinates, whichever child got the event, then split at
    // design heights 430 and 545: at scale 1, y 500 gives zone 1, y 430 gives 1, and y 429 gives
    // 2.
    const int panelY = (int) std::lround (getLocalPoint (e.eventComponent, e.position).y);

    if (panelY < roundDesign (430, s))
        return 2;

    return panelY < roundDesign (545, s) ? 1 : 0;
}

void MatrixPanel::resized()
{
    jogWheel.setBounds (scaled (jogWheelArea));
    tapCountDisplay.setBounds (scaled (tapCountArea));
    fitLcdLabel (tapCountDisplay, makeTimerFont (0.9f * (float) tapCountDisplay.getHeight()), tapCountTexts);
    tapCountDisplay.setColour (juce::Label::textColourId, juce::Colours::black);
    setWheelAngle (wheelAngle);

    tapTempoPad.setBounds (scaled (tapTempoArea));
    tapTempoPad.setTransform ({});

    repeatKnob.setBounds (scaled (repeatKnobArea));
    repeatDisplay.setBounds (scaled (repeatDisplayArea));
    // The repeat font never drops below 8 px however small the display gets; refreshRepeatDisplay
    // then runs against the refitted label.
    fitLcdLabel (repeatDisplay, makeTimerFont (juce::jmax (8.0f, (float) repeatDisplay.getHeight())), repeatTexts);
    refreshRepeatDisplay();

    tapturnSelector.setBounds (scaled (tapturnSelectorArea));
    tapturnLed.setBounds (scaled (tapturnLedArea));
    swellButton.setBounds (scaled (swellButtonArea));
    swellButton.setTransform ({});
    swellLed.setBounds (scaled (swellLedArea));

    powerButton.setBounds (scaled (powerButtonArea));
    powerButton.setTransform ({});

    // The fader and the three reset buttons are brought forward after placing, so they stay above
    // the controls around them; toFront (false) takes no keyboard focus.
    placeFader();
    fader.toFront (false);

    const struct
    {
        juce::ImageButton& button;
        juce::Rectangle<int> area;
    } resets[] = { { resetPitchButton, resetPitchArea },
                   { resetGainButton, resetGainArea },
                   { clearPadsButton, clearPadsArea } };

    for (const auto& r : resets)
    {
        r.button.setBounds (scaled (r.area));
        r.button.setTransform ({});
        r.button.toFront (false);
    }

    layOutGrid();
}

void MatrixPanel::layOutGrid()
{
    const float s = designScale();
    const auto g = MatrixGridLayout::compute (getWidth(), getHeight(), s, numChannels, numTaps);

    // Pads beyond the counts hide here; only the count setters show pads again.
    for (int t = 0; t < 24; ++t)
    {
        for (int c = 0; c < 16; ++c)
        {
            // The loop covers all 24 by 16 pads, not just the active ones, so pads left over from
            // a larger count are hidden here.
            auto& pad = *pads[(size_t) t][(size_t) c];

            if (t < numTaps && c < numChannels)
                pad.setBounds (g.pad (t, c));
            else
                pad.setVisible (false);
        }
    }

    // The value holders are never seen; they sit one cell outside the grid.
    const int dotOffset = juce::jmax (0, juce::roundToInt (6.0f * s));
    // With 8 taps, 4 channels and a 30 px cell the grid is 240 by 120 px: channel pitch holders
    // sit at gridX + 240, tap pitch at gridY + 120, tap gain one cell above, channel gain one cell
    // left.
    const int gridW = numTaps * g.cell, gridH = numChannels * g.cell;

    using Rect = juce::Rectangle<int>;
    using Area = Rect (MatrixGridLayout::*) (int) const;

    const struct
    {
        KnobFamily family;
        Area knob, led;
        std::function<Rect (int)> valueKnob;
    } places[] = {
        { KnobFamily::tapGain, &MatrixGridLayout::tapGainKnob, &MatrixGridLayout::tapGainLed,
          [&] (int i) { return Rect (g.gridX + i * g.cell, g.gridY - g.cell, g.cell, g.cell); } },
        { KnobFamily::channelGain, &MatrixGridLayout::channelGainKnob, &MatrixGridLayout::channelGainLed,
          [&] (int i) { return Rect (g.gridX - g.cell, g.gridY + i * g.cell, g.cell, g.cell); } },
        { KnobFamily::channelPitch, &MatrixGridLayout::channelPitchKnob, &MatrixGridLayout::channelPitchLed,
          [&] (int i) { return Rect (g.gridX + gridW, g.gridY + i * g.cell, g.cell, g.cell); } },
        { KnobFamily::tapPitch, &MatrixGridLayout::tapPitchKnob, &MatrixGridLayout::tapPitchLed,
          [&] (int i) { return Rect (g.gridX + i * g.cell, g.gridY + gridH, g.cell, g.cell); } },
    };

    for (const auto& place : places)
    {
        auto& r = row (place.family);
        const int count = activeCount (place.family);

        // Every knob slot of the row is placed, but only slots below activeCount are shown and
        // turned to their holder's current value.
        for (int i = 0; i < r.knobImages.size(); ++i)
        {
            const bool shown = i < count;
            const auto valueArea = place.valueKnob (i);
            r.valueKnobs[i]->setBounds (valueArea);
            r.valueKnobs[i]->setVisible (shown);
            r.dots[i]->setBounds (valueArea.getX() + dotOffset, valueArea.getY() + dotOffset, valueDotSize,
                                  valueDotSize);
            r.dots[i]->setVisible (shown);

            auto& knob = *r.knobImages[i];
            auto& led = *r.ledImages[i];
            knob.setBounds ((g.*place.knob) (i));
            led.setBounds ((g.*place.led) (i));
            knob.setVisible (shown);
            led.setVisible (shown);

            if (shown)
                turnKnob (place.family, i, r.valueKnobs[i]->getValue());
        }
    }

    for (int t = 0; t < 24; ++t)
    {
        auto& background = *tapLcdBackgrounds[t];
        auto& label = *tapLcdLabels[t];
        const bool shown = t < numTaps;

        if (shown)
        {
            background.setBounds (g.tapDisplay (t));
            label.setBounds (g.tapDisplay (t));
            label.setColour (juce::Label::textColourId, juce::Colours::black);
            label.setMinimumHorizontalScale (lcdMinimumHorizontalScale);
            // The top border, 10% of the label height, pushes the digits down: a 30 px label gets
            // a 3 px border.
            label.setBorderSize ({ juce::roundToInt (tapTextDrop * (float) label.getHeight()), 0, 0, 0 });
            fitLcdLabel (label, makeTimerFont (0.62f * (float) label.getHeight()), tapNumberTexts, tapPlateBezel);
            // Taps are numbered from 1 and padded to two digits, so tap index 0 reads 01 and index
            // 11 reads 12.
            label.setText (juce::String (t + 1).paddedLeft ('0', 2), juce::dontSendNotification);
        }

        background.setVisible (shown);
        label.setVisible (shown);
    }

    for (int c = 0; c < 16; ++c)
    {
        auto& background = *channelLcdBackgrounds[c];
        auto& label = *channelLcdLabels[c];
        const bool shown = c < numChannels;

        if (shown)
        {
            background.setBounds (g.channelNametag (c));
            label.setBounds (g.channelNametag (c));
            label.setFont (arcadeFont.withHeight (0.8f * (float) g.nametagHeight).boldened());
            label.setBorderSize ({ 2, 0, 0, 0 });
            label.setMinimumHorizontalScale (lcdMinimumHorizontalScale);

            // A label being edited is left alone so layout never overwrites typing, and the text
            // is only set when it differs from the stored name.
            if (! label.isBeingEdited() && label.getText() != channelNameOverrides[(size_t) c])
                label.setText (channelNameOverrides[(size_t) c], juce::dontSendNotification);
        }
        else
        {
            label.setText ({}, juce::dontSendNotification);
        }

        background.setVisible (shown);
        label.setVisible (shown);
    }
}

void MatrixPanel::paint (juce::Graphics& g)
{
    // Images are reloaded only when the theme version differs from the last seen, so a theme
    // change costs one reload at the next paint.
    if (const int version = getColourThemeVersion(); version != themeVersionSeen)
    {
        themeVersionSeen = version;
        reloadThemeImages();
    }

    refreshWidgets();

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x99));
    // Inset by one pixel; jmax stops the size going negative on a panel under 2 px.
    g.drawRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (0, getWidth() - 2), (float) juce::jmax (0, getHeight() - 2),
                            6.0f, 1.2f);
}
} // namespace kesui
