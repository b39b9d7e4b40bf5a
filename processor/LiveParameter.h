#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <type_traits>

namespace ombrel
{
/** A parameter the audio thread reads every block: its value is found once by ID when the owner
    is built, so a read is one relaxed load, with no lookup and no lock. A layout without the
    parameter (the AAX revision has fewer) reads the fallback.

    T is float for continuous values, int for choices and whole numbers (the index: the tree
    holds them as exact whole numbers) and bool for switches (on above one half). */
template <typename T>
class LiveParameter
{
    static_assert (std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, bool>);

public:
    LiveParameter() = default;

    LiveParameter (const juce::AudioProcessorValueTreeState& tree, juce::StringRef parameterId)
        : value (tree.getRawParameterValue (parameterId))
    {
    }

    bool exists() const noexcept { return value != nullptr; }

    /** With order = acquire, whatever the setting thread stored before it set the parameter is
        seen after the read too. */
    T read (T fallback, std::memory_order order = std::memory_order_relaxed) const noexcept
    {
        if (value == nullptr)
            return fallback;

        const auto raw = value->load (order);

        if constexpr (std::is_same_v<T, bool>)
            return raw > 0.5f;
        else if constexpr (std::is_same_v<T, int>)
            return std::isfinite (raw) ? juce::roundToInt (raw) : fallback;
        else
            return raw;
    }

private:
    const std::atomic<float>* value = nullptr;
};
}
