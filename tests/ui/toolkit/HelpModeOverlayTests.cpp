/*
 * Exercises HelpModeOverlay directly: hotspot zones and which hotspot a point finds, how the
 * inactive and the active overlay treat the mouse, the hover title tag, pressing to open, switch
 * and close help cards, card sizing and scrolling, and the text layout of card bodies. Helpers
 * build synthetic mouse events and paint the overlay into a cleared offscreen image, so a test can
 * check for a blank result or for the orange scroll thumb at a given pixel. Card bounds and scroll
 * limits are read after a paint, because the card is laid out when it is drawn; openCardOn
 * therefore opens a card and paints once before a test inspects it.
 */
#include "ui/toolkit/HelpModeOverlay.h"

#include <gtest/gtest.h>

namespace kesui
{
namespace
{
// Builds an event from the main mouse source with no modifiers and default pressure, orientation,
// rotation and tilt, the same position for the event and its mouse-down, the target as both event
// and originating component, and a click count of 1.
juce::MouseEvent mouseAt (juce::Component& target, juce::Point<int> position)
{
    const auto p = position.toFloat();
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), p, {},
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &target, &target, now, p, now, 1, false };
}

// Only deltaY is set; a negative value scrolls the card text down, as the scrolling tests show.
juce::MouseWheelDetails wheelBy (float deltaY)
{
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = deltaY;
    return wheel;
}

// Paints into a new ARGB image of the overlay's size, cleared to transparent, so any pixel with
// non-zero alpha came from the overlay.
juce::Image paintOf (HelpModeOverlay& overlay)
{
    juce::Image image (juce::Image::ARGB, overlay.getWidth(), overlay.getHeight(), true);
    juce::Graphics g (image);
    overlay.paint (g);
    return image;
}

// True only if every pixel has zero alpha.
bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}

#if ! OMBREL_AAX_REVISION
// Orange (the scroll thumb) has a strong red component; the cyan card and black track do not.
bool isOrangeAt (const juce::Image& image, int x, int y)
{
    const auto c = image.getPixelAt (x, y);
    return c.getRed() > 200 && c.getBlue() < 120;
}
#endif

// An active overlay of the given size with the card of one help id open and painted once.
void openCardOn (HelpModeOverlay& overlay, int width, int height, const char* id)
{
    // A 20-pixel hotspot with no title is placed at the origin and pressed at (5, 5), which opens
    // the card for the given id.
    overlay.setBounds (0, 0, width, height);
    overlay.addHotspot (id, "", { 0, 0, 20, 20 }, HelpHotspot::wholeRectangle);
    overlay.setActive (true);
    overlay.mouseDown (mouseAt (overlay, { 5, 5 }));
    paintOf (overlay);
}

// Three hotspots: one with a help entry, a matrix pad, and an id with no help entry and no title;
// the pass-through area (10, 10, 40, 30) stands for the help button.
struct OverlayFixture : public ::testing::Test
{
    static constexpr int width = 1000;
    static constexpr int height = 700;

    void SetUp() override
    {
        overlay.setBounds (0, 0, width, height);
        overlay.addHotspot ("AB_DISPLAY", "A/B Status", { 100, 100, 100, 100 }, HelpHotspot::wholeRectangle);
        overlay.addHotspot ("MATRIX_PAD", "Tap 01 / Channel 1 Pad", { 300, 100, 50, 50 }, HelpHotspot::wholeRectangle);
        overlay.addHotspot ("NO_SUCH_ENTRY", "", { 400, 100, 50, 50 }, HelpHotspot::wholeRectangle);
        overlay.setPassThroughArea ({ 10, 10, 40, 30 });
        overlay.setActive (true);
    }

    void press (juce::Point<int> p) { overlay.mouseDown (mouseAt (overlay, p)); }
    void move (juce::Point<int> p) { overlay.mouseMove (mouseAt (overlay, p)); }

    HelpModeOverlay overlay;
};
} // namespace

