#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace ombrel
{
/** A millisecond counter that wraps like juce::Time::getMillisecondCounter; compare two readings
    by their unsigned difference. Tests pass their own and move it by hand. */
using MillisecondClock = std::function<juce::uint32()>;

/** The system's millisecond counter. */
inline MillisecondClock systemMillisecondClock()
{
    return [] { return juce::Time::getMillisecondCounter(); };
}
}
