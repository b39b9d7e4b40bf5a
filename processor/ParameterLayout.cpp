/*
 * Builds the plug-in's whole host parameter list from constant tables, generated families and a
 * pad grid, in one fixed order that sets each parameter's host position. makeParameter turns each
 * ParameterSpec row into a framework parameter. Every parameter, tabled or generated, is wrapped
 * in FiniteParameter, so a NaN from any source becomes that parameter's default.
 * createParameterLayout appends the blocks one after another and checks the total against
 * numParameters. Only the decay parameter gets its own text conversions.
 */
#include "processor/ParameterLayout.h"
#include "base/ParameterIds.h"
#include "processor/PluginProcessor.h"

#include <cmath>
#include <memory>
#include <utility>

namespace ombrel
{
namespace
{
    using namespace choices;

    // A choice stores its index, so reordering or inserting a text changes what existing settings
    // select. Each row's default counts from zero: QUORVEX_RATIO's 2 is "4:1" and TIME_MODE's 1 is
    // "Musical".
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
        floatParam (ids::DELAY_MS, "Delay (ms)", 1.0f, 4000.0f, 0.01f, 0.3f, 500.0f),
        floatParam (ids::PREDELAY_MS, "Pre-Delay (ms)", 0.0f, 4000.0f, 0.01f, 0.3f, 0.0f),
        choiceParam (ids::TIME_MODE, "Time Mode", timeModes, 1),
        boolParam (ids::SYNC_TO_HOST, "Sync to Host", true),
        floatParam (ids::BPM_MANUAL, "Manual BPM", 24.0f, 240.0f, 0.01f, 0.6f, 120.0f),
        boolParam (ids::WARP_SAFE, "Warp-Safe Time", true),
        floatParam (ids::IN_GAIN_DB, "Input Gain", -100.0f, 12.0f, 0.01f, 0.5f, 0.0f),
        floatParam (ids::OUT_GAIN_DB, "Output Gain", -100.0f, 12.0f, 0.01f, 0.5f, 0.0f),
        choiceParam (ids::METER_SRC, "Meter Source", meterSources, 0),

        boolParam (ids::DYN_POWER, "Dynamics Power", true),
        floatParam (ids::QUORVEX_THRESH_DB, "Quorvex Threshold", -40.0f, 6.0f, 0.01f, 1.0f, 0.0f),
        floatParam (ids::QUORVEX_MAKEUP_DB, "Quorvex Makeup", -6.0f, 24.0f, 0.01f, 1.0f, 0.0f),
        floatParam (ids::QUORVEX_ATTACK_MS, "Quorvex Attack", 0.1f, 44.0f, 0.0001f, 0.4f, 6.0f),
        floatParam (ids::QUORVEX_RELEASE_MS, "Quorvex Release", 5.0f, 1200.0f, 0.01f, 0.4f, 313.0f),
        boolParam (ids::QUORVEX_AUTO_REL, "Quorvex Auto-Release", true),
        choiceParam (ids::QUORVEX_RATIO, "Quorvex Ratio", ratios, 2),
        choiceParam (ids::QUORVEX_LINK_MODE, "Quorvex Link", linkModes, 1),
        choiceParam (ids::QUORVEX_SC_MODE, "Quorvex Sidechain", sidechainModes, 1),
        boolParam (ids::SALVINE_ENABLE, "Salvine Limiter", false),

        boolParam (ids::GATE_BYPASS, "Gate Bypass", false),
        floatParam (ids::GATE_RANGE, "Gate Range", 0.0f, 80.0f, 0.01f, 1.0f, 80.0f),
        floatParam (ids::GATE_THRESHOLD, "Gate Threshold", -50.0f, 25.0f, 0.01f, 1.0f, -40.0f),
        floatParam (ids::GATE_RELEASE, "Gate Release", 1.0f, 5000.0f, 0.01f, 0.35f, 100.0f),
        boolParam (ids::EXPANDER, "Gate Expander", false),
        boolParam (ids::GATE_FASTATTK, "Gate Fast Attack", true),

