#include "processor/PluginProcessor.h"

#include "processor/SectionResets.h"

#include <array>

namespace
{
    namespace ids = ombrel::ids;

    constexpr int numAnalogControls = 9;

    /** The controls a profile sets, in the order it sets them. */
    constexpr std::array<const char*, numAnalogControls> analogControlIds {
        ids::ANA_DRIVE_DB, ids::ANA_BIAS, ids::ANA_KNEE, ids::ANA_XFMR_DB, ids::ANA_BUMP_DB,
        ids::ANA_BUMP_HZ, ids::ANA_LPF_HZ, ids::ANA_NOISE_DB, ids::ANA_FB_DRIVE,
    };

    using AnalogProfileRow = std::array<float, numAnalogControls>;

    // Row 0 is the neutral row of "Off" and of any index without a profile. The last profile's
    // bias and low-pass lie beyond their parameters' ranges and land on the range ends.
    constexpr std::array<AnalogProfileRow, 6> analogProfileRows { {
        { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 80.0f, 20000.0f, -90.0f, 0.0f },
        { 1.2f, 0.04f, 0.38f, 0.3f, 1.1f, 54.0f, 18600.0f, -89.6f, 0.5f },      // Mastering Tape
        { 2.3f, 0.08f, 0.55f, 1.2f, 2.3f, 54.0f, 14800.0f, -88.8f, 1.1f },      // Tape to Console
        { 2.6f, 0.22f, 0.62f, 0.6f, 1.7f, 85.0f, 16000.0f, -86.5f, 1.4f },      // Tube Gear
        { 2.4f, -0.1f, 0.48f, 1.6f, 1.5f, 100.0f, 17000.0f, -88.0f, 1.2f },     // FET Gear
        { 3.0f, 2.0f, 0.75f, 1.0f, 2.2f, 70.0f, 98000.0f, -84.5f, 3.0f },       // Velmora Tape-Delay
    } };
}

// Message thread only. Every value goes through the parameter tree inside its own gesture, so
// the host records a profile change like a user's edit and the engine picks it up next block.
void KestrovaDelayAudioProcessor::applyAnalogProfile (int profileIndex)
{
    // A listener that reacts to one of the changes below by asking for another profile must not
    // start a second application inside this one. Another instance's application is its own.
    if (applyingAnalogProfile)
        return;

    const juce::ScopedValueSetter<bool> guard (applyingAnalogProfile, true);

    const auto isProfile = profileIndex >= 1 && profileIndex < (int) analogProfileRows.size();

    if (profileIndex > 0)
        ombrel::setBoolParameter (parameterTree, ids::ANA_DEV_MODE, true);

    ombrel::setBoolParameter (parameterTree, ids::ANA_DEV_MODE, isProfile);

    const auto& row = analogProfileRows[isProfile ? (size_t) profileIndex : 0];
    for (int i = 0; i < numAnalogControls; ++i)
        ombrel::setFloatParameter (parameterTree, analogControlIds[(size_t) i], row[(size_t) i]);
}
