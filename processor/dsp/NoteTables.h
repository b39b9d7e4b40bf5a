#pragma once

namespace ombrel::dsp
{
/** Seconds of one NOTE_DIVISION step (17 entries, "1/32T" to "2 bars") at a tempo; one beat is a
    quarter note. An index above the table uses its last entry, a negative one its first. */
double noteDivisionSeconds (int index, double bpm) noexcept;

/** Seconds of one TREM_DIV / VIB_DIV step (20 entries, "1/64T" to "1 Bar"). */
double modDivisionSeconds (int index, double bpm) noexcept;

/** Seconds of one beat at a tempo, the tempo first raised to at least 1 BPM. */
double secondsPerBeat (double bpm) noexcept;
}
