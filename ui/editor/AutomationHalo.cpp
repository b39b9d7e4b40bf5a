/*
 * Draws a soft coloured glow around an editor control by placing a click-through overlay behind it
 * in the same parent, grown by a margin on each side. attachTo sizes and positions the overlay and
 * drops the cached glow. Each paint takes a fresh snapshot of the control and hashes its alpha
 * mask. The glow image is rebuilt only when that hash or the overlay size changes, so repaints of
 * an unchanged shape reuse the cached image.
 */
#include "ui/editor/AutomationHalo.h"

#include <limits>
#include <vector>

namespace kesui
{
int haloStyleForColour (juce::Colour colour)
{
    // Only an exact ARGB match counts, alpha included. 0xff00ff32, the value
    // haloColourForSuggestion gives in place of green, maps to 1; anything unlisted gives 0.
    switch (colour.getARGB())
    {
        case 0xffffff00u:
            return 4;
        case 0xffff0000u:
            return 3;
        case 0xff0000ffu:
            return 2;
        case 0xff00ff32u:
            return 1;
        default:
            return 0;
    }
}

juce::Colour haloColourForSuggestion (juce::Colour suggested)
{
    // Alpha is forced to full so the comparison with green below ignores any suggested
    // transparency.
    const auto opaque = suggested.withAlpha ((juce::uint8) 0xff);

    // JUCE's green is too dark to glow on the panel.
    return opaque == juce::Colours::green ? juce::Colour (0xff00ff32u) : opaque;
}

//==================================================================================================
AutomationHaloOverlay::AutomationHaloOverlay()
{
    // Clicks fall through to the control underneath.
    setInterceptsMouseClicks (false, false);
}

AutomationHaloOverlay::~AutomationHaloOverlay()
{
    glowImage = {};
    target = nullptr;
}

void AutomationHaloOverlay::attachTo (juce::Component& control, juce::Colour newColour, float scale)
{
    target = &control;
    colour = newColour;
    // Scale is clamped to 0.01 so the radius and the ramp divisor stay positive. For example,
    // scale 1.5 gives thickness 1.5, radius 15 and margin 15, so a 100×20 control gets a 130×50
    // overlay.
    thickness = std::max (scale, 0.01f);
    radius = 10.0f * thickness;
    margin = std::max ((int) std::ceil (10.0f * thickness), 1);

    // Without a parent the overlay is neither added nor moved, but the cache below is still
    // cleared.
    if (auto* parent = control.getParentComponent())
    {
        if (getParentComponent() != parent)
            parent->addAndMakeVisible (this);

        setBounds (control.getX() - margin, control.getY() - margin, std::max (0, control.getWidth() + 2 * margin),
                   std::max (0, control.getHeight() + 2 * margin));

        // Behind its control, so the control is drawn over the glow.
        toBehind (&control);
    }

    // An invalid image forces paint to rebuild, whatever glowKey holds.
    glowImage = {};
    glowKey = 0;
    repaint();
}

juce::uint64 AutomationHaloOverlay::hashAlphaMask (const juce::Image& image)
{
    // Xor-then-multiply hash over every pixel's alpha in row order; colour changes alone leave the
    // key unchanged.
    juce::uint64 hash = 14695981039346656037ull;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto* pixel = pixels.getPixelPointer (x, y);
            juce::uint8 alpha = 255;

            // Formats other than ARGB and SingleChannel count every pixel as fully opaque.
            if (image.getFormat() == juce::Image::ARGB)
                alpha = reinterpret_cast<const juce::PixelARGB*> (pixel)->getAlpha();
            else if (image.getFormat() == juce::Image::SingleChannel)
                alpha = *pixel;

            hash = (hash ^ alpha) * 1099511628211ull;
        }
    }

    return hash;
}

