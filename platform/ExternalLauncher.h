#pragma once

#include <juce_core/juce_core.h>

namespace ombrel
{
/** Hands documents and links to the desktop's handlers. Tests record the calls instead. */
class ExternalLauncher
{
public:
    virtual ~ExternalLauncher() = default;

    /** Opens an existing file with the handler for its type; never runs the file itself.
        False when nothing could be started. */
    virtual bool openFile (const juce::File& file) = 0;

    /** Opens a web ("https:", "http:") or mail ("mailto:") link. False when the link has
        another form or nothing could be started. */
    virtual bool openLink (const juce::String& link) = 0;
};

class ChildReaper;

/** Starts one opener program with the target as its single argument, straight through the
    system's process start: no shell reads the target, so no character in it can change what
    runs. The opener may run for as long as the user keeps the document open, longer than the
    window that asked for it: each started opener goes to a reaper that collects it whenever it
    ends (the module's own, or the one given). Message thread only. */
class ArgvLauncher final : public ExternalLauncher
{
public:
    explicit ArgvLauncher (juce::String openerProgram = "xdg-open", ChildReaper* reaper = nullptr);

    bool openFile (const juce::File& file) override;
    bool openLink (const juce::String& link) override;

    /** True when the target may be handed to the opener: not empty, no control characters, and
        not starting with '-', which the opener would read as an option. */
    static bool isSafeArgument (const juce::String& target);
    static bool isSupportedLink (const juce::String& link);

private:
    bool launch (const juce::String& target);

    juce::String program;
    ChildReaper* reaper;
};
}
