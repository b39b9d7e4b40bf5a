#include "EditorSteps.h"

#include "ui/editor/EditorLayout.h"

namespace ombrel::host
{
double nowSeconds()
{
    return juce::Time::getMillisecondCounterHiRes() * 0.001;
}

void after (double delaySeconds, std::function<void()> step)
{
    juce::Timer::callAfterDelay ((int) std::lround (delaySeconds * 1000.0), std::move (step));
}

juce::Point<int> mainPanelControlCentre (int editorWidth, const char* name)
{
    for (const auto& placement : kesui::mainPanelPlacements())
        if (juce::String (placement.controls[0]) == name)
            return kesui::scaleDesignRect (kesui::designScale (editorWidth), placement.design, placement.rounding)
                .getCentre();

    return {};
}
} // namespace ombrel::host
