#pragma once

#include "platform/MillisecondClock.h"
#include "ui/panels/MatrixPanel.h"
#include "ui/toolkit/PrescaledImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kesui
{
/** The drawer under the main window that holds the matrix panel. It paints the matrix background,
    and slides its own height between closed and open; the panel inside always keeps its full
    height (978 design units at the dock's width) and the dock's height clips it. The owner grows
    its window with onHeightChanged. Message thread only. */
class MatrixDock : public juce::Component, public juce::Timer
{
public:
    MatrixDock();
    ~MatrixDock() override;

    /** Stores the open height, closes the dock at once and lays out. */
    void setExpandedHeight (int closed, int open);

    /** Targets the open or closed height. Without animation the dock jumps there (without calling
        onHeightChanged) and any slide stops; with animation the slide starts, or a running slide
        turns toward the new target from where it is. */
    void setOpen (bool shouldBeOpen, bool animate);

    /** The clock the slide follows; the system's millisecond counter unless a test sets its own. */
    void setClock (ombrel::MillisecondClock newClock);

    MatrixPanel& getPanel() noexcept { return panel; }

    void reloadThemeImages();

    /** Resamples a few more rows of the background for the dock's width, ahead of the slide that
        shows them; true once all are made. The owner calls it while the window is idle. */
    bool prepareBackground();

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** One animation step, at the height the slide has reached by the clock: a fifth of the
        remaining distance gone for every 16 ms since the slide began (or turned), then a snap
        within 0.8 pixel. A late step catches up, so the slide takes its time however slowly the
        window paints. */
    void timerCallback() override;

    // Heights in pixels. The owner's layout keeps openHeight at 978 design units and may move the
    // others while it rescales; a slide then goes on from where they put it.
    int closedHeight = 0;
    int openHeight = 0;
    float currentHeight = 0.0f;
    float targetHeight = 0.0f;

    /** The dock's new height after every animation step. */
    std::function<void (int newHeight)> onHeightChanged;

    static constexpr int stepIntervalMs = 16;

private:
    void applyHeight (int height);
    juce::Rectangle<float> backgroundArea() const;
    void startSlide();

    ombrel::MillisecondClock clock = ombrel::systemMillisecondClock();
    juce::uint32 slideStartMs = 0;
    float slideFrom = 0.0f, slideTarget = 0.0f, slideShown = 0.0f;

    MatrixPanel panel;
    juce::Image background;
    PrescaledImage prescaled; // the background at the dock's width: its slide repaints it often
    int themeVersionSeen = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixDock)
};
} // namespace kesui
