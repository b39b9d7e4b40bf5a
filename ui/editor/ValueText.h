#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The texts a value overlay shows for a control's value and the readings of what the user types
    into it. Pure functions, shared by every control group; the bindings put a parameter's range
    and default around them.

    Numbers are written the way juce::String (double, places) writes them: a positive count of
    decimals is fixed notation, 0 is the general form (at most six significant digits, no trailing
    zeros).

    Every reading starts from the text trimmed and lower-cased and returns a normalised position in
    0..1. A text without a number reads as 0 before clamping; a reading that would be not-a-number
    ("nan") gives the parameter's default position instead; "inf" reads as infinity and so clamps
    to the end of the range, except where a rule gives it its own meaning. */
namespace kesui
{
/** "-inf dB" at or below -90 dB, else the number (1 decimal below 10 dB in size, general above)
    and " dB". */
juce::String formatGainDb (double dB);

/** "-inf dB" at or below -79.95 dB, else 1 decimal and " dB". */
juce::String formatDecayDb (double dB);

/** The knob position itself in percent, 2 decimals: 0.5 is "50.00 %". */
juce::String formatPositionPercent (float position);

/** "OFF" for a value within 0.005 of 0, else 1 decimal and " %". */
juce::String formatPercentOrOff (double percent);

/** kHz with 2 decimals from 1000 Hz; below, Hz in the general form from 100, 1 decimal from 10 and
    2 decimals under 10. */
juce::String formatFrequency (double hz);

/** The channel strip's read-outs. Mode 0 is a frequency (kHz with 2 decimals from 1000, else Hz:
    general from 100, 1 decimal below), mode 1 a gain (1 decimal, " dB"); any other mode is the bare
    number with 2 decimals. */
juce::String formatStripValue (int mode, double value);

/** A matrix pitch in semitones: 2 decimals and " st". */
juce::String formatSemitones (double semitones);

/** A pad's timing offset: "0.00 ms" within 0.005 ms of zero, else 2 decimals and " ms". With a
    musical step (stepMs > 0; one step is a 1/64 note), an offset within 0.02 ms of a whole,
    non-zero number of steps also shows them as a signed fraction of a whole note in lowest terms:
    500 ms at 31.25 ms a step is "500.00 ms (+1/4)". */
juce::String formatPadOffset (double offsetMs, double stepMs);

/** A number, with the unit suffix (lower case) dropped when the text ends with it, clamped to the
    range. */
float parseWithSuffix (const juce::String& text, const char* suffix, const juce::NormalisableRange<float>& range,
                       float defaultPosition);

/** A tempo with 2 decimals, padded with '0' on the left to at least 6 characters: 095.50. */
juce::String formatTempo (double bpm);

/** A percentage typed with or without '%' signs, clamped to 0..100, as a position. */
float parsePercent (const juce::String& text, float defaultPosition);

/** A gain in dB; a text that begins with '-' and contains "inf" is the range's floor of -100 dB. */
float parseGainDb (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition);

/** A decay in dB; any text containing "inf" is -80 dB. */
float parseDecayDb (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition);

/** A frequency in Hz, or in kHz when it says "khz" (a lone 'k' multiplies nothing), snapped to the
    range's interval. */
float parseFrequency (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition);

/** The channel strip's entries: the text up to the first comma, "k" or "khz" for kHz in mode 0,
    units dropped, only the characters of a number kept; not snapped. */
float parseStripValue (int mode, const juce::String& text, const juce::NormalisableRange<float>& range,
                       float defaultPosition);

//==================================================================================================
// Delay time and tempo.

/** A delay time: seconds with 2 decimals from 1000 ms; below, ms in the general form from 100, 1
    decimal from 10 and 2 decimals under 10. */
juce::String formatDelayTime (double ms);

/** A time in ms, or in seconds when it ends in "s" (but not "ms"). */
float parseDelayTime (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition);

/** A tempo: only the digits and the first '.' are kept, in order (a minus sign is dropped), then
    clamped to the range. */
float parseTempo (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition);

//==================================================================================================
// Modulation rates. The rate parameters run over 0..1; each effect's engine turns that into a
// frequency by its own law, and these texts follow the same laws. Typed rates take Hz, or kHz when
// the text says "khz", and are clamped to the law's ends.

/** The mod effect: 0.1 * 65000^(v^2.2) Hz, written as formatFrequency writes it. */
juce::String formatModRate (float position);
float parseModRate (const juce::String& text, float defaultPosition);

/** The chorus: 0.05 * 100^v Hz. */
juce::String formatChorusRate (float position);
float parseChorusRate (const juce::String& text, float defaultPosition);

/** Tremolo and vibrato running free: 0.1 * 200^(v^1.8) Hz. */
juce::String formatSlowRate (float position);
float parseSlowRate (const juce::String& text, float defaultPosition);

//==================================================================================================
// Plain values with one decimal: the compressor's dB and ms, the pedal's ms and %.

juce::String formatPlainDb (double dB);
juce::String formatPlainMs (double ms);
float parsePlainDb (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition);
float parsePlainMs (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition);

/** A pedal value: 2 decimals and " ms" for a time, else 1 decimal and " %". */
juce::String formatPedalValue (double value, bool milliseconds);

/** A pedal value typed with '%' signs or a unit that starts with 'm'; clamped to the range. */
float parsePedalValue (const juce::String& text, const juce::NormalisableRange<float>& range, float defaultPosition);

} // namespace kesui
