/*
 * Passes text the user copies to the framework's system clipboard.
 */
#include "platform/Clipboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrel
{
void SystemClipboard::copyText (const juce::String& text)
{
    juce::SystemClipboard::copyTextToClipboard (text);
}
}
