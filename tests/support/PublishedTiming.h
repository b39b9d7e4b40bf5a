#pragma once

#include "processor/PluginProcessor.h"

namespace ombrel::test
{
/** Publishes a block's timing as the audio thread does at the end of a block: the defaults, with
    whatever edit sets on top. */
template <typename Edit>
void publishTiming (KestrovaDelayAudioProcessor& processor, Edit&& edit)
{
    BlockTiming timing;
    edit (timing);
    processor.publishedTiming.publish (timing);
}

/** A last block that ran at this tempo. */
inline void publishTempo (KestrovaDelayAudioProcessor& processor, float bpm)
{
    publishTiming (processor, [bpm] (BlockTiming& timing) { timing.bpm = bpm; });
}
}
