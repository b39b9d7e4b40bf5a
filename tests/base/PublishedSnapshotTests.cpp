#include <gtest/gtest.h>

#include "base/PublishedSnapshot.h"
#include "base/RelaxedAtomic.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

namespace ombrel
{
namespace
{
    /** Five words whose every field carries the same count: a mix of two publications shows. */
    struct Stamped
    {
        std::uint64_t count = 0;
        double asDouble = 0.0;
        std::int32_t low = 0;
        bool odd = false;
        std::array<std::uint64_t, 2> more {};

        static Stamped of (std::uint64_t n)
        {
            return { n, (double) n, (std::int32_t) n, (n & 1u) != 0, { n, n } };
        }

        bool whole() const { return *this == of (count); }
        bool operator== (const Stamped&) const = default;
    };
}

TEST (PublishedSnapshot, AReaderAlwaysGetsOnePublicationWhole)
{
    PublishedSnapshot<Stamped> snapshot;
    EXPECT_TRUE (snapshot.read().whole());
    EXPECT_EQ (snapshot.read().count, 0u);

    constexpr std::uint64_t publications = 200000;
    std::atomic<bool> publishing { true };
    std::thread writer ([&]
    {
        for (std::uint64_t n = 1; n <= publications; ++n)
            snapshot.publish (Stamped::of (n));
        publishing = false;
    });

    // Reads while the writer runs: each whole, and never older than the one read before.
    std::uint64_t last = 0;
    int reads = 0, torn = 0, backwards = 0;
    while (publishing)
    {
        const auto seen = snapshot.read();
        ++reads;
        torn += seen.whole() ? 0 : 1;
        backwards += seen.count < last ? 1 : 0;
        last = seen.count;
    }
    writer.join();

    EXPECT_GT (reads, 0);
    EXPECT_EQ (torn, 0);
    EXPECT_EQ (backwards, 0);
    EXPECT_EQ (snapshot.read(), Stamped::of (publications));
}

TEST (RelaxedAtomic, AnUpdateFromTwoThreadsLosesNoStep)
{
    RelaxedAtomic<std::uint32_t> count { 0 };
    constexpr std::uint32_t steps = 100000;
    const auto step = [&]
    {
        for (std::uint32_t i = 0; i < steps; ++i)
            count.update ([] (std::uint32_t c) { return c + 1; });
    };

    std::thread other (step);
    step();
    other.join();
    EXPECT_EQ (count.load(), 2 * steps);
}
} // namespace ombrel
