#include <gtest/gtest.h>

#include "processor/EngineTestHarness.h"

#include <cmath>
#include <limits>

namespace ombrel
{
// Hosts, corrupted automation lanes and typed text can all hand a parameter a value that is not a
// finite number. Whatever the path, a NaN counts as the parameter's default and +/-inf as its
// range's end, and the engine keeps producing finite audio.

namespace
{
using test::EngineHarness;

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

/** Every stage of the engine at work on a stereo signal: two taps sounding on both channels with
    feedback, every modulation effect mixed in, the channel strip, the dynamics and the analog
    colouration on. */
void soundEverything (EngineHarness& h)
{
    for (const auto& [id, value] : std::initializer_list<std::pair<const char*, float>> {
             { "DYN_POWER", 1.0f }, { "SALVINE_ENABLE", 1.0f }, { "CHSTRIP_BYPASS", 0.0f }, { "FEEDBACK", 0.5f },
             { "NUM_TAPS", 2.0f }, { "MOD_DEPTH_PC", 50.0f }, { "CHORUS_DEPTH_PC", 50.0f }, { "TREM_DEPTH_PC", 50.0f },
             { "VIB_DEPTH_PC", 50.0f }, { "ANA_PROFILE", 1.0f }, { "DELAY_MS", 20.0f }, { "HPF_HZ", 40.0f } })
        h.set (id, value);

    h.processor.ensureMatrixRows (2);
    for (int tap = 0; tap < 2; ++tap)
        for (int channel = 0; channel < 2; ++channel)
        {
            h.setPad (tap, channel, tap == 0 ? ombrel::padNormal : ombrel::padReversed);
            h.processor.setMatrixCell (tap, channel, true, 0.8f);
        }
}

struct Case
{
    const char* what;
    float value;            // normalised by value, or the number behind the text
    bool byText;
    float expectedOrDefault; // normalised; NaN stands for the default
};

const Case cases[] {
    { "NaN as a host value", notANumber, false, notANumber },
    { "+inf as a host value", infinity, false, 1.0f },
    { "-inf as a host value", -infinity, false, 0.0f },
    { "\"nan\" typed", notANumber, true, notANumber },
    { "\"inf\" typed", infinity, true, 1.0f },
    { "\"-inf\" typed", -infinity, true, 0.0f },
};

juce::String textOf (float v)
{
    return std::isnan (v) ? "nan" : v > 0.0f ? "inf" : "-inf";
}
}

TEST (NonFiniteValues, EveryFloatParameterTakesNanAsDefaultAndInfAsItsEnd)
{
    EngineHarness h (juce::AudioChannelSet::stereo(), 48000.0, 256);
    soundEverything (h);

    const auto input = EngineHarness::impulse (256, 3, 0.5f);
    h.runAll (input);

    int floats = 0;
    for (auto* base : h.processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base);
        if (dynamic_cast<juce::AudioParameterFloat*> (base) == nullptr)
            continue;

        ++floats;
        const auto id = parameter->getParameterID();
        const auto* raw = h.processor.parameterTree.getRawParameterValue (id);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (id + ": " + c.what);
            const auto normalised = c.byText ? parameter->getValueForText (textOf (c.value)) : c.value;
            parameter->setValueNotifyingHost (normalised);

            auto expected = std::isnan (c.expectedOrDefault) ? parameter->getDefaultValue() : c.expectedOrDefault;
            // The decay's texts name its bottom "-inf", so any typed infinity lands there.
            if (c.byText && std::isinf (c.value) && id == "DECAY_END_DB")
                expected = 0.0f;

            EXPECT_NEAR (parameter->getValue(), expected, 1.0e-6f);
            EXPECT_FLOAT_EQ (raw->load(), parameter->convertFrom0to1 (expected));

            for (const auto& channel : h.runAll (input))
                for (auto sample : channel)
                    ASSERT_TRUE (std::isfinite (sample));

            parameter->setValueNotifyingHost (parameter->getDefaultValue());
        }
    }

    EXPECT_GT (floats, 90) << "the table missed float parameters";

    // After all that, the engine still sounds.
    float peak = 0.0f;
    for (int block = 0; block < 8; ++block)
        for (const auto& channel : h.runAll (input))
            for (auto sample : channel)
                peak = std::max (peak, std::abs (sample));
    EXPECT_GT (peak, 0.01f);
}

TEST (NonFiniteValues, SwitchesChoicesAndCountsReadNanAsTheirDefault)
{
    KestrovaDelayAudioProcessor processor;

    for (auto* base : processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (base);
        if (parameter == nullptr || dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr)
            continue;

        const auto id = parameter->getParameterID();
        SCOPED_TRACE (id);

        // Away from the default first, so that landing on it is seen.
        parameter->setValueNotifyingHost (parameter->getDefaultValue() > 0.5f ? 0.0f : 1.0f);
        parameter->setValueNotifyingHost (notANumber);
        EXPECT_FLOAT_EQ (processor.parameterTree.getRawParameterValue (id)->load(),
                         parameter->convertFrom0to1 (parameter->getDefaultValue()));
    }
}
} // namespace ombrel
