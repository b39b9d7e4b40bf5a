#pragma once

#include <juce_core/juce_core.h>

namespace kesui
{
/** The process-wide colour theme. It is shared by every plug-in instance in the host process and
    never saved: each process starts in Light. */
struct ColourTheme
{
    static constexpr int light = 0;
    static constexpr int dark = 1;
    static constexpr int orangeDenim = 2;
};

/** Switches the theme. Only an actual change clears the themed image cache and then bumps the
    change counter, so widgets that compare counters reload exactly once per change. Any int is
    accepted; values other than Dark and Orange Denim draw the Light art. */
void setColourTheme (int theme);
int getColourTheme();

/** Counts effective theme changes since the process started. */
int getColourThemeVersion();

/** The last path component of a file name, after "/" and then after "\\". */
juce::String imageFileNameOnly (const juce::String& path);

/** The current theme's replacement for a plain file name (matched ignoring case), or the name
    unchanged when the theme has no replacement for it. */
juce::String applyThemeImageSubstitution (const juce::String& fileName);

/** imageFileNameOnly followed by applyThemeImageSubstitution: the file the current theme draws
    for a requested image. */
juce::String resolveThemedImageName (const juce::String& fileName);
} // namespace kesui