TEST (HelpHotspot, ZonesSplitAConcentricKnob)
{
    const juce::Rectangle<int> knob { 200, 300, 100, 100 };   // centre (250, 350), disc radius 32
    const HelpHotspot whole { "W", "", knob, HelpHotspot::wholeRectangle };
    const HelpHotspot ring { "R", "", knob, HelpHotspot::outerRing };
    const HelpHotspot disc { "D", "", knob, HelpHotspot::innerDisc };
    // Zone 7 is not one of the named zones and behaves like the whole rectangle.
    const HelpHotspot unknownZone { "U", "", knob, 7 };

    struct Case
    {
        juce::Point<int> point;
        bool inWhole, inRing, inDisc;
    };

    // A point exactly 32 from the centre counts as in the disc and 33 as in the ring; the
    // rectangle is half-open, so x = 300 and y = 400 fall outside every zone.
    const Case cases[] = {
        { { 250, 350 }, true, false, true },    // centre
        { { 282, 350 }, true, false, true },    // exactly on the rim
        { { 283, 350 }, true, true, false },    // just outside the rim
        { { 200, 300 }, true, true, false },    // corner
        { { 299, 399 }, true, true, false },    // last pixel inside
        { { 300, 350 }, false, false, false },  // right edge is outside
        { { 250, 400 }, false, false, false },  // bottom edge is outside
        { { 199, 350 }, false, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.point.toString());
        EXPECT_EQ (whole.contains (c.point), c.inWhole);
        EXPECT_EQ (unknownZone.contains (c.point), c.inWhole);
        EXPECT_EQ (ring.contains (c.point), c.inRing);
        EXPECT_EQ (disc.contains (c.point), c.inDisc);
    }
}

TEST (HelpModeOverlay, LastAddedHotspotWinsWhereTheyOverlap)
{
    HelpModeOverlay overlay;
    overlay.addHotspot ("FIRST", "", { 0, 0, 100, 100 }, HelpHotspot::wholeRectangle);
    overlay.addHotspot ("SECOND", "", { 50, 50, 100, 100 }, HelpHotspot::wholeRectangle);
    overlay.addHotspot ("RING", "", { 300, 0, 100, 100 }, HelpHotspot::outerRing);
    overlay.addHotspot ("DISC", "", { 300, 0, 100, 100 }, HelpHotspot::innerDisc);

    EXPECT_EQ (overlay.findHotspotAt ({ 10, 10 }), 0);
    // (60, 60) lies in both of the first two squares and finds the later one, index 1; in the
    // shared ring and disc square the centre finds the disc (3) and a corner the ring (2).
    EXPECT_EQ (overlay.findHotspotAt ({ 60, 60 }), 1);
    EXPECT_EQ (overlay.findHotspotAt ({ 350, 50 }), 3);
    EXPECT_EQ (overlay.findHotspotAt ({ 301, 1 }), 2);
    EXPECT_EQ (overlay.findHotspotAt ({ 200, 200 }), -1);

    // After clearHotspots no point finds anything.
    overlay.clearHotspots();
    EXPECT_EQ (overlay.findHotspotAt ({ 10, 10 }), -1);
}

TEST (HelpModeOverlay, InactiveOverlayLetsEverythingThroughAndIgnoresTheMouse)
{
    HelpModeOverlay overlay;
    overlay.setBounds (0, 0, 400, 300);
    overlay.addHotspot ("AB_DISPLAY", "A/B Status", { 0, 0, 400, 300 }, HelpHotspot::wholeRectangle);

    // A new overlay starts inactive and hidden, and hitTest refuses every point, so clicks fall
    // through to the components below.
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FALSE (overlay.hitTest (0, 0));
    EXPECT_FALSE (overlay.hitTest (200, 150));

    // Moves, presses and wheel turns on an inactive overlay change no hover, card or tag, and it
    // still paints nothing.
    overlay.mouseMove (mouseAt (overlay, { 50, 50 }));
    overlay.mouseDown (mouseAt (overlay, { 50, 50 }));
    overlay.mouseWheelMove (mouseAt (overlay, { 50, 50 }), wheelBy (-1.0f));

    EXPECT_EQ (overlay.getHoveredIndex(), -1);
    EXPECT_TRUE (overlay.getOpenId().isEmpty());
    EXPECT_TRUE (overlay.getTitleTagBounds().isEmpty());
    EXPECT_TRUE (isBlank (paintOf (overlay)));
}

