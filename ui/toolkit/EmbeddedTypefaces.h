#pragma once

#include <juce_graphics/juce_graphics.h>

#include <mutex>

namespace kesui
{
/** The typefaces carried inside the module, created on first request and shared by every plug-in
    instance in the process. The holder itself is never destroyed; releaseAll only drops its
    references, and references already handed out stay valid. */
class EmbeddedTypefaces
{
public:
    static EmbeddedTypefaces& getInstance();

    /** The arcade-style display face (top bar, preset name, matrix nametags); null when the
        embedded data cannot be turned into a typeface. */
    juce::Typeface::Ptr getArcade();

    /** The digital-timer face of the read-outs; null when it cannot be created. */
    juce::Typeface::Ptr getTimer();

    /** Liberation Sans, which answers every request for "Arial" or "Arial Black" so that text
        measures the same on every machine. */
    juce::Typeface::Ptr getSans (bool bold);

    void releaseAll();

private:
    EmbeddedTypefaces() = default;

    std::mutex mutex;
    juce::Typeface::Ptr arcade, timer, sans, sansBold;
};

juce::Typeface::Ptr getArcadeTypeface();
juce::Typeface::Ptr getTimerTypeface();
void releaseEmbeddedTypefaces();

/** A font of the face at that height; for a null face (an embedded font that could not be made)
    the default sans-serif font, plain, at that height. */
juce::Font makeFontOrDefault (juce::Typeface::Ptr face, float height);

/** A font of the timer face at that height, or the default sans-serif font (plain) when the face
    cannot be had. */
juce::Font makeTimerFont (float height);

/** The same for the arcade face. */
juce::Font makeArcadeFont (float height);

/** The font for a request of "Arial" (or "Arial Black", which is always bold) at that height. */
juce::Font makeArialFont (float height, bool bold = false);

/** For LookAndFeel::getTypefaceForFont: the embedded face that stands in for a font whose
    typeface name is "Arial" or "Arial Black"; null for any other font. */
juce::Typeface::Ptr getEmbeddedSubstituteTypeface (const juce::Font& font);
} // namespace kesui
