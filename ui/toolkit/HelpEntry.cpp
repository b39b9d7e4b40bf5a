/*
 * Finds a help card by exact id, scanning the shared table in order.
 */
#include "ui/toolkit/HelpEntry.h"

namespace kesui
{
const HelpEntry* findHelpEntry (const juce::String& id)
{
    for (const auto& entry : getHelpTable())
        if (entry.id == id)
            return &entry;

    return nullptr;
}
} // namespace kesui