TEST_F (OverlayFixture, ActiveOverlaySwallowsTheMouseExceptOverTheHelpButton)
{
    EXPECT_TRUE (overlay.isVisible());
    // The pass-through area covers x 10 to 49 and y 10 to 39; (50, 39) and (9, 10) are one pixel
    // outside it and are swallowed like any other point.
    EXPECT_FALSE (overlay.hitTest (10, 10));
    EXPECT_FALSE (overlay.hitTest (49, 39));
    EXPECT_TRUE (overlay.hitTest (50, 39));
    EXPECT_TRUE (overlay.hitTest (9, 10));
    EXPECT_TRUE (overlay.hitTest (500, 500));
}

TEST_F (OverlayFixture, HoverShowsTheTitleTagAndExitClearsIt)
{
    // Active but with nothing hovered, the overlay draws nothing.
    EXPECT_TRUE (isBlank (paintOf (overlay)));

    move ({ 150, 150 });
    EXPECT_EQ (overlay.getHoveredIndex(), 0);
    EXPECT_EQ (overlay.getTitleTagBounds(), overlay.computeTitleTagBounds ("A/B Status"));
    EXPECT_FALSE (isBlank (paintOf (overlay)));

    move ({ 420, 120 });   // a hotspot without a title shows no tag
    EXPECT_EQ (overlay.getHoveredIndex(), 2);
    EXPECT_TRUE (overlay.getTitleTagBounds().isEmpty());
    EXPECT_TRUE (isBlank (paintOf (overlay)));

    move ({ 150, 150 });
    // mouseExit clears the hover even though the last move was over a hotspot.
    overlay.mouseExit (mouseAt (overlay, { 150, 150 }));
    EXPECT_EQ (overlay.getHoveredIndex(), -1);
    EXPECT_TRUE (overlay.getTitleTagBounds().isEmpty());
    EXPECT_TRUE (isBlank (paintOf (overlay)));
}

TEST_F (OverlayFixture, TitleTagStaysInsideTheOverlay)
{
    struct Case
    {
        juce::Point<int> mouse;
        juce::String title;
        juce::Rectangle<int> expected;
    };

    // The tag is placed 16 right of and 40 above the pointer, at least 80 wide and 28 high, and
    // pushed back inside a 4-pixel margin: at x = 990 its left is 1000 - 80 - 4 = 916, at y = 10
    // its top becomes 4, and below the overlay it is 700 - 28 - 4 = 668.
    const int shortWidth = 80;
    const Case cases[] = {
        { { 100, 200 }, "A", { 116, 160, shortWidth, 28 } },
        { { width - 10, 200 }, "A", { width - shortWidth - 4, 160, shortWidth, 28 } },
        { { 100, 10 }, "A", { 116, 4, shortWidth, 28 } },
        { { 100, height + 50 }, "A", { 116, height - 32, shortWidth, 28 } },
        { { -50, 200 }, "A", { 4, 160, shortWidth, 28 } },
    };

    for (const auto& c : cases)
    {
        move (c.mouse);
        EXPECT_EQ (overlay.computeTitleTagBounds (c.title), c.expected) << c.mouse.toString();
    }

    move ({ 100, 200 });
    // The width is capped at 360 however long the title, and an empty title gives no tag.
    EXPECT_EQ (overlay.computeTitleTagBounds (juce::String::repeatedString ("Wide title ", 40)).getWidth(), 360);
    EXPECT_TRUE (overlay.computeTitleTagBounds ({}).isEmpty());

    // A medium title falls between the 80 minimum and the 360 cap and keeps the 28-pixel height.
    const auto medium = overlay.computeTitleTagBounds ("Tap 01 / Channel 1 Pad");
    EXPECT_GT (medium.getWidth(), 80);
    EXPECT_LT (medium.getWidth(), 360);
    EXPECT_EQ (medium.getHeight(), 28);
}

