#include "presets/PresetManager.h"

void PresetManager::copyToClipboard()
{
    if (auto live = captureSlotState(); live.isValid())
        storeInCopySlot (live);
}
