#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace ombrel
{
/** Which host runs the plug-in, and through which plug-in format. Both are fixed for the life of
    the process, so the processor reads them once and keeps the copy. */
struct HostIdentity
{
    juce::PluginHostType host; // a default-constructed one has already detected the running host
    bool loadedAsAax = false;
};

/** Where the host identity comes from; tests supply their own. */
class HostIdentityProvider
{
public:
    virtual ~HostIdentityProvider() = default;
    virtual HostIdentity identifyHost() const = 0;
};

/** The framework's own host detection. */
class FrameworkHostIdentityProvider final : public HostIdentityProvider
{
public:
    HostIdentity identifyHost() const override;
};
}
