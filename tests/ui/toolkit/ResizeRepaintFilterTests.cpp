#include "KeptPixelsWindow.h"
#include "WidgetTestSupport.h"

#include "ui/toolkit/ResizeRepaintFilter.h"

#include <gtest/gtest.h>

// A drawer resized inside a panel inside a window: only what the new size uncovers is repainted,
// and the window's kept pixels then show exactly what a full paint shows.

namespace kesui
{
using namespace widgettest;

namespace
{
    /** Stripes that keep their place when the component's size changes; whole pixels only, so that
        no edge is smoothed differently by a paint clipped elsewhere. */
    struct Striped final : juce::Component
    {
        explicit Striped (juce::uint32 s) : seed (s) { setOpaque (true); }

        void paint (juce::Graphics& g) override
        {
            for (int y = 0; y < getHeight(); y += 5)
            {
                g.setColour (juce::Colour ((juce::uint32) (0xff000000u | ((juce::uint32) y * 2654435761u ^ seed))));
                g.fillRect (0, y, getWidth(), 5);
            }

            // A column and a row mark where the top left is.
            g.setColour (juce::Colours::white);
            g.fillRect (7, 0, 5, getHeight());
            g.fillRect (0, 9, getWidth(), 3);
        }

        juce::uint32 seed;
    };

    struct Scene
    {
        Scene()
        {
            panel.setSize (400, 300);
            panel.addAndMakeVisible (drawer);
            drawer.setBounds (20, 40, 200, 100);

            for (auto* c : std::initializer_list<juce::Component*> { &window, &panel, &drawer })
                ResizeRepaintFilter::installOn (*c);

            window.show();
            window.settle();
        }

        Striped panel { 0x00123456u }, drawer { 0x00abcdefu };
        KeptPixelsWindow window { panel };
    };

    juce::String describe (const juce::RectangleList<int>& list)
    {
        juce::StringArray parts;

        for (const auto& r : list)
            parts.add (r.toString());

        return "{" + parts.joinIntoString ("; ") + "}";
    }
} // namespace

TEST (ResizeKeepingPixels, RepaintsOnlyWhatTheNewSizeUncoversAndTheWindowShowsAFullPaint)
{
    const struct
    {
        const char* what;
        bool resizePanel; // the window's content, which the window follows, or the drawer inside it
        juce::Rectangle<int> to;
        juce::Rectangle<int> expected; // in the window
    } cases[] = {
        { "a drawer growing", false, { 20, 40, 200, 130 }, { 20, 140, 200, 30 } },
        { "a drawer shrinking", false, { 20, 40, 200, 70 }, { 20, 110, 200, 30 } },
        { "a drawer growing wider", false, { 20, 40, 230, 100 }, { 220, 40, 30, 100 } },
        { "a window growing with its content", true, { 0, 0, 400, 340 }, { 0, 300, 400, 40 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Scene scene;
        auto& target = c.resizePanel ? static_cast<juce::Component&> (scene.panel) : scene.drawer;

        resizeKeepingPixels (target, c.to);

        EXPECT_EQ (target.getBounds(), c.to);
        EXPECT_EQ (scene.window.getBounds().withZeroOrigin(), scene.panel.getBounds()) << "the window follows";

        const auto asked = scene.window.peer().takeAsked();
        EXPECT_EQ (asked.getBounds(), c.expected) << describe (asked);
        EXPECT_TRUE (asked.containsRectangle (c.expected)) << describe (asked);

        scene.window.peer().performAnyPendingRepaintsNow();
        EXPECT_EQ (differenceBetween (scene.window.peer().getPixels(), paintOf (scene.window)), juce::Rectangle<int>());
    }
}

TEST (ResizeKeepingPixels, AMoveRepaintsAsEverMoveDoes)
{
    Scene scene;
    resizeKeepingPixels (scene.drawer, { 30, 40, 200, 120 });

    const auto asked = scene.window.peer().takeAsked();
    EXPECT_TRUE (asked.containsRectangle ({ 20, 40, 200, 100 })) << "where it was: " << describe (asked);
    EXPECT_TRUE (asked.containsRectangle ({ 30, 40, 200, 120 })) << "where it is: " << describe (asked);

    scene.window.peer().performAnyPendingRepaintsNow();
    EXPECT_EQ (differenceBetween (scene.window.peer().getPixels(), paintOf (scene.window)), juce::Rectangle<int>());
}

TEST (ResizeRepaintFilter, TakesTheCachedImagePlaceOnlyWhenItIsFree)
{
    juce::Component free, buffered;
    buffered.setBufferedToImage (true);
    const auto* theirs = buffered.getCachedComponentImage();

    EXPECT_TRUE (ResizeRepaintFilter::installOn (free));
    const auto* filter = ResizeRepaintFilter::of (free);
    EXPECT_NE (filter, nullptr);
    EXPECT_TRUE (ResizeRepaintFilter::installOn (free));
    EXPECT_EQ (ResizeRepaintFilter::of (free), filter) << "installed once";

    EXPECT_FALSE (ResizeRepaintFilter::installOn (buffered));
    EXPECT_EQ (buffered.getCachedComponentImage(), theirs);
}
} // namespace kesui
