#include "processor/EngineTypes.h"

namespace ombrel::engine
{
EngineParameters::EngineParameters (juce::AudioProcessorValueTreeState& tree)
{
    auto raw = [&tree] (const char* id) { return tree.getRawParameterValue (id); };

    inGainDb = raw ("IN_GAIN_DB");
    outGainDb = raw ("OUT_GAIN_DB");
    delayMs = raw ("DELAY_MS");
    preDelayMs = raw ("PREDELAY_MS");
    preDelayDivision = raw ("PREDELAY_DIV");
    preDelayAltClock = raw ("PREDELAY_ALT_CLOCK");
    feedback = raw ("FEEDBACK");
    mix = raw ("MIX");
    wetKill = raw ("WETKILL");
    dryKill = raw ("DRYKILL");
    timeMode = raw ("TIME_MODE");
    syncToHost = raw ("SYNC_TO_HOST");
    bpmManual = raw ("BPM_MANUAL");
    noteDivision = raw ("NOTE_DIVISION");
    numTaps = raw ("NUM_TAPS");
    repeater = raw ("REPEATER");
    crossfeed = raw ("CROSSFEED");
    decayEndDb = raw ("DECAY_END_DB");
    reverse = raw ("REVERSE");
}
}
