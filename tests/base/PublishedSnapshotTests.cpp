#include <gtest/gtest.h>

#include "base/PublishedSnapshot.h"
#include "base/RelaxedAtomic.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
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

TEST (PublishedSnapshot, TwoWritersAtOnceNeverLeaveItUnreadable)
{
    // Shared with the reader's thread, which outlives the test if a read never returns: the test
    // then fails instead of hanging.
    struct Shared
    {
        PublishedSnapshot<Stamped> snapshot;
        std::atomic<int> writing { 2 };
    };
    const auto shared = std::make_shared<Shared>();

    // What the reader saw while the two wrote, then its first read once they were done.
    struct Seen
    {
        int torn = 0;
        Stamped last;
    };
    std::promise<Seen> promise;
    auto seen = promise.get_future();
    std::thread ([shared, promise = std::move (promise)]() mutable
    {
        Seen result;
        while (shared->writing > 0)
            result.torn += shared->snapshot.read().whole() ? 0 : 1;
        result.last = shared->snapshot.read();
        promise.set_value (result);
    }).detach();

    // As a host that prepares on one thread while a block still runs on another: both publish,
    // each its own run of counts.
    constexpr std::uint64_t perWriter = 200000;
    std::atomic<bool> go { false };
    const auto writeFrom = [&shared, &go] (std::uint64_t first)
    {
        while (! go)
            std::this_thread::yield();
        for (auto n = first; n < first + perWriter; ++n)
            shared->snapshot.publish (Stamped::of (n));
        --shared->writing;
    };
    std::thread first (writeFrom, 1), second (writeFrom, 1 + perWriter);
    go = true;
    first.join();
    second.join();

    ASSERT_EQ (seen.wait_for (std::chrono::seconds (30)), std::future_status::ready) << "a read never returned";
    const auto result = seen.get();
    EXPECT_EQ (result.torn, 0);
    EXPECT_TRUE (result.last.whole()) << "one of the publications, whole";
    EXPECT_GE (result.last.count, 1u);
    EXPECT_LE (result.last.count, 2 * perWriter);

    // Publishing goes on as before.
    shared->snapshot.publish (Stamped::of (7));
    EXPECT_EQ (shared->snapshot.read(), Stamped::of (7));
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
