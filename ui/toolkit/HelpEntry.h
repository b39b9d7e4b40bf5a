#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace kesui
{
/** One card of the help mode: what a control is, how to operate it and further remarks.
    Notes of several lines hold one line per remark, each beginning with "- ". */
struct HelpEntry
{
    juce::String id;
    juce::String title;
    juce::String description;
    juce::String operation;
    juce::String notes;
};

/** Every help card in display order, built on the first call and shared by all editors. */
const std::vector<HelpEntry>& getHelpTable();

/** The first entry whose id matches exactly (case-sensitive), or nullptr. */
const HelpEntry* findHelpEntry (const juce::String& id);
} // namespace kesui
