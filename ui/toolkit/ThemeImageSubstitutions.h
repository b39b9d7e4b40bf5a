#pragma once

#include <juce_core/juce_core.h>

namespace kesui
{
/** The file-name substitution tables of the colour themes, without any state: the art tool reads
    them at build time as well, to lay out its per-theme contact sheets. */

/** The replacement that theme draws for a plain file name (matched ignoring case, first row wins),
    or the name unchanged. Themes without a table (Light and unknown values) change nothing. */
juce::String substituteThemeImageName (const juce::String& fileName, int theme);
} // namespace kesui
