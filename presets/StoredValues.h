#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

/** Reading parameter values out of stored state trees. */
namespace ombrel::storedvalues
{
/** A stored value as a number; text is read as a decimal number. */
inline double numberOf (const juce::var& value)
{
    return value.isString() ? value.toString().getDoubleValue() : (double) value;
}

/** A plain value as the parameter's 0..1 value, clamped to its range first. */
inline float normalisedFromPlain (const juce::RangedAudioParameter& parameter, double plain)
{
    const auto& range = parameter.getNormalisableRange();
    return parameter.convertTo0to1 ((float) juce::jlimit ((double) range.start, (double) range.end, plain));
}

/** Sets a parameter inside a change gesture, notifying the host. */
inline void setWithGesture (juce::RangedAudioParameter& parameter, float normalised)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}
}
