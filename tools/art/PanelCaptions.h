#pragma once

#include "PanelKit.h"

/** The captions the panel backgrounds are lettered with, in each panel's design units, and how
    they are lettered. They are data of their own so that a test can lay them over the editor's
    controls: every caption must lie where the controls at their design rectangles leave it
    visible. */
namespace art::panel
{
std::span<const Text> mainPanelCaptions();
std::span<const Text> matrixDockCaptions();
std::span<const Text> channelStripCaptions();

/** The face, size and tracking a caption is lettered in. */
juce::Font captionFont (const Text&, const ArtFonts&);

/** Where the caption's letters lie: its text's width in its font, placed in its box as its
    justification places it, over the box's height. Wider than the box when the text is too long
    for it (the lettering would then be squeezed). */
juce::Rectangle<float> captionInk (const Text&, const ArtFonts&);
} // namespace art::panel
