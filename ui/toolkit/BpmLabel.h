#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kesui
{
/** A label whose double click goes to its owner (for example to type a tempo) instead of opening
    the label's own editor. */
class BpmLabel : public juce::Label
{
public:
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    std::function<void()> onDoubleClick;
};
} // namespace kesui