        boolParam (ids::EQ_BYPASS, "EQ Bypass", false),
        floatParam (ids::EQ_B1_FREQ, "EQ Band 1 Frequency", 25.0f, 500.0f, 0.01f, 0.45f, 100.0f),
        floatParam (ids::EQ_B1_GAIN, "EQ Band 1 Gain", -20.0f, 20.0f, 0.01f, 1.0f, 0.0f),
        floatParam (ids::EQ_B1_Q, "EQ Band 1 Q", 0.1f, 20.0f, 0.01f, 0.5f, 1.0f),
        boolParam (ids::EQ_B1_SHELF, "EQ Band 1 Bell", false),
        floatParam (ids::EQ_B2_FREQ, "EQ Band 2 Frequency", 80.0f, 2500.0f, 0.01f, 0.45f, 500.0f),
        floatParam (ids::EQ_B2_GAIN, "EQ Band 2 Gain", -20.0f, 20.0f, 0.01f, 1.0f, 0.0f),
        floatParam (ids::EQ_B2_Q, "EQ Band 2 Q", 0.1f, 20.0f, 0.01f, 0.5f, 1.0f),
        floatParam (ids::EQ_B3_FREQ, "EQ Band 3 Frequency", 450.0f, 9000.0f, 0.01f, 0.45f, 2000.0f),
        floatParam (ids::EQ_B3_GAIN, "EQ Band 3 Gain", -20.0f, 20.0f, 0.01f, 1.0f, 0.0f),
        floatParam (ids::EQ_B3_Q, "EQ Band 3 Q", 0.1f, 20.0f, 0.01f, 0.5f, 1.0f),
        floatParam (ids::EQ_B4_FREQ, "EQ Band 4 Frequency", 1000.0f, 30000.0f, 0.01f, 0.45f, 12000.0f),
        floatParam (ids::EQ_B4_GAIN, "EQ Band 4 Gain", -20.0f, 20.0f, 0.01f, 1.0f, 0.0f),
        floatParam (ids::EQ_B4_Q, "EQ Band 4 Q", 0.1f, 20.0f, 0.01f, 0.5f, 1.0f),
        boolParam (ids::EQ_B4_SHELF, "EQ Band 4 Bell", false),

        boolParam (ids::DEESS_BYPASS, "De-Esser Bypass", false),
        floatParam (ids::DEESS_FREQ, "De-Esser Frequency", 20.0f, 20000.0f, 0.01f, 0.45f, 10000.0f),
        floatParam (ids::DEESS_AMOUNT, "De-Esser Amount", -50.0f, 0.0f, 0.01f, 1.0f, -20.0f),
        floatParam (ids::DEESS_Q, "De-Esser Q", 0.1f, 20.0f, 0.01f, 0.5f, 2.0f),
        boolParam (ids::DEESS_SHELF, "De-Esser High Shelf", true),

        choiceParam (ids::NOTE_DIVISION, "Note Division", noteDivisions, 8),
        choiceParam (ids::PREDELAY_DIV, "Pre-Delay Division", preDelayDivisions, 0),
        boolParam (ids::PREDELAY_ALT_CLOCK, "Pre-Delay ALT Clock", false),
        floatParam (ids::FEEDBACK, "Feedback", 0.0f, 0.98f, 0.0001f, 0.8f, 0.0f),
        choiceParam (ids::fb_gate_mode, "Feedback Gate", feedbackGateModes, 0),
        floatParam (ids::QVLD_GLIDE, "QVLD Glide (%)", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f),
        floatParam (ids::MIX, "Mix (%)", 0.0f, 100.0f, 0.01f, 1.0f, 100.0f),
        boolParam (ids::WETKILL, "Wet Kill", false),
        boolParam (ids::DRYKILL, "Dry Kill", false),
        boolParam (ids::bypass_main, "Bypass", false),
        boolParam (ids::DELAY_BP, "Delay Bypass", false),
    };

    // Pitch, taps, decay and repeats: host positions 91 to 97 (78 to 84 in the AAX
    // revision; every later position is 13 lower there too).
    constexpr ParameterSpec pitchAndTapParameters[] = {
        boolParam (ids::PITCH_CONST_TIME, "Const-Time Pitch", true),
        choiceParam (ids::PITCH_QUALITY, "Pitch Quality", pitchQualities, 1),
        intParam (ids::NUM_TAPS, "Num Taps", 1, 24, 2),
        floatParam (ids::CROSSFEED, "Crossfeed (%)", 0.0f, 100.0f, 0.01f, 1.0f, 100.0f),
        floatParam (ids::DECAY_END_DB, "Decay", -80.0f, 0.0f, 0.01f, 1.0f, -24.0f),
        intParam (ids::REPEATER, "Repeater", 1, 16, 2),
        boolParam (ids::REVERSE, "Reverse", false),
    };

