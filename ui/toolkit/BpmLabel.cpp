#include "ui/toolkit/BpmLabel.h"
#include "ui/toolkit/CallIfSet.h"

void BpmLabel::mouseDoubleClick (const juce::MouseEvent&)
{
    kesui::callIfSet (onDoubleClick);
}
