#pragma once

#include <atomic>

namespace ombrel
{
/** A value that one thread writes and another reads whole, with no ordering against other memory.
    Reads and writes look like those of a plain value, so per-pad and per-channel arrays that the
    message thread edits and the audio thread reads stay readable at the call sites. */
template <typename T>
class RelaxedAtomic
{
public:
    constexpr RelaxedAtomic() noexcept = default;
    constexpr RelaxedAtomic (T initial) noexcept : value (initial) {}
    RelaxedAtomic (const RelaxedAtomic& other) noexcept : value (other.load()) {}

    RelaxedAtomic& operator= (T v) noexcept            { store (v); return *this; }
    RelaxedAtomic& operator= (const RelaxedAtomic& o) noexcept { store (o.load()); return *this; }

    operator T() const noexcept                         { return load(); }
    T load() const noexcept                             { return value.load (std::memory_order_relaxed); }
    void store (T v) noexcept                           { value.store (v, std::memory_order_relaxed); }
    T exchange (T v) noexcept                           { return value.exchange (v, std::memory_order_relaxed); }

    /** Replaces the value with change (value) as one step, however other threads store meanwhile;
        returns the new value. */
    template <typename Change>
    T update (Change&& change) noexcept
    {
        auto expected = load();
        auto desired = change (expected);
        while (! value.compare_exchange_weak (expected, desired, std::memory_order_relaxed))
            desired = change (expected);
        return desired;
    }

private:
    std::atomic<T> value {};
    static_assert (std::atomic<T>::is_always_lock_free, "shared with the audio thread: must be lock-free");
};
}
