#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "base/ParameterIds.h"

#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace ombrel
{
using ParameterList = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;

enum class ParameterKind { floating, choice, boolean, integer };

/** One row of a parameter table. Floats use minimum, maximum, interval and skew; integers use
    minimum and maximum; booleans and choices keep their default (0 / 1, or the choice index) in
    defaultValue. */
struct ParameterSpec
{
    const char* id;
    const char* name;
    ParameterKind kind;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float interval = 0.0f;
    float skew = 1.0f;
    float defaultValue = 0.0f;
    std::span<const char* const> choices = {};
};

constexpr ParameterSpec floatParam (const char* id, const char* name, float min, float max, float interval,
                                    float skew, float def)
{
    return { id, name, ParameterKind::floating, min, max, interval, skew, def, {} };
}

constexpr ParameterSpec choiceParam (const char* id, const char* name, std::span<const char* const> texts, int def)
{
    return { id, name, ParameterKind::choice, 0.0f, (float) texts.size() - 1.0f, 1.0f, 1.0f, (float) def, texts };
}

constexpr ParameterSpec boolParam (const char* id, const char* name, bool def)
{
    return { id, name, ParameterKind::boolean, 0.0f, 1.0f, 1.0f, 1.0f, def ? 1.0f : 0.0f, {} };
}

constexpr ParameterSpec intParam (const char* id, const char* name, int min, int max, int def)
{
    return { id, name, ParameterKind::integer, (float) min, (float) max, 1.0f, 1.0f, (float) def, {} };
}

/** Builds the framework parameter a table row describes. */
std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterSpec& spec);
void addParameters (ParameterList& list, std::span<const ParameterSpec> specs);

/** The effects block of the layout: filters and modulation effects, in host order. */
void addEffectsParameters (ParameterList& list);

/** The framework parameter of the channel and tap pitches: whole semitones in the AAX revision. */
using PitchParameter = std::conditional_t<OMBREL_AAX_REVISION != 0, juce::AudioParameterInt, juce::AudioParameterFloat>;

/** The AAX revision lacks the four-effect pedal's 13 controls. */
inline constexpr int numParameters = OMBREL_AAX_REVISION ? 578 : 591;

namespace choices
{
    inline constexpr const char* sineTriangle[] = { "Sine", "Triangle" };
    inline constexpr const char* filterSlopes[] = { "6 dB/oct", "12 dB/oct", "24 dB/oct", "48 dB/oct", "96 dB/oct" };
    inline constexpr const char* noteDivisions[] = { "1/32T", "1/32", "1/32D", "1/16T", "1/16", "1/16D",
                                                     "1/8T", "1/8", "1/8D", "1/4T", "1/4", "1/4D",
                                                     "1/2T", "1/2", "1/2D", "1 bar", "2 bars" };
    inline constexpr const char* preDelayDivisions[] = { "Off", "1/32T", "1/32", "1/32D", "1/16T", "1/16", "1/16D",
                                                         "1/8T", "1/8", "1/8D", "1/4T", "1/4", "1/4D",
                                                         "1/2T", "1/2", "1/2D", "1 bar", "2 bars" };
    inline constexpr const char* modulationDivisions[] = { "1/64T", "1/64", "1/32T", "1/64D", "1/32", "1/16T", "1/32D",
                                                           "1/16", "1/8T", "1/16D", "1/8", "1/4T", "1/8D", "1/4",
                                                           "1/2T", "1/4D", "1/2", "1 BarT", "1/2D", "1 Bar" };
    inline constexpr const char* gateCounts[] = { "00", "02", "03", "04", "05", "06", "07", "08",
                                                  "09", "10", "11", "12", "13", "14", "15", "16" };
    inline constexpr const char* padStates[] = { "Off", "Reversed", "Normal" };
}

/** Pad choice indices, as stored in PAD_ON_T parameters and padStates. */
enum PadState : int { padOff = 0, padReversed = 1, padNormal = 2 };

/** The name of a family member: the base name and the 0-based index counted from one. */
juce::String makeIndexedParameterName (const juce::String& baseName, int index);

/** Text conversions of DECAY_END_DB. */
juce::String decayValueToText (float value, int maximumLength);
float decayTextToValue (const juce::String& text);
}
