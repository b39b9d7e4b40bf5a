/*
 * Binds each engine parameter handle to its parameter in the given tree by id, once, when the
 * engine parameters are built. The engine then reads parameters through these members instead of
 * looking them up by id each block.
 */
#include "processor/EngineTypes.h"

#include "base/ParameterIds.h"

namespace ombrel
{
EngineParameters::EngineParameters (juce::AudioProcessorValueTreeState& tree)
    : inGainDb (tree, ids::IN_GAIN_DB),
      outGainDb (tree, ids::OUT_GAIN_DB),
      delayMs (tree, ids::DELAY_MS),
      preDelayMs (tree, ids::PREDELAY_MS),
      preDelayDivision (tree, ids::PREDELAY_DIV),
      preDelayAltClock (tree, ids::PREDELAY_ALT_CLOCK),
      feedback (tree, ids::FEEDBACK),
      mix (tree, ids::MIX),
      wetKill (tree, ids::WETKILL),
      dryKill (tree, ids::DRYKILL),
      timeMode (tree, ids::TIME_MODE),
      syncToHost (tree, ids::SYNC_TO_HOST),
      bpmManual (tree, ids::BPM_MANUAL),
      noteDivision (tree, ids::NOTE_DIVISION),
      numTaps (tree, ids::NUM_TAPS),
      repeater (tree, ids::REPEATER),
      crossfeed (tree, ids::CROSSFEED),
      decayEndDb (tree, ids::DECAY_END_DB),
      reverse (tree, ids::REVERSE)
{
}
}