    // Analog colouration and the channel-group gate count: host positions 562 to 573.
    constexpr ParameterSpec analogParameters[] = {
        choiceParam (ids::ANA_PROFILE, "Analog Profile", analogProfiles, 0),
        boolParam (ids::ANA_DEV_MODE, "Analog Dev Mode", false),
        floatParam (ids::ANA_DRIVE_DB, "Analog Drive", -12.0f, 24.0f, 0.1f, 1.0f, 0.0f),
        floatParam (ids::ANA_BIAS, "Analog Bias", -1.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        floatParam (ids::ANA_KNEE, "Analog Knee", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        floatParam (ids::ANA_BUMP_DB, "Head Bump (dB)", 0.0f, 6.0f, 0.1f, 1.0f, 2.0f),
        floatParam (ids::ANA_XFMR_DB, "Transformer Reson (dB)", 0.0f, 3.0f, 0.1f, 1.0f, 0.0f),
        floatParam (ids::ANA_BUMP_HZ, "Head Bump (Hz)", 40.0f, 150.0f, 1.0f, 1.0f, 80.0f),
        floatParam (ids::ANA_LPF_HZ, "Analog LPF (Hz)", 4000.0f, 20000.0f, 1.0f, 1.0f, 12000.0f),
        floatParam (ids::ANA_NOISE_DB, "Hiss Level (dBFS)", -90.0f, -50.0f, 0.1f, 1.0f, -80.0f),
        floatParam (ids::ANA_FB_DRIVE, "FB Drive (dB)", 0.0f, 12.0f, 0.1f, 1.0f, 0.0f),
        choiceParam (ids::QVLD_GATE_COUNT, "QVLD Gate Count", gateCounts, 0),
    };

    // Host positions 590 and 591.
    constexpr ParameterSpec trailingParameters[] = {
        boolParam (ids::CHSTRIP_BYPASS, "Channel Strip Bypass", true),
        boolParam (ids::QVLD_RETRACE_CYCLE, "QVLD Retrace Cycle", false),
    };

    // The four gain and pitch families, in host order.
    struct FamilySpec
    {
        // Builds the ID of the member at a zero-based index; the display name gets the same index
        // counted from one.
        juce::String (*idOf) (int index);
        const char* baseName;
        // The layout emits indices 0 to count - 1 for this family.
        int count;
        // The plain range of every member; the default is always 0, which lies inside both ranges
        // used here.
        float minimum, maximum;
        // Marks the families that become whole-number parameters when PitchParameter is
        // AudioParameterInt.
        bool pitch;
    };

    // Appended in this order: all channel gains, then tap gains, channel pitches and tap pitches.
    constexpr FamilySpec gainAndPitchFamilies[] = {
        { ids::channelGain, "Ch Gain (dB)", numChannels, -100.0f, 12.0f, false },
        { ids::tapGain, "Tap Gain (dB)", numTaps, -100.0f, 12.0f, false },
        { ids::channelPitch, "Ch Pitch (semitones)", numChannels, -24.0f, 24.0f, true },
        { ids::tapPitch, "Tap Pitch (semitones)", numTaps, -24.0f, 24.0f, true },
    };

    // Only the pads at (tap 0, channel 0) and (tap 1, channel 1) start as Normal; (1, 0) or (2, 2)
    // start Off.
    bool padDefaultsToNormal (int tap, int channel) { return tap == channel && tap < 2; }

    /** The same mapping as inner, but snapping a NaN to the parameter's default. */
    juce::NormalisableRange<float> withNanAsDefault (const juce::NormalisableRange<float>& inner, float defaultPlainValue)
    {
        // Keeps inner's ends but routes both conversions through inner, so inner's skew and step
        // still shape the mapping. Only snapping adds the NaN check; every other value goes to
        // inner's own snapping.
        juce::NormalisableRange<float> range {
            inner.start, inner.end,
            [inner] (float, float, float v) { return inner.convertFrom0to1 (v); },
            [inner] (float, float, float v) { return inner.convertTo0to1 (v); },
            [inner, defaultPlainValue] (float, float, float v) { return std::isnan (v) ? defaultPlainValue : inner.snapToLegalValue (v); }
        };
        // The lambda constructor leaves interval and skew at their defaults, so they are copied
        // for code that reads these fields directly.
        range.interval = inner.interval;
        range.skew = inner.skew;
        range.symmetricSkew = inner.symmetricSkew;
        return range;
    }

    /** A framework parameter whose range reads a NaN as the parameter's default. Every value that
        enters a parameter - a host's normalised value, typed text, a stored state, a preset, an
        undo step - is snapped by the parameter's range on its way in, so this is the one place a
        NaN is stopped before the engine reads it; +/-inf already clamps to the ends there. */
    template <typename Base>
    class FiniteParameter final : public Base
    {
    public:
        // defaultPlainValue is taken here and the rest is forwarded to Base, which is built before
        // finiteRange reads Base's range.
        template <typename... Args>
        explicit FiniteParameter (float defaultPlainValue, Args&&... args)
            : Base (std::forward<Args> (args)...),
              finiteRange (withNanAsDefault (Base::getNormalisableRange(), defaultPlainValue))
        {
        }

        // Framework calls that go through this virtual get the NaN-aware copy instead of Base's
        // range.
        const juce::NormalisableRange<float>& getNormalisableRange() const override { return finiteRange; }

    private:
        const juce::NormalisableRange<float> finiteRange;
    };

    // Returns the common base type so every kind fits in one ParameterList.
    template <typename Base, typename... Args>
    std::unique_ptr<juce::RangedAudioParameter> makeFinite (float defaultPlainValue, Args&&... args)
    {
        return std::make_unique<FiniteParameter<Base>> (defaultPlainValue, std::forward<Args> (args)...);
    }

    // For index 0 of the channel gain family, the name is "Ch Gain (dB) 1" and the range is -100
    // to 12 dB, default 0.
    std::unique_ptr<juce::RangedAudioParameter> makeFamilyParameter (const FamilySpec& family, int index)
    {
        const juce::ParameterID id { family.idOf (index), 0 };
        const auto name = makeIndexedParameterName (family.baseName, index);

        // The AAX revision keeps pitches in whole semitones, with the framework's whole-number text.
        if constexpr (std::is_same_v<PitchParameter, juce::AudioParameterInt>)
            if (family.pitch)
                return makeFinite<PitchParameter> (0.0f, id, name, (int) family.minimum, (int) family.maximum, 0);

        // Gains, and pitches outside the AAX revision, are floats with a 0.01 step and no skew.
        // The 0 is both the NaN fallback and the default.
        return makeFinite<juce::AudioParameterFloat> (
            0.0f, id, name, juce::NormalisableRange<float> { family.minimum, family.maximum, 0.01f, 1.0f }, 0.0f);
    }

    // 5 gives "05"; 12 stays "12".
    juce::String twoDigits (int number) { return juce::String (number).paddedLeft ('0', 2); }
}

// The row's defaultValue serves as both the parameter's default and its NaN fallback, so a NaN
// lands where a reset would.
std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterSpec& spec)
{
    const juce::ParameterID id { spec.id, 0 };

    switch (spec.kind)
    {
        case ParameterKind::floating:
        {
            // An interval of 0 gives a continuous range, as in the effects rate rows.
            juce::NormalisableRange<float> range { spec.minimum, spec.maximum, spec.interval, spec.skew };
            auto attributes = juce::AudioParameterFloatAttributes();

            // Rows hold a bare pointer, so the IDs are compared as text.
            if (juce::String (spec.id) == ids::DECAY_END_DB)
                attributes = attributes.withStringFromValueFunction (decayValueToText)
                                       .withValueFromStringFunction (decayTextToValue);

            return makeFinite<juce::AudioParameterFloat> (spec.defaultValue, id, spec.name, range, spec.defaultValue, attributes);
        }

        case ParameterKind::choice:
        {
            // Texts are copied in table order, so a choice's stored index is its position in the
            // table's array.
            juce::StringArray texts;
            for (auto* text : spec.choices)
                texts.add (text);
            // A choice's plain value is its index, so the NaN fallback is the default index;
            // NOTE_DIVISION's 8 selects "1/8D".
            return makeFinite<juce::AudioParameterChoice> (spec.defaultValue, id, spec.name, texts, (int) spec.defaultValue);
        }

        case ParameterKind::boolean:
            // The stored 1.0 or 0.0 becomes true or false through the 0.5 threshold.
            return makeFinite<juce::AudioParameterBool> (spec.defaultValue, id, spec.name, spec.defaultValue > 0.5f);

        case ParameterKind::integer:
            // intParam stored these from ints, so truncating them back is exact.
            return makeFinite<juce::AudioParameterInt> (spec.defaultValue, id, spec.name, (int) spec.minimum,
                                                        (int) spec.maximum, (int) spec.defaultValue);
    }

    // Reached only for a kind outside the four enumerators. Debug builds stop here; release builds
    // return an empty pointer.
    jassertfalse;
    return {};
}

// Appends one parameter per row, in row order, which is host order.
void addParameters (ParameterList& list, std::span<const ParameterSpec> specs)
{
    for (const auto& spec : specs)
        list.push_back (makeParameter (spec));
}

juce::String makeIndexedParameterName (const juce::String& baseName, int index)
{
    // Index 0 gives "Tap Gain (dB) 1".
    return baseName + " " + juce::String (index + 1);
}

juce::String decayValueToText (float value, int /*maximumLength*/)
{
    // Values within 0.005 dB of the -80 floor show "-inf": -80 shows "-inf", while -79.9 shows
    // "-79.9 dB".
    if (value <= -79.995f)
        return "-inf";

    // One decimal, so -24 shows "-24.0 dB".
    return juce::String (value, 1) + " dB";
}

float decayTextToValue (const juce::String& text)
{
    // Trimming and lowering first makes "-INF" and " -6 DB " parse like their plain spellings.
    auto t = text.trim().toLowerCase();

    // Any text containing inf, "-inf" or "inf", maps to -80, the value that displays as "-inf".
    if (t.contains ("inf"))
        return -80.0f;

    // "-12.5 dB" becomes "-12.5" and parses to -12.5; "+3 dB" parses to 3 and is clamped to 0.
    if (t.endsWith ("db"))
        t = t.dropLastCharacters (2).trim();

    // A NaN is passed on: the parameter's range reads it as the default, as for every parameter.
    return juce::jlimit (-80.0f, 0.0f, t.getFloatValue());
}
}

