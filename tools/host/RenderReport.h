#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <vector>

/** What a render did, in words and in a picture: where the echoes of a test burst fall on each
    output channel, and the input and output waveforms drawn channel by channel. */
namespace ombrel::host
{
/** One burst of sound: the time of its loudest sample and that sample's level. */
struct SoundEvent
{
    double seconds = 0.0;
    float decibels = -100.0f;
};

/** The bursts on a channel, in order: stretches of at least floorDb (and no more than 40 dB below
    the channel's peak) that silences of 5 ms or more keep apart. Samples that are not finite
    numbers are left out. At most maxEvents are returned. */
std::vector<SoundEvent> findSoundEvents (const float* samples, int numSamples, double sampleRate, int maxEvents,
                                         float floorDb = -60.0f);

struct ChannelPicture
{
    juce::String name;
    std::vector<SoundEvent> echoes;   // marked on the output, times from the input's burst
};

/** Draws every channel's input above its output, levels in dBFS from -60 (the centre line) to 0
    (the lane's edge), with the echoes marked; non-finite output samples are drawn in red. */
juce::Image drawRenderPicture (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
                               double sampleRate, const std::vector<ChannelPicture>& channels, const juce::String& title,
                               double inputEventSeconds);

/** Writes the image as PNG, through a temporary file beside the target. */
bool writePng (const juce::File& file, const juce::Image& image, juce::String& error);
}
