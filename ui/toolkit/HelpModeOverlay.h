#pragma once

#include "ui/toolkit/HelpEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace kesui
{
/** The bold font of every help-mode text at the given height. */
juce::Font helpFont (float height);

/** One area of the editor that opens a help card. Several hotspots may share one help id. */
struct HelpHotspot
{
    enum Zone
    {
        wholeRectangle = 0,
        innerDisc = 1,
        outerRing = 2
    };

    juce::String id;
    juce::String title;            // shown in the hover tag; empty shows no tag
    juce::Rectangle<int> bounds;   // overlay pixels
    int zone = wholeRectangle;     // any value other than innerDisc and outerRing reacts on the whole rectangle

    /** Zones let two hotspots share the rectangle of a concentric double knob: the inner disc has
        a radius of 0.32 times the rectangle's shorter side and includes its rim. */
    bool contains (juce::Point<int> point) const;
};

/** The transparent layer that help mode puts over the whole editor. While active it takes every
    mouse event outside the pass-through area (the help button), shows a title tag beside the
    pointer over a hotspot and, on a click, a scrollable card with the hotspot's help entry.
    While inactive it is invisible and lets every event through. It draws nothing else: no
    dimming, no outlines. */
class HelpModeOverlay : public juce::Component
{
public:
    HelpModeOverlay();
    ~HelpModeOverlay() override;

    /** Entering or leaving help mode forgets the hover state, the open card and its scroll
        position; the hotspots and the pass-through area stay. */
    void setActive (bool on);
    bool isActive() const noexcept { return active; }

    /** The hotspot added last wins where hotspots overlap. */
    void addHotspot (const juce::String& id, const juce::String& title, juce::Rectangle<int> bounds, int zone);
    void clearHotspots();
    const std::vector<HelpHotspot>& getHotspots() const noexcept { return hotspots; }

    void setPassThroughArea (juce::Rectangle<int> area) { passThroughArea = area; }
    juce::Rectangle<int> getPassThroughArea() const noexcept { return passThroughArea; }

    /** Index of the hotspot containing the point, searching from the last added; -1 for none. */
    int findHotspotAt (juce::Point<int> point) const;

    int getHoveredIndex() const noexcept { return hoveredIndex; }
    const juce::String& getOpenId() const noexcept { return openId; }
    juce::Rectangle<int> getCardBounds() const noexcept { return cardBounds; }
    juce::Rectangle<int> getTitleTagBounds() const noexcept { return titleTagBounds; }
#if ! OMBREL_AAX_REVISION
    int getCardScroll() const noexcept { return cardScroll; }
    int getCardMaxScroll() const noexcept { return cardMaxScroll; }
#endif

    /** The tag rectangle for a title at the last pointer position, kept 4 pixels inside the
        overlay; empty for an empty title. */
    juce::Rectangle<int> computeTitleTagBounds (const juce::String& title) const;

    /** Appends the word-wrapped lines of the text. Line breaks of the text are kept (blank lines
        too); a single word wider than maxWidth stays whole on a line of its own. */
    static void layoutCardText (juce::StringArray& lines, const juce::String& text, const juce::Font& font, int maxWidth);

    /** The card's body: "Description: ", "Operation: " and the notes under a "Notes:" line of
        their own, each present section wrapped and followed by an empty line. */
    static juce::StringArray layoutCardBody (const HelpEntry& entry, const juce::Font& font, int maxWidth);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
#if ! OMBREL_AAX_REVISION
    // The earlier revision's card never scrolls: the wheel goes to the component beneath.
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
#endif
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;

private:
    void repaintHoverArea (juce::Rectangle<int> oldArea, juce::Rectangle<int> newArea);
    void paintTitleTag (juce::Graphics& g, const juce::String& title);
    void paintHelpCard (juce::Graphics& g, const HelpEntry& entry);

    /** Draws the card's body lines into bodyArea, one lineHeight apart, and keeps the scroll
        state in step with them. This, the scroll state and the wheel live in a file of their own
        (HelpCardBody.cpp): the AAX build swaps in a version that draws the body without
        scrolling. */
    void paintCardBody (juce::Graphics& g, const juce::StringArray& lines, const juce::Font& font,
                        juce::Rectangle<int> bodyArea, int lineHeight);
    /** A card opened or help mode switched: the next card starts at its first line. */
    void forgetCardScroll();

    bool active = false;
    int hoveredIndex = -1;
    juce::Point<int> lastMousePosition;
    juce::Rectangle<int> passThroughArea;
    juce::Rectangle<int> cardBounds;      // written only by card painting
    juce::Rectangle<int> titleTagBounds;
    juce::String openId;
#if ! OMBREL_AAX_REVISION
    int cardScroll = 0;
    int cardMaxScroll = 0;                // written by card painting
#endif
    std::vector<HelpHotspot> hotspots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpModeOverlay)
};
} // namespace kesui