// Each block's size fixes the positions of every later parameter, so adding or removing a row
// shifts all that follow.
juce::AudioProcessorValueTreeState::ParameterLayout KestrovaDelayAudioProcessor::createParameterLayout()
{
    using namespace ombrel;

    ParameterList list;
    list.reserve (numParameters);

    addParameters (list, coreParameters);
    // Its row count depends on the revision: 34, or 21 in the AAX revision.
    addEffectsParameters (list);
    addParameters (list, pitchAndTapParameters);

    for (const auto& family : gainAndPitchFamilies)
        for (int i = 0; i < family.count; ++i)
            list.push_back (makeFamilyParameter (family, i));

    juce::StringArray padTexts;
    for (auto* text : choices::padStates)
        padTexts.add (text);

    // Channel is the outer loop, so the order runs T1 Ch1, T2 Ch1, and so on through every tap
    // before T1 Ch2.
    for (int channel = 0; channel < numChannels; ++channel)
        for (int tap = 0; tap < numTaps; ++tap)
        {
            // The same state is the choice default and, as a float, its NaN fallback.
            const auto defaultState = padDefaultsToNormal (tap, channel) ? padNormal : padOff;
            list.push_back (makeFinite<juce::AudioParameterChoice> (
                (float) defaultState,
                juce::ParameterID { ids::pad (tap, channel), 0 },
                "Pad T" + juce::String (tap + 1) + " Ch" + juce::String (channel + 1),
                padTexts,
                defaultState));
        }

    addParameters (list, analogParameters);

    // One group number per channel, from 0 to 16 with default 0, named with a two-digit channel
    // such as "QVLD Ch 01 Group".
    for (int channel = 0; channel < numChannels; ++channel)
        list.push_back (makeFinite<juce::AudioParameterInt> (
            0.0f,
            juce::ParameterID { ids::channelGroup (channel), 0 },
            "QVLD Ch " + twoDigits (channel + 1) + " Group", 0, 16, 0));

    addParameters (list, trailingParameters);

    // The blocks must add up to numParameters, 591 or 578 in the AAX revision; a table edit
    // without updating that constant trips this in debug builds.
    jassert ((int) list.size() == numParameters);
    // The layout takes every owning pointer from the list.
    return { list.begin(), list.end() };
}
