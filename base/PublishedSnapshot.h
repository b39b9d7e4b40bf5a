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

    One writer only (the audio thread, once per block). Publishing never waits and never
    allocates; a reader that meets a publication in progress reads again, which the writer's few
    stores make rare and short. Every word is an atomic, so no access is a data race. */
template <typename T>
class PublishedSnapshot
{
    static_assert (std::is_trivially_copyable_v<T>, "copied word by word");

public:
    PublishedSnapshot() noexcept : PublishedSnapshot (T {}) {}

    explicit PublishedSnapshot (const T& initial) noexcept { storeWords (initial); }

    PublishedSnapshot (const PublishedSnapshot&) = delete;
    PublishedSnapshot& operator= (const PublishedSnapshot&) = delete;

    /** The writer's thread only. */
    void publish (const T& value) noexcept
    {
        const auto start = sequence.load (std::memory_order_relaxed);
        sequence.store (start + 1, std::memory_order_relaxed);   // odd: a publication in progress
        std::atomic_thread_fence (std::memory_order_release);
        storeWords (value);
        sequence.store (start + 2, std::memory_order_release);
    }

    /** Any thread. */
    T read() const noexcept
    {
        for (;;)
        {
            const auto before = sequence.load (std::memory_order_acquire);
            std::array<std::uint64_t, numWords> copy;
            for (size_t i = 0; i < numWords; ++i)
                copy[i] = words[i].load (std::memory_order_relaxed);
            std::atomic_thread_fence (std::memory_order_acquire);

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

    void storeWords (const T& value) noexcept
    {
        std::array<std::uint64_t, numWords> copy {};
        std::memcpy (copy.data(), &value, sizeof (T));
        for (size_t i = 0; i < numWords; ++i)
            words[i].store (copy[i], std::memory_order_relaxed);
    }

    std::atomic<std::uint32_t> sequence { 0 };
    std::array<std::atomic<std::uint64_t>, numWords> words {};
};
} // namespace ombrel
