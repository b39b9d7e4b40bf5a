#pragma once

#include <juce_core/juce_core.h>

namespace ombrel
{
/** Tells the user about a failure. Tests record the calls instead of opening windows. */
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;

    /** A warning with one button carrying the framework's default text; returns at once. */
    virtual void showWarning (const juce::String& title, const juce::String& message) = 0;
};

/** The framework's asynchronous alert window. */
class SystemMessageBoxes final : public MessageBoxes
{
public:
    void showWarning (const juce::String& title, const juce::String& message) override;
};
}
