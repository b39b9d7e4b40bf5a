#pragma once

#include <juce_core/juce_core.h>

#include <span>

/** Which host channel each LED of the channel-group cloud stands for. The LEDs are drawn as a
    speaker plan (L, R, C, LFE, surrounds, wides, tops); each finds its channel by the speaker names
    of the output bus, so the cloud follows whatever channel order the host uses. */
namespace kesui
{
/** Upper case, letters and digits only, then the spellings of the same speaker made one (TFL is
    LTF, TSL is LTM, WL is LW, ...). */
juce::String normaliseSpeakerName (const juce::String& name);

/** True when the label names the same speaker as one of the names. */
bool speakerNameMatchesAny (const juce::String& label, std::span<const char* const> names);

/** The first of the bus's channels (labels, at most outputs of them) whose speaker is one of the
    names. Otherwise the place is guessed: a 15-channel bus without an LFE is read as the cloud's
    own order without the LFE, any other takes the fallback when it is one of the bus's channels;
    a guess is dropped when another LED finds that channel by its name. Otherwise -1. */
int findBusChannelIndexByName (const juce::StringArray& labels, int outputs, std::span<const char* const> names,
                               int fallbackIndex);

/** The host channel of cloud LED 0..15 (L, R, C, LFE, LS, RS, LRS, RRS, LW, RW, LTF, RTF, LTM, RTM,
    LTR, RTR) for a bus with these labels and this LFE channel (-1 for none); -1 when the bus has no
    channel for it. The LFE LED takes a side or centre surround when the bus has no LFE. */
int cloudLedChannel (int led, const juce::StringArray& labels, int outputs, int lfeChannel);
} // namespace kesui
