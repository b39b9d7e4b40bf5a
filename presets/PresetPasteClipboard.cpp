#include "presets/PresetManager.h"

namespace ombrel
{
// Applied like a preset, but it is no preset: the name and the preset-loaded callback stay.
void PresetManager::pasteClipboard()
{
    if (const auto copied = readCopySlot(); copied.isValid())
        applyPresetTree (copied);
}
} // namespace ombrel
