/*
 * Copies the live slot state into the copy slot, and an invalid capture leaves the earlier copy in
 * place.
 */
#include "presets/PresetManager.h"

namespace ombrel
{
void PresetManager::copyToClipboard()
{
    if (auto live = captureSlotState(); live.isValid())
        storeInCopySlot (live);
}
} // namespace ombrel
