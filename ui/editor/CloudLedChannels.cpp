/*
 * Maps each of the cloud's sixteen LEDs to a channel of the output bus by comparing normalised
 * speaker names with the bus's labels. normaliseSpeakerName folds case, punctuation and
 * alternative spellings into one form, and speakerNameMatchesAny compares both sides in that form.
 * findBusChannelIndexByName scans the labels first and only then guesses a place. claimedByName
 * cancels the guess when the LFE or another LED's names reach that channel first. cloudLedChannel
 * picks an LED's names and fallback, except that the LFE LED goes straight to the given LFE
 * channel when there is one.
 */
#include "ui/editor/CloudLedChannels.h"

#include <array>
#include <cwctype>

namespace kesui
{
namespace
{
    struct Alias
    {
        const char* spelling;
        const char* speaker;
    };

    // Looked up only after normalising has stripped the name to upper-case letters and digits, so
    // "tf-l" also becomes LTF; TML and TSL both end as LTM.
    constexpr std::array<Alias, 10> aliases { { { "TFL", "LTF" },
                                                { "TFR", "RTF" },
                                                { "TML", "LTM" },
                                                { "TSL", "LTM" },
                                                { "TMR", "RTM" },
                                                { "TSR", "RTM" },
                                                { "TRL", "LTR" },
                                                { "TRR", "RTR" },
                                                { "WL", "LW" },
                                                { "WR", "RW" } } };

    /** The speakers an LED stands for and the channel it takes when no name matches. */
    struct CloudLedSpeakers
    {
        std::array<const char*, 4> names;
        int fallback;

        // Counts the names up to the first null; the braced initialisers leave unused slots null,
        // so { "L" } gives a span of one name.
        std::span<const char* const> list() const
        {
            size_t n = 0;
            while (n < names.size() && names[n] != nullptr)
                ++n;
            return { names.data(), n };
        }
    };

    // In LED order; the LFE LED is looked up apart.
    constexpr std::array<CloudLedSpeakers, 16> cloudLedSpeakers { {
        { { "L" }, 0 },
        { { "R" }, 1 },
        { { "C" }, 2 },
        { { "S", "CS" }, -1 },
        { { "LS", "LSS" }, 4 },
        { { "RS", "RSS" }, 5 },
        { { "LRS", "LSR" }, 6 },
        { { "RRS", "RSR" }, 7 },
        { { "LW", "WL" }, 8 },
        { { "RW", "WR" }, 9 },
        { { "LTF", "TFL" }, 10 },
        { { "RTF", "TFR" }, 11 },
        { { "LTM", "TML", "TSL", "SC" }, 12 },
        { { "RTM", "TMR", "TSR" }, 13 },
        { { "LTR", "TRL" }, 14 },
        { { "RTR", "TRR" }, 15 },
    } };

    // This LED's entry names S and CS with fallback -1, so without an LFE channel it lights only
    // where the bus names such a surround.
    constexpr int lfeLed = 3;

    // A guessed channel is the speaker's index here: on a 15-channel bus without an LFE, LW (index
    // 7) takes channel 7.
    constexpr std::array<const char*, 15> noLfeFifteenChannelOrder { "L",   "R",   "C",   "LS",  "RS",
                                                                     "LRS", "RRS", "LW",  "RW",  "LTF",
                                                                     "RTF", "LTM", "RTM", "LTR", "RTR" };

    /** Whether an LED finds channel i by its speaker name: the first channel that names one of
        an LED's speakers, or the first that names the LFE. */
    bool claimedByName (const juce::StringArray& labels, int count, int i)
    {
        // Index of the first of the first count labels that satisfies the test, -1 for none; a
        // repeated label therefore claims only its first channel.
        const auto firstNaming = [&] (auto&& names)
        {
            for (int j = 0; j < count; ++j)
                if (names (labels[j]))
                    return j;

            return -1;
        };

        if (firstNaming ([] (const juce::String& label) { return normaliseSpeakerName (label) == "LFE"; }) == i)
            return true;

        // The asking LED's own names cannot claim the channel here, since its scan of the same
        // labels found none of them.
        for (const auto& speakers : cloudLedSpeakers)
            if (firstNaming ([&] (const juce::String& label) { return speakerNameMatchesAny (label, speakers.list()); })
                == i)
                return true;

        return false;
    }
} // namespace

// For example "Tfl" becomes "TFL" and then "LTF", and "L.S" becomes "LS".
juce::String normaliseSpeakerName (const juce::String& name)
{
    juce::String kept;

    // Each character is tested as a wide character; anything neither a letter nor a digit is
    // dropped.
    for (auto c : name.toUpperCase())
        if (std::iswalnum ((wint_t) c))
            kept += c;

    for (const auto& alias : aliases)
        if (kept == alias.spelling)
            return alias.speaker;

    return kept;
}

// Both the label and each name are normalised, so a list holding "TFL" matches a label "LTF".
bool speakerNameMatchesAny (const juce::String& label, std::span<const char* const> names)
{
    const auto speaker = normaliseSpeakerName (label);

    for (const auto* name : names)
        if (speaker == normaliseSpeakerName (name))
            return true;

    return false;
}

// n keeps outputs within 0..16 and m ignores labels beyond n, so a bus with extra labels is read
// only up to its output count.
int findBusChannelIndexByName (const juce::StringArray& labels, int outputs, std::span<const char* const> names,
                               int fallbackIndex)
{
    const auto n = juce::jlimit (0, 16, outputs);
    const auto m = std::min (labels.size(), n);
    bool hasLfe = false;

    // hasLfe matters only when no label matches, and in that case the loop has seen every label.
    for (int i = 0; i < m; ++i)
    {
        if (normaliseSpeakerName (labels[i]) == "LFE")
            hasLfe = true;

        if (speakerNameMatchesAny (labels[i], names))
            return i;
    }

    const auto guess = [&]
    {
        // For example an LW LED on a 12-channel bus finds no LW or WL label, so it takes fallback
        // 8, provided 8 is below n.
        if (! hasLfe && n == 15)
            for (int j = 0; j < 15; ++j)
                if (speakerNameMatchesAny (noLfeFifteenChannelOrder[(size_t) j], names))
                    return j;

        return juce::isPositiveAndBelow (fallbackIndex, n) ? fallbackIndex : -1;
    }();

    // Without its name on the bus the LED's place is a guess, and it stays dark rather than take
    // a channel that another LED has found by name: on 7.1.4 the wides would edit the tops.
    return guess >= 0 && ! claimedByName (labels, m, guess) ? guess : -1;
}

int cloudLedChannel (int led, const juce::StringArray& labels, int outputs, int lfeChannel)
{
    // LEDs outside 0..15 have no channel.
    if (! juce::isPositiveAndBelow (led, (int) cloudLedSpeakers.size()))
        return -1;

    // The LFE channel is returned as given, without a check against outputs or the labels.
    if (led == lfeLed && lfeChannel >= 0)
        return lfeChannel;

    const auto& speakers = cloudLedSpeakers[(size_t) led];
    return findBusChannelIndexByName (labels, outputs, speakers.list(), speakers.fallback);
}
} // namespace kesui