TEST_F (OverlayFixture, PressOpensSwitchesAndClosesCards)
{
    // A press on the first hotspot opens its card, which the paint lays out centred in the overlay
    // at (500, 350).
    press ({ 150, 150 });
    EXPECT_EQ (overlay.getOpenId(), "AB_DISPLAY");
    paintOf (overlay);
    const auto card = overlay.getCardBounds();
    ASSERT_FALSE (card.isEmpty());
    EXPECT_EQ (card.getCentre(), juce::Point<int> (width / 2, height / 2));

    // Moving with a card open shows no tag.
    move ({ 320, 120 });
    EXPECT_TRUE (overlay.getTitleTagBounds().isEmpty());

    // A press inside the open card keeps the same card open.
    press (card.getCentre());
    EXPECT_EQ (overlay.getOpenId(), "AB_DISPLAY");

    // A press on a hotspot outside the card switches directly to its card.
    ASSERT_FALSE (card.contains (juce::Point<int> (320, 120)));
    press ({ 320, 120 });
    EXPECT_EQ (overlay.getOpenId(), "MATRIX_PAD");

    // A press outside the card where there is no hotspot closes the card, and the overlay paints
    // nothing again.
    move ({ 5, height - 5 });
    press ({ 5, height - 5 });
    EXPECT_TRUE (overlay.getOpenId().isEmpty());
    EXPECT_TRUE (isBlank (paintOf (overlay)));
}

TEST_F (OverlayFixture, CardOfAnIdWithoutEntryDrawsNothing)
{
    // The card opens by id even without a help entry, but the paint then draws nothing.
    press ({ 420, 120 });
    EXPECT_EQ (overlay.getOpenId(), "NO_SUCH_ENTRY");
    EXPECT_TRUE (isBlank (paintOf (overlay)));

    // No card was drawn, so every press lands outside the (empty) card and acts.
    press ({ 150, 150 });
    EXPECT_EQ (overlay.getOpenId(), "AB_DISPLAY");
}

TEST_F (OverlayFixture, SettingActiveForgetsTheOpenCardButKeepsTheHotspots)
{
    press ({ 150, 150 });
    // Deactivating hides the overlay, forgets the open card and resets the scroll, but keeps the
    // hotspots and pass-through area for the next activation.
    overlay.setActive (false);
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_TRUE (overlay.getOpenId().isEmpty());
#if ! OMBREL_AAX_REVISION
    EXPECT_EQ (overlay.getCardScroll(), 0);
#endif
    EXPECT_EQ (overlay.getHotspots().size(), 3u);
    EXPECT_EQ (overlay.getPassThroughArea(), juce::Rectangle<int> (10, 10, 40, 30));

    // Reactivating does not bring the earlier card back.
    overlay.setActive (true);
    EXPECT_TRUE (overlay.getOpenId().isEmpty());
}

// The AAX revision's card never scrolls (tests/aax).
#if ! OMBREL_AAX_REVISION
TEST (HelpModeOverlayCard, ShortCardHasNoScrollBarAndIgnoresTheWheel)
{
    HelpModeOverlay overlay;
    openCardOn (overlay, 1000, 700, "AB_DISPLAY");

    const auto image = paintOf (overlay);
    const auto card = overlay.getCardBounds();
    EXPECT_EQ (overlay.getCardMaxScroll(), 0);
    EXPECT_EQ (card.getWidth(), 920);
    EXPECT_EQ (card.getHeight(), 4 * 24 + 2 * 25 + 142);   // four body lines, two footer lines

    // The bar column lies 7 pixels inside the right edge of the text area, which is inset 44 on
    // each side; the body starts below 36 of padding, the 36-pixel title and an 18-pixel gap.
    const int barX = card.getX() + 44 + (card.getWidth() - 88) - 7;
    const int bodyTop = card.getY() + 36 + 36 + 18;
    EXPECT_FALSE (isOrangeAt (image, barX + 2, bodyTop + 4));

    // With no overflow the maximum scroll is 0, so the wheel cannot move the text.
    overlay.mouseWheelMove (mouseAt (overlay, card.getCentre()), wheelBy (-1.0f));
    EXPECT_EQ (overlay.getCardScroll(), 0);
}

