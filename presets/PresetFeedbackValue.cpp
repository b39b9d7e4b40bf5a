#include "presets/PresetManager.h"

#include "presets/StoredValues.h"

namespace ombrel
{
// FEEDBACK is always a plain value in a stored tree, and never more than the engine's stable
// maximum, whatever an older tree holds.
float PresetManager::normalisedFeedbackFromPreset (const juce::RangedAudioParameter& parameter, double storedValue) const
{
    return ombrel::storedvalues::normalisedFromPlain (parameter, juce::jlimit (0.0, 0.98, storedValue));
}
} // namespace ombrel
