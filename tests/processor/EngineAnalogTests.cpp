#include <gtest/gtest.h>

#include "tests/processor/EngineTestHarness.h"
#include "undo/UndoHistoryManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>
#include <utility>

namespace ombrel
{
using ombrel::test::EngineHarness;
using ombrel::test::Signal;
using ombrel::test::Signals;

namespace
{
/** One 10 ms tap on every channel, the wet signal alone, no output stages. */
void oneTapWet (EngineHarness& h, float feedback = 0.0f)
{
    h.set (ids::DYN_POWER, 0.0f);
    h.set (ids::MIX, 100.0f);
    h.set (ids::FEEDBACK, feedback);
    h.set (ids::DELAY_MS, 10.0f);
    for (int c = 0; c < h.numChannels; ++c)
        h.setPad (0, c);
}

void runPostedWork()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

float plain (const KestrovaDelayAudioProcessor& processor, const char* id)
{
    return processor.parameterTree.getRawParameterValue (id)->load();
}

Signal noise (int length, int seed)
{
    juce::Random random (seed);
    Signal s ((size_t) length);
    for (auto& x : s)
        x = random.nextFloat() - 0.5f;
    return s;
}

/** The stage on through a chosen profile, without the developer mode's hiss, and with a plain
    curve (no bias, no knee) until a test sets its own. */
void analogOnWithoutHiss (EngineHarness& h)
{
    h.set (ids::ANA_PROFILE, 1.0f);
    runPostedWork();
    h.set (ids::ANA_DEV_MODE, 0.0f);
    h.set (ids::ANA_BIAS, 0.0f);
    h.set (ids::ANA_KNEE, 0.0f);
    h.set (ids::ANA_FB_DRIVE, 0.0f);
}

/** Every analog control far from its default, so any of them reaching the sound would show. */
void hotControls (EngineHarness& h)
{
    const std::pair<const char*, float> controls[] = {
        { ids::ANA_DRIVE_DB, 24.0f }, { ids::ANA_BIAS, 1.0f },     { ids::ANA_KNEE, 1.0f },
        { ids::ANA_XFMR_DB, 3.0f },   { ids::ANA_BUMP_DB, 6.0f },  { ids::ANA_BUMP_HZ, 150.0f },
        { ids::ANA_LPF_HZ, 4000.0f }, { ids::ANA_NOISE_DB, -50.0f }, { ids::ANA_FB_DRIVE, 12.0f },
    };
    for (const auto& [id, value] : controls)
        h.set (id, value);
}
}

TEST (EngineAnalog, OffWithoutDeveloperModeIsBitIdenticalToNoAnalogStage)
{
    const Signals input { noise (6000, 1), noise (6000, 2) };

    auto render = [&] (const std::function<void (EngineHarness&)>& setUp)
    {
        EngineHarness h (juce::AudioChannelSet::stereo());
        oneTapWet (h, 0.6f);
        h.set (ids::MIX, 50.0f);
        setUp (h);
        return h.run (input);
    };

    const auto plainEngine = render ([] (EngineHarness&) {});
    const auto hotButOff = render (hotControls);
    EXPECT_EQ (hotButOff, plainEngine);

    // The same controls do reach the sound once the stage is on.
    const auto hotAndOn = render ([] (EngineHarness& h)
    {
        hotControls (h);
        h.set (ids::ANA_DEV_MODE, 1.0f);
    });
    EXPECT_NE (hotAndOn, plainEngine);
}

TEST (EngineAnalog, DriveSaturatesTheSignalThatEntersTheDelay)
{
    // A steady input reaches the echo through the drive alone: the colour filters pass a
    // constant at unity.
    struct Case
    {
        float driveDb, bias, knee, input;
    };
    const Case cases[] = {
        { 0.0f, 0.0f, 0.0f, 1.0e-4f },  { 12.0f, 0.0f, 0.0f, 1.0e-4f }, { -12.0f, 0.0f, 0.0f, 1.0e-4f },
        { 6.0f, 0.0f, 1.0f, 1.0e-4f },  { 6.0f, 1.0f, 0.5f, 1.0e-4f },  { 12.0f, 0.0f, 0.0f, 0.5f },
        { 12.0f, 0.0f, 0.0f, -0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((juce::String (c.driveDb) + " dB, bias " + juce::String (c.bias) + ", knee " + juce::String (c.knee)
                       + ", input " + juce::String (c.input)).toStdString());
        EngineHarness h;
        oneTapWet (h);
        analogOnWithoutHiss (h);
        h.set (ids::ANA_DRIVE_DB, c.driveDb);
        h.set (ids::ANA_BIAS, c.bias);
        h.set (ids::ANA_KNEE, c.knee);

        const auto out = h.runMono (Signal (8000, c.input));

        // The curve: tanh (u + 0.65 k u |u|) around the bias point 0.02 x bias, less its value
        // there, times 0.98 / (1 + 0.12 k); the drive gain g goes in and max (g, 1) comes out.
        const auto g = std::pow (10.0, c.driveDb / 20.0);
        const auto k = (double) c.knee;
        const auto beta = 0.02 * c.bias;
        auto shape = [k] (double u) { return std::tanh (u + 0.65 * k * u * std::abs (u)); };
        const auto expected = (shape (g * c.input + beta) - shape (beta)) * 0.98 / (1.0 + 0.12 * k) / std::max (g, 1.0);
        EXPECT_NEAR (out.back(), expected, std::abs (expected) * 1.0e-3);
    }

    // Small signals: 0.98 of the input at any drive of 0 dB or more.
    EngineHarness h;
    oneTapWet (h);
    analogOnWithoutHiss (h);
    h.set (ids::ANA_DRIVE_DB, 12.0f);
    EXPECT_NEAR (h.runMono (Signal (8000, 1.0e-4f)).back() / 1.0e-4f, 0.98f, 1.0e-3f);
}

TEST (EngineAnalog, FeedbackDriveSaturatesTheLoopOnlyAboveZeroDecibels)
{
    // A small steady input settles at w / (1 - loop gain) in the line, w being 0.98 of it after
    // the input drive. The feedback drive's small-signal gain is 0.98 as well, once it runs.
    constexpr float input = 1.0e-4f;
    constexpr double feedback = 0.5;
    const std::pair<float, double> cases[] = {
        { 0.0f, 0.98 / (1.0 - feedback) },
        { 0.1f, 0.98 / (1.0 - feedback * 0.98) },
        { 12.0f, 0.98 / (1.0 - feedback * 0.98) },
    };

    for (const auto& [feedbackDriveDb, gain] : cases)
    {
        SCOPED_TRACE (feedbackDriveDb);
        EngineHarness h;
        oneTapWet (h, (float) feedback);
        analogOnWithoutHiss (h);
        h.set (ids::ANA_FB_DRIVE, feedbackDriveDb);
        EXPECT_NEAR (h.runMono (Signal (16000, input)).back() / input, gain, gain * 1.0e-3);
    }
}

TEST (EngineAnalog, HissSoundsOnlyInDeveloperModeAndIsTheSameOnEveryChannel)
{
    EngineHarness h (juce::AudioChannelSet::stereo());
    oneTapWet (h);
    h.set (ids::ANA_PROFILE, 3.0f);   // "Tube Gear", hiss at -86.5 dBFS
    runPostedWork();
    ASSERT_GT (plain (h.processor, ids::ANA_DEV_MODE), 0.5f);

    const auto hiss = h.run (h.silence (4000));
    const auto level = std::pow (10.0f, -86.5f / 20.0f);
    const auto peak = std::abs (*std::max_element (hiss[0].begin(), hiss[0].end(), [] (float a, float b)
                                                   { return std::abs (a) < std::abs (b); }));
    EXPECT_GT (peak, 0.5f * level);
    EXPECT_LE (peak, level);
    EXPECT_EQ (hiss[0], hiss[1]);

    // Without the developer mode the profile still colours, but adds no hiss.
    h.set (ids::ANA_DEV_MODE, 0.0f);
    h.run (h.silence (1000));   // the filters ring out what hiss they held
    EXPECT_TRUE (ombrel::test::peaksAbove (h.run (h.silence (1000))[0], 1.0e-9f).empty());
}

//==================================================================================================
// Choosing a profile.

TEST (EngineAnalog, ProfileChangeAppliesOnTheMessageThreadNotInsideTheBlock)
{
    EngineHarness h;
    h.set (ids::ANA_PROFILE, 4.0f);   // "FET Gear"
    h.runMono (Signal (512, 0.0f));
    EXPECT_FLOAT_EQ (plain (h.processor, ids::ANA_DRIVE_DB), 0.0f);
    EXPECT_LT (plain (h.processor, ids::ANA_DEV_MODE), 0.5f);

    runPostedWork();
    EXPECT_NEAR (plain (h.processor, ids::ANA_DRIVE_DB), 2.4f, 1.0e-4f);
    EXPECT_NEAR (plain (h.processor, ids::ANA_BUMP_HZ), 100.0f, 1.0e-3f);
    EXPECT_GT (plain (h.processor, ids::ANA_DEV_MODE), 0.5f);
}

TEST (EngineAnalog, ProfileAutomatedOffTheMessageThreadAppliesTheLatestChoice)
{
    // Host automation arrives on the audio thread, where nothing may be posted; the request
    // timer applies the last profile chosen.
    EngineHarness h;
    std::thread automation ([&h]
    {
        h.set (ids::ANA_PROFILE, 2.0f);
        h.set (ids::ANA_PROFILE, 4.0f);   // "FET Gear"
    });
    automation.join();
    EXPECT_FLOAT_EQ (plain (h.processor, ids::ANA_DRIVE_DB), 0.0f);

    for (int i = 0; i < 20 && std::abs (plain (h.processor, ids::ANA_DRIVE_DB) - 2.4f) > 1.0e-4f; ++i)
        runPostedWork();

    EXPECT_NEAR (plain (h.processor, ids::ANA_DRIVE_DB), 2.4f, 1.0e-4f);
    EXPECT_NEAR (plain (h.processor, ids::ANA_BUMP_HZ), 100.0f, 1.0e-3f);
}

TEST (EngineAnalog, ProfileAutomatedWhileTheHostMovesTheMessageThread)
{
    // A host that attaches its run loop makes its own thread the message thread, under the
    // framework's lock, while automation may arrive on the audio thread: which thread that is
    // must be told without reading the framework's id (a sanitizer's build sees such a read).
    EngineHarness h;
    std::atomic<bool> automating { true };
    std::thread automation ([&]
    {
        for (int i = 0; i < 2000; ++i)
            h.set (ids::ANA_PROFILE, i % 2 == 0 ? 2.0f : 4.0f);   // ending on "FET Gear"
        automating = false;
    });
    while (automating)
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    automation.join();

    for (int i = 0; i < 20 && std::abs (plain (h.processor, ids::ANA_DRIVE_DB) - 2.4f) > 1.0e-4f; ++i)
        runPostedWork();
    EXPECT_NEAR (plain (h.processor, ids::ANA_DRIVE_DB), 2.4f, 1.0e-4f);
}

TEST (EngineAnalog, StoredProfileArrivesWithTheAnalogValuesStoredBesideIt)
{
    // A state is stored with a profile and hand-tuned analog values; the user then picks another
    // profile. Whatever way the stored state comes back, its own values stay.
    struct Route
    {
        const char* name;
        std::function<void (KestrovaDelayAudioProcessor&, const juce::MemoryBlock&)> afterStore;
        std::function<void (KestrovaDelayAudioProcessor&, const juce::MemoryBlock&)> putBack;
    };

    std::atomic<juce::uint32> now { 0 };

    const Route routes[] = {
        { "host restore", {},
          [] (KestrovaDelayAudioProcessor& p, const juce::MemoryBlock& stored) { p.setStateInformation (stored.getData(), (int) stored.getSize()); } },
        { "default preset",
          [] (KestrovaDelayAudioProcessor& p, const juce::MemoryBlock& stored) { ASSERT_TRUE (p.getDefaultPresetFile().replaceWithData (stored.getData(), stored.getSize())); },
          [] (KestrovaDelayAudioProcessor& p, const juce::MemoryBlock&) { ASSERT_TRUE (p.loadDefaultPreset()); } },
        { "undo step",
          [&] (KestrovaDelayAudioProcessor& p, const juce::MemoryBlock&)
          { p.undoHistory = std::make_unique<UndoHistoryManager> (p, p.parameterTree, 16, 250, [&now] { return now.load(); }); },
          [&] (KestrovaDelayAudioProcessor& p, const juce::MemoryBlock&)
          {
              auto& history = *p.undoHistory;
              history.requestCapture();
              now += 1000;
              history.processPendingWork();
              ASSERT_TRUE (history.canUndo());
              history.requestUndo();
              now += 1000;
              history.processPendingWork();
          } },
    };

    for (const auto& route : routes)
    {
        SCOPED_TRACE (route.name);
        EngineHarness h;
        auto& p = h.processor;

        h.set (ids::ANA_PROFILE, 2.0f);
        runPostedWork();
        h.set (ids::ANA_DRIVE_DB, 7.0f);
        h.set (ids::ANA_NOISE_DB, -60.0f);

        juce::MemoryBlock stored;
        p.getStateInformation (stored);
        if (route.afterStore)
            route.afterStore (p, stored);

        h.set (ids::ANA_PROFILE, 4.0f);
        runPostedWork();
        ASSERT_NEAR (plain (p, ids::ANA_DRIVE_DB), 2.4f, 1.0e-4f);

        route.putBack (p, stored);
        runPostedWork();
        EXPECT_EQ ((int) plain (p, ids::ANA_PROFILE), 2);
        EXPECT_NEAR (plain (p, ids::ANA_DRIVE_DB), 7.0f, 1.0e-4f);
        EXPECT_NEAR (plain (p, ids::ANA_NOISE_DB), -60.0f, 1.0e-4f);
    }
}

TEST (EngineAnalog, ProfileChosenButNotYetAppliedGivesWayToARestoredState)
{
    // The choice waits for the message thread; a host state restored meanwhile carries its own
    // analog values, which the late choice must not overwrite.
    const std::pair<const char*, bool> choices[] = { { "editor", false }, { "host automation", true } };

    for (const auto& [name, offMessageThread] : choices)
    {
        SCOPED_TRACE (name);
        EngineHarness h;
        auto& p = h.processor;

        h.set (ids::ANA_PROFILE, 2.0f);
        runPostedWork();
        h.set (ids::ANA_DRIVE_DB, 7.0f);
        juce::MemoryBlock stored;
        p.getStateInformation (stored);

        if (offMessageThread)
            std::thread ([&h] { h.set (ids::ANA_PROFILE, 4.0f); }).join();
        else
            h.set (ids::ANA_PROFILE, 4.0f);

        p.setStateInformation (stored.getData(), (int) stored.getSize());
        runPostedWork();
        EXPECT_EQ ((int) plain (p, ids::ANA_PROFILE), 2);
        EXPECT_NEAR (plain (p, ids::ANA_DRIVE_DB), 7.0f, 1.0e-4f);

        // A choice made after the restore still applies.
        h.set (ids::ANA_PROFILE, 4.0f);
        runPostedWork();
        EXPECT_NEAR (plain (p, ids::ANA_DRIVE_DB), 2.4f, 1.0e-4f);
    }
}
} // namespace ombrel
