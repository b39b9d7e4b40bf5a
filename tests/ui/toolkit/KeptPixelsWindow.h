#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A desktop window with no window system behind it, for tests of what a change of size repaints.
namespace widgettest
{
/** The window's side: it keeps its pixels when it is resized, as an X window with north-west bit
    gravity does, and paints only the areas it is asked to repaint. Unlike a window system it
    reports nothing as uncovered: what it gains shows a colour no component draws until a repaint
    is asked for there, so a test sees every pixel that nobody repainted. */
class KeptPixelsPeer final : public juce::ComponentPeer
{
public:
    static inline const juce::Colour unpainted { 0xffff00ffu };

    explicit KeptPixelsPeer (juce::Component& c) : juce::ComponentPeer (c, 0) {}

    /** Every repaint asked for since the last take, in the window's coordinates. */
    juce::RectangleList<int> takeAsked() { return std::exchange (asked, {}); }

    /** What the window shows. */
    const juce::Image& getPixels() const noexcept { return pixels; }

    void repaint (const juce::Rectangle<int>& area) override
    {
        asked.add (area);
        pending.add (area.getIntersection (bounds.withZeroOrigin()));
    }

    void performAnyPendingRepaintsNow() override
    {
        if (pending.isEmpty() || ! pixels.isValid())
            return;

        juce::Graphics g (pixels);
        g.reduceClipRegion (pending);
        pending.clear();
        handlePaint (g.getInternalContext());
    }

    void setBounds (const juce::Rectangle<int>& newBounds, bool) override
    {
        if (newBounds.getWidth() != bounds.getWidth() || newBounds.getHeight() != bounds.getHeight())
        {
            juce::Image kept (juce::Image::RGB, std::max (1, newBounds.getWidth()), std::max (1, newBounds.getHeight()),
                              false, juce::SoftwareImageType());
            juce::Graphics g (kept);
            g.fillAll (unpainted);

            if (pixels.isValid())
                g.drawImageAt (pixels, 0, 0);

            pixels = kept;
            pending.clipTo (newBounds.withZeroOrigin());
        }

        bounds = newBounds;
    }

    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    bool isShowing() const override { return true; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return OptionalBorderSize { juce::BorderSize<int>() }; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return true; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return false; }
    void grabFocus() override {}
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }

private:
    juce::Rectangle<int> bounds;
    juce::Image pixels;
    juce::RectangleList<int> asked, pending;
};

/** A top-level component in a KeptPixelsPeer. Given content, it holds it as a plug-in's host
    window holds the editor: it takes the content's size whenever the content changes it. */
class KeptPixelsWindow final : public juce::Component
{
public:
    KeptPixelsWindow() = default;

    explicit KeptPixelsWindow (juce::Component& c) : content (&c)
    {
        addAndMakeVisible (c);
        c.setTopLeftPosition (0, 0);
        setSize (c.getWidth(), c.getHeight());
    }

    ~KeptPixelsWindow() override
    {
        removeFromDesktop();

        if (content != nullptr)
            removeChildComponent (content);
    }

    void show()
    {
        addToDesktop (0);
        setVisible (true);
    }

    KeptPixelsPeer& peer() { return *dynamic_cast<KeptPixelsPeer*> (getPeer()); }

    /** Paints what was asked for and forgets the requests: the window at rest. */
    void settle()
    {
        peer().performAnyPendingRepaintsNow();
        peer().takeAsked();
    }

    void childBoundsChanged (juce::Component* child) override
    {
        if (content != nullptr && child == content.getComponent())
            setSize (content->getWidth(), content->getHeight());
    }

protected:
    juce::ComponentPeer* createNewPeer (int, void*) override { return new KeptPixelsPeer (*this); }

private:
    juce::Component::SafePointer<juce::Component> content;
};

/** Where two pictures differ, ignoring alpha; empty when they do not. */
inline juce::Rectangle<int> differenceBetween (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return a.getBounds().getUnion (b.getBounds());

    const auto argbA = a.convertedToFormat (juce::Image::ARGB);
    const auto argbB = b.convertedToFormat (juce::Image::ARGB);
    const juce::Image::BitmapData pa (argbA, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (argbB, juce::Image::BitmapData::readOnly);
    juce::Rectangle<int> differing;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        const auto* rowA = reinterpret_cast<const juce::uint32*> (pa.getLinePointer (y));
        const auto* rowB = reinterpret_cast<const juce::uint32*> (pb.getLinePointer (y));

        for (int x = 0; x < a.getWidth(); ++x)
            if (((rowA[x] ^ rowB[x]) & 0x00ffffffu) != 0)
                differing =
                    differing.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : differing.getUnion ({ x, y, 1, 1 });
    }

    return differing;
}
} // namespace widgettest
