/*
 * Restores a committed state fixture that has no mx_padOffsetModes property and checks the
 * settings both fixtures share.
 */
#include <gtest/gtest.h>

#include "tests/processor/StateFixtures.h"

namespace ombrel
{
using namespace statetest;

TEST (StateFromTheAaxRevision, LoadsInEitherBuild)
{
    const auto bytes = stateFixture ("aax-state.bin");
    EXPECT_FALSE (treeOf (bytes).hasProperty ("mx_padOffsetModes"));

    KestrovaDelayAudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    restoreState (p, bytes);
    expectTheFixturesSharedSettings (p);
}
} // namespace ombrel