TEST (HelpModeOverlayCard, LongCardScrollsWithinItsLimits)
{
    HelpModeOverlay overlay;
    openCardOn (overlay, 600, 250, "MATRIX_PAD");
    // The small overlay forces the body to overflow; this second hotspot in the top right corner
    // stays outside the card, so a press can switch to it later.
    overlay.addHotspot ("AB_DISPLAY", "", { 580, 0, 20, 20 }, HelpHotspot::wholeRectangle);

    auto image = paintOf (overlay);
    const auto card = overlay.getCardBounds();
    const int maxScroll = overlay.getCardMaxScroll();
    ASSERT_GT (maxScroll, 0);
    EXPECT_EQ (card.getHeight(), 240);   // never taller than the overlay less 80, never below 240

    // Body area: 240 - 72 inner, less the 36-pixel title, 18 and 16 pixel gaps and the footer.
    const auto bodyFont = helpFont (20.0f);
    // The footer is wrapped here at the card's inner width to work out how tall the visible body
    // area is.
    juce::StringArray footer;
    HelpModeOverlay::layoutCardText (footer, "Click outside this box to EXIT", bodyFont, card.getWidth() - 88);
    HelpModeOverlay::layoutCardText (footer, "To exit HELP! Mode, press the red EXIT button in the main panel", bodyFont,
                                     card.getWidth() - 88);
    const int bodyTop = card.getY() + 36 + 36 + 18;
    const int visible = 240 - 72 - 36 - 18 - footer.size() * 25 - 16;
    const int barX = card.getX() + 44 + (card.getWidth() - 88) - 7;

    // The thumb is at least 18 pixels long, at the top while the text is at its start.
    EXPECT_TRUE (isOrangeAt (image, barX + 2, bodyTop + 16));
    EXPECT_FALSE (isOrangeAt (image, barX + 2, bodyTop + 20));

    const auto inCard = mouseAt (overlay, card.getCentre());
    // A quarter step down moves the text by 24 pixels, one body line; a step back up returns to 0,
    // and a further step up stays clamped at 0.
    overlay.mouseWheelMove (inCard, wheelBy (-0.25f));
    EXPECT_EQ (overlay.getCardScroll(), 24);
    overlay.mouseWheelMove (inCard, wheelBy (0.25f));
    EXPECT_EQ (overlay.getCardScroll(), 0);
    overlay.mouseWheelMove (inCard, wheelBy (0.25f));
    EXPECT_EQ (overlay.getCardScroll(), 0);

    // 200 full steps down are far more than needed, so the offset stops at the maximum.
    for (int i = 0; i < 200; ++i)
        overlay.mouseWheelMove (inCard, wheelBy (-1.0f));

    EXPECT_EQ (overlay.getCardScroll(), maxScroll);
    image = paintOf (overlay);
    // At the maximum the thumb reaches the bottom of the visible body and begins less than 22
    // pixels above it.
    EXPECT_TRUE (isOrangeAt (image, barX + 2, bodyTop + visible - 2));
    EXPECT_FALSE (isOrangeAt (image, barX + 2, bodyTop + visible - 22));

    // Outside the card the wheel does nothing; a press inside keeps the card and its offset.
    overlay.mouseWheelMove (mouseAt (overlay, { 2, 2 }), wheelBy (1.0f));
    EXPECT_EQ (overlay.getCardScroll(), maxScroll);
    overlay.mouseDown (inCard);
    EXPECT_EQ (overlay.getOpenId(), "MATRIX_PAD");
    EXPECT_EQ (overlay.getCardScroll(), maxScroll);

    // Another card starts at its first line.
    overlay.mouseDown (mouseAt (overlay, { 590, 5 }));
    EXPECT_EQ (overlay.getOpenId(), "AB_DISPLAY");
    EXPECT_EQ (overlay.getCardScroll(), 0);
}

