#pragma once

#include <juce_core/juce_core.h>

namespace ombrel
{
/** The system clipboard, for text the user copies out of the plug-in. Tests record the text
    instead of touching the desktop's clipboard. */
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    virtual void copyText (const juce::String& text) = 0;
};

/** The framework's system clipboard. */
class SystemClipboard final : public Clipboard
{
public:
    void copyText (const juce::String& text) override;
};
}
