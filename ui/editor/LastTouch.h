#pragma once

#include <juce_core/juce_core.h>

/** When the user last edited the matrix. Each editor keeps its own copy, which holds its refresh
    of the matrix back for a moment after a touch; the process-wide copy is shared by every
    instance in the host process. Message thread only. */
namespace kesui
{
inline constexpr juce::uint32 matrixTouchHoldMs = 120;

/** Whether a stamp at now replaces the stored process-wide time: not earlier than it, or so much
    earlier (over a second) that the stored time cannot be a recent touch. */
constexpr bool replacesLastTouch (juce::uint32 stored, juce::uint32 now)
{
    return now >= stored || stored - now > 1000;
}

/** More than the hold has passed since the touch, by the unsigned difference of the two counter
    readings, so the test survives the counter's wrap. */
constexpr bool isTouchHoldOver (juce::uint32 now, juce::uint32 lastTouch)
{
    return (juce::uint32) (now - lastTouch) > matrixTouchHoldMs;
}

juce::uint32 getProcessLastTouchMs();
void stampProcessLastTouch (juce::uint32 now);
} // namespace kesui
