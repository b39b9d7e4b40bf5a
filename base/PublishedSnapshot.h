#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace ombrel
{
/** A group of values that one thread publishes and other threads read as one unit: a reader gets
    either the whole of one publication or the whole of the next, never half of each.

    Meant for one writer (the audio thread, once per block), but safe with more: a host may
    prepare on one thread while a block still runs on another, and both publish. Publishing never
    waits and never allocates; a reader that meets a publication in progress reads again, which
    the writer's few stores make rare and short. Every word is an atomic, so no access is a data
    race. */
template <typename T>
class PublishedSnapshot
{
    static_assert (std::is_trivially_copyable_v<T>, "copied word by word");

public:
    PublishedSnapshot() noexcept : PublishedSnapshot (T {}) {}

    explicit PublishedSnapshot (const T& initial) noexcept { storeWords (initial, std::memory_order_relaxed); }

    PublishedSnapshot (const PublishedSnapshot&) = delete;
    PublishedSnapshot& operator= (const PublishedSnapshot&) = delete;

    /** Any thread. A publication that meets another one in progress is dropped rather than
        waiting for it: the other is just as recent, and the writer publishes again soon. */
    void publish (const T& value) noexcept
    {
        // Odd while a publication is in progress. Only the writer that turns the count from even
        // to odd writes the words, so two writers can neither mix their words nor leave the count
        // odd, which would keep every reader waiting for good. Each word's release store keeps
        // the odd count before it, and the count's release store keeps every word before the even
        // count.
        auto start = sequence.load (std::memory_order_relaxed);
        if ((start & 1u) != 0 || ! sequence.compare_exchange_strong (start, start + 1, std::memory_order_relaxed))
            return;

        storeWords (value, std::memory_order_release);
        sequence.store (start + 2, std::memory_order_release);
    }

    /** Any thread. */
    T read() const noexcept
    {
        for (;;)
        {
            // A word read with acquire that a publication in progress wrote brings its odd count
            // along, so the second reading of the count differs and the copy is taken again.
            const auto before = sequence.load (std::memory_order_acquire);
            std::array<std::uint64_t, numWords> copy;
            for (size_t i = 0; i < numWords; ++i)
                copy[i] = words[i].load (std::memory_order_acquire);

            if ((before & 1u) == 0 && sequence.load (std::memory_order_relaxed) == before)
            {
                T value;
                std::memcpy (static_cast<void*> (&value), copy.data(), sizeof (T));
                return value;
            }
        }
    }

private:
    static constexpr size_t numWords = (sizeof (T) + sizeof (std::uint64_t) - 1) / sizeof (std::uint64_t);

    void storeWords (const T& value, std::memory_order order) noexcept
    {
        std::array<std::uint64_t, numWords> copy {};
        std::memcpy (copy.data(), &value, sizeof (T));
        for (size_t i = 0; i < numWords; ++i)
            words[i].store (copy[i], order);
    }

    std::atomic<std::uint32_t> sequence { 0 };
    std::array<std::atomic<std::uint64_t>, numWords> words {};
};
} // namespace ombrel
