/*
 * Checks that CrossoverLanes, fed 16 channels of uniform noise at 96 kHz, gives low and high
 * outputs float-equal (within a few ULPs) to JUCE's LinkwitzRileyFilter run channel by channel.
 * The cutoffs sit near the bottom, the middle and the top of the audio range.
 */
#include <gtest/gtest.h>

#include "processor/dsp/CrossoverLanes.h"

#include <juce_dsp/juce_dsp.h>

namespace ombrel
{
TEST (CrossoverLanes, SplitsEveryChannelExactlyAsTheFrameworkCrossover)
{
    constexpr int channels = 16;
    constexpr double rate = 96000.0;

    for (float cutoff : { 20.0f, 2500.0f, 43200.0f })
    {
        ombrel::dsp::CrossoverLanes lanes;
        lanes.setCutoff (cutoff, rate);

        juce::dsp::LinkwitzRileyFilter<float> reference;
        // The block size of 64 only sizes prepare; the reference is then driven one sample per
        // call, like split.
        reference.prepare ({ rate, 64, (juce::uint32) channels });
        reference.setCutoffFrequency (cutoff);

        // A fixed seed makes every run feed the same noise, so a failure names a reproducible
        // channel and sample.
        juce::Random random (7);

        for (int i = 0; i < 2000; ++i)
        {
            float x[channels], low[channels], high[channels];

            for (auto& s : x)
                s = random.nextFloat() * 2.0f - 1.0f;

            lanes.split<channels> (x, low, high);

            for (int c = 0; c < channels; ++c)
            {
                float expectedLow = 0.0f, expectedHigh = 0.0f;
                // Each call advances only channel c's state, so calling once per channel per frame
                // keeps the reference in step with one split call.
                reference.processSample (c, x[c], expectedLow, expectedHigh);
                ASSERT_FLOAT_EQ (low[c], expectedLow) << cutoff << " Hz, channel " << c << ", sample " << i;
                ASSERT_FLOAT_EQ (high[c], expectedHigh) << cutoff << " Hz, channel " << c << ", sample " << i;
            }
        }
    }
}
} // namespace ombrel
