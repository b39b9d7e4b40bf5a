/*
 * Builds the three themes' fixed palettes and picks one by theme, and turns the art's embedded
 * typefaces into fonts at a given height. Each palette is built once, on the first paletteFor
 * call, and kept as a static. Every caller therefore shares the same Palette objects, and the
 * references they get stay valid until the program ends. A font whose typeface was never loaded
 * falls back to the default typeface at the same height, so callers need not check for a missing
 * face.
 */
#include "ArtStyle.h"

namespace art
{
namespace
{
// Light theme, with cyan and gold as its two control accents.
Palette makeLight()
{
    Palette p;
    p.panelTop = juce::Colour (0xffe4e6e9);
    p.panelBottom = juce::Colour (0xffc9cdd2);
    p.sectionFill = juce::Colour (0xffd3d6db);
    p.sectionEdge = juce::Colour (0xffa4a9b0);
    p.outline = juce::Colour (0xff8d939b);
    p.wellFill = juce::Colour (0xffb9bec5);
    p.label = juce::Colour (0xff34373b);
    p.labelDim = juce::Colour (0xff5d6168);
    p.tick = juce::Colour (0xff4a4e55);
    p.lcdGlass = juce::Colour (0xffb8e7ee);
    p.lcdEdge = juce::Colour (0xff27464c);
    p.barTop = juce::Colour (0xff3d4045);
    p.barBottom = juce::Colour (0xff24262a);
    p.accentA = accent::cyan;
    p.accentB = accent::gold;
    p.highlight = juce::Colour (0xfffafbfc);
    return p;
}

// Dark theme, with purple and green as its two control accents.
Palette makeDark()
{
    Palette p;
    p.panelTop = juce::Colour (0xff303236);
    p.panelBottom = juce::Colour (0xff1c1d20);
    p.sectionFill = juce::Colour (0xff26282c);
    p.sectionEdge = juce::Colour (0xff45484e);
    p.outline = juce::Colour (0xff55595f);
    p.wellFill = juce::Colour (0xff17181a);
    p.label = juce::Colour (0xffdfe1e5);
    p.labelDim = juce::Colour (0xff9a9ea6);
    p.tick = juce::Colour (0xffb8bcc3);
    p.lcdGlass = juce::Colour (0xffbfeec8);
    p.lcdEdge = juce::Colour (0xff1f3a25);
    p.barTop = juce::Colour (0xff1d1e21);
    p.barBottom = juce::Colour (0xff101113);
    p.accentA = accent::purple;
    p.accentB = accent::green;
    p.highlight = juce::Colour (0xff6a6e75);
    return p;
}

// The only palette that sets stitched and a stitch colour; the other two leave stitched false and
// stitch default-constructed.
Palette makeOrangeDenim()
{
    Palette p;
    p.panelTop = juce::Colour (0xff3a5f8c);
    p.panelBottom = juce::Colour (0xff243f63);
    p.sectionFill = juce::Colour (0xff2c4c75);
    p.sectionEdge = juce::Colour (0xff1a3150);
    p.outline = juce::Colour (0xff1b2d47);
    p.wellFill = juce::Colour (0xff1a2e4a);
    p.label = juce::Colour (0xfff4ead8);
    p.labelDim = juce::Colour (0xffc2cadb);
    p.tick = juce::Colour (0xfff0dcc0);
    p.lcdGlass = juce::Colour (0xffffd494);
    p.lcdEdge = juce::Colour (0xff5a3a10);
    p.barTop = juce::Colour (0xff22344f);
    p.barBottom = juce::Colour (0xff141f31);
    p.accentA = accent::cyan;
    p.accentB = accent::denimOrange;
    p.highlight = juce::Colour (0xff6d8cb4);
    p.stitched = true;
    p.stitch = juce::Colour (0xfff39a35);
    return p;
}

juce::Font fontFor (juce::Typeface::Ptr typeface, float height)
{
    // A null typeface gives the default typeface at the requested height instead of failing.
    if (typeface != nullptr)
        return juce::Font (juce::FontOptions (typeface).withHeight (height));

    return juce::Font (juce::FontOptions (height));
}
} // namespace

const Palette& paletteFor (Theme theme)
{
    // Function-local statics are initialised once, on the first call, and C++ makes that first
    // initialisation thread-safe.
    static const Palette light = makeLight(), dark = makeDark(), orangeDenim = makeOrangeDenim();

    switch (theme)
    {
        case Theme::dark: return dark;
        case Theme::orangeDenim: return orangeDenim;
        // Light falls through to the shared return below, so a value outside the three listed also
        // gets the light palette.
        case Theme::light: break;
    }

    return light;
}

// Each accessor pairs one stored typeface with the height, through fontFor's null fallback.
juce::Font ArtFonts::sansFont (float height) const { return fontFor (sans, height); }
juce::Font ArtFonts::boldFont (float height) const { return fontFor (bold, height); }
juce::Font ArtFonts::displayFont (float height) const { return fontFor (display, height); }
juce::Font ArtFonts::timerFont (float height) const { return fontFor (timer, height); }
} // namespace art
