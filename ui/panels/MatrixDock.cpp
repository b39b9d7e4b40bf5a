/*
 * Slides the matrix drawer's height toward a target and paints its themed background. setOpen
 * either jumps to the target or starts a timer-driven slide. Each timer step derives the height
 * from the time elapsed on the clock, resizes the dock and reports the new height through
 * onHeightChanged. paint reloads the background whenever the colour theme's version changes, and
 * prepareBackground fills the prescaled copy a slice at a time ahead of the slide.
 */
#include "ui/panels/MatrixDock.h"
#include "ui/toolkit/DesignCanvas.h"
#include "ui/toolkit/CallIfSet.h"
#include "ui/toolkit/ColourTheme.h"
#include "ui/toolkit/ResizeRepaintFilter.h"
#include "ui/toolkit/ThemedImageCache.h"

#include <cmath>

namespace kesui
{
namespace
{
    constexpr float matrixDesignHeight = 978.0f;
    constexpr float approachFactor = 0.2f;
    constexpr float snapDistance = 0.8f;

    int roundHalfAway (float value)
    {
        // std::lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return (int) std::lround (value);
    }
} // namespace

MatrixDock::MatrixDock()
{
    // A step of the slide repaints only the rows it uncovers: the panel keeps its place.
    ResizeRepaintFilter::installOn (*this);
    addAndMakeVisible (panel);
    themeVersionSeen = getColourThemeVersion();
    background = getThemedImage ("MatrixUI_BG.png");
    // Opaque only with a background, because paint otherwise fills with transparent black and what
    // lies behind must show through.
    setOpaque (background.isValid());

    if (background.isValid())
        openHeight = background.getHeight();
}

MatrixDock::~MatrixDock()
{
    stopTimer();
}

void MatrixDock::applyHeight (int height)
{
    resizeKeepingPixels (*this, getBounds().withHeight (height));
    resized();
}

void MatrixDock::setExpandedHeight (int closed, int open)
{
    juce::ignoreUnused (closed); // the drawer always closes completely
    openHeight = open;
    closedHeight = 0;
    // A slide still running restarts on its next step from zero toward zero, snaps and stops.
    currentHeight = targetHeight = 0.0f;
    applyHeight (0);
}

void MatrixDock::setOpen (bool shouldBeOpen, bool animate)
{
    targetHeight = (float) (shouldBeOpen ? openHeight : closedHeight);

    if (! animate)
    {
        stopTimer();
        currentHeight = targetHeight;
        applyHeight (roundHalfAway (targetHeight));
        return;
    }

    // Restarting the slide from currentHeight on every call is what lets a reversed target turn
    // from where the dock is.
    startSlide();

    if (! isTimerRunning())
        startTimer (stepIntervalMs);
}

void MatrixDock::setClock (ombrel::MillisecondClock newClock)
{
    clock = std::move (newClock);
}

void MatrixDock::startSlide()
{
    slideStartMs = clock();
    slideFrom = slideShown = currentHeight;
    slideTarget = targetHeight;
}

void MatrixDock::timerCallback()
{
    // Heights moved from outside (a new scale) turn the slide from where they put it.
    if (! juce::exactlyEqual (targetHeight, slideTarget) || ! juce::exactlyEqual (currentHeight, slideShown))
        startSlide();

    // Steps are fractional: 48 ms elapsed gives 3 steps, so a slide from 0 toward 400 stands at
    // 400 - 400 × 0.8³ = 195.2, and a late tick jumps straight there.
    const auto steps = (float) (juce::uint32) (clock() - slideStartMs) / (float) stepIntervalMs;
    currentHeight = targetHeight + (slideFrom - targetHeight) * std::pow (1.0f - approachFactor, steps);

    if (std::abs (targetHeight - currentHeight) < snapDistance)
    {
        currentHeight = targetHeight;
        stopTimer();
    }

    // Recorded so the next step can tell whether something outside moved the height.
    slideShown = currentHeight;
    const int height = roundHalfAway (currentHeight);
    applyHeight (height);
    callIfSet (onHeightChanged, height);
}

void MatrixDock::reloadThemeImages()
{
    themeVersionSeen = getColourThemeVersion();
    background = getThemedImage ("MatrixUI_BG.png");
    setOpaque (background.isValid());
    panel.reloadThemeImages();
    resized();
    repaint();
    panel.repaint();
}

void MatrixDock::paint (juce::Graphics& g)
{
    if (getColourThemeVersion() != themeVersionSeen)
        reloadThemeImages();

    if (! background.isValid())
    {
        g.fillAll (juce::Colours::transparentBlack);
        return;
    }

    prescaled.draw (g, background, backgroundArea());
}

juce::Rectangle<float> MatrixDock::backgroundArea() const
{
    const auto width = (float) getWidth();
    // The background's height follows the width at the design ratio: a width of 1651 gives 978
    // pixels.
    return { 0.0f, 0.0f, width, width / (float) designCanvasWidth * matrixDesignHeight };
}

bool MatrixDock::prepareBackground()
{
    // A few milliseconds of resampling per call at any width: at 250 % the whole background is
    // made in about seventy calls.
    constexpr int pixelsPerCall = 64 * 1024;

    if (! background.isValid() || getWidth() <= 0)
        return true;

    // Rows per call shrink as the width grows: at 1651 pixels, 65536 / 1651 gives 39 rows, and
    // past 65536 pixels it is still one.
    return prescaled.prepare (background, backgroundArea(), std::max (1, pixelsPerCall / getWidth()));
}

void MatrixDock::resized()
{
    panel.setBounds (0, 0, getWidth(), roundHalfAway (designScale (getWidth()) * matrixDesignHeight));
}
} // namespace kesui
