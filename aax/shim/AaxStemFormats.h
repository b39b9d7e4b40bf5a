#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <span>
#include <vector>

// A stand-in for the AAX plug-in wrapper, which cannot be built on this platform (no AAX SDK):
// it does with the processor of the AAX revision what the framework's AAX wrapper does, written
// from that wrapper's documented behaviour, so that the AAX build's processor can be described,
// created, initialised, run, saved and restored as an AAX host would.
namespace ombrel::aax
{
/** A channel format of an AAX track ("stem format"): its name, the framework's channel set the
    wrapper maps it to, and the order of its speakers in the host's buffers. */
struct StemFormat
{
    const char* name;
    juce::AudioChannelSet channels;
    /** The host's channel order; empty where it is the framework's own (ambisonics). */
    std::vector<juce::AudioChannelSet::ChannelType> hostOrder;

    /** Where the framework's channel index of this set sits in the host's buffers. */
    int hostIndexOf (int channelIndex) const;
};

/** Every stem format the wrapper offers a plug-in, in the wrapper's order. */
std::span<const StemFormat> stemFormats();

/** The stem format with this name, or null. */
const StemFormat* findStemFormat (juce::StringRef name);
}
