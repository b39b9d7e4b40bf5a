#pragma once

#include <juce_graphics/juce_graphics.h>

namespace art
{
enum class Theme
{
    light,
    dark,
    orangeDenim
};

/** The named accent colours of the controls. */
namespace accent
{
    inline const juce::Colour cyan { 0xff1be2ff };
    inline const juce::Colour gold { 0xfff7c419 };
    inline const juce::Colour green { 0xff59d26f };
    inline const juce::Colour purple { 0xff9b6cff };
    inline const juce::Colour red { 0xffe03030 };
    inline const juce::Colour white { 0xfff5f5f5 };
    inline const juce::Colour charcoal { 0xff3a3a3a };
    inline const juce::Colour denimOrange { 0xfff28a1e };
} // namespace accent

/** The colours one theme paints its panels with. */
struct Palette
{
    juce::Colour panelTop, panelBottom;     // the panel's vertical gradient
    juce::Colour sectionFill, sectionEdge;  // recessed section plates
    juce::Colour outline;                   // control wells and rings
    juce::Colour wellFill;                  // inside a control well
    juce::Colour label, labelDim;           // section titles and small captions
    juce::Colour tick;                      // knob scales
    juce::Colour lcdGlass, lcdEdge;         // backlit displays (their text is black)
    juce::Colour barTop, barBottom;         // the top bar
    juce::Colour accentA, accentB;          // the theme's two control colours
    juce::Colour highlight;                 // rims catching the light
    bool stitched = false;                  // contrast stitching around sections (denim)
    juce::Colour stitch;
};

const Palette& paletteFor (Theme theme);

/** The typefaces the art is lettered with: the plug-in's own embedded faces. */
struct ArtFonts
{
    juce::Typeface::Ptr sans, bold, display, timer;

    juce::Font sansFont (float height) const;
    juce::Font boldFont (float height) const;
    juce::Font displayFont (float height) const;
    juce::Font timerFont (float height) const;
};
} // namespace art
