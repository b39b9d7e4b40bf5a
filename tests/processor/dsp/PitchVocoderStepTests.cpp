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

TEST (PitchVocoderSteps, PhaseLockingTurnsTheBinsAroundEachPeakAsPeakByPeak)
{
    // Noise, where nearly every third bin is a peak, and isolated peaks 14 to 26 bins apart
    // with falling skirts, whose bins reach the six on either side; in some, bins whose summed
    // component has no phase (both sums 0).
    struct Case
    {
        bool isolatedPeaks;
        float silentComponentProbability;
    };
    const Case cases[] { { false, 0.0f }, { true, 0.0f }, { true, 0.3f }, { false, 0.3f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << (c.isolatedPeaks ? "isolated peaks" : "noise") << ", silent " << c.silentComponentProbability);
        StepRig rig;
        auto& w = *rig.work;

        std::vector<int> centres;
        for (auto p = 8; p < lastShiftableBin; p += (int) rig.uniform (14.0f, 26.0f))
            centres.push_back (p);

        auto largest = 0.0f;
        for (int j = 1; j <= lastShiftableBin; ++j)
        {
            auto m = rig.uniform (0.0f, 0.6f);
            if (c.isolatedPeaks)
            {
                m = 0.0f;
                for (const auto p : centres)
                    m = std::max (m, (1.0f + 0.01f * (float) p) * std::pow (0.8f, (float) std::abs (j - p)));
            }
            w.shifted()[j] = m;
            largest = std::max (largest, m);
            const auto silent = rig.uniform (0.0f, 1.0f) < c.silentComponentProbability;
            w.cosineSum()[j] = silent ? 0.0f : rig.uniform (-1.0f, 1.0f);
            w.sineSum()[j] = silent ? 0.0f : rig.uniform (-1.0f, 1.0f);
            const auto angle = rig.uniform (-3.14f, 3.14f);
            w.phasorCos()[j] = std::cos (angle);
            w.phasorSin()[j] = std::sin (angle);
        }

        // The plain form: unit components, peaks, then every peak's bins in turn.
        const auto* m = w.shifted();
        std::vector<float> unitCos (paddedBins), unitSin (paddedBins);
        std::vector<int> peaks;
        const auto peakThreshold = std::max (largest * 0.004f, 1.0e-7f);
        for (int j = 0; j < paddedBins; ++j)
        {
            const auto cs = w.cosineSum()[j], sn = w.sineSum()[j];
            const auto length = std::sqrt (cs * cs + sn * sn);
            unitCos[(size_t) j] = length > 1.0e-7f ? cs / length : 0.0f;
            unitSin[(size_t) j] = length > 1.0e-7f ? sn / length : 0.0f;
            const auto neighbour = std::max (m[j - 1], m[j + 1]);
            if (m[j] > peakThreshold && m[j] >= m[j - 1] && m[j] > m[j + 1] && (m[j] > 1.006f * neighbour || m[j] > 0.03f * largest))
                peaks.push_back (j);
        }
        ASSERT_GT (peaks.size(), 2u);

        std::vector<float> expectedCos (w.phasorCos(), w.phasorCos() + paddedBins);
        std::vector<float> expectedSin (w.phasorSin(), w.phasorSin() + paddedBins);
        const auto lockThreshold = std::max (largest * 4.0e-4f, 1.0e-7f);
        const auto numPeaks = (int) peaks.size();
        for (int i = 0; i < numPeaks; ++i)
        {
            const auto p = peaks[(size_t) i];
            const auto first = std::max (i == 0 ? 1 : (peaks[(size_t) i - 1] + p + 1) / 2, p - 6);
            const auto last = std::min (i + 1 == numPeaks ? lastShiftableBin : (p + peaks[(size_t) i + 1] + 1) / 2 - 1, p + 6);
            const auto up = (size_t) p;
            const auto limit = unitCos[up] * unitCos[up] + unitSin[up] * unitSin[up] > 0.5f ? 0.92f * m[p] : -1.0f;
            const auto turnCos = expectedCos[up] * unitCos[up] + expectedSin[up] * unitSin[up];
            const auto turnSin = expectedSin[up] * unitCos[up] - expectedCos[up] * unitSin[up];

            for (int bin = first; bin <= last; ++bin)
            {
                const auto b = (size_t) bin;
                if (bin != p && m[bin] > lockThreshold && m[bin] <= limit && unitCos[b] * unitCos[b] + unitSin[b] * unitSin[b] > 0.5f)
                {
                    expectedCos[b] = turnCos * unitCos[b] - turnSin * unitSin[b];
                    expectedSin[b] = turnSin * unitCos[b] + turnCos * unitSin[b];
                }
            }
        }

        lockPhases<Float4> (w, largest);

        expectSameBits (w.phasorCos(), expectedCos.data(), 0, paddedBins, "cosine");
        expectSameBits (w.phasorSin(), expectedSin.data(), 0, paddedBins, "sine");
    }
}
}
