#include "processor/AnalogParameters.h"

#include "processor/EngineTypes.h"

namespace ombrel
{
AnalogParameters::AnalogParameters (juce::AudioProcessorValueTreeState& tree)
{
    auto raw = [&tree] (const char* id) { return tree.getRawParameterValue (id); };

    profile = raw ("ANA_PROFILE");
    developerMode = raw ("ANA_DEV_MODE");
    driveDb = raw ("ANA_DRIVE_DB");
    bias = raw ("ANA_BIAS");
    knee = raw ("ANA_KNEE");
    transformerDb = raw ("ANA_XFMR_DB");
    bumpDb = raw ("ANA_BUMP_DB");
    bumpHz = raw ("ANA_BUMP_HZ");
    lowPassHz = raw ("ANA_LPF_HZ");
    noiseDb = raw ("ANA_NOISE_DB");
    feedbackDriveDb = raw ("ANA_FB_DRIVE");
}

dsp::AnalogControls AnalogParameters::read() const noexcept
{
    using engine::readRaw;

    dsp::AnalogControls c;
    c.profile = (int) readRaw (profile, (float) c.profile);
    c.developerMode = engine::readSwitch (developerMode, c.developerMode);
    c.driveDb = readRaw (driveDb, c.driveDb);
    c.bias = readRaw (bias, c.bias);
    c.knee = readRaw (knee, c.knee);
    c.transformerDb = readRaw (transformerDb, c.transformerDb);
    c.bumpDb = readRaw (bumpDb, c.bumpDb);
    c.bumpHz = readRaw (bumpHz, c.bumpHz);
    c.lowPassHz = readRaw (lowPassHz, c.lowPassHz);
    c.noiseDb = readRaw (noiseDb, c.noiseDb);
    c.feedbackDriveDb = readRaw (feedbackDriveDb, c.feedbackDriveDb);
    return c;
}
}
