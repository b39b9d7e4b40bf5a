/*
 * Shows the warning in the framework's asynchronous alert window with one OK button and no
 * callback, so the call returns before the user answers.
 */
#include "platform/MessageBoxes.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrel
{
void SystemMessageBoxes::showWarning (const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showAsync (juce::MessageBoxOptions::makeOptionsOk (juce::MessageBoxIconType::WarningIcon,
                                                                          title, message),
                                  nullptr);
}
}
