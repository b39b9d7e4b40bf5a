#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"

TEST (ProcessorLifecycle, ReportsItsIdentity)
{
    KestrovaDelayAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Ombrel Delay v1.0.2");
    EXPECT_EQ (processor.getParameters().size(), 591);
}
