/*
 * Tracks, per thread, which object is putting a stored state back, and snaps each ranged parameter
 * onto the normalised value its plain value maps back to. Each scope keeps the owner it replaced
 * and restores it when it ends, so nested scopes unwind in order.
 */
#include "processor/StateApplication.h"

#include <cmath>

namespace ombrel
{
namespace
{
    thread_local const void* applyingOwner = nullptr;
}

ScopedStateApplication::ScopedStateApplication (const void* owner) noexcept : previous (applyingOwner)
{
    applyingOwner = owner;
}

ScopedStateApplication::~ScopedStateApplication() noexcept
{
    applyingOwner = previous;
}

bool ScopedStateApplication::isActiveFor (const void* owner) noexcept
{
    return owner != nullptr && applyingOwner == owner;
}

void settleParameterValues (juce::AudioProcessor& processor)
{
    for (auto* base : processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base);
        if (parameter == nullptr)
            continue;

        const auto current = parameter->getValue();
        // The round trip through the plain value lands on the parameter's own step or snapped
        // point.
        const auto settled = parameter->convertTo0to1 (parameter->convertFrom0to1 (current));

        // Written the negated way so that a NaN left in a switch is settled too.
        if (! (std::abs (settled - current) <= 1.0e-6f))
            parameter->setValueNotifyingHost (settled);
    }
}
}
