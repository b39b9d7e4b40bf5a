/*
 * Runs help mode as a layer over the editor: the registry fills it with hotspots, hovering one
 * shows its title in a tag by the cursor, and clicking one opens a centred card built from the
 * help entry with that hotspot's id. The mouse handlers and paint share state: hoveredIndex and
 * titleTagBounds drive the tag, openId and cardBounds the card, and paint lays the card out again
 * from the current size each time. setActive resets all of it, and hitTest lets clicks through
 * outside help mode and over the help button.
 */
#include "ui/toolkit/HelpModeOverlay.h"
#include "ui/toolkit/EmbeddedTypefaces.h"

#include <cmath>

namespace kesui
{
namespace
{
const juce::Colour cyan { 0xff1be2ffu };
const juce::Colour orange { 0xfff7c419u };

constexpr float titleFontHeight = 24.0f;
constexpr float bodyFontHeight = 20.0f;
constexpr float tagFontHeight = 15.0f;

// Rounds up, so a line measured at 411.2 pixels counts as 412 and never exceeds the width it was
// checked against.
int textWidth (const juce::Font& font, const juce::String& text)
{
    return (int) std::ceil (juce::GlyphArrangement::getStringWidth (font, text));
}

// Pads an area by 8 pixels on every side before repainting, so the tag's outline is covered too;
// jmax keeps the size non-negative.
juce::Rectangle<int> expandedForRepaint (juce::Rectangle<int> r)
{
    return { r.getX() - 8, r.getY() - 8, juce::jmax (0, r.getWidth() + 16), juce::jmax (0, r.getHeight() + 16) };
}

// The card's wanted height has room for the title, the gaps and the border besides the lines.
constexpr int cardChrome = 142;
// Cards are never shorter than this even when the overlay is, so on a very small editor the card
// can reach past the overlay's edges.
constexpr int minimumCardHeight = 240;
} // namespace

juce::Font helpFont (float height)
{
    return makeArialFont (height, true);
}

//==============================================================================
bool HelpHotspot::contains (juce::Point<int> p) const
{
    // The point must first lie in the half-open rectangle: right and bottom edges are outside.
    const int w = bounds.getWidth();
    const int h = bounds.getHeight();

    if (! (p.x >= bounds.getX() && p.y >= bounds.getY() && p.x < bounds.getX() + w && p.y < bounds.getY() + h))
        return false;

    if (zone != innerDisc && zone != outerRing)
        return true;

    // Radius is 0.32 of the shorter side. For 313, 74, 158 by 158: r = 50.56 around 392, 153; the
    // point 400, 160 is 10.6 away and hits the inner disc, while 320, 80 is about 102.5 away and
    // hits the outer ring, which reaches into the corners.
    const float r = 0.32f * (float) juce::jmin (w, h);
    const float cx = (float) (bounds.getX() + w / 2);
    const float cy = (float) (bounds.getY() + h / 2);
    const float dx = (float) p.x - cx;
    const float dy = (float) p.y - cy;
    const float d2 = dx * dx + dy * dy;

    // The boundary circle belongs to the inner disc, so the two zones never both claim a point.
    return zone == innerDisc ? r * r >= d2 : d2 > r * r;
}

//==============================================================================
HelpModeOverlay::HelpModeOverlay()
{
    setInterceptsMouseClicks (true, true);
    setMouseCursor (juce::MouseCursor::NormalCursor);
    setAlwaysOnTop (true);
    // Starts hidden; setActive shows it.
    setVisible (false);
}

HelpModeOverlay::~HelpModeOverlay() = default;

// Each change of mode starts clean: no hover, tag, open card or scroll survives into or out of
// help mode.
void HelpModeOverlay::setActive (bool on)
{
    active = on;
    hoveredIndex = -1;
    titleTagBounds = {};
    openId = {};
    forgetCardScroll();
    setVisible (on);

    if (on)
        toFront (false);

    repaint();
}

void HelpModeOverlay::addHotspot (const juce::String& id, const juce::String& title, juce::Rectangle<int> bounds, int zone)
{
    hotspots.push_back ({ id, title, bounds, zone });
}

void HelpModeOverlay::clearHotspots()
{
    hotspots.clear();
    hoveredIndex = -1;
}

int HelpModeOverlay::findHotspotAt (juce::Point<int> point) const
{
    // Scans from the last hotspot added back to the first, so where rectangles overlap the later
    // one wins; -1 means none.
    for (int i = (int) hotspots.size(); --i >= 0;)
        if (hotspots[(size_t) i].contains (point))
            return i;

    return -1;
}

juce::Rectangle<int> HelpModeOverlay::computeTitleTagBounds (const juce::String& title) const
{
    if (title.isEmpty())
        return {};

    // Width is the title's width plus 22 pixels of padding, kept within 80 to 360; drawFittedText
    // fits longer titles into it.
    const int width = juce::jlimit (80, 360, textWidth (helpFont (tagFontHeight), title) + 22);

    // Placed 16 pixels right of and 40 above the cursor, then kept 4 pixels inside the overlay.
    // Cursor at 1600, 20, a 200-wide tag, a 1651-wide overlay: x = min (1616, 1447) = 1447, and y
    // = -20 is raised to 4.
    int x = lastMousePosition.x + 16;
    x = x < 4 ? 4 : juce::jmin (x, juce::jmax (getWidth() - width - 4, 4));

    int y = lastMousePosition.y - 40;
    y = y < 4 ? 4 : juce::jmin (y, juce::jmax (getHeight() - 32, 4));

    return { x, y, width, 28 };
}

// Greedy word wrap appending to lines: each source line is a paragraph, a blank one becomes an
// empty line, and words join while the line stays within maxWidth.
void HelpModeOverlay::layoutCardText (juce::StringArray& lines, const juce::String& text, const juce::Font& font, int maxWidth)
{
    juce::StringArray paragraphs;
    // Windows and old Mac line endings are normalised first so each break yields exactly one
    // paragraph.
    paragraphs.addLines (text.replace ("\r\n", "\n").replace ("\r", "\n"));

    for (const auto& paragraph : paragraphs)
    {
        // Trailing spaces are dropped, so a line of spaces counts as blank.
        const auto trimmed = paragraph.trimEnd();

        if (trimmed.isEmpty())
        {
            lines.add ({});
            continue;
        }

        juce::StringArray words;
        words.addTokens (trimmed, " ", "");

        juce::String current;

        for (const auto& word : words)
        {
            const auto candidate = current.isEmpty() ? word : current + " " + word;

            // The isNotEmpty test keeps the first word on its line even when it alone is too wide,
            // so no empty line comes before it; drawing clips the excess.
            if (current.isNotEmpty() && textWidth (font, candidate) > maxWidth)
            {
                lines.add (current);
                current = word;
            }
            else
            {
                current = candidate;
            }
        }

        if (current.isNotEmpty())
            lines.add (current);
    }
}

// Stacks description, operation and notes, each prefixed and followed by one empty line; a missing
// part adds nothing, so an entry with all three empty gives no lines. Notes get a heading line,
// then their own lines as written.
juce::StringArray HelpModeOverlay::layoutCardBody (const HelpEntry& entry, const juce::Font& font, int maxWidth)
{
    juce::StringArray body;

    if (entry.description.isNotEmpty())
    {
        layoutCardText (body, "Description: " + entry.description, font, maxWidth);
        body.add ({});
    }

    if (entry.operation.isNotEmpty())
    {
        layoutCardText (body, "Operation: " + entry.operation, font, maxWidth);
        body.add ({});
    }

    if (entry.notes.isNotEmpty())
    {
        layoutCardText (body, "Notes:", font, maxWidth);
        layoutCardText (body, entry.notes, font, maxWidth);
        body.add ({});
    }

    return body;
}

//==============================================================================
void HelpModeOverlay::mouseMove (const juce::MouseEvent& e)
{
    if (! active)
        return;

    // Re-raised on every move while active, staying in front of siblings brought forward since.
    toFront (false);

    const auto oldTag = titleTagBounds;
    lastMousePosition = e.getPosition();
    hoveredIndex = findHotspotAt (lastMousePosition);

    // No tag while a card is open; otherwise it follows the hovered hotspot.
    titleTagBounds = (hoveredIndex >= 0 && openId.isEmpty())
                         ? computeTitleTagBounds (hotspots[(size_t) hoveredIndex].title)
                         : juce::Rectangle<int>();

    // Repaints only around the old and new tags, not the whole overlay.
    repaintHoverArea (oldTag, titleTagBounds);
}

void HelpModeOverlay::mouseExit (const juce::MouseEvent&)
{
    hoveredIndex = -1;
    const auto oldTag = titleTagBounds;
    titleTagBounds = {};
    repaintHoverArea (oldTag, {});
}

void HelpModeOverlay::mouseDown (const juce::MouseEvent& e)
{
    if (! active)
        return;

    toFront (false);

    const auto position = e.getPosition();

    // A click on the open card keeps it open for reading and scrolling; a click anywhere else
    // closes it or opens another.
    if (openId.isNotEmpty() && cardBounds.contains (position))
        return;

    const int index = findHotspotAt (position);
    // The hotspot's id, not its title, selects the card; a click on no hotspot clears openId,
    // closing the card.
    openId = index >= 0 ? hotspots[(size_t) index].id : juce::String();
    forgetCardScroll();

    const auto oldTag = titleTagBounds;
    titleTagBounds = {};
    repaintHoverArea (oldTag, {});
    repaint();
}

// False lets the click through to what lies beneath: always when help mode is off, and over the
// enlarged help button so that button keeps working.
bool HelpModeOverlay::hitTest (int x, int y)
{
    return active && ! passThroughArea.contains (x, y);
}

void HelpModeOverlay::repaintHoverArea (juce::Rectangle<int> oldArea, juce::Rectangle<int> newArea)
{
    if (oldArea.isEmpty() && newArea.isEmpty())
        return;

    if (oldArea.isEmpty())
        repaint (expandedForRepaint (newArea));
    else if (newArea.isEmpty())
        repaint (expandedForRepaint (oldArea));
    else
        repaint (expandedForRepaint (oldArea.getUnion (newArea)));
}

//==============================================================================
void HelpModeOverlay::paint (juce::Graphics& g)
{
    if (! active)
        return;

    // An id with no entry in the help table paints no card.
    if (openId.isNotEmpty())
        if (const auto* entry = findHelpEntry (openId))
            paintHelpCard (g, *entry);

    if (hoveredIndex >= 0 && hoveredIndex < (int) hotspots.size() && openId.isEmpty())
        paintTitleTag (g, hotspots[(size_t) hoveredIndex].title);
}

void HelpModeOverlay::paintTitleTag (juce::Graphics& g, const juce::String& title)
{
    if (title.isEmpty())
        return;

    // Normally set by mouseMove; when none are stored they are computed from the last mouse
    // position.
    if (titleTagBounds.isEmpty())
        titleTagBounds = computeTitleTagBounds (title);

    const auto tag = titleTagBounds;

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0xe0));
    g.fillRoundedRectangle (tag.toFloat(), 6.0f);

    g.setColour (cyan);
    g.drawRoundedRectangle ((float) tag.getX() + 0.5f, (float) tag.getY() + 0.5f,
                            (float) juce::jmax (0, tag.getWidth() - 1), (float) juce::jmax (0, tag.getHeight() - 1),
                            6.0f, 1.5f);

    g.setColour (juce::Colours::white);
    g.setFont (helpFont (tagFontHeight));
    g.drawFittedText (title, tag.getX() + 8, tag.getY() + 3, juce::jmax (0, tag.getWidth() - 16),
                      juce::jmax (0, tag.getHeight() - 6), juce::Justification::centred, 1);
}

