#pragma once

#include "ui/panels/MatrixPanel.h"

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
        onHeightChanged); with animation the 16 ms steps start, or a running slide turns toward the
        new target from where it is. */
    void setOpen (bool shouldBeOpen, bool animate);

    MatrixPanel& getPanel() noexcept { return panel; }

    void reloadThemeImages();

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** One animation step: a fifth of the remaining distance, then a snap within 0.8 pixel. */
    void timerCallback() override;

    // Heights in pixels. The owner's layout keeps openHeight at 978 design units and may move the
    // others while it rescales.
    int closedHeight = 0;
    int openHeight = 0;
    float currentHeight = 0.0f;
    float targetHeight = 0.0f;

    /** The dock's new height after every animation step. */
    std::function<void (int newHeight)> onHeightChanged;

    static constexpr int stepIntervalMs = 16;

private:
    void applyHeight (int height);

    MatrixPanel panel;
    juce::Image background;
    int themeVersionSeen = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixDock)
};
} // namespace kesui
