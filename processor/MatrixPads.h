#pragma once

class KestrovaDelayAudioProcessor;

/** How a pad's choice becomes its matrix cell, in one place for every route a cell is made by:
    the pad's change handler, a new matrix row, a restored state. */
namespace ombrel
{
/** A pad parameter's value as its choice: 0 Off, 1 Reversed, 2 Normal; not a finite number: Off. */
int padChoiceOf (float parameterValue) noexcept;

/** The cell a choice gives: full level for Normal and Reversed alike, 0 for Off. */
float padCellLevel (int choice) noexcept;

/** A cell level as the engine may multiply by it: 0..1, and 0 for what is not a number. */
float clampCellLevel (float level) noexcept;

/** Copies every pad parameter's current choice into the processor's cached pad choices. */
void cachePadChoices (KestrovaDelayAudioProcessor& processor);
}
