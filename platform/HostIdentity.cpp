/*
 * Builds the host identity: a default-constructed host, plus whether the AAX wrapper loaded it.
 */
#include "platform/HostIdentity.h"

namespace ombrel
{
HostIdentity FrameworkHostIdentityProvider::identifyHost() const
{
    HostIdentity identity;
    identity.loadedAsAax = juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_AAX;
    return identity;
}
}
