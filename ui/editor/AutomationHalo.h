#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The glow the editor draws around a control whose parameter the host highlights. */
namespace kesui
{
/** Ranks the host's highlight colours where several meet on one control: yellow 4, red 3, blue 2,
    the bright green 1, any other colour 0. The highest wins. */
int haloStyleForColour (juce::Colour colour);

/** The colour a host's suggestion is drawn in: made opaque, and JUCE's dark green brightened. */
juce::Colour haloColourForSuggestion (juce::Colour suggested);

/** A soft glow around the opaque shape of one control, drawn from just behind it in its parent.
    It follows the control's pixels, so a round knob gets a round glow: a band of full strength
    next to the edge, fading to nothing a radius away. Takes no mouse input. The glow is built
    again only when the halo's size or the control's shape changes. */
class AutomationHaloOverlay : public juce::Component
{
public:
    AutomationHaloOverlay();
    ~AutomationHaloOverlay() override;

    /** Places the halo around the control, behind it in its parent, sized for the editor's scale
        (1 at the design width: a 1 pixel band fading out over 10 pixels). */
    void attachTo (juce::Component& control, juce::Colour colour, float scale);

    void paint (juce::Graphics& g) override;

    /** The glow for a snapshot of the control; the key is the hash of its alpha mask. */
    void buildGlowImage (const juce::Image& snapshot, juce::uint64 key);

    /** The 64-bit FNV-1a hash of an image's alpha values, row by row (255 for opaque formats). */
    static juce::uint64 hashAlphaMask (const juce::Image& image);

    juce::Component* getTarget() const noexcept { return target.getComponent(); }
    juce::Colour getColour() const noexcept { return colour; }
    float getThickness() const noexcept { return thickness; }
    float getRadius() const noexcept { return radius; }
    int getMargin() const noexcept { return margin; }
    const juce::Image& getGlowImage() const noexcept { return glowImage; }

private:
    juce::Component::SafePointer<juce::Component> target;
    juce::Colour colour { 0 };
    juce::Image glowImage;
    juce::uint64 glowKey = 0;
    float thickness = 1.0f;
    float radius = 10.0f;
    int margin = 10;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutomationHaloOverlay)
};
} // namespace kesui
