#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

/** Every control of the editor's main panel: the member that holds it, its widget class, the
    parameters it edits (a control with several edits one of them, chosen by the state when the
    gesture starts), its value-overlay IDs and its help-mode hotspots, and the group file where its
    behaviour lives. Array members appear once per element ("cloudLeds[3]"). */
namespace kesui
{
struct InventoryEntry
{
    juce::String control;
    juce::String widgetClass;
    juce::StringArray parameters;
    juce::StringArray overlayIds;
    juce::StringArray helpIds;
    juce::StringArray helpTitles; // one per help ID
    juce::String group;
};

const std::vector<InventoryEntry>& editorControlInventory();

/** The entry of a control, or null. */
const InventoryEntry* findInventoryEntry (const juce::String& control);

/** The LED cloud's channels in LED order: L, R, C, LFE, LS, RS, LRS, RRS, LW, RW, LTF, RTF, LTM,
    RTM, LTR, RTR. */
inline constexpr std::array<const char*, 16> cloudLedChannels { "L",  "R",  "C",   "LFE", "LS",  "RS",  "LRS", "RRS",
                                                                "LW", "RW", "LTF", "RTF", "LTM", "RTM", "LTR", "RTR" };

/** "QVLD_CLOUD_" and the LED's channel. */
juce::String cloudLedOverlayId (int led);
} // namespace kesui
