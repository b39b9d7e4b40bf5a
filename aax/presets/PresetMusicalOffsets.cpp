#include "presets/PresetManager.h"

namespace ombrel
{
// This revision keeps pad offsets in milliseconds only: the musical offset lists that the other
// revision writes into a preset are left unread, and every pad keeps the millisecond offset read
// before.
void PresetManager::applyMusicalPadOffsets (const juce::ValueTree&)
{
}
} // namespace ombrel
