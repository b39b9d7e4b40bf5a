#include "platform/ExternalLauncher.h"

#include "platform/ChildReaper.h"

namespace ombrel
{
ArgvLauncher::ArgvLauncher (juce::String openerProgram, ChildReaper* reaperToUse)
    : program (std::move (openerProgram)),
      reaper (reaperToUse)
{
}

bool ArgvLauncher::isSafeArgument (const juce::String& target)
{
    if (target.isEmpty() || target.startsWithChar ('-'))
        return false;

    for (auto p = target.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 0x20 || *p == 0x7f)
            return false;

    return true;
}

bool ArgvLauncher::isSupportedLink (const juce::String& link)
{
    for (auto* scheme : { "https://", "http://", "mailto:" })
        if (link.startsWithIgnoreCase (scheme) && link.length() > juce::String (scheme).length())
            return true;

    return false;
}

bool ArgvLauncher::openFile (const juce::File& file)
{
    const auto path = file.getFullPathName();

    // Only an absolute path to an existing file: the opener must not mistake it for a link.
    if (! juce::File::isAbsolutePath (path) || ! file.existsAsFile())
        return false;

    return launch (path);
}

bool ArgvLauncher::openLink (const juce::String& link)
{
    return isSupportedLink (link) && launch (link);
}

bool ArgvLauncher::launch (const juce::String& target)
{
    if (program.isEmpty() || ! isSafeArgument (target))
        return false;

    auto process = std::make_unique<juce::ChildProcess>();
    if (! process->start (juce::StringArray { program, target }, 0))
        return false;

    // Looked up now rather than kept: the module's reaper goes when the framework shuts down.
    (reaper != nullptr ? *reaper : ChildReaper::forModule()).adopt (std::move (process));
    return true;
}
}
