#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace ombrel
{
/** The index written after a family prefix in a parameter ID ("CH_GAIN_DB_" + "3" gives 3): the
    leading digits after the prefix, 0 when there are none; nothing when the ID lacks the prefix.
    Reads the ID in place, so it is safe on the audio thread. */
std::optional<int> familyIndex (const juce::String& parameterId, const char* prefix);
}
