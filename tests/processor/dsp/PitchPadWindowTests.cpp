#include <gtest/gtest.h>

#include "processor/dsp/PitchShifting.h"

#include <vector>

namespace ombrel
{
using namespace ombrel::dsp;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int lineLength = 1 << 16;
constexpr int runLength = 256;
constexpr double maxBack = lineLength - runLength - 3;

/** A delay line that reads nothing but notes where every grain read lands. */
struct RecordingLine
{
    std::vector<double>* reads;

    static int ringLength() noexcept { return lineLength; }
    static double wrap (double position) noexcept { return wrapPosition (position, lineLength); }

    CubicTaps tapsAt (int index, float t) const
    {
        reads->push_back ((double) index + (double) t);
        return {};
    }
};

struct Outcome
{
    int outside = 0;            // reads ahead of the head or behind maxBack
    int outsideInHeldRuns = 0;  // of those, reads in runs that holdsRun let through unchecked
};

/** A pad `delay` samples behind the head of a line written one sample per sample, read by its
    grains for many runs, with or without the window; counts the reads that leave it. */
Outcome readThroughGrains (double ratio, double delay, bool limited)
{
    GrainState grains;
    grains.prepare (sampleRate, GrainSeeds::forPad (3, 5));
    auto block = PitchBlockInfo::next ({}, sampleRate);
    const auto grainLength = padGrainLength (sampleRate, ratio, delay);

    Outcome outcome;
    std::vector<double> reads, positions (runLength);
    std::vector<float> out (runLength);
    auto head = 1000;

    for (int run = 0; run < 200; ++run)
    {
        for (int n = 0; n < runLength; ++n)
            positions[(size_t) n] = (double) (lineLength + (head + n) % lineLength) - delay;

        const PadReadWindow window { positions.data(), head, lineLength, maxBack };
        const auto held = window.holdsRun (grains, runLength, ratio, sampleRate, window.padBackRange (runLength));

        reads.clear();
        const auto baseAt = [&] (int n) { return positions[(size_t) n]; };
        if (limited)
            shiftTwoGrainsRun (grains, runLength, ratio, grainLength, block, baseAt, RecordingLine { &reads }, out.data(), window);
        else
            shiftTwoGrainsRun (grains, runLength, ratio, grainLength, block, baseAt, RecordingLine { &reads }, out.data());

        for (size_t r = 0; r < reads.size(); ++r)
        {
            const auto back = wrapPosition (window.headAt ((int) r / 2) - reads[r], lineLength);
            if (back < 1.0 || back > maxBack)
            {
                ++outcome.outside;
                outcome.outsideInHeldRuns += held ? 1 : 0;
            }
        }

        head = (head + runLength) % lineLength;
        block = PitchBlockInfo::next (block, sampleRate);
    }
    return outcome;
}
}

// Grains faster than the pad overtake a short delay's write head, and slow ones lag a delay near
// the end of the memory into samples already overwritten. The window keeps every read inside
// what the line holds; and a run that holdsRun lets through unchecked never needed the check.
TEST (PitchPadWindow, GrainReadsStayInsideTheWrittenHistory)
{
    struct Row
    {
        double ratio, delay;
        bool leavesUnlimited;   // whether the plain grains read outside the window at all
    };
    const Row rows[] { { 8.0, 48.0, true },        { 2.0, 64.0, true },           { 1.5, 2000.0, false },
                       { 0.5, 5000.0, false },     { 0.1, maxBack - 20.0, true }, { 0.7, maxBack - 5.0, true },
                       { 1.0001, 1.0, true } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << "ratio " << row.ratio << " delay " << row.delay);
        const auto plain = readThroughGrains (row.ratio, row.delay, false);
        EXPECT_EQ (plain.outside > 0, row.leavesUnlimited);
        EXPECT_EQ (plain.outsideInHeldRuns, 0);
        EXPECT_EQ (readThroughGrains (row.ratio, row.delay, true).outside, 0);
    }
}

// Reads inside the window pass untouched; outside it they go to its nearest edge, on the side
// the read really lies on: a ring position just ahead of the head is also one a whole line
// behind it, and the pad's own position, near which its grains read, tells which it is.
TEST (PitchPadWindow, LimitsReadsToTheNearestEdge)
{
    constexpr int head = 100;
    constexpr auto oldest = (double) head - maxBack + lineLength;   // the ring position maxBack behind

    struct Row
    {
        double padBack, position, expected;
    };
    const Row rows[] { { 500.0, 50.0, 50.0 },                   // 50 behind: inside
                       { 500.0, 99.0, 99.0 },                   // one behind: the newest allowed
                       { 500.0, 99.5, 99.0 },                   // half a sample behind
                       { 500.0, 130.0, 99.0 },                  // 30 ahead
                       { 500.0, oldest - 7.0, 99.0 },           // 252 ahead of a pad near the head
                       { maxBack - 100.0, oldest, oldest },     // the oldest allowed
                       { maxBack - 100.0, oldest - 7.0, oldest } };   // 7 too far behind a pad near the end

    for (const auto& row : rows)
    {
        const double positions[] { (double) (lineLength + head) - row.padBack };
        const PadReadWindow window { positions, head, lineLength, maxBack };
        EXPECT_DOUBLE_EQ (window (0, row.position), row.expected) << row.padBack << " " << row.position;
    }
}
} // namespace ombrel
