/*
 * Outside a plugin host, the framework provider must report no AAX load and the framework's
 * detected host type.
 */
#include <gtest/gtest.h>

#include "platform/HostIdentity.h"

namespace ombrel
{
TEST (HostIdentity, FrameworkProviderSeesNoPluginFormatOutsideAHost)
{
    const auto identity = ombrel::FrameworkHostIdentityProvider().identifyHost();
    EXPECT_FALSE (identity.loadedAsAax);
    EXPECT_EQ (identity.host.type, juce::PluginHostType().type);
}
} // namespace ombrel
