/*
 * Checks the processor's analog profiles. Each profile index sets the developer-mode switch and
 * nine analog controls to a fixed row, and the out-of-table indices tested give the off row. Every
 * value reaches host listeners as its own begin, change and end gesture. Each test first pushes
 * all controls to the untouched row through the host-notifying setter, then applies a profile and
 * reads the plain values back from the raw parameter atomics. A recorder attached as an
 * AudioProcessorListener captures the event order, and its change hook lets one test call
 * applyAnalogProfile again mid-application to show that such a nested request is ignored.
 */
#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"

#include <array>
#include <functional>
#include <vector>

namespace ombrel
{
namespace
{
// Order matters: this is the column order of every Row, and the order in which the host must see
// the controls after the developer switch.
const std::array<const char*, 9> controlIds { ids::ANA_DRIVE_DB, ids::ANA_BIAS, ids::ANA_KNEE, ids::ANA_XFMR_DB,
                                               ids::ANA_BUMP_DB, ids::ANA_BUMP_HZ, ids::ANA_LPF_HZ, ids::ANA_NOISE_DB,
                                               ids::ANA_FB_DRIVE };

using Row = std::array<float, 9>;

// Inside every range and on no profile's row, so a control the profile leaves alone shows.
constexpr Row untouched { 7.0f, -0.5f, 0.9f, 2.5f, 5.5f, 140.0f, 5000.0f, -60.0f, 9.0f };

// Reads the plain value from the raw atomic, so checks compare directly against table numbers such
// as 54 Hz rather than a 0..1 fraction.
float plainValue (KestrovaDelayAudioProcessor& processor, const char* id)
{
    return processor.parameterTree.getRawParameterValue (id)->load();
}

void setPlain (KestrovaDelayAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameterTree.getParameter (id);
    // Converted to normalised and sent through the host-notifying setter, which is the same path a
    // host edit takes.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void setUntouched (KestrovaDelayAudioProcessor& processor, bool developerMode)
{
    setPlain (processor, ids::ANA_DEV_MODE, developerMode ? 1.0f : 0.0f);
    for (size_t i = 0; i < controlIds.size(); ++i)
        setPlain (processor, controlIds[i], untouched[i]);
}

/** What the host hears: parameter changes and gesture edges, in order. */
struct HostRecorder : juce::AudioProcessorListener
{
    struct Event { char kind; int index; float value; };   // 'b'egin, 'c'hange, 'e'nd
    std::vector<Event> events;
    std::function<void (int index)> onChange;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        // Recorded before onChange runs, so the events of a nested call land after this change.
        events.push_back ({ 'c', index, value });
        if (onChange)
            onChange (index);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.push_back ({ 'b', index, 0.0f }); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.push_back ({ 'e', index, 0.0f }); }
};

int indexOf (KestrovaDelayAudioProcessor& processor, const char* id)
{
    return processor.parameterTree.getParameter (id)->getParameterIndex();
}
}

TEST (AnalogProfiles, EachProfileSetsTheDeveloperModeAndAllNineControls)
{
    struct Case { int profile; bool developerMode; Row values; };
    const Case cases[] = {
        { 1, true, { 1.2f, 0.04f, 0.38f, 0.3f, 1.1f, 54.0f, 18600.0f, -89.6f, 0.5f } },
        { 2, true, { 2.3f, 0.08f, 0.55f, 1.2f, 2.3f, 54.0f, 14800.0f, -88.8f, 1.1f } },
        { 3, true, { 2.6f, 0.22f, 0.62f, 0.6f, 1.7f, 85.0f, 16000.0f, -86.5f, 1.4f } },
        { 4, true, { 2.4f, -0.1f, 0.48f, 1.6f, 1.5f, 100.0f, 17000.0f, -88.0f, 1.2f } },
        // Bias 2 and a 98 kHz low-pass lie beyond their ranges and land on the range ends.
        { 5, true, { 3.0f, 1.0f, 0.75f, 1.0f, 2.2f, 70.0f, 20000.0f, -84.5f, 3.0f } },
        { 0, false, { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 80.0f, 20000.0f, -90.0f, 0.0f } },
        { -3, false, { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 80.0f, 20000.0f, -90.0f, 0.0f } },
        { 6, false, { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 80.0f, 20000.0f, -90.0f, 0.0f } },
    };

    KestrovaDelayAudioProcessor processor;
    for (const auto& c : cases)
    {
        // The developer switch starts opposite to the expected result, so the check below proves
        // the profile itself set it rather than leaving it as it was.
        setUntouched (processor, ! c.developerMode);
        processor.applyAnalogProfile (c.profile);

        EXPECT_EQ (plainValue (processor, ids::ANA_DEV_MODE) > 0.5f, c.developerMode) << "profile " << c.profile;
        for (size_t i = 0; i < controlIds.size(); ++i)
            EXPECT_NEAR (plainValue (processor, controlIds[i]), c.values[i], 1e-3f) << "profile " << c.profile << ", " << controlIds[i];
    }
}

TEST (AnalogProfiles, EveryValueReachesTheHostInsideItsOwnGestureInTableOrder)
{
    KestrovaDelayAudioProcessor processor;
    setUntouched (processor, false);

    HostRecorder recorder;
    processor.addListener (&recorder);

    const auto devMode = indexOf (processor, ids::ANA_DEV_MODE);
    // Both profiles send the developer switch twice before the nine controls, giving eleven
    // gestures and 33 events per profile.
    std::vector<int> expectedOrder { devMode, devMode };
    for (auto* id : controlIds)
        expectedOrder.push_back (indexOf (processor, id));

    for (const auto profile : { 2, 9 })
    {
        recorder.events.clear();
        processor.applyAnalogProfile (profile);

        ASSERT_EQ (recorder.events.size(), expectedOrder.size() * 3) << "profile " << profile;
        for (size_t i = 0; i < expectedOrder.size(); ++i)
        {
            const auto index = expectedOrder[i];
            EXPECT_EQ (recorder.events[3 * i].kind, 'b');
            EXPECT_EQ (recorder.events[3 * i].index, index);
            EXPECT_EQ (recorder.events[3 * i + 1].kind, 'c');
            EXPECT_EQ (recorder.events[3 * i + 1].index, index);
            EXPECT_EQ (recorder.events[3 * i + 2].kind, 'e');
            EXPECT_EQ (recorder.events[3 * i + 2].index, index);
        }

        // An index without a profile switches the developer mode on, then off again.
        EXPECT_EQ (recorder.events[1].value, 1.0f);
        EXPECT_EQ (recorder.events[4].value, profile == 2 ? 1.0f : 0.0f);
    }

    processor.removeListener (&recorder);
}

TEST (AnalogProfiles, ProfileOffChangesOnlyTheDeveloperModeAndTheControls)
{
    KestrovaDelayAudioProcessor processor;
    setUntouched (processor, true);

    HostRecorder recorder;
    processor.addListener (&recorder);
    processor.applyAnalogProfile (0);
    processor.removeListener (&recorder);

    // "Off" does not switch the developer mode on first.
    ASSERT_FALSE (recorder.events.empty());
    EXPECT_EQ (recorder.events[1].index, indexOf (processor, ids::ANA_DEV_MODE));
    EXPECT_EQ (recorder.events[1].value, 0.0f);
    // Ten gestures of three events each, one for the switch and one per control, so there is no
    // second switch gesture as with profile 9.
    EXPECT_EQ (recorder.events.size(), (controlIds.size() + 1) * 3);
}

TEST (AnalogProfiles, AProfileRequestedWhileOneIsBeingAppliedIsDropped)
{
    KestrovaDelayAudioProcessor processor;
    setUntouched (processor, false);

    HostRecorder recorder;
    const auto knee = indexOf (processor, ids::ANA_KNEE);
    // Fires on the knee change, the third control, after drive and bias are written but before the
    // other six.
    recorder.onChange = [&] (int index)
    {
        if (index == knee)
            processor.applyAnalogProfile (3);
    };

    processor.addListener (&recorder);
    processor.applyAnalogProfile (2);
    processor.removeListener (&recorder);

    // Drive was written before the nested request, and bump frequency and noise after it. All
    // three hold profile 2's row (profile 3 would give 2.6, 85 and -86.5), so the nested profile 3
    // left nothing behind.
    EXPECT_NEAR (plainValue (processor, ids::ANA_DRIVE_DB), 2.3f, 1e-3f);
    EXPECT_NEAR (plainValue (processor, ids::ANA_BUMP_HZ), 54.0f, 1e-3f);
    EXPECT_NEAR (plainValue (processor, ids::ANA_NOISE_DB), -88.8f, 1e-3f);

    // Once it has finished, the next request is applied.
    processor.applyAnalogProfile (3);
    EXPECT_NEAR (plainValue (processor, ids::ANA_BUMP_HZ), 85.0f, 1e-3f);
}
} // namespace ombrel
