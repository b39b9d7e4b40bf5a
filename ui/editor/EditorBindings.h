#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ui/toolkit/HoverOverlayManager.h"
#include "ui/toolkit/RotatingImageLayer.h"

#include <memory>

/** How the editor's controls write their parameters and show their values. Every write is a host
    gesture on the message thread: begin when the user takes hold of a control, set while it moves,
    end when it is let go. The controls do not listen to their parameters; the refresh timer moves
    them. */
namespace kesui
{
inline constexpr juce::uint32 overlayCyan = 0xff00ffffu;
inline constexpr juce::uint32 overlayGold = 0xffffd700u;

/** A parameter looked up once by ID, with a copy of its range taken at the same time. The
    processor and its parameters outlive the editor, so the pointer stays valid for the editor's
    whole life. */
struct BoundParameter
{
    juce::RangedAudioParameter* parameter = nullptr;
    juce::NormalisableRange<float> range;

    static BoundParameter find (juce::AudioProcessorValueTreeState& parameters, const juce::String& id);

    explicit operator bool() const noexcept { return parameter != nullptr; }

    /** The range's position of the parameter's current plain value. */
    float currentPosition() const;

    /** Clamps the position, converts it to a plain value (snapped to the interval when asked) and
        sets the parameter with host notification. Opens no gesture. */
    void writeFromPosition (float position, bool snap) const;

    /** The position of the parameter's default, where typed text that means no number lands. */
    float defaultPosition() const;
};

/** The knob position of a choice: its index over n - 1, 0 for fewer than two choices. */
float choicePosition (const juce::AudioParameterChoice& choice);

/** Sets a choice, with host notification but no gesture, to the index nearest (n - 1) * position
    (halves away from zero); nothing for a choice without choices. */
void writeChoiceFromPosition (juce::AudioParameterChoice& choice, float position);

/** Looks the parameter up and writes the normalised value as one whole gesture; nothing when the
    parameter is missing. For pads and selector buttons. */
void setWithGesture (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float normalised);

/** Begin and end of a gesture on a parameter looked up at call time; nothing when it is missing. */
void beginGesture (juce::AudioProcessorValueTreeState& parameters, const juce::String& id);
void endGesture (juce::AudioProcessorValueTreeState& parameters, const juce::String& id);

/** The value-text families of the knob overlays. */
enum class ValueTextFamily
{
    positionPercent, // the knob position in percent, whatever the range
    gainDb,
    decayDb,
    frequency,
    percentOrOff, // the plain value in percent, "OFF" at zero
    plainDb,      // the plain value with 1 decimal
    plainMs,
    pedalPercent, // a pedal knob's value with 1 decimal and " %"
    pedalMs       // a pedal knob's time with 2 decimals and " ms"
};

/** Fills a binding's valueToText and textToValue for a family over the parameter's range. */
void setValueText (ControlOverlayBinding& binding, ValueTextFamily family, const BoundParameter& bound);

/** One knob bound the standard way. */
struct StandardKnob
{
    const char* parameterId;
    const char* overlayId;
    juce::uint32 textColour;
    ValueTextFamily text;
    bool snap = false; // written values land on the parameter's interval
    bool hover = true; // false: the overlay shows only for typed entry
};

/** What a binding reaches through the editor. The overlay manager is read at call time: every
    hover and typed-entry callback does nothing while the editor has none. */
struct BindingContext
{
    juce::AudioProcessorValueTreeState& parameters;
    const std::unique_ptr<HoverOverlayManager>& overlays;
};

/** What a double click on a control does: typed entry in its overlay, bracketed by a gesture on
    the parameter looked up when the entry opens and closes. Nothing without an overlay manager. */
std::function<void()> typedEntry (const BindingContext& context, const juce::String& overlayId,
                                  const juce::String& parameterId);

/** Binds a knob layer to its parameter: gestures around a drag, the position written on every
    move, the overlay shown while hovered or dragged and typed entry on a double click. A missing
    parameter leaves the knob without callbacks and without an overlay; the parameter found is
    returned, null otherwise. The knob starts at the parameter's current position. */
BoundParameter bindStandardKnob (RotatingImageLayer& knob, const BindingContext& context, const StandardKnob& spec);

/** Binds a knob layer that steps through a choice: it rests only on the choices' angles, and a
    drag writes one value per choice it crosses, inside the drag's gesture; afterStep runs after
    each value written. step holds the index last written or shown (the refresh timer writes it
    too). A missing parameter leaves the knob without callbacks. */
void bindChoiceKnob (RotatingImageLayer& knob, juce::AudioProcessorValueTreeState& parameters, const char* parameterId,
                     int& step, std::function<void()> afterStep = {});

/** Gives a knob layer the shared sticker as its drawn and hit-test image and the standard drag
    distances (500 px per turn, 1000 with ctrl or command). */
void setupKnobLayerImages (RotatingImageLayer& knob, const juce::Image& sticker);

inline constexpr float knobDragPixelsPerTurn = 500.0f;
inline constexpr float knobFineDragPixelsPerTurn = 1000.0f;
} // namespace kesui
