/*
 * Binds each analog-stage control to its parameter in the tree, and gathers the current values
 * into a dsp::AnalogControls for one block.
 */
#include "processor/AnalogParameters.h"

#include "base/ParameterIds.h"

namespace ombrel
{
AnalogParameters::AnalogParameters (juce::AudioProcessorValueTreeState& tree)
    : profile (tree, ids::ANA_PROFILE),
      developerMode (tree, ids::ANA_DEV_MODE),
      driveDb (tree, ids::ANA_DRIVE_DB),
      bias (tree, ids::ANA_BIAS),
      knee (tree, ids::ANA_KNEE),
      transformerDb (tree, ids::ANA_XFMR_DB),
      bumpDb (tree, ids::ANA_BUMP_DB),
      bumpHz (tree, ids::ANA_BUMP_HZ),
      lowPassHz (tree, ids::ANA_LPF_HZ),
      noiseDb (tree, ids::ANA_NOISE_DB),
      feedbackDriveDb (tree, ids::ANA_FB_DRIVE)
{
}

dsp::AnalogControls AnalogParameters::read() const noexcept
{
    dsp::AnalogControls c;
    // Each read gets the struct's own default as fallback, so a control whose parameter is missing
    // keeps the AnalogControls default rather than zero.
    c.profile = profile.read (c.profile);
    c.developerMode = developerMode.read (c.developerMode);
    c.driveDb = driveDb.read (c.driveDb);
    c.bias = bias.read (c.bias);
    c.knee = knee.read (c.knee);
    c.transformerDb = transformerDb.read (c.transformerDb);
    c.bumpDb = bumpDb.read (c.bumpDb);
    c.bumpHz = bumpHz.read (c.bumpHz);
    c.lowPassHz = lowPassHz.read (c.lowPassHz);
    c.noiseDb = noiseDb.read (c.noiseDb);
    c.feedbackDriveDb = feedbackDriveDb.read (c.feedbackDriveDb);
    return c;
}
}