void HelpModeOverlay::paintHelpCard (juce::Graphics& g, const HelpEntry& entry)
{
    const int W = getWidth();
    const int H = getHeight();
    const auto titleFont = helpFont (titleFontHeight);
    const auto bodyFont = helpFont (bodyFontHeight);

    // Card width is the overlay's width less 80, kept within 320 to 1000, and text wraps 44 pixels
    // in from each side, never below 120: a 1651-wide overlay gives a 1000-wide card and 912
    // pixels of text.
    const int cw = juce::jlimit (320, 1000, W - 80);
    const int wrapWidth = juce::jmax (cw - 88, 120);

    auto body = layoutCardBody (entry, bodyFont, wrapWidth);

    juce::StringArray footer;
    layoutCardText (footer, "Click outside this box to EXIT", bodyFont, wrapWidth);
    layoutCardText (footer, "To exit HELP! Mode, press the red EXIT button in the main panel", bodyFont, wrapWidth);

    // 1.18 and 1.25 times a 20-pixel font give 24-pixel body and 25-pixel footer lines.
    const int lineHeight = juce::roundToInt (bodyFont.getHeight() * 1.18f);
    const int footerLineHeight = juce::roundToInt (bodyFont.getHeight() * 1.25f);
    const int bodyHeight = body.size() * lineHeight;
    const int footerHeight = footer.size() * footerLineHeight;

    const int wanted = bodyHeight + footerHeight + cardChrome;
    // The card asks for its content's height, at least 240, capped at the overlay's height less 80
    // but never below 240. Ten body lines and two footer lines want 240 + 50 + 142 = 432.
    const int ch = wanted < minimumCardHeight ? minimumCardHeight
                                              : juce::jmin (juce::jmax (H - 80, minimumCardHeight), wanted);

    // Stored so mouseDown and the wheel handler can tell whether a point is on the card.
    cardBounds = { (W - cw) / 2, (H - ch) / 2, cw, ch };
    const int x = cardBounds.getX();
    const int y = cardBounds.getY();

    juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0x91), 28, { 34, 28 }).drawForRectangle (g, cardBounds);

    g.setColour (cyan.withAlpha ((juce::uint8) 0x91));
    g.fillRoundedRectangle (cardBounds.toFloat(), 18.0f);

    g.setColour (orange);
    g.drawRoundedRectangle ((float) (x + 10), (float) (y + 10), (float) juce::jmax (cw - 20, 0),
                            (float) juce::jmax (ch - 20, 0), 14.0f, 10.0f);

    // The inner area is shared out from the top: title, a gap, then the body; the footer sits at
    // the bottom and the body gets what is left after a second gap. On a small card each part
    // only takes what remains.
    const int tx = x + 44;
    const int tw = juce::jmax (cw - 88, 0);
    const int innerTop = y + 36;
    // The inner area starts 36 below the card's top, is ch - 72 tall and sits 44 in from each
    // side.
    int space = juce::jmax (ch - 72, 0);

    const int titleHeight = juce::jmin (36, space);

    if (entry.title.isNotEmpty())
    {
        g.setColour (orange);
        g.setFont (titleFont);
        g.drawText (entry.title, tx, innerTop, tw, titleHeight, juce::Justification::centred, true);
    }

    space -= titleHeight;

    const int gapBelowTitle = juce::jmin (18, space);
    const int bodyTop = innerTop + titleHeight + gapBelowTitle;
    space -= gapBelowTitle;

    // The footer takes its full height if it fits and sits at the bottom of what remains. For a
    // 432-high card: space 360, title 36, gap 18, footer 50 at bodyTop + 256, gap 16, leaving 240
    // for the body, exactly ten 24-pixel lines, since 142 = 72 + 36 + 18 + 16.
    const int footerBlock = juce::jmin (space, footerHeight);
    const int footerTop = bodyTop + space - footerBlock;
    space -= footerBlock;

    const int gapAboveFooter = juce::jmin (16, space);
    const int visibleBodyHeight = space - gapAboveFooter;

    // A body that scrolls is drawn 12 pixels narrower, beside its scroll bar: wrapped to the full
    // width, its longest lines would lose their ends. The AAX revision's card never scrolls.
    if constexpr (! OMBREL_AAX_REVISION)
        if (body.size() * lineHeight > visibleBodyHeight)
            body = layoutCardBody (entry, bodyFont, juce::jmax (wrapWidth - 12, 120));

    // paintCardBody clamps the scroll to this height and adds the scroll bar when the body is
    // taller.
    paintCardBody (g, body, bodyFont, { tx, bodyTop, tw, visibleBodyHeight }, lineHeight);

    g.setColour (orange);
    g.setFont (bodyFont);

    int lineY = footerTop;
    int footerLeft = footerBlock;

    for (const auto& line : footer)
    {
        // Each footer line gets at most what is left of footerBlock, so on a squeezed card the
        // later lines get zero height.
        const int h = juce::jmin (footerLineHeight, footerLeft);

        if (line.isNotEmpty())
            g.drawText (line, tx, lineY, tw, h, juce::Justification::centred, true);

        lineY += h;
        footerLeft -= h;
    }
}
} // namespace kesui
