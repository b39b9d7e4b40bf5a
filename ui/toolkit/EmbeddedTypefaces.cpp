/*
 * Builds each embedded typeface lazily from module data on its first request, under one mutex, and
 * hands the same pointer to later callers. After releaseAll drops them, the next request builds a
 * fresh one. The font helpers fall back to the default sans-serif when a face cannot be made.
 * getEmbeddedSubstituteTypeface maps the Arial names onto the embedded sans so that text measures
 * alike everywhere.
 */
#include "ui/toolkit/EmbeddedTypefaces.h"

#include <BinaryData.h>
#include <SubstituteFontData.h>

namespace kesui
{
namespace
{
juce::Typeface::Ptr createFrom (const char* data, int size)
{
    // Missing or empty data gives a null face, which makeFontOrDefault treats as an absent font.
    if (data == nullptr || size <= 0)
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
}

juce::Typeface::Ptr createFromResource (const char* resourceName)
{
    int size = 0;
    // A name with no resource gives null data, which createFrom turns into a null face.
    const auto* data = BinaryData::getNamedResource (resourceName, size);
    return createFrom (data, size);
}
} // namespace

EmbeddedTypefaces& EmbeddedTypefaces::getInstance()
{
    // Never destroyed, so a typeface request during static destruction still finds a holder.
    static auto* instance = new EmbeddedTypefaces();
    return *instance;
}

juce::Typeface::Ptr EmbeddedTypefaces::getArcade()
{
    const std::scoped_lock sl (mutex);

    // A failed creation stays null, so each later call tries again.
    if (arcade == nullptr)
        arcade = createFromResource ("Arcade_Font_ttf");

    return arcade;
}

juce::Typeface::Ptr EmbeddedTypefaces::getTimer()
{
    const std::scoped_lock sl (mutex);

    if (timer == nullptr)
        timer = createFromResource ("Timer_Font_ttf");

    return timer;
}

juce::Typeface::Ptr EmbeddedTypefaces::getSans (bool bold)
{
    const std::scoped_lock sl (mutex);
    // Regular and bold are cached apart, so asking for one never builds the other.
    auto& face = bold ? sansBold : sans;

    if (face == nullptr)
        face = bold ? createFrom (SubstituteFontData::LiberationSansBold_ttf, SubstituteFontData::LiberationSansBold_ttfSize)
                    : createFrom (SubstituteFontData::LiberationSansRegular_ttf, SubstituteFontData::LiberationSansRegular_ttfSize);

    return face;
}

void EmbeddedTypefaces::releaseAll()
{
    const std::scoped_lock sl (mutex);
    arcade = nullptr;
    timer = nullptr;
    sans = nullptr;
    sansBold = nullptr;
}

juce::Typeface::Ptr getArcadeTypeface()
{
    return EmbeddedTypefaces::getInstance().getArcade();
}

juce::Typeface::Ptr getTimerTypeface()
{
    return EmbeddedTypefaces::getInstance().getTimer();
}

void releaseEmbeddedTypefaces()
{
    EmbeddedTypefaces::getInstance().releaseAll();
}

juce::Font makeFontOrDefault (juce::Typeface::Ptr face, float height)
{
    if (face != nullptr)
        return juce::Font (juce::FontOptions (face).withHeight (height));

    return juce::Font (juce::FontOptions (height, juce::Font::plain));
}

juce::Font makeTimerFont (float height)
{
    return makeFontOrDefault (getTimerTypeface(), height);
}

juce::Font makeArcadeFont (float height)
{
    return makeFontOrDefault (getArcadeTypeface(), height);
}

juce::Font makeArialFont (float height, bool bold)
{
    return makeFontOrDefault (EmbeddedTypefaces::getInstance().getSans (bold), height);
}

juce::Typeface::Ptr getEmbeddedSubstituteTypeface (const juce::Font& font)
{
    const auto name = font.getTypefaceName();

    // "Arial Black" always gets the bold face, whatever the font's own bold flag says.
    if (name.equalsIgnoreCase ("Arial Black"))
        return EmbeddedTypefaces::getInstance().getSans (true);

    if (name.equalsIgnoreCase ("Arial"))
        return EmbeddedTypefaces::getInstance().getSans (font.isBold());

    return nullptr;
}
} // namespace kesui
