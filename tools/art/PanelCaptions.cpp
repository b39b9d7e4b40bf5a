/*
 * Holds the lettering for the three panel backgrounds as constant tables of Text entries. Each
 * entry has a string, a box in its panel's design units, a style and a justification. The
 * accessors hand out spans over these static arrays. captionFont turns an entry's style and box
 * height into a font, and captionInk measures with that same font, so the lettering and the
 * overlap check agree on where the letters lie.
 */
#include "PanelCaptions.h"

namespace art::panel
{
namespace
{
// Main panel captions. An entry's h is both its box height and its letter size, because
// captionFont sizes the font from it. Entries that give only a box take Text's default style and
// justification.
constexpr Text mainCaptions[] = {
    { "INPUT", 72, 59, 80, 11, Caption::header, juce::Justification::centredLeft },
    { "TIME", 294, 59, 80, 11, Caption::header, juce::Justification::centredLeft },
    { "DECAY", 474, 59, 80, 11, Caption::header, juce::Justification::centredLeft },
    { "CHANNEL GROUPS", 676, 59, 130, 11, Caption::header, juce::Justification::centredLeft },
    { "QUORVEX", 982, 59, 90, 11, Caption::header, juce::Justification::centredLeft },
    { "FILTERS", 1186, 59, 90, 11, Caption::header, juce::Justification::centredLeft },
    { "OUTPUT", 1568, 59, 72, 11, Caption::header, juce::Justification::centredRight },
    { "MODULATION", 1520, 259, 120, 11, Caption::header, juce::Justification::centredRight },

    { "INPUT GAIN", 112, 238, 120, 12 },
    { "CROSSFEED / MIX", 104, 452, 140, 11 },
    { "DRY KILL", 97, 528, 150, 11 },
    { "WET KILL", 308, 528, 150, 11 },
    { "CH STRIP", 154, 577, 80, 12, Caption::small, juce::Justification::centredLeft },
    { "PRE-DELAY / TIME", 317, 234, 150, 11 },
    { "ALT", 296, 223, 30, 9, Caption::tiny },
    { "MUSICAL", 322, 293, 75, 10 },
    { "HOST SYNC", 322, 363, 75, 10 },
    { "HELP!", 322, 433, 75, 10 },

    { "GROUPS", 522, 291, 92, 10 },
    { "PRESET", 609, 288, 52, 9 },
    { "GLIDE", 520, 315, 70, 12, Caption::small, juce::Justification::centredLeft },
    { "FEEDBACK", 520, 364, 90, 12, Caption::small, juce::Justification::centredLeft },

    { "RETRACE", 788, 358, 70, 9 },

    { "THRESH", 1008, 138, 60, 10 },
    { "MAKEUP", 1086, 138, 60, 10 },
    { "LIMIT", 1124, 127, 42, 9, Caption::tiny },
    { "RATIO", 1008, 216, 60, 10 },
    { "LINK", 1086, 216, 60, 10 },
    { "ATTACK", 1008, 294, 60, 10 },
    { "RELEASE", 1086, 294, 60, 10 },
    { "AUTO", 1124, 283, 42, 9, Caption::tiny },
    { "SIDECHAIN", 1037, 364, 80, 10 },
    { "POWER", 976, 389, 58, 8, Caption::tiny },
    { "SC HPF", 1190, 234, 44, 10, Caption::tiny, juce::Justification::centredLeft },

    { "LPF / HPF", 1212, 236, 100, 11 },
    { "HPF", 1333, 78, 36, 10 },
    { "LPF", 1375, 78, 36, 10 },
    { "6", 1363, 98, 18, 11, Caption::tiny },
    { "12", 1363, 122, 18, 11, Caption::tiny },
    { "24", 1363, 146, 18, 11, Caption::tiny },
    { "48", 1363, 170, 18, 11, Caption::tiny },
    { "96", 1363, 194, 18, 11, Caption::tiny },
    { "OUTPUT GAIN", 1418, 238, 120, 12 },

    { "MOD / CHORUS", 1362, 284, 95, 11 },
    { "RATE  DEPTH", 1362, 297, 95, 9, Caption::tiny },
    { "CHORUS", 1444, 274, 60, 9, Caption::tiny },
    { "MOD", 1491, 352, 34, 10, Caption::tiny, juce::Justification::centredLeft },
    { "PEDAL", 1490, 325, 50, 9, Caption::tiny },
    { "TREM / VIB", 1360, 451, 95, 11 },
    { "RATE  DEPTH", 1360, 464, 95, 9, Caption::tiny },
    { "TREM", 1491, 463, 34, 10, Caption::tiny, juce::Justification::centredLeft },
    { "VIB", 1491, 520, 34, 10, Caption::tiny, juce::Justification::centredLeft },
    { "ALT", 1178, 585, 40, 9, Caption::tiny },
    { "ALT", 1315, 585, 40, 9, Caption::tiny },
    { "TEMPO", 1480, 368, 88, 11, Caption::small, juce::Justification::centredRight },
    { "BPM", 1523, 496, 47, 9, Caption::tiny },
    { "MATRIX", 1434, 561, 70, 12, Caption::small, juce::Justification::centredRight },

    { "INPUT", 560, 588, 60, 10, Caption::tiny, juce::Justification::centredRight },
    { "OUTPUT", 674, 588, 62, 10, Caption::tiny, juce::Justification::centredRight },
    { "COMP", 830, 588, 62, 10, Caption::tiny, juce::Justification::centredRight },
    { "LIMIT", 984, 588, 62, 10, Caption::tiny, juce::Justification::centredRight },

    // The speaker names under the channel-group LEDs.
    { "L", 721, 125, 32, 9, Caption::tiny },   { "R", 892, 125, 32, 9, Caption::tiny },   { "C", 806, 101, 32, 9, Caption::tiny },
    { "LFE", 806, 146, 32, 9, Caption::tiny }, { "LS", 680, 249, 32, 9, Caption::tiny },  { "RS", 930, 249, 32, 9, Caption::tiny },
    { "LRS", 721, 380, 32, 9, Caption::tiny }, { "RRS", 891, 380, 32, 9, Caption::tiny }, { "LW", 680, 173, 32, 9, Caption::tiny },
    { "RW", 931, 173, 32, 9, Caption::tiny },  { "LTF", 747, 191, 32, 9, Caption::tiny }, { "RTF", 864, 191, 32, 9, Caption::tiny },
    { "LTM", 747, 253, 32, 9, Caption::tiny }, { "RTM", 864, 253, 32, 9, Caption::tiny }, { "LTR", 747, 316, 32, 9, Caption::tiny },
    { "RTR", 864, 316, 32, 9, Caption::tiny },
};

// Matrix dock captions, with y counted from the dock's own top rather than the canvas.
constexpr Text matrixCaptions[] = {
    { "REPEAT", 225, 70, 66, 11 },
    { "DELAY", 444, 20, 90, 13, Caption::header, juce::Justification::centredLeft },
    { "POWER", 444, 34, 90, 9, Caption::tiny, juce::Justification::centredLeft },
    { "RESET", 960, 36, 78, 12, Caption::header, juce::Justification::centredRight },
    { "PITCH", 1035, 62, 55, 9, Caption::tiny },
    { "GAIN", 1074, 62, 55, 9, Caption::tiny },
    { "PADS", 1113, 62, 55, 9, Caption::tiny },
    { "TAP TEMPO", 1402, 128, 150, 12, Caption::header },
    { "TAPS", 1402, 350, 150, 12, Caption::header },
    { "TAPTURN", 1420, 698, 100, 11 },
    { "SWELL DECAY", 1410, 775, 125, 11 },
    { "PITCH QUALITY", 36, 314, 164, 12, Caption::header },
    { "HiQ", 146, 367, 50, 12, Caption::small, juce::Justification::centredLeft },
    { "MidQ", 146, 481, 50, 12, Caption::small, juce::Justification::centredLeft },
    { "LoQ", 146, 597, 50, 12, Caption::small, juce::Justification::centredLeft },
    { "ROUTING MATRIX  \xc2\xb7  TAPS \xc3\x97 CHANNELS", 300, 886, 1066, 12, Caption::header },
};

// Channel strip captions. Literals here are decoded as UTF-8 when drawn and measured, so any
// non-ASCII separators must stay UTF-8 encoded.
constexpr Text stripCaptions[] = {
    { "STRIP", 44, 36, 80, 12, Caption::header },
    { "POWER", 44, 128, 80, 9, Caption::tiny },
    { "GATE", 176, 14, 80, 12, Caption::header, juce::Justification::centredLeft },
    { "RANGE", 248, 46, 50, 9, Caption::tiny, juce::Justification::centredLeft },
    { "THRESH", 240, 95, 48, 9, Caption::tiny, juce::Justification::centredRight },
    { "RELEASE", 201, 176, 50, 9, Caption::tiny },
    { "EXP", 172, 140, 30, 9, Caption::tiny, juce::Justification::centredLeft },
    { "FAST", 276, 176, 50, 9, Caption::tiny },
    { "GR", 364, 12, 32, 10, Caption::small },
    { "CHANNEL STRIP", 404, 82, 158, 16, Caption::header },
    { "GATE \xc2\xb7 EQ \xc2\xb7 DE-ESS", 404, 102, 158, 10, Caption::tiny },
    { "EQ", 612, 28, 40, 12, Caption::header, juce::Justification::centredLeft },
    { "SHELF", 571, 191, 40, 9, Caption::tiny },
    { "BAND 1", 652, 24, 50, 9, Caption::tiny },
    { "BAND 2", 790, 170, 60, 9, Caption::tiny },
    { "BAND 3", 968, 24, 50, 9, Caption::tiny },
    { "BAND 4", 1106, 170, 60, 9, Caption::tiny },
    { "SHELF", 1218, 191, 40, 9, Caption::tiny },
    { "DE-ESSER", 1322, 12, 80, 12, Caption::header, juce::Justification::centredLeft },
    { "Q", 1327, 74, 39, 9, Caption::tiny },
    { "SPLIT", 1312, 182, 40, 9, Caption::tiny },
    { "GR", 1527, 12, 32, 10, Caption::small },
};
} // namespace

// Each span views a static constexpr array, so no copy is made and the view stays valid for the
// program's life.
std::span<const Text> mainPanelCaptions()
{
    return mainCaptions;
}
std::span<const Text> matrixDockCaptions()
{
    return matrixCaptions;
}
std::span<const Text> channelStripCaptions()
{
    return stripCaptions;
}

// Headers and small captions use the bold face, headers tracked wider at 0.18 against 0.1. Tiny,
// and any style the switch does not list, falls through to the sans face at 0.04. The font height
// is the box height, so an 11-high header is lettered at 11.
juce::Font captionFont (const Text& text, const ArtFonts& fonts)
{
    switch (text.style)
    {
        case Caption::header:
            return fonts.boldFont (text.h).withExtraKerningFactor (0.18f);
        case Caption::small:
            return fonts.boldFont (text.h).withExtraKerningFactor (0.1f);
        case Caption::tiny:
            break;
    }

    return fonts.sansFont (text.h).withExtraKerningFactor (0.04f);
}

// Only the horizontal extent is measured, as the string's width in its caption font; vertically
// the ink is taken as the whole box.
juce::Rectangle<float> captionInk (const Text& text, const ArtFonts& fonts)
{
    const auto width =
        juce::GlyphArrangement::getStringWidth (captionFont (text, fonts), juce::String::fromUTF8 (text.text));
    // testFlags is true if any tested bit is set, so centredLeft counts as left and centredRight
    // as right. Plain centred has neither bit and is centred horizontally.
    const juce::Justification justification (text.justification);
    // For OUTPUT, right-justified in its 72-wide box at 1568, a width of 50 gives x = 1568 + 72 -
    // 50 = 1590. A centred text 90 wide in an 80 box starts 5 left of the box.
    const auto x = justification.testFlags (juce::Justification::left) ? text.x
        : justification.testFlags (juce::Justification::right)         ? text.x + text.w - width
                                                                       : text.x + (text.w - width) * 0.5f;
    return { x, text.y, width, text.h };
}
} // namespace art::panel
