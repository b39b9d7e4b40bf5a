#pragma once

#include <juce_core/juce_core.h>

/** When the user last edited the matrix. Each editor keeps its own time, which holds its refresh of
    the matrix back for a moment after a touch; another instance's editor has nothing to hold back
    for, so nothing is shared. Message thread only. */
namespace kesui
{
inline constexpr juce::uint32 matrixTouchHoldMs = 120;

/** More than the hold has passed since the touch, by the unsigned difference of the two counter
    readings, so the test survives the counter's wrap. */
constexpr bool isTouchHoldOver (juce::uint32 now, juce::uint32 lastTouch)
{
    return (juce::uint32) (now - lastTouch) > matrixTouchHoldMs;
}
} // namespace kesui
