#include "processor/ParameterLayout.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace ombrel
{
namespace
{
    using namespace choices;

    constexpr const char* meterSources[] = { "Output", "Quorvex GR", "Salvine GR", "Input" };
    constexpr const char* timeModes[] = { "Milliseconds", "Musical" };
    constexpr const char* ratios[] = { "1.5:1", "3:1", "4:1", "10:1" };
    constexpr const char* linkModes[] = { "Group-Link", "Link All", "Multi-Mono" };
    constexpr const char* sidechainModes[] = { "External", "Off", "Internal (HPF)" };
    constexpr const char* feedbackGateModes[] = { "Custom / LED Cloud", "Left/Right", "Front/Back", "Down/Up" };
    constexpr const char* pitchQualities[] = { "LoQ", "MidQ", "HiQ" };
    constexpr const char* analogProfiles[] = { "Off", "Mastering Tape", "Tape to Console", "Tube Gear",
                                               "FET Gear", "Velmora Tape-Delay" };

    // Timing, levels, dynamics, channel strip and delay core: host positions 1 to 56.
    constexpr ParameterSpec coreParameters[] = {
        floatParam ("DELAY_MS", "Delay (ms)", 1.0f, 4000.0f, 0.01f, 0.3f, 500.0f),
        floatParam ("PREDELAY_MS", "Pre-Delay (ms)", 0.0f, 4000.0f, 0.01f, 0.3f, 0.0f),
        choiceParam ("TIME_MODE", "Time Mode", timeModes, 1),
        boolParam ("SYNC_TO_HOST", "Sync to Host", true),
        floatParam ("BPM_MANUAL", "Manual BPM", 24.0f, 240.0f, 0.01f, 0.6f, 120.0f),
        boolParam ("WARP_SAFE", "Warp-Safe Time", true),
        floatParam ("IN_GAIN_DB", "Input Gain", -100.0f, 12.0f, 0.01f, 0.5f, 0.0f),
        floatParam ("OUT_GAIN_DB", "Output Gain", -100.0f, 12.0f, 0.01f, 0.5f, 0.0f),
        choiceParam ("METER_SRC", "Meter Source", meterSources, 0),

        boolParam ("DYN_POWER", "Dynamics Power", true),
        floatParam ("QUORVEX_THRESH_DB", "Quorvex Threshold", -40.0f, 6.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("QUORVEX_MAKEUP_DB", "Quorvex Makeup", -6.0f, 24.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("QUORVEX_ATTACK_MS", "Quorvex Attack", 0.1f, 44.0f, 0.0001f, 0.4f, 6.0f),
        floatParam ("QUORVEX_RELEASE_MS", "Quorvex Release", 5.0f, 1200.0f, 0.01f, 0.4f, 313.0f),
        boolParam ("QUORVEX_AUTO_REL", "Quorvex Auto-Release", true),
        choiceParam ("QUORVEX_RATIO", "Quorvex Ratio", ratios, 2),
        choiceParam ("QUORVEX_LINK_MODE", "Quorvex Link", linkModes, 1),
        choiceParam ("QUORVEX_SC_MODE", "Quorvex Sidechain", sidechainModes, 1),
        boolParam ("SALVINE_ENABLE", "Salvine Limiter", false),

        boolParam ("GATE_BYPASS", "Gate Bypass", false),
        floatParam ("GATE_RANGE", "Gate Range", 0.0f, 80.0f, 0.01f, 1.0f, 80.0f),
        floatParam ("GATE_THRESHOLD", "Gate Threshold", -50.0f, 25.0f, 0.01f, 1.0f, -40.0f),
        floatParam ("GATE_RELEASE", "Gate Release", 1.0f, 5000.0f, 0.01f, 0.35f, 100.0f),
        boolParam ("EXPANDER", "Gate Expander", false),
        boolParam ("GATE_FASTATTK", "Gate Fast Attack", true),

        boolParam ("EQ_BYPASS", "EQ Bypass", false),
        floatParam ("EQ_B1_FREQ", "EQ Band 1 Frequency", 25.0f, 500.0f, 0.01f, 0.45f, 100.0f),
        floatParam ("EQ_B1_GAIN", "EQ Band 1 Gain", -20.0f, 20.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("EQ_B1_Q", "EQ Band 1 Q", 0.1f, 20.0f, 0.01f, 0.5f, 1.0f),
        boolParam ("EQ_B1_SHELF", "EQ Band 1 Bell", false),
        floatParam ("EQ_B2_FREQ", "EQ Band 2 Frequency", 80.0f, 2500.0f, 0.01f, 0.45f, 500.0f),
        floatParam ("EQ_B2_GAIN", "EQ Band 2 Gain", -20.0f, 20.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("EQ_B2_Q", "EQ Band 2 Q", 0.1f, 20.0f, 0.01f, 0.5f, 1.0f),
        floatParam ("EQ_B3_FREQ", "EQ Band 3 Frequency", 450.0f, 9000.0f, 0.01f, 0.45f, 2000.0f),
        floatParam ("EQ_B3_GAIN", "EQ Band 3 Gain", -20.0f, 20.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("EQ_B3_Q", "EQ Band 3 Q", 0.1f, 20.0f, 0.01f, 0.5f, 1.0f),
        floatParam ("EQ_B4_FREQ", "EQ Band 4 Frequency", 1000.0f, 30000.0f, 0.01f, 0.45f, 12000.0f),
        floatParam ("EQ_B4_GAIN", "EQ Band 4 Gain", -20.0f, 20.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("EQ_B4_Q", "EQ Band 4 Q", 0.1f, 20.0f, 0.01f, 0.5f, 1.0f),
        boolParam ("EQ_B4_SHELF", "EQ Band 4 Bell", false),

        boolParam ("DEESS_BYPASS", "De-Esser Bypass", false),
        floatParam ("DEESS_FREQ", "De-Esser Frequency", 20.0f, 20000.0f, 0.01f, 0.45f, 10000.0f),
        floatParam ("DEESS_AMOUNT", "De-Esser Amount", -50.0f, 0.0f, 0.01f, 1.0f, -20.0f),
        floatParam ("DEESS_Q", "De-Esser Q", 0.1f, 20.0f, 0.01f, 0.5f, 2.0f),
        boolParam ("DEESS_SHELF", "De-Esser High Shelf", true),

        choiceParam ("NOTE_DIVISION", "Note Division", noteDivisions, 8),
        choiceParam ("PREDELAY_DIV", "Pre-Delay Division", preDelayDivisions, 0),
        boolParam ("PREDELAY_ALT_CLOCK", "Pre-Delay ALT Clock", false),
        floatParam ("FEEDBACK", "Feedback", 0.0f, 0.98f, 0.0001f, 0.8f, 0.0f),
        choiceParam ("fb_gate_mode", "Feedback Gate", feedbackGateModes, 0),
        floatParam ("QVLD_GLIDE", "QVLD Glide (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("MIX", "Mix (%)", 0.0f, 100.0f, 0.01f, 1.0f, 100.0f),
        boolParam ("WETKILL", "Wet Kill", false),
        boolParam ("DRYKILL", "Dry Kill", false),
        boolParam ("bypass_main", "Bypass", false),
        boolParam ("DELAY_BP", "Delay Bypass", false),
    };

    // Pitch, taps, decay and repeats: host positions 91 to 97 (78 to 84 in the AAX
    // revision; every later position is 13 lower there too).
    constexpr ParameterSpec pitchAndTapParameters[] = {
        boolParam ("PITCH_CONST_TIME", "Const-Time Pitch", true),
        choiceParam ("PITCH_QUALITY", "Pitch Quality", pitchQualities, 1),
        intParam ("NUM_TAPS", "Num Taps", 1, 24, 2),
        floatParam ("CROSSFEED", "Crossfeed (%)", 0.0f, 100.0f, 0.01f, 1.0f, 100.0f),
        floatParam ("DECAY_END_DB", "Decay", -80.0f, 0.0f, 0.01f, 1.0f, -24.0f),
        intParam ("REPEATER", "Repeater", 1, 16, 2),
        boolParam ("REVERSE", "Reverse", false),
    };

    // Analog colouration and the channel-group gate count: host positions 562 to 573.
    constexpr ParameterSpec analogParameters[] = {
        choiceParam ("ANA_PROFILE", "Analog Profile", analogProfiles, 0),
        boolParam ("ANA_DEV_MODE", "Analog Dev Mode", false),
        floatParam ("ANA_DRIVE_DB", "Analog Drive", -12.0f, 24.0f, 0.1f, 1.0f, 0.0f),
        floatParam ("ANA_BIAS", "Analog Bias", -1.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("ANA_KNEE", "Analog Knee", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        floatParam ("ANA_BUMP_DB", "Head Bump (dB)", 0.0f, 6.0f, 0.1f, 1.0f, 2.0f),
        floatParam ("ANA_XFMR_DB", "Transformer Reson (dB)", 0.0f, 3.0f, 0.1f, 1.0f, 0.0f),
        floatParam ("ANA_BUMP_HZ", "Head Bump (Hz)", 40.0f, 150.0f, 1.0f, 1.0f, 80.0f),
        floatParam ("ANA_LPF_HZ", "Analog LPF (Hz)", 4000.0f, 20000.0f, 1.0f, 1.0f, 12000.0f),
        floatParam ("ANA_NOISE_DB", "Hiss Level (dBFS)", -90.0f, -50.0f, 0.1f, 1.0f, -80.0f),
        floatParam ("ANA_FB_DRIVE", "FB Drive (dB)", 0.0f, 12.0f, 0.1f, 1.0f, 0.0f),
        choiceParam ("QVLD_GATE_COUNT", "QVLD Gate Count", gateCounts, 0),
    };

    // Host positions 590 and 591.
    constexpr ParameterSpec trailingParameters[] = {
        boolParam ("CHSTRIP_BYPASS", "Channel Strip Bypass", true),
        boolParam ("QVLD_RETRACE_CYCLE", "QVLD Retrace Cycle", false),
    };

    // The four gain and pitch families, in host order.
    struct FamilySpec
    {
        const char* idPrefix;
        const char* baseName;
        int count;
        float minimum, maximum;
        bool pitch;
    };

    constexpr FamilySpec gainAndPitchFamilies[] = {
        { ids::CH_GAIN_DB_prefix, "Ch Gain (dB)", numChannels, -100.0f, 12.0f, false },
        { ids::TAP_GAIN_DB_prefix, "Tap Gain (dB)", numTaps, -100.0f, 12.0f, false },
        { ids::CH_PITCH_SEMI_prefix, "Ch Pitch (semitones)", numChannels, -24.0f, 24.0f, true },
        { ids::TAP_PITCH_SEMI_prefix, "Tap Pitch (semitones)", numTaps, -24.0f, 24.0f, true },
    };

    std::unique_ptr<juce::RangedAudioParameter> makeFamilyParameter (const FamilySpec& family, int index)
    {
        const juce::ParameterID id { family.idPrefix + juce::String (index), 0 };
        const auto name = makeIndexedParameterName (family.baseName, index);

        // The AAX revision keeps pitches in whole semitones, with the framework's whole-number text.
        if constexpr (std::is_same_v<PitchParameter, juce::AudioParameterInt>)
            if (family.pitch)
                return std::make_unique<PitchParameter> (id, name, (int) family.minimum, (int) family.maximum, 0);

        return std::make_unique<juce::AudioParameterFloat> (
            id, name, juce::NormalisableRange<float> { family.minimum, family.maximum, 0.01f, 1.0f }, 0.0f);
    }

    bool padDefaultsToNormal (int tap, int channel) { return tap == channel && tap < 2; }

    juce::String twoDigits (int number) { return juce::String (number).paddedLeft ('0', 2); }
}

std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterSpec& spec)
{
    const juce::ParameterID id { spec.id, 0 };

    switch (spec.kind)
    {
        case ParameterKind::floating:
        {
            juce::NormalisableRange<float> range { spec.minimum, spec.maximum, spec.interval, spec.skew };
            auto attributes = juce::AudioParameterFloatAttributes();

            if (juce::String (spec.id) == "DECAY_END_DB")
                attributes = attributes.withStringFromValueFunction (decayValueToText)
                                       .withValueFromStringFunction (decayTextToValue);

            return std::make_unique<juce::AudioParameterFloat> (id, spec.name, range, spec.defaultValue, attributes);
        }

        case ParameterKind::choice:
        {
            juce::StringArray texts;
            for (auto* text : spec.choices)
                texts.add (text);
            return std::make_unique<juce::AudioParameterChoice> (id, spec.name, texts, (int) spec.defaultValue);
        }

        case ParameterKind::boolean:
            return std::make_unique<juce::AudioParameterBool> (id, spec.name, spec.defaultValue > 0.5f);

        case ParameterKind::integer:
            return std::make_unique<juce::AudioParameterInt> (id, spec.name, (int) spec.minimum, (int) spec.maximum,
                                                              (int) spec.defaultValue);
    }

    jassertfalse;
    return {};
}

void addParameters (ParameterList& list, std::span<const ParameterSpec> specs)
{
    for (const auto& spec : specs)
        list.push_back (makeParameter (spec));
}

juce::String makeChannelGroupParamId (int channelIndex)
{
    return "QVLD_CH_GROUP_" + twoDigits (juce::jlimit (0, numChannels - 1, channelIndex) + 1);
}

juce::String makeIndexedParameterName (const juce::String& baseName, int index)
{
    return baseName + " " + juce::String (index + 1);
}

juce::String channelGainParamId (int channel)   { return "CH_GAIN_DB_" + juce::String (channel); }
juce::String tapGainParamId (int tap)           { return "TAP_GAIN_DB_" + juce::String (tap); }
juce::String channelPitchParamId (int channel)  { return "CH_PITCH_SEMI_" + juce::String (channel); }
juce::String tapPitchParamId (int tap)          { return "TAP_PITCH_SEMI_" + juce::String (tap); }
juce::String padParamId (int tap, int channel)  { return "PAD_ON_T" + juce::String (tap) + "_C" + juce::String (channel); }

juce::String decayValueToText (float value, int /*maximumLength*/)
{
    if (value <= -79.995f)
        return "-inf";

    return juce::String (value, 1) + " dB";
}

float decayTextToValue (const juce::String& text)
{
    auto t = text.trim().toLowerCase();

    if (t.contains ("inf"))
        return -80.0f;

    if (t.endsWith ("db"))
        t = t.dropLastCharacters (2).trim();

    auto value = t.getFloatValue();

    if (! std::isfinite (value))
        value = 0.0f;

    return juce::jlimit (-80.0f, 0.0f, value);
}
}

juce::AudioProcessorValueTreeState::ParameterLayout KestrovaDelayAudioProcessor::createParameterLayout()
{
    using namespace ombrel;

    ParameterList list;
    list.reserve (numParameters);

    addParameters (list, coreParameters);
    addEffectsParameters (list);
    addParameters (list, pitchAndTapParameters);

    for (const auto& family : gainAndPitchFamilies)
        for (int i = 0; i < family.count; ++i)
            list.push_back (makeFamilyParameter (family, i));

    juce::StringArray padTexts;
    for (auto* text : choices::padStates)
        padTexts.add (text);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int tap = 0; tap < numTaps; ++tap)
            list.push_back (std::make_unique<juce::AudioParameterChoice> (
                juce::ParameterID { padParamId (tap, channel), 0 },
                "Pad T" + juce::String (tap + 1) + " Ch" + juce::String (channel + 1),
                padTexts,
                padDefaultsToNormal (tap, channel) ? padNormal : padOff));

    addParameters (list, analogParameters);

    for (int channel = 0; channel < numChannels; ++channel)
        list.push_back (std::make_unique<juce::AudioParameterInt> (
            juce::ParameterID { makeChannelGroupParamId (channel), 0 },
            "QVLD Ch " + twoDigits (channel + 1) + " Group", 0, 16, 0));

    addParameters (list, trailingParameters);

    jassert ((int) list.size() == numParameters);
    return { list.begin(), list.end() };
}
