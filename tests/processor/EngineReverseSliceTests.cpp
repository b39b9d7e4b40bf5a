/*
 * Checks the reverse-slice mode at 8 kHz with a 100 ms delay. In this mode each 800-sample slice
 * of input plays backwards during the next slice, with 16-sample fades at both edges. Each test
 * builds a fresh harness through reverseSliceHarness and turns the mode on by setting
 * PITCH_CONST_TIME to 0. It then compares the output sample by sample with the reversed ramp, or
 * checks where an impulse's echo lands. The tests also cover the pad-flip flags the engine raises,
 * pre-delay on reversed pads, and a reversed pad playing forward outside the mode.
 */
#include <gtest/gtest.h>

#include "tests/processor/EngineTestHarness.h"

namespace ombrel
{
using ombrel::test::EngineHarness;
using ombrel::test::Signal;

namespace
{
// 100 ms slices at 8 kHz, edge fades of 2 ms.
constexpr int slice = 800;
constexpr float edge = 16.0f;

/** A ramp through the first slice, silence after it. */
Signal firstSliceRamp (int length)
{
    Signal s ((size_t) length, 0.0f);
    for (int i = 0; i < slice; ++i)
        s[(size_t) i] = (float) (i + 1) / (float) slice;
    return s;
}

// Rises over the first 16 samples and falls over the last 16: phase 8 gives 0.5, phase 400 gives
// 1, and phases 0 and 800 give 0.
float edgeFade (int phase)
{
    return juce::jmin (juce::jlimit (0.0f, 1.0f, (float) phase / edge), juce::jlimit (0.0f, 1.0f, (float) (slice - phase) / edge));
}

EngineHarness& reverseSliceHarness (EngineHarness& h, int padState)
{
    h.set (ids::DELAY_MS, 100.0f);
    h.setPad (0, 0, padState);
    return h;
}

// Output sample slice + phase must equal input sample slice - phase, faded. At phase 1 that is the
// ramp's top value of 1.0 scaled by 1/16; at phase 0 it is the silent sample 800 scaled by 0.
void expectReversedFirstSlice (const Signal& out, const Signal& input)
{
    for (int phase = 0; phase < slice; ++phase)
        ASSERT_NEAR (out[(size_t) (slice + phase)], input[(size_t) (slice - phase)] * edgeFade (phase), 1e-5f) << phase;
}
}

TEST (EngineReverseSlice, ReversedPadPlaysThePreviousSliceBackwardsWithEdgeFades)
{
    EngineHarness h;
    reverseSliceHarness (h, ombrel::padReversed);
    h.set (ids::PITCH_CONST_TIME, 0.0f);
    h.processor.suppressNextPadFlip();

    const auto input = firstSliceRamp (2 * slice + 100);
    const auto out = h.runMono (input);
    expectReversedFirstSlice (out, input);
    EXPECT_FALSE (h.processor.padFlipRequested.load());
}

TEST (EngineReverseSlice, SwitchingTheModeOnReversesEveryActivePadAtOnce)
{
    // A Normal pad sounds reversed from the first block of the mode, before the pad-flip
    // message has changed any parameter.
    EngineHarness h;
    reverseSliceHarness (h, ombrel::padNormal);
    h.set (ids::PITCH_CONST_TIME, 0.0f);

    const auto input = firstSliceRamp (2 * slice + 100);
    expectReversedFirstSlice (h.runMono (input), input);
    EXPECT_TRUE (h.processor.autoFlipPending.load());
}

TEST (EngineReverseSlice, ForwardPadsSkipThePreDelayWhileReversedPadsAddIt)
{
    struct Row { int padState; int echoAt; };
    // Pre-delay is 80 samples here. The normal echo lands at 100 + 800 = 900. The reversed read
    // reaches the impulse at phase 800 - 80 - 100 = 620, which is output sample 1420.
    for (const auto& row : { Row { ombrel::padNormal, slice },
                             Row { ombrel::padReversed, slice + (slice - 80 - 100) } })
    {
        EngineHarness h;
        reverseSliceHarness (h, row.padState);
        h.set (ids::PREDELAY_MS, 10.0f);
        h.set (ids::PITCH_CONST_TIME, 0.0f);
        h.processor.suppressNextPadFlip();

        // An impulse at 100; the reversed read meets it where slice - phase - pre-delay = 100.
        EXPECT_EQ (ombrel::test::peaksAbove (h.runMono (EngineHarness::impulse (2 * slice, 100))),
                   std::vector<int> { row.echoAt + (row.padState == ombrel::padNormal ? 100 : 0) });
    }
}

TEST (EngineReverseSlice, OutsideTheModeAReversedPadPlaysForward)
{
    const auto input = firstSliceRamp (2 * slice);
    Signal outputs[2];
    int index = 0;
    for (const auto state : { ombrel::padReversed, ombrel::padNormal })
    {
        EngineHarness h;
        reverseSliceHarness (h, state);
        outputs[index++] = h.runMono (input);
    }
    // Outside the mode the two pad states must give identical output, a plain 800-sample delay of
    // the input.
    EXPECT_EQ (outputs[0], outputs[1]);
    EXPECT_NEAR (outputs[0][slice + 10], input[10], 1e-6f);
}
} // namespace ombrel
