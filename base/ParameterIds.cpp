/*
 * Builds the numbered parameter IDs by appending indices to their family prefixes, and reads an
 * index back out of an ID.
 */
#include "base/ParameterIds.h"

#include "base/StateLists.h"

#include <cstring>

namespace ombrel::ids
{
juce::String channelGain (int channel)   { return CH_GAIN_DB_prefix + juce::String (channel); }
juce::String tapGain (int tap)           { return TAP_GAIN_DB_prefix + juce::String (tap); }
juce::String channelPitch (int channel)  { return CH_PITCH_SEMI_prefix + juce::String (channel); }
juce::String tapPitch (int tap)          { return TAP_PITCH_SEMI_prefix + juce::String (tap); }
// pad (2, 5) gives "PAD_ON_T2_C5".
juce::String pad (int tap, int channel)  { return PAD_ON_prefix + juce::String (tap) + PAD_ON_channel_infix + juce::String (channel); }

juce::String channelGroup (int channel)
{
    // channelGroup (0) and channelGroup (-1) both give "QVLD_CH_GROUP_01"; channelGroup (20)
    // clamps to 15 and gives "QVLD_CH_GROUP_16".
    return QVLD_CH_GROUP_prefix + juce::String (juce::jlimit (0, numChannels - 1, channel) + 1).paddedLeft ('0', 2);
}
}

std::optional<int> ombrel::familyIndex (const juce::String& parameterId, const char* prefix)
{
    // startsWith is case-sensitive, so an ID that differs from the prefix only in case gives
    // nothing.
    if (! parameterId.startsWith (prefix))
        return std::nullopt;

    return statelists::parseLeadingInt (parameterId.getCharPointer() + (int) std::strlen (prefix));
}
