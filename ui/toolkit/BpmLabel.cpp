/*
 * Sends a double click to onDoubleClick instead of the base behaviour.
 */
#include "ui/toolkit/BpmLabel.h"
#include "ui/toolkit/CallIfSet.h"

namespace kesui
{
void BpmLabel::mouseDoubleClick (const juce::MouseEvent&)
{
    kesui::callIfSet (onDoubleClick);
}
} // namespace kesui
