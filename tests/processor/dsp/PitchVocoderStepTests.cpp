#include <gtest/gtest.h>

#include "processor/dsp/PitchShifterVoice.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "processor/dsp/PitchVectorMath.h"
#include "processor/dsp/PitchVocoderKernel.h"

namespace ombrel
{
// Single steps of the vocoder frame, each against the plain scalar loop it stands for. The
// steps are rearranged for speed only: every float must come out bit for bit as the plain
// loop gives it, in the same order of additions.

using namespace ombrel::dsp;
using namespace ombrel::dsp::vocoder;

namespace
{
using pitchmath::Float4;

std::uint32_t bitsOf (float x)
{
    return std::bit_cast<std::uint32_t> (x);
}

/** Bins lo..hi - 1 of two arrays, bit for bit; the first difference is reported. */
void expectSameBits (const float* actual, const float* expected, int lo, int hi, const char* what)
{
    for (int j = lo; j < hi; ++j)
        if (bitsOf (actual[j]) != bitsOf (expected[j]))
        {
            ADD_FAILURE() << what << " differs at bin " << j << ": " << actual[j] << " instead of " << expected[j];
            return;
        }
}

/** A workspace with noise in every bin that a frame reads; the processFrame instantiation
    keeps every step of the kernel in this file in use. */
struct StepRig
{
    StepRig()
    {
        [[maybe_unused]] const auto frame = &processFrame<Float4>;
    }

    std::unique_ptr<Workspace> work = std::make_unique<Workspace>();
    std::mt19937 random { 7 };

    float uniform (float lo, float hi) { return std::uniform_real_distribution<float> (lo, hi) (random); }
};

/** How the targets of bins 1..511 are laid out: the summing step must keep each target's
    order of additions however they come. */
enum class TargetPattern
{
    risingFifth,    // about 1.5 k with jitter: targets repeat, skip and come back
    fallingOctave,  // about k / 2: long runs of one target
    scattered,      // anywhere, bins going nowhere among them
};

void setTargets (StepRig& rig, TargetPattern pattern)
{
    auto& w = *rig.work;
    w.target.fill (discard);
    for (int k = 1; k <= lastShiftableBin; ++k)
    {
        auto j = discard;
        if (pattern == TargetPattern::risingFifth)
            j = (int) std::lround (1.5f * ((float) k + rig.uniform (-2.0f, 2.0f)));
        else if (pattern == TargetPattern::fallingOctave)
            j = (int) std::lround (0.5f * ((float) k + rig.uniform (-1.0f, 1.0f)));
        else
            j = rig.uniform (0.0f, 1.0f) < 0.2f ? discard : (int) rig.uniform (1.0f, (float) lastShiftableBin);

        w.target[(size_t) k] = j == discard ? discard : std::clamp (j, 1, lastShiftableBin);
    }
}
}

TEST (PitchVocoderSteps, SummingIntoTargetsAddsInAscendingBinOrder)
{
    for (const auto pattern : { TargetPattern::risingFifth, TargetPattern::fallingOctave, TargetPattern::scattered })
        for (const auto high : { true, false })
        {
            SCOPED_TRACE (::testing::Message() << "pattern " << (int) pattern << (high ? ", HiQ" : ", MidQ"));
            StepRig rig;
            auto& w = *rig.work;

            // Two frames, so that what the first leaves behind shows up in the second.
            for (int frame = 0; frame < 2; ++frame)
            {
                for (int k = 0; k < numBins; ++k)
                {
                    w.magnitude()[k] = rig.uniform (0.0f, 2.0f);
                    w.weightedFrequency()[k] = rig.uniform (0.0f, 20000.0f);
                    w.spectrum[(size_t) (2 * k)] = rig.uniform (-1.0f, 1.0f);
                    w.spectrum[(size_t) (2 * k + 1)] = rig.uniform (-1.0f, 1.0f);
                }
                setTargets (rig, pattern);

                std::array<std::vector<float>, 4> expected;
                for (auto& sums : expected)
                    sums.assign (paddedBins, 0.0f);
                for (int k = 1; k <= lastShiftableBin; ++k)
                {
                    const auto j = w.target[(size_t) k];
                    if (j == discard)
                        continue;
                    expected[0][(size_t) j] += w.magnitude()[k];
                    expected[1][(size_t) j] += w.weightedFrequency()[k];
                    expected[2][(size_t) j] += w.spectrum[(size_t) (2 * k)];
                    expected[3][(size_t) j] += w.spectrum[(size_t) (2 * k + 1)];
                }

                if (high)
                    sumIntoTargets<Float4, true> (w);
                else
                    sumIntoTargets<Float4, false> (w);

                expectSameBits (w.shifted(), expected[0].data(), 0, paddedBins, "magnitude sum");
                expectSameBits (w.frequencySum(), expected[1].data(), 0, paddedBins, "frequency sum");
                if (high)
                {
                    expectSameBits (w.cosineSum(), expected[2].data(), 0, paddedBins, "cosine sum");
                    expectSameBits (w.sineSum(), expected[3].data(), 0, paddedBins, "sine sum");
                }

                // Peak finding reads one bin past each end.
                EXPECT_EQ (w.shifted()[-1], 0.0f);
                EXPECT_EQ (w.shifted()[paddedBins], 0.0f);
            }
        }
}
}