void AutomationHaloOverlay::paint (juce::Graphics& g)
{
    auto* control = target.getComponent();

    if (control == nullptr || ! control->isVisible() || control->getWidth() <= 0 || control->getHeight() <= 0)
        return;

    const auto snapshot =
        juce::SoftwareImageType().convert (control->createComponentSnapshot (control->getLocalBounds(), true, 1.0f));
    const auto key = hashAlphaMask (snapshot);

    // The size check matches once the control keeps the size it had at attachTo, because the glow
    // is snapshot size plus twice the margin.
    if (! glowImage.isValid() || glowImage.getBounds() != getLocalBounds() || key != glowKey)
        buildGlowImage (snapshot, key);

    if (! g.getClipBounds().isEmpty())
        g.drawImageAt (glowImage, 0, 0);
}

void AutomationHaloOverlay::buildGlowImage (const juce::Image& snapshot, juce::uint64 key)
{
    const int w = snapshot.getWidth();
    const int h = snapshot.getHeight();
    const int W = w + 2 * margin;
    const int H = h + 2 * margin;

    glowImage = juce::Image (juce::Image::ARGB, std::max (W, 1), std::max (H, 1), true, juce::SoftwareImageType());
    glowKey = key;

    const juce::Image::BitmapData source (snapshot, juce::Image::BitmapData::readOnly);
    // Coordinates outside the snapshot read as transparent, so opaque pixels on the snapshot
    // border count as edges.
    const auto alphaAt = [&] (int x, int y) -> juce::uint8
    {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return 0;

        return source.getPixelColour (x, y).getAlpha();
    };

    // The control's outline: opaque pixels with a transparent (or missing) neighbour.
    std::vector<juce::Point<int>> edges;

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alphaAt (x, y) != 0
                && (alphaAt (x - 1, y) == 0 || alphaAt (x + 1, y) == 0 || alphaAt (x, y - 1) == 0
                    || alphaAt (x, y + 1) == 0))
                edges.push_back ({ x + margin, y + margin });

    // Squared distance to the nearest edge, searched only within the radius of each edge point.
    std::vector<float> distance ((size_t) (W * H), std::numeric_limits<float>::max());
    // Since margin is ceil of the same radius, the search reach fits inside the margin padding.
    // The cost grows with edge count times (2·reach+1)².
    const int reach = std::max ((int) std::ceil (radius), 1);
    const float radiusSquared = radius * radius;

    for (const auto& edge : edges)
    {
        for (int dy = -reach; dy <= reach; ++dy)
        {
            for (int dx = -reach; dx <= reach; ++dx)
            {
                const auto d = (float) (dx * dx + dy * dy);
                const int x = edge.x + dx;
                const int y = edge.y + dy;

                if (d > radiusSquared || x < 0 || y < 0 || x >= W || y >= H)
                    continue;

                auto& cell = distance[(size_t) (y * W + x)];
                cell = std::min (cell, d);
            }
        }
    }

    const juce::Image::BitmapData glow (glowImage, juce::Image::BitmapData::writeOnly);
    const auto strength = colour.getFloatAlpha();

    for (int y = 0; y < H; ++y)
    {
        for (int x = 0; x < W; ++x)
        {
            const auto d2 = distance[(size_t) (y * W + x)];

            // Pixels covered by the control stay transparent; only the surround is painted.
            if (alphaAt (x - margin, y - margin) != 0 || d2 >= radiusSquared)
                continue;

            const auto d = std::sqrt (d2);
            // Full strength within thickness of the outline, then a linear fade to zero at radius.
            // For example, with radius 10, thickness 1 and d 5.5, the ramp is (10−5.5)/9 = 0.5.
            const auto ramp =
                d <= thickness ? 1.0f : juce::jlimit (0.0f, 1.0f, (radius - d) / std::max (radius - thickness, 0.01f));
            // The colour's own alpha scales the whole glow.
            const auto alpha = juce::jlimit (0, 255, juce::roundToInt (255.0f * strength * ramp));

            glow.setPixelColour (x, y, colour.withAlpha ((juce::uint8) alpha));
        }
    }
}
} // namespace kesui
