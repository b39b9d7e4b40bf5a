#pragma once

#include "Draw.h"

#include <span>

/** What the panel backgrounds share: each panel is a table of control outlines at the design
    rectangles of the editor's layout, a table of captions and a table of section plates. */
namespace art::panel
{
enum class Outline
{
    ringKnob,   // concentric 158 knob: seat and a ±150° scale
    innerKnob,  // a 158 box holding only the ~100 px inner knob
    gainKnob,   // single-image gain knob: seat and a ±135° scale
    smallKnob,  // 39 px sticker knob
    led,        // LED socket
    button,     // recess under a push button
    roundButton,
    selector,
    pad,
    display,    // backlit read-out (its text is black)
    meterSlot,  // a column of LEDs
    fader       // a fader track
};

struct Control
{
    Outline outline;
    float x, y, w, h;

    juce::Rectangle<float> bounds() const { return { x, y, w, h }; }
};

enum class Caption
{
    small,   // under or beside a control
    header,  // a section's name
    tiny     // scale marks and channel names
};

struct Text
{
    const char* text;
    float x, y, w, h;
    Caption style = Caption::small;
    int justification = juce::Justification::centred;
};

struct Plate
{
    float x, y, w, h;
};

/** The panel's ground: gradient, texture and, for denim, the weave. */
void ground (juce::Graphics&, juce::Rectangle<float> area, const Palette&, Theme);
void plates (juce::Graphics&, std::span<const Plate>, const Palette&);
void outlines (juce::Graphics&, std::span<const Control>, const Palette&);
void captions (juce::Graphics&, std::span<const Text>, const Palette&, const ArtFonts&);

/** Many identical controls on a grid, such as the meter columns or a row of slope buttons. */
void repeat (std::vector<Control>& into, Control first, int count, float dx, float dy);
} // namespace art::panel