TEST (HelpModeOverlayCard, PaintingClampsAnOffsetThatAResizeMadeTooLarge)
{
    HelpModeOverlay overlay;
    openCardOn (overlay, 600, 250, "MATRIX_PAD");

    // The offset is driven to the small overlay's maximum before the overlay is enlarged.
    for (int i = 0; i < 200; ++i)
        overlay.mouseWheelMove (mouseAt (overlay, overlay.getCardBounds().getCentre()), wheelBy (-1.0f));

    const int smallMax = overlay.getCardMaxScroll();
    // Growing to 1200 by 900 gives the card more room, so its maximum falls, and the paint lowers
    // the stored offset to the new maximum.
    overlay.setBounds (0, 0, 1200, 900);
    paintOf (overlay);
    EXPECT_LT (overlay.getCardMaxScroll(), smallMax);
    EXPECT_EQ (overlay.getCardScroll(), overlay.getCardMaxScroll());
}

#endif

TEST (HelpModeOverlayCard, NarrowOverlayStillGetsAMinimumCard)
{
    HelpModeOverlay overlay;
    openCardOn (overlay, 300, 200, "AB_DISPLAY");

    // The card keeps its 320 by 240 minimum and is centred, so on a 300 by 200 overlay its origin
    // is (300 - 320) / 2 = -10 and (200 - 240) / 2 = -20.
    EXPECT_EQ (overlay.getCardBounds(), juce::Rectangle<int> (-10, -20, 320, 240));
}

TEST (HelpCardText, WrapsGreedilyAndKeepsLineBreaks)
{
    const auto font = helpFont (20.0f);
    const auto width = [&] (const juce::String& s) { return (int) std::ceil (juce::GlyphArrangement::getStringWidth (font, s)); };

    juce::StringArray lines;
    // Trailing spaces are dropped, and \r\n, a lone \r and a lone \n each end a line; an empty
    // line is kept, and a final newline leaves a last empty line.
    HelpModeOverlay::layoutCardText (lines, "first line  \r\n\r\nthird\rfourth\n", font, 1000);
    EXPECT_EQ (lines, juce::StringArray ({ "first line", "", "third", "fourth", "" }));

    const juce::String sentence = "one two three four five six seven eight nine ten eleven twelve";
    // The width of the first four words is the limit, so the first line holds exactly those words.
    const int maxWidth = width ("one two three four");
    lines.clear();
    HelpModeOverlay::layoutCardText (lines, sentence, font, maxWidth);
    ASSERT_GT (lines.size(), 2);
    EXPECT_EQ (lines[0], "one two three four");
    EXPECT_EQ (lines.joinIntoString (" "), sentence);

    // Greedy wrapping: each line fits, and adding the next line's first word would overflow it.
    for (int i = 0; i < lines.size(); ++i)
    {
        EXPECT_LE (width (lines[i]), maxWidth) << lines[i];

        if (i + 1 < lines.size())
        {
            EXPECT_GT (width (lines[i] + " " + lines[i + 1].upToFirstOccurrenceOf (" ", false, false)), maxWidth);
        }
    }

    lines.clear();
    // A word wider than the limit gets a line of its own and is not split.
    HelpModeOverlay::layoutCardText (lines, "a Supercalifragilisticexpialidocious b", font, width ("a b c"));
    EXPECT_EQ (lines, juce::StringArray ({ "a", "Supercalifragilisticexpialidocious", "b" }));
}

TEST (HelpCardText, BodyHasHeadedSectionsEachFollowedByABlankLine)
{
    const auto font = helpFont (20.0f);

    // The last three fields feed the Description, Operation and Notes sections; Notes takes its
    // own heading line with its text below, each section ends in a blank line, and empty sections
    // are left out.
    const HelpEntry full { "X", "Title", "Desc.", "Op.", "- one\n- two" };
    EXPECT_EQ (HelpModeOverlay::layoutCardBody (full, font, 800),
               juce::StringArray ({ "Description: Desc.", "", "Operation: Op.", "", "Notes:", "- one", "- two", "" }));

    const HelpEntry noOperation { "X", "Title", "Desc.", "", "Note" };
    EXPECT_EQ (HelpModeOverlay::layoutCardBody (noOperation, font, 800),
               juce::StringArray ({ "Description: Desc.", "", "Notes:", "Note", "" }));

    const HelpEntry descriptionOnly { "X", "Title", "Desc.", "", "" };
    EXPECT_EQ (HelpModeOverlay::layoutCardBody (descriptionOnly, font, 800),
               juce::StringArray ({ "Description: Desc.", "" }));
}
} // namespace kesui
