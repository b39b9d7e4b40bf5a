#pragma once

#include "ArtStyle.h"

/** One painter per family of images. Each paints the whole image area it is given (the image's own
    size in pixels), so a family serves several sizes. */
namespace art::paint
{
using juce::Colour;
using juce::Graphics;
using juce::Rectangle;
using Area = Rectangle<float>;

// Rotating knob layers and knobs: round, transparent outside the body, pointer up at angle 0.
void outerKnobRing (Graphics&, Area, Colour ring);
void innerKnob (Graphics&, Area, Colour accentColour);
void knobCap (Graphics&, Area, Colour accentColour);
void gainKnob (Graphics&, Area, Colour accentColour, Colour metal);
void stickerKnob (Graphics&, Area, Colour accentColour, bool master);
void knobShell (Graphics&, Area);
void repeatKnob (Graphics&, Area, Colour body, Colour pointer);
void jogWheel (Graphics&, Area);
void pedalKnob (Graphics&, Area);

// Lights.
void led (Graphics&, Area, Colour colour, bool lit);
void ledSocket (Graphics&, Area);
void meterBar (Graphics&, Area, Colour colour, bool lit);

// Buttons and pads.
enum class RoundMark
{
    plain,
    ring
};
void roundButton (Graphics&, Area, Colour cap, RoundMark mark);
void pushButton (Graphics&, Area, Colour face);
void selectorButton (Graphics&, Area, const ArtFonts&, bool exit);
void killPad (Graphics&, Area, Theme, const ArtFonts&);
void analogDevButton (Graphics&, Area, Theme, const ArtFonts&);
void springButton (Graphics&, Area, bool showing);
void powerButton (Graphics&, Area, Colour glowColour, bool on);
void powerHole (Graphics&, Area);
void stompButton (Graphics&, Area);

enum class PadFace
{
    off,
    lit,
    inverted
};
void matrixPad (Graphics&, Area, PadFace face, Colour colour, bool darkRubber);
void tapTempoPad (Graphics&, Area, Colour colour, bool pressed, Theme, const ArtFonts&);
void lcdPlate (Graphics&, Area, Theme);
void faderCap (Graphics&, Area, Colour line, Theme);
void waveDisplay (Graphics&, Area, bool triangle);
void meterGlass (Graphics&, Area);

// The top bar's buttons: icons on a transparent ground, over the background's dark bar.
enum class TopIcon
{
    undo,
    redo,
    previous,
    next,
    presetList,
    save,
    lock,
    abSwitch,
    analogProfile,
    gear
};
void topBarButton (Graphics&, Area, TopIcon, const ArtFonts&);
void powerSwitch (Graphics&, Area, bool on, const ArtFonts&);

// Panels.
void mainBackground (Graphics&, Area, Theme, const ArtFonts&);
void matrixBackground (Graphics&, Area, Theme, const ArtFonts&);
void channelStripBackground (Graphics&, Area, Theme, const ArtFonts&);
void backdrop (Graphics&, Area, Theme, const ArtFonts&);

enum class PedalEffect
{
    none,
    chorus,
    mod,
    tremolo,
    vibrato
};
void pedalBody (Graphics&, Area, PedalEffect, const ArtFonts&);
void makerBadge (Graphics&, Area, const ArtFonts&);
} // namespace art::paint
