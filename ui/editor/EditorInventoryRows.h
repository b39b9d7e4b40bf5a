#pragma once

#include "ui/editor/EditorInventory.h"

#include <initializer_list>
#include <vector>

// How the inventory's files write a row.
namespace kesui::inventory
{
struct Help
{
    const char* id;
    const char* title;
};

InventoryEntry row (const juce::String& control, const char* widgetClass,
                    std::initializer_list<const char*> parameters, std::initializer_list<const char*> overlayIds,
                    std::initializer_list<Help> help, const char* group);

/** An array member's element: "cloudLeds[3]". */
juce::String indexed (const char* member, int index);

inline constexpr const char* layer = "RotatingImageLayer";
inline constexpr const char* imageButton = "ImageButton";
inline constexpr const char* imageComponent = "ImageComponent";
inline constexpr const char* selectorButton = "StickySelectorButton";
inline constexpr const char* altClockButton = "StickyAltClockButton";

/** The pedal's controls (EditorInventoryPedal.cpp; the earlier revision, whose pedal is another,
    swaps that file). */
void addPedalRows (std::vector<InventoryEntry>& rows);
} // namespace kesui::inventory
