/*
 * Keeps the process-wide theme and its change counter in atomics, and resolves an image name to
 * the file the current theme draws. On a real change, the themed image cache is cleared before the
 * counter grows, so a widget that sees the new counter reloads from an already emptied cache.
 */
#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/ThemeImageSubstitutions.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <atomic>

namespace kesui
{
namespace
{
std::atomic<int> currentTheme { ColourTheme::light };
std::atomic<int> themeVersion { 0 };
} // namespace

void setColourTheme (int theme)
{
    // One exchange, so that concurrent setters count and clear once per actual change.
    if (currentTheme.exchange (theme) == theme)
        return;

    clearThemedImageCache();
    ++themeVersion;
}

int getColourTheme()
{
    return currentTheme.load();
}

int getColourThemeVersion()
{
    return themeVersion.load();
}

juce::String imageFileNameOnly (const juce::String& path)
{
    // "a/b\\c.png" gives "c.png"; a name with neither separator comes back whole.
    return path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
}

juce::String applyThemeImageSubstitution (const juce::String& fileName)
{
    return substituteThemeImageName (fileName, getColourTheme());
}

juce::String resolveThemedImageName (const juce::String& fileName)
{
    return applyThemeImageSubstitution (imageFileNameOnly (fileName));
}
} // namespace kesui
